// The hard challenge in the runner's game, by touches through the UI hit test against the backend stand-in:
// the lobby's medallion opens the challenge popup, whose "Play" starts the challenge's levels; a level won
// by touches brings the popup back with the player's progress.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Backend/CrmRoutes.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "RecordedPlay.h"
#include "RunnerGameFixture.h"
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeMedallion.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardModeCrmPopup.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using ZiBPlatform::UI::CRM::CrmMedallionContainer;
using ZiBPlatform::UI::CRM::HardChallengeMedallion;
using ZiBPlatform::UI::CRM::HardModeCrmPopup;

// A player at level 12 with the stand-in's hard-challenge medallion as the lobby's only CRM content.
class RunnerHardChallengeTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        DatesFollowTheLoop();
        const auto fixture = Platform::JsonValue::Parse(
            Platform::PackagedAssets::ReadAllText(Platform::Backend::CrmRoutes::FixturePath));
        auto list = Platform::JsonValue::MakeArray();
        for (std::size_t i = 0; i < fixture.Size(); ++i) {
            if (fixture[i].FindExact("Id")->AsString() == "crm-hard-challenge-medallion") {
                list.Add(fixture[i]);
            }
        }
        server.Crm().SetResponse(list.Dump());
    }

    std::shared_ptr<HardChallengeMedallion> Medallion() {
        auto container = App().ActiveScene().FindObjectOfType<CrmMedallionContainer>();
        return container ? std::dynamic_pointer_cast<HardChallengeMedallion>(
                               container->BannerFor("HardChallengeMedallion"))
                         : nullptr;
    }

    // The medallion's press and the popup it opens once the challenge's join has been answered.
    std::shared_ptr<HardModeCrmPopup> OpenTheChallenge() {
        std::shared_ptr<HardChallengeMedallion> medallion;
        if (!RunUntilAnswered([&] { return (medallion = Medallion()) != nullptr; })) {
            ADD_FAILURE() << "no medallion in the lobby" << Log().Dump();
            return nullptr;
        }
        if (!TapOn(medallion->gameObject())) {
            ADD_FAILURE() << "the medallion took no touch" << Log().Dump();
            return nullptr;
        }
        std::shared_ptr<HardModeCrmPopup> popup;
        if (!RunUntilAnswered([&] {
                popup = Showing<HardModeCrmPopup>();
                return popup && popup->_mainButton->IsInteractable();
            })) {
            ADD_FAILURE() << "no challenge popup" << Log().Dump();
            return nullptr;
        }
        return popup;
    }
};

} // namespace

TEST_F(RunnerHardChallengeTest, TheMedallionOpensTheCountdownAndPlayAndAWonLevelAdvancesTheChallenge) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(12));
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    auto popup = OpenTheChallenge();
    ASSERT_TRUE(popup);
    EXPECT_EQ("Play", popup->_mainButtonText->text());
    // The stand-in's challenge runs for years: the countdown reads days, one fewer a day later.
    const auto countdown = popup->_timerCounter->TimerText()->text();
    EXPECT_NE(std::string::npos, countdown.find("DAYS")) << countdown;
    DatesFollowTheLoop(Platform::DateTime::UtcNow().AddSeconds(24 * 3600.0));
    AdvanceSeconds(1.5);
    EXPECT_NE(countdown, popup->_timerCounter->TimerText()->text()) << "the countdown runs";
    const std::string firstLevel = popup->NextLevelId();
    EXPECT_EQ("lo-hard-001", firstLevel);

    // "Play" starts the challenge's first level; its two boards are won by touches.
    ASSERT_TRUE(TapOn(popup->_mainButton->gameObject()));
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);
    for (int boardIndex = 0; boardIndex < 2; ++boardIndex) {
        SCOPED_TRACE(boardIndex);
        std::shared_ptr<ZiBPlatform::Gameplay::Gameboard> board;
        ASSERT_TRUE(RunUntilAnswered([&] {
            board = Board();
            return Showing<ZiBPlatform::UI::Screens::GameplayScreen>() && board && board->IsReady() &&
                   board->MovesTaken == 0;
        })) << Log().Dump();
        RunFrames(30);
        RunnerTests::PlayRecordedMoves(App(), *camera, *board, {{0, 1, 0}});
        ASSERT_TRUE(RunUntil([&] { return Board() != board || board->ActivePhysicsPieces.empty(); }, 600));
    }
    // The won level brings the challenge back, one level further, the player's row climbing to its place.
    ASSERT_TRUE(RunUntilAnswered([&] {
        popup = Showing<HardModeCrmPopup>();
        return popup != nullptr && popup->NextLevelId() != firstLevel;
    })) << Log().Dump();
    EXPECT_EQ("lo-hard-002", popup->NextLevelId());
    EXPECT_GE(popup->NewPlayerIndex(), 0);
    EXPECT_LE(popup->NewPlayerIndex(), popup->PreviousPlayerIndex()) << "a won level never drops the player";
    ASSERT_TRUE(RunUntil([&] { return popup->_mainButton->IsInteractable(); }, 60 * 10));
    EXPECT_EQ("Play", popup->_mainButtonText->text());
}

