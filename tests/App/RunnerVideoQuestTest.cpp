// The video quest end to end on the manual clock against the stand-in, by touches: a rewarded ad watched in
// a level reaches the stand-in as a claim, whose pushed progress completes the quest's first rung; back in
// the lobby the quest's popup opens with that rung to collect, and its collect pays once.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Backend/AdRoutes.h"
#include "Platform/Backend/DailyMissionRoutes.h"
#include "Platform/Backend/PushGateway.h"
#include "Platform/Sdk/AdMediation.h"
#include "Platform/UI/Button.h"
#include "RunnerGameFixture.h"
#include "Scripts/UIScripts/Leagues/NotJoined/LeagueNotJoinedPopup.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"
#include "Scripts/UIScripts/Popups/GameplayPausePopup.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestContent.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestPopup.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using ZiBPlatform::UI::Popups::BoosterPurchasePopup;
using ZiBPlatform::UI::Popups::GameplayPausePopup;
using ZiBPlatform::UI::Popups::VideoQuest::VideoQuestContent;
using ZiBPlatform::UI::Popups::VideoQuest::VideoQuestPopup;
using ZiBPlatform::UI::Screens::GameplayScreen;

// The runner's game over the stand-in and the mediation stand-in, on the manual clock.
class RunnerVideoQuestTest : public RunnerTests::RunnerGameFixture {
protected:
    // A level at 6 in which the hammer's ad is watched, then back in the lobby: the quest's popup, which
    // comes after the CRM's pass with rung 1 to collect and no way to close.
    std::shared_ptr<VideoQuestContent> ReachTheQuestsPopup() {
        StartAtLevel(6);
        BootIntoTheLevel();
        if (HasFatalFailure()) {
            return nullptr;
        }
        AnswerTheNotificationPromptBeforehand();
        user = UserId();
        EXPECT_TRUE(Pump([&] { return server.Gateway().OpenConnections(user) == 1; })) << Log().Dump();
        WatchTheHammersAd();
        if (HasFatalFailure()) {
            return nullptr;
        }
        EXPECT_TRUE(RunUntilAnswered([this] {
            return server.RequestCount(Platform::Backend::AdRoutes::AdClaim) == 1;
        })) << Log().Dump();
        EXPECT_EQ(nullptr, Showing<VideoQuestPopup>()) << "the quest's popup waits for the CRM's next pass";
        QuitToTheLobby();
        if (HasFatalFailure()) {
            return nullptr;
        }
        auto quest = ShowingPastTheLobbysOffers<VideoQuestPopup>();
        if (!quest) {
            ADD_FAILURE() << "no quest popup" << Log().Dump();
            return nullptr;
        }
        auto content = quest->GetComponentInChildren<VideoQuestContent>();
        if (!content ||
            !RunUntil([&] { return content->_collectButton->gameObject().activeInHierarchy(); }, 120)) {
            ADD_FAILURE() << "no rung to collect" << Log().Dump();
            return nullptr;
        }
        EXPECT_FALSE(quest->CloseBtn() && quest->CloseBtn()->gameObject().activeInHierarchy())
            << "a rung to collect keeps the popup open";
        return content;
    }

    std::string user;
};

} // namespace

TEST_F(RunnerVideoQuestTest, AnAdWatchedInALevelCompletesTheFirstRungWhichTheQuestsPopupPaysOnce) {
    auto content = ReachTheQuestsPopup();
    ASSERT_TRUE(content);
    const auto before = Coins();
    ASSERT_TRUE(TapOn(content->_collectButton->gameObject()));
    ASSERT_TRUE(RunUntilAnswered([&] { return Coins() > before; })) << Log().Dump();
    ASSERT_TRUE(RunUntil([this] { return Showing<VideoQuestPopup>() == nullptr; }, 60 * 10)) << Log().Dump();
    RunFrames(120);
    EXPECT_EQ(Platform::Decimal(50), Coins() - before) << "the first rung's 50 coins, once";
    EXPECT_EQ(1, server.DailyMissions().PaidClaims(user));
}

// The stand-in refusing the claim: nothing is paid and the popup stays, its collect usable again.
TEST_F(RunnerVideoQuestTest, ARefusedClaimPaysNothingAndThePopupStays) {
    auto content = ReachTheQuestsPopup();
    ASSERT_TRUE(content);
    server.ForceStatus(Platform::Backend::DailyMissionRoutes::Claim, 500);
    server.ForceStatus(Platform::Backend::DailyMissionRoutes::ClaimMissions, 500);
    const auto before = Coins();
    ASSERT_TRUE(TapOn(content->_collectButton->gameObject()));
    EXPECT_FALSE(content->_collectButton->IsInteractable()) << "one claim at a time";
    // The refusal comes back in real time and gives the button back.
    ASSERT_TRUE(RunUntilAnswered([&] { return content->_collectButton->IsInteractable(); })) << Log().Dump();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "collect error"));
    RunFrames(120);
    EXPECT_EQ(before, Coins());
    EXPECT_NE(nullptr, Showing<VideoQuestPopup>());
    EXPECT_EQ(0, server.DailyMissions().PaidClaims(user));
}
