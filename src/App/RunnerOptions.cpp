/*
 * Turns the command line into a RunnerOptions value, supplies the help text, and tests whether a
 * capture file can be written. ParseRunnerOptions reads the arguments from left to right, then
 * checks the rules that tie options together, and reports any mistake by throwing
 * RunnerOptionsError. CapturePathProblem instead returns its reason as text, empty when there is
 * no problem.
 */
#include "App/RunnerOptions.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ZiBRunner {

namespace {

// The whole text must be one number. "12" gives 12; "12x" fails because parsing stops before the
// end; an empty text, a leading space or plus sign, and a number too large for int fail in
// from_chars; "0" and "-3" parse but fall below 1.
int PositiveNumber(const std::string& option, const std::string& value) {
    int number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < 1) {
        throw RunnerOptionsError("zib-runner: " + option + " takes a whole number of at least 1, not \"" +
                                 value + "\"");
    }
    return number;
}

} // namespace

RunnerOptions ParseRunnerOptions(const std::vector<std::string>& arguments) {
    RunnerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the following argument as the option's value and moves i onto it, so the loop does
        // not read it as an option. For "--frames 60 --headless", i goes from 0 to 1 here and the
        // loop continues at 2. The value is not inspected: "--capture --headless" names a file
        // called "--headless". The reference argument stays on the option, so messages still name
        // it.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw RunnerOptionsError("zib-runner: " + argument +
                                         " needs a value (see zib-runner --help)");
            }
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--frames") {
            options.frames = PositiveNumber(argument, value());
        } else if (argument == "--capture") {
            options.capturePath = value();
            // An empty path means "not given" in the checks after the loop, so an empty value is
            // refused here instead of passing for an absent option. The same holds for --editor
            // below.
            if (options.capturePath.empty()) {
                throw RunnerOptionsError("zib-runner: --capture needs a file name");
            }
        } else if (argument == "--editor") {
            options.editorBoardPath = value();
            if (options.editorBoardPath.empty()) {
                throw RunnerOptionsError("zib-runner: --editor needs a board file");
            }
        } else if (argument == "--board") {
            options.editorBoardNumber = PositiveNumber(argument, value());
        } else if (argument == "--deep-link") {
            options.deepLink = value();
            if (options.deepLink.empty()) {
                throw RunnerOptionsError("zib-runner: --deep-link needs a link");
            }
        } else if (argument == "--capture-frame") {
            options.captureFrame = PositiveNumber(argument, value());
        } else {
            throw RunnerOptionsError("zib-runner: unknown option \"" + argument +
                                     "\" (see zib-runner --help)");
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (options.captureFrame && options.capturePath.empty()) {
        throw RunnerOptionsError("zib-runner: --capture-frame needs --capture FILE");
    }
    if (options.editorBoardNumber && options.editorBoardPath.empty()) {
        throw RunnerOptionsError("zib-runner: --board needs --editor FILE");
    }
    // Capturing implies headless, so callers need to look only at the headless flag.
    if (!options.capturePath.empty()) {
        options.headless = true;
    }
    return options;
}

// Written by hand beside the parser: a new option needs a line here as well as a branch there. The
// statuses 0, 1 and 3 also have to agree with RunExitStatus.
std::string RunnerHelp() {
    return "Usage: zib-runner [options]\n"
           "Runs the game: in a window when a display is available (the mouse is the touch; close the "
           "window\n"
           "to quit), headless otherwise.\n"
           "\n"
           "Options:\n"
           "  --help, -h           show this text and exit\n"
           "  --headless           run without a window even when a display is available\n"
           "  --frames N           headless: run N frames once loading has ended (default 120)\n"
           "  --capture FILE       write a PNG of one frame (1080 x 1920) to FILE; runs headless\n"
           "  --capture-frame N    the frame to capture, by its number (default: the last frame run)\n"
           "  --editor FILE        open the level editor and play the board of the board JSON file FILE,\n"
           "                       or the boards of the level file FILE in turn (headless: N frames once\n"
           "                       the first is set up); a file that holds no board is refused\n"
           "  --board N            with --editor and a level file: play only its board N (1 for the first)\n"
           "  --deep-link URL      launch the game with the deep link URL (scheme://action?name=value&...)\n"
           "\n"
           "Environment:\n"
           "  ZIB_BACKEND_URL      the game backend to use (every backend address: the game, user data,\n"
           "                       analytics, top-up, notification and help-desk calls, and the push\n"
           "                       gateway at the same host over wss); without it a local stand-in is\n"
           "                       started\n"
           "  ZIB_PUSH_URL         with ZIB_BACKEND_URL: the push gateway, when it is elsewhere (wss://...)\n"
           "  ZIB_ASSETS_DIR       the packaged assets folder\n"
           "\n"
           "Exit status: 0 once the loading completed, 1 when a manager failed or a file cannot be used, 2\n"
           "for a wrong option, 3 when the run ended with the loading still pending (the last line names\n"
           "what it waited on).\n";
}

// Tests the path by really opening it for writing, which can create the file. Whether it existed
// is therefore noted first. The error_code overloads keep file system errors from being thrown.
std::string CapturePathProblem(const std::string& path) {
    std::error_code error;
    const bool existed = std::filesystem::exists(path, error);
    if (std::filesystem::is_directory(path, error)) {
        return "it is a folder";
    }
    // Append mode: a file that is there keeps its bytes until the capture replaces it.
    FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        // errno is read straight after the failed open, before another call can change it.
        return std::strerror(errno);
    }
    std::fclose(file);
    // Only a file that the test itself created is deleted; one that was there before stays.
    if (!existed) {
        std::filesystem::remove(path, error);
    }
    return {};
}

} // namespace ZiBRunner