// Below the challenge's level the lobby shows the locked medallion, its lock naming level 11.
TEST_F(RunnerHardChallengeTest, BelowLevelElevenTheMedallionIsLockedAndItsLockNamesTheLevel) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(6));
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    std::shared_ptr<HardChallengeMedallion> medallion;
    ASSERT_TRUE(RunUntilAnswered([&] { return (medallion = Medallion()) != nullptr; })) << Log().Dump();
    EXPECT_TRUE(medallion->_isLocked);
    ASSERT_TRUE(TapOn(medallion->_lockButton->gameObject()));
    EXPECT_EQ(std::string(HardChallengeMedallion::TooltipPrefix) + "11", medallion->_tooltipText->text());
    RunFrames(30);
    EXPECT_FALSE(Showing<HardModeCrmPopup>()) << "a locked medallion opens nothing";
    // Nor does its body, wherever it is tapped: the centre and near each corner.
    std::vector<std::string> presses;
    Record(VIDazedize::Events::CoreEvents::LiveopLeague::Trigger_MedallionPressed, presses);
    const auto corners = Platform::UI::RectTransform::Of(medallion->gameObject())->GetWorldCorners();
    const auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);
    for (const auto& [u, v] :
         {std::pair{0.5f, 0.5f}, {0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}}) {
        SCOPED_TRACE(testing::Message() << u << ", " << v);
        const Platform::Vector3 world{corners[0].x + u * (corners[2].x - corners[0].x),
                                      corners[0].y + v * (corners[2].y - corners[0].y), corners[0].z};
        const auto screen = camera->WorldToScreenPoint(world);
        Platform::UI::UIInput::Tap({screen.x, screen.y});
        RunFrames(30);
        EXPECT_FALSE(Showing<HardModeCrmPopup>());
        EXPECT_TRUE(presses.empty());
    }
    EXPECT_GT(medallion->_tooltipCanvasGroup->alpha(), 0.0f) << "the body's press shows the level instead";
}

// The challenge's end reached with its popup open: the button turns to "Collect", which pays the prize of
// the player's place once (100 coins from 4th place down), flies it from the player's row and closes the
// popup, leaving the live-op flow once.
TEST_F(RunnerHardChallengeTest, AtTheChallengesEndCollectPaysThePlacesPrizeOnceAndQuitsOnce) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(12));
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    auto popup = OpenTheChallenge();
    ASSERT_TRUE(popup);
    int quits = 0;
    Bus().AddEventListener(
        VIDazedize::Events::CoreEvents::Gameplay::Trigger_GameQuit,
        VIDazedize::Managers::EventListener(this, "quits", [&quits](const Platform::ArgsPtr&) { ++quits; }));
    const auto before = Coins();
    DatesFollowTheLoop(popup->League()->EndDate.AddSeconds(1));
    ASSERT_TRUE(RunUntil([&] { return popup->TimesUp(); }, 120));
    EXPECT_EQ("Collect", popup->_mainButtonText->text());
    EXPECT_FALSE(popup->CloseBtn()->gameObject().activeInHierarchy()) << "the prize comes first";
    ASSERT_TRUE(TapOn(popup->_mainButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Showing<HardModeCrmPopup>() == nullptr; }, 60 * 10)) << Log().Dump();
    RunFrames(120);
    EXPECT_EQ(Platform::Decimal(100), Coins() - before) << "paid once";
    EXPECT_EQ(1, quits);
    Bus().RemoveEventListener(
        VIDazedize::Events::CoreEvents::Gameplay::Trigger_GameQuit,
        VIDazedize::Managers::EventListener(this, "quits", [](const Platform::ArgsPtr&) {}));
}
