// The journey live-op in the runner's game over its backend stand-in, on the manual clock with a fixed seed:
// its levels won by touches and paid through its popups, and its end past its end date.
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIInput.h"
#include "RecordedPlay.h"
#include "RunnerJourneyFixture.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyCompletedPopup.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Popups/DifficultyIncrease/DifficultyIncreasedPopup.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::CRM::Pachinko::PachinkoJourneyCompletedPopup;
using ZiBPlatform::UI::Popups::DifficultyIncreasedPopup;

class RunnerJourneyTest : public RunnerTests::RunnerJourneyFixture {
protected:
    using Shown = std::vector<std::pair<CurrencyType, int>>;

    // The prizes a reward widget shows, in its order.
    static Shown ShownBy(const ZiBPlatform::RewardContainer& rewards) {
        Shown shown;
        if (rewards.FeatureBonuses()) {
            for (const auto& prize : *rewards.FeatureBonuses()) {
                shown.emplace_back(prize.TypeAsCurrency(), prize.Value().ToInt32());
            }
        }
        return shown;
    }

    // One journey level by touches: every board of it (each one screw from hole 0 to hole 1) until the level
    // ends, that is until the journey's popup or its completed popup shows. False when a board or the end
    // never came.
    bool WinTheJourneyLevelByTouches() {
        using ZiBPlatform::UI::Popups::LevelCompletePopup;
        std::shared_ptr<Platform::Camera> camera;
        int retries = 0;
        for (int played = 0; played < 4; ++played) {
            std::shared_ptr<ZiBPlatform::Gameplay::Gameboard> board;
            bool ended = false;
            const bool next = RunUntilAnswered(
                [&] {
                    if (Showing<PachinkoCRMPopup>() || Showing<PachinkoJourneyCompletedPopup>()) {
                        ended = true;
                        return true;
                    }
                    if (auto popup = Showing<LevelCompletePopup>();
                        popup && popup->_ctaButton->gameObject().activeInHierarchy() &&
                        popup->_ctaButton->IsInteractable()) {
                        TapOn(popup->_ctaButton->gameObject());
                    }
                    // A harder second puzzle opens the difficulty popup first; the player closes it.
                    if (auto difficulty = Showing<DifficultyIncreasedPopup>();
                        difficulty && difficulty->PowerUpsView()->activeInHierarchy() &&
                        difficulty->CloseBtn() && difficulty->CloseBtn()->IsInteractable()) {
                        TapOn(difficulty->CloseBtn()->gameObject());
                    }
                    board = Board();
                    camera = Platform::Camera::main();
                    if (!Showing<ZiBPlatform::UI::Screens::GameplayScreen>() || !board || !camera ||
                        !board->IsReady() || board->MovesTaken != 0 || !RunnerTests::Settled(*board, 1) ||
                        board->ActiveScrews.size() != 1 || board->GameboardHoles.empty()) {
                        return false;
                    }
                    // The popups' dimmer fades out over the board and takes taps until it is gone.
                    const auto screw =
                        camera->WorldToScreenPoint(board->GameboardHoles[0]->transform().position());
                    return Platform::UI::UIInput::RaycastAll({screw.x, screw.y}).empty();
                },
                30.0);
            if (!next) {
                board = Board();
                ADD_FAILURE() << "neither a board nor the level's end came after " << played
                              << " boards; board "
                              << (board ? "ready " + std::to_string(board->IsReady()) + ", moves " +
                                              std::to_string(board->MovesTaken) + ", plates " +
                                              std::to_string(board->ActivePhysicsPieces.size())
                                        : std::string("none"))
                              << ", screen "
                              << (Showing<ZiBPlatform::UI::Screens::GameplayScreen>() != nullptr)
                              << ", settled " << (board && RunnerTests::Settled(*board, 1)) << ", over it "
                              << OverTheScrew(board) << ", last popup "
                              << Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup)
                              << ", states " << game->Report().statesEntered.back();
                return false;
            }
            if (ended) {
                return played > 0;
            }
            // The board's one move: the screw of hole 0 to hole 1. A board that is not taking taps yet (its
            // level still coming in) is waited for again.
            RunnerTests::TapAt(App(), *camera, board->GameboardHoles.at(0)->transform().position());
            if (!board->ScrewIsSelected()) {
                RunFrames(10);
                --played;
                if (++retries > 20) {
                    ADD_FAILURE() << "the board never took the tap on its screw";
                    return false;
                }
                continue;
            }
            RunnerTests::TapAt(App(), *camera, board->GameboardHoles.at(1)->transform().position());
            if (board->MovesTaken != 1) {
                ADD_FAILURE() << "the screw did not move to hole 1";
                return false;
            }
        }
        ADD_FAILURE() << "the level did not end after four boards";
        return false;
    }

    std::string OverTheScrew(const std::shared_ptr<ZiBPlatform::Gameplay::Gameboard>& board) {
        auto camera = Platform::Camera::main();
        if (!board || !camera || board->GameboardHoles.empty()) {
            return "-";
        }
        const auto screw = camera->WorldToScreenPoint(board->GameboardHoles[0]->transform().position());
        std::string names;
        for (const auto& hit : Platform::UI::UIInput::RaycastAll({screw.x, screw.y})) {
            names += hit.gameObject ? hit.gameObject->name() + " " : std::string("? ");
        }
        return names;
    }

    // No interstitial is loaded (no fill), so none comes between a level's end and the next level.
    void LeaveNoInterstitialLoaded() {
        Bus().SetRequestListener(
            CoreEvents::Advertisements::Request_IsInterstitialAdLoaded,
            VIDazedize::Managers::RequestHandler(this, "no-fill", [](const Platform::ArgsPtr& args) {
                Extensions::Dispose(args);
                return Platform::Value(false);
            }));
    }

    // The journey popup's play button, once usable, starts its next level, which is won by touches.
    bool PlayTheNextLevelFrom(const PachinkoCRMPopup& popup) {
        return RunUntil([&] { return popup._playBtn->IsInteractable(); }, 600) &&
               TapOn(popup._playBtn->gameObject()) && WinTheJourneyLevelByTouches();
    }

    VIDazedize::Managers::LocalSession::JourneySaveData* Progress() {
        auto record = SavedUserRecord();
        if (!record) {
            return nullptr;
        }
        auto found = record->JSD.find(JourneyId);
        return found == record->JSD.end() ? nullptr : &found->second;
    }

    // "AnalyticsEvent.Journey.JourneyEnded" as sent: (journey id, level reached) each. A restart empties the
    // bus's lists, so the listener is put back on every frame of a start.
    std::vector<std::pair<std::string, std::string>> ended;
    void ListenForJourneyEnds() {
        Bus().RemoveEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                                  EventListener(this, "journey-ended", [](const Platform::ArgsPtr&) {}));
        Bus().AddEventListener(
            CoreEvents::Analytics::Trigger_AnalyticEvent,
            EventListener(this, "journey-ended", [this](const Platform::ArgsPtr& args) {
                using namespace VIDazedize::Managers::Analytics;
                const auto& items = args->Items();
                const auto* name = items.empty() ? nullptr : items[0].Peek<std::string>();
                if (!name || *name != VIDazedize::Events::CoreAnalyticEvents::Journey::JourneyEnded) {
                    return;
                }
                const auto* properties = items.size() > 1 ? items[1].Peek<PropertyLogList>() : nullptr;
                const auto* id = properties ? FindProperty(*properties, "JourneyID") : nullptr;
                const auto* level = properties ? FindProperty(*properties, "LevelReached") : nullptr;
                ended.emplace_back(id ? PropertyValueText(id->PropertyValue) : "",
                                   level ? PropertyValueText(level->PropertyValue) : "");
            }));
    }

    // A restart into the lobby, journey ends listened for all along.
    void RestartIntoTheLobbyListening() {
        Restart();
        ASSERT_TRUE(RunUntilAnswered([this] {
            ListenForJourneyEnds();
            const auto& states = game->Report().statesEntered;
            return game->Report().bootstrapCompleted && !states.empty() && states.back() == "LobbyState";
        })) << Log().Dump();
        ListenForJourneyEnds();
        RunFrames(10);
    }
};

