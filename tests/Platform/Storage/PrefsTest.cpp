#include "Platform/Storage/Prefs.h"

#include "Platform/Loop/Application.h"
#include "Platform/Storage/Files.h"
#include "Support/LogCapture.h"
#include "Support/RawFiles.h"
#include "Support/TempDataFolder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Platform;
using namespace std::string_literals;

using TestSupport::PutBytes;
using TestSupport::RawBytes;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    // Closed before the folder goes, as every test that owns a temporary folder must.
    void TearDown() override { Prefs::ResetForTests(); }

    // Closes and reopens the store, as a restart would.
    static void Reopen() { Prefs::ResetForTests(); }

    TestSupport::TempDataFolder data;
    TestSupport::LogCapture log;
};

using PrefsDeathTest = PrefsTest;

TEST_F(PrefsTest, AMissingKeyGivesTheDefaultOfEachType) {
    EXPECT_FALSE(Prefs::HasKey("missing"));
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetInt("missing", -7), -7);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_EQ(Prefs::GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(log.Empty()) << log.Dump();
}

// A value answers only to the getter of its own type; the others give their default.
TEST_F(PrefsTest, AValueKeepsItsType) {
    Prefs::SetInt("int", 42);
    Prefs::SetFloat("float", 0.25f);
    Prefs::SetString("string", "17");
    Prefs::SetString("empty", "");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"int", 42, -1.0f, "default"},
        {"float", -1, 0.25f, "default"},
        {"string", -1, -1.0f, "17"},
        {"empty", -1, -1.0f, ""},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass == 0 ? " (open)" : " (reopened)"));
            EXPECT_TRUE(Prefs::HasKey(c.key));
            EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(Prefs::GetFloat(c.key, -1.0f), c.asFloat);
            EXPECT_EQ(Prefs::GetString(c.key, "default"), c.asString);
        }
        Reopen();
    }
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValueAndItsType) {
    Prefs::SetString("key", "text");
    Prefs::SetInt("key", 5);
    EXPECT_EQ(Prefs::GetInt("key"), 5);
    EXPECT_EQ(Prefs::GetString("key", "default"), "default");
    Prefs::SetFloat("key", 1.5f);
    EXPECT_EQ(Prefs::GetFloat("key"), 1.5f);
    EXPECT_EQ(Prefs::GetInt("key", -1), -1);
}

