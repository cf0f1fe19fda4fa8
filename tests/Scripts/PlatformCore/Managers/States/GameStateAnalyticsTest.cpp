/*
 * Checks which analytics events GameStateAnalytics sends in answer to gameplay triggers, with what
 * properties, in what order and for how long it listens. The tests fire triggers on the event bus;
 * the object under test asks the bus for context such as replay mode, rank and game type, then
 * sends an analytics event that RecordSent copies into a vector of Sent. The first fixture fakes
 * those answers from its own fields, so a test changes a field and the next event shows it. The
 * second fixture plays a level on the gameplay engine instead, and there the triggers come from
 * play. In both, the object must exist before the triggers it should hear, and it is dropped
 * before the base fixture is torn down.
 */
#include "Scripts/PlatformCore/Managers/States/GameStateAnalytics.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/LocalSession/PersistentDataCache.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Storage/Prefs.h"
#include "Scripts/Gameplay/LevelFixture.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"
#include "Support/TempDataFolder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::LocalSession::PersistentDataCache;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::PowerupType;
using ZiBPlatform::States::GameStateAnalytics;

using Boosters = std::map<PowerupType, int>;

// One analytics event as it reached the analytics manager.
struct Sent {
    std::string name;
    PropertyLogList properties;

    // "name|prop=value,prop=value"; a property without a value is written "null".
    std::string Text() const {
        // Properties are joined in the order they were sent, so comparing two texts also checks
        // property order. For example, level=7 followed by an empty activeEnvModifier gives
        // "name|level=7,activeEnvModifier=null".
        std::string text = name + "|";
        for (std::size_t i = 0; i < properties.size(); ++i) {
            text += (i == 0 ? "" : ",") + properties[i].PropertyName + "=" +
                    (properties[i].PropertyValue.HasValue()
                         ? GameplayTests::DescribeBusValue(properties[i].PropertyValue)
                         : std::string("null"));
        }
        return text;
    }
    // Returns the first property of that name, or null if there is none. The pointer leads into
    // this object's own list, so it is good only while the Sent stays where it is; a push_back on
    // the vector holding it may move it.
    const Platform::Value* Find(const std::string& property) const {
        for (const auto& p : properties) {
            if (p.PropertyName == property) {
                return &p.PropertyValue;
            }
        }
        return nullptr;
    }
    // Keeps two cases apart that are easily confused: "null" means the property was sent without a
    // value, "absent" means the event has no such property.
    std::string Property(const std::string& property) const {
        const auto* value = Find(property);
        return value ? (value->HasValue() ? GameplayTests::DescribeBusValue(*value) : "null") : "absent";
    }
};

// The listener holds a reference to the vector, so the vector must outlive the last analytics
// event of the test; both fixtures pass a member. The filter decides by name which events are
// stored.
void RecordSent(std::vector<Sent>& into, std::function<bool(const std::string&)> keep) {
    EventManager::Instance().AddEventListener(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        EventListener([&into, keep = std::move(keep)](const Platform::ArgsPtr& args) {
            // Arguments are taken in sequence, so the name has to come out before the property
            // list, and the disposing call has to be the last one.
            auto name = Extensions::GetNextArg<std::string>(args);
            auto properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
            // The filter sees the name before it is moved into the vector; the other way round it
            // would test a moved-from string.
            if (keep(name)) {
                into.push_back({std::move(name), std::move(properties)});
            }
        }));
}

