#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <memory>
#include <string>

namespace VIDazedize::Settings {
class UserDataSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::Managers::Authentication {
class User;
} // namespace VIDazedize::Managers::Authentication

namespace VIDazedize::Managers::UserData {

// Keeps the player's account data in step with the backend after login: answers the profile request for
// every subsystem, sends profile changes with a PATCH that is undone when the backend refuses it, takes the
// experience record, and posts the device's advertising identifiers. Waits for the login and the app
// settings. Main thread only.
class UserDataManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::UserDataManager; }

    const std::shared_ptr<Authentication::User>& LoggedUser() const noexcept { return _user; }
    // Whether the profile PATCH's answer confirms the change: a record without IsError. An empty, null or
    // unreadable body does not.
    static bool IsAcceptedAnswer(const std::string& body);

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    void ChangeUserData(const Platform::ArgsPtr& args);
    void UpdateUserInfoLevel(const Platform::ArgsPtr& args);
    void PlayNowClicked(const Platform::ArgsPtr& args);
    Platform::Value GetUserInfo(const Platform::ArgsPtr& args);
    void OnProfileAnswer(const std::string& body);
    void OnProfileFailed();

    std::shared_ptr<Authentication::User> _user;
    std::shared_ptr<Settings::UserDataSettingsBase> _settings;
};

} // namespace VIDazedize::Managers::UserData