// From level 1 of 5 done, the player plays the journey's levels from its popup and wins them by touches.
// After level 2 the popup reads 2/5 with level 2's prize pending: paid at once, its fly-ups start half a
// second in, and then the widget shows level 3's prize. After the last level the completed popup opens
// instead; its claim pays the last level's prize and the grand prize once each, it closes, and the journey
// popup follows at 5/5.
TEST_F(RunnerJourneyTest, WonLevelsPayThroughThePopupAndTheLastOpensTheCompletedPopupWhoseClaimPaysOnce) {
    auto medallion = TheLobbysJourneyMedallion();
    ASSERT_TRUE(medallion) << Log().Dump();
    SavedUserRecord()->PFS = true; // past the guidance
    LeaveNoInterstitialLoaded();
    ASSERT_TRUE(Progress());
    Progress()->JL = 1;
    auto popup = OpenTheJourneyPopup(*medallion);
    ASSERT_TRUE(popup) << Log().Dump();
    EXPECT_EQ("1/5", popup->_progressText->text());
    EXPECT_EQ("lo-journey-002", popup->NextLevelID());

    const int silverBefore = Balance(CurrencyType::PachinkoBallsSilver);
    const int coinsBefore = Balance(CurrencyType::PlayMoneyCoins);
    ASSERT_TRUE(PlayTheNextLevelFrom(*popup)) << Log().Dump();
    popup = TheJourneyPopup();
    ASSERT_TRUE(popup) << Log().Dump();
    const float opened = Platform::Time::time();
    EXPECT_EQ("2/5", popup->_progressText->text());
    EXPECT_EQ(2, Progress()->JL);
    EXPECT_FALSE(Progress()->PP) << "the pending prize is paid as the popup opens";
    EXPECT_EQ(silverBefore + 10, Balance(CurrencyType::PachinkoBallsSilver));
    EXPECT_EQ(coinsBefore + 100, Balance(CurrencyType::PlayMoneyCoins));
    EXPECT_EQ((Shown{{CurrencyType::PachinkoBallsSilver, 10}, {CurrencyType::PlayMoneyCoins, 100}}),
              ShownBy(*popup->_nextRewards))
        << "the prize just earned";
    EXPECT_FALSE(popup->_playBtn->IsInteractable());
    ASSERT_TRUE(RunUntil(
        [&] {
            return FlyUpsOf(CurrencyType::PachinkoBallsSilver) > 0 ||
                   FlyUpsOf(CurrencyType::PlayMoneyCoins) > 0;
        },
        120));
    EXPECT_GE(Platform::Time::time() - opened, 0.45f) << "the fly-ups wait half a second";
    EXPECT_LE(Platform::Time::time() - opened, 0.6f);
    // Both prizes fly, and the play button comes back once they have landed.
    bool silverFlew = false;
    bool coinsFlew = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            silverFlew = silverFlew || FlyUpsOf(CurrencyType::PachinkoBallsSilver) > 0;
            coinsFlew = coinsFlew || FlyUpsOf(CurrencyType::PlayMoneyCoins) > 0;
            return popup->_playBtn->IsInteractable();
        },
        600))
        << Log().Dump();
    EXPECT_TRUE(silverFlew);
    // A journey level's screen shows no coin balance for coins to fly to; they are paid all the same.
    EXPECT_FALSE(coinsFlew);
    App().AdvanceSeconds(1.0);
    EXPECT_EQ((Shown{{CurrencyType::PachinkoBallsSilver, 15}}), ShownBy(*popup->_nextRewards))
        << "level 3's prize";
    EXPECT_EQ(silverBefore + 10, Balance(CurrencyType::PachinkoBallsSilver)) << "paid once";
    EXPECT_EQ("lo-journey-003", popup->NextLevelID());

    // Levels 3 and 4 the same way.
    ASSERT_TRUE(PlayTheNextLevelFrom(*popup)) << Log().Dump();
    popup = TheJourneyPopup();
    ASSERT_TRUE(popup) << Log().Dump();
    EXPECT_EQ("3/5", popup->_progressText->text());
    ASSERT_TRUE(PlayTheNextLevelFrom(*popup)) << Log().Dump();
    popup = TheJourneyPopup();
    ASSERT_TRUE(popup) << Log().Dump();
    EXPECT_EQ("4/5", popup->_progressText->text());
    EXPECT_EQ(silverBefore + 25, Balance(CurrencyType::PachinkoBallsSilver));

    // The last level: the completed popup, with the last level's prize and the grand prize.
    ASSERT_TRUE(RunUntil([&] { return popup->_playBtn->IsInteractable(); }, 600)) << Log().Dump();
    const int goldBefore = Balance(CurrencyType::PachinkoBallsGold);
    ASSERT_TRUE(TapOn(popup->_playBtn->gameObject()));
    ASSERT_TRUE(WinTheJourneyLevelByTouches()) << Log().Dump();
    std::shared_ptr<PachinkoJourneyCompletedPopup> completed;
    ASSERT_TRUE(RunUntil(
        [&] {
            completed = Showing<PachinkoJourneyCompletedPopup>();
            return completed && completed->IsInitialised() && completed->_claimBtn->IsInteractable();
        },
        600))
        << Log().Dump();
    EXPECT_EQ(nullptr, Showing<PachinkoCRMPopup>());
    EXPECT_EQ(5, Progress()->JL);
    EXPECT_TRUE(Progress()->PP);
    EXPECT_FALSE(Progress()->C);
    EXPECT_EQ((Shown{{CurrencyType::PachinkoBallsSilver, 20}, {CurrencyType::PachinkoBallsGold, 10}}),
              ShownBy(*completed->_levelRewards));
    EXPECT_EQ((Shown{{CurrencyType::PlayMoneyCoins, 1000}, {CurrencyType::PachinkoBallsGold, 25}}),
              ShownBy(*completed->_finalReward));
    EXPECT_EQ(silverBefore + 25, Balance(CurrencyType::PachinkoBallsSilver)) << "nothing before the claim";

    const int coinsAtClaim = Balance(CurrencyType::PlayMoneyCoins);
    ASSERT_TRUE(TapOn(completed->_claimBtn->gameObject()));
    EXPECT_FALSE(completed->_claimBtn->IsInteractable());
    EXPECT_EQ(silverBefore + 45, Balance(CurrencyType::PachinkoBallsSilver));
    EXPECT_EQ(goldBefore + 10, Balance(CurrencyType::PachinkoBallsGold));
    EXPECT_FALSE(Progress()->PP);
    TapOn(completed->_claimBtn->gameObject(), 2); // a second press claims nothing more
    App().AdvanceSeconds(1.05);
    EXPECT_TRUE(Progress()->C);
    EXPECT_EQ(coinsAtClaim + 1000, Balance(CurrencyType::PlayMoneyCoins));
    EXPECT_EQ(goldBefore + 35, Balance(CurrencyType::PachinkoBallsGold));

    // It closes once the grand prize has flown in, and the journey popup follows, all levels done.
    ASSERT_TRUE(RunUntil([&] { return Showing<PachinkoJourneyCompletedPopup>() == nullptr; }, 60 * 15))
        << Log().Dump();
    popup = TheJourneyPopup();
    ASSERT_TRUE(popup) << Log().Dump();
    EXPECT_EQ("5/5", popup->_progressText->text());
    EXPECT_TRUE(popup->AllLevelsCompleted());
    EXPECT_FALSE(popup->_playBtn->IsInteractable());
    EXPECT_TRUE(popup->_machineVisuals->activeSelf()) << "balls are left for the machines";
    EXPECT_EQ(silverBefore + 45, Balance(CurrencyType::PachinkoBallsSilver));
    EXPECT_EQ(goldBefore + 35, Balance(CurrencyType::PachinkoBallsGold));
    EXPECT_EQ(coinsAtClaim + 1000, Balance(CurrencyType::PlayMoneyCoins));
    EXPECT_TRUE(Progress()->C);
}

