// The lobby end to end on the manual clock against the stand-in: a returning player's second start ends in
// the lobby with the theme's background, the level map, Play and the top bar; Play starts the level by a
// touch through the UI hit test; the top bar goes out on the gameplay screen and comes back on the lobby.
#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "References.h"
#include "RunnerGameFixture.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Lobby/LobbyMapController.h"
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"

#include <any>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::Lobby::LobbyTopBar;
using ZiBPlatform::UI::Screens::GameplayScreen;
using ZiBPlatform::UI::Screens::LobbyScreen;

class RunnerLobbyTest : public RunnerTests::RunnerGameFixture {
protected:
    // Found while it shows (a search passes over switched-off objects), then kept.
    std::shared_ptr<LobbyTopBar> TopBar() {
        if (!bar || bar->IsDestroyed()) {
            bar = App().ActiveScene().FindObjectOfType<LobbyTopBar>();
        }
        return bar;
    }

    // The bar is in and its fade has ended.
    bool TopBarIn() {
        auto bar = TopBar();
        return bar && bar->IsShowing && bar->gameObject().activeInHierarchy() && bar->_canvasGroup &&
               bar->_canvasGroup->alpha() >= 1.0f;
    }
    bool TopBarOut() {
        auto bar = TopBar();
        return bar && !bar->IsShowing && !bar->gameObject().activeInHierarchy();
    }

    // In the lobby with the day's reward claimed, the screen's fade-in over and the bar in.
    std::shared_ptr<LobbyScreen> EnterTheLobby() {
        EXPECT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
        EXPECT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
        EXPECT_TRUE(RunUntil([this] {
            auto lobby = Showing<LobbyScreen>();
            return lobby && lobby->_contentCanvasGroup->alpha() >= 1.0f && TopBarIn();
        })) << Log().Dump();
        return Showing<LobbyScreen>();
    }

    std::shared_ptr<LobbyTopBar> bar;
};

TEST_F(RunnerLobbyTest, AReturningPlayersSecondStartEndsInTheLobbyThatLooksAsItsReference) {
    auto lobby = EnterTheLobby();
    ASSERT_TRUE(lobby);
    // The current theme's background, the map window at level 1 and Play.
    EXPECT_FALSE(lobby->_themeBG->sprite().empty());
    EXPECT_EQ(
        Bus().Request<std::string>(ZiBPlatform::Events::ZiBPlatformEvents::Theme::Request_CurrentLobbyBG),
        lobby->_themeBG->sprite());
    ASSERT_TRUE(lobby->_mapController);
    EXPECT_TRUE(lobby->_mapController->_defaultMap->activeInHierarchy());
    const auto& icons = lobby->_mapController->_visibleLevels;
    ASSERT_EQ(5u, icons.size());
    EXPECT_TRUE(icons[0]->IsSelected());
    EXPECT_EQ("1", icons[0]->_levelNumbers[0]->text());
    EXPECT_EQ("5", icons[4]->_levelNumbers[0]->text());
    EXPECT_TRUE(lobby->_playGameButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(lobby->_playGameButton->IsInteractable());

    Platform::SceneDrawer drawer;
    RunnerTests::ExpectMatchesReference(
        drawer.Draw(App().ActiveScene(), RunnerTests::kPictureWidth, RunnerTests::kPictureHeight), "Lobby");
}

TEST_F(RunnerLobbyTest, PlayStartsTheCurrentLevelByATouchAndTheTopBarFollowsTheScreens) {
    auto lobby = EnterTheLobby();
    ASSERT_TRUE(lobby);
    std::vector<int> started;
    Bus().AddEventListener(CoreEvents::Gameplay::Trigger_PuzzleStarted,
                           EventListener(this, "started", [&started](const Platform::ArgsPtr& args) {
                               started.push_back((*args)[1].As<int>());
                               Extensions::Dispose(args);
                           }));
    ASSERT_TRUE(TapOn(lobby->_playGameButton->gameObject())) << Log().Dump();
    ASSERT_TRUE(RunUntil([&] { return !started.empty() && Showing<GameplayScreen>() != nullptr; }, 1200))
        << Log().Dump();
    EXPECT_EQ(std::vector<int>{1}, started);
    ASSERT_TRUE(RunUntil([this] { return TopBarOut(); })) << "the bar stays on the gameplay screen";

    // Leaving the level goes back to the lobby, where the bar comes in again.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_GameQuit);
    ASSERT_TRUE(RunUntil([this] { return Showing<LobbyScreen>() != nullptr && TopBarIn(); }, 1200))
        << Log().Dump();
}

// A balance request on the lobby (a prize flying in) lifts the bar above the popups for its seconds. Play
// within them, and a popup over the level when they ran out: the request's return under the popups brought
// the lobby's bar, settings button and all, back over the gameplay screen. It stays out there.
TEST_F(RunnerLobbyTest, ABalanceRequestPendingAtPlayNeverBringsTheBarBackOverTheLevel) {
    DatesFollowTheLoop();
    auto lobby = EnterTheLobby();
    ASSERT_TRUE(lobby);
    Bus().Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, 2.0f);
    ASSERT_TRUE(TapOn(lobby->_playGameButton->gameObject())) << Log().Dump();
    std::shared_ptr<GameplayScreen> screen;
    ASSERT_TRUE(
        RunUntil([&] { return (screen = Showing<GameplayScreen>()) != nullptr && TopBarOut(); }, 1200))
        << Log().Dump();
    ASSERT_TRUE(RunUntil([&] { return screen->PauseButton()->IsInteractable(); }, 600));
    ASSERT_TRUE(TapOn(screen->PauseButton()->gameObject()));
    ASSERT_TRUE(
        RunUntil([this] { return Bus().Request<bool>(CoreEvents::UI::Request_IsBlockerShowing); }, 120));
    App().AdvanceSeconds(3.0);
    RunFrames(60);
    EXPECT_TRUE(TopBarOut()) << "the bar over the level";
}

} // namespace
