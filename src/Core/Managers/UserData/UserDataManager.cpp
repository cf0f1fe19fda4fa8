/*
 * Keeps the logged-in user's profile in step with the backend and answers requests for it.
 * Initialize fetches the settings and the user over the bus, and the event handlers do nothing
 * while what they need is missing. A profile change is applied locally first and then sent; the
 * answer either confirms it or rolls it back, and both outcomes are announced on the bus. Level
 * updates stay local, and the play-now event posts the install-attribution id without waiting for
 * a result.
 */
#include "Core/Managers/UserData/UserDataManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UserData/UserDataDTOs.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/AttributionSdk.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::UserData {

using Authentication::AuthResponseUserInfoXp;
using Authentication::User;
using Authentication::UserDataDTO;
using Authentication::UserInfoDTO;
using Events::CoreEvents;

namespace {

using VIDazedize::Managers::Bus;

// For handlers that read nothing from their arguments but still have to dispose of them; a null
// array is accepted.
void Release(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
}

} // namespace

void UserDataManager::RegisterEvents() {
    auto key = [](EventKey k) { return std::string(k.Text()); };
    RegisterEventDTOs(
        {
            ListenerEventDTO(key(CoreEvents::UserData::Trigger_UpdateUserData),
                             EventListener::Bind(this, &UserDataManager::ChangeUserData)),
            ListenerEventDTO(key(CoreEvents::UserData::Trigger_UpdateUserInfoLevel),
                             EventListener::Bind(this, &UserDataManager::UpdateUserInfoLevel)),
            ListenerEventDTO(key(CoreEvents::UserData::Trigger_PlayNowClicked),
                             EventListener::Bind(this, &UserDataManager::PlayNowClicked)),
        },
        {
            EventDTO(key(CoreEvents::Authentication::Request_GetUserInfo),
                     RequestHandler::Bind(this, &UserDataManager::GetUserInfo)),
        });
}

void UserDataManager::Initialize() {
    // Both lookups must succeed before completion is reported. The settings come first, so when
    // both are missing the error names the settings.
    _settings = Bus().Request<std::shared_ptr<Settings::UserDataSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings);
    if (!_settings) {
        OnInitializeError(0, ManagerErrorTypes::Settings);
        return;
    }
    _user = Bus().Request<std::shared_ptr<User>>(CoreEvents::Authentication::Request_LoggedUser);
    if (!_user) {
        OnInitializeError(0, ManagerErrorTypes::User);
        return;
    }
    OnInitializeComplete();
}

Platform::Value UserDataManager::GetUserInfo(const Platform::ArgsPtr& args) {
    Release(args);
    // Without a user or a profile holder the requester gets an empty value, not an error.
    if (!_user || !_user->UserInfo) {
        return {};
    }
    return _user->UserInfo->Value();
}

void UserDataManager::ChangeUserData(const Platform::ArgsPtr& args) {
    const auto change = Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<UserDataDTO>>(args);
    if (!change || !_user || !_settings) {
        return;
    }
    // Applied before the request goes out, so the new data shows at once. Every failure from here
    // on must end in OnProfileFailed, or the unconfirmed change would stay in the local user.
    _user->UpdateUserData(*change, true);
    // The change record itself goes out: the backend hashes the password it carries.
    std::optional<std::string> body = Utils::JsonConvertCustom::SerializeObject(*change);
    // Nothing has been sent yet, but the local change is already in place and has to be undone.
    if (!body) {
        OnProfileFailed();
        return;
    }
    auto call = std::make_shared<Network::APICallDto>();
    call->Url = Network::FormatEndpoint(_settings->PATCHUserDataUpdateEndpoint, {_user->UserId.value_or("")});
    call->UploadHandler = std::move(*body);
    // The session ticket is a login secret: only a backend host may see it, like the bearer token.
    if (Platform::HttpClient::MayCarryAuthorization(call->Url)) {
        call->RequestHeader.emplace_back("sessionTicket", _user->SessionTicket);
    } else {
        Utils::CustomLogger::LogWarning(this, "The profile change goes out without its session ticket: the "
                                              "endpoint is not a backend host.");
    }
    call->ShowRetryPopupOnFailure = true;
    call->OwnerToken = ManagerCancellationToken();
    // The callbacks may run after the manager is gone. A weak pointer neither keeps it alive nor
    // dangles, and the IsDisposed check covers a manager that still exists but has been shut down;
    // in either case the answer is dropped.
    std::weak_ptr<UserDataManager> weak = std::static_pointer_cast<UserDataManager>(shared_from_this());
    call->OnSuccess = [weak](const Network::ApiSuccessResult& result) {
        if (auto self = weak.lock(); self && !self->IsDisposed()) {
            self->OnProfileAnswer(result.Message);
        }
    };
    // The error details are not used: a failed call and a rejected answer end in the same
    // rollback.
    call->OnError = [weak](const Network::APIErrorResult&) {
        if (auto self = weak.lock(); self && !self->IsDisposed()) {
            self->OnProfileFailed();
        }
    };
    Network::Networking::Instance().PatchWithURLAsync(std::move(call));
}

