/*
 * Runs a theme manager against a test backend and checks what it answers, logs, saves and
 * announces. A typical test sets the served list, the saved record and the session flags first,
 * then starts the manager, because start-up reads them. It then pumps frames until a condition
 * holds and asks its questions over the event bus or on the manager itself. Tests with several
 * cases dispose and reset the manager at the end of each pass, so the next pass begins with a new
 * one. The sections go from ordering and level ranges through forced start themes, images,
 * passport and deep links to failures and their codes.
 */
#include "ThemeManagerFixture.h"

#include "Core/Managers/Analytics/NativeDeepLinkParameters.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Storage/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace ThemeTests;
using Platform::LogType;
using Platform::Value;
using TGDataAccess::Models::Theme;
using Routes = Platform::Backend::ThemeRoutes;

namespace {

using Keys = std::vector<std::string>;
using Numbers = std::vector<int>;

class ThemeManagerTest : public ThemeManagerFixture {};

// [SECTION] Order and ranges
// ---------------------------------------------------------------------------------

TEST_F(ThemeManagerTest, ThemesAreOrderedByIndexWithTiesInTheBackendsOrderAndIndexesRewritten) {
    struct Case {
        std::vector<ThemeSpec> served;
        Keys order;
        Numbers starts;
    };
    // Each start is the previous start plus the previous theme's level count, beginning at level
    // 1. In the last row the counts 10, 15 and 10 give 1, 1 + 10 = 11 and 11 + 15 = 26. The first
    // two rows leave the count out and get steps of 10.
    const std::vector<Case> cases = {
        {{{"c", 2}, {"a", 0}, {"b", 1}}, {"a", "b", "c"}, {1, 11, 21}},
        {{{"x", 5}, {"y", 5}, {"w", -3}}, {"w", "x", "y"}, {1, 11, 21}}, // equal indexes keep their order
        {{{"a", 0, 10}, {"b", 1, 15}, {"c", 2, 10}}, {"a", "b", "c"}, {1, 11, 26}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ListJson(c.served));
        Serve(c.served);
        StartAndComplete();
        EXPECT_EQ(c.order, Order());
        EXPECT_EQ(c.starts, Starts());
        // The served indexes only decide the order and are then replaced by positions from 0. In
        // the second row w, x and y arrive with -3, 5 and 5 and must end with 0, 1 and 2.
        for (size_t i = 0; i < manager->Themes().size(); ++i) {
            EXPECT_EQ(static_cast<int>(i), manager->Themes()[i]->Index) << "the place in the order";
        }
        EXPECT_EQ(c.order.front(), KeyOf(manager->StartTheme()));
        // The next pass starts a manager of its own, so this one is shut down before it is
        // destroyed.
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(ThemeManagerTest, ALevelBelongsToTheThemeWhoseRangeHoldsIt) {
    // Gives the ranges 1 to 10 for a, 11 to 25 for b and 26 to 35 for c. The counts differ so that
    // a lookup assuming ten levels for each theme would fail.
    Serve({{"a", 0, 10}, {"b", 1, 15}, {"c", 2, 10}});
    // Level 12 makes b the current theme. That choice matters below, since b is neither first nor
    // last and so shows that the fallback is the current theme and not an end of the list.
    record->CurrentLevel = 12;
    StartAndComplete();
    EXPECT_EQ("b", KeyOf(manager->CurrentTheme()));
    // Both ends of each range are tested, since an error of one level would show there. Levels 0
    // and 36 lie just outside the 35 levels.
    const std::vector<std::pair<int, std::string>> cases = {{1, "a"},  {10, "a"}, {11, "b"}, {25, "b"},
                                                            {26, "c"}, {35, "c"}, {36, "b"}, {0, "b"}};
    for (const auto& [level, key] : cases) {
        SCOPED_TRACE(level);
        // A level no theme holds answers the current theme.
        EXPECT_EQ(key, KeyOf(Ask<ThemeManager::ThemePtr>(ZiBPlatformEvents::Theme::Request_ThemeDataForLevel,
                                                         level)));
    }
    // The second theme ends at 25: the theme changes after it.
    EXPECT_FALSE(Ask<bool>(ZiBPlatformEvents::Theme::Request_WillThemeChangeOnNextLevel, 25));
    // The argument is the level about to be played, not the one just finished. Level 25 is still
    // the last of b and answers false, while 26 is the first of c and answers true.
    EXPECT_TRUE(Ask<bool>(ZiBPlatformEvents::Theme::Request_WillThemeChangeOnNextLevel, 26));
    EXPECT_EQ(26, Ask<int>(ZiBPlatformEvents::Theme::Request_StartingIndexForTheme, std::string("id-c")));
    EXPECT_EQ("c", KeyOf(Ask<ThemeManager::ThemePtr>(ZiBPlatformEvents::Theme::Request_ThemeAtIndex, 2)));
    // Themes are counted from 0, so with three themes the index 3 is the first one past the end.
    // It and -1 give no theme, without falling back to the current one as the lookup by level
    // does.
    EXPECT_EQ("(none)",
              KeyOf(Ask<ThemeManager::ThemePtr>(ZiBPlatformEvents::Theme::Request_ThemeAtIndex, 3)));
    EXPECT_EQ("(none)",
              KeyOf(Ask<ThemeManager::ThemePtr>(ZiBPlatformEvents::Theme::Request_ThemeAtIndex, -1)));
    EXPECT_EQ(3u, Ask<ThemeManager::ThemeList>(ZiBPlatformEvents::Theme::Request_ThemeData).size());
    // An id of no theme is an error: the asker gets the default, and the error is logged.
    EXPECT_EQ(0, Ask<int>(ZiBPlatformEvents::Theme::Request_StartingIndexForTheme, std::string("id-z")));
    EXPECT_TRUE(Log().Contains(LogType::Exception, "No theme has the id asked for.")) << Log().Dump();
}

TEST_F(ThemeManagerTest, UpdatingTheThemeForALevelOutsideTheLevelsPicksTheLastTheme) {
    Serve({{"a", 0}, {"b", 1}, {"c", 2}});
    // Matches the three themes of ten levels, so the themes and the level data both end at level
    // 30.
    levelSettings->LevelDataCount = 30;
    StartAndComplete();
    struct Case {
        int level;
        bool replay;
        std::string current;
        const char* logged; // null: nothing
    };
    // The cases share one manager, so each starts from the theme the previous one left. Level 15
    // selects b, which lets level 31 show a real change to c. Level 12 then goes back to b before
    // -1 has to select c again.
    const std::vector<Case> cases = {
        {15, false, "b", nullptr},
        {31, false, "c", "Level 31 is out of range"},
        {12, true, "b", nullptr},
        {-1, true, "c", nullptr}, // outside the range in replay mode: no line
        {0, false, "c", "Theme not found for level 0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Cleared for each case, so that the check for no errors counts only the lines of this
        // update.
        Log().Clear();
        // Set before the trigger, because the update depends on the replay mode at that moment:
        // outside it a level out of range is logged, inside it the same fallback is silent.
        replay = c.replay;
        Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_UpdateTheme, c.level);
        EXPECT_EQ(c.current, KeyOf(manager->CurrentTheme()));
        if (c.logged) {
            EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << Log().Dump();
        } else {
            EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
        }
        // An update can start image loads. They must end before the next case, or their work would
        // run into its log and its theme change.
        ASSERT_TRUE(Pump([this] { return !manager->HasImageLoadsInFlight(); }));
    }
}

// [SECTION] The forced start theme
// ---------------------------------------------------------------------------

TEST_F(ThemeManagerTest, AForcedStartThemeIsFoundByItsKeyInLowerCaseWithoutSpaces) {
    struct Case {
        std::string forcedKey;
        std::string requested;
        std::string first;
    };
    // Only the requested name is normalised, by lowering its letters and dropping its spaces: both
    // "New York" and "NEWYORK " become "newyork". The served key is compared as it stands, so
    // "NewYork" can't match and london stays first.
    const std::vector<Case> cases = {
        {"newyork", "New York", "newyork"},
        {"NewYork", "New York", "london"}, // keys compare exactly
        {"newyork", "NEWYORK ", "newyork"},
        {"newyork", "paris", "london"}, // no such theme: the order stands
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forcedKey + " / " + c.requested);
        Serve({{"london", 0}, {"rome", 1}, {c.forcedKey, 2}});
        record->OverrideSThmI = c.requested;
        StartAndComplete();
        EXPECT_EQ(c.first, KeyOf(manager->StartTheme()));
        EXPECT_EQ(c.first, manager->Themes().front()->Key);
        // The forced theme was served with index 2, so 0 here shows that indexes are rewritten
        // after the move and not before it.
        EXPECT_EQ(0, manager->Themes().front()->Index);
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(ThemeManagerTest, ForcingTheThirdThemeSwapsItsThemedPuzzlesWithTheFirstAndKeepsPrizesByPosition) {
    // Every theme has ten levels, so London starts at 1, Rome at 11 and Paris at 21. The three
    // prize values differ, which makes it visible whose prize ends up where.
    Serve({{"london", 0, 10, "[2.0]", R"(,"PassportThemeEndPrizes":[{"Value":100,"Type":30}])"},
           {"rome", 1, 10, "[]", R"(,"PassportThemeEndPrizes":[{"Value":200,"Type":30}])"},
           {"paris", 2, 10, "[4.0, 6.1]", R"(,"PassportThemeEndPrizes":[{"Value":300,"Type":30}])"}});
    record->OverrideSThmI = "Paris";
    StartAndComplete();
    // The whole part of an entry is a place within its theme, so place 2 is level 2 in the first
    // theme and level 22 in the third. The places of both themes are exchanged: 2 from London, 4
    // and 6 from Paris. The last number is -1 for the entries ending in .0 and 0 for 6.1. Rome has
    // no entries and doesn't move, so it adds no swap.
    EXPECT_EQ((std::vector<Swap>{{2, 22, -1}, {4, 24, -1}, {6, 26, 0}}), swaps);
    EXPECT_EQ((Keys{"paris", "rome", "london"}), Order());
    EXPECT_EQ((Numbers{1, 11, 21}), Starts());
    // The prizes stay with the passport position.
    const auto& themes = manager->Themes();
    // Paris was served with 300 but now stands first and pays 100, the first position's prize.
    // London has moved to third place and takes 300.
    EXPECT_EQ(Platform::Decimal(100), themes[0]->PassportThemeEndPrizes->at(0).Value);
    EXPECT_EQ(Platform::Decimal(300), themes[2]->PassportThemeEndPrizes->at(0).Value);
    EXPECT_EQ("paris", KeyOf(manager->CurrentTheme())) << "level 1 is now in Paris";
}

TEST_F(ThemeManagerTest, AForcedStartThemeThatIsFirstAlreadyChangesNothing) {
    // Both themes have themed puzzles, so the empty swap list below can't be explained by there
    // being nothing to move.
    Serve({{"london", 0, 10, "[2.0]"}, {"paris", 1, 10, "[4.0]"}});
    record->OverrideSThmI = "london";
    StartAndComplete();
    EXPECT_TRUE(swaps.empty());
    EXPECT_EQ((Keys{"london", "paris"}), Order());
}

TEST_F(ThemeManagerTest, TheSettingsStartThemeIsKeptAndAnnouncedOnlyInAFirstSession) {
    Serve({{"london", 0}, {"paris", 1}});
    levelSettings->OverrideStartTheme = "paris";
    for (const bool first : {false, true}) {
        SCOPED_TRACE(first);
        // Reset with the record and counters before the start, so that what is checked below comes
        // from this pass alone.
        firstSession = first;
        record->OverrideSThmI.clear();
        startThemeAnalytics.clear();
        saves = 0;
        Start();
        // A first session waits for a deep link first.
        AdvanceSeconds(ThemeManager::DeeplinkWaitSeconds + 0.1);
        // Outside a first session there is no wait to run out, and the time advanced above makes
        // no difference. One condition therefore serves both passes.
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); })) << Log().Dump();
        EXPECT_EQ(first ? "paris" : "london", KeyOf(manager->StartTheme()));
        // The settings theme is written to the record and saved once in a first session. Otherwise
        // the record stays empty, the setting is ignored and the order of the list decides.
        EXPECT_EQ(first ? "paris" : "", record->OverrideSThmI);
        EXPECT_EQ(first ? 1 : 0, saves);
        ASSERT_EQ(first ? 1u : 0u, startThemeAnalytics.size());
        if (first) {
            const auto& properties = startThemeAnalytics[0];
            // The properties are read by position, here and in the deep link test, which takes the
            // fourth one. Adding or reordering them in the manager means changing both tests.
            ASSERT_EQ(4u, properties.size());
            EXPECT_EQ("LocalThemeOverride", properties[0].PropertyName);
            EXPECT_TRUE(properties[0].PropertyValue.Is<bool>() && *properties[0].PropertyValue.Peek<bool>());
            EXPECT_EQ("StartingTheme", properties[1].PropertyName);
            EXPECT_EQ("paris", *properties[1].PropertyValue.Peek<std::string>());
            EXPECT_EQ("IsNewInstall", properties[2].PropertyName);
            EXPECT_EQ("AfterManagerInstantiation", properties[3].PropertyName);
            // False because the start theme was known before set-up ran. A start theme that
            // arrives after set-up reports true, as the late deep link shows.
            EXPECT_FALSE(*properties[3].PropertyValue.Peek<bool>());
        }
        manager->Dispose();
        manager.reset();
    }
}

