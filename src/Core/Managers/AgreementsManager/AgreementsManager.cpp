/*
 * Takes a player through the start-up checklist once the version check allows it, then reports the
 * manager as complete. Initialize fetches settings, profile and user over the bus, and
 * CheckVersion starts the walk, waits for an update event or stops there. NextStep advances the
 * status held in the profile and calls itself until it reaches a finishing status. Bus events can
 * also post the checklist, and the tracking one re-enters the walk; _startupCompleted keeps the
 * completion to a single run.
 */
#include "Core/Managers/AgreementsManager/AgreementsManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserAppStartupFlags.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/VersionControl/VersionCheck.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Console/Console.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::AgreementsManager {

using Authentication::User;
using Authentication::UserAppStartupChecklist;
using Authentication::UserAppStartupFlags;
using Authentication::UserInfoDTO;
using Events::CoreEvents;
using VersionControl::VersionCheck;

namespace {

using VIDazedize::Managers::Bus;

// Back-to-back posts of the walk go to one URL: each must go out, none may supersede the one before.
constexpr int kChecklistParallelCalls = 10;

// Adding and removing both build the listener here, so the removal names the same owner and method
// as the registration.
EventListener VersionListener(AgreementsManager* self,
                              void (AgreementsManager::*method)(const Platform::ArgsPtr&)) {
    return EventListener::Bind(self, method);
}

} // namespace

void AgreementsManager::RegisterEvents() {
    auto key = [](EventKey k) { return std::string(k.Text()); };
    RegisterEventDTOs(
        {
            ListenerEventDTO(
                key(CoreEvents::PlatformStartManager::Trigger_UserAcknowledgedAppTrackingStepCompleted),
                EventListener::Bind(this, &AgreementsManager::OnAppTrackingStepAcknowledged)),
            ListenerEventDTO(key(CoreEvents::Notification::Trigger_NativePushNotificationsPermissionReceived),
                             EventListener::Bind(this, &AgreementsManager::OnPushPermissionReceived)),
            ListenerEventDTO(key(CoreEvents::PlatformStartManager::Trigger_POSTUserAppStartupFlags),
                             EventListener::Bind(this, &AgreementsManager::OnPostStartupFlags)),
        },
        {});
}

// The error number tells which lookup came back empty: 0 for the profile, 1 for the user. Missing
// settings are no error here: PostStartupFlags then sends nothing, and the walk still completes.
void AgreementsManager::Initialize() {
    auto& bus = Bus();
    _settings = bus.Request<std::shared_ptr<Settings::UserDataSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings);
    _userInfo = bus.Request<std::shared_ptr<UserInfoDTO>>(CoreEvents::Authentication::Request_GetUserInfo);
    if (!_userInfo) {
        OnInitializeError(0, ManagerErrorTypes::User);
        return;
    }
    _user = bus.Request<std::shared_ptr<User>>(CoreEvents::Authentication::Request_LoggedUser);
    if (!_user) {
        OnInitializeError(1, ManagerErrorTypes::User);
        return;
    }
    CheckVersion();
}

void AgreementsManager::CheckVersion() {
    // Makes a late call do nothing once the start-up has ended or the manager is disposed.
    if (_startupCompleted || IsDisposed()) {
        return;
    }
    Platform::Value answer;
    // An unanswered request and an answer of another type end alike, so the Peek below is reached
    // only with a VersionCheck inside.
    if (!Bus().Request(CoreEvents::VersionControl::Request_GetVersionCheck, answer,
                       std::make_shared<Platform::Args>()) ||
        !answer.Is<VersionCheck>()) {
        Utils::CustomLogger::LogError(this, "The version check is not answered: the start-up steps wait.");
        return;
    }
    switch (*answer.Peek<VersionCheck>()) {
    case VersionCheck::CouldUpdate:
    case VersionCheck::UpToDate:
        NextStep();
        return;
    case VersionCheck::NotChecked:
        // The flag keeps a repeated NotChecked from adding a second listener, and tells
        // StopListeningToVersion whether there is one to remove.
        if (!_listensToVersion) {
            _listensToVersion = true;
            Bus().AddEventListener(CoreEvents::VersionControl::Trigger_OnVersionCheckUpdated,
                                   VersionListener(this, &AgreementsManager::OnVersionCheckUpdated));
        }
        return;
    case VersionCheck::MustUpdate:
    case VersionCheck::Error:
        // The update popup stays in front; the loading does not end.
        return;
    }
}

void AgreementsManager::OnVersionCheckUpdated(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    // One answer is all it waits for: listening on would leave a listener behind only when the check came
    // late, so what a start leaves on the bus would depend on timing.
    StopListeningToVersion();
    // The event only signals that something changed: the status is requested afresh, and another
    // NotChecked attaches the listener again.
    CheckVersion();
}

void AgreementsManager::StopListeningToVersion() {
    if (_listensToVersion) {
        _listensToVersion = false;
        Bus().RemoveEventListener(CoreEvents::VersionControl::Trigger_OnVersionCheckUpdated,
                                  VersionListener(this, &AgreementsManager::OnVersionCheckUpdated));
    }
}

