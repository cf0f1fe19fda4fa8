/*
 * Checks two separate paths. Console records pass through the CrashReporter's log event to
 * listeners, with a stack text that tells who wrote them and where, and records from other threads
 * wait for a drain on the main thread. A LocalCrashReporter, in turn, holds back its reports until
 * collection is enabled. The listeners are static state shared by the whole process, so the
 * fixture clears them around its tests.
 */
#include "Platform/Sdk/CrashReporter.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

struct Received {
    std::string text;
    std::string stack;
    LogType type;
    bool onMainThread;
};

class CrashReporterTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        CrashReporter::ResetForTests();
    }
    // The listeners capture the fixture, so they are removed before the base takes the loop down
    // and the fixture is destroyed.
    void TearDown() override {
        CrashReporter::ResetForTests();
        LoopFixture::TearDown();
    }

    // Registers under the fixture and the name "received". Calling it twice adds a second listener
    // instead of replacing the first, so one record is then stored twice.
    void Listen() {
        CrashReporter::AddLogMessageListener(CrashReporter::LogMessageHandler(
            this, "received", [this](const std::string& text, const std::string& stack, LogType type) {
                received.push_back({text, stack, type, App().IsMainThread()});
            }));
    }

    TestSupport::TempDataFolder folder;
    std::vector<Received> received;
};

} // namespace

TEST_F(CrashReporterTest, ConsoleRecordsReachTheLogEventWithTheWriterAndWhereItWrote) {
    Listen();
    Console::Write(LogType::Error, "board broke", "ZibGameplayManager");
    // Stands for the line of the Write just above, so the two statements must stay next to each
    // other.
    const unsigned line = __LINE__ - 1;
    Console::LogWarning("slow frame");
    // A stack that is passed in takes the place of the text made from the writer and the source
    // position.
    Console::Write(LogType::Error, "with its own", "Writer", nullptr, "at Frame()\nat Run()");

    // No frame has run yet: records written on the main thread are raised inside the write itself.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].text, "board broke");
    EXPECT_EQ(received[0].type, LogType::Error);
    EXPECT_EQ(received[0].stack, "ZibGameplayManager (at tests/Platform/Sdk/CrashReporterTest.cpp:" +
                                     std::to_string(line) + ")");
    EXPECT_EQ(received[1].type, LogType::Warning);
    // A search that may match only at position 0 is a starts-with test. It leaves the line number
    // after the colon open.
    EXPECT_EQ(received[1].stack.rfind("tests/Platform/Sdk/CrashReporterTest.cpp:", 0), 0u)
        << received[1].stack;
    EXPECT_EQ(received[2].stack, "at Frame()\nat Run()");
}

TEST_F(CrashReporterTest, ARecordFromAnotherThreadArrivesOnTheMainThreadAtTheNextDrain) {
    Listen();
    // Joining first proves that the record was already written when the list is found empty. It is
    // therefore queued, not raised on the worker.
    std::thread([] { Console::LogError("from a worker"); }).join();
    EXPECT_TRUE(received.empty());
    RunFrames(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].text, "from a worker");
    EXPECT_TRUE(received[0].onMainThread);
}

TEST_F(CrashReporterTest, ARecordWrittenByAHandlerIsNotRaisedAgain) {
    int calls = 0;
    CrashReporter::AddLogMessageListener(
        CrashReporter::LogMessageHandler(this, "echo", [&](const std::string&, const std::string&, LogType) {
            // The handler writes an error while it is handling one. Raising that record too would
            // call the handler again without end, so it goes to the log but not to the listeners.
            ++calls;
            Console::LogError("reporting failed");
        }));
    Console::LogError("first");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Log().Contains(LogType::Error, "reporting failed"));
}

TEST_F(CrashReporterTest, TheListenerSurvivesAConsoleResetWhenItSubscribesAgain) {
    Listen();
    // The first listener is kept across the reset, so one record then reaches two listeners. A
    // bridge attached twice would give four entries, and a lost one none.
    Console::Reset();
    Listen();
    Console::LogError("after reset");
    // Two subscriptions of the same identity are two listeners; the bridge itself is there once.
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(CrashReporterTest, TheDependencyCheckAnswersOnALaterFrame) {
    for (auto status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        LocalCrashReporter reporter;
        reporter.ScriptDependencyStatus(status);
        auto check = reporter.CheckAndFixDependenciesAsync();
        // The answer must not be ready inside the call, even though the status was scripted
        // beforehand.
        EXPECT_FALSE(check.IsCompleted()) << DependencyStatusName(status);
        RunFrames(1);
        ASSERT_TRUE(check.IsCompleted());
        EXPECT_EQ(check.Result(), status);
    }
}

TEST_F(CrashReporterTest, EarlyReportsWaitForCollectionAndKeepOnlyTheNewest) {
    LocalCrashReporter reporter;
    const std::size_t sent = DropOldestQueue<std::string>::Capacity + 2;
    for (std::size_t i = 0; i < sent; ++i) {
        reporter.Log("line " + std::to_string(i));
    }
    EXPECT_TRUE(reporter.Delivered().empty());
    EXPECT_EQ(reporter.Waiting(), DropOldestQueue<std::string>::Capacity);

    // Enabling collection delivers the waiting lines within the call, in the order they were
    // logged, and logs a warning with the number dropped.
    reporter.SetCrashlyticsCollectionEnabled(true);
    ASSERT_EQ(reporter.Delivered().size(), DropOldestQueue<std::string>::Capacity);
    EXPECT_EQ(reporter.Delivered().front(), "log: line 2");
    EXPECT_EQ(reporter.Delivered().back(), "log: line " + std::to_string(sent - 1));
    EXPECT_TRUE(Log().Contains(LogType::Warning, "2 early reports and lines were dropped"));

    // With collection on, a report is delivered at once and no longer waits.
    reporter.LogException("late");
    EXPECT_EQ(reporter.Delivered().back(), "report: late");
}
