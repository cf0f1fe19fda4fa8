/*
 * Starts the runner twice on one temporary data folder and judges each start by its exit code and
 * the lines it prints. The second start relies on what the first left in the folder, so their
 * order matters.
 */
#include "RunnerProcess.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using RunnerTests::RunnerRun;

// The runner as a user starts it, headless, with its data under the given folder ($XDG_DATA_HOME).
RunnerRun StartRunner(const std::string& dataHome) {
    // Both starts get the same arguments, so the folder's contents are what tells them apart.
    return RunnerTests::RunRunner(dataHome, "--headless --frames 1");
}

} // namespace

TEST(RunnerFirstSessionTest, AFreshDataFolderIsTheFirstSessionAndItsSecondStartIsNot) {
    TestSupport::TempDataFolder home;
    const RunnerRun first = StartRunner(home.Path());
    EXPECT_EQ(0, first.exitCode) << first.output;
    EXPECT_NE(std::string::npos, first.output.find("zib-runner: first session true")) << first.output;
    EXPECT_NE(std::string::npos, first.output.find("zib-runner: loading 100%")) << first.output;
    EXPECT_NE(std::string::npos, first.output.find("zib-runner: state TravelGameState")) << first.output;

    // Reuses `home`: a new folder here would make this a first session again.
    const RunnerRun second = StartRunner(home.Path());
    EXPECT_EQ(0, second.exitCode) << second.output;
    EXPECT_NE(std::string::npos, second.output.find("zib-runner: first session false")) << second.output;
    EXPECT_NE(std::string::npos, second.output.find("zib-runner: state LobbyState")) << second.output;
    // Equality with npos, unlike the finds above, means the text must be absent.
    EXPECT_EQ(std::string::npos, second.output.find("failed with code")) << second.output;
}
