/*
 * Checks the service that saves a record to a JSON file, one string of JSON text per field, and
 * loads it again. A save copies the record at the start, makes the text off the main thread and
 * writes through a New_ file, with the previous version kept as Backup_; a load falls back to that
 * backup for the whole record or for one field. The first fixture runs on the shared test loop,
 * where Await pumps frames until a task ends; the second owns its Application, so a test can shut
 * it down in mid-load or do without it. Rename hooks stand in for a full disk.
 */
#include "Core/Managers/LocalSession/PersistentDataIOService.h"
#include "Core/CoreTestFixture.h"
#include "Core/Managers/LocalSession/FilledUserRecord.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Storage/Files.h"
#include "Support/LogCapture.h"
#include "Support/TempDataFolder.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Platform;
using VIDazedize::Managers::LocalSession::PersistentDataIOService;

namespace {
// Declared ahead of its definition because the adapter specialization has to name it, and that
// specialization cannot stand inside an unnamed namespace.
struct Witnessed;
}
// The specialization must be declared before SharedRecord's JSON code first needs it. The bodies
// follow further down, where the counters they use are known.
template <>
struct Platform::JsonAdapter<Witnessed> {
    static JsonValue Write(const Witnessed& value);
    static void Read(const JsonValue& json, Witnessed& out);
};

namespace {

// Level and flag start at 1 and true, not at zero values, so a test can tell a field that kept its
// default from one that was read as 0 or false.
struct BaseRecord {
    int CurrentLevel = 1;
    bool HE = true;
    std::vector<int> TPPWC;
    JSON_FIELDS(BaseRecord, CurrentLevel, HE, TPPWC)
};

struct GameRecord : BaseRecord {
    std::string Name = "new";
    DateTime When = DateTime::MinValue;
    std::map<std::string, int> Scores;
    // Adds three fields to the base record's three, so a stored GameRecord has six members.
    JSON_FIELDS_DERIVED(GameRecord, BaseRecord, Name, When, Scores)
};

using Service = PersistentDataIOService<GameRecord>;

// A value that notes the thread its JSON text is made on.
struct Witnessed {
    int value = 0;
};
// The counters are atomic because a save raises them on a worker while the test reads them on the
// main thread.
std::atomic<int> g_writtenOffMain{0};
std::atomic<int> g_writtenOnMain{0};
// A plain variable: the test sets it before it starts the save, and the adapter just reads it.
std::thread::id g_mainThread;

struct Entry {
    std::string Id;
    int Step = 0;
    JSON_FIELDS(Entry, Id, Step)
};

// Shares its entries with whoever holds them, as the user record does with its chain offers.
struct SharedRecord {
    // The witness is a field like the others, so making the record's text passes through its
    // adapter and shows on which thread that happens.
    Witnessed W;
    std::vector<std::shared_ptr<Entry>> Entries;
    std::map<std::string, std::shared_ptr<Entry>> ById;
    // The optional around the pointer is one more way to hold a shared entry; a copy of the record
    // must reach through it too.
    std::optional<std::shared_ptr<Entry>> Maybe;
    JSON_FIELDS(SharedRecord, W, Entries, ById, Maybe)
};

// A stored member's text; empty when the member is missing.
std::string Member(const JsonValue& object, const char* name) {
    // Each stored member is itself a string of JSON, so this gives 12 for a number but
    // "\"player\"", with its quotes, for a text.
    const auto* member = object.FindExact(name);
    return member ? member->AsString() : std::string();
}

class PersistentDataIOServiceTest : public CoreTests::CoreTestFixture {
protected:
    void TearDown() override {
        // A hook may refer to a test's local variables, so it must not outlive the test, even one
        // that ended early.
        Files::SetRenameHookForTests({});
        CoreTestFixture::TearDown();
    }

