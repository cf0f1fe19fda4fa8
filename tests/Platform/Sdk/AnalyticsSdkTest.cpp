/*
 * Checks the local analytics SDK, which keeps its calls and collected events in memory and writes
 * what takes effect to a shared event sink. The tests call the SDK and compare three views:
 * Calls(), Events() and the JSON lines that SinkLines reads back from the file. A temporary data
 * folder is set up before the SDK is used, so the sink's file lands there.
 */
#include "Platform/Sdk/AnalyticsSdk.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Support/TempDataFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// The sink must be flushed before the file is opened, or records still waiting in it would be
// missing. The file holds one JSON document per line, in the order of the calls.
std::vector<JsonValue> SinkLines(const TestSupport::TempDataFolder& folder) {
    SdkEventSink::Flush();
    std::vector<JsonValue> lines;
    std::ifstream in(folder.File(SdkEventSink::FileName));
    std::string text;
    while (std::getline(in, text)) {
        lines.push_back(JsonValue::Parse(text));
    }
    return lines;
}

TEST(AnalyticsSdkTest, RecordsEachCallAndWritesWhatItCollectsToTheSink) {
    TestSupport::TempDataFolder folder;
    LocalAnalyticsSdk sdk;
    sdk.LogEvent("dropped", {{"value", 1.0}}); // collection is off until switched on
    sdk.SetAnalyticsCollectionEnabled(true);
    sdk.SetUserId("user-1");
    sdk.LogEvent("ad_impression",
                 {{"ad_platform", std::string("AppLovin")}, {"level", 4LL}, {"value", 0.0123}});

    // The dropped event still counts as a call, so there are 4 calls but 1 event, and 3 lines in
    // the sink.
    EXPECT_EQ(
        (std::vector<std::string>{"LogEvent", "SetAnalyticsCollectionEnabled", "SetUserId", "LogEvent"}),
        sdk.Calls());
    ASSERT_EQ(1u, sdk.Events().size());
    EXPECT_EQ("ad_impression", sdk.Events()[0].Name);
    EXPECT_EQ("user-1", sdk.UserId());

    const auto lines = SinkLines(folder);
    ASSERT_EQ(3u, lines.size());
    std::vector<std::string> calls;
    for (const auto& line : lines) {
        EXPECT_EQ("AnalyticsSdk", line.Find("sdk")->AsString());
        calls.push_back(line.Find("call")->AsString());
    }
    EXPECT_EQ((std::vector<std::string>{"SetAnalyticsCollectionEnabled", "SetUserId", "LogEvent"}), calls);
    const JsonValue& event = *lines[2].Find("data");
    EXPECT_EQ("ad_impression", event.Find("name")->AsString());
    const JsonValue& parameters = *event.Find("parameters");
    EXPECT_EQ("AppLovin", parameters.Find("ad_platform")->AsString());
    // Parameters keep their type through the file: the integer reads back as an integer and the
    // fraction as a double.
    EXPECT_EQ(4, parameters.Find("level")->AsInt64());
    EXPECT_DOUBLE_EQ(0.0123, parameters.Find("value")->AsDouble());
}

TEST(AnalyticsSdkTest, AScriptedFailureThrowsOnceAndDoesNothing) {
    TestSupport::TempDataFolder folder;
    LocalAnalyticsSdk sdk;
    sdk.SetAnalyticsCollectionEnabled(true);
    sdk.FailNextCall("bridge down");
    EXPECT_THROW(sdk.LogEvent("level_up", {}), InvalidOperationException);
    sdk.LogEvent("level_up", {});
    ASSERT_EQ(1u, sdk.Events().size());
    // The two lines are the switch to collecting and the second LogEvent. Scripting the failure
    // writes no line of its own.
    EXPECT_EQ(2u, SinkLines(folder).size()) << "the failed call wrote nothing";
}

TEST(AnalyticsSdkTest, TheCurrentSdkIsALocalOneUntilSet) {
    // The current SDK is shared by the whole process, so it is reset before the test, in case
    // another one left its own, and again at the end.
    AnalyticsSdk::ResetForTests();
    auto first = AnalyticsSdk::Current();
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalAnalyticsSdk>(first));
    EXPECT_EQ(first, AnalyticsSdk::Current());
    auto mine = std::make_shared<LocalAnalyticsSdk>();
    AnalyticsSdk::SetCurrent(mine);
    EXPECT_EQ(mine, AnalyticsSdk::Current());
    AnalyticsSdk::ResetForTests();
}

TEST(AnalyticsSdkTest, ALongRunKeepsOnlyTheLatestRecords) {
    TestSupport::TempDataFolder folder;
    LocalAnalyticsSdk sdk;
    sdk.SetAnalyticsCollectionEnabled(true);
    // Enough events to overrun the limit more than once. With a limit of 10, e0 to e29 go in and
    // between 10 and 20 may remain, which leaves room to trim in batches, but e29 must be the
    // last.
    const size_t total = 3 * LocalAnalyticsSdk::MaxRecorded;
    for (size_t i = 0; i < total; ++i) {
        sdk.LogEvent("e" + std::to_string(i), {});
    }
    SdkEventSink::Flush();
    EXPECT_GE(sdk.Events().size(), LocalAnalyticsSdk::MaxRecorded);
    EXPECT_LE(sdk.Events().size(), 2 * LocalAnalyticsSdk::MaxRecorded);
    EXPECT_EQ("e" + std::to_string(total - 1), sdk.Events().back().Name);
    EXPECT_LE(sdk.Calls().size(), 2 * LocalAnalyticsSdk::MaxRecorded);
}

} // namespace
