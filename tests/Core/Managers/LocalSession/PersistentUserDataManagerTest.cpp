/*
 * Runs the manager of the saved user record against real files in a temporary folder and checks
 * when it writes, which file it reads and what survives a failure. Most tests follow one path:
 * Start() makes a manager and waits for its load, an event on the bus or a changed field leads to
 * a save request, and Settle() runs frames until that save is over. A hook on file renames counts
 * the writes and can make them fail. A second fixture owns its application loop, so that the loop
 * can be destroyed before the manager.
 */
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Storage/Files.h"
#include "Support/LogCapture.h"
#include "Support/TempDataFolder.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::CrmChainOffersData;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using Manager = VIDazedize::Managers::LocalSession::PersistentUserDataManager<PersistentUserDataDTO>;

namespace {

constexpr const char* kCurrent = "SessionDataV3.json";

class PersistentUserDataManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        // The base fixture comes first here and last in TearDown, so the bus and the loop exist
        // for as long as a manager does.
        CoreTestFixture::SetUp();
        // Counts the writes: every whole-file write ends in a rename onto the current file or the new one;
        // the swap of the new file onto the current one is not a write of its own.
        Files::SetRenameHookForTests([this](const std::string& from, const std::string& to) {
            // A first save is renamed straight onto the current file and counts once. A later one
            // is renamed onto the New_ file, which counts, and then from there onto the current
            // file, which does not, so it is one write as well.
            if (to == data.File("New_" + std::string(kCurrent)) ||
                (to == data.File(kCurrent) && from != data.File("New_" + std::string(kCurrent)))) {
                ++writes;
            }
            // The attempt has been counted by now even if it is made to fail. ENOSPC is the
            // system's error for a full disk, and 0 lets the rename go ahead.
            return failWrites ? ENOSPC : 0;
        });
    }
    void TearDown() override {
        if (manager) {
            // Dispose writes a save that is still waiting, so it runs while the hook and the base
            // fixture are in place.
            manager->Dispose();
        }
        // The hook captures this fixture and is shared by the process, so it must be gone before
        // the fixture is destroyed.
        Files::SetRenameHookForTests({});
        CoreTestFixture::TearDown();
    }

    std::shared_ptr<PersistentUserDataDTO> Start() {
        // Disposing the previous manager first lets its waiting save reach the disk before the new
        // one reads, so calling Start() twice acts like closing and reopening the game.
        if (manager) {
            manager->Dispose();
        }
        manager = std::make_shared<Manager>();
        manager->StartInitializing();
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(Pump([&] { return manager->IsInitialized(); })) << Log().Dump();
        return Record();
    }

    std::shared_ptr<PersistentUserDataDTO> Record() {
        // Asks over the bus, the way other managers get the record, so the request handler is
        // exercised along with the load.
        return Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
    }

    // Frames as the engine runs them: the loop, then the manager's update.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            manager->DoUpdate();
        }
    }

    // Frames until no save is asked for or running any more.
    void Settle() {
        EXPECT_TRUE(Pump([&] {
            Frames(1);
            // Both conditions are needed: a request made during a running save is still waiting
            // when that save ends, and between the two saves only one of the flags may be set.
            return !manager->SaveRequested() && !manager->IsSaving();
        }));
    }

    JsonValue Stored(const std::string& name = kCurrent) {
        return JsonValue::Parse(Files::ReadAllText(data.File(name)));
    }
    static std::string Member(const JsonValue& object, const char* name) {
        const auto* member = object.FindExact(name);
        // A missing member gives an empty string, so a comparison with the expected number fails
        // with a readable message and no null pointer is followed.
        return member ? member->AsString() : std::string();
    }

    void ChangeBalance(CurrencyType type, int balance) {
        auto currency = std::make_shared<CurrencyBase>();
        currency->CurrencyType = type;
        currency->SetBalance(Decimal(balance));
        Bus().Trigger(CoreEvents::Currencies::Trigger_BalanceHasChanged, currency);
    }

    static double RetryDelay() {
        // Taken from the service itself, so the retry test keeps step if the delay is changed.
        return VIDazedize::Managers::LocalSession::PersistentDataIOService<
            PersistentUserDataDTO>::RetryDelaySeconds;
    }

    // Declared before the manager and therefore destroyed after it, so the folder outlives
    // whatever the manager still does with its files.
    TestSupport::TempDataFolder data;
    std::shared_ptr<Manager> manager;
    int writes = 0;
    bool failWrites = false;
};

} // namespace

