#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"

#include <memory>

namespace VIDazedize::Settings {
class UserDataSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::Managers::Authentication {
class User;
class UserInfoDTO;
class UserAppStartupFlags;
} // namespace VIDazedize::Managers::Authentication

namespace VIDazedize::Managers::AgreementsManager {

// The player's start-up steps: waits for the version check, walks the profile's start-up checklist,
// posting it to the backend at each step, and then fires
// "PlatformStartManager.Trigger_OnUserAppStartupCompleted" and completes. A version check that asks for an
// update (or failed) keeps it, and so the loading, from finishing. Main thread only.
class AgreementsManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::AgreementsManager; }
    bool Dispose() override;

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    void CheckVersion();
    void OnVersionCheckUpdated(const Platform::ArgsPtr& args);
    void StopListeningToVersion();
    void NextStep();
    void CompleteStartup();
    void PostStartupFlags(const Authentication::UserAppStartupFlags& flags);

    void OnAppTrackingStepAcknowledged(const Platform::ArgsPtr& args);
    void OnPushPermissionReceived(const Platform::ArgsPtr& args);
    void OnPostStartupFlags(const Platform::ArgsPtr& args);

    std::shared_ptr<Authentication::UserInfoDTO> _userInfo;
    std::shared_ptr<Authentication::User> _user;
    std::shared_ptr<Settings::UserDataSettingsBase> _settings;
    bool _listensToVersion = false;
    bool _startupCompleted = false;
};

} // namespace VIDazedize::Managers::AgreementsManager
