/*
 * Drives the two popups that frame a league week, one shown when a league ends and one shown while
 * a new league is joined, with the tests standing in for the services around them. Each fixture
 * puts listeners or canned answers on the event bus, its Open helper instantiates the popup's
 * template, fills a DTO and calls Initialize, and the tests then press buttons, advance time and
 * read back labels and counters. The ended popup's path runs from the claim request through the
 * currency flyups to a single close event. The joining popup's path runs from a player count and
 * an optional join task to an enabled continue button, and it takes over the global physics
 * gravity while it is active.
 */
#include "../LeagueUiFixture.h"
#include "Platform/Loop/Time.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/League/LeaguePopupDTO.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Leagues/Ended/LeagueEndedPopup.h"
#include "Scripts/UIScripts/Leagues/Joining/LeagueJoiningPopup.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoHeader.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

using LeagueUiTests::LeagueUiFixture;
using TGDataAccess::Models::FeaturePrize;
using TGDataAccess::Models::FeaturePrizeType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::UI::Utils::CurrencyParticlesDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Managers::LeagueAdditionalLeaderboardInfo;
using ZiBPlatform::Managers::LeagueEndedDTO;
using ZiBPlatform::Managers::LeaguePopupDTO;
using ZiBPlatform::UI::Leagues::LeagueEndedPopup;
using ZiBPlatform::UI::Leagues::LeagueJoiningPopup;

namespace {

// Plays the claim, balance and flyup services for the ended popup. The answers count or store what
// they receive, so a test can tell how often the popup asked and with what.
class LeagueEndedPopupTest : public LeagueUiFixture {
protected:
    void SetUp() override {
        LeagueUiFixture::SetUp();
        LeagueEndedPopup::RegisterTemplate();
        // The league must exist before Open, which hands it to the popup as the ended one. The
        // position the popup shows comes from Open's own argument, not from this league's rows.
        MakeLeague(30, 2);
        // The answer reads claimAnswer when the request arrives, so a test can switch to a refusal
        // after SetUp has run.
        Answer(CoreEvents::WeeklyLeague::Request_ClaimRewardAndEndWeeklyLeague, [this](auto&) {
            ++claims;
            return Platform::Value(claimAnswer);
        });
        Answer(CoreEvents::Currencies::Request_CurrencyBalance, [this](const Platform::ArgsPtr& args) {
            return Platform::Value(balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
        });
        // Flyups are only stored here and never finish by themselves. A test must call OnComplete
        // on a stored one to move the popup on to its close.
        Answer(ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
               [this](const Platform::ArgsPtr& args) {
                   flyups.push_back(
                       Extensions::GetNextArgAndDispose<std::shared_ptr<CurrencyParticlesDTO>>(args));
                   return Platform::Value(true);
               });
        Bus().AddEventListener(
            CoreEvents::WeeklyLeague::Trigger_CloseWeeklyLeagueEndedPopup,
            VIDazedize::Managers::EventListener(this, "closed", [this](auto&) { ++closes; }));
        // The header event carries a duration in seconds. It stays at 0 when the event was not
        // sent, which the test without prizes relies on.
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_ShowBalanceHeader,
            VIDazedize::Managers::EventListener(this, "header", [this](const Platform::ArgsPtr& args) {
                headerSeconds = Extensions::GetNextArgAndDispose<float>(args);
            }));
        // These are the balances with the prize already in them: a flyup for 500 coins must start
        // from 1500 - 500 = 1000, and one for 2 tickets from 12 - 2 = 10.
        balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(1500);
        balances[CurrencyType::TicketsMajor] = Platform::Decimal(12);
    }