TEST_F(PersistentUserDataManagerTest, AFirstStartStampsANewSessionAndWritesTheFileStraightOnTheNextFrame) {
    auto record = Start();
    ASSERT_TRUE(record);
    EXPECT_EQ(1, record->SessionCount);
    EXPECT_TRUE(record->FirstSessionToday);
    // 36 characters are the 32 hexadecimal digits and 4 hyphens of a GUID in its usual text form;
    // the next check allows lower-case digits only.
    ASSERT_EQ(36u, record->LastSessionId.size());
    EXPECT_EQ(std::string::npos, record->LastSessionId.find_first_not_of("0123456789abcdef-"));
    EXPECT_EQ(DateTime::Now().Date(), record->LastSessionDate.Date());
    EXPECT_TRUE(manager->SaveRequested());
    EXPECT_FALSE(Files::Exists(data.File(kCurrent))) << "nothing is written before the next frame";

    Settle();
    EXPECT_EQ(1, writes);
    EXPECT_TRUE(Log().Contains(LogType::Info, "Save Requested"));
    EXPECT_EQ("1", Member(Stored(), "SessionCount"));
    // With no current file to protect, the first save needs neither the detour over the New_ file
    // nor a backup.
    EXPECT_FALSE(Files::Exists(data.File("New_" + std::string(kCurrent))));
    EXPECT_FALSE(Files::Exists(data.File("Backup_" + std::string(kCurrent))));
    EXPECT_EQ(record.get(), Record().get()) << "the same shared record is handed out";
}

TEST_F(PersistentUserDataManagerTest, ASecondStartTheSameDayCountsOnAndKeepsThePreviousFileAsTheBackup) {
    // The id is copied out of the record, so it can still be compared after the second start has
    // replaced the manager.
    const auto firstId = Start()->LastSessionId;
    Settle();
    auto record = Start();
    EXPECT_EQ(2, record->SessionCount);
    EXPECT_FALSE(record->FirstSessionToday);
    EXPECT_NE(firstId, record->LastSessionId);
    Settle();
    EXPECT_EQ("2", Member(Stored(), "SessionCount"));
    // The file written by session 1 became the backup when session 2 was swapped in, so the two
    // files are one save apart.
    EXPECT_EQ("1", Member(Stored("Backup_" + std::string(kCurrent)), "SessionCount"));
}

TEST_F(PersistentUserDataManagerTest, SaveRequestsFoldIntoOneWriteAndOneMoreAfterARunningSave) {
    Start();
    Settle();
    // Forgets the write that the start itself caused, so the counts below belong to the requests
    // alone.
    writes = 0;
    for (int i = 0; i < 3; ++i) {
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    }
    Settle();
    EXPECT_EQ(1, writes) << "three requests in one frame";

    writes = 0;
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    Frames(1); // the save starts
    ASSERT_TRUE(manager->IsSaving());
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    Settle();
    // One write is the save that was already running; the other covers both requests made
    // meanwhile, because the running save may have missed their changes.
    EXPECT_EQ(2, writes) << "requests during a save give exactly one more";
}