// [SECTION] Images
// ---------------------------------------------------------------------------------------------

TEST_F(ThemeManagerTest, TheImageKeysUseThePrefixOrGenericAndTheReplaySet) {
    struct Case {
        bool available;
        bool replay;
        Keys loads;
        std::string postcard;
    };
    // Replay mode wins over availability, so its two rows are the same. It uses the lobby image
    // for the game background too, and has neither stamp nor postcard.
    const std::vector<Case> cases = {
        {true, false, {"theme_rome_lobbyBG", "theme_rome_gameBG", "theme_rome_stamp"}, "theme_rome_postcard"},
        {false,
         false,
         {"theme_generic_lobbyBG", "theme_generic_gameBG", "theme_generic_stamp"},
         "theme_generic_postcard"},
        {true, true, {"theme_replay_lobbyBG", "theme_replay_lobbyBG"}, ""},
        {false, true, {"theme_replay_lobbyBG", "theme_replay_lobbyBG"}, ""},
    };
    Serve({{"rome", 0}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.available) + std::to_string(c.replay));
        loads.clear();
        // Only the lobby image is reported missing, yet the game, stamp and postcard keys turn
        // generic as well. That one key decides for the whole set, so a theme is not shown with a
        // mix of its own and generic images.
        missingAssets = c.available ? std::set<std::string>{} : std::set<std::string>{"theme_rome_lobbyBG"};
        // Start-up takes replay mode from the saved record, while the tests that trigger an update
        // set the fixture's replay flag instead.
        record->IsReplayModeActive = c.replay;
        StartAndComplete();
        EXPECT_EQ(c.loads, loads);
        EXPECT_EQ(c.postcard, manager->PostcardAssetKey());
        EXPECT_EQ(c.postcard, Ask<std::string>(ZiBPlatformEvents::Theme::Request_CurrentPostcardAssetKey));
        EXPECT_EQ("sprite:" + c.loads[0], Ask<std::string>(ZiBPlatformEvents::Theme::Request_CurrentLobbyBG));
        EXPECT_EQ("sprite:" + c.loads[1], Ask<std::string>(ZiBPlatformEvents::Theme::Request_CurrentGameBG));
        // The replay rows have only two loads. The conditional evaluates just the chosen side, so
        // the third element is not read for them.
        EXPECT_EQ(c.replay ? "" : "sprite:" + c.loads[2],
                  Ask<std::string>(ZiBPlatformEvents::Theme::Request_CurrentStamp));
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(ThemeManagerTest, AThemeChangeLoadsTheNewImagesAndThenReleasesTheOldKeys) {
    Serve({{"london", 0}, {"paris", 1}});
    StartAndComplete();
    EXPECT_TRUE(released.empty()) << "nothing was loaded before";
    EXPECT_EQ((Keys{"london", "london"}), themeChanges) << "set for the first time, then its images loaded";
    // From here on a load stays pending until it is released by hand, which makes the state
    // between the start and the end of each load observable.
    holdLoads = true;
    loads.clear();
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_UpdateTheme, 11);
    EXPECT_EQ("paris", KeyOf(manager->CurrentTheme()));
    // The keys name the new theme at once; the sprites stay the old ones until each load ends.
    EXPECT_EQ("theme_paris_postcard", manager->PostcardAssetKey());
    EXPECT_EQ("sprite:theme_london_lobbyBG", manager->CurrentLobbyBG());
    ASSERT_EQ((Keys{"theme_paris_lobbyBG"}), loads);
    EXPECT_TRUE(released.empty()) << "an old key goes only once its replacement has loaded";
    // The images load one after another: finishing one makes the manager ask for the next, which
    // is held in turn. A single release would stop after the lobby image, so the loop goes on
    // until nothing new is held.
    while (!held.empty()) {
        ReleaseHeldLoads();
    }
    EXPECT_EQ((Keys{"theme_paris_lobbyBG", "theme_paris_gameBG", "theme_paris_stamp"}), loads);
    // Released in load order. The postcard is missing from both lists because the manager only
    // hands out its key and doesn't load it.
    EXPECT_EQ((Keys{"theme_london_lobbyBG", "theme_london_gameBG", "theme_london_stamp"}), released);
    EXPECT_EQ((Keys{"london", "london", "paris"}), themeChanges) << "at the end of the image load";
    EXPECT_EQ("sprite:theme_paris_stamp", manager->CurrentStampSprite());

    // The same theme again changes nothing; replay mode loads the replay set.
    loads.clear();
    holdLoads = false;
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_UpdateTheme, 12);
    EXPECT_TRUE(loads.empty());
    // Level 12 and the theme stay the same as in the trigger before, which loaded nothing. Only
    // the mode differs now, so a change of mode alone has to start a load.
    replay = true;
    holdLoads = true;
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_UpdateTheme, 12);
    EXPECT_EQ("", Ask<std::string>(ZiBPlatformEvents::Theme::Request_CurrentPostcardAssetKey))
        << "no postcard as soon as the replay load has started";
    while (!held.empty()) {
        ReleaseHeldLoads();
    }
    // The replay set has no stamp, so the sprite of Paris must be cleared and not left behind.
    EXPECT_EQ("", manager->CurrentStampSprite());
    EXPECT_EQ("sprite:theme_replay_lobbyBG", manager->CurrentGameBG());
}

