// The end of a travel level in the running game: the level-complete popup over the stand-in backend.

#include "App/RunnerGame.h"
#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Backend/ThemeRoutes.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/NumberFormat.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ParticleText.h"
#include "Platform/UI/Text.h"
#include "RecordedPlay.h"
#include "RunnerGameFixture.h"
#include "Scripts/Gameplay/RecordedLevels.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Leagues/Joining/LeagueJoiningPopup.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardPopup.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCChest.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCLeague.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCPassportStamps.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Popups/PassportInfoPopup.h"
#include "Scripts/UIScripts/Profile/AvatarController.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::Popups::LevelCompletePopup;

class RunnerLevelCompleteTest : public RunnerTests::RunnerGameFixture {};

// London's last stamp level (level 4), the player's first stamp, with a level chest due: the popup
// celebrates and stamps the page full; the passport tutorial follows, and only once it is closed does one
// press of "Claim" pay the theme's prize, then open the chest, whose coins fly in; the popup then closes and
// level 5 starts.
TEST_F(RunnerLevelCompleteTest, TheThemesLastStampAndADueChestAreClaimedByOnePressAndTheNextLevelStarts) {
    // The chest opens at level 5, which the win reaches.
    Platform::Files::WriteAllText(
        Platform::Files::Combine(Platform::Files::persistentDataPath(), "SessionDataV3.json"),
        R"({"CurrentLevel":"4","LCNRL":5})");
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    KeepThePlayerOutOfTheWeeklyLeague();
    int closed = 0;
    Bus().AddEventListener(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed,
                           EventListener(this, "closed", [&closed](const Platform::ArgsPtr&) { ++closed; }));
    int chestLanded = 0;
    Bus().AddEventListener(
        ZiBPlatformEvents::LevelRewards::LevelChest::Trigger_LevelChestParticlesFinished,
        EventListener(this, "landed", [&chestLanded](const Platform::ArgsPtr&) { ++chestLanded; }));

    auto board = Board();
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);
    RunnerTests::PlayRecordedMoves(App(), *camera, *board, GameplayTests::Solution(4).Boards[0].Moves);
    ASSERT_TRUE(RunUntil([this] { return Showing<LevelCompletePopup>() != nullptr; }, 60 * 30))
        << Log().Dump();
    auto popup = Showing<LevelCompletePopup>();
    const std::set<std::string> headlines(LevelCompletePopup::CongratsStrings.begin(),
                                          LevelCompletePopup::CongratsStrings.end());
    EXPECT_TRUE(headlines.contains(popup->_congratsText->RenderedText()));
    const std::string time = popup->_timeToCompleteText->text();
    const std::string shape = "It took you 00:00 to complete!";
    ASSERT_EQ(shape.size(), time.size()) << time;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        EXPECT_TRUE(shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(time[i])) != 0
                                    : shape[i] == time[i])
            << time;
    }

    // The celebration, the fade, then the stamping as the bar passes the last place.
    ASSERT_TRUE(RunUntil(
        [&] {
            return popup->_popupCanvasGroup->gameObject().activeSelf() &&
                   popup->_popupCanvasGroup->alpha() >= 1.0f;
        },
        300));
    auto& stamps = *popup->_lcPassportStamps;
    auto& chest = *popup->_lcChest;
    EXPECT_FALSE(popup->_ctaButton->IsInteractable()) << "the player's first stamp: the tutorial comes first";
    EXPECT_TRUE(stamps.CanClaimPassportPrize());
    EXPECT_TRUE(chest.CanClaimChest());
    EXPECT_EQ("Claim", popup->_ctaButtonText->text());
    EXPECT_EQ("10/10", chest._progressText->text());
    ASSERT_TRUE(RunUntil([&] { return stamps._passportPrizeConfetti->activeSelf(); }, 240));
    EXPECT_EQ("london_passportStamp_02", stamps._stampImages[1]->AssetLookupKey);
    App().AdvanceSeconds(0.5);
    EXPECT_NEAR(1.0f, stamps._passportPrizeVisualsGroup->transform().localScale().x, 1e-3f);

    // The tutorial 0.5 s after the stamp landed; closed, the popup's button is usable.
    using ZiBPlatform::UI::Popups::PassportInfoPopup;
    ASSERT_TRUE(RunUntil([this] { return Showing<PassportInfoPopup>() != nullptr; }, 120));
    EXPECT_FALSE(popup->_ctaButton->IsInteractable());
    auto tutorial = Showing<PassportInfoPopup>();
    ASSERT_TRUE(RunUntil([&] { return tutorial->CloseBtn()->IsInteractable(); }, 120));
    ASSERT_TRUE(TapOn(tutorial->CloseBtn()->gameObject()));
    ASSERT_TRUE(RunUntil(
        [&] { return Showing<PassportInfoPopup>() == nullptr && popup->_ctaButton->IsInteractable(); }, 240));

    const Platform::Decimal before = Coins();
    ASSERT_TRUE(TapOn(popup->_ctaButton->gameObject()));
    TapOn(popup->_ctaButton->gameObject(), 2); // a second press claims nothing more
    ASSERT_TRUE(RunUntil([&] { return chestLanded > 0; }, 60 * 15)) << Log().Dump();
    EXPECT_EQ(chest._chestLidOpen, chest._chestLid->sprite());
    ASSERT_TRUE(RunUntil([&] { return closed > 0; }, 120)) << Log().Dump();
    EXPECT_EQ(1, closed);
    EXPECT_EQ(1, chestLanded);
    // The theme's 250 and the chest's coins, each once.
    EXPECT_GT(Coins(), before + Platform::Decimal(250));

    ASSERT_TRUE(
        RunUntil([this] { return Showing<LevelCompletePopup>() == nullptr && Board() != nullptr; }, 600));
    EXPECT_EQ(5, Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel));
    EXPECT_EQ("TravelGameState", game->Report().statesEntered.back());
}

