#include "Platform/Storage/Prefs.h"

#include "Platform/Storage/Files.h"
#include "Support/LogCapture.h"
#include "Support/RawFiles.h"
#include "Support/TempDataFolder.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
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

// Each Set is committed and synced when it returns: a process that ends without closing or saving keeps it.
TEST_F(PrefsDeathTest, AWriteThatReturnedSurvivesAnAbruptExit) {
    Prefs::SetInt("before", 1);
    Reopen(); // no open connection may cross the fork
    EXPECT_EXIT(
        {
            Prefs::SetInt("written", 7);
            Prefs::SetString("text", "kept");
            Prefs::DeleteKey("before");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Prefs::GetInt("written"), 7);
    EXPECT_EQ(Prefs::GetString("text"), "kept");
    EXPECT_FALSE(Prefs::HasKey("before"));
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

TEST_F(PrefsTest, AStoreThatCannotOpenFailsWritesLoudlyAndReadsGiveTheDefault) {
    // A folder below a plain file cannot exist, even for a privileged user.
    const std::string blocker = data.File("blocker");
    PutBytes(blocker, "file");
    Files::SetPersistentDataPath(Files::Combine(blocker, "prefs"));
    log.Clear();

    EXPECT_THROW(Prefs::SetInt("key", 1), PrefsException);
    EXPECT_THROW(Prefs::SetString("key", "v"), PrefsException);
    EXPECT_THROW(Prefs::DeleteKey("key"), PrefsException);
    EXPECT_EQ(Prefs::GetInt("key", 3), 3);
    EXPECT_EQ(Prefs::GetString("key", "d"), "d");
    EXPECT_FALSE(Prefs::HasKey("key"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Reading the setting 'key' failed")) << log.Dump();

    // Once the folder is usable again, so is the store.
    Files::SetPersistentDataPath(data.Path());
    Prefs::SetInt("key", 1);
    EXPECT_EQ(Prefs::GetInt("key"), 1);
}

} // namespace
