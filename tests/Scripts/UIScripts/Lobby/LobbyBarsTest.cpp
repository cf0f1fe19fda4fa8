// The lobby's bars, level map, medallion and swipe detector from their builders over a bus that answers what
// the league, theme and settings managers would.
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Lobby/LobbyBottomBar.h"
#include "Scripts/UIScripts/Lobby/LobbyMapController.h"
#include "Scripts/UIScripts/Lobby/MultiplierAdMedallion.h"
#include "Scripts/UIScripts/UiUtils/SwipeDetector.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"
#include "TGDataAccess/Models/Theme.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using TGDataAccess::Models::LevelTypeDescriptor;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::Lobby::LobbyBottomBar;
using ZiBPlatform::UI::Lobby::LobbyMapController;
using ZiBPlatform::UI::Lobby::MultiplierAdMedallion;
using ZiBPlatform::UI::Utils::SwipeDetector;

// The request answers read kinds and stamp through this at the moment of each request, so a test
// may change either between two CreateMap calls and the next call sees the new value. fired holds
// the counts that Count collects, keyed by the event's text.
class LobbyBarsTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        root = Platform::SceneObject::Create("Screen");
        root->AddComponent<Platform::UI::RectTransform>();
        root->AddComponent<Platform::UI::Canvas>();
        Answer(CoreEvents::WeeklyLeague::Request_WeeklyLevelTypeDescriptorForLevel,
               [this](const Platform::ArgsPtr& args) {
                   const int level = Extensions::GetNextArg<int>(args);
                   auto kind = kinds.find(level);
                   // A level missing from kinds is Themed, so a test enters just the levels that
                   // differ: with kinds[3] = Hard, level 3 is answered Hard and level 5 Themed.
                   return Platform::Value(kind == kinds.end() ? LevelTypeDescriptor::Themed : kind->second);
               });
        Answer(ZiBPlatformEvents::Theme::Request_CurrentStamp,
               [this](const Platform::ArgsPtr&) { return Platform::Value(stamp); });
    }
    void TearDown() override {
        // The touchscreen state is static and outlives the fixture. A test that ended between
        // Press and Release would otherwise leave the finger down for the next one.
        Platform::Touchscreen::Reset();
        CoreTestFixture::TearDown();
    }

    // Wraps a plain function as the request listener for key. The answer runs first because it may
    // read its arguments through the cursor, as GetNextArg does above; only then is the cursor
    // released. args can be null, hence the check.
    void Answer(EventKey key, std::function<Platform::Value(const Platform::ArgsPtr&)> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     auto value = answer(args);
                                     if (args) {
                                         args->ReleaseCursor();
                                     }
                                     return value;
                                 }));
    }
    void Count(EventKey key) {
        const std::string name(key.Text());
        Bus().AddEventListener(key, EventListener(this, name, [this, name](const Platform::ArgsPtr& args) {
                                   ++fired[name];
                                   Extensions::Dispose(args);
                               }));
    }
    // Reads zero for a key that has not fired, since operator[] inserts a zero entry. The same
    // zero comes back for a key that was never passed to Count, so an expected 0 means something
    // only after Count was called for it.
    int Fired(EventKey key) { return fired[std::string(key.Text())]; }

    static std::shared_ptr<TGDataAccess::Models::Theme> ThemeOf(int levels) {
        auto theme = std::make_shared<TGDataAccess::Models::Theme>();
        theme->LevelCount = levels;
        return theme;
    }
    // Collects the first number label of each active icon, in icon order. Hidden icons are left
    // out, so the list can be shorter than _visibleLevels: with three levels available it is 1, 2,
    // 3.
    static std::vector<std::string> Shown(const LobbyMapController& map) {
        std::vector<std::string> shown;
        for (const auto& icon : map._visibleLevels) {
            if (icon->gameObject().activeSelf()) {
                shown.push_back(icon->_levelNumbers[0]->text());
            }
        }
        return shown;
    }

    std::shared_ptr<Platform::SceneObject> root;
    std::map<int, LevelTypeDescriptor> kinds;
    std::string stamp = "theme_london_stamp";
    std::map<std::string, int> fired;
};

