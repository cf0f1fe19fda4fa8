/*
 * Exercises ZibPersistentDataManager on real files in a temporary data folder, reaching its
 * records through the event bus. Start brings up a manager, and a second call replaces it, so what
 * the later one returns has to come from disk. Tests change the records that Get hands out in
 * place, ask for a write with Save, and let Frames run the update that performs it. The pause,
 * dispose and shutdown tests run no frames at the decisive moment, because the state of the files
 * right after that call is what they check.
 */
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Platform/Storage/Files.h"
#include "Support/TempDataFolder.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Platform;
using TGDataAccess::Models::League::LeagueInstance;
using VIDazedize::Events::CoreEvents;
using ZiBPlatform::PassportPositionalData;
using ZiBPlatform::ZiBPersistentLeagueDTO;
using ZiBPlatform::ZiBPersistentPassportDTO;
using ZiBPlatform::PersistentData::ZibPersistentDataManager;
using Groups = ZibPersistentDataManager::PersistentDataGroups;

namespace {

class ZibPersistentDataManagerTest : public CoreTests::CoreTestFixture {
protected:
    // The manager is null here when a test has reset it, and already disposed when a test ended it
    // itself, so Dispose has to bear a second call. It goes before the base teardown, while the
    // fixture's bus and log are still up.
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    // Called again within a test, this plays a restart over the same folder. The old manager is
    // disposed first so that its pending writes and its bus handlers are finished with before the
    // new one reads.
    void Start() {
        if (manager) {
            manager->Dispose();
        }
        manager = std::make_shared<ZibPersistentDataManager>();
        manager->StartInitializing();
        ASSERT_TRUE(Pump([&] { return manager->IsInitialized(); })) << Log().Dump();
    }

    // The loop's frames, each followed by the manager's update as the engine runs it; then waits for the
    // writes the updates started.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            manager->DoUpdate();
        }
        // Writes may still be running after the last update, so a check for a file straight after
        // the loop would race with them.
        EXPECT_TRUE(Pump([&] { return !manager->IsSaving(); }));
    }

    template <class T>
    std::shared_ptr<T> Get(Groups group) {
        // The result is a null pointer when no record answers the request, which the tests for
        // unknown groups and for shutdown rely on.
        return Bus().Request<std::shared_ptr<T>>(
            CoreEvents::PersistentUserData::Request_GetZibPersistentObject, group);
    }
    void Save(Groups group) {
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject, group);
    }

    bool Exists(const char* name) { return Files::Exists(data.File(name)); }

    // Declared before the manager so that it is destroyed after it: members go in reverse order,
    // and the folder must outlive whatever may still write into it.
    TestSupport::TempDataFolder data;
    std::shared_ptr<ZibPersistentDataManager> manager;
};

} // namespace

TEST_F(ZibPersistentDataManagerTest, OnACleanDeviceEveryGroupIsNewAndNoFileIsWrittenUntilItsFirstSave) {
    Start();
    auto passport = Get<ZiBPersistentPassportDTO>(Groups::Passport);
    auto league = Get<ZiBPersistentLeagueDTO>(Groups::League);
    auto liveOps = Get<ZiBPersistentLeagueDTO>(Groups::LOLeague);
    ASSERT_TRUE(passport && league && liveOps);
    // League and LOLeague use the same record type, so a mix-up would compile and show up only as
    // one shared object.
    EXPECT_NE(league.get(), liveOps.get());
    EXPECT_TRUE(passport->PPST.empty());
    EXPECT_FALSE(league->LeagueData);
    Frames(3);
    EXPECT_FALSE(Exists("PassportData.json") || Exists("Comp.json") || Exists("LOComp.json"));
}

TEST_F(ZibPersistentDataManagerTest, ASaveOfOneGroupWritesOnlyItsFileAndTheRecordReadsBack) {
    Start();
    auto league = Get<ZiBPersistentLeagueDTO>(Groups::League);
    league->LeagueData = std::make_shared<LeagueInstance>();
    league->LeagueData->Id = "weekly-1";
    Save(Groups::League);
    // Save merely marks the group. Without this check a write made inside the trigger would go
    // unnoticed, since the file exists after Frames either way.
    EXPECT_FALSE(Exists("Comp.json")) << "written by the next update";
    Frames(1);
    EXPECT_TRUE(Exists("Comp.json"));
    EXPECT_FALSE(Exists("LOComp.json") || Exists("PassportData.json"));

    auto passport = Get<ZiBPersistentPassportDTO>(Groups::Passport);
    passport->PPST.push_back(PassportPositionalData{"2_5", -3, 7, 12});
    Save(Groups::Passport);
    Frames(1);

    // From here on the records are those of a new manager. The pointers taken above still refer to
    // the old ones and would prove nothing about the files.
    Start();
    auto reloaded = Get<ZiBPersistentLeagueDTO>(Groups::League);
    ASSERT_TRUE(reloaded && reloaded->LeagueData);
    EXPECT_EQ("weekly-1", reloaded->LeagueData->Id);
    auto stamps = Get<ZiBPersistentPassportDTO>(Groups::Passport);
    ASSERT_EQ(1u, stamps->PPST.size());
    EXPECT_EQ("2_5", stamps->PPST[0].id);
    EXPECT_EQ(12.0f, stamps->PPST[0].R);
}