    // Builds the popup and initializes it with the given result. The created object goes into
    // root, so a test that opens a second popup destroys the first one and runs a frame
    // beforehand.
    std::shared_ptr<LeagueEndedPopup> Open(int position, bool promoted, bool relegated,
                                           std::optional<std::vector<FeaturePrize>> prizes, bool withNext) {
        root = Platform::Templates::Instantiate(LeagueEndedPopup::TemplateKey);
        root->SetActive(true);
        auto dto = std::make_shared<LeagueEndedDTO>();
        dto->LeagueInstance = league;
        dto->LeaderboardInfo = std::make_shared<LeagueAdditionalLeaderboardInfo>();
        dto->LeaderboardInfo->Position = position;
        dto->LeaderboardInfo->IsInPromotionZone = promoted;
        dto->LeaderboardInfo->IsInRelegationZone = relegated;
        // No value and an empty list are different inputs here, and the popup has to treat both as
        // having no prize.
        dto->LeaderboardInfo->Prizes = std::move(prizes);
        // Without a next league the DTO's NextLeagueDTO is left as constructed, and the popup
        // falls back to the ended league for its second title.
        if (withNext) {
            dto->NextLeagueDTO = std::make_shared<TGDataAccess::Models::League::LeagueDefinition>();
            dto->NextLeagueDTO->Level = TGDataAccess::Models::League::LeagueLevel::Silver;
        }
        auto popup = root->GetComponent<LeagueEndedPopup>();
        // The popup receives its DTO as a pointer to the shared popup base type, hence the cast
        // before the arguments are packed.
        popup->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
        return popup;
    }

    static FeaturePrize Prize(FeaturePrizeType type, int value) {
        FeaturePrize prize;
        prize.Type = type;
        prize.Value = Platform::Decimal(value);
        return prize;
    }

    std::shared_ptr<Platform::SceneObject> root;
    std::map<CurrencyType, Platform::Decimal> balances;
    std::vector<std::shared_ptr<CurrencyParticlesDTO>> flyups;
    bool claimAnswer = true;
    int claims = 0;
    int closes = 0;
    float headerSeconds = 0.0f;
};

// The last two digits decide before the last one does: 11, 12, 13, 111 and 113 take "th", although
// 21, 22 and 101 follow their final digit.
TEST(LeagueEndedTexts, Ordinals) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {101, "101st"}, {111, "111th"}, {113, "113th"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(LeagueEndedPopup::GetOrdinalSuffix(number), text);
    }
}

// The two flags are promoted and relegated, and neither set means the player stays. Each sentence
// breaks off at "the" because the league's name is shown by a separate label, the title of
// NextLeagueInfo.
TEST(LeagueEndedTexts, BodyTexts) {
    EXPECT_EQ(LeagueEndedPopup::BodyText(1, true, false),
              "CONGRATULATIONS!\nYou finished <color=#ff7654>1st</color>!\nYou ranked up to the");
    EXPECT_EQ(LeagueEndedPopup::BodyText(12, false, true),
              "Better luck next time!\nYou finished <color=#ff7654>12th\nYou've been demoted to the</color>");
    EXPECT_EQ(LeagueEndedPopup::BodyText(22, false, false),
              "Try Again!\nYou finished <color=#ff7654>22nd</color>\nYou'll stay in the");
}

// Covers both shapes of the popup: with a prize the button reads "Claim" and the prize area is
// shown, without one it reads "Continue" and the area is hidden.
TEST_F(LeagueEndedPopupTest, ShowsPlaceLeaguesAndButton) {
    auto popup = Open(1, true, false, std::vector<FeaturePrize>{Prize(FeaturePrizeType::Coins, 100)}, true);
    EXPECT_EQ(popup->BodyTextLabel()->text(), LeagueEndedPopup::BodyText(1, true, false));
    EXPECT_EQ(popup->CurrentLeagueInfo()->_titleText->text(), "Bronze");
    EXPECT_EQ(popup->NextLeagueInfo()->_titleText->text(), "Silver");
    EXPECT_EQ(popup->CtaText()->text(), "Claim");
    EXPECT_TRUE(popup->Prize()->gameObject().activeSelf());
    // Destroying the first popup and running a frame clears it away before root is reused for the
    // second.
    Platform::Destroy(root);
    RunFrames(1);

    popup = Open(15, false, false, std::nullopt, false);
    EXPECT_EQ(popup->NextLeagueInfo()->_titleText->text(), "Bronze")
        << "no next league repeats the ended one";
    EXPECT_EQ(popup->CtaText()->text(), "Continue");
    EXPECT_FALSE(popup->Prize()->gameObject().activeSelf());
}