// The window starts one level before the current one but stays inside the theme and the available
// levels. Level 7 gives 6 to 10; level 20 ends its theme, so the window is pushed back to 16 to
// 20; level 21 opens the next theme and starts the window itself; level 10 of 12 is pushed back to
// 8 to 12.
TEST_F(LobbyBarsTest, TheMapWindowFollowsTheCurrentLevelInItsTheme) {
    struct Case {
        int current;
        int available;
        int themeLevels;
        std::vector<std::string> shown;
        int selected; // -1: none
        // Fill of the path, the selected index divided by five: index 1 gives 0.2 and index 4
        // gives 0.8. The divisor stays five even when three icons show, as the row for level 2 of
        // 3 expects 0.2.
        float path;
    };
    const Case cases[] = {
        {1, 90, 20, {"1", "2", "3", "4", "5"}, 0, 0.0f},
        {2, 90, 20, {"1", "2", "3", "4", "5"}, 1, 0.2f},
        {7, 90, 20, {"6", "7", "8", "9", "10"}, 1, 0.2f},
        {20, 90, 20, {"16", "17", "18", "19", "20"}, 4, 0.8f},
        {21, 90, 20, {"21", "22", "23", "24", "25"}, 0, 0.0f},
        {10, 12, 20, {"8", "9", "10", "11", "12"}, 2, 0.4f},
        // More icons than levels: from level 1, the icons past the last level hidden.
        {2, 3, 20, {"1", "2", "3"}, 1, 0.2f},
        // A theme without levels counts as one level a theme.
        {4, 90, 0, {"3", "4", "5", "6", "7"}, 1, 0.2f},
    };
    for (const auto& c : cases) {
        auto map = LobbyMapController::Build(root);
        map->CreateMap(c.current, c.available, ThemeOf(c.themeLevels), false);
        EXPECT_EQ(c.shown, Shown(*map)) << "level " << c.current << " of " << c.available;
        // Goes over the hidden icons too, so that one of those being selected would also fail.
        for (std::size_t i = 0; i < map->_visibleLevels.size(); ++i) {
            EXPECT_EQ(static_cast<int>(i) == c.selected, map->_visibleLevels[i]->IsSelected())
                << c.current << " icon " << i;
        }
        EXPECT_FLOAT_EQ(c.path, map->_path->fillAmount()) << c.current;
        EXPECT_TRUE(map->_defaultMap->activeSelf());
        EXPECT_FALSE(map->_completedMap->activeSelf());
        EXPECT_TRUE(map->_stampBG->gameObject().activeSelf());
        EXPECT_EQ(stamp, map->_stampBG->sprite());
        Platform::Destroy(map->gameObjectPtr());
    }
}

TEST_F(LobbyBarsTest, PastTheLastLevelOrInReplayTheCompletedMapShowsAndTheIconsStay) {
    auto map = LobbyMapController::Build(root);
    map->CreateMap(10, 12, ThemeOf(20), false);
    const auto before = Shown(*map);
    // Set after the first CreateMap; the kind is requested anew for level 13, and that is what
    // turns on the boss label.
    kinds[13] = LevelTypeDescriptor::Boss;
    map->CreateMap(13, 12, ThemeOf(20), false);
    EXPECT_EQ(before, Shown(*map));
    EXPECT_FALSE(map->_defaultMap->activeSelf());
    EXPECT_FALSE(map->_clouds->activeSelf());
    EXPECT_TRUE(map->_completedMap->activeSelf());
    EXPECT_TRUE(map->_bossModeLabel->activeSelf());
    EXPECT_FALSE(map->_travelModeLabel->activeSelf());

    // Level 5 is well within the 12 available, so the replay flag alone brings up the replay map
    // here. It must also take down the completed map left by the call before.
    map->CreateMap(5, 12, ThemeOf(20), true);
    EXPECT_TRUE(map->_completedMapReplay->activeSelf());
    EXPECT_FALSE(map->_completedMap->activeSelf());
    EXPECT_EQ(before, Shown(*map));
}

// The state arrays share one order, as the checks show: index 0 is upcoming, 1 completed, 2
// current. The kind selects the array and the state the entry, so a current hard level lights
// _hardStates[2] and leaves _defaultStates[2] off.
TEST_F(LobbyBarsTest, AnIconShowsItsKindAndStateAndOnlyTheCurrentOnePlays) {
    kinds[3] = LevelTypeDescriptor::Hard;
    kinds[4] = LevelTypeDescriptor::Boss;
    Count(ZiBPlatformEvents::LobbyActions::Trigger_PlayCurrentLevel);
    auto map = LobbyMapController::Build(root);
    map->CreateMap(3, 90, ThemeOf(20), false);
    const auto& icons = map->_visibleLevels; // levels 2..6
    EXPECT_TRUE(icons[0]->_defaultStates[1]->activeSelf()) << "level 2 completed";
    EXPECT_TRUE(icons[1]->_hardStates[2]->activeSelf()) << "level 3 current and hard";
    EXPECT_FALSE(icons[1]->_defaultStates[2]->activeSelf());
    EXPECT_TRUE(icons[2]->_bossStates[0]->activeSelf()) << "level 4 upcoming boss";
    EXPECT_TRUE(map->_hardModeLabel->activeSelf());
    EXPECT_EQ(1, ZiBPlatform::UI::Lobby::LobbyLevelIcon::GetArryindexForState(true, true));

    // icons[2] is level 4, not yet reached, and its press must fire nothing; the count rises with
    // icons[1], the current level 3.
    icons[2]->_button->onClick().Invoke();
    EXPECT_EQ(0, Fired(ZiBPlatformEvents::LobbyActions::Trigger_PlayCurrentLevel));
    icons[1]->_button->onClick().Invoke();
    EXPECT_EQ(1, Fired(ZiBPlatformEvents::LobbyActions::Trigger_PlayCurrentLevel));

    stamp.clear();
    map->CreateMap(3, 90, ThemeOf(20), false);
    EXPECT_FALSE(map->_stampBG->gameObject().activeSelf()) << "no stamp, none shown";
}