    template <class T>
    T Await(const Task<T>& task) {
        // Frames are run while waiting instead of blocking the thread, so work that is handed back
        // to the main thread can go on.
        EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    // Gives a record that differs from the defaults in name, and in level for every level but 1.
    std::shared_ptr<GameRecord> Record(int level, const std::string& name = "player") {
        auto record = std::make_shared<GameRecord>();
        record->CurrentLevel = level;
        record->Name = name;
        return record;
    }

    std::shared_ptr<GameRecord> Load(const std::shared_ptr<Service>& service,
                                     const std::string& name = "G.json") {
        // The reader is passed in by the caller, so the same load serves both the current format
        // and the older one.
        return Await(service->LoadData(name, service->Reader(&Service::DeserializeObjectLatest)));
    }

    // A new service remembers no failed files and no pending save, so the result depends on the
    // files alone, as at a new start.
    std::shared_ptr<GameRecord> LoadFresh(const std::string& name = "G.json") {
        return Load(std::make_shared<Service>(), name);
    }

    // These helpers go to the files directly and not through the service, so a test can damage a
    // file and check the exact bytes left behind.
    void Write(const std::string& name, const std::string& text) {
        Files::WriteAllText(data.File(name), text);
    }
    std::string Read(const std::string& name) { return Files::ReadAllText(data.File(name)); }
    bool Exists(const std::string& name) { return Files::Exists(data.File(name)); }

    TestSupport::TempDataFolder data;
};

} // namespace

// Counts on which thread the text is being made, compared with the thread the test noted as main.
JsonValue Platform::JsonAdapter<Witnessed>::Write(const Witnessed& value) {
    (std::this_thread::get_id() == g_mainThread ? g_writtenOnMain : g_writtenOffMain).fetch_add(1);
    return JsonValue(static_cast<long long>(value.value));
}
void Platform::JsonAdapter<Witnessed>::Read(const JsonValue& json, Witnessed& out) {
    out.value = static_cast<int>(json.AsInt64());
}

TEST_F(PersistentDataIOServiceTest, EachFieldIsStoredAsItsOwnJsonTextAndEveryFieldRoundTrips) {
    auto service = std::make_shared<Service>();
    auto record = Record(12);
    // The record differs from its defaults in every field but HE, so a field that was skipped
    // would show after loading.
    record->TPPWC = {0, 1};
    record->When = DateTime(2026, 3, 4, 5, 6, 7, DateTimeKind::Utc);
    record->Scores = {{"a", 3}};

    ASSERT_TRUE(Await(service->SaveData(record, "G.json")));
    EXPECT_FALSE(service->IsSaving());

    const auto stored = JsonValue::Parse(Read("G.json"));
    ASSERT_TRUE(stored.IsObject());
    EXPECT_EQ(6u, stored.Members().size()) << "the base record's fields are stored too";
    EXPECT_EQ("12", Member(stored, "CurrentLevel"));
    EXPECT_EQ("true", Member(stored, "HE"));
    EXPECT_EQ("[0,1]", Member(stored, "TPPWC"));
    EXPECT_EQ("\"player\"", Member(stored, "Name"));
    // A whole second is written without a fraction. The text keeps its own quotes inside the
    // stored string.
    EXPECT_EQ("\"2026-03-04T05:06:07Z\"", Member(stored, "When"));
    EXPECT_EQ("{\"a\":3}", Member(stored, "Scores"));
    EXPECT_FALSE(Exists("New_G.json")) << "a first save goes straight to the file";
    EXPECT_FALSE(Exists("Backup_G.json"));

    // Read by a service that did not write the file, so nothing can come from the memory of the
    // first.
    auto loaded = LoadFresh();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(12, loaded->CurrentLevel);
    EXPECT_TRUE(loaded->HE);
    EXPECT_EQ(record->TPPWC, loaded->TPPWC);
    EXPECT_EQ("player", loaded->Name);
    EXPECT_EQ(record->When, loaded->When);
    EXPECT_EQ(DateTimeKind::Utc, loaded->When.Kind());
    EXPECT_EQ(record->Scores, loaded->Scores);
    EXPECT_TRUE(Log().Count(LogType::Error) == 0) << Log().Dump();
}

TEST_F(PersistentDataIOServiceTest, ALaterSaveKeepsThePreviousVersionAsTheBackup) {
    auto service = std::make_shared<Service>();
    // Version 1 is first the current file, then the backup, and is gone after the third save; the
    // backup holds one step back, not a history.
    ASSERT_TRUE(Await(service->SaveData(Record(1), "G.json")));
    ASSERT_TRUE(Await(service->SaveData(Record(2), "G.json")));
    ASSERT_TRUE(Await(service->SaveData(Record(3), "G.json")));

    EXPECT_FALSE(Exists("New_G.json"));
    auto current = JsonValue::Parse(Read("G.json"));
    auto backup = JsonValue::Parse(Read("Backup_G.json"));
    EXPECT_EQ("3", Member(current, "CurrentLevel"));
    EXPECT_EQ("2", Member(backup, "CurrentLevel"));
}

TEST_F(PersistentDataIOServiceTest, TheSaveTakesTheRecordAsItWasWhenTheSaveStarted) {
    auto service = std::make_shared<Service>();
    auto record = Record(5);
    // The copy is made inside SaveData before it returns, so the 99 set below can't reach the file
    // although the writing is not finished.
    auto save = service->SaveData(record, "G.json");
    EXPECT_TRUE(service->IsSaving());
    record->CurrentLevel = 99;
    ASSERT_TRUE(Await(save));
    EXPECT_EQ(5, LoadFresh()->CurrentLevel);
}

namespace {

// The field texts a read of them gives back: a local date (the session date) is read as the same instant
// in UTC.
VIDazedize::Managers::LocalSession::PersistentFieldTexts
AsRead(VIDazedize::Managers::LocalSession::PersistentFieldTexts texts) {
    // Works on its own copy of the texts, so the caller's originals stay as they were asked.
    // Reading the local date and writing it again gives the UTC text that a loaded record would
    // give.
    for (auto& [name, text] : texts) {
        if (name == "LastSessionDate") {
            text = JsonSerializer::Serialize(JsonSerializer::Deserialize<DateTime>(text));
        }
    }
    return texts;
}

} // namespace

TEST_F(PersistentDataIOServiceTest, AFullRecordChangedRightAfterItsSaveBeganIsWrittenAsItWasThen) {
    using VIDazedize::Managers::LocalSession::CrmChainOffersData;
    using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
    using UserService = PersistentDataIOService<PersistentUserDataDTO>;
    auto record = std::make_shared<PersistentUserDataDTO>(CoreTests::FilledRecord());
    // A second holder of the record's first offer: a change through it below reaches the record
    // without touching the list.
    const auto shared = record->CrmChainOffers[0];
    // Taken before the save begins; this is what the file must hold whatever happens to the record
    // later.
    const auto asked = UserService::FieldTexts(*record);
    auto service = std::make_shared<UserService>();
    auto save = service->SaveData(record, "U.json");

    // What features do to the record in the frames that follow: in place, through what they share, and
    // by replacing whole members.
    record->SessionCount += 1;
    record->LastSessionId = "a later session";
    record->Notifications.LCL = 99;
    // A copy of the record that copied just the pointers would pick up this change; the offers
    // themselves have to be copied.
    shared->idx = 7;
    record->CrmChainOffers.push_back(std::make_shared<CrmChainOffersData>(CrmChainOffersData{"later", 1}));
    record->Currencies[0].SetBalance(Decimal(5));
    record->TPPWC.push_back(8);
    record->JSD.begin()->second.JL = 40;
    record->JSD.begin()->second.PK.clear();
    record->PMD["m1"].PP[3] = 0;
    record->PMD["m2"].PP[1] = 1;
    record->CAT = {};
    record->PNCPI.erase("remove_ads");
    record->AMV = 1.0f;
    record->RAAD = DateTime::MaxValue;
    ASSERT_TRUE(Await(save));

    const auto stored = JsonValue::Parse(Read("U.json"));
    // With equal counts and every asked name matched below, the file can have no extra member.
    ASSERT_EQ(asked.size(), stored.Members().size());
    for (const auto& [name, text] : asked) {
        EXPECT_EQ(text, Member(stored, name.c_str())) << name;
    }
    auto loaded = Await(service->LoadData("U.json", service->Reader(&UserService::DeserializeObjectLatest)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(AsRead(asked), UserService::FieldTexts(*loaded))
        << "the file reads back as the record was asked";

    // The next save takes the changes.
    const auto later = UserService::FieldTexts(*record);
    // If the changes above altered no text, the second round would prove nothing.
    ASSERT_NE(asked, later);
    ASSERT_TRUE(Await(service->SaveData(record, "U.json")));
    loaded = Await(service->LoadData("U.json", service->Reader(&UserService::DeserializeObjectLatest)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(AsRead(later), UserService::FieldTexts(*loaded));
}

namespace {

// Can point on to another link and so back to the start, which a tree-shaped format cannot hold.
struct Link {
    int Value = 0;
    std::shared_ptr<Link> Next;
    JSON_FIELDS(Link, Value, Next)
};

struct LinkedRecord {
    std::shared_ptr<Link> First;
    JSON_FIELDS(LinkedRecord, First)
};

} // namespace

TEST_F(PersistentDataIOServiceTest, ARecordThatRefersBackToItselfFailsItsSaveAndWritesNothing) {
    using LinkedService = PersistentDataIOService<LinkedRecord>;
    auto record = std::make_shared<LinkedRecord>();
    record->First = std::make_shared<Link>();
    // Two links in a ring: the first leads to the one with value 2, which leads back to the first.
    // The loop is not visible from one link alone.
    record->First->Next = std::make_shared<Link>(Link{2, record->First});
    auto service = std::make_shared<LinkedService>();
    // The failure comes back as false and a log line instead of an exception, and the service is
    // free for the next save.
    EXPECT_FALSE(Await(service->SaveData(record, "L.json")));
    EXPECT_FALSE(service->IsSaving());
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to save L.json")) << Log().Dump();
    EXPECT_FALSE(Exists("L.json"));
    record->First->Next->Next.reset(); // the loop would leak
}

TEST_F(PersistentDataIOServiceTest, ASaveMakesItsTextOffTheMainThreadFromACopyTakenWhenItStarted) {
    using SharedService = PersistentDataIOService<SharedRecord>;
    // Noted and zeroed before the save starts, since the adapter compares and counts as soon as
    // the text is made.
    g_mainThread = std::this_thread::get_id();
    g_writtenOnMain = 0;
    g_writtenOffMain = 0;
    auto record = std::make_shared<SharedRecord>();
    record->W.value = 1;
    // One entry is held by the list, the map, the optional and this test, so a single change below
    // would show in three stored members.
    auto entry = std::make_shared<Entry>(Entry{"chain", 1});
    record->Entries.push_back(entry);
    record->ById["chain"] = entry;
    record->Maybe = entry;
    auto service = std::make_shared<SharedService>();
    auto save = service->SaveData(record, "S.json");
    // The main thread goes on changing the record and what it shares while the save runs.
    entry->Step = 2;
    entry->Id = "changed";
    record->W.value = 9;
    record->Entries.push_back(std::make_shared<Entry>(Entry{"later", 5}));
    ASSERT_TRUE(Await(save));
    EXPECT_EQ(0, g_writtenOnMain.load()) << "the frame does not pay for the text";
    // Once exactly: the record has one witness and its text is made once per save.
    EXPECT_EQ(1, g_writtenOffMain.load());

    auto stored = JsonValue::Parse(Read("S.json"));
    EXPECT_EQ("1", Member(stored, "W"));
    // Holds the entry as it was at the start, Step 1 and the old Id, and not the one added
    // afterwards.
    EXPECT_EQ(R"([{"Id":"chain","Step":1}])", Member(stored, "Entries"));
    EXPECT_EQ(R"({"chain":{"Id":"chain","Step":1}})", Member(stored, "ById"));
    EXPECT_EQ(R"({"Id":"chain","Step":1})", Member(stored, "Maybe"));
    EXPECT_EQ(2, entry->Step) << "the record itself is left as the main thread made it";

    // A save at quit is written before it returns, and wins over one still under way.
    auto slow = service->SaveData(record, "S.json");
    record->W.value = 10;
    // No frame is run between this call and the check, so the file must be complete on return.
    ASSERT_TRUE(service->SaveDataNow(record.get(), "S.json"));
    EXPECT_EQ("10", Member(JsonValue::Parse(Read("S.json")), "W"));
    // The overtaken save still reports success, although its own text is not what the file ends up
    // with.
    EXPECT_TRUE(Await(slow));
    EXPECT_EQ("10", Member(JsonValue::Parse(Read("S.json")), "W")) << "the older save never overwrites it";
    auto loaded =
        Await(service->LoadData("S.json", service->Reader(&SharedService::DeserializeObjectLatest)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(10, loaded->W.value);
    ASSERT_EQ(2u, loaded->Entries.size());
    EXPECT_EQ("changed", loaded->Entries[0]->Id);
}

TEST_F(PersistentDataIOServiceTest, AnUnreadableCurrentFileFallsBackToTheBackup) {
    struct Case {
        const char* what;
        std::string current;
    };
    // The last row is sound JSON, but its members are plain values where the format wants strings,
    // so it counts as unreadable as a whole and not field by field.
    const std::vector<Case> cases = {
        {"an array", "[]"},
        {"empty", ""},
        {"blank", "  \n"},
        {"JSON null", "null"},
        {"truncated", R"({"CurrentLevel":"4","Na)"},
        {"not JSON", "garbage"},
        {"members that are not strings", R"({"CurrentLevel":4,"HE":[1]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the last case's files; with them gone, the first save below makes no backup and
        // the second turns level 7 into it.
        std::filesystem::remove_all(data.Path());
        Files::CreateDirectory(data.Path());
        auto writer = std::make_shared<Service>();
        ASSERT_TRUE(Await(writer->SaveData(Record(7, "backup"), "G.json")));
        ASSERT_TRUE(Await(writer->SaveData(Record(8, "current"), "G.json")));
        Write("G.json", c.current);

        auto service = std::make_shared<Service>();
        auto loaded = Load(service);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(7, loaded->CurrentLevel);
        EXPECT_EQ("backup", loaded->Name);
        // The list holds full paths. The service needs it at the next save, to know that this file
        // must not become the backup.
        EXPECT_EQ(std::vector<std::string>{data.File("G.json")}, service->FailedSaveFiles());
    }
}

TEST_F(PersistentDataIOServiceTest, WithNoReadableFileThereIsNoRecord) {
    EXPECT_FALSE(LoadFresh()) << "no file at all";
    Write("G.json", "[]");
    Write("Backup_G.json", "{");
    // Sound and readable on purpose: if the load looked at New_ files, it would find level 3 here
    // instead of nothing.
    Write("New_G.json", R"({"CurrentLevel":"3"})");
    auto service = std::make_shared<Service>();
    EXPECT_FALSE(Load(service)) << "both unreadable; the half-written file is never read";
    EXPECT_EQ(2u, service->FailedSaveFiles().size());
}

TEST_F(PersistentDataIOServiceTest, AnEmptyObjectLoadsTheDefaults) {
    // No member at all is still a readable object, so the load gives a record and does not turn to
    // a backup.
    Write("G.json", "{}");
    auto loaded = LoadFresh();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(1, loaded->CurrentLevel);
    EXPECT_TRUE(loaded->HE);
    EXPECT_EQ("new", loaded->Name);
}

TEST_F(PersistentDataIOServiceTest, AFieldThatDoesNotReadKeepsItsDefaultAndTheRestLoads) {
    // Each member meets another rule: "yes" is not JSON, "null" is fine for a text and a list,
    // "Gone" matches no field, and an empty string is no date. The Name read as null ends up empty
    // and not as its default "new".
    Write("G.json", R"({"CurrentLevel":"12","HE":"yes","Name":"null","TPPWC":"null","Gone":"1","When":""})");
    auto loaded = LoadFresh();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(12, loaded->CurrentLevel);
    EXPECT_TRUE(loaded->HE) << "not a JSON boolean";
    EXPECT_EQ("", loaded->Name) << "a text may be null";
    EXPECT_TRUE(loaded->TPPWC.empty());
    EXPECT_EQ(DateTime::MinValue, loaded->When);
    EXPECT_TRUE(Log().Contains(LogType::Error,
                               "Error Loading save: Couldn't read value for HE value: yes. exception: "))
        << Log().Dump();
    EXPECT_TRUE(Log().Contains(LogType::Error, "Couldn't read value for When value: . exception: "));
    EXPECT_TRUE(Log().Contains(LogType::Error, "File Gone not found in save file"));

    // "he" differs from HE in case alone, so it is reported as unknown and HE stays true.
    Write("G.json", R"({"CurrentLevel":"null","he":"false"})");
    loaded = LoadFresh();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(1, loaded->CurrentLevel) << "a number cannot be null: the default stays";
    EXPECT_TRUE(loaded->HE) << "names match exactly";
    EXPECT_TRUE(Log().Contains(LogType::Error, "File he not found in save file"));
}

TEST_F(PersistentDataIOServiceTest, AfterReadingTheBackupTheNextSaveDoesNotPushTheBadFileOverIt) {
    auto writer = std::make_shared<Service>();
    ASSERT_TRUE(Await(writer->SaveData(Record(7), "G.json")));
    ASSERT_TRUE(Await(writer->SaveData(Record(8), "G.json")));
    // Level 8 is destroyed here, which leaves level 7 in the backup as the one good copy.
    Write("G.json", "[]");

    auto service = std::make_shared<Service>();
    auto loaded = Load(service);
    ASSERT_EQ(7, loaded->CurrentLevel);
    loaded->CurrentLevel = 9;
    // The load marked G.json as failed, so this save replaces it without rotating. Rotating would
    // put "[]" over the last good record.
    ASSERT_TRUE(Await(service->SaveData(loaded, "G.json")));
    EXPECT_EQ("9", Member(JsonValue::Parse(Read("G.json")), "CurrentLevel"));
    EXPECT_EQ("7", Member(JsonValue::Parse(Read("Backup_G.json")), "CurrentLevel"))
        << "the good backup stays";
    EXPECT_TRUE(service->FailedSaveFiles().empty()) << "the rewritten file reads again";

    // From now on the current file is sound again and rotates as usual.
    loaded->CurrentLevel = 10;
    // The mark is gone, so level 9 now moves to the backup in the normal way and 10 becomes
    // current.
    ASSERT_TRUE(Await(service->SaveData(loaded, "G.json")));
    EXPECT_EQ("9", Member(JsonValue::Parse(Read("Backup_G.json")), "CurrentLevel"));
    EXPECT_EQ(10, LoadFresh()->CurrentLevel);
}

TEST_F(PersistentDataIOServiceTest, AFailedWriteLeavesTheFilesAsTheyWereAndEndsTheSave) {
    auto service = std::make_shared<Service>();
    ASSERT_TRUE(Await(service->SaveData(Record(1), "G.json")));
    ASSERT_TRUE(Await(service->SaveData(Record(2), "G.json")));
    // The raw texts are kept, so the checks below compare whole files and not just one field.
    const auto current = Read("G.json");
    const auto backup = Read("Backup_G.json");

    // Fails each rename of a save in turn. "G.json" has to come last: that pass leaves a copy of
    // the current file as the backup, which the other two would not expect.
    for (const std::string failing : {"New_G.json", "Backup_G.json", "G.json"}) {
        SCOPED_TRACE(failing);
        // The hook gives the error number for the rename; 0 lets it go ahead.
        Files::SetRenameHookForTests(
            [&](const std::string&, const std::string& to) { return to == data.File(failing) ? ENOSPC : 0; });
        EXPECT_FALSE(Await(service->SaveData(Record(3), "G.json")));
        EXPECT_FALSE(service->IsSaving()) << "a failed save does not block the next one";
        EXPECT_EQ(current, Read("G.json"));
        // The backup is taken before the swap, so a swap that fails leaves a second copy of the current
        // file there: still a whole record.
        EXPECT_EQ(failing == "G.json" ? current : backup, Read("Backup_G.json"));
        EXPECT_FALSE(Exists("New_G.json"));
        EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to save G.json")) << Log().Dump();
        // Without this the next pass could be satisfied by the line of the pass before.
        Log().Clear();
    }
    Files::SetRenameHookForTests({});
    // With the hook removed the same service saves again, so the three failures left nothing
    // behind that blocks it.
    EXPECT_TRUE(Await(service->SaveData(Record(4), "G.json")));
    EXPECT_EQ(4, LoadFresh()->CurrentLevel);
}

TEST_F(PersistentDataIOServiceTest, ASaveAfterTheDataFolderMovedWritesIntoTheNewFolder) {
    auto service = std::make_shared<Service>();
    ASSERT_TRUE(Await(service->SaveData(Record(1), "G.json")));
    // Lies inside the temporary folder, so it is removed together with it.
    const std::string moved = data.File("moved");
    // The same service goes on after the change, so the path has to be worked out for each save
    // and not once for its lifetime.
    Files::SetPersistentDataPath(moved);
    ASSERT_TRUE(Await(service->SaveData(Record(2), "G.json")));
    ASSERT_TRUE(service->SaveDataNow(Record(3).get(), "H.json"));
    Files::SetPersistentDataPath(data.Path());
    EXPECT_EQ("1", Member(JsonValue::Parse(Read("G.json")), "CurrentLevel")) << "the old folder's file stays";
    EXPECT_EQ("2",
              Member(JsonValue::Parse(Files::ReadAllText(Files::Combine(moved, "G.json"))), "CurrentLevel"));
    EXPECT_TRUE(Files::Exists(Files::Combine(moved, "H.json")));
    EXPECT_FALSE(Exists("H.json"));
}

TEST_F(PersistentDataIOServiceTest, AnImmediateSaveWinsOverAnEarlierSaveStillUnderWay) {
    auto service = std::make_shared<Service>();
    auto slow = service->SaveData(Record(1, "older"), "G.json");
    // Called with no frame in between, so the older save has had no chance to finish on the main
    // thread. Whatever its worker has done by then, the newer record must remain.
    ASSERT_TRUE(service->SaveDataNow(Record(2, "newer").get(), "G.json"));
    EXPECT_TRUE(Await(slow));
    EXPECT_EQ("newer", LoadFresh()->Name);
}

TEST_F(PersistentDataIOServiceTest, ASaveWithoutRecordOrNameLogsAndWritesNothing) {
    auto service = std::make_shared<Service>();
    // Both refusals end the task with false, so a caller can wait for it as for any other save.
    EXPECT_FALSE(Await(service->SaveData(nullptr, "G.json")));
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to save game record data. Record data is null"));
    EXPECT_FALSE(Await(service->SaveData(Record(1), "")));
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to save session data. Data path is null"));
    EXPECT_FALSE(service->IsSaving());
    // An empty folder also rules out a New_ file left from a save that was given up.
    EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

TEST_F(PersistentDataIOServiceTest, AFileThatCannotBeReadIsSkippedLikeOneThatDoesNotParse) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not stop the superuser";
    }
    auto writer = std::make_shared<Service>();
    ASSERT_TRUE(Await(writer->SaveData(Record(7), "G.json")));
    ASSERT_TRUE(Await(writer->SaveData(Record(8), "G.json")));
    // The file exists and its content is sound, so the failure comes from opening it and not from
    // parsing.
    std::filesystem::permissions(data.File("G.json"), std::filesystem::perms::none);
    auto loaded = LoadFresh();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(7, loaded->CurrentLevel);
}

TEST_F(PersistentDataIOServiceTest, TheLegacyReaderTakesTheWholeObject) {
    auto service = std::make_shared<Service>();
    // In the older form the members are plain JSON values: 6 and false, not "6" and "false". The
    // latest reader would refuse this text.
    Write("Old.json", R"({"CurrentLevel":6,"HE":false,"TPPWC":[2],"Name":"old"})");
    auto loaded = Await(service->LoadData("Old.json", service->Reader(&Service::DeserializeObjectAsyncV2)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(6, loaded->CurrentLevel);
    EXPECT_FALSE(loaded->HE);
    EXPECT_EQ(std::vector<int>{2}, loaded->TPPWC);
    EXPECT_EQ("old", loaded->Name);

    // With no backup beside it, a text that ends too early gives no record.
    Write("Old.json", "{");
    EXPECT_FALSE(Await(service->LoadData("Old.json", service->Reader(&Service::DeserializeObjectAsyncV2))));
}

namespace {

// A current file whose level does not read, beside the given backup.
void WriteDamagedCurrent(const TestSupport::TempDataFolder& data) {
    // "6x" is no number, while the other three fields read and differ from both the defaults and
    // the backups used below. Each value therefore shows which source it came from.
    Files::WriteAllText(data.File("G.json"),
                        R"({"CurrentLevel":"6x","HE":"false","TPPWC":"[1,2]","Name":"\"current\""})");
}

} // namespace

TEST_F(PersistentDataIOServiceTest, AFieldThatDoesNotReadInTheCurrentFileIsTakenFromTheBackup) {
    struct Case {
        const char* what;
        std::string backup; // empty: no backup file
        int level;
    };
    // Level 5 can come from the backup alone; 1 is the field's default, left when the backup has
    // nothing usable for it.
    const std::vector<Case> cases = {
        {"the backup reads it", R"({"CurrentLevel":"5","HE":"true","Name":"\"backup\""})", 5},
        {"the backup's value is bad too", R"({"CurrentLevel":"five","Name":"\"backup\""})", 1},
        {"the backup lacks it", R"({"Name":"\"backup\""})", 1},
        {"the backup does not read", "[]", 1},
        {"no backup", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data.Path());
        Files::CreateDirectory(data.Path());
        WriteDamagedCurrent(data);
        if (!c.backup.empty()) {
            Write("Backup_G.json", c.backup);
        }
        auto service = std::make_shared<Service>();
        auto loaded = Load(service);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(c.level, loaded->CurrentLevel);
        EXPECT_EQ("current", loaded->Name) << "the fields that read come from the current file";
        EXPECT_FALSE(loaded->HE);
        EXPECT_EQ((std::vector<int>{1, 2}), loaded->TPPWC);
        // One bad field does not make the file a failed one; the load repaired the record and kept
        // the rest.
        EXPECT_TRUE(service->FailedSaveFiles().empty()) << "the current file still reads";
        EXPECT_TRUE(Log().Contains(LogType::Error, "Couldn't read value for CurrentLevel value: 6x"))
            << Log().Dump();
        Log().Clear();
    }
}

TEST_F(PersistentDataIOServiceTest, ADamagedCurrentFileIsNeverRotatedOverTheBackup) {
    const std::string backup = R"({"CurrentLevel":"5","Name":"\"backup\""})";
    WriteDamagedCurrent(data);
    Write("Backup_G.json", backup);
    auto service = std::make_shared<Service>();
    auto loaded = Load(service);
    ASSERT_EQ(5, loaded->CurrentLevel);

    // The file was readable as a whole, so it is not among the failed ones, yet rotating it would
    // replace the backup's good level with "6x".
    ASSERT_TRUE(Await(service->SaveData(loaded, "G.json")));
    EXPECT_EQ(backup, Read("Backup_G.json")) << "the damaged file took no one's place";
    // From here on the current file is sound and each save rotates it. The backup therefore
    // changes, but it holds level 5 in every version.
    for (int i = 0; i < 3; ++i) {
        loaded->TPPWC.push_back(10 + i);
        ASSERT_TRUE(Await(service->SaveData(loaded, "G.json")));
        EXPECT_EQ(std::string::npos, Read("Backup_G.json").find("6x"));
        EXPECT_EQ("5", Member(JsonValue::Parse(Read("Backup_G.json")), "CurrentLevel"));
    }
    auto reloaded = LoadFresh();
    EXPECT_EQ(5, reloaded->CurrentLevel) << "the progress the backup held is still there";
    EXPECT_EQ("current", reloaded->Name);

    // The same through the immediate save that pause and quit use.
    WriteDamagedCurrent(data);
    Write("Backup_G.json", backup);
    // A new service and a new load are needed, because the earlier service has already saved a
    // sound file since its load.
    service = std::make_shared<Service>();
    loaded = Load(service);
    ASSERT_TRUE(service->SaveDataNow(loaded.get(), "G.json"));
    EXPECT_EQ(backup, Read("Backup_G.json"));
}

namespace {

// A loop of the test's own, which the test can shut down or end and start again.
class PersistentDataIOServiceLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Console::Reset();
        // The capture starts before the application and ends after it, so lines logged while the
        // application starts or stops are caught as well.
        log = std::make_unique<TestSupport::LogCapture>();
        app = std::make_unique<Application>();
    }
    void TearDown() override {
        Files::SetRenameHookForTests({});
        app.reset();
        log.reset();
        Console::Reset();
    }

    // Lets the load go through this many hand-overs from a worker, blocking (not sleeping) for each.
    template <class T>
    void HandOvers(const Task<T>& task, int count) {
        // Stops early when the task is done, so a count higher than the load needs does not wait
        // for work that never comes.
        for (int i = 0; i < count && !task.IsCompleted(); ++i) {
            app->WaitForMainThreadWork(10.0);
            app->RunFrames(1);
        }
    }

    TestSupport::TempDataFolder data;
    std::unique_ptr<TestSupport::LogCapture> log;
    std::unique_ptr<Application> app;
};

} // namespace

TEST_F(PersistentDataIOServiceLoopTest, AShutdownDuringALoadCancelsItAndMarksNoFileFailed) {
    struct Case {
        const char* what;
        std::string current;
        int level;
    };
    // The level is what an undisturbed load gives: 8 from the current file, 7 where the field or
    // the whole file has to come from the backup.
    const std::vector<Case> cases = {
        {"a sound current file", R"({"CurrentLevel":"8","Name":"\"current\""})", 8},
        {"a current file with a damaged field", R"({"CurrentLevel":"6x","Name":"\"current\""})", 7},
        {"an unreadable current file", "[]", 7},
    };
    const std::string backup = R"({"CurrentLevel":"7","Name":"\"backup\""})";
    for (const auto& c : cases) {
        // Shut down after each further hand-over, until the load is done first.
        for (int handOvers = 0;; ++handOvers) {
            SCOPED_TRACE(std::string(c.what) + ", shut down after " + std::to_string(handOvers) +
                         " hand-overs");
            Files::WriteAllText(data.File("G.json"), c.current);
            Files::WriteAllText(data.File("Backup_G.json"), backup);
            log->Clear();
            // The old application is destroyed before the new one is made. Assigning alone would
            // build the new one first, and two would exist for a moment.
            app.reset();
            app = std::make_unique<Application>();
            auto service = std::make_shared<Service>();
            auto load = service->LoadData("G.json", service->Reader(&Service::DeserializeObjectLatest));
            HandOvers(load, handOvers);
            // The load finished within this many hand-overs, so each earlier stopping point has
            // been tried; its result is checked and the case ends.
            if (load.IsCompleted()) {
                ASSERT_TRUE(load.IsCompletedSuccessfully());
                EXPECT_EQ(c.level, load.Result()->CurrentLevel);
                break;
            }
            app->Shutdown();
            ASSERT_TRUE(load.IsCanceled());
            // The list may be empty or hold the current file, depending on how far the load came.
            // The backup must not appear: a cancelled read says nothing about the file's content.
            for (const auto& failed : service->FailedSaveFiles()) {
                EXPECT_EQ(data.File("G.json"), failed) << "only a file that was read and did not parse";
            }
            EXPECT_FALSE(log->Contains(LogType::Error, "Failed to read")) << log->Dump();
            // Neither file may be touched, since a load does not write, whether it ends or is
            // cancelled.
            EXPECT_EQ(c.current, Files::ReadAllText(data.File("G.json")));
            EXPECT_EQ(backup, Files::ReadAllText(data.File("Backup_G.json")));
            // Ends the otherwise open loop if the load never completes.
            ASSERT_LT(handOvers, 20);
        }
    }
}

