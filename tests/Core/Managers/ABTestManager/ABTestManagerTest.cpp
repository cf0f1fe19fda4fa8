/*
 * Starts a real A/B test manager on a bus whose answers come from the fixture's members, then
 * checks what it stored, saved, fired and logged. A test shapes the player, record and session
 * flag, writes the settings with Tests, and calls Start; Find then asks for a value as any other
 * bus user would. In a first session the sum of the id's characters picks a variant for each
 * running test, while a later session only removes or empties stored values.
 */
#include "Core/Managers/ABTestManager/ABTestManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/ABTestManager/IABTestValuesHolder.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/ABSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Settings::ABSettingsBase;
using VIDazedize::Utils::Extensions;
using Values = std::map<std::string, std::string>;

namespace {

// A game record as the game's own one is: the framework record plus the A/B values.
class RecordWithABValues : public LocalSession::PersistentUserDataDTO, public IABTestValuesHolder {
public:
    Values ABTV;
    // Returns a reference, so what the manager writes lands in this record and the tests can read
    // it from ABTV.
    Values& ABTestValues() override { return ABTV; }
};

// One test of the "ABTests" category; every test has the variants A and B.
struct TestSetting {
    // Used as the prefix of the settings names: "K" gives "KABTestActive", "KABTestAssetKeys" and
    // "KABTestSplits".
    std::string key;
    bool active;
    std::string splits; // empty: none
};

class ABTestManagerTest : public CoreTests::CoreTestFixture {
public:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Reset();
        Bus().SetRequestListener(
            CoreEvents::Authentication::Request_LoggedUser,
            RequestHandler(this, "user", [this](const ArgsPtr&) { return Value(user); }));
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetABSettings,
            RequestHandler(this, "ab", [this](const ArgsPtr&) { return Value(settings); }));
        Bus().SetRequestListener(CoreEvents::PersistentUserData::Request_GetPUDObject,
                                 RequestHandler(this, "record", [this](const ArgsPtr&) {
                                     // Each branch wraps its own pointer type. Without that, the
                                     // conditional would turn the game record into a pointer to
                                     // the framework record, the type without A/B values.
                                     return plainRecord ? Value(plainRecord) : Value(record);
                                 }));
        Bus().SetRequestListener(
            CoreEvents::Authentication::Request_GetIsFirstSession,
            RequestHandler(this, "first", [this](const ArgsPtr&) { return Value(firstSession); }));
        Bus().AddEventListener(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                               EventListener([this](const ArgsPtr&) { ++saves; }));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_SetABTestData,
                               EventListener([this](const ArgsPtr&) { ++abTestDataSets; }));
        Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                               EventListener([this](const ArgsPtr& args) {
                                   // Collects every code instead of keeping the last, so a failure
                                   // reported twice would show.
                                   failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                               }));
    }

    // A logged-in player whose id sums to 100, empty settings, a new record, a first session.
    void Reset() {
        // Leaves the bus and the manager alone: the handlers from SetUp go on reading the new
        // members, and a caller that already has a manager disposes it itself.
        user = std::make_shared<Auth::User>();
        // The character d has code 100 in ASCII.
        user->UserId = "d";
        settings = std::make_shared<ABSettingsBase>();
        record = std::make_shared<RecordWithABValues>();
        plainRecord = nullptr;
        firstSession = true;
        saves = abTestDataSets = 0;
        failures.clear();
        Log().Clear();
    }

    void TearDown() override {
        // Some tests have already disposed their manager, so Dispose must tolerate a second call.
        // It runs before the bus is emptied.
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    // The "ABTests" category: the listed tests, in order, each with the variants A and B.
    void Tests(const std::vector<TestSetting>& tests) {
        settings->SettingsDictionary.clear();
        settings->ABTestsKeyNames.clear();
        for (const auto& test : tests) {
            settings->ABTestsKeyNames.push_back(test.key);
            // The dictionary holds text only, so the flag is a word and the lists are JSON.
            settings->SettingsDictionary[test.key + "ABTestActive"] = test.active ? "true" : "false";
            settings->SettingsDictionary[test.key + "ABTestAssetKeys"] = R"(["A","B"])";
            // Without splits the entry is left out altogether, not stored as an empty text.
            if (!test.splits.empty()) {
                settings->SettingsDictionary[test.key + "ABTestSplits"] = test.splits;
            }
        }
    }

    void Start() {
        // Each start gets a new manager. The tests look at its state straight afterwards without
        // pumping the loop, so they rely on initialisation finishing inside this call.
        manager = std::make_shared<ABTestManager>();
        manager->StartInitializing();
    }

    // The answer of "ABTest.Request_FindABValue": none, or the stored text.
    std::optional<std::string> Find(const std::string& key) {
        // The raw answer is kept because an empty text and no answer mean different things here:
        // the first is a stored value, the second a key without one.
        Value answer;
        Bus().Request(CoreEvents::ABTest::Request_FindABValue, answer, Args::Of(key));
        std::string text;
        if (answer.TryGet(text)) {
            return text;
        }
        // An answer of some other type must fail the test and not pass for none.
        EXPECT_FALSE(answer.HasValue()) << "answered with " << answer.TypeName();
        return std::nullopt;
    }

    std::shared_ptr<Auth::User> user;
    std::shared_ptr<ABSettingsBase> settings;
    std::shared_ptr<RecordWithABValues> record;
    std::shared_ptr<LocalSession::PersistentUserDataDTO> plainRecord; // answered instead when set
    bool firstSession = true;
    int saves = 0;
    int abTestDataSets = 0;
    std::vector<int> failures;
    std::shared_ptr<ABTestManager> manager;
};

} // namespace