bool IsLevelAnalytics(const std::string& name) {
    for (const char* prefix :
         {"AnalyticsEvent.GamePlay.LevelStarted", "AnalyticsEvent.GamePlay.PuzzleStarted",
          "AnalyticsEvent.GamePlay.PuzzleRetried", "AnalyticsEvent.GamePlay.PuzzleCompleted",
          "AnalyticsEvent.GamePlay.LevelRetried", "AnalyticsEvent.GamePlay.LevelCompleted",
          "AnalyticsEvent.FTUE."}) {
        // rfind with position 0 can match only at the start, so this is a prefix test. It lets the
        // state's suffix through: "AnalyticsEvent.GamePlay.LevelStarted_LiveOp" passes by the
        // "LevelStarted" prefix.
        if (name.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

// The level state's and the game's answers that every level event reads, set per test.
class GameStateAnalyticsTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        // The same shared counter is handed out by the Request_GetFTUEStartCount answer below, so
        // a raise made by the analytics can be read here by the test.
        ftueCounter = std::make_shared<PersistentDataCache<int>>("FTUEStartCount", 0);
        // Each answer captures this and reads its field when the request arrives, not now. A test
        // can therefore change replay, gameType or firstSession between two triggers and see the
        // change in the next event.
        Answer(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive,
               [this] { return Platform::Value(replay); });
        Answer(ZiBPlatformEvents::User::Request_ReplayRank, [this] { return Platform::Value(rank); });
        Answer(ZiBPlatformEvents::Game::Request_GameplayType, [this] { return Platform::Value(gameType); });
        Answer(ZiBPlatformEvents::Game::Request_GameplayTypeID,
               [this] { return Platform::Value(gameTypeID); });
        Answer(ZiBPlatformEvents::Game::Request_GameProgressTarget,
               [this] { return Platform::Value(progressTarget); });
        Answer(CoreEvents::Authentication::Request_GetIsFirstSession,
               [this] { return Platform::Value(firstSession); });
        Answer(CoreEvents::Authentication::Request_GetFTUEStartCount,
               [this] { return Platform::Value(ftueCounter); });
        Answer(CoreEvents::Gameplay::Request_IsFTUEPuzzle, [this] { return Platform::Value(ftuePuzzle); });
        // Registered before a test builds its analytics, so this listener is already part of a
        // listener count taken at the start of a test.
        RecordSent(sent, IsLevelAnalytics);
    }
    void TearDown() override {
        // The analytics go first, while the bus they are registered on is still up; the base
        // TearDown comes last. The counter and the stored prefs are cleared before the data folder
        // goes, so no start count leaks into the next test.
        analytics.reset();
        ftueCounter.reset();
        Platform::Prefs::ResetForTests();
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // Installs a fake responder for one request. The handler disposes the request's arguments
    // itself, since the answer function takes none, and calls that function anew for each request.
    void Answer(VIDazedize::Managers::EventKey key, std::function<Platform::Value()> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     return answer();
                                 }));
    }
    // The gameplay manager exists from here on and answers the board's active effect.
    void GameplayManagerAnswersModifier(std::string modifier) {
        // Kept in a member because withdrawing the answer later needs the same handler that was
        // registered.
        modifierHandler = RequestHandler([modifier](const Platform::ArgsPtr& args) {
            Extensions::Dispose(args);
            return Platform::Value(modifier);
        });
        Bus().SetRequestListener(ZibGameplayEvents::Request_ActiveEnvironmentalModifier, modifierHandler);
    }
    // Puts the bus back to where nobody answers the active effect, which the events then report as
    // "null". Tests call it before the LevelStarted event, as that one is sent before a gameplay
    // manager exists.
    void NoGameplayManager() {
        Bus().ClearRequestListener(ZibGameplayEvents::Request_ActiveEnvironmentalModifier, modifierHandler);
    }

    // The gameplay's triggers, with the arguments the gameplay manager sends.
    void PuzzleStarted(int level, int puzzle, float timeAllowed = 120, bool ftue = false) {
        // The bus order differs from the helper's: the FTUE flag travels first. The receiver reads
        // by position, so a changed order here would feed it the wrong values.
        Bus().Trigger(CoreEvents::Gameplay::Trigger_PuzzleStarted, ftue, level, puzzle, timeAllowed);
    }
    void PuzzleRetried(int level, int puzzle, float seconds) {
        // This trigger carries no FTUE flag, unlike the other puzzle and level triggers.
        Bus().Trigger(CoreEvents::Gameplay::Trigger_PuzzleRetried, level, puzzle, seconds);
    }
    void PuzzleCompleted(int level, int puzzle, float seconds = 10, int moves = 3, Boosters boosters = {},
                         bool ftue = false) {
        Bus().Trigger(CoreEvents::Gameplay::Trigger_PuzzleCompleted, ftue, level, puzzle, seconds, moves,
                      boosters);
    }
    void LevelRetried(int level, int puzzle, float seconds, bool ftue = false) {
        Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelRetried, ftue, level, puzzle, seconds);
    }
    void LevelCompleted(int level, float seconds, bool ftue = false) {
        Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, ftue, level, seconds, std::string("id-1"),
                      false, true);
    }
    // A quit carries no arguments, so whether it happened on the FTUE board comes from the
    // Request_IsFTUEPuzzle answer, which the tests set through ftuePuzzle.
    void GameQuit() { Bus().Trigger(CoreEvents::Gameplay::Trigger_GameQuit); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& s : sent) {
            texts.push_back(s.Text());
        }
        return texts;
    }
    std::vector<std::string> Attempts(const std::string& property = "attemptsThisSession") const {
        std::vector<std::string> values;
        for (const auto& s : sent) {
            // Events without the property are skipped, not listed as "absent". With the default
            // property the result thus has one entry per puzzle completion, in sending order.
            if (s.Find(property)) {
                values.push_back(s.Property(property));
            }
        }
        return values;
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    std::shared_ptr<PersistentDataCache<int>> ftueCounter;
    // These defaults show up in the expected texts: isReplayMode=true and replayModeRank=3 for the
    // two below, totalLevels=-1 for an unchanged progressTarget.
    bool replay = true;
    int rank = 3;
    std::string gameType = "Travel";
    std::string gameTypeID;
    int progressTarget = -1;
    bool firstSession = true;
    bool ftuePuzzle = false;
    RequestHandler modifierHandler;
    std::unique_ptr<GameStateAnalytics> analytics;
    std::vector<Sent> sent;
};

