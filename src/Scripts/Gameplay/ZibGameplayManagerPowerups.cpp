// The power-ups carried into a puzzle, bought time, the first-time popups after they close, and the
// tutorial and ad tooltips of ZibGameplayManager.

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Gameplay/Effects/GameEnvironmentalController.h"
#include "Scripts/Gameplay/ZibGameplayManager.h"
#include "Scripts/Gameplay/ZibTutorialGameplayManager.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"

#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

using Managers::PowerupMappingList;
using Managers::PowerupType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

using VIDazedize::Managers::Bus;

} // namespace

void ZibGameplayManager::DifficultyIncreasePopupClosed(const Platform::ArgsPtr& args) {
    // The delivered list replaces a cached one and is not added to it. The arguments are used up
    // here, which is why the next call passes null.
    _cachedPowerupsToApply = Extensions::GetNextArgAndDispose<PowerupMappingList>(args);
    OnResumeGameAfterPopups(nullptr);
}

void ZibGameplayManager::OnResumeGameAfterPopups(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    // When a popup is shown the cached power-ups stay where they are, and a later call of this
    // method picks them up.
    if (ShowFirstTimeBlockerPopup(false)) {
        return;
    }
    ApplyAccumulativeModifiersAvailable(Platform::Args::Of(_cachedPowerupsToApply));
}

// Either stores the delivery for later, goes straight on when it is empty, or hands it to the
// detached run that applies it.
void ZibGameplayManager::ApplyAccumulativeModifiersAvailable(const Platform::ArgsPtr& args) {
    // The next board is not there yet: its set-up applies them when it ends.
    if (_isPuzzleCompleted || _gameboardSetupInProgress) {
        _accumulativeModifiersAvailable = true;
        // The arguments are kept unread and undisposed, because the later call still has to take
        // the list out of them. A second delivery in this state replaces the first.
        _accumulativeModifiersArgs = args;
        return;
    }
    auto powerups = Extensions::GetNextArgAndDispose<PowerupMappingList>(args);
    // A delivery is applied once: later resumes in this puzzle, a retry or the next level do not apply
    // it again.
    _cachedPowerupsToApply.clear();
    if (powerups.empty()) {
        // With nothing to apply, a puzzle already under way is resumed and its tooltips
        // considered, while one not yet begun is started.
        if (_puzzleStarted) {
            ResumeGame();
            AccumalitiveModifiersApplied();
        } else {
            OnPuzzleStarted(true);
        }
        return;
    }
    ApplyAccumulativeModifiersRun(SelfAsGameplayManager(), std::move(powerups)).Forget();
}

