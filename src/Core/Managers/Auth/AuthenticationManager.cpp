#include "Core/Managers/Auth/AuthenticationManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/AuthDTO.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/SystemInfo.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Storage/Prefs.h"

#include <fmt/format.h>
#include <utility>

namespace VIDazedize::Managers::Authentication {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;

namespace {

using VIDazedize::Managers::Bus;

void Release(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
}

// The failed call's status and outcome: never its body, which may carry anything.
std::string DescribeFailedCall(const Network::APIErrorResult& error) {
    const int status = static_cast<int>(error.StatusCode);
    if (status == 0) {
        return fmt::format("The backend authentication call failed without an answer ({0})",
                           Platform::WebRequestResultName(error.RequestResult));
    }
    return fmt::format("The backend authentication call failed with status {0}", status);
}

} // namespace

AuthenticationManager::AuthenticationManager(std::shared_ptr<Platform::BackendLogin> backendLogin,
                                             std::shared_ptr<Platform::SocialSdk> socialSdk)
    : _backendLogin(std::move(backendLogin)), _socialSdk(std::move(socialSdk)) {}

// --- the device prefs -----------------------------------------------------------------------------------

bool AuthenticationManager::RememberMe() {
    return Platform::Prefs::GetInt(LoginRememberPlayerPrefsKey, 1) != 0;
}

void AuthenticationManager::SetRememberMe(bool value) {
    Platform::Prefs::SetInt(LoginRememberPlayerPrefsKey, value ? 1 : 0);
}

std::string AuthenticationManager::RememberMeId() {
    return Platform::Prefs::GetString(RememberMeIdPlayerPrefsKey);
}

void AuthenticationManager::SetRememberMeId(const std::optional<std::string>& value) {
    Platform::Prefs::SetString(RememberMeIdPlayerPrefsKey,
                               value ? *value : Platform::Guid::NewGuid().ToString());
}

void AuthenticationManager::ClearRememberMe() {
    Platform::Prefs::DeleteKey(LoginRememberPlayerPrefsKey);
}

// --- start-up -------------------------------------------------------------------------------------------

void AuthenticationManager::RegisterEvents() {
    using L = ListenerEventDTO;
    using R = EventDTO;
    using A = CoreEvents::Authentication;
    auto key = [](EventKey k) { return std::string(k.Text()); };
    RegisterEventDTOs(
        {
            L(key(A::Trigger_LoginWithRememberMe),
              EventListener::Bind(this, &AuthenticationManager::LoginWithRememberMe)),
            L(key(A::Trigger_LoginAsGuest), EventListener::Bind(this, &AuthenticationManager::LoginAsGuest)),
            L(key(A::Trigger_LoginWithCredentials),
              EventListener::Bind(this, &AuthenticationManager::LoginWithCredentials)),
            L(key(A::Trigger_SignupAccount),
              EventListener::Bind(this, &AuthenticationManager::SignupAccount)),
            L(key(A::Trigger_SignOut), EventListener::Bind(this, &AuthenticationManager::SignOut)),
            L(key(A::Trigger_RememberMeUpdate),
              EventListener::Bind(this, &AuthenticationManager::RememberMeUpdate)),
            L(key(A::Trigger_LoginWithFacebook),
              EventListener::Bind(this, &AuthenticationManager::LoginWithFacebook)),
        },
        {
            R(key(A::Request_LoggedUserID),
              RequestHandler::Bind(this, &AuthenticationManager::GetLoggedUserID)),
            R(key(A::Request_LoggedUser), RequestHandler::Bind(this, &AuthenticationManager::GetLoggedUser)),
            R(key(A::Request_GetSessionId), RequestHandler::Bind(this, &AuthenticationManager::GetSessionId)),
            R(key(A::Request_GetIsFirstSession),
              RequestHandler::Bind(this, &AuthenticationManager::GetIsFirstSession)),
            R(key(A::Request_GetFTUEStartCount),
              RequestHandler::Bind(this, &AuthenticationManager::GetFTUEState)),
        });
}

void AuthenticationManager::Initialize() {
    if (!_backendLogin) {
        _backendLogin = Platform::BackendLogin::Current();
    }
    if (!_socialSdk) {
        _socialSdk = Platform::SocialSdk::Current();
    }
    const std::string rememberMeId = RememberMeId();
    _isFirstSession = rememberMeId.empty();
    _ftueStartCount = std::make_shared<LocalSession::PersistentDataCache<int>>(FTUEStartCountTag, 0);
    // The bus records are made, and go live, when the start-up completes.

    _playFabAuthService = std::make_shared<PlayFabAuthService>(rememberMeId, _backendLogin);
    _playFabFacebookService = std::make_shared<PlayFabFacebookService>(_socialSdk, _backendLogin);
    _playFabAuthService->AssignEventListeners(LoginSuccessCallback(), LoginErrorCallback());
    _playFabFacebookService->AssignEventListeners(LoginSuccessCallback(), LoginErrorCallback());
    _playFabFacebookService->Start();
    _loggedUser = std::make_shared<User>();

    if (RememberMe()) {
        _playFabAuthService->LoginWithRememberMe();
    } else {
        Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                      std::string(CoreAnalyticEvents::InitialAppLoad::NewUserCreated));
        _playFabAuthService->LoginAsGuest();
    }
}