// Follows a claim with two prizes from the button press to the close, with the test finishing the
// flyups by hand and in reverse order.
TEST_F(LeagueEndedPopupTest, ClaimFliesEachPrizeAndClosesOnce) {
    auto popup = Open(2, true, false,
                      std::vector<FeaturePrize>{Prize(FeaturePrizeType::Coins, 500),
                                                Prize(FeaturePrizeType::TicketsMajor, 2)},
                      true);
    popup->CtaButton()->onClick().Invoke();
    // The second press comes before any time has passed, so it falls into the delay before the
    // claim and would show up as a second request.
    popup->CtaButton()->onClick().Invoke();
    EXPECT_FALSE(popup->CtaButton()->interactable());
    // The balance header is asked for at the press itself, ahead of the claim, so it is already
    // requested when the flyups start.
    EXPECT_FLOAT_EQ(headerSeconds, 6.0f);
    EXPECT_EQ(claims, 0) << "the claim waits half a second";
    // 0.6 s gets past the half second delay with a little room for frame steps.
    AdvanceSeconds(0.6);
    EXPECT_EQ(claims, 1) << "a second press sends nothing";
    ASSERT_EQ(flyups.size(), 2u);
    EXPECT_EQ(flyups[0]->CurrencyType, CurrencyType::PlayMoneyCoins);
    EXPECT_EQ(flyups[0]->StartingCurrency, Platform::Decimal(1000));
    EXPECT_EQ(flyups[0]->CurrencyAmount, Platform::Decimal(500));
    EXPECT_EQ(flyups[1]->CurrencyType, CurrencyType::TicketsMajor);
    EXPECT_EQ(flyups[1]->StartingCurrency, Platform::Decimal(10));
    for (const auto& flyup : flyups) {
        EXPECT_FLOAT_EQ(flyup->TextJumpAmount, 100.0f);
        EXPECT_TRUE(flyup->OnCompleteEvent.empty()) << "a callback, not the service's key";
        // Each flyup has to start at the reward entry of its own currency, so the two spawn points
        // must also differ from each other.
        const auto at = popup->Prize()->GetTransformForReward(flyup->CurrencyType).position();
        EXPECT_FLOAT_EQ(flyup->SpawnPosition.x, at.x);
        EXPECT_FLOAT_EQ(flyup->SpawnPosition.y, at.y);
    }
    EXPECT_NE(flyups[0]->SpawnPosition.x, flyups[1]->SpawnPosition.x);
    EXPECT_EQ(closes, 0);
    // The first flyup to finish closes the popup, whichever prize it belongs to. The later one
    // must find the popup already closed and send nothing more.
    flyups[1]->OnComplete(flyups[1]);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(popup->IsInitialised());
    flyups[0]->OnComplete(flyups[0]);
    EXPECT_EQ(closes, 1) << "the service hears the close once";
}

// A refused claim still has to let the player out: the request is sent once, no currency flies,
// and the popup closes without waiting for a flyup.
TEST_F(LeagueEndedPopupTest, RefusedClaimClosesOnce) {
    claimAnswer = false;
    auto popup = Open(2, true, false, std::vector<FeaturePrize>{Prize(FeaturePrizeType::Coins, 500)}, true);
    popup->ClaimPrize();
    AdvanceSeconds(0.6);
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(flyups.empty());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(popup->IsInitialised());
}