// A restart past the journey's end date ends it once: the end goes out with the level the player reached,
// its progress and its machines' buckets leave the record, the balls are cleared; another machine's buckets
// stay. A later restart sends nothing and clears nothing.
TEST_F(RunnerJourneyTest, PastItsEndDateARestartEndsTheJourneyOnceAndALaterOneSendsAndClearsNothing) {
    DatesFollowTheLoop(Platform::DateTime(2026, 1, 1, 0, 0, 0));
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    auto record = SavedUserRecord();
    ASSERT_TRUE(Progress());
    Progress()->JL = 3;
    record->PMD[SilverMachineId].PP[0] = 4;
    record->PMD[GoldMachineId].PP[1] = 2;
    record->PMD["another-machine"].PP[0] = 1;
    SetBalance(CurrencyType::PachinkoBallsSilver, 12);
    SetBalance(CurrencyType::PachinkoBallsGold, 7);
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    RunFrames(3);

    DatesFollowTheLoop(Platform::DateTime(2100, 1, 1, 0, 0, 0));
    ASSERT_NO_FATAL_FAILURE(RestartIntoTheLobbyListening());
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{JourneyId, "3"}}), ended);
    EXPECT_EQ(nullptr, Progress());
    record = SavedUserRecord();
    EXPECT_EQ(0u, record->PMD.count(SilverMachineId));
    EXPECT_EQ(0u, record->PMD.count(GoldMachineId));
    EXPECT_EQ(1u, record->PMD.count("another-machine"));
    EXPECT_EQ(0, Balance(CurrencyType::PachinkoBallsSilver));
    EXPECT_EQ(0, Balance(CurrencyType::PachinkoBallsGold));

    ended.clear();
    SetBalance(CurrencyType::PachinkoBallsSilver, 6);
    SetBalance(CurrencyType::PachinkoBallsGold, 3);
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    RunFrames(3);
    App().AdvanceSeconds(60);
    ASSERT_NO_FATAL_FAILURE(RestartIntoTheLobbyListening());
    EXPECT_TRUE(ended.empty()) << ended.size() << " journey ends sent again";
    EXPECT_EQ(nullptr, Progress());
    EXPECT_EQ(6, Balance(CurrencyType::PachinkoBallsSilver));
    EXPECT_EQ(3, Balance(CurrencyType::PachinkoBallsGold));
    EXPECT_EQ(1u, SavedUserRecord()->PMD.count("another-machine"));
}

