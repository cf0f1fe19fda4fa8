// "LobbyScreen" from its template over a bus that answers what the settings, game, theme, rewards and
// popups managers would, on the manual clock.
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Speedometer.h"
#include "TGDataAccess/Models/Theme.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::Screens::LobbyScreen;

// The answers read the members below at the time of each request, so a test changes a field and
// the next request sees it without registering anything again. An open screen keeps what it has
// shown until it asks again.
class LobbyScreenTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        ZiBPlatform::UI::Utils::ProgressBar::RegisterTemplate();
        ZiBPlatform::UI::Utils::Speedometer::RegisterTemplate();
        // Open instantiates by template key, so all three templates have to be registered before
        // it is called.
        LobbyScreen::RegisterTemplate();
        // The pointer is wrapped at request time. After levelData.reset() the request is still
        // answered, but with a null pointer.
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
               [this] { return Platform::Value(levelData); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings,
               [this] { return Platform::Value(rewards); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings,
               [this] { return Platform::Value(leagues); });
        Answer(CoreEvents::Game::Request_CurrentGameLevel, [this] { return Platform::Value(level); });
        Answer(ZiBPlatformEvents::Theme::Request_CurrentThemeData, [this] { return Platform::Value(theme); });
        Answer(ZiBPlatformEvents::Theme::Request_CurrentLobbyBG,
               [this] { return Platform::Value(background); });
        Answer(CoreEvents::Rewards::BonusWheel::Request_BonusWheelLevelsRequiredToUnlock,
               [this] { return Platform::Value(left); });
        Answer(CoreEvents::Rewards::BonusWheel::Request_BonusWheelLevelUnlockAmount,
               [this] { return Platform::Value(total); });
        Answer(CoreEvents::UI::Request_IsPopupShowingOrInQueue,
               [this] { return Platform::Value(popupShowing); });
        // The only answer here that does not follow a member: the multiplier is 1 for whatever
        // level is asked about.
        Answer(CoreEvents::WeeklyLeague::Request_WeeklyMultiplierForLevel,
               [] { return Platform::Value(1.0f); });
        theme->LevelCount = 20;
        // Only these four events are counted. Fired on another key gives 0 even if the screen
        // raised it, so a test for a new event must add its key here.
        for (auto key : {CoreEvents::GameLobby::Trigger_LobbyPing,
                         ZiBPlatformEvents::LobbyActions::Trigger_OpenBonusWheel,
                         ZiBPlatformEvents::LobbyActions::Trigger_PlayCurrentLevel,
                         CoreEvents::Analytics::Trigger_AnalyticEvent}) {
            const std::string name(key.Text());
            Bus().AddEventListener(key,
                                   EventListener(this, name, [this, name](const Platform::ArgsPtr& args) {
                                       // Only the count is kept. The arguments are disposed of at
                                       // once, so a test cannot look into them afterwards.
                                       ++fired[name];
                                       Extensions::Dispose(args);
                                   }));
        }
    }

    // For answers that need no arguments: they are disposed of before the answer is worked out. A
    // request may come without arguments, hence the null check.
    void Answer(EventKey key, std::function<Platform::Value()> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     if (args) {
                                         Extensions::Dispose(args);
                                     }
                                     return answer();
                                 }));
    }
    // An event that never fired reads as 0, because the map lookup inserts a zero for a missing
    // key. That insertion is also why this method cannot be const.
    int Fired(EventKey key) { return fired[std::string(key.Text())]; }

    // The object is activated before Initialize, so the work done on enable comes first. Each call
    // makes another instance and destroys none, so a test that opens two screens has both
    // listening on the bus.
    std::shared_ptr<LobbyScreen> Open() {
        auto root = Platform::Templates::Instantiate(LobbyScreen::TemplateKey);
        root->SetActive(true);
        auto screen = root->GetComponent<LobbyScreen>();
        screen->Initialize(std::make_shared<Platform::Args>());
        return screen;
    }
    float TooltipAlpha(const LobbyScreen& screen) {
        return screen._bonusWheelTooltip->GetComponent<Platform::UI::CanvasGroup>()->alpha();
    }

    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levelData =
        std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>();
    std::shared_ptr<VIDazedize::Settings::RewardsSettingsBase> rewards =
        std::make_shared<VIDazedize::Settings::RewardsSettingsBase>();
    std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase> leagues =
        std::make_shared<VIDazedize::Settings::LeaguesSettingsBase>();
    std::shared_ptr<TGDataAccess::Models::Theme> theme = std::make_shared<TGDataAccess::Models::Theme>();
    int level = 3;
    std::string background = "theme_london_lobbyBG";
    // Levels still to complete before a spin, out of total. The defaults mean 10 - 3 = 7 levels
    // done.
    int left = 3;
    int total = 10;
    bool popupShowing = false;
    std::map<std::string, int> fired;
};