TEST_F(LobbyBarsTest, ABarButtonFiresItsKeyOnlyAfterTheOutAnimationsAndTheOwnOneNothing) {
    Count(CoreEvents::Payments::Trigger_OpenShopScreen);
    Count(ZiBPlatformEvents::LobbyActions::Trigger_OpenMapScreen);
    Count(ZiBPlatformEvents::LobbyActions::Trigger_PassportScreen);
    auto bar = LobbyBottomBar::Build(root, LobbyBottomBar::ButtonTypes::Lobby, nullptr);
    RunFrames(1);
    bar->_mapScreenButton->onClick().Invoke();
    // Sixty frames are one second, four times the bar's 0.25 s slide, so a late event would have
    // shown by now.
    RunFrames(60);
    EXPECT_EQ(0, Fired(ZiBPlatformEvents::LobbyActions::Trigger_OpenMapScreen)) << "the bar's own screen";

    bar->_passportButton->onClick().Invoke();
    ASSERT_EQ(1, bar->PressesUnderWay());
    // Three frames are 0.05 s, well short of the 0.25 s slide, which takes about 15 frames. The
    // limit of 120 frames below is two seconds and merely bounds the wait.
    RunFrames(3);
    EXPECT_EQ(0, Fired(ZiBPlatformEvents::LobbyActions::Trigger_PassportScreen)) << "still going out";
    ASSERT_TRUE(
        RunUntil([&] { return Fired(ZiBPlatformEvents::LobbyActions::Trigger_PassportScreen) == 1; }, 120));
    // The bar's slide (0.25 s) is the longer part; frames are 1/60 s.
    EXPECT_EQ(0, bar->PressesUnderWay());

    // Without the bar's own animation and the content, the button's out duration alone.
    bar->_outAnimationObj.reset();
    bar->_shopButton->onClick().Invoke();
    ASSERT_TRUE(RunUntil([&] { return Fired(CoreEvents::Payments::Trigger_OpenShopScreen) == 1; }, 120));
}

TEST_F(LobbyBarsTest, APressUnderWayEndsSilentlyWithItsBar) {
    Count(ZiBPlatformEvents::LobbyActions::Trigger_PassportScreen);
    auto bar = LobbyBottomBar::Build(root, LobbyBottomBar::ButtonTypes::Shop, nullptr);
    RunFrames(1);
    bar->_passportButton->onClick().Invoke();
    // Destroyed with the press still pending. The second that follows outlasts the out animation,
    // so neither the event nor an error from a continuation using the dead bar may appear.
    Platform::Destroy(bar->gameObjectPtr());
    RunFrames(60);
    EXPECT_EQ(0, Fired(ZiBPlatformEvents::LobbyActions::Trigger_PassportScreen));
    EXPECT_EQ(0u, Log().Count(Platform::LogType::Error)) << Log().Dump();
}