// Pauses the game, applies the clocks, then the lightning strikes one by one, and only then
// resumes or starts the puzzle. It runs detached, so the shared pointer keeps the manager alive
// across the waits and the list is taken by value.
Platform::Task<> ZibGameplayManager::ApplyAccumulativeModifiersRun(std::shared_ptr<ZibGameplayManager> self,
                                                                   PowerupMappingList powerups) {
    try {
        auto& bus = Bus();
        const auto token = self->ManagerCancellationToken();
        PowerupMappingList clock;
        PowerupMappingList lightning;
        // Sorts the delivery by type, keeping its order within each type. Entries of other types
        // are ignored.
        for (const auto& powerup : powerups) {
            if (powerup.PowerupType == PowerupType::ClockPowerupPre) {
                clock.push_back(powerup);
            } else if (powerup.PowerupType == PowerupType::LightningZap) {
                lightning.push_back(powerup);
            }
        }
        self->_isPausedFromCode = true;
        self->PauseGame();
        // Unscaled time lets this wait run out even if the pause stops scaled time.
        auto wait = Platform::Delay(BeforeCarriedPowerupsSeconds, Platform::TimeBase::Unscaled, token);
        co_await wait;

        if (!clock.empty()) {
            auto timeConfig = bus.Request<std::shared_ptr<Managers::PowerupConfigDTO>>(
                ZiBPlatformEvents::Powerups::Request_PowerupData, PowerupType::ClockPowerupPre);
            if (timeConfig) {
                const auto seconds = static_cast<float>(timeConfig->PowerupValue);
                // The total is shown once, but the time is added per clock so that each keeps its
                // own correlation ID. With a value of 10 and three clocks, the display gets 30 and
                // three events of 10 follow.
                auto display = DisplayAdditionalTime(seconds * static_cast<float>(clock.size()));
                co_await display;
                // DisplayAdditionalTime swallows exceptions, a cancellation among them, so the
                // token is checked here. Without this, time could be added after the manager was
                // cancelled.
                token.ThrowIfCancellationRequested();
                for (const auto& entry : clock) {
                    bus.Trigger(ZibGameplayEvents::Boosters::Trigger_AddAdditionalTime, seconds,
                                entry.PowerupType, entry.correlationID);
                }
            } else {
                // Without the configuration the amount of time is unknown: the clocks are dropped and
                // play goes on.
                CustomLogger::LogError(
                    self.get(), fmt::format("ZibGameplayManager no power-up configuration for {0}: {1} "
                                            "carried clock power-ups not applied",
                                            static_cast<int>(PowerupType::ClockPowerupPre), clock.size()));
            }
        }
        for (const auto& entry : lightning) {
            bus.Trigger(ZibGameplayEvents::Boosters::Trigger_LightingZapStart, entry.correlationID);
            auto between =
                Platform::Delay(BetweenLightningStrikesSeconds, Platform::TimeBase::Unscaled, token);
            // The wait also follows the last strike, so play resumes one interval after it.
            co_await between;
        }

        self->ResumeGame();
        if (self->_puzzleStarted) {
            self->AccumalitiveModifiersApplied();
        } else {
            self->OnPuzzleStarted(true);
        }
        // Checked again because the calls just above may have led to the manager's disposal.
        if (self->_gameEnvironmentalEffects && !self->IsDisposed()) {
            self->_gameEnvironmentalEffects->StartAll(self->_currentGameboardModel);
        }
    } catch (const std::exception& e) {
        // An exception that IsQuietEnd accepts ends the run with no log and no resume. After other
        // failures the power-ups not yet applied are lost, since the cache was cleared before the
        // run began.
        if (!self->IsQuietEnd(e)) {
            CustomLogger::LogError(
                self.get(), fmt::format("ZibGameplayManager DifficultyIncreasePopupClosed exception: {0}",
                                        Platform::DescribeException(e)));
            // Whatever failed, the board must not stay paused behind the carried power-ups.
            self->ResumeGame();
        }
    }
}

// Shows at most one tooltip per call, in the order unlockable hole, screw power-up, ad. The first
// two return before the ad check, so a later call can still consider the ad tooltip.
void ZibGameplayManager::AccumalitiveModifiersApplied() {
    if (IsFTUEPuzzle()) {
        return;
    }
    auto& bus = Bus();
    using Tutorials = ZibTutorialGameplayManager::GameplayTutorials;
    // Answered by ZibTutorialGameplayManager, which expects the level first and the puzzle index
    // second.
    const auto tutorial = bus.Request<Tutorials>(ZibGameplayEvents::Tutorials::Request_AdTutorialForLevel,
                                                 _levelIndex, _currentGameboardIndex);
    if (tutorial == Tutorials::UseUnlockableHole) {
        _isPausedFromCode = true;
        PauseGame();
        bus.Trigger(ZiBPlatformEvents::Game::Trigger_ShowUnlockableHoleTooltip);
        return;
    }
    if (tutorial == Tutorials::UseScrewPowerup) {
        _isPausedFromCode = true;
        PauseGame();
        bus.Trigger(ZiBPlatformEvents::Game::Trigger_ShowScrewPowerupTooltip);
        return;
    }
    // The screen may decline the tooltip by answering at once with the resume event, which leads back
    // here: the tooltip is considered once per puzzle start.
    if (_adTooltipConsidered) {
        return;
    }
    // Set before the event below goes out: a resume answered from inside that event would
    // otherwise find it false and show the tooltip again.
    _adTooltipConsidered = true;
    auto record = bus.Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    const bool guideEnabled =
        bus.Request<bool>(CoreEvents::Advertisements::Request_InterstitialAdGuideEnabled);
    const bool adWatched = bus.Request<bool>(ZibGameplayEvents::Request__WasAdWatchedBeforeMatch);
    // Only the first board of a level qualifies, and a null record rules the tooltip out.
    // AdTooltipDismissed moves IPSC past this stage, so the condition then stops holding.
    if (guideEnabled && adWatched && _currentGameboardIndex == 0 && record &&
        record->IPSC == AdTooltipInterstitialStage && !record->BNRAFU) {
        PauseGame();
        _isPausedFromCode = true;
        bus.Trigger(ZiBPlatformEvents::Game::Trigger_ShowAdTooltip);
    }
}