// A call that succeeds can still carry a refusal, so the body decides. An answer with IsError
// true, one that yields no object and one that cannot be parsed all count as refused.
bool UserDataManager::IsAcceptedAnswer(const std::string& body) {
    std::shared_ptr<UserBasicInfoResponseDTO> answer;
    try {
        answer = Utils::JsonConvertCustom::DeserializeObject<std::shared_ptr<UserBasicInfoResponseDTO>>(body);
    } catch (const std::exception&) {
        // An answer that does not read is no confirmation: the change did not go through.
        return false;
    }
    return answer && !answer->IsError;
}

void UserDataManager::OnProfileAnswer(const std::string& body) {
    if (!IsAcceptedAnswer(body)) {
        OnProfileFailed();
        return;
    }
    Bus().Trigger(CoreEvents::UserData::Trigger_OnUpdateUserDataSuccess);
}

void UserDataManager::OnProfileFailed() {
    if (_user) {
        // Reverted before the event is raised, so listeners that read the profile in response find
        // the restored data.
        _user->RevertUserData();
    }
    Bus().Trigger(CoreEvents::UserData::Trigger_OnUpdateUserDataFailed);
}

void UserDataManager::UpdateUserInfoLevel(const Platform::ArgsPtr& args) {
    const auto level = Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<AuthResponseUserInfoXp>>(args);
    // The holder and the profile inside it are checked separately, since the holder can exist
    // while its value is still null.
    if (!level || !_user || !_user->UserInfo || !_user->UserInfo->Value()) {
        return;
    }
    auto& profile = *_user->UserInfo->Value();
    // A profile without level data gets an empty record first, so the copy below has a target.
    if (!profile.xp) {
        profile.xp = std::make_shared<AuthResponseUserInfoXp>();
    }
    // Copied into the existing record rather than swapping the pointer, so code already holding
    // that record sees the new level.
    profile.xp->CopyObject(*level);
    // The profile was edited in place and its holder was never assigned a new value, so the update
    // has to be announced by hand.
    _user->TriggerUserInfoUpdate();
}

void UserDataManager::PlayNowClicked(const Platform::ArgsPtr& args) {
    Release(args);
    if (!_user || !_settings) {
        return;
    }
    const std::string url =
        Network::FormatEndpoint(_settings->POSTInternalAdIdsEndpoint, {_user->UserId.value_or("")});
    // An empty address means there is nowhere to send the id, so the click ends here quietly.
    if (url.empty()) {
        return;
    }
    UserTrackingIdentifiers identifiers;
    // The one field set; the other two identifiers go into serialization as null.
    identifiers.AppsFlyerId = Platform::AttributionSdk::Current()->InstallationId();
    std::optional<std::string> body = Utils::JsonConvertCustom::SerializeObject(identifiers);
    if (!body) {
        return;
    }
    auto call = std::make_shared<Network::APICallDto>();
    call->Url = url;
    call->UploadHandler = std::move(*body);
    // No callbacks are attached, so the outcome of this call reaches neither the user data nor the
    // bus. The owner token ties it to the manager's lifetime, as with the profile change.
    call->RetryAmount = 2;
    call->OwnerToken = ManagerCancellationToken();
    Network::Networking::Instance().PostWithURLAsync(std::move(call));
}

} // namespace VIDazedize::Managers::UserData
