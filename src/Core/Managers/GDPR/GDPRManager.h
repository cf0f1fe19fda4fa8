#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Sdk/ConsentSdk.h"

#include <functional>
#include <memory>
#include <optional>

namespace VIDazedize::Managers::GDPR {

// Gathers the player's privacy consent at start-up through the consent SDK and completes only once that is
// done, so the managers that need consent start after it; a form or update error fails it for this run.
// The settings' BypassGDPRConsent skips the step. Answers the consent status and the time the step took.
//
// Main thread only. The SDK's callbacks may come on another thread: each only queues its work to the main
// thread, where the flags are set and, in the next DoUpdate, consumed.
class GDPRManager : public BaseManager {
public:
    // The wait before the SDK is asked, in real time.
    static constexpr double ConsentRequestDelaySeconds = 0.2;

    int ErrorCode() const override { return ManagerErrorCodes::GDPRManager; }
    void DoUpdate() override;

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    static Platform::Task<> RequestConsentAsync(std::weak_ptr<BaseManager> weakSelf);
    // Runs `work` on the main thread with this manager, unless it is gone or disposed by then.
    void OnMainThread(std::function<void(GDPRManager&)> work);
    void ConsentInfoUpdated(const std::optional<Platform::ConsentError>& error);
    void ConsentFormDone(const std::optional<Platform::ConsentError>& error);
    Platform::Value GetConsentStatus(const Platform::ArgsPtr& args);
    Platform::Value GetTimeTaken(const Platform::ArgsPtr& args);

    std::shared_ptr<Settings::UserDataSettingsBase> _userDataSettings;
    bool _consentGathered = false;
    bool _consentFailed = false;
    bool _consentUpdateFailed = false;
};

} // namespace VIDazedize::Managers::GDPR