TEST_F(PersistentUserDataManagerTest, TheLegacyFileIsReadWhenThereIsNoCurrentOneAndNeverWritten) {
    const std::string legacy = R"({"SessionCount":41,"LastSessionId":"old","HE":false,"DLCD":4})";
    Files::WriteAllText(data.File("SessionDatav2.json"), legacy);
    auto record = Start();
    // 41 from the old file plus this start. HE and DLCD differ from their defaults of true and 1,
    // so they too can only have come from the file.
    EXPECT_EQ(42, record->SessionCount);
    EXPECT_FALSE(record->HE);
    EXPECT_EQ(4, record->DLCD);
    Settle();
    EXPECT_EQ("42", Member(Stored(), "SessionCount"));
    EXPECT_EQ(legacy, Files::ReadAllText(data.File("SessionDatav2.json")));
}

TEST_F(PersistentUserDataManagerTest, AnUnreadableLegacyFileFallsBackToItsBackup) {
    const std::string backup = R"({"SessionCount":30,"LastSessionId":"old","HE":false})";
    // Four ways to be unreadable: JSON that breaks off, text that is no JSON, valid JSON that is
    // not an object, and an object with a value of the wrong type.
    for (const char* legacy : {"{\"SessionCount\":41,", "garbage", "[]", "{\"SessionCount\":\"many\"}"}) {
        SCOPED_TRACE(legacy);
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        // The previous round left a current file behind. It would be read in preference to the
        // legacy one, and the case would test nothing.
        std::filesystem::remove_all(data.Path());
        Files::CreateDirectory(data.Path());
        Files::WriteAllText(data.File("SessionDatav2.json"), legacy);
        Files::WriteAllText(data.File("Backup_SessionDatav2.json"), backup);
        auto record = Start();
        // 30 from the backup plus this start; a new record would give 1.
        EXPECT_EQ(31, record->SessionCount) << "the old player's progress survives the upgrade";
        EXPECT_FALSE(record->HE);
        Settle();
        EXPECT_EQ("31", Member(Stored(), "SessionCount"));
        EXPECT_EQ(legacy, Files::ReadAllText(data.File("SessionDatav2.json"))) << "never written";
        EXPECT_EQ(backup, Files::ReadAllText(data.File("Backup_SessionDatav2.json")));
    }
}

TEST_F(PersistentUserDataManagerTest, AnUnreadableFileFallsBackToTheBackupAndWithNothingReadableStartsNew) {
    Start();
    Settle();
    Start();
    Settle(); // the current file has session 2, the backup session 1
    Files::WriteAllText(data.File(kCurrent), "{\"SessionCount\":\"2\",");
    // The damaged file held session 2, so reading it would have led to 3; the backup's 1 plus this
    // start gives 2.
    EXPECT_EQ(2, Start()->SessionCount) << "session 1 from the backup, then this start";

    manager->Dispose(); // writes the waiting save, which would make the files sound again
    manager.reset();
    Files::WriteAllText(data.File(kCurrent), "");
    // This is valid JSON but not an object, so the backup is refused as well and a new record is
    // the only choice left.
    Files::WriteAllText(data.File("Backup_" + std::string(kCurrent)), "[]");
    auto fresh = Start();
    EXPECT_EQ(1, fresh->SessionCount);
    EXPECT_TRUE(fresh->FirstSessionToday);
}

TEST_F(PersistentUserDataManagerTest, ChainOffersAreReadByIdAndSetInPlace) {
    auto record = Start();
    auto unknown = Bus().Request<std::shared_ptr<CrmChainOffersData>>(
        CoreEvents::PersistentUserData::Request_GetChainOfferObject, std::string("chain-a"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ("chain-a", unknown->CrmOffer);
    // A lookup that finds nothing answers with index 0, whereas a default-constructed
    // CrmChainOffersData has -1.
    EXPECT_EQ(0, unknown->idx);
    EXPECT_TRUE(record->CrmChainOffers.empty()) << "a lookup adds nothing";

    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SetChainOfferObject, std::string("chain-a"), 2);
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SetChainOfferObject, std::string("chain-a"), 3);
    ASSERT_EQ(1u, record->CrmChainOffers.size());
    EXPECT_EQ(3, record->CrmChainOffers[0]->idx);

    auto known = Bus().Request<std::shared_ptr<CrmChainOffersData>>(
        CoreEvents::PersistentUserData::Request_GetChainOfferObject, std::string("chain-a"));
    EXPECT_EQ(record->CrmChainOffers[0].get(), known.get()) << "the stored entry itself";
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SetChainOfferObject, std::string("chain-b"), 1);
    EXPECT_EQ(2u, record->CrmChainOffers.size());
    // The entries are held by shared pointers, so this one stays valid and unchanged when the list
    // grows.
    EXPECT_EQ(3, known->idx);
}