TEST_F(ThemeManagerTest, AFailedImageLoadLeavesNoSpriteAndKeepsTheOldKey) {
    Serve({{"london", 0}, {"paris", 1}});
    StartAndComplete();
    // Registered after the fixture's, so it answers from now on.
    Bus().SetRequestListener(
        CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync,
        VIDazedize::Managers::RequestHandler(this, "failing load", [](const Platform::ArgsPtr&) {
            return Value(Platform::Task<Value>::FromException(
                std::make_exception_ptr(Platform::InvalidOperationException("no such sprite"))));
        }));
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_UpdateTheme, 11);
    ASSERT_TRUE(Pump([this] { return !manager->HasImageLoadsInFlight(); }));
    // The London sprite doesn't stay on show after the failure, although its key is still held. A
    // key is released only after its replacement has loaded, and here no replacement does.
    EXPECT_EQ("", manager->CurrentLobbyBG());
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(Log().Contains(LogType::Error, "no such sprite")) << Log().Dump();
}

// [SECTION] Passport
// -------------------------------------------------------------------------------------------

TEST_F(ThemeManagerTest, APassportPrizeIsPaidOncePerThemePosition) {
    // London has two prizes of different types, so one claim must pay both. Paris is served
    // without the prize field, which gives the last refusal below its case.
    Serve({{"london", 0, 10, "[]",
            R"(,"PassportThemeEndPrizes":[{"Value":250,"Type":30},{"Value":5,"Type":2}])"},
           {"paris", 1}});
    StartAndComplete();
    const auto claim = [this](int position) {
        return Ask<bool>(ZiBPlatformEvents::Theme::Request_TryClaimThemePassportPrize, position);
    };
    EXPECT_TRUE(claim(0));
    using VIDazedize::Managers::Currencies::CurrencyType;
    EXPECT_EQ((std::vector<std::pair<CurrencyType, Platform::Decimal>>{
                  {CurrencyType::PlayMoneyCoins, Platform::Decimal(250)},
                  {CurrencyType::PlayMoneyDiamonds, Platform::Decimal(5)}}),
              increments);
    // The position is recorded, and it is what makes the second claim for 0 fail. Both prizes are
    // covered by one save.
    EXPECT_EQ((Numbers{0}), record->TPPWC);
    EXPECT_EQ(1, saves);

    struct Case {
        int position;
        const char* logged;
    };
    // With two themes the valid positions are 0 and 1, so -1 and 2 find no theme. Position 1 finds
    // Paris but no prizes. Position 0 was paid above and is refused as a repeat.
    for (const Case& c : std::vector<Case>{{0, "[Theme Prize] prize already collected for theme"},
                                           {-1, "[Theme Prize] theme is null"},
                                           {2, "[Theme Prize] theme is null"},
                                           {1, "[Theme Prize] theme prizes are null Name paris"}}) {
        SCOPED_TRACE(c.position);
        EXPECT_FALSE(claim(c.position));
        EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << Log().Dump();
    }
    EXPECT_EQ(2u, increments.size()) << "nothing more is paid";
    EXPECT_EQ(1, saves);
}