// Clears the pause flag only: it neither resumes the game nor records a completion, which is the
// work of the method of the same name in ZibTutorialGameplayManager.
void ZibGameplayManager::MarkAdTutorialComplete(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    _isPausedFromCode = false;
}

void ZibGameplayManager::AdTooltipDismissed(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    _isPausedFromCode = false;
    auto& bus = Bus();
    auto record = bus.Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    // The stage is tested again so that a repeated dismissal changes nothing: the first moves IPSC
    // on by one, and the second no longer finds the expected stage.
    if (record && record->IPSC == AdTooltipInterstitialStage) {
        record->IPSC = AdTooltipInterstitialStage + 1;
        bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    }
}

void ZibGameplayManager::AdditionalTimeBought(const Platform::ArgsPtr& args) {
    float seconds = 0;
    auto type = PowerupType::None;
    std::string correlationID;
    try {
        // The arguments are read in sequence, so the sender must pass seconds, type and
        // correlation ID in this order.
        seconds = Extensions::GetNextArg<float>(args);
        type = Extensions::GetNextArg<PowerupType>(args);
        correlationID = Extensions::GetNextArgAndDispose<std::string>(args);
    } catch (const std::exception& e) {
        // A failed read may have thrown before the disposing call finished, so the arguments are
        // released here too.
        Extensions::Dispose(args);
        CustomLogger::LogError(this, fmt::format("ZibGameplayManager AdditionalTimeBought exception: {0}",
                                                 Platform::DescribeException(e)));
        return;
    }
    AdditionalTimeBoughtRun(SelfAsGameplayManager(), seconds, type, std::move(correlationID)).Forget();
}

// Shows the bought time first and adds it once the display has ended. The parameters are held by
// value because the caller returns while the display is still running.
Platform::Task<> ZibGameplayManager::AdditionalTimeBoughtRun(std::shared_ptr<ZibGameplayManager> self,
                                                             float seconds, PowerupType type,
                                                             std::string correlationID) {
    auto display = DisplayAdditionalTime(seconds);
    co_await display;
    // The display wait reports no failure, so a manager disposed in the meantime is noticed only
    // by this check, which keeps the time from being added.
    if (self->IsDisposed()) {
        co_return;
    }
    try {
        Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_AddAdditionalTime, seconds, type, correlationID);
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(),
                               fmt::format("ZibGameplayManager AdditionalTimeBought exception: {0}",
                                           Platform::DescribeException(e)));
    }
}

// Waits for the screen's animation and lets no standard exception out, so callers must check for
// cancellation or disposal themselves afterwards.
Platform::Task<> ZibGameplayManager::DisplayAdditionalTime(float seconds) {
    try {
        auto display = Bus().AsyncRequestNoParam(ZibGameplayEvents::Boosters::Request_DisplayAdditionalTime,
                                                 Platform::Args::Of(seconds));
        co_await display;
    } catch (const std::exception&) {
        // No screen, or one that cannot animate: the time is added all the same.
    }
}

} // namespace ZiBPlatform::Gameplay