// A player who joined the weekly league wins level 4: after the popup's own page the league page shows by
// itself, counts the level's points in, moves the player's row and previews level 5; its "Next" starts it.
TEST_F(RunnerLevelCompleteTest, InTheWeeklyLeagueTheLeaguePageShowsThePointsAndItsNextStartsTheNextLevel) {
    Platform::Files::WriteAllText(
        Platform::Files::Combine(Platform::Files::persistentDataPath(), "SessionDataV3.json"),
        R"({"CurrentLevel":"4","LCNRL":50})");
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    using Weekly = CoreEvents::WeeklyLeague;
    // The ask pushes the tournament offer; its "Join" starts the join.
    ASSERT_TRUE(Bus().Request<bool>(Weekly::Request_CanUserJoinWeeklyLeague)) << Log().Dump();
    using ZiBPlatform::UI::Leagues::LeagueNotJoinedPopup;
    ASSERT_TRUE(RunUntil([this] { return Showing<LeagueNotJoinedPopup>() != nullptr; }, 600));
    ASSERT_TRUE(TapOn(Showing<LeagueNotJoinedPopup>()->JoinBtn()->gameObject()));
    ASSERT_TRUE(RunUntilAnswered([this] {
        return Bus().Request<bool>(Weekly::Request_IsUserInWeeklyLeague);
    })) << Log().Dump();
    // The joining popup's tokens fall; its button goes on.
    using ZiBPlatform::UI::Leagues::LeagueJoiningPopup;
    if (RunUntil([this] { return Showing<LeagueJoiningPopup>() != nullptr; }, 120)) {
        auto joining = Showing<LeagueJoiningPopup>();
        ASSERT_TRUE(RunUntil(
            [&] { return joining->ContinueBtn() && joining->ContinueBtn()->IsInteractable(); }, 60 * 20));
        ASSERT_TRUE(TapOn(joining->ContinueBtn()->gameObject()));
        ASSERT_TRUE(RunUntil([this] { return Showing<LeagueJoiningPopup>() == nullptr; }, 600));
    }
    // The leaderboard follows the joining; closed, the level goes on.
    using ZiBPlatform::UI::Leagues::LeagueLeaderboardPopup;
    if (RunUntil([this] { return Showing<LeagueLeaderboardPopup>() != nullptr; }, 120)) {
        auto leaderboard = Showing<LeagueLeaderboardPopup>();
        ASSERT_TRUE(RunUntil(
            [&] { return leaderboard->CloseBtn() && leaderboard->CloseBtn()->IsInteractable(); }, 600));
        ASSERT_TRUE(TapOn(leaderboard->CloseBtn()->gameObject()));
    }
    ASSERT_TRUE(RunUntil(
        [this] {
            return !Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue) &&
                   Showing<LeagueLeaderboardPopup>() == nullptr;
        },
        600))
        << Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup);
    const int pointsBefore = Bus().Request<int>(Weekly::Request_WeeklyPlayersTrackedScore);

    auto board = Board();
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);
    RunFrames(60);
    RunnerTests::PlayRecordedMoves(App(), *camera, *board, GameplayTests::Solution(4).Boards[0].Moves);
    ASSERT_TRUE(RunUntil([this] { return Showing<LevelCompletePopup>() != nullptr; }, 60 * 30))
        << Log().Dump();
    auto popup = Showing<LevelCompletePopup>();
    auto& page = *popup->_lcLeague;
    ASSERT_TRUE(RunUntil([&] { return page.LeagueEnabled(); }, 300)) << Log().Dump();
    // A passport tutorial may come first; the page goes on by itself after it.
    using ZiBPlatform::UI::Popups::PassportInfoPopup;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (auto tutorial = Showing<PassportInfoPopup>();
                tutorial && tutorial->CloseBtn() && tutorial->CloseBtn()->IsInteractable()) {
                TapOn(tutorial->CloseBtn()->gameObject());
            }
            return page.AnimationFinished();
        },
        60 * 30))
        << Log().Dump();
    EXPECT_TRUE(page._lcLeagueContent->gameObject().activeInHierarchy());
    EXPECT_EQ("Next", page._ctaButtonText->text());
    const int points = Bus().Request<int>(Weekly::Request_WeeklyScoreForLevel, 4);
    EXPECT_GT(points, 0);
    EXPECT_EQ(Platform::NumberFormat::Format(points, "N0"), page._pointsAwarded->text());
    ASSERT_TRUE(page.PlayerSlot());
    EXPECT_EQ(std::to_string(pointsBefore + points), page.PlayerSlot()->_scoreText->text());
    // The opponents the stand-in served, each row with its name, avatar and frame.
    ASSERT_FALSE(page._leaderboard->Slots().empty());
    for (const auto& row : page._leaderboard->Slots()) {
        ASSERT_TRUE(row->User());
        EXPECT_EQ(row->User()->Un, row->_nameText->text());
        EXPECT_EQ(ZiBPlatform::UI::Profile::AvatarController::AvatarAssetKey(row->User()->A),
                  row->_avatar->AvatarImage()->AssetLookupKey)
            << row->User()->Id;
        EXPECT_TRUE(row->_avatar->FrameImage()->gameObject().activeInHierarchy());
    }

    ASSERT_TRUE(TapOn(page._ctaButton->gameObject()));
    ASSERT_TRUE(
        RunUntil([this] { return Showing<LevelCompletePopup>() == nullptr && Board() != nullptr; }, 600))
        << Log().Dump();
    EXPECT_EQ(5, Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel));
}

