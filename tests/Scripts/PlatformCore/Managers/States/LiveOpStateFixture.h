/*
 * Drives a level state from entry to exit and records on the bus what it asks for along the way.
 * SetUp registers the listeners and then starts the manager; a test enters its state with Enter,
 * plays with the helpers and reads the journal. Two replies are held back until the test gives
 * them: an interstitial waits for CompleteAd and a background sprite for LoadBackground. The
 * helpers share the engine handles that Enter and LoadBackground refresh, so a state must be
 * entered before a level can be played.
 */
#pragma once

#include "Core/Managers/Advertisements/ShowInterstitialAdDTO.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Scripts/Gameplay/LevelFixture.h"
#include "Scripts/Gameplay/RecordedLevels.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/States/GameState.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace LiveOpStateTests {

using namespace LevelTests;

using ZiBPlatform::Managers::GameManager;
using ZiBPlatform::States::GameState;
using AdDTO = VIDazedize::Managers::Advertisements::ShowInterstitialAdDTO;
using Placement = VIDazedize::Managers::Advertisements::AdManagerPlacements::PlacementID;

using GameplayTests::BuiltInLevel;
using GameplayTests::RecordedLevel;
using GameplayTests::Solution;

// A live-op or journey level state under the real game manager and gameplay engine (templates, physics,
// touches), with small stand-ins for what the states ask of subsystems that are not built: the live-op
// level store (built-in levels under ids of the test's choosing), the journey background, ads, CRM content
// and rate-us. What the flow does is written into one journal: breadcrumbs ("crumb ..."), popups,
// interstitial attempts, CRM actions, level loads and the level-started analytics.
class LiveOpStateFixture : public LevelTests::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The states are told that a network is there, whatever the machine has. The source is set
        // outside the fixture, so TearDown has to reset it.
        Platform::Network::SetReachabilitySource(
            [] { return Platform::NetworkReachability::ReachableViaLocalAreaNetwork; });
        levelSettings = std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>();
        travel = false;
        auto& bus = Bus();
        using VIDazedize::Events::CoreEvents;
        Answer<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
            [this] { return levelSettings; });
        Answer<bool>(CoreEvents::Notification::Request_ShouldShowNotificationPopup, [] { return false; });
        // Ads are reported as allowed and loaded, so these two answers do not hold back an
        // attempt.
        Answer<bool>(CoreEvents::Advertisements::Request_PrecheckShowInterstitialAd, [] { return true; });
        Answer<bool>(CoreEvents::Advertisements::Request_IsInterstitialAdLoaded, [] { return true; });
        Answer<bool>(CoreEvents::RateUs::Request_AttemptToShowRateUsPopup, [] { return false; });
        bus.SetRequestListener(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
                               RequestHandler([](const Platform::ArgsPtr& args) {
                                   // The unit id is made from the placement's number, so an entry
                                   // such as "ad unit-7" tells which placement asked.
                                   const auto placement = Extensions::GetNextArgAndDispose<Placement>(args);
                                   return Platform::Value("unit-" +
                                                          std::to_string(static_cast<int>(placement)));
                               }));
        bus.SetRequestListener(CoreEvents::Advertisements::Request_AttemptToShowInterstitialAd,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   auto dto = Extensions::GetNextArgAndDispose<std::shared_ptr<AdDTO>>(args);
                                   journal.push_back("ad " +
                                                     (dto ? dto->AdUnitLocalId : std::string("none")));
                                   // The ad stays open until CompleteAd is called, so a test can
                                   // check what the state does while it waits. A later attempt
                                   // replaces the one kept here. Without a request object the
                                   // reply is false and nothing is pending.
                                   pendingAd = dto;
                                   return Platform::Value(dto != nullptr);
                               }));
        // The CRM service shows nothing for the level-complete action and says so at once.
        bus.AddEventListener(CoreEvents::CRM::CRMActions::Trigger_CRMAction,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 const auto action = Extensions::GetNextArgAndDispose<std::string>(args);
                                 journal.push_back("crm " + action);
                                 // The reply is triggered from inside the action's own listener,
                                 // so whoever sent the action must be ready for it by then. The
                                 // entry is written first, which keeps it ahead of anything the
                                 // reply sets off.
                                 Bus().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, action,
                                               false);
                             }));
        bus.AddEventListener(
            CoreEvents::Crash::Trigger_SendLogMessage, EventListener([this](const Platform::ArgsPtr& args) {
                journal.push_back("crumb " + Extensions::GetNextArgAndDispose<std::string>(args));
            }));
        bus.AddEventListener(CoreEvents::UI::Trigger_PushPopup,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 // Only the popup's name is recorded. Further arguments stay
                                 // unread, so the cursor is released by hand in place of a
                                 // disposing read.
                                 journal.push_back("popup " + Extensions::GetNextArg<std::string>(args));
                                 args->ReleaseCursor();
                             }));
        bus.AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 // Both arguments are read before the filter, so the disposing
                                 // read also happens for events that are then dropped.
                                 auto name = Extensions::GetNextArg<std::string>(args);
                                 auto properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
                                 if (name.rfind("AnalyticsEvent.GamePlay.LevelStarted", 0) != 0) {
                                     return;
                                 }
                                 // The 24 characters cut off are "AnalyticsEvent.GamePlay." with
                                 // its final dot. The event
                                 // AnalyticsEvent.GamePlay.LevelStarted_LiveOp with level 1 is
                                 // thus written as "LevelStarted_LiveOp level=1".
                                 std::string entry = name.substr(24);
                                 for (const auto& property : properties) {
                                     if (property.PropertyName == "level") {
                                         entry += " level=" + Describe(property.PropertyValue);
                                     }
                                 }
                                 journal.push_back(entry);
                             }));
        bus.SetRequestListener(CoreEvents::LiveopLevels::Request_LiveOpLevelData,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   const auto id = Extensions::GetNextArgAndDispose<std::string>(args);
                                   journal.push_back("load " + id);
                                   const auto found = liveOpLevels.find(id);
                                   // The task is already finished when it is handed over. An
                                   // unknown id gives an empty value and no error, so the state
                                   // has to notice the missing level itself.
                                   return Platform::Value(Platform::Task<Platform::Value>::FromResult(
                                       found == liveOpLevels.end()
                                           ? Platform::Value()
                                           : Platform::Value(BuiltInLevel(found->second))));
                               }));
        bus.SetRequestListener(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   journal.push_back("sprite " +
                                                     Extensions::GetNextArgAndDispose<std::string>(args));
                                   // Each request starts a new pending load and drops the handle
                                   // to the one before. The task stays open until LoadBackground
                                   // or TearDown settles it.
                                   pendingBackground.emplace();
                                   return Platform::Value(pendingBackground->Task());
                               }));
        // The manager comes last, so that requests it sends while starting find their listeners.
        gameManager = std::make_shared<GameManager>();
        gameManager->StartInitializing();
        RunFrames(2);
    }

    void TearDown() override {
        // The check covers a SetUp that ended before the manager was made.
        if (gameManager) {
            gameManager->Dispose();
        }
        if (pendingBackground) {
            // A load that no test finished is cancelled so that it does not stay pending. If it
            // has finished already, the Try form leaves its result as it is.
            pendingBackground->TrySetCanceled();
        }
        // Engines still in the scene are destroyed, and one frame is run so that this can take
        // effect before the handles are let go and the base is torn down.
        for (const auto& left : Platform::Scene::Active().FindObjectsOfType<ZibGameplayEngine>(true)) {
            Platform::Destroy(left->gameObject());
        }
        RunFrames(1);
        pendingAd.reset();
        state.reset();
        gameManager.reset();
        Platform::Network::Reset();
        LevelFixture::TearDown();
    }

    // The state entered through the game manager; the fixture's engine handles follow its engine.
    void Enter(std::shared_ptr<GameState> levelState) {
        // The fixture keeps the state as well as the manager, since FollowEngine reads the engine
        // from it.
        state = std::move(levelState);
        gameManager->ChangeState(state);
        FollowEngine();
    }
    void FollowEngine() {
        // Both handles are null when there is no state or it has no engine. They are taken once
        // and do not update themselves, so this must be called again after a step that gives the
        // state another engine.
        engine = state ? state->GameplayEngine() : nullptr;
        engineObject = engine ? engine->gameObjectPtr() : nullptr;
    }
    // The journey's background arrives (a sprite name, or whatever the test hands over).
    void LoadBackground(Platform::Value loaded = Platform::Value(std::string("theme_pachinko_gameBG"))) {
        // A sprite request must have come in before. If none has, the assert leaves only this
        // helper and the calling test goes on.
        ASSERT_TRUE(pendingBackground);
        pendingBackground->TrySetResult(std::move(loaded));
        // One frame lets the code that waits for the background continue. The engine is looked up
        // again after it, as it may have been created only then.
        RunFrames(1);
        FollowEngine();
    }
    void CompleteAd() {
        // The member is cleared before the callback runs, so an ad requested during the callback
        // is kept and not wiped. Without an open ad nothing happens.
        if (auto ad = std::exchange(pendingAd, nullptr)) {
            ad->OnInterstitialAdCompleted(nullptr);
        }
    }
    // Runs until the engine plays the first board of the level whose built-in number is given.
    bool PlayingLevel(int number, int maxFrames = 3000) {
        // The result is false when the frames run out first. The engine may be null, hence the
        // check before its level data is read.
        return RunUntil(
            [this, number] {
                return engine && engine->LevelData().LevelNumber == number && PlayingBoard(0, 1);
            },
            maxFrames);
    }
    // Every board of a built-in level won by its recorded moves, each a touch on the screw and one on the
    // hole.
    void PlayBuiltInLevel(int number) {
        const auto solution = Solution(number);
        // The moves were recorded with this seed, so the replay has to draw the same random
        // numbers for them to fit.
        Platform::RandomSource::SetSeed(static_cast<std::uint64_t>(solution.ReplaySeed));
        for (std::size_t b = 0; b < solution.Boards.size(); ++b) {
            ASSERT_TRUE(PlayingBoard(static_cast<int>(b))) << "board " << b;
            const auto playing = board();
            const auto& moves = solution.Boards[b].Moves;
            for (std::size_t m = 0; m < moves.size(); ++m) {
                // Moves name holes by their index in the board's list: a move from 3 to 7 taps
                // hole 3 and then hole 7. An index outside the list makes at() throw.
                const auto holes = playing->GameboardHoles;
                Tap(holes.at(static_cast<std::size_t>(moves[m].From))->transform().position());
                Tap(holes.at(static_cast<std::size_t>(moves[m].To))->transform().position());
                if (m + 1 < moves.size()) {
                    // After each move but the last of a board, the replay waits until the recorded
                    // number of plates is left and then lets 50 more frames pass. The wait is
                    // capped at 300 frames, after which the replay goes on.
                    const auto left = static_cast<std::size_t>(moves[m].PlatesLeft);
                    RunUntil([&] { return playing->ActivePhysicsPieces.size() == left; }, 300);
                    RunFrames(50);
                }
            }
            // Each board but the last is followed by a wait for the next index: after board 0 that
            // is index 1. After the last board the helper returns at once, so the caller has to
            // wait for the level's completion.
            if (b + 1 < solution.Boards.size()) {
                ASSERT_TRUE(RunUntil(
                    [&] {
                        return manager() && manager()->CurrentGameboardIndex() == static_cast<int>(b) + 1;
                    },
                    900));
            }
        }
    }

    std::string Current() const {
        const auto& current = gameManager->CurrentGameState();
        return current ? std::string(current->StateType().Name()) : std::string("none");
    }
    std::size_t LiveEngines() const {
        std::size_t count = 0;
        for (const auto& e : Platform::Scene::Active().FindObjectsOfType<ZibGameplayEngine>(true)) {
            // A destroyed object can still turn up in the search, so it is left out of the count.
            count += e->gameObject().IsDestroyed() ? 0 : 1;
        }
        return count;
    }
    // The journal is empty afterwards, so later checks see only what follows this call.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
    // The journal's entries that start with the prefix, in order.
    std::vector<std::string> JournalOf(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : journal) {
            // Searching backwards from position 0 can match only at the start. The prefix "ad "
            // therefore does not pick up "load lo-a", which contains it further on.
            if (entry.rfind(prefix, 0) == 0) {
                found.push_back(entry);
            }
        }
        return found;
    }

    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levelSettings;
    std::shared_ptr<GameManager> gameManager;
    std::shared_ptr<GameState> state;
    // Live-op level ids and the built-in level each stands for.
    std::map<std::string, int> liveOpLevels;
    // Empty until the first sprite request, which is what LoadBackground asserts on.
    std::optional<Platform::TaskCompletionSource<Platform::Value>> pendingBackground;
    // The request object of the open interstitial, or null when none is waiting.
    std::shared_ptr<AdDTO> pendingAd;
    std::vector<std::string> journal;
};

} // namespace LiveOpStateTests
