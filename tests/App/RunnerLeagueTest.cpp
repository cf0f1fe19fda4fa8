// The weekly league in the runner's game, by touches through the UI hit test against the backend stand-in:
// the lobby's offer and the join, a league's end a week later, and the multiplier offer.
#include "Core/Core/SortingLayers.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Backend/LeagueRoutes.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Sdk/AdMediation.h"
#include "Platform/Sdk/LocalNotifications.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Leagues/Ended/LeagueEndedPopup.h"
#include "Scripts/UIScripts/Leagues/Joining/LeagueJoiningPopup.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoTile.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardPopup.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/Leagues/NotJoined/LeagueNotJoinedPopup.h"
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"
#include "Scripts/UIScripts/Popups/LeagueMultiplierPopup.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using ZiBPlatform::UI::Leagues::LeagueEndedPopup;
using ZiBPlatform::UI::Leagues::LeagueJoiningPopup;
using ZiBPlatform::UI::Leagues::LeagueLeaderboardPopup;
using ZiBPlatform::UI::Leagues::LeagueNotJoinedPopup;
using ZiBPlatform::UI::Popups::LeagueMultiplierPopup;
using Weekly = VIDazedize::Events::CoreEvents::WeeklyLeague;
using TGDataAccess::Models::League::LeagueLevel;

namespace {

// A returning player past the league level, on the stand-in's tutorial ladder (Starter for 45 minutes, then
// Rookie for 90, both of 30 players), with dates that move with the manual clock.
class RunnerLeagueTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        Platform::RandomSource::SetSeed(20261230);
        DatesFollowTheLoop();
    }
    void TearDown() override {
        Platform::RandomSource::Reset();
        RunnerGameFixture::TearDown();
    }

    void BootIntoTheLobbyIn(LeagueLevel league) {
        ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(6, [league](auto& record) { record.CL = league; }));
    }

    // The offer's ladder: the player's league `current` of the two, the ones below completed, the ones
    // above locked, the player's arrow pulsing.
    void ExpectTheLadderAt(const LeagueNotJoinedPopup& offer, std::size_t current) {
        const auto& tiles = offer.Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(i < 2, tiles[i]->gameObject().activeSelf()) << "the tutorial ladder has two leagues";
            if (i < 2) {
                EXPECT_EQ(i < current, tiles[i]->_completedOverview->activeSelf());
                EXPECT_EQ(i == current, tiles[i]->_activeOverview->activeSelf());
                EXPECT_EQ(i > current, tiles[i]->_lockedOverview->activeSelf());
            }
        }
        const auto& arrow = offer.Arrows()[current + 1];
        const float alpha = arrow->color().a;
        RunFrames(10);
        EXPECT_NE(alpha, arrow->color().a) << "the player's arrow pulses";
        EXPECT_EQ("Join", offer.JoinBtnText()->text());
    }

    std::shared_ptr<TGDataAccess::Models::League::LeagueInstance> League() {
        return Bus().Request<std::shared_ptr<TGDataAccess::Models::League::LeagueInstance>>(
            Weekly::Request_CurrentWeeklyLeague);
    }

    // From the lobby's offer (the tournament's, or the weekly ladder's): "Join", the count to the full
    // league, "Continue" and the leaderboard closed.
    template <class Offer = LeagueNotJoinedPopup>
    void JoinByTouches() {
        auto offer = ShowingPastTheLobbysOffers<Offer>();
        ASSERT_TRUE(offer) << Log().Dump();
        ASSERT_TRUE(TapOn(offer->JoinBtn()->gameObject()));
        auto joining = ShowingPastTheLobbysOffers<LeagueJoiningPopup>();
        ASSERT_TRUE(joining) << Log().Dump();
        // Continue waits for the count (3.5 s of the player's time) and for the join, whose opponents the
        // stand-in answers in real time.
        ASSERT_TRUE(RunUntilAnswered([&] { return joining->ContinueBtn()->IsInteractable(); }))
            << Log().Dump();
        ASSERT_TRUE(League()) << "Continue opens once the league is made";
        ASSERT_TRUE(TapOn(joining->ContinueBtn()->gameObject()));
        auto board = ShowingPastTheLobbysOffers<LeagueLeaderboardPopup>();
        ASSERT_TRUE(board) << Log().Dump();
        ASSERT_TRUE(RunUntil([&] { return board->CloseBtn()->IsInteractable(); }, 600));
        ASSERT_TRUE(TapOn(board->CloseBtn()->gameObject()));
        ASSERT_TRUE(RunUntil([this] { return Showing<LeagueLeaderboardPopup>() == nullptr; }, 600));
        ASSERT_TRUE(League());
        // The day's login reward, when the offer came first, waited behind the league's popups.
        using ZiBPlatform::UI::Popups::DailyLoginPopup;
        ASSERT_TRUE(RunUntil(
            [this] {
                return Showing<DailyLoginPopup>() ||
                       !Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue);
            },
            600));
        if (Showing<DailyLoginPopup>()) {
            ASSERT_TRUE(ClaimTheDaysLoginReward());
        }
    }

    // At a league's end the lobby shows its leaderboard (without the info button) over the ended popup:
    // closed by touch, the ended popup; none when it never came.
    std::shared_ptr<LeagueEndedPopup> CloseTheEndsLeaderboard() {
        auto board = ShowingPastTheLobbysOffers<LeagueLeaderboardPopup>();
        if (!board) {
            return nullptr;
        }
        EXPECT_FALSE(board->InfoBtn()->gameObject().activeSelf()) << "no info at a league's end";
        if (!RunUntil([&] { return board->CloseBtn()->IsInteractable(); }, 600) ||
            !TapOn(board->CloseBtn()->gameObject())) {
            return nullptr;
        }
        return ShowingPastTheLobbysOffers<LeagueEndedPopup>();
    }

    // Two hours later, past the Rookie league's 90 minutes but on the same day, the player starts the game
    // again.
    void ComeBackAfterTheLeaguesEnd() {
        DatesFollowTheLoop(Platform::DateTime::UtcNow().AddSeconds(2 * 3600.0));
        Restart();
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    }
};

} // namespace

