/*
 * Connects bus keys to single fields of the saved user record. RegisterEvents binds each key to a
 * thin method that only picks a field and an operation name; SetField and ReadField do the work,
 * and both get the record through GetRecord. A write changes the shared record in place and then
 * triggers a save, while a read triggers nothing.
 */
#include "Scripts/PlatformCore/Mediators/ZiBPersistentDataMediator.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"

#include <fmt/format.h>

namespace ZiBPlatform::Mediators {

using PersistentData::ZiBPersistentUserDataDTO;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

// A new field needs both a thin method and an entry in one of the two lists here; without the
// entry its key never reaches this object.
void ZiBPersistentDataMediator::RegisterEvents() {
    using Self = ZiBPersistentDataMediator;
    using User = ZiBPlatformEvents::User;
    // The method pointer type fixes the signature, so a request method that returns a Value does
    // not compile as a listener, and a setter does not compile as a handler.
    const auto listener = [this](VIDazedize::Managers::EventKey key,
                                 void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    const auto handler = [this](VIDazedize::Managers::EventKey key,
                                Platform::Value (Self::*method)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, method));
    };
    // The first list holds the triggers, which return nothing; the second holds the requests,
    // whose methods return a Value.
    RegisterEventDTOs(
        {
            listener(User::Trigger_SetCurrentLevel, &Self::SetCurrentLevel),
            listener(User::Trigger_SetCurrentReplayModeLevel, &Self::SetCurrentReplayModeLevel),
            listener(User::Trigger_SetIsReplayModeActive, &Self::SetIsReplayModeActive),
            listener(User::Trigger_SetHasSeenSnowFeatureFtuePopup, &Self::SetHasSeenSnowFeatureFtuePopup),
            listener(User::Trigger_SetHasSeenIceFeatureFtuePopup, &Self::SetHasSeenIceFeatureFtuePopup),
        },
        {
            handler(User::Request_CurrentLevel, &Self::OnCurrentLevelRequested),
            handler(User::Request_CurrentReplayModeLevel, &Self::OnCurrentReplayModeLevelRequested),
            handler(User::Request_IsReplayModeActive, &Self::OnIsReplayModeActiveRequested),
            handler(User::Request_ReplayRank, &Self::RequestReplayRank),
            handler(User::Request_HasSeenSnowFeatureFtuePopup, &Self::OnRequestHasSeenSnowFeatureFtuePopup),
            handler(User::Request_HasSeenIceFeatureFtuePopup, &Self::OnRequestHasSeenIceFeatureFtuePopup),
        });
}

std::shared_ptr<ZiBPersistentUserDataDTO>
ZiBPersistentDataMediator::GetRecord(std::string_view operation) const {
    // The returned shared pointer keeps the record alive for the whole operation, even if its
    // owner drops it meanwhile.
    auto record = EventManager::Instance().Request<std::shared_ptr<ZiBPersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    // A missing record is logged with the operation's name, for example "SetCurrentLevel: no saved
    // user record to use", and the null still goes back, so callers must test it.
    if (!record) {
        CustomLogger::LogError(this, fmt::format("{0}: no saved user record to use", operation));
    }
    return record;
}

// T comes from the field pointer: CurrentLevel makes it int, IsReplayModeActive makes it bool, and
// the argument is read as that type. Changing a field's type therefore changes what its trigger
// must carry. Record is deduced too, so a pointer to an inherited field also fits.
template <class T, class Record>
void ZiBPersistentDataMediator::SetField(const Platform::ArgsPtr& args, T Record::*field,
                                         std::string_view operation) {
    // Read first: every listener of the trigger shares the array and its cursor.
    T value = Extensions::GetNextArgAndDispose<T>(args);
    // Without a record the argument is already consumed; the new value is dropped and no save is
    // asked for.
    auto record = GetRecord(operation);
    if (!record) {
        return;
    }
    (*record).*field = value;
    // Comes after the assignment, so whatever handles the trigger finds the new value in the
    // record.
    EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

template <class T, class Record>
Platform::Value ZiBPersistentDataMediator::ReadField(T Record::*field, std::string_view operation) const {
    auto record = GetRecord(operation);
    if (!record) {
        // An empty Value keeps "no record" apart from a real answer such as level 1 or false.
        return {};
    }
    return Platform::Value((*record).*field);
}

// The level is stored as given, with no check of range or order: 12 sent after 15 is stored as 12.
void ZiBPersistentDataMediator::SetCurrentLevel(const Platform::ArgsPtr& args) {
    SetField(args, &ZiBPersistentUserDataDTO::CurrentLevel, "SetCurrentLevel");
}

void ZiBPersistentDataMediator::SetCurrentReplayModeLevel(const Platform::ArgsPtr& args) {
    SetField(args, &ZiBPersistentUserDataDTO::CurrentReplayModeLevel, "SetCurrentReplayModeLevel");
}

// Changes the flag alone; both level counters keep their values when replay mode is switched.
void ZiBPersistentDataMediator::SetIsReplayModeActive(const Platform::ArgsPtr& args) {
    SetField(args, &ZiBPersistentUserDataDTO::IsReplayModeActive, "SetIsReplayModeActive");
}

// The flag is taken from the argument, so a trigger carrying false clears it again.
void ZiBPersistentDataMediator::SetHasSeenSnowFeatureFtuePopup(const Platform::ArgsPtr& args) {
    SetField(args, &ZiBPersistentUserDataDTO::HasSeenSnowFeatureFtuePopup, "SetHasSeenSnowFeatureFtuePopup");
}

void ZiBPersistentDataMediator::SetHasSeenIceFeatureFtuePopup(const Platform::ArgsPtr& args) {
    SetField(args, &ZiBPersistentUserDataDTO::HasSeenIceFeatureFtuePopup, "SetHasSeenIceFeatureFtuePopup");
}

// Like the other request methods, it ignores its arguments and leaves their cursor alone.
Platform::Value ZiBPersistentDataMediator::OnCurrentLevelRequested(const Platform::ArgsPtr&) {
    return ReadField(&ZiBPersistentUserDataDTO::CurrentLevel, "OnCurrentLevelRequested");
}

Platform::Value ZiBPersistentDataMediator::OnCurrentReplayModeLevelRequested(const Platform::ArgsPtr&) {
    return ReadField(&ZiBPersistentUserDataDTO::CurrentReplayModeLevel, "OnCurrentReplayModeLevelRequested");
}

Platform::Value ZiBPersistentDataMediator::OnIsReplayModeActiveRequested(const Platform::ArgsPtr&) {
    return ReadField(&ZiBPersistentUserDataDTO::IsReplayModeActive, "OnIsReplayModeActiveRequested");
}

Platform::Value ZiBPersistentDataMediator::RequestReplayRank(const Platform::ArgsPtr&) {
    // The game manager changes the rank on the record itself; there is no setter here.
    return ReadField(&ZiBPersistentUserDataDTO::RMTC, "RequestReplayRank");
}

Platform::Value ZiBPersistentDataMediator::OnRequestHasSeenSnowFeatureFtuePopup(const Platform::ArgsPtr&) {
    return ReadField(&ZiBPersistentUserDataDTO::HasSeenSnowFeatureFtuePopup,
                     "OnRequestHasSeenSnowFeatureFtuePopup");
}

Platform::Value ZiBPersistentDataMediator::OnRequestHasSeenIceFeatureFtuePopup(const Platform::ArgsPtr&) {
    return ReadField(&ZiBPersistentUserDataDTO::HasSeenIceFeatureFtuePopup,
                     "OnRequestHasSeenIceFeatureFtuePopup");
}

} // namespace ZiBPlatform::Mediators
