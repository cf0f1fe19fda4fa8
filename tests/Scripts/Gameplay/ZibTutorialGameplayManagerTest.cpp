/*
 * Checks, over the event bus, when a tutorial is offered and how its completion is stored. The
 * fixture answers the manager's requests for settings, A/B value and user record out of its own
 * members, so a test steers the manager by changing those members. Start() runs a fresh manager
 * until it is live, Due() asks it for the tutorial of a puzzle and Complete() reports one as done.
 * The outcome is read from the shared record's CAT list and from the count of save triggers.
 * Settings and A/B value have to be in place before Start(), while the record may change later.
 */
#include "Scripts/Gameplay/ZibTutorialGameplayManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using ZiBPlatform::Core::Settings::GameplaySettingsBase;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Gameplay::ZibTutorialGameplayManager;
using Tutorials = ZibTutorialGameplayManager::GameplayTutorials;

namespace {

// The manager over bus answers of its own: the gameplay settings, the A/B value of "ShowTutorialAds"
// (none when unset) and the saved user record; saves asked for are counted.
class ZibTutorialGameplayManagerTest : public CoreTests::CoreTestFixture {
protected:
    // The handlers capture this and read the members when they are called, not when they are
    // registered. A test can therefore replace settings, abValue or record after SetUp() and the
    // next request sees the new one.
    void SetUp() override {
        CoreTestFixture::SetUp();
        settings = std::make_shared<GameplaySettingsBase>();
        record = std::make_shared<PersistentUserDataDTO>();
        Bus().SetRequestListener(
            ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings,
            RequestHandler(this, "settings", [this](const ArgsPtr&) { return Value(settings); }));
        Bus().SetRequestListener(
            CoreEvents::ABTest::Request_FindABValue, RequestHandler(this, "ab", [this](const ArgsPtr& args) {
                // Keys are kept even when no value is set, so a test can also prove that nothing
                // has been asked yet.
                abKeys.push_back(VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::string>(args));
                // An unset abValue answers with an empty Value, which is a different case from an
                // empty string; the table below has a row for each.
                return abValue ? Value(*abValue) : Value();
            }));
        Bus().SetRequestListener(
            CoreEvents::PersistentUserData::Request_GetPUDObject,
            RequestHandler(this, "record", [this](const ArgsPtr&) { return Value(record); }));
        // Only the request to save is counted. The completion itself shows up in record, the
        // object the handler above hands out.
        Bus().AddEventListener(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                               EventListener([this](const ArgsPtr&) { ++saves; }));
    }
    void TearDown() override {
        // The manager is null if a test never made one. A test that has disposed it already causes
        // a second Dispose() here, so Dispose() has to bear being called twice.
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    // Can be called again within a test: the earlier manager is disposed first, so that only the
    // new one answers on the bus.
    void Start() {
        if (manager) {
            manager->Dispose();
        }
        manager = std::make_shared<ZibTutorialGameplayManager>();
        manager->StartInitializing();
        // Ten frames are ample, as the manager goes live on the fifth. A failed ASSERT leaves this
        // helper only; the calling test runs on.
        ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }, 10)) << Log().Dump();
    }

    // As the gameplay manager asks at the start of a puzzle.
    Tutorials Due(int level, int puzzle) {
        // With no manager answering, the request yields Tutorials::None, so None alone does not
        // prove that a manager decided.
        return Bus().Request<Tutorials>(ZibGameplayEvents::Tutorials::Request_AdTutorialForLevel, level,
                                        puzzle);
    }
    void Complete(Tutorials tutorial) {
        Bus().Trigger(ZibGameplayEvents::Tutorials::Trigger_AdTutorialCompleted, tutorial);
    }

    std::shared_ptr<GameplaySettingsBase> settings;
    std::shared_ptr<PersistentUserDataDTO> record;
    // Set to the one value that turns the tutorials on, so tests which are not about the A/B value
    // need not touch it.
    std::optional<std::string> abValue = "Enabled";
    std::vector<std::string> abKeys;
    int saves = 0;
    std::shared_ptr<ZibTutorialGameplayManager> manager;
};