TEST_F(ThemeManagerTest, StampsCountTheThemedPuzzlesOfCompletedLevelsOfTheCurrentTheme) {
    Serve({{"london", 0, 10, "[2.0, 4.1, 4.2, 9.0]"}, {"paris", 1, 10, "[1.0]"}});
    record->CurrentLevel = 1;
    StartAndComplete();
    // A level counts as completed once the current level is above it. At 4 only the puzzle of
    // level 2 counts. At 5 both entries of level 4 are added, giving 3, and at 10 the one of level
    // 9 makes 4.
    for (const auto& [current, stamps] :
         std::vector<std::pair<int, int>>{{1, 0}, {3, 1}, {4, 1}, {5, 3}, {10, 4}}) {
        SCOPED_TRACE(current);
        // Changed without triggering an update, so the count must come from the record at the time
        // of the question. All the levels used lie in London's range of 1 to 10, so the current
        // theme stays right.
        record->CurrentLevel = current;
        EXPECT_EQ(stamps, Ask<int>(ZiBPlatformEvents::Theme::Request_PassportStampsAwardedForCurrentTheme));
    }
}

// [SECTION] Deep links and the first session's wait --------------------------------------------------------

TEST_F(ThemeManagerTest, AStartThemeFromADeepLinkBeforeDuringOrAfterTheWait) {
    enum class When { Before, During, After };
    for (const When when : {When::Before, When::During, When::After}) {
        SCOPED_TRACE(static_cast<int>(when));
        Serve({{"london", 0}, {"rome", 1}, {"paris", 2}});
        firstSession = true;
        // The previous pass stored a start theme here. Left in place, it would be known from the
        // beginning and there would be no wait to test.
        record->OverrideSThmI.clear();
        startThemeChanges.clear();
        startThemeAnalytics.clear();
        Answer(ZiBPlatformEvents::Theme::Request_StartThemeHasChangedTask,
               [](const Platform::ArgsPtr&) { return Value(Platform::Task<>()); });
        const auto link = [] {
            Bus().Trigger(CoreEvents::DeepLink::Trigger_OnAppsFlyer,
                          std::map<std::string, std::string>{{"deep_link_value", "theme"},
                                                             {"deep_link_sub1", "Paris"}});
        };
        Start();
        if (when == When::Before) {
            link(); // while the theme list is on its way
        }
        // Either state ends the pump, because a link that came before the wait lets start-up
        // finish without ever waiting.
        ASSERT_TRUE(Pump([this] { return manager->IsWaitingOnDeeplink() || manager->IsInitialized(); }));
        if (when == When::Before) {
            EXPECT_FALSE(manager->IsWaitingOnDeeplink()) << "no wait once a start theme is known";
        }
        if (when == When::During) {
            ASSERT_FALSE(manager->IsInitialized());
            link();
            // Checked without running a frame: the wait ends inside the trigger itself.
            EXPECT_FALSE(manager->IsWaitingOnDeeplink());
        }
        if (when == When::After) {
            ASSERT_FALSE(manager->IsInitialized());
            AdvanceSeconds(ThemeManager::DeeplinkWaitSeconds + 0.1);
            ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); }));
            EXPECT_EQ("london", KeyOf(manager->StartTheme())) << "set-up ran without it";
            link();
        }
        // In the late pass the manager was already initialised before the link came, so that
        // condition alone could let the checks run while the repeated set-up still loads images.
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized() && !manager->HasImageLoadsInFlight(); }));
        EXPECT_EQ("paris", KeyOf(manager->StartTheme()));
        // The record keeps the name as the link spelled it. Lower-casing takes place only when it
        // is compared with the theme keys.
        EXPECT_EQ("Paris", record->OverrideSThmI);
        EXPECT_EQ(when == When::After ? Keys{"paris"} : Keys{}, startThemeChanges)
            << "only a repeated set-up announces a new start theme";
        ASSERT_EQ(1u, startThemeAnalytics.size());
        EXPECT_EQ(when == When::After, *startThemeAnalytics[0][3].PropertyValue.Peek<bool>());
        EXPECT_EQ((std::vector<Swap>{}), swaps) << "no themed puzzles to move";

        if (when == When::After) {
            // A second late start theme only updates the record.
            Bus().Trigger(ZiBPlatformEvents::Deeplink::Trigger_StartingThemeRecieved, std::string("rome"));
            // Nothing is expected to happen, so there is no condition to pump for. The frames give
            // an unwanted second set-up the chance to show itself before the checks.
            RunFrames(2);
            EXPECT_EQ("rome", record->OverrideSThmI);
            EXPECT_EQ("paris", KeyOf(manager->StartTheme()));
            EXPECT_EQ(Keys{"paris"}, startThemeChanges);
        }
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(ThemeManagerTest, NotAFirstSessionNeitherWaitsNorTakesAStartTheme) {
    Serve({{"london", 0}, {"paris", 1}});
    firstSession = false;
    Start();
    // Sent straight after the start, while the theme can still influence set-up. It is dropped
    // because of the session and not because it came too late.
    Bus().Trigger(ZiBPlatformEvents::Deeplink::Trigger_StartingThemeRecieved, std::string("paris"));
    ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); })) << Log().Dump();
    EXPECT_FALSE(manager->IsWaitingOnDeeplink());
    EXPECT_EQ("london", KeyOf(manager->StartTheme()));
    EXPECT_EQ("", record->OverrideSThmI);
    EXPECT_TRUE(startThemeAnalytics.empty());
}