TEST_F(LobbyScreenTest, TheScreenShowsTheThemesBackgroundTheMapAndAPlayThatPlays) {
    auto screen = Open();
    EXPECT_EQ(background, screen->_themeBG->sprite());
    EXPECT_TRUE(screen->_playGameButton->IsInteractable());
    EXPECT_EQ(1, Fired(CoreEvents::Analytics::Trigger_AnalyticEvent)) << "Lobby_loaded on enable";
    screen->_playGameButton->onClick().Invoke();
    EXPECT_EQ(1, Fired(ZiBPlatformEvents::LobbyActions::Trigger_PlayCurrentLevel));
    // The content fades in, so it is waited for instead of being checked right after opening.
    ASSERT_TRUE(RunUntil([&] { return screen->_contentCanvasGroup->alpha() >= 1.0f; }, 30));

    background = "theme_paris_lobbyBG";
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeLobbyImageHasChanged);
    EXPECT_EQ(background, screen->_themeBG->sprite());
    // An empty name is the answer for no image. The screen must then leave the sprite it already
    // has.
    background.clear();
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeLobbyImageHasChanged);
    EXPECT_EQ("theme_paris_lobbyBG", screen->_themeBG->sprite()) << "none keeps the last";

    level = 91;
    // Nothing tells the open screen that the level has changed, so the Play button is checked on a
    // new one.
    auto past = Open();
    EXPECT_FALSE(past->_playGameButton->IsInteractable()) << "level 91 of 90";
}

TEST_F(LobbyScreenTest, TheBonusWheelShowsItsProgressOrItsSpin) {
    struct Case {
        int left;
        int total;
        const char* text;
        float bar;
        bool spin;
    };
    // Progress is total - left: 3 left of 10 gives 7/10 and a bar of 0.7. With 0 of 0 the bar must
    // be 0 and not the result of a division by zero, yet the spin is offered, since no levels are
    // left. Both zero-left rows show the spin button in place of the progress.
    const Case cases[] = {
        {3, 10, "7/10", 0.7f, false}, {0, 0, "0/0", 0.0f, true}, {0, 10, "10/10", 1.0f, true}};
    for (const auto& c : cases) {
        left = c.left;
        total = c.total;
        auto screen = Open();
        EXPECT_EQ(c.text, screen->_bonusWheelProgressText->text()) << c.left << " of " << c.total;
        EXPECT_FLOAT_EQ(c.bar, screen->_bonusWheelProgressBar->Value()) << c.left << " of " << c.total;
        EXPECT_EQ(c.spin, screen->_bonusWheelSpinButton->activeSelf());
        EXPECT_EQ(!c.spin, screen->_bonusWheelProgressParent->activeSelf());
        // Each screen goes before the next case changes the counts, so only one is listening at a
        // time.
        Platform::Destroy(screen->gameObjectPtr());
    }
    // The format string is passed through fmt::runtime, which moves its check from compile time to
    // run time.
    EXPECT_EQ("Complete 3 more<br>levels to spin", fmt::format(fmt::runtime(LobbyScreen::TooltipString), 3));
}