TEST_F(PrefsTest, ValuesSurviveACloseAndReopenExactly) {
    const std::string binaryText = "nul\0inside, \xF0\x9F\x94\xA9 and 'quotes'"s;
    const std::string longText(100000, 'x');
    Prefs::SetInt("min", std::numeric_limits<int>::min());
    Prefs::SetInt("max", std::numeric_limits<int>::max());
    Prefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    Prefs::SetFloat("huge", std::numeric_limits<float>::max());
    Prefs::SetFloat("infinity", -std::numeric_limits<float>::infinity());
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("third", 1.0f / 3.0f);
    Prefs::SetString("binary", binaryText);
    Prefs::SetString("long", longText);
    Prefs::SetInt("overwritten", 1);
    Prefs::SetInt("overwritten", 2);
    Prefs::Save();
    Reopen();

    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Prefs::GetFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(Prefs::GetFloat("infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 0.0f)));
    EXPECT_EQ(Prefs::GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(Prefs::GetString("binary"), binaryText);
    EXPECT_EQ(Prefs::GetString("long"), longText);
    EXPECT_EQ(Prefs::GetInt("overwritten"), 2);
    EXPECT_TRUE(Files::Exists(data.File(Prefs::FileName)));
    EXPECT_EQ(Prefs::DatabasePath(), data.File(Prefs::FileName));
}

// The data folder made read-only for the test's scope: by its mode for a user, by a read-only bind mount
// for root (whom modes do not stop). Made() is false where neither can be had.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder) : _folder(std::move(folder)) {
        if (::geteuid() != 0) {
            _made = ::chmod(_folder.c_str(), 0555) == 0;
            _byMode = _made;
            return;
        }
        _made = ::mount(_folder.c_str(), _folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (_made &&
            ::mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(_folder.c_str(), MNT_DETACH);
            _made = false;
        }
    }
    ~ReadOnlyFolder() {
        if (_made && _byMode) {
            ::chmod(_folder.c_str(), 0700);
        } else if (_made) {
            ::umount2(_folder.c_str(), MNT_DETACH);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool Made() const noexcept { return _made; }

private:
    std::string _folder;
    bool _made = false;
    bool _byMode = false;
};

// A data folder that cannot be written (a read-only medium, a locked-down install): the stored values still
// read, and the writes that cannot land say so once, not at every attempt.
TEST_F(PrefsTest, AReadOnlyFolderReadsTheStoredValuesAndSaysOnceThatWritesCannotLand) {
    Prefs::SetInt("level", 12);
    Prefs::SetString("name", "kept");
    Prefs::Save();
    Reopen();
    {
        ReadOnlyFolder readOnly(data.Path());
        if (!readOnly.Made()) {
            GTEST_SKIP() << "the folder cannot be made read-only here";
        }
        EXPECT_EQ(12, Prefs::GetInt("level"));
        EXPECT_EQ("kept", Prefs::GetString("name"));
        Prefs::SetInt("level", 13);
        EXPECT_THROW(Prefs::Save(), PrefsException) << "a durable write did not happen";
        Prefs::SetInt("other", 1);
        EXPECT_THROW(Prefs::Save(), PrefsException);
        EXPECT_EQ(13, Prefs::GetInt("level")) << "this run keeps its changes in memory";
        EXPECT_EQ(1u, log.Count(LogType::Error, "cannot be written: its folder or file is read-only"))
            << log.Dump();
        EXPECT_EQ(0u, log.Count(LogType::Error, "readonly database")) << log.Dump();
        EXPECT_EQ(1u, log.Count()) << log.Dump();
    }
    // Writable again: what waited in memory reaches the file.
    Prefs::Save();
    Reopen();
    EXPECT_EQ(13, Prefs::GetInt("level"));
    EXPECT_EQ(1, Prefs::GetInt("other"));
}

// Keys are bound, never spliced into the statement: each one is its own row, whatever it holds.
TEST_F(PrefsTest, KeysWithQuotesSemicolonsAndOtherSyntaxAreKeptApart) {
    const std::vector<std::string> keys = {
        "plain",
        "it's",
        "say \"hi\"",
        "a;b",
        "x'); DROP TABLE prefs; --",
        "x\" OR \"1\"=\"1",
        "%",
        "_",
        "",
        " ",
        "PLAIN",
        "with\0nul"s,
        "with",
        "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        Prefs::SetString(keys[i], "value " + std::to_string(i));
    }
    Prefs::DeleteKey("x'); DROP TABLE prefs; --");
    Reopen();

    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key " + std::to_string(i));
        if (keys[i] == "x'); DROP TABLE prefs; --") {
            EXPECT_FALSE(Prefs::HasKey(keys[i]));
        } else {
            EXPECT_EQ(Prefs::GetString(keys[i], "missing"), "value " + std::to_string(i));
        }
    }
    EXPECT_TRUE(log.Empty()) << log.Dump();
}

TEST_F(PrefsTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEveryKey) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "3");
    Prefs::DeleteKey("b");
    Prefs::DeleteKey("never set");
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetFloat("b", 9.0f), 9.0f);
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetString("c"), "3");

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::SetInt("a", 4);
    EXPECT_EQ(Prefs::GetInt("a"), 4);
}

TEST_F(PrefsTest, ConcurrentWritersAndReadersLoseNothing) {
    constexpr int Threads = 8;
    constexpr int KeysPerThread = 50;
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < KeysPerThread; ++i) {
                const std::string key = "t" + std::to_string(t) + "/" + std::to_string(i);
                Prefs::SetInt(key, i);
                Prefs::SetString(key + "/s", key);
                Prefs::SetInt("shared", t);
                // Reads interleave with the other threads' writes.
                EXPECT_EQ(Prefs::GetInt(key, -1), i);
                if (i % 10 == 0) {
                    Prefs::DeleteKey(key + "/s");
                }
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    Reopen();

    for (int t = 0; t < Threads; ++t) {
        for (int i = 0; i < KeysPerThread; ++i) {
            const std::string key = "t" + std::to_string(t) + "/" + std::to_string(i);
            ASSERT_EQ(Prefs::GetInt(key, -1), i) << key;
            ASSERT_EQ(Prefs::GetString(key + "/s", "deleted"), i % 10 == 0 ? "deleted" : key) << key;
        }
    }
    int shared = Prefs::GetInt("shared", -1);
    EXPECT_GE(shared, 0);
    EXPECT_LT(shared, Threads);
    EXPECT_TRUE(log.Empty()) << log.Dump();
}