TEST_F(ThemeManagerTest, DeepLinkParametersOtherThanAThemeAreIgnoredOrLogged) {
    Serve({{"london", 0}, {"paris", 1}});
    firstSession = true;
    Start();
    ASSERT_TRUE(Pump([this] { return manager->IsWaitingOnDeeplink(); }));
    struct Case {
        Value parameters;
        const char* logged; // null: ignored silently
    };
    using Map = std::map<std::string, std::string>;
    using Native = VIDazedize::Managers::Analytics::NativeDeepLinkParameters;
    // The kind of link is compared without regard to case, so "Theme" and "THEME" both go on to
    // need a name, and one made of blanks counts as missing. A link of another kind, or without a
    // kind, is none of the manager's business and gives no error.
    const std::vector<Case> cases = {
        {Value(), "The deep link url parameters are null."},
        {Value(std::string("not a map")), "The deep link url parameters are null."},
        {Value(Map{{"deep_link_value", "Theme"}}),
         "The friend referral parameter deep_link_sub1 is not defined in the deep link url."},
        {Value(Map{{"deep_link_value", "THEME"}, {"deep_link_sub1", "  "}}),
         "The friend referral parameter deep_link_sub1 is not defined in the deep link url."},
        {Value(Map{{"deep_link_value", "Offer"}, {"deep_link_sub1", "paris"}}), nullptr},
        {Value(Map{{"deep_link_sub1", "paris"}}), nullptr},
        // From the attribution SDK, whose null values stay null.
        {Value(Native{{"deep_link_value", "Theme"}, {"deep_link_sub1", std::nullopt}}),
         "The friend referral parameter deep_link_sub1 is not defined in the deep link url."},
        {Value(Native{{"deep_link_value", std::nullopt}, {"deep_link_sub1", "paris"}}), nullptr},
    };
    for (const auto& c : cases) {
        Log().Clear();
        Bus().Trigger(CoreEvents::DeepLink::Trigger_OnAppsFlyerNativeDeepLink, c.parameters);
        if (c.logged) {
            EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << Log().Dump();
        } else {
            EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
        }
        // A link that can't be used must not use up the wait, since a good one may still follow.
        EXPECT_TRUE(manager->IsWaitingOnDeeplink()) << "still waiting";
    }
    EXPECT_EQ("", record->OverrideSThmI);
    EXPECT_TRUE(startThemeAnalytics.empty());
}

