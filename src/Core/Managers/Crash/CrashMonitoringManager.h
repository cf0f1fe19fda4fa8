#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/Crash/CrashMonitoringService/ICrashMonitoringService.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/CrashMonitoringSettingsBase.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Args.h"

#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Crash {

// Feeds the crash reporters (the engine's and the outside SDK's) with the player's id, the engine's error
// log records as non-fatal reports, and the breadcrumbs of "User.Trigger_SendLogMessage" as log lines.
// Nothing is forwarded before it is live. Main thread only: the engine's log-message event is delivered
// there.
class CrashMonitoringManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::CrashMonitoring; }
    bool Dispose() override;

    void AssignEventListeners() override;
    void RemoveEventListeners() override;

    // Only error records are reported.
    void HandleEngineLog(const std::string& text, const std::string& stackTrace, Platform::LogType type);

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    void SetupServices(const std::string& userId);
    void OnSendLogMessage(const Platform::ArgsPtr& args);
    void SubscribeToEngineLog(bool subscribe);

    std::vector<std::shared_ptr<ICrashMonitoringService>> _services;
    std::shared_ptr<Settings::CrashMonitoringSettingsBase> _settings;
};

} // namespace VIDazedize::Managers::Crash
