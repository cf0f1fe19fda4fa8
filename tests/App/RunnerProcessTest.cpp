// The runner as a program: what it prints and how it exits.
#include "RunnerProcess.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using RunnerTests::RunRunner;

// A capture that cannot be written is found before the game starts, not after the whole run.
TEST(RunnerProcessTest, ACapturePathThatCannotBeWrittenEndsTheRunAtOnceWithExitCodeTwo) {
    TestSupport::TempDataFolder home;
    struct Case {
        std::string path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {home.File("no such folder/frame.png"), "No such file or directory"},
        {home.Path(), "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto run = RunRunner(home.Path(), "--capture '" + c.path + "' --frames 1");
        EXPECT_EQ(2, run.exitCode) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("the capture cannot be written to \"" + c.path + "\""))
            << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.reason)) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("backend stand-in")) << "nothing started:\n"
                                                                          << run.output;
    }
}

// The log's lines reach a pipe as plain text: a failed login's error without the logger's colour tags.
TEST(RunnerProcessTest, LogLinesReachAPipeWithoutTheirRichTextTags) {
    TestSupport::TempDataFolder home;
    // Nothing listens there: the login fails at once.
    const auto run = RunRunner(home.Path(), "--headless --frames 1", "ZIB_BACKEND_URL='https://127.0.0.1:1'");
    EXPECT_NE(std::string::npos, run.output.find("[error] AuthenticationManager: ")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("<color")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("</color>")) << run.output;
}

} // namespace