// The lobby offers the tournament ladder by itself: Starter's arrow pulsing, Rookie locked.
// "Join" counts the 30 players in over about 3.5 s, and only then, with the league made, may the player go
// on, to the leaderboard scrolled to the player's row, which ignores drags until it is in.
TEST_F(RunnerLeagueTest, TheLobbysOfferJoinsAThirtyPlayerLeagueAndTheLeaderboardFollowsAtThePlayersRow) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyIn(LeagueLevel::Starter));
    auto offer = ShowingPastTheLobbysOffers<LeagueNotJoinedPopup>();
    ASSERT_TRUE(offer) << Log().Dump();
    ASSERT_TRUE(RunUntil([&] { return offer->CloseBtn()->IsInteractable(); }, 600));
    ExpectTheLadderAt(*offer, 0);

    ASSERT_TRUE(TapOn(offer->JoinBtn()->gameObject()));
    auto joining = ShowingPastTheLobbysOffers<LeagueJoiningPopup>();
    ASSERT_TRUE(joining) << Log().Dump();
    const double opened = Platform::Time::timeAsDouble();
    EXPECT_FALSE(joining->ContinueBtn()->IsInteractable());
    ASSERT_TRUE(RunUntil([&] { return joining->Progress()->Value() >= 1.0f; }, 60 * 10));
    const double counted = Platform::Time::timeAsDouble() - opened;
    EXPECT_GT(counted, 3.2);
    EXPECT_LT(counted, 3.8);
    EXPECT_EQ("<cspace=.05em>30/30</cspace>", joining->UserCount()->text());
    // Continue waits for the join as well, whose opponents the stand-in answers in real time.
    ASSERT_TRUE(RunUntilAnswered([&] { return joining->ContinueBtn()->IsInteractable(); })) << Log().Dump();
    RunFrames(2);
    EXPECT_NE(Platform::Color::white(),
              joining->ContinueBtn()->gameObject().GetComponent<Platform::UI::Image>()->color())
        << "an enabled Continue keeps its plate's colour";
    EXPECT_EQ(LeagueJoiningPopup::AllPlayersFoundText, joining->SearchingText()->text());
    auto league = League();
    ASSERT_TRUE(league) << "Continue opens once the league is made";
    EXPECT_EQ(30u, league->Users.size());
    EXPECT_EQ(LeagueLevel::Starter, league->LeagueDefinition->Level);

    ASSERT_TRUE(TapOn(joining->ContinueBtn()->gameObject()));
    auto board = ShowingPastTheLobbysOffers<LeagueLeaderboardPopup>();
    ASSERT_TRUE(board) << Log().Dump();
    EXPECT_FALSE(board->ScrollView()->enabled()) << "inert while coming in";
    ASSERT_TRUE(board->Leaderboard()->PlayerSlot());
    EXPECT_TRUE(board->Leaderboard()->PlayerSlot()->gameObject().activeInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return board->ScrollView()->enabled(); }, 120));
    // Once in, the player's row lies inside the list's viewport.
    Platform::UI::Canvas::ForceUpdateCanvases();
    const auto row =
        Platform::UI::RectTransform::Of(board->Leaderboard()->PlayerSlot()->gameObject())->GetWorldCorners();
    const auto view = board->ScrollView()->viewport()->GetWorldCorners();
    EXPECT_GE(row[0].y, view[0].y);
    EXPECT_LE(row[2].y, view[2].y);

    ASSERT_TRUE(TapOn(board->CloseBtn()->gameObject()));
    ASSERT_TRUE(RunUntil([this] { return Showing<LeagueLeaderboardPopup>() == nullptr; }, 600));
    EXPECT_FALSE(Showing<LeagueNotJoinedPopup>()) << "in a league, the lobby offers nothing more";
}