TEST_F(LobbyBarsTest, TheMedallionShowsTheSettingsAndShakesOnlyWhileTheMultiplierRuns) {
    // Must come before end is computed, so that the end time and the network time answered later
    // move with the simulated loop.
    DatesFollowTheLoop();
    bool active = false;
    const auto end = Platform::DateTime::UtcNow() + Platform::TimeSpan::FromSeconds(600);
    Answer(CoreEvents::WeeklyLeague::Request_IsWeeklyAdMultiplierActive,
           [&active](const Platform::ArgsPtr&) { return Platform::Value(active); });
    Answer(CoreEvents::WeeklyLeague::Request_IsWeeklyAdMultiplierEndTime,
           [end](const Platform::ArgsPtr&) { return Platform::Value(end); });
    Answer(CoreEvents::Time::Request_NetworkTime,
           [](const Platform::ArgsPtr&) { return Platform::Value(Platform::DateTime::UtcNow()); });
    auto medallion = MultiplierAdMedallion::Build(root, {0.0f, 0.0f});
    EXPECT_EQ("x2", medallion->_multiplierText->text());
    EXPECT_EQ("10 min", medallion->_lengthText->text());
    EXPECT_TRUE(medallion->_inactiveLabel->activeSelf());
    EXPECT_FALSE(medallion->_timerContainer->activeSelf());
    // No shake exists yet, so CardShake is null. Once the multiplier has run it stays non-null and
    // merely stops playing, which the last check of the test relies on.
    EXPECT_FALSE(medallion->CardShake()) << "no shake while inactive";

    active = true;
    Count(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueAdMultiplierChanged);
    Bus().Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueAdMultiplierChanged);
    EXPECT_TRUE(medallion->_timerContainer->activeSelf());
    EXPECT_FALSE(medallion->_inactiveDarkener->activeSelf());
    ASSERT_TRUE(medallion->CardShake());
    EXPECT_TRUE(medallion->CardShake()->IsPlaying());
    // Still after two seconds' delay, then a second of shaking, every three seconds.
    AdvanceSeconds(1.5);
    EXPECT_FLOAT_EQ(0.0f, medallion->_cardRT->localEulerAngles().z);
    // 2.5 s in all, halfway through the shake that runs from 2 to 3 s. The two further steps reach
    // 4.5 s, past the first three-second round, so a shake still playing there has restarted.
    AdvanceSeconds(1.0);
    EXPECT_NE(0.0f, medallion->_cardRT->localEulerAngles().z);
    AdvanceSeconds(1.0);
    AdvanceSeconds(1.0);
    EXPECT_TRUE(medallion->CardShake()->IsPlaying()) << "restarted after its shake";

    // Its end fires the change once more; then inactive, the shake rests at its start.
    AdvanceSeconds(600.0);
    RunFrames(2);
    active = false;
    Bus().Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueAdMultiplierChanged);
    // The test fires the event twice, and the medallion once when the clock passes the 600 s end,
    // at 604.5 s after the steps above. A lower bound is used, so further firings are allowed.
    EXPECT_GE(Fired(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueAdMultiplierChanged), 3);
    EXPECT_TRUE(medallion->_inactiveLabel->activeSelf());
    EXPECT_FALSE(medallion->CardShake()->IsPlaying());
}

// The threshold lies between 50 and 70 px, and the horizontal distance must exceed the vertical
// one: 80 by 80 raises nothing. Without DetectSwipeAfterRelease each swipe restarts the measuring,
// so 500 to 430 to 360 raises Left twice. With it, the steps of 40 and 30 px add up to 70 and
// raise Right once.
TEST_F(LobbyBarsTest, ASwipeIsAHorizontalDragBeyondTheThreshold) {
    struct Case {
        const char* what;
        std::vector<Platform::Vector2> path; // pressed at the first, moved through the rest, released
        bool afterRelease;
        std::vector<SwipeDetector::SwipeDirection> raised;
    };
    using D = SwipeDetector::SwipeDirection;
    const Case cases[] = {
        {"50 px", {{500, 500}, {450, 500}}, false, {}},
        {"70 px left", {{500, 500}, {430, 500}}, false, {D::Left}},
        {"70 px and 70 more", {{500, 500}, {430, 500}, {360, 500}}, false, {D::Left, D::Left}},
        {"70 px right on release", {{500, 500}, {540, 500}, {570, 500}}, true, {D::Right}},
        {"equal distances", {{500, 500}, {580, 580}}, false, {}},
        {"vertical", {{500, 500}, {500, 600}}, false, {}},
    };
    for (const auto& c : cases) {
        auto object = Platform::SceneObject::Create("Swipes");
        auto detector = object->AddComponent<SwipeDetector>();
        detector->DetectSwipeAfterRelease = c.afterRelease;
        std::vector<D> raised;
        detector->SwipeDetected += [&raised](D direction) { raised.push_back(direction); };
        Platform::Touchscreen::Press(c.path[0]);
        RunFrames(1);
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            Platform::Touchscreen::Move(c.path[i]);
            RunFrames(1);
        }
        Platform::Touchscreen::Release();
        RunFrames(1);
        EXPECT_EQ(c.raised, raised) << c.what;
        // The handler holds a reference to raised, so the detector's object is destroyed, and a
        // frame run after it, before raised leaves scope.
        Platform::Destroy(object);
        RunFrames(1);
    }
}

} // namespace