TEST_F(LobbyScreenTest, BeforeASpinIsDueTheWheelButtonShowsTheTooltipForThreeSeconds) {
    auto screen = Open();
    EXPECT_EQ("Complete 3 more<br>levels to spin", screen->_bonusWheelTooltipText->text());
    // Three levels are still left, so the click may show the tooltip but must not ask for the
    // wheel to open.
    screen->_bonusWheelButton->onClick().Invoke();
    EXPECT_EQ(0, Fired(ZiBPlatformEvents::LobbyActions::Trigger_OpenBonusWheel));
    // The tooltip is sampled 0.5, 2.9 and 3.4 seconds after the click, which brackets the three
    // seconds and leaves room for the fades.
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(1.0f, TooltipAlpha(*screen));
    AdvanceSeconds(2.4);
    EXPECT_FLOAT_EQ(1.0f, TooltipAlpha(*screen));
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(0.0f, TooltipAlpha(*screen));

    // A spin elsewhere brings the wheel's progress up to date; with none left the button opens the wheel.
    left = 0;
    // Changing left does nothing to the open screen by itself. This event is what makes it ask
    // again.
    Bus().Trigger(CoreEvents::Rewards::BonusWheel::Trigger_BonusWheelWasSpun);
    EXPECT_TRUE(screen->_bonusWheelSpinButton->activeSelf());
    screen->_bonusWheelButton->onClick().Invoke();
    EXPECT_EQ(1, Fired(ZiBPlatformEvents::LobbyActions::Trigger_OpenBonusWheel));
}

TEST_F(LobbyScreenTest, TheLobbyPingsEverySecondExceptWhileAPopupShows) {
    auto screen = Open();
    // Pings are due at 1, 2 and 3 seconds. The extra 0.05 keeps the third one clear of rounding at
    // the boundary.
    AdvanceSeconds(3.05);
    EXPECT_EQ(3, Fired(CoreEvents::GameLobby::Trigger_LobbyPing));
    popupShowing = true;
    AdvanceSeconds(5.0);
    EXPECT_EQ(3, Fired(CoreEvents::GameLobby::Trigger_LobbyPing)) << "none while the popup shows";
    popupShowing = false;
    // Pings skipped during the five seconds are not made up for: the count goes from 3 to 4, not
    // to 9.
    AdvanceSeconds(1.0);
    EXPECT_EQ(4, Fired(CoreEvents::GameLobby::Trigger_LobbyPing)) << "again within a second";
}

TEST_F(LobbyScreenTest, TheLeaguesSettingDecidesTheGaugeAndTheMultiplierButton) {
    leagues->IsLeaguesEnabled = false;
    auto off = Open();
    EXPECT_FALSE(off->_speedometer->gameObject().activeSelf());
    EXPECT_FALSE(off->_multiplierBtn->gameObject().activeSelf());
    // Both screens share this settings object, but the flag is changed between the two openings,
    // so each opens with its own value.
    leagues->IsLeaguesEnabled = true;
    auto on = Open();
    EXPECT_TRUE(on->_speedometer->gameObject().activeSelf());
    // Leagues being enabled is enough for the gauge but not for the multiplier button, so the two
    // do not hang on one condition.
    EXPECT_FALSE(on->_multiplierBtn->gameObject().activeSelf()) << "not in a league";
}

TEST_F(LobbyScreenTest, WithoutLevelSettingsTheScreenStaysAsLaidOut) {
    // The background request would still be answered, so the empty sprite below shows that the
    // screen stopped before using it. The count of one also catches an error logged twice.
    levelData.reset();
    auto screen = Open();
    EXPECT_TRUE(screen->_themeBG->sprite().empty());
    EXPECT_EQ(1u, Log().Count(Platform::LogType::Error, "Failed to get LevelDataSettings")) << Log().Dump();
}

} // namespace