TEST_F(ABTestManagerTest, AFirstSessionAssignsByTheIdSumAndAsksForASave) {
    const struct {
        const char* id;
        const char* variant;
    } cases[] = {{"d", "A"}, {"e", "A"}, {"f", "A"}, {"g", "B"}}; // sums 100..103, mod 4 = 0..3
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        user->UserId = c.id;
        record = std::make_shared<RecordWithABValues>();
        saves = abTestDataSets = 0;
        // The weights [3,1] give the slots A, A, A, B. For "g" the sum is 103, and 103 mod 4 is 3,
        // the last slot, so B; the sums 100 to 102 land on an A.
        Tests({{"K", true, "[3,1]"}});
        Start();
        ASSERT_TRUE(manager->IsInitialized()) << Log().Dump();
        EXPECT_EQ((Values{{"K", c.variant}}), record->ABTV);
        EXPECT_EQ(1, saves);
        EXPECT_EQ(1, abTestDataSets);
        EXPECT_EQ(c.variant, Find("K"));
        // Disposed before the next turn, so two managers never answer the same request.
        manager->Dispose();
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(ABTestManagerTest, AFirstSessionStoresTheEmptyTextForAnInactiveTestAndForgetsOlderValues) {
    // "Old" is not in the settings and must vanish, while K's earlier B must give way to the empty
    // text. L has no splits, which makes its slots A, B, B; 100 mod 3 is 1, hence B.
    record->ABTV = {{"Old", "B"}, {"K", "B"}};
    Tests({{"K", false, ""}, {"L", true, ""}});
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ((Values{{"K", ""}, {"L", "B"}}), record->ABTV) << "100 picks index 1 of A, B, B";
    EXPECT_EQ(std::optional<std::string>(""), Find("K"));
    EXPECT_EQ(std::nullopt, Find("Old"));
    EXPECT_EQ(1, saves);
}

TEST_F(ABTestManagerTest, ALaterSessionOnlyPrunes) {
    firstSession = false;
    // K stopped, M now computes A for this player, N is new, J is no longer listed.
    record->ABTV = {{"K", "A"}, {"M", "B"}, {"J", "B"}};
    Tests({{"K", false, ""}, {"M", true, "[1,0]"}, {"N", true, ""}});
    Start();
    ASSERT_TRUE(manager->IsInitialized()) << Log().Dump();
    // K is listed but stopped, so its entry is removed. M keeps its B although [1,0] leaves A as
    // the only slot, because a stored choice is not drawn again. N gets nothing, since only a
    // first session assigns. J is no longer listed and stays as a key with an empty text.
    EXPECT_EQ((Values{{"M", "B"}, {"J", ""}}), record->ABTV);
    EXPECT_EQ(1, saves);
    EXPECT_EQ(1, abTestDataSets);
    EXPECT_EQ(std::nullopt, Find("K"));
    EXPECT_EQ(std::nullopt, Find("N"));
    EXPECT_EQ(std::optional<std::string>("B"), Find("M"));
    EXPECT_EQ(std::optional<std::string>(""), Find("J"));
}

TEST_F(ABTestManagerTest, ALaterSessionWithAStoredKeyNoLongerListedKeepsItEmptiedAndCompletes) {
    firstSession = false;
    record->ABTV = {{"J", "B"}};
    Tests({});
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ((Values{{"J", ""}}), record->ABTV);
    // Emptying a value is a change to the record, so it asks for a save even with no tests listed.
    EXPECT_EQ(1, saves);
    EXPECT_TRUE(failures.empty());
}

TEST_F(ABTestManagerTest, SetABTestDataIsFiredOnEveryStartEvenWhenNothingChanged) {
    firstSession = false;
    record->ABTV = {{"K", "B"}};
    Tests({{"K", true, ""}});
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ((Values{{"K", "B"}}), record->ABTV);
    // An unchanged record is not saved, but the analytics event still goes out.
    EXPECT_EQ(0, saves);
    EXPECT_EQ(1, abTestDataSets);
}

TEST_F(ABTestManagerTest, ATestWhoseWeightsLeaveNothingToPickCountsAsNotRunning) {
    // Zero weights give no slots at all. A list with a negative weight also counts as not running,
    // even though its first weight is positive.
    Tests({{"Z", true, "[0,0]"}, {"N", true, "[2,-1]"}});
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ((Values{{"Z", ""}, {"N", ""}}), record->ABTV);

    firstSession = false;
    // Values are put back by hand, since the first session left only empty texts and the pruning
    // has to be seen removing real ones.
    record->ABTV = {{"Z", "A"}, {"N", "A"}};
    manager->Dispose();
    Start();
    EXPECT_EQ(Values{}, record->ABTV) << "a later session prunes them like stopped tests";
}

TEST_F(ABTestManagerTest, AMissingUserSettingsOrRecordFailsWith566010) {
    const struct {
        const char* name;
        std::function<void(ABTestManagerTest&)> breakIt;
        const char* logged;
    } cases[] = {
        {"no user", [](ABTestManagerTest& t) { t.user = nullptr; }, "no logged-in user"},
        {"no settings", [](ABTestManagerTest& t) { t.settings = nullptr; }, "no A/B test settings"},
        {"no record", [](ABTestManagerTest& t) { t.record = nullptr; }, "no saved user record"},
        {"a record without A/B values",
         [](ABTestManagerTest& t) {
             t.plainRecord = std::make_shared<LocalSession::PersistentUserDataDTO>();
         },
         "keeps no A/B values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores whatever the previous case set to null, and clears the counters and the log so
        // that each case is judged alone.
        Reset();
        Tests({{"K", true, ""}});
        // Has to follow Tests, which writes through the settings pointer that one of the cases
        // sets to null.
        c.breakIt(*this);
        Start();
        EXPECT_FALSE(manager->IsInitialized());
        // The task ends as cancelled instead of staying pending, so code waiting for this manager
        // is released.
        EXPECT_TRUE(manager->ManagerInitialisationTask().IsCanceled());
        // All four causes share one code, reported once; only the logged text tells them apart.
        EXPECT_EQ(std::vector<int>{566010}, failures);
        EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << Log().Dump();
        EXPECT_EQ(0, saves);
        EXPECT_EQ(0, abTestDataSets);
        EXPECT_FALSE(Bus().HasHandlerList(CoreEvents::ABTest::Request_FindABValue));
        manager->Dispose();
    }
}

TEST_F(ABTestManagerTest, FindABValueTakesTheRecordAtEveryCallAndAnswersNoneWithoutOne) {
    Tests({{"K", true, ""}});
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    auto next = std::make_shared<RecordWithABValues>();
    next->ABTV = {{"K", "B"}};
    record = next;
    EXPECT_EQ(std::optional<std::string>("B"), Find("K"));
    // The manager is already initialised and its handler stays registered, so the missing record
    // is noticed only in the call itself, which logs an error and yields no value.
    record = nullptr;
    EXPECT_EQ(std::nullopt, Find("K"));
    EXPECT_TRUE(Log().Contains(LogType::Error, "FindABValue: no saved user record")) << Log().Dump();
    EXPECT_EQ(std::nullopt, Find("k")) << "keys compare exactly";
}