// One row of the table: the level settings, A/B value and completions to start from, the puzzle
// asked about, and the tutorial it must give. Puzzles count from 0, so puzzle 1 is the second.
struct DueCase {
    const char* name;
    std::optional<std::string> abValue;
    int unlockHoleLevel;
    int removeScrewLevel;
    // Copied to record->CAT, where 1 marks the unlockable hole as completed and 2 the RemoveScrew
    // tutorial.
    std::vector<int> completed;
    int level;
    int puzzle;
    Tutorials expected;
};

} // namespace

TEST_F(ZibTutorialGameplayManagerTest, EachTutorialIsDueOnTheSecondPuzzleOfItsLevelUntilCompleted) {
    // Where both settings name one level, the completions decide. With 3 and 3 and nothing
    // completed, level 3 gives the unlockable hole; with {1} that one is ruled out and RemoveScrew
    // follows; with {2, 1} nothing is left, whatever the order of the entries.
    const std::vector<DueCase> cases = {
        {"unlockable hole on level 4, puzzle 1", "Enabled", 4, 6, {}, 4, 1, Tutorials::UseUnlockableHole},
        {"RemoveScrew on level 6, puzzle 1", "Enabled", 4, 6, {}, 6, 1, Tutorials::UseScrewPowerup},
        {"the first puzzle of level 4", "Enabled", 4, 6, {}, 4, 0, Tutorials::None},
        {"the third puzzle of level 6", "Enabled", 4, 6, {}, 6, 2, Tutorials::None},
        {"a level without a tutorial", "Enabled", 4, 6, {}, 5, 1, Tutorials::None},
        {"the unlockable hole completed", "Enabled", 4, 6, {1}, 4, 1, Tutorials::None},
        {"RemoveScrew completed", "Enabled", 4, 6, {0, 2}, 6, 1, Tutorials::None},
        {"the other one completed", "Enabled", 4, 6, {2}, 4, 1, Tutorials::UseUnlockableHole},
        {"the A/B value missing", std::nullopt, 4, 6, {}, 4, 1, Tutorials::None},
        {"the A/B value empty", "", 4, 6, {}, 4, 1, Tutorials::None},
        {"the A/B value another variant", "Disabled", 4, 6, {}, 6, 1, Tutorials::None},
        {"the A/B value in other letters", "enabled", 4, 6, {}, 4, 1, Tutorials::None},
        {"same level: the unlockable hole first", "Enabled", 3, 3, {}, 3, 1, Tutorials::UseUnlockableHole},
        {"same level: then RemoveScrew", "Enabled", 3, 3, {1}, 3, 1, Tutorials::UseScrewPowerup},
        {"same level: both completed", "Enabled", 3, 3, {2, 1}, 3, 1, Tutorials::None},
        {"a level setting of 0 never fires", "Enabled", 0, 6, {}, 0, 1, Tutorials::None},
        {"a negative level setting never fires", "Enabled", 4, -2, {}, -2, 1, Tutorials::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        abValue = c.abValue;
        settings = std::make_shared<GameplaySettingsBase>();
        settings->TutorialUnlockHole = c.unlockHoleLevel;
        settings->TutorialRemoveScrew = c.removeScrewLevel;
        // The record object is shared by all rows, so its list is overwritten each time and no
        // completion leaks into the next row.
        record->CAT = c.completed;
        Start();
        // The bus answer and the direct call must agree.
        EXPECT_EQ(c.expected, Due(c.level, c.puzzle));
        EXPECT_EQ(c.expected, manager->GetTutorialForLevel(c.level, c.puzzle));
    }
    EXPECT_EQ(std::string("ShowTutorialAds"), abKeys.front());
    // Merely asking for a tutorial must not cause a save.
    EXPECT_EQ(0, saves);
}

TEST_F(ZibTutorialGameplayManagerTest, ACompletedTutorialIsRecordedOnceSavedAndNotOfferedAgain) {
    // Runs on the defaults of GameplaySettingsBase, which put the unlockable hole on level 4 and
    // RemoveScrew on level 6.
    Start();
    ASSERT_EQ(Tutorials::UseUnlockableHole, Due(4, 1));

    Complete(Tutorials::UseUnlockableHole);
    EXPECT_EQ(std::vector<int>{1}, record->CAT);
    EXPECT_EQ(1, saves);
    EXPECT_EQ(Tutorials::None, Due(4, 1));
    EXPECT_EQ(Tutorials::UseScrewPowerup, Due(6, 1));

    // A second report changes nothing and asks for no save.
    Complete(Tutorials::UseUnlockableHole);
    EXPECT_EQ(std::vector<int>{1}, record->CAT);
    EXPECT_EQ(1, saves);

    Complete(Tutorials::UseScrewPowerup);
    EXPECT_EQ((std::vector<int>{1, 2}), record->CAT);
    EXPECT_EQ(2, saves);
    EXPECT_EQ(Tutorials::None, Due(6, 1));

    // The next level run reads the completions back from the record.
    Start();
    EXPECT_EQ(Tutorials::None, Due(4, 1));
    EXPECT_EQ(Tutorials::None, Due(6, 1));
}

TEST_F(ZibTutorialGameplayManagerTest, TheManagerGoesLiveFiveFramesAfterItStartsWithTheABValueOfThatFrame) {
    // Left unset during the wait: a manager that read the value too early would find none and stay
    // inactive later.
    abValue.reset();
    manager = std::make_shared<ZibTutorialGameplayManager>();
    manager->StartInitializing();
    // The tutorial levels are known as soon as StartInitializing() returns, before a single frame
    // has run.
    ASSERT_EQ(2u, manager->TutorialLevels().size());
    RunFrames(4);
    EXPECT_FALSE(manager->IsInitialized());
    // Unanswered before then: the bus default.
    EXPECT_EQ(Tutorials::None, Due(4, 1));
    // A completion reported before the manager is live is lost, not queued: the list stays empty.
    Complete(Tutorials::UseUnlockableHole);
    EXPECT_TRUE(record->CAT.empty());
    EXPECT_TRUE(abKeys.empty());

    abValue = "Enabled";
    RunFrames(1);
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(manager->TutorialsActive());
    EXPECT_EQ(Tutorials::UseUnlockableHole, Due(4, 1));
}

TEST_F(ZibTutorialGameplayManagerTest, WithoutSettingsTheManagerNeverGoesLiveAndNoTutorialIsDue) {
    settings.reset();
    manager = std::make_shared<ZibTutorialGameplayManager>();
    // Start() cannot be used here, since it asserts that the manager becomes initialized.
    manager->StartInitializing();
    RunFrames(10);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(Tutorials::None, Due(4, 1));
    EXPECT_TRUE(Log().Contains(LogType::Exception, "no gameplay settings"));
}

TEST_F(ZibTutorialGameplayManagerTest, WithoutASavedRecordNothingIsOfferedOrRecorded) {
    Start();
    // Taken away only after the manager is live. A manager that held on to the record it saw at
    // the start would still offer the tutorial.
    record.reset();
    EXPECT_EQ(Tutorials::None, Due(4, 1));
    Complete(Tutorials::UseUnlockableHole);
    EXPECT_EQ(0, saves);
    EXPECT_TRUE(Log().Contains(LogType::Error, "no saved user record"));
}

TEST_F(ZibTutorialGameplayManagerTest, DisposedItAnswersNoMore) {
    Start();
    manager->Dispose();
    EXPECT_EQ(Tutorials::None, Due(4, 1));
    Complete(Tutorials::UseUnlockableHole);
    EXPECT_TRUE(record->CAT.empty());
}