TEST_F(PersistentUserDataManagerTest, BalanceChangesAreKeptPerCurrencyAndEachAsksForASave) {
    auto record = Start();
    // Lets the start's own save finish; otherwise SaveRequested() would be true below whether or
    // not the balance change asked for one.
    Settle();
    ChangeBalance(CurrencyType::PlayMoneyCoins, 100);
    EXPECT_TRUE(manager->SaveRequested());
    ASSERT_EQ(1u, record->Currencies.size());
    Settle();
    ChangeBalance(CurrencyType::PlayMoneyCoins, 250);
    EXPECT_TRUE(manager->SaveRequested());
    ChangeBalance(CurrencyType::PlayMoneyDiamonds, 5);
    ASSERT_EQ(2u, record->Currencies.size());
    EXPECT_EQ(Decimal(250), record->Currencies[0].Balance());

    auto balances = Bus().Request<std::shared_ptr<std::vector<CurrencyBase>>>(
        CoreEvents::Currencies::Request_LoadLocalCurrencyData);
    ASSERT_TRUE(balances);
    // The same address, not a copy: whoever receives this list and changes it changes the record
    // that is saved.
    EXPECT_EQ(&record->Currencies, balances.get()) << "the record's own list";

    Settle();
    // Starting again reads the balance from disk, which shows that the changed amount was written
    // and not just held in memory.
    EXPECT_EQ(Decimal(250), Start()->Currencies[0].Balance());
}

TEST_F(PersistentUserDataManagerTest, AWaitingSaveIsWrittenAtOnceWhenNoFurtherFrameMayCome) {
    struct Case {
        const char* what;
        std::function<void(Platform::Application&, Manager&)> moment;
    };
    // Quit stands last in the list, so no later round has to start a manager on an application
    // that has been told to end.
    const std::vector<Case> cases = {
        {"pause", [](Platform::Application& app, Manager&) { app.SetPause(true); }},
        {"focus loss", [](Platform::Application& app, Manager&) { app.SetFocus(false); }},
        {"restart", [](Platform::Application&, Manager& m) { m.Dispose(); }},
        {"quit", [](Platform::Application& app, Manager&) { app.Quit(); }},
    };
    int level = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = Start();
        Settle();
        // Undoes the pause or the lost focus of an earlier round, so that each case begins with a
        // running, focused application.
        App().SetPause(false);
        App().SetFocus(true);
        // Gives 11, 12, 13 and 14 in turn. With a new number in each round, the value left in the
        // file by the round before cannot satisfy the check.
        record->DLCD = ++level + 10;
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        c.moment(App(), *manager);
        EXPECT_EQ(std::to_string(level + 10), Member(Stored(), "DLCD")) << "written before any frame";
        EXPECT_FALSE(manager->SaveRequested());
    }
}

TEST_F(PersistentUserDataManagerTest, AFailedSaveIsTriedAgainLater) {
    auto record = Start();
    failWrites = true;
    // A failed save settles too: the request is no longer pending afterwards, and the next attempt
    // depends on the retry delay.
    Settle();
    EXPECT_FALSE(Files::Exists(data.File(kCurrent)));
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to save SessionDataV3.json")) << Log().Dump();

    failWrites = false;
    // These frames run with writing possible again, so a file appearing here would mean that the
    // retry did not wait.
    Frames(5);
    EXPECT_FALSE(Files::Exists(data.File(kCurrent))) << "not at once: a full disk is not hammered";
    AdvanceSeconds(RetryDelay() + 1);
    Settle();
    EXPECT_EQ("1", Member(Stored(), "SessionCount"));
}

