#pragma once

#include "Core/Managers/Auth/AuthenticationService/AuthenticationService.h"
#include "Platform/Sdk/BackendLogin.h"

#include <memory>
#include <string>

namespace VIDazedize::Managers::Authentication {

// Logs in to the hosted login service: with the remembered custom id (never creating an account), as a
// guest with the device's id (creating it), or with e-mail and password. Every successful login asks the
// service for the player's combined info and hands a new User (the session ticket, entity id and title
// player account id, and the remembered id as its user id) to the success callbacks.
class PlayFabAuthService : public AuthenticationService {
public:
    explicit PlayFabAuthService(std::string rememberMeId, std::shared_ptr<Platform::BackendLogin> service =
                                                              Platform::BackendLogin::Current());

    void LoginAsGuest() override;
    // The guest login when no id is remembered.
    void LoginWithRememberMe() override;
    void LoginWithEmailAndPassword(LoginUserInfoDTO credentials) override;
    // A guest login, after which the account gets the user id as its user name, and the e-mail and
    // password. The extra success callback stays for later logins of this service.
    void Signup(SignupUserInfoDTO credentials) override;
    // The service forgets the client's credentials.
    void SignOut() override;
    // Links the id to the account as its custom id; the answer is not waited for.
    void LinkAccount(std::string userId) override;
    void OnBackendCompleteRegistrationSuccess() override {}

    const std::string& RememberMeId() const noexcept { return _rememberMeId; }

private:
    Platform::BackendLogin::Success<Platform::BackendLoginResult> OnLoginSuccess();
    Platform::BackendLogin::Failure OnLoginError();
    std::weak_ptr<PlayFabAuthService> WeakSelf();

    std::string _rememberMeId;
    std::shared_ptr<Platform::BackendLogin> _service;
};

} // namespace VIDazedize::Managers::Authentication