AuthenticationService::LoginSuccess AuthenticationManager::LoginSuccessCallback() {
    std::weak_ptr<AuthenticationManager> weak =
        std::static_pointer_cast<AuthenticationManager>(shared_from_this());
    return [weak](std::shared_ptr<User> user) {
        if (auto self = weak.lock(); self && !self->IsDisposed()) {
            self->OnLoginSuccess(std::move(user));
        }
    };
}

AuthenticationService::LoginError AuthenticationManager::LoginErrorCallback() {
    std::weak_ptr<AuthenticationManager> weak =
        std::static_pointer_cast<AuthenticationManager>(shared_from_this());
    return [weak](const std::string& error) {
        if (auto self = weak.lock(); self && !self->IsDisposed()) {
            self->OnBackendAuthFailed(error);
        }
    };
}

void AuthenticationManager::OnLoginSuccess(std::shared_ptr<User> user) {
    if (!user || _loggedUser->IsUserLoggedIn) {
        return;
    }
    _loggedUser->ApplyNewUser(*user);
    BackendAuth(std::static_pointer_cast<AuthenticationManager>(shared_from_this())).Forget();
}

void AuthenticationManager::OnBackendAuthFailed(const std::string& error) {
    Utils::CustomLogger::LogError(this, error);
    OnInitializeError(1, ManagerErrorTypes::Default);
}

Platform::Task<> AuthenticationManager::BackendAuth(std::weak_ptr<AuthenticationManager> weakSelf) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    try {
        const auto& user = *self->_loggedUser;
        AuthDTO dto;
        dto.PlayfabToken = user.SessionTicket;
        dto.DeviceId = Platform::SystemInfo::deviceUniqueIdentifier();
        dto.UserId = user.UserId;
        dto.PlayfabId = user.AuthServiceId;
        dto.AppVersion = Platform::Application::Current().version();
        // The manager is not held across the wait: a restart may drop it meanwhile.
        self.reset();
        auto serialize = Utils::JsonConvertCustom::SerializeObjectAsync(std::move(dto));
        std::optional<std::string> body = co_await serialize;
        self = weakSelf.lock();
        if (!self || self->IsDisposed()) {
            co_return;
        }
        if (!body) {
            throw Platform::InvalidOperationException("The authentication body could not be written.");
        }
        auto call = std::make_shared<Network::APICallDto>();
        call->Url = Settings::CoreSettings::GameGlobals().BackendAuthenticationEndpoint();
        call->UploadHandler = std::move(*body);
        // No retry check: a failed call reaches the error callback at once.
        call->RetryAmount = 2;
        call->OnSuccess = [weakSelf](const Network::ApiSuccessResult& result) {
            if (auto manager = weakSelf.lock(); manager && !manager->IsDisposed()) {
                OnBackendAuthSuccess(weakSelf, result.Message).Forget();
            }
        };
        call->OnError = [weakSelf](const Network::APIErrorResult& error) {
            if (auto manager = weakSelf.lock(); manager && !manager->IsDisposed()) {
                manager->OnBackendAuthFailed(DescribeFailedCall(error));
            }
        };
        Network::Networking::Instance().PostWithURLAsync(std::move(call));
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        if (auto manager = weakSelf.lock()) {
            Utils::CustomLogger::LogError(
                manager.get(), fmt::format("BackendAuth exception: {0}", Platform::DescribeException(e)));
            manager->OnInitializeError(0, ManagerErrorTypes::Default);
        }
    }
}