TEST_F(ThemeManagerTest, AnEmptyStartThemeDuringTheWaitEndsTheWaitAndTheStartUpGoesOn) {
    Serve({{"london", 0}, {"paris", 1}});
    firstSession = true;
    Start();
    ASSERT_TRUE(Pump([this] { return manager->IsWaitingOnDeeplink(); }));
    // Unlike a link without a name, which is rejected before it gets this far, an empty start
    // theme sent directly ends the wait. It forces nothing, so the served order decides. No time
    // is advanced here, so the trigger is what lets start-up continue.
    Bus().Trigger(ZiBPlatformEvents::Deeplink::Trigger_StartingThemeRecieved, std::string());
    ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); })) << Log().Dump();
    EXPECT_EQ("london", KeyOf(manager->StartTheme()));
}

TEST_F(ThemeManagerTest, ADisposeDuringTheWaitEndsTheStartUpQuietly) {
    Serve({{"london", 0}});
    firstSession = true;
    Start();
    ASSERT_TRUE(Pump([this] { return manager->IsWaitingOnDeeplink(); }));
    manager->Dispose();
    // The manager is disposed but not destroyed yet, so that time can pass the end of the wait. A
    // start-up that resumed then would load images or report a failure.
    AdvanceSeconds(ThemeManager::DeeplinkWaitSeconds + 0.1);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(loads.empty()) << "no set-up after a dispose";
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
}