// The grand prize was paid only by the completed popup that a won last level opens: killed after that win
// and before the claim, the journey stayed complete with its prize never offered. The next start's lobby
// offers it; its claim pays the last level's prize and the grand prize.
TEST_F(RunnerJourneyTest, AJourneyWonButUnclaimedWhenTheGameWasKilledOffersItsGrandPrizeAtTheNextStart) {
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
    ASSERT_TRUE(Progress());
    Progress()->JL = 5;
    Progress()->PP = true;
    Progress()->C = false;
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    RunFrames(3);
    const int coins = Balance(CurrencyType::PlayMoneyCoins);
    const int silver = Balance(CurrencyType::PachinkoBallsSilver);
    const int gold = Balance(CurrencyType::PachinkoBallsGold);

    ASSERT_NO_FATAL_FAILURE(RestartIntoTheLobbyListening());
    std::shared_ptr<PachinkoJourneyCompletedPopup> completed;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The journey's own popup may come first among the lobby's offers; the player closes it.
            if (auto journey = Showing<PachinkoCRMPopup>();
                journey && journey->CloseBtn() && journey->CloseBtn()->IsInteractable()) {
                TapOn(journey->CloseBtn()->gameObject());
            }
            completed = Showing<PachinkoJourneyCompletedPopup>();
            return completed && completed->IsInitialised() && completed->_claimBtn->IsInteractable();
        },
        60 * 20))
        << Log().Dump();
    ASSERT_TRUE(TapOn(completed->_claimBtn->gameObject()));
    App().AdvanceSeconds(1.05);
    RunFrames(2);
    EXPECT_TRUE(Progress()->C);
    EXPECT_FALSE(Progress()->PP);
    EXPECT_EQ(coins + 1000, Balance(CurrencyType::PlayMoneyCoins));
    EXPECT_EQ(silver + 20, Balance(CurrencyType::PachinkoBallsSilver));
    EXPECT_EQ(gold + 10 + 25, Balance(CurrencyType::PachinkoBallsGold));
}

} // namespace