// With nothing to claim, the league is still ended through the same request, but at once: claims
// and closes are both 1 with no time advanced, and the balance header is not asked for.
TEST_F(LeagueEndedPopupTest, ContinueWithoutPrizesEndsTheLeague) {
    for (auto prizes : {std::optional<std::vector<FeaturePrize>>{},
                        std::optional<std::vector<FeaturePrize>>{std::vector<FeaturePrize>{}}}) {
        // The counters belong to the fixture and would carry over from the first pass, so they are
        // cleared for each kind of missing prize.
        claims = 0;
        closes = 0;
        auto popup = Open(20, false, true, prizes, false);
        popup->ClaimPrize();
        EXPECT_EQ(claims, 1);
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(flyups.empty());
        EXPECT_FLOAT_EQ(headerSeconds, 0.0f);
        Platform::Destroy(root);
        RunFrames(1);
    }
}

// Gives the joining popup a league and a gravity that differs from the popup's own, so that taking
// it over and giving it back can both be seen.
class LeagueJoiningPopupTest : public LeagueUiFixture {
protected:
    void SetUp() override {
        LeagueUiFixture::SetUp();
        ZiBPlatform::UI::Utils::ProgressBar::RegisterTemplate();
        ZiBPlatform::UI::CustomButton::RegisterTemplate();
        LeagueJoiningPopup::RegisterTemplate();
        Bus().AddEventListener(
            CoreEvents::WeeklyLeague::Trigger_WeeklyMedallionPressed,
            VIDazedize::Managers::EventListener(this, "medallion", [this](auto&) { ++medallions; }));
        // The popup sets -9.8 while it is active. Starting from -3 makes a restored value
        // distinguishable from one that was merely left in place.
        Platform::Physics2D::SetGravity({0.0f, -3.0f});
    }

    void TearDown() override {
        // Gravity is global to the physics engine and outlives the fixture, so it is put back for
        // the tests that follow.
        Platform::Physics2D::SetGravity({0.0f, -9.8f});
        LeagueUiFixture::TearDown();
    }

    // Opens the popup for a league of the given size, of which promote players qualify. Without a
    // joining task the popup has only its count to wait for.
    std::shared_ptr<LeagueJoiningPopup> Open(int players, int promote,
                                             std::optional<Platform::Task<bool>> joining = std::nullopt) {
        // MakeLeague has to come first, since the DTO below takes the definition it leaves in the
        // fixture.
        MakeLeague(players, 0, promote);
        root = Platform::Templates::Instantiate(LeagueJoiningPopup::TemplateKey);
        root->SetActive(true);
        auto dto = std::make_shared<LeaguePopupDTO>();
        dto->LeagueDefinition = definition;
        dto->Joining = std::move(joining);
        auto popup = root->GetComponent<LeagueJoiningPopup>();
        popup->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
        return popup;
    }

    std::shared_ptr<Platform::SceneObject> root;
    int medallions = 0;
};