TEST_F(ZibPersistentDataManagerTest, LiveOpModeLeaguesSurviveARestart) {
    Start();
    auto liveOps = Get<ZiBPersistentLeagueDTO>(Groups::LOLeague);
    liveOps->LiveOpsMode4Challenge = std::make_shared<LeagueInstance>();
    liveOps->LiveOpsMode4Challenge->Id = "mode-4";
    liveOps->HardChallengeLeagueData = std::make_shared<LeagueInstance>();
    liveOps->HardChallengeLeagueData->Id = "hard";
    Save(Groups::LOLeague);
    Frames(1);

    Start();
    auto reloaded = Get<ZiBPersistentLeagueDTO>(Groups::LOLeague);
    ASSERT_TRUE(reloaded->LiveOpsMode4Challenge);
    EXPECT_EQ("mode-4", reloaded->LiveOpsMode4Challenge->Id);
    EXPECT_EQ("hard", reloaded->HardChallengeLeagueData->Id);
    // This league was never set before the save, so it has to come back as null and not as an
    // empty object.
    EXPECT_FALSE(reloaded->LiveOpsMode5Challenge);
}

TEST_F(ZibPersistentDataManagerTest, AValueThatNamesNoGroupYieldsNothingAndSavesNothing) {
    Start();
    // The cast compiles for any integer, so the manager itself has to turn down a value outside
    // its groups, both here and in the save with -1 below.
    EXPECT_FALSE(Get<ZiBPersistentLeagueDTO>(static_cast<Groups>(3)));
    EXPECT_FALSE(Bus().Request<std::shared_ptr<ZiBPersistentLeagueDTO>>(
        CoreEvents::PersistentUserData::Request_GetZibPersistentObject))
        << "no argument";
    EXPECT_FALSE(Bus().Request<std::shared_ptr<ZiBPersistentLeagueDTO>>(
        CoreEvents::PersistentUserData::Request_GetZibPersistentObject, 1))
        << "a plain number is not a group";
    Save(static_cast<Groups>(-1));
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject);
    Frames(2);
    // Looking at the whole folder also catches a file written under an unexpected name, which
    // checks by file name would miss.
    EXPECT_TRUE(Files::GetFiles(data.Path()).empty());
}

TEST_F(ZibPersistentDataManagerTest, AWaitingSaveIsWrittenWhenTheApplicationPausesOrTheManagerEnds) {
    Start();
    Get<ZiBPersistentPassportDTO>(Groups::Passport)->PPST.push_back(PassportPositionalData{"1_1", 1, 2, 3});
    Save(Groups::Passport);
    // No frame runs between the save and the check, so the write has to be complete when SetPause
    // returns.
    App().SetPause(true);
    EXPECT_TRUE(Exists("PassportData.json"));

    App().SetPause(false);
    Get<ZiBPersistentLeagueDTO>(Groups::League)->LeagueData = std::make_shared<LeagueInstance>();
    Save(Groups::League);
    manager->Dispose();
    EXPECT_TRUE(Exists("Comp.json"));
}

TEST_F(ZibPersistentDataManagerTest, QuittingWhileTheGroupsAreReadLeavesTheirFilesAsTheyWere) {
    Start();
    Get<ZiBPersistentLeagueDTO>(Groups::League)->LeagueData = std::make_shared<LeagueInstance>();
    Get<ZiBPersistentLeagueDTO>(Groups::League)->LeagueData->Id = "weekly-1";
    Get<ZiBPersistentPassportDTO>(Groups::Passport)->PPST.push_back(PassportPositionalData{"1_1", 1, 2, 3});
    Save(Groups::League);
    Save(Groups::Passport);
    Frames(1);
    // The first manager is ended before its files are read as the reference texts, so no later
    // write of its own can change them. Clearing the log then limits the error count at the end to
    // the second start.
    manager->Dispose();
    manager.reset();
    const auto league = Files::ReadAllText(data.File("Comp.json"));
    const auto passport = Files::ReadAllText(data.File("PassportData.json"));
    Log().Clear();

    manager = std::make_shared<ZibPersistentDataManager>();
    manager->StartInitializing();
    // An ASSERT, because a manager that had already finished reading would leave the interrupted
    // start untested.
    ASSERT_FALSE(manager->IsInitialized()) << "the groups are being read";
    App().Shutdown();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(Get<ZiBPersistentLeagueDTO>(Groups::League)) << "no record was read, so none is made up";
    // With no records loaded, honouring these saves would replace the good files with empty ones.
    Save(Groups::League);
    Save(Groups::Passport);
    manager->Dispose();
    manager.reset();

    EXPECT_EQ(league, Files::ReadAllText(data.File("Comp.json")));
    EXPECT_EQ(passport, Files::ReadAllText(data.File("PassportData.json")));
    EXPECT_FALSE(Exists("LOComp.json"));
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
}