// At the league level the lobby's league medallion is the open one, not the locked look; an offer declined,
// its press offers the league again.
TEST_F(RunnerLeagueTest, TheLobbysLeagueMedallionOffersTheLeagueAgainAfterADecline) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyIn(LeagueLevel::Starter));
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    std::shared_ptr<ZiBPlatform::UI::CRM::CRMBannerBase> medallion;
    ASSERT_TRUE(RunUntilAnswered([&] {
        auto container = App().ActiveScene().FindObjectOfType<ZiBPlatform::UI::CRM::CrmMedallionContainer>();
        return container && (medallion = container->BannerFor("Leagues")) != nullptr;
    })) << Log().Dump();
    const auto& elements = medallion->_elements;
    EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), [](const auto& element) {
        return element.ElementID == "CTAButton";
    })) << "the open look takes the press";
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "CRM banner is null")) << Log().Dump();
    ASSERT_TRUE(TapOn(medallion->gameObject()));
    auto offer = ShowingPastTheLobbysOffers<LeagueNotJoinedPopup>();
    ASSERT_TRUE(offer) << Log().Dump();
    ASSERT_TRUE(DeclineTheLeagueOffer());
}

// After the league's end the lobby shows the leaderboard, then the ended popup. "Claim" shows the balance for
// 6 s, flies the prize from its group, pays once, closes once and leads to one offer for the next league.
TEST_F(RunnerLeagueTest, AfterTheLeaguesEndTheClaimPaysItsPrizeOnceAndOneOfferForTheNextFollows) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyIn(LeagueLevel::Rookie));
    ASSERT_NO_FATAL_FAILURE(JoinByTouches());
    ASSERT_NO_FATAL_FAILURE(ComeBackAfterTheLeaguesEnd());

    auto ended = CloseTheEndsLeaderboard();
    ASSERT_TRUE(ended) << Log().Dump();
    ASSERT_EQ(LeagueEndedPopup::ClaimText, ended->CtaText()->text());
    const auto before = Coins();
    ASSERT_TRUE(TapOn(ended->CtaButton()->gameObject()));
    EXPECT_FALSE(ended->CtaButton()->IsInteractable());
    // The balance header comes above the popups for the fly-ups, for 6 s.
    auto bar = App().ActiveScene().FindObjectOfType<ZiBPlatform::UI::Lobby::LobbyTopBar>();
    ASSERT_TRUE(bar);
    const auto aboveThePopups = [&] {
        return bar->gameObject().activeInHierarchy() &&
               bar->_canvas->sortingLayerName() == VIDazedize::Core::SortingLayers::UIPopups;
    };
    EXPECT_TRUE(aboveThePopups());
    const double claimed = Platform::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return Coins() > before; }, 60 * 10)) << Log().Dump();
    const auto paid = Coins() - before;
    ASSERT_TRUE(RunUntil([&] { return !aboveThePopups(); }, 60 * 10));
    EXPECT_NEAR(6.0, Platform::Time::timeAsDouble() - claimed, 0.2);
    ASSERT_TRUE(RunUntil([this] { return Showing<LeagueEndedPopup>() == nullptr; }, 60 * 10));
    auto next = ShowingPastTheLobbysOffers<LeagueNotJoinedPopup>();
    ASSERT_TRUE(next) << Log().Dump();
    EXPECT_FALSE(League());
    // The last place of Rookie stays in Rookie: Starter is done.
    ExpectTheLadderAt(*next, 1);
    // Declined, the offer leaves nothing behind it.
    ASSERT_TRUE(DeclineTheLeagueOffer());
    ASSERT_TRUE(RunUntil(
        [this] { return !Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue); }, 600))
        << Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup);
    RunFrames(120);
    EXPECT_FALSE(Showing<LeagueNotJoinedPopup>()) << "one offer";
    EXPECT_EQ(paid, Coins() - before) << "paid once";
}