TEST_F(LeagueJoiningPopupTest, CountsToTheLeagueSizeThenAllowsContinue) {
    const double opened = Platform::Time::timeAsDouble();
    auto popup = Open(30, 10);
    EXPECT_EQ(Platform::Physics2D::gravity(), Platform::Vector2(0.0f, -9.8f));
    EXPECT_EQ(popup->BottomTextLabel()->text(), "Only the best 10 players will qualify!");
    EXPECT_EQ(popup->LeagueInfo()->_titleText->text(), "Bronze");
    // Together with the upper bound below, this pins the count's length: still running after 3.3
    // s, finished no later than 3.7 s after opening.
    AdvanceSeconds(3.3);
    EXPECT_FALSE(popup->ContinueBtn()->interactable());
    EXPECT_NE(popup->SearchingText()->text(), "All players found!");
    ASSERT_TRUE(RunUntil([&popup] { return popup->ContinueBtn()->interactable(); }, 200));
    EXPECT_LE(Platform::Time::timeAsDouble() - opened, 3.7);
    EXPECT_EQ(popup->UserCount()->text(), "<cspace=.05em>30/30</cspace>");
    EXPECT_EQ(popup->SearchingText()->text(), "All players found!");
    EXPECT_EQ(popup->SearchingText()->color(), Platform::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(popup->Progress()->Value(), 1.0f);
    for (const auto& token : popup->PhysicItems()) {
        EXPECT_TRUE(token->gameObject().activeSelf());
    }
    // Closing reports the medallion press, which leads on to the league, and returns gravity to
    // the value found at opening.
    popup->CloseUIElement();
    EXPECT_EQ(medallions, 1);
    EXPECT_EQ(Platform::Physics2D::gravity(), Platform::Vector2(0.0f, -3.0f));
}

// Continue leads on to the league: after the count it still waits for a slow join, and a join that made no
// league says so before the player goes on.
TEST_F(LeagueJoiningPopupTest, ContinueWaitsForTheJoinsOutcome) {
    struct Case {
        const char* name;
        // Settles the join in one of its three ways. A false result and an exception must end in
        // the same message.
        std::function<void(Platform::TaskCompletionSource<bool>&)> end;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"the league is made", [](auto& join) { join.TrySetResult(true); }, "All players found!"},
        {"no league is made", [](auto& join) { join.TrySetResult(false); },
         LeagueJoiningPopup::JoinFailedText},
        {"the join fails",
         [](auto& join) { join.TrySetException(std::make_exception_ptr(std::runtime_error("lost"))); },
         LeagueJoiningPopup::JoinFailedText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass has its own task, still unsettled when the popup opens.
        Platform::TaskCompletionSource<bool> join;
        auto popup = Open(30, 10, join.Task());
        // Well past the 3.7 s the count may take, so only the join can still be holding the button
        // back.
        AdvanceSeconds(5.0);
        EXPECT_FALSE(popup->ContinueBtn()->interactable()) << "the count is done, the join is not";
        EXPECT_EQ(popup->SearchingText()->text(), LeagueJoiningPopup::FindingPlayersText);
        c.end(join);
        // The button is enabled after a failed join too, so the player is not stuck in the popup.
        ASSERT_TRUE(RunUntil([&popup] { return popup->ContinueBtn()->interactable(); }, 10));
        EXPECT_EQ(popup->SearchingText()->text(), c.text);
        popup->CloseUIElement();
        RunFrames(1);
    }
    // One press per case: the counter is not reset between the passes.
    EXPECT_EQ(medallions, 3);
}

// Gravity follows the popup's active state, not just its close: deactivating restores it,
// activating takes it again, and destroying an active popup restores it once more.
TEST_F(LeagueJoiningPopupTest, GravityComesBackHoweverThePopupEnds) {
    auto popup = Open(30, 0);
    // With no promotion places there is no number to announce, so the bottom text is hidden.
    EXPECT_FALSE(popup->BottomTextLabel()->gameObject().activeSelf());
    root->SetActive(false);
    EXPECT_EQ(Platform::Physics2D::gravity(), Platform::Vector2(0.0f, -3.0f));
    root->SetActive(true);
    EXPECT_EQ(Platform::Physics2D::gravity(), Platform::Vector2(0.0f, -9.8f));
    Platform::Destroy(root);
    RunFrames(1);
    EXPECT_EQ(Platform::Physics2D::gravity(), Platform::Vector2(0.0f, -3.0f));
}

// The count is rounded to the nearest whole number and padded to two digits: 5.4 gives "05" and
// 99.6 gives "100". Padding is a minimum width, so a third digit is kept, and the count is not
// capped at the total.
TEST(LeagueJoiningTexts, CounterFormat) {
    EXPECT_EQ(LeagueJoiningPopup::UserCountText(0.0f, 30.0f), "<cspace=.05em>00/30</cspace>");
    EXPECT_EQ(LeagueJoiningPopup::UserCountText(5.4f, 30.0f), "<cspace=.05em>05/30</cspace>");
    EXPECT_EQ(LeagueJoiningPopup::UserCountText(99.6f, 99.0f), "<cspace=.05em>100/99</cspace>");
}

} // namespace
