/*
 * Starts the social SDK, runs its login and trades the resulting access token for a session at the
 * hosted login service. Start leads to OnInitComplete, which sets the SDK's options and fetches
 * the deferred link. LoginAsGuest leads to OnSocialLogin, which sends the token on and raises
 * success or an error from the service's answer. A failure or cancellation inside the SDK itself
 * is only logged; the error callback hears of failures at the hosted service.
 */
#include "Core/Managers/Auth/AuthenticationService/PlayFabFacebookService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"

#include <utility>

namespace VIDazedize::Managers::Authentication {

using Events::CoreEvents;

namespace {

void Breadcrumb(const char* text) {
    EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::string(text));
}

} // namespace

PlayFabFacebookService::PlayFabFacebookService(std::shared_ptr<Platform::SocialSdk> sdk,
                                               std::shared_ptr<Platform::BackendLogin> service)
    : _sdk(std::move(sdk)), _service(std::move(service)) {}

std::weak_ptr<PlayFabFacebookService> PlayFabFacebookService::WeakSelf() {
    return std::static_pointer_cast<PlayFabFacebookService>(shared_from_this());
}

void PlayFabFacebookService::Start() {
    // Sent before the SDK is touched, so a crash during initialisation still leaves this trace.
    // "FB Init" without "FB Init Complete" means the SDK never reported back.
    Breadcrumb("FB Init");
    _sdk->Init(_sdk->AppId(), _sdk->ClientToken(), "en_US", [weak = WeakSelf()] {
        if (auto self = weak.lock()) {
            self->OnInitComplete();
        }
    });
}

void PlayFabFacebookService::OnInitComplete() {
    Breadcrumb("FB Init Complete");
    _sdk->SetAutoLogAppEventsEnabled(true);
    _sdk->SetAdvertiserIDCollectionEnabled(true);
    _sdk->SetAdvertiserTrackingEnabled(true);
    // The callback captures nothing, so a link that arrives after this service is gone is still
    // forwarded. An empty URL means there is no link, and no event is sent.
    _sdk->FetchDeferredAppLinkData([](const Platform::SocialAppLinkResult& link) {
        if (!link.TargetUrl.empty()) {
            EventManager::Instance().Trigger(CoreEvents::DeepLink::Trigger_FBTargetURL, link.TargetUrl);
        }
    });
}

void PlayFabFacebookService::LoginAsGuest() {
    // Ending the earlier session first keeps its token from being taken for the new login's, as
    // OnSocialLogin reads whatever token the SDK currently holds.
    if (_sdk->IsLoggedIn()) {
        _sdk->LogOut();
    }
    _sdk->LogInWithReadPermissions({}, [weak = WeakSelf()](const Platform::SocialLoginResult& result) {
        if (auto self = weak.lock()) {
            self->OnSocialLogin(result);
        }
    });
}

void PlayFabFacebookService::OnSocialLogin(const Platform::SocialLoginResult& result) {
    // The SDK's raw result is left out: it may carry what the network answered.
    if (!result.Error.empty()) {
        Utils::CustomLogger::LogError(this, "Facebook Auth Failed: " + result.Error);
        return;
    }
    // The player backed out: nothing failed.
    if (result.Cancelled) {
        Utils::CustomLogger::Log(this, "Facebook Auth Cancelled");
        return;
    }
    Platform::LoginWithSocialTokenRequest request;
    request.TitleId = _service->TitleId();
    if (auto token = _sdk->CurrentAccessToken()) {
        request.AccessToken = token->TokenString;
    }
    request.CreateAccount = true;
    // Asks for the profile along with the login, so one call is enough here, where
    // PlayFabAuthService makes a second one for the account info.
    request.InfoRequestParameters.GetPlayerProfile = true;
    auto weak = WeakSelf();
    _service->LoginWithSocialToken(
        std::move(request),
        [weak](const Platform::BackendLoginResult& login) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            // The third value is the login's PlayFabId, where PlayFabAuthService passes the title
            // player account id. No remembered id is kept here, so ProfilePlayerId is passed on
            // without a fallback.
            auto user = std::make_shared<User>(login.SessionTicket, login.EntityId, login.PlayFabId,
                                               login.ProfilePlayerId, std::make_shared<UserInfoDTO>());
            self->RaiseLoginSuccess(user);
        },
        [weak](const Platform::BackendLoginError& error) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            const std::string report = error.GenerateErrorReport();
            Utils::CustomLogger::LogError(self.get(), "PlayFab Facebook Auth Failed: " + report);
            Utils::CustomLogger::LogError(self.get(), report);
            self->RaiseError(report);
        });
}

void PlayFabFacebookService::SignOut() {
    if (_sdk->IsLoggedIn()) {
        _sdk->LogOut();
    }
}

void PlayFabFacebookService::OnBackendCompleteRegistrationSuccess() {
    // An event that comes before the SDK has started is dropped, not queued for later.
    if (_sdk->IsInitialized()) {
        _sdk->LogAppEvent("fb_mobile_complete_registration", std::nullopt, {});
    }
}

} // namespace VIDazedize::Managers::Authentication
