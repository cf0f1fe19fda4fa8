// From the start of the game to the second level: the loading state, the lobby, the play button, the first
// level won only by touches on the real engine, the level-complete popup, and the next level.

#include "Scripts/PlatformCore/Managers/States/GameStateTestFixture.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace LevelStateTests;
using VIDazedize::Events::CoreEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::States::LobbyState;
using ZiBPlatform::States::TravelGameState;
namespace Types = ZiBPlatform::States::GameStateTypes;

class PlayThroughTest : public GameStateFixture {
protected:
    // The analytics entries ("name|prop=value,...") of one event.
    std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> found;
        std::copy_if(analytics.begin(), analytics.end(), std::back_inserter(found),
                     [&name](const std::string& entry) { return entry.rfind(name + "|", 0) == 0; });
        return found;
    }
};

TEST_F(PlayThroughTest, FromLoadingThroughTheLobbyToTheSecondLevelByTouchesAlone) {
    RecordAnalytics();
    ASSERT_EQ(&Types::LoadingGameState, &gameManager->CurrentGameState()->StateType());

    // Loading ends when both the bar and the splash are done; a returning player goes to the lobby.
    Fire(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
    Fire(CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing);
    ASSERT_TRUE(RunUntil([this] {
        return std::dynamic_pointer_cast<LobbyState>(gameManager->CurrentGameState()) != nullptr;
    }));

    // The lobby screen's play button.
    Fire(ZiBPlatformEvents::LobbyActions::Trigger_PlayCurrentLevel);
    state = std::dynamic_pointer_cast<TravelGameState>(gameManager->CurrentGameState());
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->ShowInterstitialAdOnStart());
    FollowEngine();
    ASSERT_TRUE(PlayingLevel(1));

    PlayBuiltInLevel(1);
    ASSERT_TRUE(RunUntil(
        [this] { return std::count(popups.begin(), popups.end(), TravelGameState::LevelCompletePopup) == 1; },
        900));
    EXPECT_EQ(2, currentLevel) << "the player's level moved on";

    Fire(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed);
    ASSERT_TRUE(PlayingLevel(2));
    EXPECT_EQ(state, gameManager->CurrentGameState());
    EXPECT_EQ(1, gameManager->StateCount(Types::LobbyState));
    EXPECT_EQ(1, gameManager->StateCount(Types::TravelGameState));

    // The level analytics of the travel state (no suffix), each level started once and the first board
    // completed at its first attempt.
    const auto starts = Sent("LevelStarted");
    ASSERT_EQ(2u, starts.size());
    EXPECT_NE(std::string::npos, starts[0].find("level=1,"));
    EXPECT_NE(std::string::npos, starts[1].find("level=2,"));
    EXPECT_NE(std::string::npos, starts[0].find("gameType=Travel"));
    const auto completed = Sent("PuzzleCompleted");
    ASSERT_EQ(1u, completed.size());
    EXPECT_NE(std::string::npos, completed[0].find("level=1,"));
    EXPECT_NE(std::string::npos, completed[0].find("attemptsThisSession=1,"));
    EXPECT_EQ(1u, Sent("LevelCompleted").size());
}

} // namespace