// [SECTION] Failures and the packaged themes ---------------------------------------------------------------

TEST_F(ThemeManagerTest, AnAnswerThatCannotBeUsedFallsBackToThePackagedThemes) {
    struct Case {
        std::string name;
        std::function<void()> breakIt;
        const char* logged;
    };
    // The cases cover a failed request, an answer that can't be parsed, an empty list and a list
    // that breaks a rule. Positions in the messages count from 0 in the served list. One bad theme
    // rejects the whole list, as the good London beside it shows.
    const std::vector<Case> cases = {
        {"failed", [this] { server.ForceStatus(Routes::Themes, 500); }, "could not be loaded"},
        {"no token", [] { VIDazedize::Network::Networking::Instance().SetJWTAuthorization("wrong"); },
         "could not be loaded"},
        {"not JSON", [this] { server.ForceGarbage(Routes::Themes, true); }, "could not be loaded"},
        {"no body", [this] { server.ForceEmptyAnswer(Routes::Themes, true); }, "could not be loaded"},
        {"null", [this] { server.Themes().SetResponse("null"); }, "is empty"},
        {"empty", [this] { server.Themes().SetResponse("[]"); }, "is empty"},
        {"no levels",
         [this] {
             Serve({{"london", 0}, {"paris", 1, 0}});
         },
         "the theme at 1 has a LevelCount below 1"},
        {"negative levels",
         [this] {
             Serve({{"london", 0, -4}});
         },
         "the theme at 0 has a LevelCount below 1"},
        {"repeated id",
         [this] {
             server.Themes().SetResponse("[" + ThemeJson({"london", 0}) + "," + ThemeJson({"london", 1}) +
                                         "]");
         },
         "the theme at 1 repeats the id of an earlier theme"},
        {"a null theme",
         [this] {
             server.Themes().SetResponse("[" + ThemeJson({"london", 0}) + ",null]");
         },
         "the theme at 1 is missing"},
        {"too many levels",
         [this] {
             // Each theme alone is below the limit, but together they have 1200000 levels, so it
             // is the sum that is checked.
             Serve({{"a", 0, 600000}, {"b", 1, 600000}});
         },
         "more than 1000000 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case forced on the server. The token is renewed next because
        // one case replaces it with a wrong one, and only then is the new fault applied, or the
        // reset would undo it.
        server.ResetHooks();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        Log().Clear();
        c.breakIt();
        StartAndComplete();
        EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << Log().Dump();
        EXPECT_TRUE(Log().Contains(LogType::Error, "the packaged themes are used")) << Log().Dump();
        ASSERT_EQ(9u, manager->Themes().size());
        EXPECT_EQ("london", KeyOf(manager->StartTheme()));
        // The nine packaged themes have ten levels each, so the starts run from 1 to 81 in steps
        // of 10.
        EXPECT_EQ((Numbers{1, 11, 21, 31, 41, 51, 61, 71, 81}), Starts());
        for (const auto& theme : manager->Themes()) {
            EXPECT_EQ(10, theme->LevelCount);
        }
        // Falling back is logged as an error but isn't a failed start-up, so no code is reported.
        EXPECT_TRUE(failures.empty());
        manager->Dispose();
        manager.reset();
    }
}

// The packaged assets in a folder of the test's own, for as long as it lives.
class PackagedAssetsFolder {
public:
    // Without a value the themes file is not written, which stands for a package that lacks it. An
    // earlier file in the same folder is not removed.
    explicit PackagedAssetsFolder(const std::optional<std::string>& themes)
        : _root(std::filesystem::path(Platform::Files::persistentDataPath()) / "assets") {
        std::filesystem::create_directories(_root / "Themes");
        if (themes) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before a manager can read it.
            std::ofstream(_root / ZiBPlatform::Managers::ThemeManager::PackagedThemesPath) << *themes;
        }
        setenv("ZIB_ASSETS_DIR", _root.c_str(), 1);
    }
    // The variable applies to the whole process, so it is removed to keep later tests from reading
    // this folder.
    ~PackagedAssetsFolder() { unsetenv("ZIB_ASSETS_DIR"); }

private:
    std::filesystem::path _root;
};

