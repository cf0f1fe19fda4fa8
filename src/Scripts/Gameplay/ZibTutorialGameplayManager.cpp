/*
 * Looks up which tutorial is due in a small table built at start-up and keeps completions in the
 * saved user record. Initialize starts a detached task that fills the table from the gameplay
 * settings, waits a few frames, reads the A/B variant and only then completes initialisation.
 * After that the two bus handlers unpack their arguments and pass them to GetTutorialForLevel and
 * MarkAdTutorialComplete. Both of these fetch the record anew and test its CAT list, so a
 * completion counts from the next question on.
 */
#include "Scripts/Gameplay/ZibTutorialGameplayManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <string>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Core::Settings::GameplaySettingsBase;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

constexpr int FramesBeforeABValues = 5;

// May return null, so callers test the result before use. MarkAdTutorialComplete edits the record
// through this pointer before asking for the save.
std::shared_ptr<PersistentUserDataDTO> SavedRecord() {
    return EventManager::Instance().Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

// CAT holds the enum values as plain integers, so renumbering GameplayTutorials would change the
// meaning of records already saved. A list holding just 1 means the hole tutorial is done and the
// screw tutorial is not.
bool Completed(const PersistentUserDataDTO& record, ZibTutorialGameplayManager::GameplayTutorials tutorial) {
    const int value = static_cast<int>(tutorial);
    return std::find(record.CAT.begin(), record.CAT.end(), value) != record.CAT.end();
}

} // namespace

int ZibTutorialGameplayManager::ErrorCode() const {
    return VIDazedize::Managers::ManagerErrorCodes::ZibGameplayTutorialManager;
}

void ZibTutorialGameplayManager::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(std::string(ZibGameplayEvents::Tutorials::Trigger_AdTutorialCompleted.Text()),
                          EventListener::Bind(this, &ZibTutorialGameplayManager::OnAdTutorialCompleted))},
        {EventDTO(std::string(ZibGameplayEvents::Tutorials::Request_AdTutorialForLevel.Text()),
                  RequestHandler::Bind(this, &ZibTutorialGameplayManager::OnAdTutorialForLevelRequested))});
}

void ZibTutorialGameplayManager::Initialize() {
    // A failure here is not reported: the manager stays unfinished and the tutorials are simply never due
    // (the gameplay manager does not depend on it). The detached task logs the failure.
    InitializeAsync(std::static_pointer_cast<ZibTutorialGameplayManager>(shared_from_this())).Forget();
}

// The shared pointer keeps the manager alive over the frame wait. OnInitializeComplete comes last,
// after the table and the active flag are set.
Platform::Task<>
ZibTutorialGameplayManager::InitializeAsync(std::shared_ptr<ZibTutorialGameplayManager> self) {
    auto& bus = EventManager::Instance();
    self->_gameplaySettings = bus.Request<std::shared_ptr<GameplaySettingsBase>>(
        ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings);
    if (!self->_gameplaySettings) {
        throw Platform::InvalidOperationException("ZibTutorialGameplayManager: no gameplay settings");
    }
    // Emptied first so that running this again does not double the rows.
    self->_tutorialLevels.clear();
    // The settings supply the level, while the puzzle index is fixed at 1. A level of zero or less
    // switches the row off in GetTutorialForLevel.
    self->_tutorialLevels.push_back(
        {self->_gameplaySettings->TutorialUnlockHole, 1, GameplayTutorials::UseUnlockableHole});
    self->_tutorialLevels.push_back(
        {self->_gameplaySettings->TutorialRemoveScrew, 1, GameplayTutorials::UseScrewPowerup});

    auto wait = Platform::DelayFrame(FramesBeforeABValues, self->ManagerCancellationToken());
    co_await wait;
    // The manager may have been disposed during the wait; it must not then be marked as
    // initialised.
    if (self->IsDisposed()) {
        co_return;
    }
    const auto variant =
        bus.Request<std::string>(CoreEvents::ABTest::Request_FindABValue, std::string(ShowTutorialAdsTest));
    // An empty answer or a different variant leaves the tutorials off.
    self->_tutorialsActive = !variant.empty() && variant == EnabledVariant;
    self->OnInitializeComplete();
}

// Completed rows are passed over, so two tutorials on the same puzzle come in table order. If both
// settings name level 5, puzzle 1 of that level gives the hole tutorial first, the screw tutorial
// once CAT holds 1, and None once it holds 1 and 2.
ZibTutorialGameplayManager::GameplayTutorials
ZibTutorialGameplayManager::GetTutorialForLevel(int level, int puzzle) const {
    if (!_tutorialsActive) {
        return GameplayTutorials::None;
    }
    for (const auto& row : _tutorialLevels) {
        if (row.Level <= 0 || row.Level != level || row.Puzzle != puzzle) {
            continue;
        }
        const auto record = SavedRecord();
        if (!record) {
            // Without the record a completion could not be kept either: offer nothing.
            CustomLogger::LogError(this, "GetTutorialForLevel: no saved user record");
            return GameplayTutorials::None;
        }
        if (!Completed(*record, row.Tutorial)) {
            return row.Tutorial;
        }
    }
    return GameplayTutorials::None;
}

void ZibTutorialGameplayManager::MarkAdTutorialComplete(GameplayTutorials tutorial) {
    const auto record = SavedRecord();
    if (!record) {
        CustomLogger::LogError(this, "MarkAdTutorialComplete: no saved user record");
        return;
    }
    // A repeated completion adds no second entry and triggers no further save.
    if (Completed(*record, tutorial)) {
        return;
    }
    record->CAT.push_back(static_cast<int>(tutorial));
    // Saved now rather than with some later save, so a tutorial gone through is not offered again after
    // the app is closed.
    EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

// A failure while reading the arguments or looking up the tutorial is logged and answered with
// None, so the asker goes on as if no tutorial were due.
Platform::Value ZibTutorialGameplayManager::OnAdTutorialForLevelRequested(const Platform::ArgsPtr& args) {
    try {
        const int level = Extensions::GetNextArg<int>(args);
        const int puzzle = Extensions::GetNextArgAndDispose<int>(args);
        return Platform::Value(GetTutorialForLevel(level, puzzle));
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("OnAdTutorialForLevelRequested exception: {0}", e.what()));
    }
    return Platform::Value(GameplayTutorials::None);
}

// The sender must pass the tutorial as the enum type, not as an integer. Exceptions are logged and
// stop here, so they do not reach the code that raised the event.
void ZibTutorialGameplayManager::OnAdTutorialCompleted(const Platform::ArgsPtr& args) {
    try {
        MarkAdTutorialComplete(Extensions::GetNextArgAndDispose<GameplayTutorials>(args));
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("OnAdTutorialCompleted exception: {0}", e.what()));
    }
}

} // namespace ZiBPlatform::Gameplay
