/*
 * Reads back the file that SdkEventSink writes, one JSON object to a line. Write hands over a
 * record that a background writer batches, so the tests flush before reading, except for the one
 * about process exit. They cover redaction of secrets, moving a full file aside, writers on
 * several threads and the order of lines. The data folder must be set before the first Write,
 * since it decides where the file goes.
 */
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Storage/Files.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Platform;

namespace {

// Parses line by line, so a record broken over two lines would not come back as one value. A file
// that cannot be opened gives an empty list, which the callers' size checks catch.
std::vector<JsonValue> ReadLines(const std::string& path) {
    std::vector<JsonValue> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        lines.push_back(JsonValue::Parse(text));
    }
    return lines;
}

} // namespace

TEST(SdkEventSinkTest, WritesOneObjectALineInOrderWithSecretsRedactedAtAnyDepth) {
    TestSupport::TempDataFolder folder;
    JsonValue data = JsonValue::MakeObject();
    data.Append("Name", "Level_complete");
    data.Append("SessionTicket", "ABC-123");
    // This token sits in an object inside an array inside the data, so redaction has to go through
    // both kinds of container to reach it.
    JsonValue nested = JsonValue::MakeObject();
    nested.Append("accessToken", "t0ken");
    nested.Append("Amount", 250);
    JsonValue list = JsonValue::MakeArray();
    list.Add(nested);
    data.Append("Properties", list);
    SdkEventSink::Write("AnalyticsSdk", "LogEvent", data);
    // A call without data still gets its own line.
    SdkEventSink::Write("CrashReporter", "Log");
    SdkEventSink::Flush();

    const auto lines = ReadLines(folder.File(SdkEventSink::FileName));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Find("sdk")->AsString(), "AnalyticsSdk");
    EXPECT_EQ(lines[0].Find("call")->AsString(), "LogEvent");
    EXPECT_FALSE(lines[0].Find("time")->AsString().empty());
    const JsonValue& written = *lines[0].Find("data");
    EXPECT_EQ(written.Find("Name")->AsString(), "Level_complete");
    // The name stays and just the value is replaced, so the record still shows that a ticket was
    // passed.
    EXPECT_EQ(written.Find("SessionTicket")->AsString(), "<redacted>");
    EXPECT_EQ((*written.Find("Properties"))[0].Find("accessToken")->AsString(), "<redacted>");
    EXPECT_EQ((*written.Find("Properties"))[0].Find("Amount")->AsInt64(), 250);
    EXPECT_EQ(lines[1].Find("sdk")->AsString(), "CrashReporter");

    // The parsed checks look at known places. Searching the raw text also finds a secret that
    // ended up somewhere else in the line.
    std::ifstream raw(folder.File(SdkEventSink::FileName));
    std::stringstream text;
    text << raw.rdbuf();
    EXPECT_EQ(text.str().find("ABC-123"), std::string::npos);
    EXPECT_EQ(text.str().find("t0ken"), std::string::npos);
}

TEST(SdkEventSinkTest, AFullFileBecomesTheOlderOneAndNoLineIsLostOrSplit) {
    TestSupport::TempDataFolder folder;
    const std::string padding(1000, 'x');
    // The padding alone makes 1200 x 1000 = 1,200,000 characters against 1,048,576 in a MiB. Keep
    // the total low enough for a single rotation: one older file is read back, so lines lost to a
    // second rotation would break the sum below.
    const int count = 1200; // a little over 1 MiB of lines
    for (int i = 0; i < count; ++i) {
        JsonValue data = JsonValue::MakeObject();
        data.Append("Index", i);
        data.Append("Padding", padding);
        SdkEventSink::Write("AnalyticsSdk", "LogEvent", std::move(data));
    }
    SdkEventSink::Flush();

    const auto older = ReadLines(folder.File(SdkEventSink::OlderFileName));
    const auto current = ReadLines(folder.File(SdkEventSink::FileName));
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(current.empty());
    // The sum shows that no line was lost or doubled. Index 0 at the front of the older file and
    // 1199 at the end of the current one show that the order runs across both.
    EXPECT_EQ(older.size() + current.size(), static_cast<size_t>(count));
    EXPECT_EQ(older.front().Find("data")->Find("Index")->AsInt64(), 0);
    EXPECT_EQ(current.back().Find("data")->Find("Index")->AsInt64(), count - 1);
    // Opened at its end, so the position is the file's size: a file is moved aside before it grows
    // past the limit.
    EXPECT_LE(std::ifstream(folder.File(SdkEventSink::OlderFileName), std::ios::ate).tellg(),
              static_cast<std::streamoff>(SdkEventSink::RotateBytes));
}

TEST(SdkEventSinkTest, LinesFromManyThreadsAllArriveWhole) {
    TestSupport::TempDataFolder folder;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, because the loop changes it while the writers
        // run.
        writers.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                JsonValue data = JsonValue::MakeObject();
                data.Append("Thread", t);
                SdkEventSink::Write("Haptics", "Play", std::move(data));
            }
        });
    }
    for (auto& writer : writers) {
        // Joined before the flush, so that all 4 x 50 = 200 lines have been handed over when it
        // starts.
        writer.join();
    }
    SdkEventSink::Flush();
    EXPECT_EQ(ReadLines(folder.File(SdkEventSink::FileName)).size(), 200u);
}

// The writer batches its lines, so the process's own exit must not take the last ones with it.
TEST(SdkEventSinkDeathTest, LinesWrittenJustBeforeTheProcessExitsReachTheFile) {
    // A fresh process, whose writer starts with its first line (a fork would copy this one's).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child runs the test again from its start, so a path made there
    // from its own id would differ. The child passes its parent's id and the parent its own, which
    // gives both the same folder.
    const auto folderOf = [](pid_t test) {
        return std::filesystem::temp_directory_path() / ("zib-sink-exit-" + std::to_string(test));
    };
    const int count = 300;
    EXPECT_EXIT(
        {
            const auto folder = folderOf(::getppid());
            std::filesystem::create_directories(folder);
            Files::SetPersistentDataPath(folder.string());
            for (int i = 0; i < count; ++i) {
                JsonValue data = JsonValue::MakeObject();
                data.Append("Index", i);
                // No Flush follows on purpose: the lines still waiting must be written by what
                // std::exit runs on its way out.
                SdkEventSink::Write("AnalyticsSdk", "LogEvent", std::move(data));
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    const auto folder = folderOf(::getpid());
    const auto lines = ReadLines((folder / SdkEventSink::FileName).string());
    // Removed before the assertions, so a failing one does not leave the folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(lines.size(), static_cast<size_t>(count));
    EXPECT_EQ(lines.back().Find("data")->Find("Index")->AsInt64(), count - 1);
}

TEST(SdkEventSinkTest, SecretNamesAreKnownInAnyCase) {
    struct Case {
        const char* name;
        bool secret;
    };
    // The words also count inside longer names, as in PlayfabToken and ClientSecret. Lower-case
    // sessionticket is treated like the SessionTicket redacted above, while plain names such as
    // UserId stay readable.
    for (const Case& c : {Case{"PlayfabToken", true}, Case{"sessionticket", true}, Case{"Password", true},
                          Case{"ClientSecret", true}, Case{"Receipt", true}, Case{"jwt", true},
                          Case{"Authorization", true}, Case{"UserId", false}, Case{"Amount", false}}) {
        EXPECT_EQ(SdkEventSink::IsSecretName(c.name), c.secret) << c.name;
    }
}
