#pragma once

#include "Core/Managers/Auth/AuthenticationService/AuthenticationService.h"
#include "Platform/Sdk/BackendLogin.h"
#include "Platform/Sdk/SocialSdk.h"

#include <memory>
#include <string>

namespace VIDazedize::Managers::Authentication {

// The social network's side of login: starts the social SDK (and forwards its deferred app link to the
// deep-link manager), offers a social login that logs in to the hosted login service with the SDK's
// access token, and logs the registration app event. The remembered, e-mail, sign-up and link calls do
// nothing.
class PlayFabFacebookService : public AuthenticationService {
public:
    explicit PlayFabFacebookService(
        std::shared_ptr<Platform::SocialSdk> sdk = Platform::SocialSdk::Current(),
        std::shared_ptr<Platform::BackendLogin> service = Platform::BackendLogin::Current());

    // Breadcrumb "FB Init", then the SDK's initialisation; call once, after construction.
    void Start();

    // The social login.
    void LoginAsGuest() override;
    void LoginWithRememberMe() override {}
    void LoginWithEmailAndPassword(LoginUserInfoDTO) override {}
    void Signup(SignupUserInfoDTO) override {}
    // Logs out of the SDK when logged in.
    void SignOut() override;
    void LinkAccount(std::string) override {}
    // The app event "fb_mobile_complete_registration", once the SDK has started.
    void OnBackendCompleteRegistrationSuccess() override;

private:
    std::weak_ptr<PlayFabFacebookService> WeakSelf();
    void OnInitComplete();
    void OnSocialLogin(const Platform::SocialLoginResult& result);

    std::shared_ptr<Platform::SocialSdk> _sdk;
    std::shared_ptr<Platform::BackendLogin> _service;
};

} // namespace VIDazedize::Managers::Authentication
