#pragma once

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace RunnerTests {

struct RunnerRun {
    std::string output; // stdout and stderr together, as a pipe gets them
    int exitCode = -1;
};

// The built runner with these arguments (quoted for the shell as they stand), its persistent data under
// dataHome; `environment` is put before it as `env` settings ("NAME='value' ...").
inline RunnerRun RunRunner(const std::string& dataHome, const std::string& arguments,
                           const std::string& environment = {}) {
    const std::string command = "env XDG_DATA_HOME='" + dataHome + "' " + environment +
                                " '" ZIB_RUNNER_PATH "' " + arguments + " 2>&1";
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

// Each line of a JSON-lines file the runner's stand-ins wrote, parsed (a line that is no JSON is a discarded
// value); none when the file is missing.
inline std::vector<nlohmann::json> ReadJsonLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        }
    }
    return lines;
}

} // namespace RunnerTests