TEST_F(PersistentDataIOServiceLoopTest, AFailedSaveAfterTheApplicationIsGoneThrowsNothingAndIsTriedAgain) {
    auto service = std::make_shared<Service>();
    auto record = std::make_shared<GameRecord>();
    record->CurrentLevel = 3;
    // The hook refers to this flag, so setting it to false later makes renames work again without
    // a new hook.
    bool full = true;
    Files::SetRenameHookForTests([&](const std::string&, const std::string&) { return full ? ENOSPC : 0; });
    app.reset();

    bool requested = true;
    EXPECT_NO_THROW(service->FlushRequestedSave(requested, record.get(), "G.json"));
    // The flush above failed and left its save waiting, so this call meets that state with no
    // application to run it.
    EXPECT_NO_THROW(service->RunRequestedSave(requested, record, "G.json")) << "with a retry waiting";
    requested = true;
    EXPECT_NO_THROW(service->RunRequestedSave(requested, record, "G.json")) << "a save that cannot start";
    EXPECT_FALSE(service->IsSaving());
    EXPECT_FALSE(Files::Exists(data.File("G.json")));
    EXPECT_TRUE(log->Contains(LogType::Error, "Failed to save G.json")) << log->Dump();

    // The request flag is cleared together with the fault, so nothing asks for a save any more.
    // The file can appear just because the service remembered the one that failed.
    full = false;
    requested = false;
    service->FlushRequestedSave(requested, record.get(), "G.json");
    EXPECT_EQ("3", Member(JsonValue::Parse(Files::ReadAllText(data.File("G.json"))), "CurrentLevel"))
        << "the failed save was still waiting";
}