// An abrupt end keeps what the writer has written and what was saved; a normal exit writes the rest.
TEST_F(PrefsDeathTest, AnAbruptExitKeepsWhatTheWriterWroteAndWhatWasSaved) {
    struct Case {
        const char* name;
        bool (*finish)();
    };
    const Case cases[] = {
        {"written by the writer", [] { return Prefs::WaitForWriterForTests(); }},
        {"saved",
         [] {
             Prefs::Save();
             return true;
         }},
        // The store's own teardown writes what is pending when the process ends normally.
        {"written at exit", []() -> bool { std::exit(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt("before", 1);
        Reopen(); // no writer thread may cross the fork
        EXPECT_EXIT(
            {
                Prefs::SetInt("written", 7);
                Prefs::SetString("text", "kept");
                Prefs::DeleteKey("before");
                std::_Exit(c.finish() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(Prefs::GetInt("written"), 7);
        EXPECT_EQ(Prefs::GetString("text"), "kept");
        EXPECT_FALSE(Prefs::HasKey("before"));
        Prefs::DeleteAll();
        Reopen();
    }
}

// Changes made before the file was first read win over its rows, a DeleteAll over all of them.
TEST_F(PrefsTest, ChangesMadeBeforeTheFileIsReadStayOverIt) {
    Prefs::SetInt("kept", 1);
    Prefs::SetInt("replaced", 1);
    Prefs::SetInt("deleted", 1);
    Reopen();
    Prefs::SetInt("replaced", 2);
    Prefs::DeleteKey("deleted");
    Prefs::SetString("new", "3");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "reopened");
        EXPECT_EQ(Prefs::GetInt("kept"), 1);
        EXPECT_EQ(Prefs::GetInt("replaced"), 2);
        EXPECT_FALSE(Prefs::HasKey("deleted"));
        EXPECT_EQ(Prefs::GetString("new"), "3");
        Reopen();
    }

    Prefs::DeleteAll();
    Prefs::SetInt("after", 4);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "reopened");
        EXPECT_FALSE(Prefs::HasKey("kept"));
        EXPECT_FALSE(Prefs::HasKey("new"));
        EXPECT_EQ(Prefs::GetInt("after"), 4);
        Reopen();
    }
    EXPECT_TRUE(log.Empty()) << log.Dump();
}

// What the database file holds without its write-ahead log, read through a copy in a folder of its own:
// the values that are synced into the file itself.
class PrefsDurabilityTest : public PrefsTest {
protected:
    template <class Read>
    void ReadTheFileAlone(Read read) {
        const std::string copy = data.File("copy" + std::to_string(++copies));
        Files::CreateDirectory(copy);
        PutBytes(Files::Combine(copy, Prefs::FileName), RawBytes(data.File(Prefs::FileName)));
        Files::SetPersistentDataPath(copy);
        read();
        Files::SetPersistentDataPath(data.Path());
    }

    int copies = 0;
};

TEST_F(PrefsDurabilityTest, SavePauseFocusLossAndQuitPutTheValuesIntoTheFile) {
    struct Case {
        const char* name;
        void (*moment)(Application&);
    };
    const Case cases[] = {
        {"Save", [](Application&) { Prefs::Save(); }},
        {"pause", [](Application& app) { app.SetPause(true); }},
        {"focus loss", [](Application& app) { app.SetFocus(false); }},
        {"quit", [](Application& app) { app.Quit(); }},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        // A new application each time, likely at the address of the one before: each gets attached.
        Application app;
        Prefs::SetInt("round", round);
        Prefs::SetString("moment", c.name);
        c.moment(app);
        ReadTheFileAlone([&] {
            EXPECT_EQ(Prefs::GetInt("round"), round);
            EXPECT_EQ(Prefs::GetString("moment"), c.name);
        });
    }
    EXPECT_TRUE(log.Empty()) << log.Dump();
}

// Changes from before the application, or from other threads only, are saved once the runner attaches.
TEST_F(PrefsDurabilityTest, AnAttachedApplicationSavesChangesMadeBeforeItOrOnOtherThreads) {
    std::thread([] { Prefs::SetInt("worker", 3); }).join();
    Application app;
    Prefs::AttachTo(app);
    Prefs::AttachTo(app);
    EXPECT_EQ(app.pauseChanged.SubscriberCount(), 1u);
    app.SetPause(true);
    ReadTheFileAlone([] { EXPECT_EQ(Prefs::GetInt("worker"), 3); });
}

// A write that fails is reported and its changes are kept: reads give them, Save raises, and once the
// store can be written they all reach the file.
TEST_F(PrefsTest, AFailedWriteIsLoggedKeptAndReportedBySave) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> repair;
    };
    const std::string blocker = data.File("blocker");
    const std::vector<Case> cases = {
        {"the file's path is a folder", [&] { Files::CreateDirectory(data.File(Prefs::FileName)); },
         [&] { std::filesystem::remove(data.File(Prefs::FileName)); }},
        // A folder below a plain file cannot exist, even for a privileged user.
        {"the folder is below a plain file",
         [&] {
             PutBytes(blocker, "file");
             Files::SetPersistentDataPath(Files::Combine(blocker, "prefs"));
         },
         [&] {
             std::filesystem::remove(blocker);
             std::filesystem::create_directories(Files::Combine(blocker, "prefs"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        log.Clear();

        Prefs::SetInt("key", 1);
        Prefs::SetString("text", "kept");
        EXPECT_EQ(Prefs::GetInt("key"), 1);
        EXPECT_FALSE(Prefs::HasKey("never set"));
        EXPECT_TRUE(log.Contains(LogType::Error, "Reading the setting 'key' failed")) << log.Dump();
        EXPECT_FALSE(Prefs::WaitForWriterForTests());
        EXPECT_TRUE(log.Contains(LogType::Error, "The changes are kept")) << log.Dump();
        EXPECT_THROW(Prefs::Save(), PrefsException);
        EXPECT_EQ(Prefs::GetString("text"), "kept");

        c.repair();
        Prefs::Save();
        Reopen();
        EXPECT_EQ(Prefs::GetInt("key"), 1);
        EXPECT_EQ(Prefs::GetString("text"), "kept");
        Prefs::DeleteAll();
        Reopen();
        Files::SetPersistentDataPath(data.Path());
    }
}

TEST_F(PrefsTest, TheStoreFollowsThePersistentDataFolder) {
    Prefs::SetInt("where", 1);
    const std::string other = data.File("other");
    Files::CreateDirectory(other);
    Files::SetPersistentDataPath(other);
    EXPECT_FALSE(Prefs::HasKey("where"));
    Prefs::SetInt("where", 2);
    EXPECT_TRUE(Files::Exists(Files::Combine(other, Prefs::FileName)));

    Files::SetPersistentDataPath(data.Path());
    EXPECT_EQ(Prefs::GetInt("where"), 1);
}

// A file that is not a database is outside input: it is kept aside, reported, and a fresh store serves.
TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndAFreshStoreReplacesIt) {
    const std::string path = data.File(Prefs::FileName);
    const std::string garbage = "this is not an SQLite database, just some bytes that got here\n";
    for (const char* kept : {".corrupt", ".corrupt2"}) {
        SCOPED_TRACE(kept);
        Prefs::SetInt("old", 1);
        Reopen();
        PutBytes(path, garbage);
        log.Clear();

        EXPECT_EQ(Prefs::GetInt("old", -1), -1);
        EXPECT_TRUE(log.Contains(LogType::Error, "damaged")) << log.Dump();
        EXPECT_TRUE(log.Contains(LogType::Error, path + kept)) << log.Dump();
        EXPECT_EQ(RawBytes(path + kept), garbage);

        Prefs::SetInt("new", 2);
        Reopen();
        EXPECT_EQ(Prefs::GetInt("new"), 2);
    }
}

} // namespace