TEST_F(PersistentUserDataManagerTest, QuittingWhileTheRecordIsReadLeavesTheSavedRecordAsItWas) {
    Start();
    Settle();
    Start();
    Settle(); // the current file has session 2, the backup session 1
    manager->Dispose();
    manager.reset();
    const std::string backupName = "Backup_" + std::string(kCurrent);
    // Both files are kept as text and compared whole at the end, so even a rewrite with equal
    // values but another layout would be noticed.
    const auto current = Files::ReadAllText(data.File(kCurrent));
    const auto backup = Files::ReadAllText(data.File(backupName));
    writes = 0;
    Log().Clear();

    manager = std::make_shared<Manager>();
    manager->StartInitializing();
    // No frame has run since StartInitializing(), so the load cannot have been completed on the
    // loop yet, and the shutdown meets it halfway.
    ASSERT_FALSE(manager->IsInitialized()) << "the read is under way";
    App().Shutdown();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(manager->PersistentUserData()) << "no record was loaded, so none is made up";
    manager->Dispose();
    manager.reset();

    // Had a record been made up for the cancelled load, Dispose could have saved it over the
    // player's progress.
    EXPECT_EQ(0, writes);
    EXPECT_EQ(current, Files::ReadAllText(data.File(kCurrent)));
    EXPECT_EQ(backup, Files::ReadAllText(data.File(backupName)));
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << "a cancelled read is no unreadable file\n" << Log().Dump();
}

namespace {

// A loop of the test's own, which the test can end before the manager.
class PersistentUserDataManagerAfterTheLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Console::Reset();
        // The log capture is created before the application and released after it, so messages
        // from its whole lifetime are caught.
        log = std::make_unique<TestSupport::LogCapture>();
        app = std::make_unique<Application>();
        VIDazedize::Managers::EventManager::Instance().ResetForTests();
    }
    void TearDown() override {
        Files::SetRenameHookForTests({});
        // The usual order, manager before application. The test below reverses it by resetting the
        // application itself.
        manager.reset();
        app.reset();
        VIDazedize::Managers::EventManager::Instance().ResetForTests();
        log.reset();
        Console::Reset();
    }

    TestSupport::TempDataFolder data;
    std::unique_ptr<TestSupport::LogCapture> log;
    std::unique_ptr<Application> app;
    std::shared_ptr<Manager> manager;
};

} // namespace

TEST_F(PersistentUserDataManagerAfterTheLoopTest,
       ADisposeWhoseSaveFailsAfterTheApplicationIsGoneDoesNotThrow) {
    manager = std::make_shared<Manager>();
    manager->StartInitializing();
    // The limit of 100 rounds turns a load that never finishes into a failed assertion instead of
    // a test that hangs.
    for (int i = 0; i < 100 && !manager->IsInitialized(); ++i) {
        app->WaitForMainThreadWork(10.0);
        app->RunFrames(1);
    }
    ASSERT_TRUE(manager->IsInitialized()) << log->Dump();
    ASSERT_TRUE(manager->SaveRequested()) << "the new session waits to be written";
    Files::SetRenameHookForTests([](const std::string&, const std::string&) { return ENOSPC; });
    // The session's save is still waiting and renames now fail, so Dispose has to deal with a
    // failed write when there is no loop left on which a retry could run.
    app.reset();

    EXPECT_NO_THROW(manager->Dispose());
    EXPECT_FALSE(Files::Exists(data.File(kCurrent)));
    EXPECT_TRUE(log->Contains(LogType::Error, "Failed to save SessionDataV3.json")) << log->Dump();
}