Platform::Task<> AuthenticationManager::OnBackendAuthSuccess(std::weak_ptr<AuthenticationManager> weakSelf,
                                                             std::string body) {
    try {
        if (auto self = weakSelf.lock(); self && RememberMeId().empty()) {
            // A first login: the account was just registered.
            self->_playFabAuthService->OnBackendCompleteRegistrationSuccess();
            self->_playFabFacebookService->OnBackendCompleteRegistrationSuccess();
        }
        auto read =
            Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<BackendAuthResponse>(std::move(body));
        auto [readOk, response] = co_await read;
        auto self = weakSelf.lock();
        if (!self || self->IsDisposed()) {
            co_return;
        }
        if (!readOk || !response.userInfo) {
            throw Platform::FormatException("The backend's answer carries no profile.");
        }
        // Without a token no later call would be authorised, and without the user's id no user-scoped
        // call has its key: the login has not succeeded, and nothing of it is kept.
        if (!response.jwt || response.jwt->empty()) {
            throw Platform::FormatException("The backend's answer carries no token.");
        }
        if (!response.userId || response.userId->empty()) {
            throw Platform::FormatException("The backend's answer carries no user id.");
        }
        Network::Networking::Instance().SetJWTAuthorization(*response.jwt);
        self->_sessionId = response.sessionId.value_or(std::string());
        SetRememberMeId(response.userId);
        // The remembered id is what the next start logs in with: it is written durably now, or kept in
        // memory and tried again when the store cannot be written.
        Platform::Prefs::TrySave(std::string("The remembered id (") + RememberMeIdPlayerPrefsKey + ")");
        auto& user = *self->_loggedUser;
        user.UserId = response.userId;
        if (user.UserInfo) {
            user.UserInfo->SetValue(response.userInfo);
        }
        user.IsPhoneVerified = response.userInfo->IsPhoneVerified;
        // Links the install's own secret custom id when this login did not use it.
        self->_playFabAuthService->LinkAccount(RememberMeId());
        Bus().Trigger(CoreEvents::Authentication::Trigger_OnUserLoginSuccess, self->_loggedUser);
        self->OnInitializeComplete();
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        if (auto self = weakSelf.lock(); self && !self->IsDisposed()) {
            Utils::CustomLogger::LogError(self.get(), fmt::format("OnBackendAuthSuccess exception: {0}",
                                                                  Platform::DescribeException(e)));
            self->OnInitializeError(0, ManagerErrorTypes::Default);
        }
    }
}

bool AuthenticationManager::Dispose() {
    const bool disposed = BaseManager::Dispose();
    // The services' answers still to come find no one.
    _playFabAuthService.reset();
    _playFabFacebookService.reset();
    return disposed;
}

// --- the first session's analytics ------------------------------------------------------------------------

