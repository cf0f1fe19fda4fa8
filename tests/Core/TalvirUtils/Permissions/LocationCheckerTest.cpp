#include "Core/TalvirUtils/Permissions/LocationChecker.h"
#include "Core/TalvirUtils/Permissions/PermissionsTestFixture.h"
#include "Platform/Scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using PermissionHelper::LocationChecker;

namespace {

class LocationCheckerTest : public CoreTests::PermissionsTestFixture {
protected:
    std::shared_ptr<LocationChecker> MakeChecker() {
        return SceneObject::Create("Checker")->AddComponent<LocationChecker>();
    }

    // Asks and records each answer as "success:<text>" or "failure:<text>".
    void Ask(LocationChecker& checker) {
        checker.RequestLocationPermissions(
            [this](const std::string& text) { answers.push_back("success:" + text); },
            [this](const std::string& text) { answers.push_back("failure:" + text); });
    }

    std::vector<std::string> answers;
};

TEST_F(LocationCheckerTest, ARunningServiceAnswersSuccessWithTheReadingAndIsStopped) {
    location->ScriptInitialisingFrames(5);
    location->ScriptReading({48.85, 2.35});
    auto checker = MakeChecker();
    Ask(*checker);
    EXPECT_TRUE(answers.empty()) << "the service is still starting";

    ASSERT_TRUE(RunUntil([this] { return !answers.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"success:2"}, answers);
    EXPECT_EQ((std::vector<std::string>{"Start", "Stop"}), location->Calls());
    EXPECT_TRUE(Log().Contains(LogType::Info, "in start location services.."));
    EXPECT_TRUE(
        Log().Contains(LogType::Info, "Started services - will check for 20 seconds and see if they init"));
    EXPECT_EQ(1u, Log().Count(LogType::Info, "We have access to services. Hurray! Running -> 48.85 2.35"))
        << Log().Dump();

    RunFrames(2 * static_cast<int>(FramePhaseEnd + 20 * SecondFrames));
    EXPECT_EQ(1u, answers.size()) << "one answer per request";
}

TEST_F(LocationCheckerTest, OnlyAServiceRunningBeforeTheLastWaitEndsCountsAsGranted) {
    struct Case {
        const char* name;
        long long initialisingFrames;
        bool fails;
        std::string answer;
        std::string logLine;
        std::vector<std::string> calls;
    };
    const long long lastWaitStart = FramePhaseEnd + 19 * SecondFrames;
    const std::vector<Case> cases = {
        {"running within the single frames", 30, false, "success:2", "Hurray!", {"Start", "Stop"}},
        {"running during the nineteenth second",
         lastWaitStart - SecondFrames / 2,
         false,
         "success:2",
         "Hurray!",
         {"Start", "Stop"}},
        {"running during the last second",
         lastWaitStart + SecondFrames / 2,
         false,
         "failure:2",
         "Took more than 20 seconds - assume failure...",
         {"Start"}},
        {"never running",
         1000000,
         false,
         "failure:2",
         "Took more than 20 seconds - assume failure...",
         {"Start"}},
        {"failing to start",
         30,
         true,
         "failure:2",
         "Location services could not be started, assuming failure.",
         {"Start", "Stop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        location = std::make_shared<LocalLocationService>();
        Platform::LocationService::SetCurrent(location);
        location->ScriptInitialisingFrames(c.initialisingFrames);
        location->ScriptFails(c.fails);
        answers.clear();
        Log().Clear();
        auto checker = MakeChecker();
        Ask(*checker);

        ASSERT_TRUE(RunUntil([this] { return !answers.empty(); }, 3000));
        EXPECT_EQ(std::vector<std::string>{c.answer}, answers);
        EXPECT_EQ(1u, Log().Count(LogType::Info, c.logLine)) << Log().Dump();
        EXPECT_EQ(c.calls, location->Calls());
        Destroy(checker->gameObjectPtr());
    }
}

TEST_F(LocationCheckerTest, ANewRequestReplacesTheRunningOneAndOnlyItAnswers) {
    location->ScriptInitialisingFrames(40);
    auto checker = MakeChecker();
    std::vector<std::string> first;
    checker->RequestLocationPermissions([&first](const std::string& text) { first.push_back(text); },
                                        [&first](const std::string& text) { first.push_back(text); });
    RunFrames(10);
    Ask(*checker);

    ASSERT_TRUE(RunUntil([this] { return !answers.empty(); }));
    RunFrames(200);
    EXPECT_TRUE(first.empty()) << "the stopped routine never answers";
    EXPECT_EQ(std::vector<std::string>{"success:2"}, answers);
}

TEST_F(LocationCheckerTest, ADestroyedCheckerNeverAnswers) {
    location->ScriptInitialisingFrames(1000000);
    auto checker = MakeChecker();
    Ask(*checker);
    RunFrames(10);
    Destroy(checker->gameObjectPtr());
    checker.reset();

    RunFrames(static_cast<int>(FramePhaseEnd + 21 * SecondFrames));
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Log().Contains(LogType::Info, "Took more than 20 seconds"));
}

} // namespace
