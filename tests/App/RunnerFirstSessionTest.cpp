#include "Support/TempDataFolder.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct RunnerRun {
    std::string output;
    int exitCode = -1;
};

// The runner as a user starts it, headless, with its data under the given folder ($XDG_DATA_HOME).
RunnerRun StartRunner(const std::string& dataHome) {
    const std::string command =
        "env XDG_DATA_HOME='" + dataHome + "' '" ZIB_RUNNER_PATH "' --headless --frames 1 2>&1";
    RunnerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(RunnerFirstSessionTest, AFreshDataFolderIsTheFirstSessionAndItsSecondStartIsNot) {
    TestSupport::TempDataFolder home;
    const RunnerRun first = StartRunner(home.Path());
    EXPECT_EQ(0, first.exitCode) << first.output;
    EXPECT_NE(std::string::npos, first.output.find("zib-runner: first session true")) << first.output;
    EXPECT_NE(std::string::npos, first.output.find("zib-runner: loading 100%")) << first.output;
    EXPECT_NE(std::string::npos, first.output.find("zib-runner: state TravelGameState")) << first.output;

    const RunnerRun second = StartRunner(home.Path());
    EXPECT_EQ(0, second.exitCode) << second.output;
    EXPECT_NE(std::string::npos, second.output.find("zib-runner: first session false")) << second.output;
    EXPECT_NE(std::string::npos, second.output.find("zib-runner: state LobbyState")) << second.output;
    EXPECT_EQ(std::string::npos, second.output.find("failed with code")) << second.output;
}
