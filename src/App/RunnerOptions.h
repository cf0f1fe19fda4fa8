#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZiBRunner {

// What the command line asks of the runner.
struct RunnerOptions {
    bool help = false;
    // No window even when a display is there.
    bool headless = false;
    // Headless: frames run after loading has ended.
    int frames = 120;
    // Headless: a PNG of one frame (by its frame count), the last frame run when no frame is named. Asking
    // for a capture runs headless.
    std::string capturePath;
    std::optional<int> captureFrame;
    // The level editor instead of the game, with the board of this board JSON file or the boards of this
    // level file (played in turn, or only the one editorBoardNumber names, 1 for the first).
    std::string editorBoardPath;
    std::optional<int> editorBoardNumber;
    // The link the game is launched with, as the operating system would hand it over; empty for none.
    std::string deepLink;
};

// A command line the runner does not understand; the message says what and points to --help.
class RunnerOptionsError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Reads the arguments after the program's name. Throws RunnerOptionsError for an unknown option, a missing
// or malformed value, a frame option without a capture, or a board number without the editor.
RunnerOptions ParseRunnerOptions(const std::vector<std::string>& arguments);

// The --help text: every option with what it does.
std::string RunnerHelp();

// Why a capture cannot be written at the path, found before anything runs (empty when it can be): the file
// is opened for writing as it stands, without changing it, and one that did not exist is removed again.
std::string CapturePathProblem(const std::string& path);

} // namespace ZiBRunner