// With no prize for the player's place the ended popup's button says "Continue"; it ends the league the
// same way and leads to the next offer.
TEST_F(RunnerLeagueTest, AfterTheLeaguesEndALeagueWithoutPrizesEndsOnContinue) {
    auto configs = nlohmann::json::parse(
        Platform::PackagedAssets::ReadAllText(Platform::Backend::LeagueRoutes::ConfigsFixturePath));
    for (auto& config : configs) {
        config["Prizes"] = nlohmann::json::array();
    }
    server.Leagues().SetConfigsResponse(configs.dump());
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyIn(LeagueLevel::Rookie));
    ASSERT_NO_FATAL_FAILURE(JoinByTouches());
    ASSERT_NO_FATAL_FAILURE(ComeBackAfterTheLeaguesEnd());

    auto ended = CloseTheEndsLeaderboard();
    ASSERT_TRUE(ended) << Log().Dump();
    ASSERT_EQ(LeagueEndedPopup::ContinueText, ended->CtaText()->text());
    const auto before = Coins();
    ASSERT_TRUE(TapOn(ended->CtaButton()->gameObject()));
    ASSERT_TRUE(RunUntil([this] { return Showing<LeagueEndedPopup>() == nullptr; }, 60 * 10));
    ASSERT_TRUE(ShowingPastTheLobbysOffers<LeagueNotJoinedPopup>()) << Log().Dump();
    EXPECT_FALSE(League()) << "the league ended without prizes";
    EXPECT_EQ(before, Coins());
}