void AuthenticationManager::SendInitialisationEvents(const std::string& /*managerType*/) {
    if (!IsInitialized() || !_isFirstSession) {
        return;
    }
    auto& bus = Bus();
    if (auto record = bus.Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject)) {
        if (record->CRDate == Platform::DateTime::MinValue) {
            record->CRDate = Platform::DateTime::UtcNow();
            bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        }
    }
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::Auth::NewUserRegistered));
}

// --- bus entries ----------------------------------------------------------------------------------------

bool AuthenticationManager::CheckNotLoggedIn() const {
    if (_loggedUser && _loggedUser->IsUserLoggedIn) {
        Utils::CustomLogger::LogError(this, "User is already logged in!");
        return false;
    }
    return true;
}

void AuthenticationManager::LoginWithRememberMe(const Platform::ArgsPtr& args) {
    Release(args);
    if (CheckNotLoggedIn() && _playFabAuthService) {
        _playFabAuthService->LoginWithRememberMe();
    }
}

void AuthenticationManager::LoginAsGuest(const Platform::ArgsPtr& args) {
    Release(args);
    if (CheckNotLoggedIn() && _playFabAuthService) {
        _playFabAuthService->LoginAsGuest();
    }
}

void AuthenticationManager::LoginWithCredentials(const Platform::ArgsPtr& args) {
    LoginUserInfoDTO credentials;
    credentials.Email = Utils::Extensions::GetNextArg<std::string>(args);
    credentials.Password = Utils::Extensions::GetNextArgAndDispose<std::string>(args);
    if (CheckNotLoggedIn() && _playFabAuthService) {
        _playFabAuthService->LoginWithEmailAndPassword(std::move(credentials));
    }
}

void AuthenticationManager::SignupAccount(const Platform::ArgsPtr& args) {
    SignupUserInfoDTO credentials;
    credentials.Email = Utils::Extensions::GetNextArg<std::string>(args);
    credentials.Password = Utils::Extensions::GetNextArgAndDispose<std::string>(args);
    if (CheckNotLoggedIn() && _playFabAuthService) {
        _playFabAuthService->Signup(std::move(credentials));
    }
}

void AuthenticationManager::SignOut(const Platform::ArgsPtr& args) {
    Release(args);
    if (!_loggedUser || !_loggedUser->IsUserLoggedIn) {
        Utils::CustomLogger::LogError(this, "User is already logged out!");
        return;
    }
    if (_playFabAuthService) {
        _playFabAuthService->SignOut();
    }
    if (_playFabFacebookService) {
        _playFabFacebookService->SignOut();
    }
    ClearRememberMe();
    _loggedUser->SignOutAndClear();
}

void AuthenticationManager::RememberMeUpdate(const Platform::ArgsPtr& args) {
    SetRememberMe(Utils::Extensions::GetNextArgAndDispose<bool>(args));
}

void AuthenticationManager::LoginWithFacebook(const Platform::ArgsPtr& args) {
    Release(args);
    if (_playFabFacebookService) {
        _playFabFacebookService->LoginAsGuest();
    }
}

Platform::Value AuthenticationManager::GetLoggedUserID(const Platform::ArgsPtr& args) {
    Release(args);
    if (!_loggedUser || !_loggedUser->UserId) {
        return {};
    }
    return Platform::Value(*_loggedUser->UserId);
}

Platform::Value AuthenticationManager::GetLoggedUser(const Platform::ArgsPtr& args) {
    Release(args);
    return Platform::Value(_loggedUser);
}

Platform::Value AuthenticationManager::GetSessionId(const Platform::ArgsPtr& args) {
    Release(args);
    return Platform::Value(_sessionId);
}

Platform::Value AuthenticationManager::GetIsFirstSession(const Platform::ArgsPtr& args) {
    Release(args);
    return Platform::Value(_isFirstSession);
}

Platform::Value AuthenticationManager::GetFTUEState(const Platform::ArgsPtr& args) {
    Release(args);
    return Platform::Value(_ftueStartCount);
}

} // namespace VIDazedize::Managers::Authentication