TEST_F(ThemeManagerTest, WhenThePackagedThemesFailTooTheManagerReportsItsCodes) {
    struct Case {
        std::optional<std::string> packaged;
        int code;
        const char* logged;
    };
    // A file that is missing, unparsable or breaks a rule gives 556020, while a readable but empty
    // list gives 556030. The case without a file must stay first, because the folder doesn't
    // delete what an earlier case wrote.
    const std::vector<Case> cases = {
        {std::nullopt, 556020, "The packaged themes could not be read"},
        {"{", 556020, "The packaged themes could not be read"},
        {R"([{"Id":"a","LevelCount":0}])", 556020, "LevelCount below 1"},
        {"[]", 556030, "Themes not loaded or empty."},
    };
    // Set once for all cases, so the served list fails each time and the packaged themes are
    // always tried.
    server.ForceStatus(Routes::Themes, 503);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        failures.clear();
        // Created before the start and alive until the end of the pass, so the manager is disposed
        // before the folder setting goes away.
        const PackagedAssetsFolder assets(c.packaged);
        Start();
        // Start-up never completes here, so the reported code is what the pump has to wait for.
        ASSERT_TRUE(Pump([this] { return !failures.empty(); })) << Log().Dump();
        EXPECT_EQ((Numbers{c.code}), failures);
        EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << Log().Dump();
        EXPECT_FALSE(manager->IsInitialized());
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(ThemeManagerTest, WithoutLevelDataSettingsTheManagerReports556010) {
    levelSettings.reset();
    Start();
    ASSERT_TRUE(Pump([this] { return !failures.empty(); }));
    EXPECT_EQ((Numbers{556010}), failures);
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to get LevelDataSettings"));
    // The settings are checked before the backend is asked, so no request may have gone out.
    EXPECT_EQ(0, server.RequestCount(Routes::Themes));
}

TEST_F(ThemeManagerTest, AnErrorAfterTheThemesHaveLoadedReports556000) {
    Serve({{"london", 0}});
    record.reset(); // the saved record is not there when set-up asks for it
    Start();
    ASSERT_TRUE(Pump([this] { return !failures.empty(); })) << Log().Dump();
    // The list itself was served properly, so this general code stands for an exception in the
    // later set-up, apart from the codes for missing settings and unusable themes.
    EXPECT_EQ((Numbers{556000}), failures);
    EXPECT_TRUE(Log().Contains(LogType::Error, "ThemeManager Initialize exception:")) << Log().Dump();
}

TEST_F(ThemeManagerTest, TheThemeListIsAskedForWithTheAppVersionAndTheToken) {
    // The placeholder appears twice to check that every occurrence is filled in with the version,
    // not just the first.
    urlSettings->ThemeEndpoint = "/be/appsetting/zib/theme?userVersion={0}&again={0}";
    StartAndComplete();
    EXPECT_EQ(1, server.RequestCount(Routes::Themes));
    EXPECT_EQ("userVersion=1.0.0&again=1.0.0", server.LastQueryString(Routes::Themes));
    // The server knows the user only through the token sent with the request, so this shows that
    // the token was attached.
    EXPECT_EQ("player-1", server.LastUserId(Routes::Themes));
    // The stand-in's list is the packaged one.
    EXPECT_FALSE(Log().Contains(LogType::Error, "the packaged themes are used")) << Log().Dump();
    EXPECT_EQ(9u, manager->Themes().size());
}

} // namespace