// In a league the lobby's multiplier button offers the ad. The offer's button waits for the placement's ad
// to load; the watched ad closes the popup by its id and moves the multiplier's end on.
TEST_F(RunnerLeagueTest, TheMultiplierOfferWaitsForItsAdAndTheWatchedAdMovesTheMultipliersEnd) {
    // The stand-in's unit for the placement finds no fill until the test lets it.
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    const std::string unit = "max-rewarded-2";
    mediation->ScriptAlwaysFail(unit, true);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyIn(LeagueLevel::Rookie));
    ASSERT_NO_FATAL_FAILURE(JoinByTouches());
    // The lobby's multiplier button shows from the next visit in a league.
    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    std::shared_ptr<ZiBPlatform::UI::Screens::LobbyScreen> lobby;
    ASSERT_TRUE(RunUntil(
        [&] {
            lobby = Showing<ZiBPlatform::UI::Screens::LobbyScreen>();
            return lobby && lobby->_multiplierBtn->gameObject().activeInHierarchy();
        },
        1200))
        << Log().Dump();
    const auto endBefore = Bus().Request<Platform::DateTime>(Weekly::Request_IsWeeklyAdMultiplierEndTime);
    ASSERT_TRUE(TapOn(lobby->_multiplierBtn->gameObject()));
    auto popup = ShowingPastTheLobbysOffers<LeagueMultiplierPopup>();
    ASSERT_TRUE(popup) << Log().Dump();
    RunFrames(60);
    EXPECT_FALSE(popup->WatchAdBtn()->IsInteractable()) << "no ad has loaded";

    mediation->ScriptAlwaysFail(unit, false);
    ASSERT_TRUE(RunUntil([&] { return popup->WatchAdBtn()->IsInteractable(); }, 60 * 120)) << Log().Dump();
    ASSERT_TRUE(TapOn(popup->WatchAdBtn()->gameObject()));
    ASSERT_TRUE(mediation->ShowingAd()) << Log().Dump();
    EXPECT_EQ(unit, mediation->ShowingAd()->AdUnitId);
    ASSERT_TRUE(RunUntil([&] { return !mediation->ShowingAd().has_value(); }, 60 * 60));
    ASSERT_TRUE(RunUntil([this] { return Showing<LeagueMultiplierPopup>() == nullptr; }, 120));
    EXPECT_TRUE(Bus().Request<bool>(Weekly::Request_IsWeeklyAdMultiplierActive));
    EXPECT_GT(Bus().Request<Platform::DateTime>(Weekly::Request_IsWeeklyAdMultiplierEndTime), endBefore);
}

// A weekly league's join schedules its reminders with the fixture's texts, named for the league; the next
// start cancels every one.
TEST_F(RunnerLeagueTest, AWeeklyJoinSchedulesTheRemindersWithTheFixturesTextsAndANewStartCancelsThem) {
    auto notifications = std::make_shared<Platform::DesktopLocalNotifications>(false);
    Platform::LocalNotifications::SetCurrent(notifications);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyIn(LeagueLevel::Bronze));
    ASSERT_NO_FATAL_FAILURE(JoinByTouches<ZiBPlatform::UI::Leagues::WeeklyLeagueNotJoinedPopup>());
    ASSERT_TRUE(RunUntilAnswered([&] { return !notifications->ScheduledNotifications().empty(); }))
        << Log().Dump();
    const auto league = League();
    ASSERT_TRUE(league && league->LeagueDefinition);
    // The dates start on a Thursday: Friday's, Saturday's, Sunday's and next Monday's reminders.
    EXPECT_EQ(4u, notifications->ScheduledNotifications().size());
    for (const auto& reminder : notifications->ScheduledNotifications()) {
        SCOPED_TRACE(reminder.Request.Title);
        EXPECT_NE(std::string::npos, reminder.Request.Title.find("Bronze"))
            << "the league's name in the title";
        EXPECT_FALSE(reminder.Request.Text.empty());
        EXPECT_GT(reminder.Request.FireTime, Platform::DateTime::UtcNow());
        EXPECT_LE(reminder.Request.FireTime, league->EndDate);
    }

    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    EXPECT_TRUE(notifications->ScheduledNotifications().empty()) << "a new start cancels them all";
}