// Walks by recursion, each call handling the status the previous one stored. A NewUser takes three
// calls and two posts: NewUser, AcknowledgedAppTracking, then AcceptedOrDeniedAppTracking, which
// completes. A step that recurses has to change the status first, or the walk would not end.
void AgreementsManager::NextStep() {
    if (IsDisposed() || !_userInfo) {
        return;
    }
    // A profile without a checklist gets a default one. It stays in the profile, where the event
    // handlers below look for it.
    if (!_userInfo->AppStartupChecklist) {
        _userInfo->AppStartupChecklist = std::make_shared<UserAppStartupFlags>();
    }
    auto& flags = *_userInfo->AppStartupChecklist;
    switch (flags.CurrrentStatus) {
    case UserAppStartupChecklist::NewUser:
        // Changed before the post, so that the body already carries the new status.
        flags.CurrrentStatus = UserAppStartupChecklist::AcknowledgedAppTracking;
        PostStartupFlags(flags);
        NextStep();
        return;
    case UserAppStartupChecklist::AcknowledgedAppTracking:
        flags.HasAcceptedDataTracking = true;
        PostStartupFlags(flags);
        flags.CurrrentStatus = UserAppStartupChecklist::AcceptedOrDeniedAppTracking;
        NextStep();
        return;
    case UserAppStartupChecklist::AcceptedOrDeniedAppTracking:
    // The later steps are past the tracking step too: without this, such a player never gets in.
    case UserAppStartupChecklist::AcceptedOrDeniedPushNotifications:
    case UserAppStartupChecklist::CompletedFTUE:
        CompleteStartup();
        return;
    }
    // A status the backend knows and this client does not: past every step it has, so the start-up ends
    // rather than the loading waiting for ever.
    Platform::Console::LogWarning(
        fmt::format("The start-up checklist status {0} is not known: the start-up steps end here.",
                    static_cast<long long>(flags.CurrrentStatus)));
    CompleteStartup();
}

void AgreementsManager::CompleteStartup() {
    // A tracking step acknowledged later posts its steps again; the start-up ends once.
    if (_startupCompleted) {
        return;
    }
    // Set before the event goes out, so a listener that leads back here during the trigger does
    // not complete the start-up twice.
    _startupCompleted = true;
    Bus().Trigger(CoreEvents::PlatformStartManager::Trigger_AgreementsCompleted);
    OnInitializeComplete();
}

// Sends the whole checklist, not just what changed. The body is serialised before the call is
// handed over, so later changes to the same flags object do not alter a post already made.
void AgreementsManager::PostStartupFlags(const UserAppStartupFlags& flags) {
    if (!_settings || !_user) {
        return;
    }
    std::optional<std::string> body = Utils::JsonConvertCustom::SerializeObject(flags);
    if (!body) {
        return;
    }
    auto call = std::make_shared<Network::APICallDto>();
    call->Url =
        Network::FormatEndpoint(_settings->POSTUserStartupFlagsUpdateEndpoint, {_user->UserId.value_or("")});
    call->UploadHandler = std::move(*body);
    call->MaxParallelCallsAllowed = kChecklistParallelCalls;
    call->OwnerToken = ManagerCancellationToken();
    Network::Networking::Instance().PostWithURLAsync(std::move(call));
}

// Re-enters the walk at the tracking step, with one post here and another from NextStep. The event
// is dropped while there is no profile or checklist.
void AgreementsManager::OnAppTrackingStepAcknowledged(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    if (!_userInfo || !_userInfo->AppStartupChecklist) {
        return;
    }
    _userInfo->AppStartupChecklist->CurrrentStatus = UserAppStartupChecklist::AcknowledgedAppTracking;
    PostStartupFlags(*_userInfo->AppStartupChecklist);
    NextStep();
}

void AgreementsManager::OnPushPermissionReceived(const Platform::ArgsPtr& args) {
    // Read ahead of the guard, so the arguments are disposed even when there is no checklist to
    // update. The answer changes the flag but not the status, and it does not resume the walk.
    const bool granted = Utils::Extensions::GetNextArgAndDispose<bool>(args);
    if (!_userInfo || !_userInfo->AppStartupChecklist) {
        return;
    }
    _userInfo->AppStartupChecklist->HasAcceptedPushNotifs = granted;
    PostStartupFlags(*_userInfo->AppStartupChecklist);
}

// Posts the flags the sender supplies without copying them into the profile; a null pointer posts
// nothing.
void AgreementsManager::OnPostStartupFlags(const Platform::ArgsPtr& args) {
    const auto flags = Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<UserAppStartupFlags>>(args);
    if (flags) {
        PostStartupFlags(*flags);
    }
}

bool AgreementsManager::Dispose() {
    // Comes before the base's dispose, so the flag is cleared together with the listener it stands
    // for.
    StopListeningToVersion();
    return BaseManager::Dispose();
}

} // namespace VIDazedize::Managers::AgreementsManager
