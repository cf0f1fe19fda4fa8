#pragma once

#include "Core/Managers/Auth/AuthenticationService/PlayFabAuthService.h"
#include "Core/Managers/Auth/AuthenticationService/PlayFabFacebookService.h"
#include "Core/Managers/Auth/BackendAuthResponse.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/BaseManager.h"
#include "Core/Managers/LocalSession/PersistentDataCache.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Sdk/BackendLogin.h"
#include "Platform/Sdk/SocialSdk.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// Signs the player in at every start: at the hosted login service (with the remembered id, or as a guest
// with the device's id), then at the game backend, which exchanges the service's session ticket for its
// bearer token, the player's backend id, a session id and the profile. The token goes to Networking, the
// id is remembered on the device, and the install's secret custom id (PlayFabAuthService) is linked to the
// service account, so the next start logs in to the same account. Initialisation completes only after all
// of that; any failure reports error 505010 (the service or the backend call failed) or 505000 (an
// exception while sending or reading the answer, or an answer without token or user id).
//
// It owns the session's one User and answers it on the bus. Main thread only. A disposed manager ignores
// the answers still to come. The token, the ticket and passwords are never logged.
class AuthenticationManager : public BaseManager {
public:
    static constexpr const char* LoginRememberPlayerPrefsKey = "LoginRememberPlayerPrefsKey";
    static constexpr const char* RememberMeIdPlayerPrefsKey = "RememberMeIdPlayerPrefsKey";
    static constexpr const char* FTUEStartCountTag = "FTUEStartCount";

    // The outside services it logs in through; the platform's current ones unless given.
    explicit AuthenticationManager(std::shared_ptr<Platform::BackendLogin> backendLogin = {},
                                   std::shared_ptr<Platform::SocialSdk> socialSdk = {});

    int ErrorCode() const override { return ManagerErrorCodes::Authentication; }
    bool Dispose() override;

    // The start-up analytics of a first session, once the analytics manager is live: stamps the saved
    // record's creation date when unset and sends "AnalyticsEvent.Auth.Auth_NewUserRegistered". Nothing
    // before this manager is live or on a later session.
    void SendInitialisationEvents(const std::string& managerType);

    // The device prefs: the remember-me flag (default true) and the remembered backend user id.
    static bool RememberMe();
    static void SetRememberMe(bool value);
    static std::string RememberMeId();
    // None stores a new GUID text instead.
    static void SetRememberMeId(const std::optional<std::string>& value);
    // Deletes the flag only, so it reads true again.
    static void ClearRememberMe();

    const std::shared_ptr<User>& LoggedUser() const noexcept { return _loggedUser; }
    const std::string& SessionId() const noexcept { return _sessionId; }
    bool IsFirstSession() const noexcept { return _isFirstSession; }

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    void OnLoginSuccess(std::shared_ptr<User> user);
    void OnBackendAuthFailed(const std::string& error);
    static Platform::Task<> BackendAuth(std::weak_ptr<AuthenticationManager> weakSelf);
    static Platform::Task<> OnBackendAuthSuccess(std::weak_ptr<AuthenticationManager> weakSelf,
                                                 std::string body);
    // The callbacks the services get: a manager gone or disposed meanwhile ignores them.
    AuthenticationService::LoginSuccess LoginSuccessCallback();
    AuthenticationService::LoginError LoginErrorCallback();
    bool CheckNotLoggedIn() const;

    // --- bus entries
    void LoginWithRememberMe(const Platform::ArgsPtr& args);
    void LoginAsGuest(const Platform::ArgsPtr& args);
    void LoginWithCredentials(const Platform::ArgsPtr& args);
    void SignupAccount(const Platform::ArgsPtr& args);
    void SignOut(const Platform::ArgsPtr& args);
    void RememberMeUpdate(const Platform::ArgsPtr& args);
    void LoginWithFacebook(const Platform::ArgsPtr& args);
    Platform::Value GetLoggedUserID(const Platform::ArgsPtr& args);
    Platform::Value GetLoggedUser(const Platform::ArgsPtr& args);
    Platform::Value GetSessionId(const Platform::ArgsPtr& args);
    Platform::Value GetIsFirstSession(const Platform::ArgsPtr& args);
    Platform::Value GetFTUEState(const Platform::ArgsPtr& args);

    std::shared_ptr<Platform::BackendLogin> _backendLogin;
    std::shared_ptr<Platform::SocialSdk> _socialSdk;
    std::shared_ptr<PlayFabAuthService> _playFabAuthService;
    std::shared_ptr<PlayFabFacebookService> _playFabFacebookService;
    std::shared_ptr<User> _loggedUser;
    std::string _sessionId;
    bool _isFirstSession = false;
    std::shared_ptr<LocalSession::PersistentDataCache<int>> _ftueStartCount;
};

} // namespace VIDazedize::Managers::Authentication
