#pragma once

#include "Core/Managers/Auth/AuthenticationService/AuthenticationService.h"
#include "Platform/Sdk/BackendLogin.h"

#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// Logs in to the hosted login service: with the install's custom id (never creating an account), as a
// guest with the device's id (creating it), or with e-mail and password. Every successful login asks the
// service for the player's combined info and hands a new User (the session ticket, entity id and title
// player account id, and the remembered backend id as its user id) to the success callbacks.
//
// The custom id is this install's secret, not the backend id (which others may learn): 32 random bytes
// from the cryptographic source, kept in the SecretStore under CustomIdSecretName, never logged. After a
// login that did not use it, LinkAccount links a new one to the account and keeps it once the service took
// it. An install that remembers a player but keeps no custom id (from before the secret, or its file was
// lost) logs in with the device's id, which finds the same account, and links a new one then.
class PlayFabAuthService : public AuthenticationService {
public:
    static constexpr const char* CustomIdSecretName = "RememberMeCustomId";

    // `rememberMeId`: the remembered backend user id (empty on a first start). The custom id is read from
    // the SecretStore here.
    explicit PlayFabAuthService(std::string rememberMeId, std::shared_ptr<Platform::BackendLogin> service =
                                                              Platform::BackendLogin::Current());

    void LoginAsGuest() override;
    // The custom-id login with the install's secret; the guest login when no player is remembered or no
    // secret is kept.
    void LoginWithRememberMe() override;
    void LoginWithEmailAndPassword(LoginUserInfoDTO credentials) override;
    // A guest login, after which the account gets the user id as its user name, and the e-mail and
    // password. The extra success callback stays for later logins of this service.
    void Signup(SignupUserInfoDTO credentials) override;
    // The service forgets the client's credentials.
    void SignOut() override;
    // After a login that did not use the install's custom id: a new one is made and linked to the account
    // (forced, replacing what the account had, as a fresh random id is no one else's), and kept once the
    // service has taken it. The backend id given is never linked: it is no secret. The old secret is
    // dropped first, so the store never holds one the account has lost.
    void LinkAccount(std::string userId) override;
    void OnBackendCompleteRegistrationSuccess() override {}

    const std::string& RememberMeId() const noexcept { return _rememberMeId; }

private:
    Platform::BackendLogin::Success<Platform::BackendLoginResult> OnLoginSuccess();
    Platform::BackendLogin::Failure OnLoginError();
    std::weak_ptr<PlayFabAuthService> WeakSelf();

    std::string _rememberMeId;
    std::optional<std::string> _customId;
    // The last login did not use _customId: the account needs a new one.
    bool _linkNewCustomId = true;
    std::shared_ptr<Platform::BackendLogin> _service;
};

} // namespace VIDazedize::Managers::Authentication