// A level of two puzzles played, the second retried by the booster and by the pause popup, then completed,
// in each of the three level states: every event with its properties in their order and the state's suffix.
TEST_F(GameStateAnalyticsTest, ALevelPlayedRetriedAndCompletedReportsEveryEventInEachLevelState) {
    struct Case {
        const char* suffix;
        const char* gameType;
        const char* gameTypeID;
        int progressTarget;
    };
    const Case cases[] = {
        {"", "Travel", "", -1},
        {"_LiveOp", "LiveOpsHardChallenge", "league-def-7", 12},
        {"_Journey", "Journey", "", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        // The three cases share one fixture, so what the previous case left has to go: its
        // recorded events here, and its "Wind" answer a few lines down, without which LevelStarted
        // would not report a null effect.
        sent.clear();
        gameType = c.gameType;
        gameTypeID = c.gameTypeID;
        progressTarget = c.progressTarget;
        NoGameplayManager();
        analytics = std::make_unique<GameStateAnalytics>(c.suffix);

        analytics->SendStartLevelAnalytics(7);
        // From here on the effect is answered, so each later event carries activeEnvModifier=Wind
        // while the LevelStarted sent just before has null.
        GameplayManagerAnswersModifier("Wind");
        PuzzleStarted(7, 0, 100);
        // Each booster becomes one property at the end of the event, here powerupUsed_Undo=2 and
        // powerupUsed_Hammer=1. The map iterates in key order, whatever the order in these braces.
        PuzzleCompleted(7, 0, 12.5f, 4, Boosters{{PowerupType::Undo, 2}, {PowerupType::Hammer, 1}});
        PuzzleStarted(7, 1, 90);
        PuzzleRetried(7, 1, 3.5f);
        // Puzzle 1 is started three times, at first and after each of the two retries, so its
        // completion reports attemptsThisSession=3. A retry trigger by itself neither adds to the
        // count nor clears it.
        PuzzleStarted(7, 1, 90);
        LevelRetried(7, 1, 8);
        PuzzleStarted(7, 1, 90);
        PuzzleCompleted(7, 1, 20, 6);
        LevelCompleted(7, 40.5f);
        // make_unique builds the next case's object before the assignment destroys this one.
        // Removing the listeners here means two objects are not registered at the same time.
        analytics->RemoveEventListeners();

        const std::string s = c.suffix;
        // The shared end of the events sent once the effect is answered. LevelStarted cannot use
        // it because its effect is null, so it is spelled out in the list below.
        const std::string tail =
            std::string(",activeEnvModifier=Wind,gameType=") + c.gameType + ",gameTypeID=" + c.gameTypeID;
        const std::string started =
            "AnalyticsEvent.GamePlay.PuzzleStarted" + s +
            "|level=7,puzzleIndex=1,timeAllowed=90,replayModeRank=3,isReplayMode=true" + tail;
        // Whole texts are compared, so names, order and spelling all count. Start events and
        // LevelCompleted put replayModeRank before isReplayMode, while retries and puzzle
        // completions put it after.
        EXPECT_EQ(
            (std::vector<std::string>{
                // before the gameplay manager exists: no active effect
                "AnalyticsEvent.GamePlay.LevelStarted" + s +
                    "|level=7,replayModeRank=3,isReplayMode=true,activeEnvModifier=null,gameType=" +
                    c.gameType + ",gameTypeID=" + c.gameTypeID,
                "AnalyticsEvent.GamePlay.PuzzleStarted" + s +
                    "|level=7,puzzleIndex=0,timeAllowed=100,replayModeRank=3,isReplayMode=true" + tail,
                "AnalyticsEvent.GamePlay.PuzzleCompleted" + s +
                    "|level=7,isReplayMode=true,replayModeRank=3,puzzleIndex=0,secondsTakenToComplete=12.5,"
                    "movesTakeToComplete=4,attemptsThisSession=1" +
                    tail + ",powerupUsed_Undo=2,powerupUsed_Hammer=1",
                started,
                "AnalyticsEvent.GamePlay.PuzzleRetried" + s +
                    "|level=7,isReplayMode=true,replayModeRank=3,puzzleIndex=1,secondsTakenToComplete=3.5" +
                    tail,
                started,
                "AnalyticsEvent.GamePlay.LevelRetried" + s +
                    "|level=7,isReplayMode=true,replayModeRank=3,puzzleIndex=1,secondsTakenToComplete=8" +
                    tail,
                started,
                "AnalyticsEvent.GamePlay.PuzzleCompleted" + s +
                    "|level=7,isReplayMode=true,replayModeRank=3,puzzleIndex=1,secondsTakenToComplete=20,"
                    "movesTakeToComplete=6,attemptsThisSession=3" +
                    tail,
                "AnalyticsEvent.GamePlay.LevelCompleted" + s +
                    "|level=7,replayModeRank=3,isReplayMode=true,secondsTakeToComplete=40.5" + tail +
                    ",totalLevels=" + std::to_string(c.progressTarget),
            }),
            Texts());
    }
}

// Each row: the triggers of one visit ("S l p" a start, "C l p" a completion) and the attempt count that each
// completion reports.
TEST_F(GameStateAnalyticsTest, AttemptsCountTheStartsOfAPuzzleSinceItsLastCompletionWithinOneVisit) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::string> attempts;
    };
    // The last row traced: the starts leave puzzle 3/0 at 1, 3/1 at 2 and 4/0 at 1, so the first
    // three completions report 2, 1 and 1. Puzzle 4/1 never started and reports -1. A puzzle that
    // did start but was already completed reports 0, as in the third row.
    const std::vector<Case> cases = {
        {"three starts, then one more after the completion",
         {"S 3 0", "S 3 0", "S 3 0", "C 3 0", "S 3 0", "C 3 0"},
         {"3", "1"}},
        {"completed without a start in this visit", {"C 3 1"}, {"-1"}},
        {"completed twice after one start", {"S 3 0", "C 3 0", "C 3 0"}, {"1", "0"}},
        {"puzzles and levels counted apart",
         {"S 3 0", "S 3 1", "S 3 1", "S 4 0", "C 3 1", "C 4 0", "C 3 0", "C 4 1"},
         {"2", "1", "1", "-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        // The assignment destroys the previous case's object and its counts. Both exist for a
        // moment, but nothing is triggered then, so no event is recorded twice.
        analytics = std::make_unique<GameStateAnalytics>("");
        for (const auto& step : c.steps) {
            // Steps are read by fixed position, "S 3 0" giving level 3 and puzzle 0, so level and
            // puzzle must be single digits.
            const int level = step[2] - '0';
            const int puzzle = step[4] - '0';
            if (step[0] == 'S') {
                PuzzleStarted(level, puzzle);
            } else {
                PuzzleCompleted(level, puzzle);
            }
        }
        EXPECT_EQ(c.attempts, Attempts());
    }
}

TEST_F(GameStateAnalyticsTest, EachCompletedLevelIsReportedOnceUntilTheNextLevelStarts) {
    // Rescans all recorded events on each call, so every expectation below lists the completions
    // since the start of the test. The exact name matches because the object is built with no
    // suffix.
    const auto completions = [this] {
        std::vector<std::string> levels;
        for (const auto& s : sent) {
            if (s.name == "AnalyticsEvent.GamePlay.LevelCompleted") {
                levels.push_back(s.Property("level"));
            }
        }
        return levels;
    };
    NoGameplayManager();
    analytics = std::make_unique<GameStateAnalytics>("");
    analytics->SendStartLevelAnalytics(7);
    LevelCompleted(7, 30);
    LevelCompleted(7, 30);
    EXPECT_EQ((std::vector<std::string>{"7"}), completions()) << "a repeated completion is not another";
    // Level 8 is reported although no start was sent for it: a completion is held back for
    // repeating a reported level, not for lacking a start.
    LevelCompleted(8, 20);
    EXPECT_EQ((std::vector<std::string>{"7", "8"}), completions()) << "another level is";
    // Starting a level clears the memory of the reported one, so level 8 can be reported a second
    // time.
    analytics->SendStartLevelAnalytics(8);
    LevelCompleted(8, 25);
    EXPECT_EQ((std::vector<std::string>{"7", "8", "8"}), completions()) << "the level played again is";
}

TEST_F(GameStateAnalyticsTest, ANewVisitCountsFromEmptyAndOnlyTheVisitAliveHearsTheGameplay) {
    analytics = std::make_unique<GameStateAnalytics>("");
    PuzzleStarted(5, 0);
    PuzzleStarted(5, 0);
    // Two starts of the same puzzle share one tracker entry, whose count goes up; they do not add
    // a second entry.
    ASSERT_EQ(1u, analytics->SessionAttemptTracker().size());
    EXPECT_EQ(2, analytics->SessionAttemptTracker()[0].Attempts);

    // Back to the lobby and the same level again: the old state exits and a new one is built.
    analytics->RemoveEventListeners();
    analytics = std::make_unique<GameStateAnalytics>("");
    PuzzleStarted(5, 0);
    PuzzleCompleted(5, 0);
    // The new object has seen one start. A count carried over from the first visit would make this
    // 3.
    EXPECT_EQ((std::vector<std::string>{"1"}), Attempts());
    ASSERT_EQ(1u, analytics->SessionAttemptTracker().size());
    // Completion sets the count to 0 but keeps the entry. That is why a second completion reports
    // 0 and not the -1 of a puzzle without an entry.
    EXPECT_EQ(0, analytics->SessionAttemptTracker()[0].Attempts);
}

// After its exit the object hears none of the six triggers; dropping it without the exit leaves no listener
// behind either.
TEST_F(GameStateAnalyticsTest, NothingIsHeardAfterTheListenersAreRemovedOrTheObjectIsDropped) {
    const std::vector<VIDazedize::Managers::EventKey> keys = {
        CoreEvents::Gameplay::Trigger_PuzzleStarted,   CoreEvents::Gameplay::Trigger_PuzzleRetried,
        CoreEvents::Gameplay::Trigger_PuzzleCompleted, CoreEvents::Gameplay::Trigger_LevelRetried,
        CoreEvents::Gameplay::Trigger_LevelCompleted,  CoreEvents::Gameplay::Trigger_GameQuit};
    // Taken with the fixture's recorder already on the bus, so a return to this number means that
    // just the object's own listeners are gone.
    const auto before = Bus().TotalListenerCount();
    // Makes a quit count as one on the FTUE board; otherwise a quit that was still heard would
    // send nothing and go unnoticed.
    ftuePuzzle = true;

    analytics = std::make_unique<GameStateAnalytics>("_LiveOp");
    for (const auto& key : keys) {
        EXPECT_EQ(1u, Bus().ListenerCount(key)) << key.Text();
    }
    analytics->RemoveEventListeners();
    // The second call checks that removing twice does no harm: the total must still equal the
    // starting count, not fall below it.
    analytics->RemoveEventListeners();
    EXPECT_EQ(before, Bus().TotalListenerCount());
    // Passed as FTUE triggers, so a leftover listener would show in three places: a recorded
    // event, a tracker entry and a raised counter.
    PuzzleStarted(2, 0, 60, true);
    PuzzleRetried(2, 0, 1);
    PuzzleCompleted(2, 0, 1, 1, {}, true);
    LevelRetried(2, 0, 1, true);
    LevelCompleted(2, 1);
    GameQuit();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(analytics->SessionAttemptTracker().empty());
    EXPECT_EQ(0, ftueCounter->Value());

    analytics = std::make_unique<GameStateAnalytics>("_Journey");
    // No RemoveEventListeners beforehand: destroying the object has to take its listeners off the
    // bus by itself.
    analytics.reset();
    EXPECT_EQ(before, Bus().TotalListenerCount());
    PuzzleStarted(2, 0, 60, true);
    GameQuit();
    EXPECT_TRUE(sent.empty());
}

// The FTUE counter is the stored start count: the first start of the FTUE board raises it to 1, and that
// start and what follows it until the next start are the first time.
TEST_F(GameStateAnalyticsTest, FTUEEventsFollowTheirGameplayEventAndCarryTheFirstTimeOfTheStoredCounter) {
    gameType = "Journey";
    analytics = std::make_unique<GameStateAnalytics>("_Journey");
    PuzzleStarted(0, 0, 120, false); // not the FTUE board: the counter stays
    EXPECT_EQ(0, ftueCounter->Value());
    // Drops the ordinary start, so index 0 below is the first FTUE board's PuzzleStarted and index
    // 1 its FTUEStart.
    sent.clear();

    // Raises the counter from 0 to 1. FirstTime is true at that value, and the retry, the finish
    // and the first quit leave the counter alone, so they report true as well.
    PuzzleStarted(0, 0, 120, true);
    LevelRetried(0, 0, 4, true);
    PuzzleCompleted(0, 0, 9, 2, {}, true);
    ftuePuzzle = true;
    GameQuit();
    // The second start raises the counter to 2, so this FTUEStart and the quit after it report
    // FirstTime=false.
    PuzzleStarted(0, 0, 120, true);
    // Changed between the start and the quit: the session answer is asked for with each event, so
    // sent[8] still says FirstSession=true and sent[9] says false.
    firstSession = false;
    GameQuit();
    ftuePuzzle = false;
    GameQuit(); // a quit off the FTUE board sends nothing

    std::vector<std::string> names;
    for (const auto& s : sent) {
        names.push_back(s.name);
    }
    // Each FTUE event directly follows the gameplay event of the same trigger. A quit has no
    // gameplay event, so FTUEExitToLobby stands alone.
    EXPECT_EQ(
        (std::vector<std::string>{
            "AnalyticsEvent.GamePlay.PuzzleStarted_Journey", "AnalyticsEvent.FTUE.FTUEStart_Journey",
            "AnalyticsEvent.GamePlay.LevelRetried_Journey", "AnalyticsEvent.FTUE.FTUERetried_Journey",
            "AnalyticsEvent.GamePlay.PuzzleCompleted_Journey", "AnalyticsEvent.FTUE.FTUEFinished_Journey",
            "AnalyticsEvent.FTUE.FTUEExitToLobby_Journey", "AnalyticsEvent.GamePlay.PuzzleStarted_Journey",
            "AnalyticsEvent.FTUE.FTUEStart_Journey", "AnalyticsEvent.FTUE.FTUEExitToLobby_Journey"}),
        names);
    const auto ftue = "|FirstSession=true,FirstTime=true,gameType=Journey,gameTypeID=";
    EXPECT_EQ(std::string("AnalyticsEvent.FTUE.FTUEStart_Journey") + ftue, sent[1].Text());
    EXPECT_EQ(std::string("AnalyticsEvent.FTUE.FTUERetried_Journey") + ftue, sent[3].Text());
    EXPECT_EQ(std::string("AnalyticsEvent.FTUE.FTUEFinished_Journey") + ftue, sent[5].Text());
    EXPECT_EQ(std::string("AnalyticsEvent.FTUE.FTUEExitToLobby_Journey") + ftue, sent[6].Text());
    EXPECT_EQ("AnalyticsEvent.FTUE.FTUEStart_Journey|FirstSession=true,FirstTime=false,gameType=Journey,"
              "gameTypeID=",
              sent[8].Text());
    EXPECT_EQ(
        "AnalyticsEvent.FTUE.FTUEExitToLobby_Journey|FirstSession=false,FirstTime=false,gameType=Journey,"
        "gameTypeID=",
        sent[9].Text());
    // The raised counter is stored at once.
    EXPECT_EQ(2, ftueCounter->Value());
    // A new cache on the same key, with default 0, can give 2 only by reading the store; the
    // shared counter's own memory plays no part.
    EXPECT_EQ(2, PersistentDataCache<int>("FTUEStartCount", 0).Value());
}

// A real level on the gameplay engine, played by touches over physics, as a travel state has it: the
// analytics built before the engine, the level started, a puzzle retried from the pause popup, the level
// completed.
class GameStateAnalyticsLevelTest : public LevelTests::LevelFixture {
protected:
    void TearDown() override {
        // Dropped before the level fixture takes down what the analytics listen to.
        analytics.reset();
        LevelFixture::TearDown();
    }
    std::unique_ptr<GameStateAnalytics> analytics;
    std::vector<Sent> sent;
};

TEST_F(GameStateAnalyticsLevelTest, ALevelPlayedOnTheEngineReportsItsEventsAndAttempts) {
    using namespace LevelTests;
    // What the travel state answers while it is current.
    Answer<int>(ZiBPlatformEvents::Game::Request_GameProgressTarget, [] { return -1; });
    Answer<std::string>(ZiBPlatformEvents::Game::Request_GameplayTypeID, [] { return std::string(); });
    RecordSent(sent, IsLevelAnalytics);
    // Filled by a listener that holds a reference to this local, so no puzzle may complete after
    // the test body ends.
    std::vector<float> puzzleSeconds;
    Bus().AddEventListener(CoreEvents::Gameplay::Trigger_PuzzleCompleted,
                           EventListener([&puzzleSeconds](const Platform::ArgsPtr& args) {
                               // Index 3 is the seconds, after the FTUE flag, level and puzzle.
                               // Reading by index leaves the arguments in place for the other
                               // listeners of this trigger.
                               puzzleSeconds.push_back((*args)[3].As<float>());
                           }));

    // Built and told of the level start before the engine exists, which is why the first event has
    // no active effect.
    analytics = std::make_unique<GameStateAnalytics>("");
    analytics->SendStartLevelAnalytics(1);
    // Level index 1: no difficulty popup between the puzzles.
    Start(1, {Model(TwoScrewBoard, 100, "First"), Model(OneScrewBoard, 90, "Second")});
    auto b = board();
    // Moving both screws of the first board to free holes completes it; the wait for board 1 then
    // covers the change to the second puzzle.
    Move(b->AllScrews[0], b->GameboardHoles[2]);
    Move(b->AllScrews[1], b->GameboardHoles[3]);
    ASSERT_TRUE(PlayingBoard(1));
    // The pause popup's retry shows up as LevelRetried, not PuzzleRetried, in the expected events.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryPuzzle);
    // The board is set up again: its start is the third.
    const auto starts = [this] {
        // Compares the full name, which works because this object has no suffix. The three starts
        // are puzzle 0, puzzle 1 and puzzle 1 again.
        return std::count_if(sent.begin(), sent.end(),
                             [](const Sent& s) { return s.name == "AnalyticsEvent.GamePlay.PuzzleStarted"; });
    };
    // Waiting for the third start makes the attempt count certain: puzzle 1 has then been started
    // twice, so its completion reports 2. If the start does not come within the limit, the test
    // ends here.
    ASSERT_TRUE(RunUntil([&starts] { return starts() == 3; }, 600));
    ASSERT_TRUE(PlayingBoard(1));
    // The board is fetched anew because the retry set it up again; b was taken on the first
    // puzzle.
    Move(board()->AllScrews[0], board()->GameboardHoles[1]);
    ASSERT_TRUE(RunUntil(
        [this] { return !sent.empty() && sent.back().name.find("LevelCompleted") != std::string::npos; },
        600));

    std::vector<std::string> names;
    for (const auto& s : sent) {
        names.push_back(s.name + " puzzle=" + s.Property("puzzleIndex") +
                        " attempts=" + s.Property("attemptsThisSession"));
    }
    EXPECT_EQ((std::vector<std::string>{
                  "AnalyticsEvent.GamePlay.LevelStarted puzzle=absent attempts=absent",
                  "AnalyticsEvent.GamePlay.PuzzleStarted puzzle=0 attempts=absent",
                  "AnalyticsEvent.GamePlay.PuzzleCompleted puzzle=0 attempts=1",
                  "AnalyticsEvent.GamePlay.PuzzleStarted puzzle=1 attempts=absent",
                  "AnalyticsEvent.GamePlay.LevelRetried puzzle=1 attempts=absent",
                  "AnalyticsEvent.GamePlay.PuzzleStarted puzzle=1 attempts=absent",
                  "AnalyticsEvent.GamePlay.PuzzleCompleted puzzle=1 attempts=2",
                  "AnalyticsEvent.GamePlay.LevelCompleted puzzle=absent attempts=absent",
              }),
              names);
    // Before the engine made its gameplay manager no one answers the active effect; afterwards it does.
    EXPECT_EQ("null", sent[0].Property("activeEnvModifier"));
    // Checks just that there is an answer. Which effect the engine reports is left open.
    EXPECT_NE("null", sent[1].Property("activeEnvModifier"));
    for (const auto& s : sent) {
        EXPECT_EQ("Travel", s.Property("gameType")) << s.name;
        EXPECT_EQ("false", s.Property("isReplayMode")) << s.name;
        EXPECT_EQ("0", s.Property("replayModeRank")) << s.name;
    }
    for (const auto& s : sent) {
        EXPECT_EQ("1", s.Property("level")) << s.name;
    }
    // An assertion and not an expectation, since the next line reads the second element.
    ASSERT_EQ(2u, puzzleSeconds.size());
    // The second trigger belongs to sent[6], the completion of puzzle 1. Play time varies with the
    // simulation, so the expected value comes from the trigger itself and not from a constant.
    EXPECT_EQ(GameplayTests::SecondsText(puzzleSeconds[1]), sent[6].Property("secondsTakenToComplete"));
    EXPECT_EQ("1", sent[6].Property("movesTakeToComplete"));
    EXPECT_EQ("-1", sent[7].Property("totalLevels"));
}

} // namespace
