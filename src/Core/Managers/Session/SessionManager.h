#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Value.h"

#include <optional>

namespace VIDazedize::Managers::Session {

// The play session: reports the application going to and coming back from the background, and starts a
// new session by restarting the game when it comes back after more than the analytics settings'
// `NewSessionTimer` minutes away (unless `EnableSessionTimer` is off). The last session end is kept for the
// whole process, across restarts; the test runs only when focus returns, so the restart it causes does not
// start another. Depends on the internet connection manager. Main thread only.
class SessionManager : public BaseManager {
public:
    // Minutes away that start a new session when the settings are unavailable.
    static constexpr int DefaultNewSessionMinutes = 15;

    int ErrorCode() const override { return ManagerErrorCodes::SessionManager; }
    // Records the session's end before the base disposes.
    bool Dispose() override;

    Platform::DateTime SessionStart() const noexcept { return _sessionStart; }
    static std::optional<Platform::DateTime> LastSessionEnd();
    // For tests: a process that has not ended a session yet.
    static void ResetForTests();

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    void OnApplicationFocus(const Platform::ArgsPtr& args);
    Platform::Value GetTimeInSession(const Platform::ArgsPtr& args);
    bool IsNewSessionStarted() const;

    Platform::DateTime _sessionStart;
};

} // namespace VIDazedize::Managers::Session