// A theme from the backend may have more stamp levels than the popup's template has places. London with
// five, the player's first stamp ever on the fourth: before, that stamp had no place, so no animation
// pushed the passport tutorial and the popup's only button stayed disabled for good. The panel now shows
// five places, stamps the fourth, the tutorial follows, and once it is closed the button ends the level.
TEST_F(RunnerLevelCompleteTest, AFirstStampOnTheFourthOfAThemesFivePlacesEndsInAUsableButton) {
    std::string themes = Platform::PackagedAssets::ReadAllText("backend/themes.json");
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {R"("ThemedLevels": [2, 4], "ThemedLevelPuzzles": [2.0, 4.0])",
              R"("ThemedLevels": [1, 2, 3, 4, 5], "ThemedLevelPuzzles": [1.0, 2.0, 3.0, 4.0, 5.0])"},
             {R"("PassportStampOrder": [1, 2])", R"("PassportStampOrder": [1, 2, 1, 2, 1])"}}) {
        const auto at = themes.find(from);
        ASSERT_NE(std::string::npos, at) << from;
        themes.replace(at, from.size(), to); // London's, the first theme
    }
    server.Themes().SetResponse(themes);
    StartAtLevel(4);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    KeepThePlayerOutOfTheWeeklyLeague();
    int closed = 0;
    Bus().AddEventListener(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed,
                           EventListener(this, "closed", [&closed](const Platform::ArgsPtr&) { ++closed; }));
    auto board = Board();
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(board && camera);
    RunnerTests::PlayRecordedMoves(App(), *camera, *board, GameplayTests::Solution(4).Boards[0].Moves);
    ASSERT_TRUE(RunUntil([this] { return Showing<LevelCompletePopup>() != nullptr; }, 60 * 30))
        << Log().Dump();
    auto popup = Showing<LevelCompletePopup>();
    using ZiBPlatform::UI::Popups::PassportInfoPopup;
    ASSERT_TRUE(RunUntil([this] { return Showing<PassportInfoPopup>() != nullptr; }, 60 * 10))
        << Log().Dump();
    const auto& places = popup->_lcPassportStamps->_stampImages;
    const auto shown = std::count_if(places.begin(), places.end(),
                                     [](const auto& place) { return place->gameObject().activeSelf(); });
    EXPECT_EQ(5, shown);
    ASSERT_GE(places.size(), 5u);
    EXPECT_NE("stamp_blank", places[3]->AssetLookupKey) << "the fourth place is stamped";
    EXPECT_EQ("stamp_blank", places[4]->AssetLookupKey);
    ASSERT_TRUE(FinishTheLevelCompletePopup()) << Log().Dump();
    ASSERT_TRUE(RunUntil([&] { return closed > 0; }, 600)) << Log().Dump();
    EXPECT_EQ(1, closed);
}

} // namespace
