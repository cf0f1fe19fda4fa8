/*
 * Logs the install in to the hosted service with one of three requests and turns the answer into a
 * User. Each login method records in _linkNewCustomId whether the account needs a new custom id,
 * then sends its request with the shared OnLoginSuccess and OnLoginError callbacks. OnLoginSuccess
 * makes a second call for the account info before it raises success, so listeners hear of a login
 * only after both answers. LinkAccount belongs after that, as it acts on the flag the last login
 * left. The callbacks hold no strong reference, so a pending request does not keep the service
 * alive.
 */
#include "Core/Managers/Auth/AuthenticationService/PlayFabAuthService.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/SystemInfo.h"
#include "Platform/Runtime/Crypto.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/SecretStore.h"

#include <fmt/format.h>
#include <utility>

namespace VIDazedize::Managers::Authentication {

namespace {

// A missing field and an empty one count the same.
bool NonEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

} // namespace

PlayFabAuthService::PlayFabAuthService(std::string rememberMeId,
                                       std::shared_ptr<Platform::BackendLogin> service)
    : _rememberMeId(std::move(rememberMeId)), _service(std::move(service)) {
    _customId = Platform::SecretStore::Get(CustomIdSecretName);
    // An empty stored text counts as no secret, so later code only has to test whether _customId
    // holds a value.
    if (_customId && _customId->empty()) {
        _customId.reset();
    }
}

// shared_from_this needs a shared_ptr that already owns the object and throws std::bad_weak_ptr
// otherwise. Create the service with make_shared, and do not call this from the constructor.
std::weak_ptr<PlayFabAuthService> PlayFabAuthService::WeakSelf() {
    return std::static_pointer_cast<PlayFabAuthService>(shared_from_this());
}

void PlayFabAuthService::LoginAsGuest() {
    // The Android build: the device id is the secure setting "android_id".
    Platform::LoginWithAndroidDeviceIdRequest request;
    request.TitleId = _service->TitleId();
    request.AndroidDevice = Platform::SystemInfo::deviceModel();
    request.OS = Platform::SystemInfo::operatingSystem();
    request.AndroidDeviceId = Platform::SystemInfo::androidId();
    request.CreateAccount = true;
    // Set before the request goes out, so the flag already fits this login when the answer
    // arrives.
    _linkNewCustomId = true;
    _service->LoginWithAndroidDeviceID(std::move(request), OnLoginSuccess(), OnLoginError());
}

void PlayFabAuthService::LoginWithRememberMe() {
    // The remembered id only chooses the path and is not sent. With "A1" remembered and "c9" as
    // the custom id, the request carries "c9"; with "A1" but no custom id, or with nothing
    // remembered, the device's id is used.
    if (_rememberMeId.empty()) {
        LoginAsGuest();
        return;
    }
    if (!_customId) {
        Utils::CustomLogger::LogWarning(
            this, "No custom id is kept for the remembered player: logging in with the device's id.");
        LoginAsGuest();
        return;
    }
    Platform::LoginWithCustomIdRequest request;
    request.TitleId = _service->TitleId();
    request.CustomId = *_customId;
    // An id the service does not know then comes back as an error through OnLoginError instead of
    // opening a new, empty account.
    request.CreateAccount = false;
    _linkNewCustomId = false;
    _service->LoginWithCustomID(std::move(request), OnLoginSuccess(), OnLoginError());
}

void PlayFabAuthService::LoginWithEmailAndPassword(LoginUserInfoDTO credentials) {
    // This refusal reaches the error callback during the call itself, before anything is sent, and
    // leaves _linkNewCustomId as it was.
    if (!NonEmpty(credentials.Email) || !NonEmpty(credentials.Password)) {
        RaiseError("Please fill in the required credentials!");
        return;
    }
    Platform::LoginWithEmailAddressRequest request;
    request.TitleId = _service->TitleId();
    request.Email = *credentials.Email;
    request.Password = *credentials.Password;
    _linkNewCustomId = true;
    _service->LoginWithEmailAddress(std::move(request), OnLoginSuccess(), OnLoginError());
}

void PlayFabAuthService::Signup(SignupUserInfoDTO credentials) {
    if (!NonEmpty(credentials.Email) || !NonEmpty(credentials.Password)) {
        RaiseError("Please provide the needed credentials!");
        return;
    }
    auto weak = WeakSelf();
    // Pushed before LoginAsGuest, so it is in the list when the answer comes, and run after the
    // callbacks already stored. The e-mail and password are copied into it because the parameter
    // is gone by then.
    _onUserLoginSuccess.push_back([weak, email = *credentials.Email,
                                   password = *credentials.Password](const std::shared_ptr<User>& user) {
        auto self = weak.lock();
        if (!self || !user) {
            return;
        }
        Platform::AddUsernamePasswordRequest request;
        request.Username = user->UserId.value_or(std::string());
        request.Email = email;
        request.Password = password;
        // The guest login has already succeeded at this point, so a failure here is logged and
        // does not reach the error callback.
        self->_service->AddUsernamePassword(
            std::move(request), {}, [](const Platform::BackendLoginError& error) {
                Utils::CustomLogger::LogError(typeid(PlayFabAuthService), error.GenerateErrorReport());
            });
    });
    LoginAsGuest();
}

void PlayFabAuthService::SignOut() {
    _service->ForgetAllCredentials();
}

void PlayFabAuthService::LinkAccount(std::string /*userId*/) {
    // False after a custom-id login, whose secret is already linked, and after an earlier
    // LinkAccount call for the same login.
    if (!_linkNewCustomId) {
        return;
    }
    try {
        // If Delete throws, the outer catch ends the method before anything is sent: the old id
        // stays in memory and the flag stays true, so a later call tries again.
        if (_customId) {
            Platform::SecretStore::Delete(CustomIdSecretName);
            _customId.reset();
        }
        Platform::LinkCustomIdRequest request;
        // The count is in bytes; at two hex digits each, the id is 64 characters long.
        request.CustomId = Platform::Crypto::RandomHex(32);
        request.ForceLink = true;
        // Cleared before the answer is in, so a second call meanwhile does not make a competing
        // id. It turns true again with the next device or e-mail login.
        _linkNewCustomId = false;
        // The request is passed without std::move because the lambda beside it copies CustomId,
        // and the order in which arguments are evaluated is not fixed.
        _service->LinkCustomID(
            request,
            [weak = WeakSelf(), customId = request.CustomId](const Platform::BackendLogin::Empty&) {
                try {
                    // Done even when the service object is gone: the account already holds this
                    // id, so the store has to match it.
                    Platform::SecretStore::Set(CustomIdSecretName, customId);
                } catch (const std::exception& e) {
                    // The next start logs in with the device's id and links another.
                    Utils::CustomLogger::LogError(typeid(PlayFabAuthService),
                                                  "The custom id could not be kept: " +
                                                      Platform::DescribeException(e));
                    return;
                }
                // The copy in memory follows only after the store has succeeded, so the two do not
                // drift apart.
                if (auto self = weak.lock()) {
                    self->_customId = customId;
                }
            },
            [](const Platform::BackendLoginError& error) {
                Utils::CustomLogger::LogError(typeid(PlayFabAuthService),
                                              "The custom id could not be linked: " +
                                                  error.GenerateErrorReport());
            });
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(this, "The custom id could not be replaced: " +
                                                Platform::DescribeException(e));
    }
}

Platform::BackendLogin::Success<Platform::BackendLoginResult> PlayFabAuthService::OnLoginSuccess() {
    return [weak = WeakSelf()](const Platform::BackendLoginResult& login) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        Platform::GetPlayerCombinedInfoRequest request;
        request.GetUserAccountInfo = true;
        // The login answer is copied into the callback, since its ticket and entity id are needed
        // only when the info arrives. The weak pointer is locked again there because the service
        // may go away between the two answers.
        self->_service->GetPlayerCombinedInfo(
            request,
            [weak, login](const Platform::GetPlayerCombinedInfoResult& info) {
                auto self = weak.lock();
                if (!self) {
                    return;
                }
                // The User needs the title player account id from this part, so an answer without
                // it counts as a failed login.
                if (!info.AccountInfo) {
                    Utils::CustomLogger::LogError(
                        self.get(), "Error retrieving user data. The answer carries no account info.");
                    self->RaiseError("GetPlayerCombinedInfo Failed");
                    return;
                }
                // The id in the login answer wins over the remembered one. If the answer has none
                // and "A1" is remembered, the User gets "A1"; if neither exists, its user id stays
                // unset.
                std::optional<std::string> userId = login.ProfilePlayerId;
                if (!userId && !self->_rememberMeId.empty()) {
                    userId = self->_rememberMeId;
                }
                auto user = std::make_shared<User>(login.SessionTicket, login.EntityId,
                                                   info.AccountInfo->TitlePlayerAccountId, std::move(userId),
                                                   std::make_shared<UserInfoDTO>());
                self->RaiseLoginSuccess(user);
            },
            [weak](const Platform::BackendLoginError& error) {
                auto self = weak.lock();
                if (!self) {
                    return;
                }
                Utils::CustomLogger::LogError(
                    self.get(), fmt::format("Error retrieving user data. {0}", error.GenerateErrorReport()));
                self->RaiseError("GetPlayerCombinedInfo Failed");
            });
    };
}

Platform::BackendLogin::Failure PlayFabAuthService::OnLoginError() {
    return [weak = WeakSelf()](const Platform::BackendLoginError& error) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        const std::string report = error.GenerateErrorReport();
        Utils::CustomLogger::LogError(self.get(), report);
        self->RaiseError(report);
    };
}

} // namespace VIDazedize::Managers::Authentication
