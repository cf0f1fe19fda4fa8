// zib-level-tool: makes the built-in levels and plays them back.
//   generate [--seed S] [--from A] [--to B] [--candidates K] [--max-states N] [--levels DIR]
//            [--solutions DIR] [--manifest FILE]
//   replay [--from A] [--to B] [--schedule travel|replay|both] [--levels DIR] [--solutions DIR]
//   manifest [--seed S] [--from A] [--to B] [--candidates K] [--max-states N]
//            (the manifest of the committed set, replayed for its game times: for a set made in pieces)
//   check FILE...   (board JSON or a level file: says why a board is refused)
#include "LevelTool/BoardRules.h"
#include "LevelTool/LevelFiles.h"
#include "LevelTool/LevelGenerator.h"
#include "Platform/Json/JsonException.h"
#include "Scripts/Gameplay/Models/GameboardData.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace LevelTool;

// The command line after splitting. Option names are stored without their dashes and values stay
// text, so each mode converts them and applies its own defaults.
struct Arguments {
    std::string mode;
    std::map<std::string, std::string> options;
    std::vector<std::string> files;
    std::string commandLine;
};

// The first argument is taken as the mode whatever it looks like, and the rest are sorted by a
// leading "--". For example "check --from 2 a.json" gives mode "check", options {from: 2} and
// files {a.json}.
Arguments Parse(int argc, char** argv) {
    Arguments a;
    a.commandLine = "zib-level-tool";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        a.commandLine += " " + arg;
        if (i == 1) {
            a.mode = arg;
        } else if (arg.rfind("--", 0) == 0 && i + 1 < argc) {
            // Advancing i here consumes the value, so the loop doesn't read it again as a file. An
            // option given twice keeps its last value.
            a.options[arg.substr(2)] = argv[++i];
            a.commandLine += " " + a.options[arg.substr(2)];
        } else {
            a.files.push_back(arg);
        }
    }
    return a;
}

std::string Option(const Arguments& a, const std::string& name, const std::string& fallback) {
    const auto it = a.options.find(name);
    return it == a.options.end() ? fallback : it->second;
}

// Gives the nearest folder, from the current one upwards, that holds assets/TextAssets. Started in
// tree/build, it fails there, succeeds in tree and returns tree. With no match the current folder
// is returned, so the default paths are then relative to where the tool was started.
std::filesystem::path SourceRoot() {
    // Run from the source tree or from the build folder inside it.
    for (auto at = std::filesystem::current_path(); !at.empty(); at = at.parent_path()) {
        if (std::filesystem::exists(at / "assets" / "TextAssets")) {
            return at;
        }
        // The parent of a filesystem root is the root itself, so the path never becomes empty by
        // climbing; without this test the loop would not end.
        if (at == at.parent_path()) {
            break;
        }
    }
    return std::filesystem::current_path();
}

// Returns 2, so a caller can tell a misused command line from a run that failed, which gives 1.
int Usage() {
    std::fputs(
        "usage: zib-level-tool generate [--seed S] [--from A] [--to B] [--candidates K] [--max-states N]\n"
        "                      [--levels DIR] [--solutions DIR] [--manifest FILE]\n"
        "       zib-level-tool replay [--from A] [--to B] [--schedule travel|replay|both] [--levels DIR]\n"
        "                      [--solutions DIR]\n"
        "       zib-level-tool check FILE...\n",
        stderr);
    return 2;
}

// Only these five settings can come from the command line; the rest keep the defaults of
// GenerateOptions. Text that doesn't start with a number makes std::stoi or std::stoll throw,
// which main reports with exit code 1.
GenerateOptions OptionsOf(const Arguments& a) {
    GenerateOptions options;
    options.Seed = std::stoll(Option(a, "seed", "1"));
    options.FirstLevel = std::stoi(Option(a, "from", "1"));
    options.LastLevel = std::stoi(Option(a, "to", "90"));
    options.Candidates = std::stoi(Option(a, "candidates", std::to_string(options.Candidates)));
    options.MaxStates = std::stoll(Option(a, "max-states", std::to_string(options.MaxStates)));
    return options;
}

// Built from the parsed options, not the typed text, so defaults are spelled out and folders are
// left out. "generate --from 5 --to 6" is recorded as --seed 1 --from 5 --to 6 --candidates 3
// --max-states 200000. Both modes that write a manifest use it, so equal options give equal text.
std::string GenerateCommand(const GenerateOptions& o) {
    return fmt::format("zib-level-tool generate --seed {} --from {} --to {} --candidates {} --max-states {}",
                       o.Seed, o.FirstLevel, o.LastLevel, o.Candidates, o.MaxStates);
}

int Generate(const Arguments& a) {
    const auto root = SourceRoot();
    const std::filesystem::path levels = Option(a, "levels", (root / "assets/LevelData").string());
    const std::filesystem::path solutions =
        Option(a, "solutions", (root / "tests/LevelData/solutions").string());
    const std::filesystem::path manifestFile =
        Option(a, "manifest", (root / "tests/LevelData/manifest.json").string());
    const GenerateOptions options = OptionsOf(a);

    // A partial run keeps the other levels of an existing manifest.
    Manifest manifest;
    // A run over 1 to 90 starts from an empty manifest. The 90 here repeats the default of
    // LastLevel and has to change with it.
    if (std::filesystem::exists(manifestFile) && (options.FirstLevel > 1 || options.LastLevel < 90)) {
        manifest = ReadManifest(manifestFile);
        // Dropping the range's old entries first keeps a regenerated level from being listed
        // twice. A run over 5 to 6 removes those two and keeps the others; if level 5 then fails,
        // it has no entry.
        std::erase_if(manifest.Levels, [&](const ManifestLevel& l) {
            return l.LevelNumber >= options.FirstLevel && l.LevelNumber <= options.LastLevel;
        });
    }
    manifest.CommandLine = GenerateCommand(options);
    manifest.Options = options;

    LevelGenerator generator(options);
    // Progress goes to stderr, which leaves stdout with one result line per level.
    auto log = [](const std::string& line) { std::cerr << line << "\n"; };
    int failed = 0;
    for (int n = options.FirstLevel; n <= options.LastLevel; ++n) {
        auto level = generator.MakeLevel(n, log);
        if (!level) {
            std::cout << fmt::format("Level {}: no candidate passed; nothing written", n) << std::endl;
            // A failed level doesn't stop the range; it only turns the exit code to 1 at the end.
            ++failed;
            continue;
        }
        WriteLevel(levels, solutions, *level, options.ReplaySeed);
        const auto entry = DescribeLevel(*level);
        std::cout << fmt::format("Level {}: boards {}, moves {}, effort {}, difficulty {:.2f}, {:.1f} s", n,
                                 entry.Boards, entry.Moves, entry.SolverEffort, entry.Difficulty,
                                 entry.GameSeconds)
                  << std::endl;
        manifest.Levels.push_back(entry);
    }
    // New entries are appended after the kept ones, so a regenerated level 5 would otherwise stand
    // behind level 90.
    std::sort(manifest.Levels.begin(), manifest.Levels.end(),
              [](const auto& x, const auto& y) { return x.LevelNumber < y.LevelNumber; });
    WriteManifest(manifestFile, manifest);
    return failed == 0 ? 0 : 1;
}

// Each level has its own random stream, so a set made in pieces (ranges run side by side) is the set the
// one generate command makes; this writes that command's manifest from the files.
int WriteSetManifest(const Arguments& a) {
    const auto root = SourceRoot();
    const std::filesystem::path levels = Option(a, "levels", (root / "assets/LevelData").string());
    const std::filesystem::path solutions =
        Option(a, "solutions", (root / "tests/LevelData/solutions").string());
    const std::filesystem::path manifestFile =
        Option(a, "manifest", (root / "tests/LevelData/manifest.json").string());
    Manifest manifest;
    // The options are recorded as given here and not compared with the files, so pass the same
    // seed, candidates and state limit the set was made with.
    manifest.Options = OptionsOf(a);
    manifest.CommandLine = GenerateCommand(manifest.Options);
    for (int n = manifest.Options.FirstLevel; n <= manifest.Options.LastLevel; ++n) {
        GeneratedLevel level;
        level.level = ReadLevel(levels / LevelFileName(n));
        const auto solution = ReadSolution(solutions / LevelFileName(n));
        level.difficulty = solution.Difficulty;
        // Rebuilds the solver's result from the recorded solution, so DescribeLevel can be used
        // just as after generating. Effort and state counts are copied from the file, not measured
        // again.
        for (const auto& board : solution.Boards) {
            Solution s;
            s.found = true;
            s.expanded = board.SolverEffort;
            s.reached = board.StatesReached;
            for (const auto& move : board.Moves) {
                s.moves.push_back({move.From, move.To});
                s.platesLeft.push_back(move.PlatesLeft);
            }
            level.solutions.push_back(std::move(s));
        }
        // Both schedules must still hold; the travel play's game time goes into the manifest.
        for (auto schedule : Schedules) {
            std::string line;
            auto play = ReplayLevel(levels, solutions, n, schedule, line);
            std::cout << line << std::endl;
            // Leaving here, before WriteManifest, keeps the manifest on disk as it was. The line
            // printed just above tells how the play went.
            if (!play.completed) {
                return 1;
            }
            if (schedule == Schedule::Travel) {
                level.play = std::move(play);
            }
        }
        manifest.Levels.push_back(DescribeLevel(level));
    }
    WriteManifest(manifestFile, manifest);
    return 0;
}

// Names are matched through NameOf, so a schedule added to Schedules is accepted here by its own
// name and is included in "both".
std::vector<Schedule> SchedulesOf(const Arguments& a) {
    const auto name = Option(a, "schedule", "both");
    if (name == "both") {
        return {std::begin(Schedules), std::end(Schedules)};
    }
    for (auto schedule : Schedules) {
        if (name == NameOf(schedule)) {
            return {schedule};
        }
    }
    // Replay calls this before its loop, so a mistyped schedule ends the run before a level is
    // played.
    throw std::invalid_argument("--schedule is travel, replay or both, not \"" + name + "\"");
}

int Replay(const Arguments& a) {
    const auto root = SourceRoot();
    const std::filesystem::path levels = Option(a, "levels", (root / "assets/LevelData").string());
    const std::filesystem::path solutions =
        Option(a, "solutions", (root / "tests/LevelData/solutions").string());
    const int from = std::stoi(Option(a, "from", "1"));
    const int to = std::stoi(Option(a, "to", "90"));
    const auto schedules = SchedulesOf(a);
    int failed = 0;
    for (int n = from; n <= to; ++n) {
        for (auto schedule : schedules) {
            std::string line;
            // Counts plays, not levels: a level that fails under two schedules adds 2. The loop
            // goes on after a failure, so one run reports the whole range.
            failed += ReplayLevel(levels, solutions, n, schedule, line).completed ? 0 : 1;
            std::cout << line << std::endl;
        }
    }
    return failed == 0 ? 0 : 1;
}

int Check(const Arguments& a) {
    int refused = 0;
    for (const auto& file : a.files) {
        // One try per file, so a refused file is reported and counted while the rest are still
        // checked.
        try {
            std::vector<ZiBPlatform::Gameplay::GameboardModel> boards;
            try {
                boards = ReadLevel(file).Gameboards;
            } catch (const Platform::JsonException&) {
                boards.clear();
            }
            // Reached with no boards either because the text couldn't be read as a level or
            // because the level holds none. In both cases the file is read again as a single
            // board.
            if (boards.empty()) {
                ZiBPlatform::Gameplay::GameboardModel model;
                std::ifstream in(file);
                std::stringstream text;
                text << in.rdbuf();
                model.Name = std::filesystem::path(file).filename().string();
                model.SetupGameboardModel(ZiBPlatform::Gameplay::GameboardData::FromJson(text.str()));
                boards.push_back(std::move(model));
            }
            for (const auto& board : boards) {
                // The returned rules are dropped; what matters is whether building them throws.
                // The first refused board ends its file, so a level with two bad boards reports
                // only the first.
                BoardRules::FromModel(board, {});
            }
            std::cout << file << ": consistent" << std::endl;
        } catch (const std::exception& e) {
            std::cout << file << ": " << e.what() << std::endl;
            ++refused;
        }
    }
    return refused == 0 ? 0 : 1;
}

} // namespace

// Exit codes are 0 for success, 1 for a failed run or an exception, and 2 for an unknown or absent
// mode. The mode has to come first: "--seed 7 generate" takes "--seed" as the mode and ends in the
// usage text.
int main(int argc, char** argv) {
    const auto a = Parse(argc, argv);
    try {
        if (a.mode == "generate") {
            return Generate(a);
        }
        if (a.mode == "replay") {
            return Replay(a);
        }
        if (a.mode == "manifest") {
            return WriteSetManifest(a);
        }
        if (a.mode == "check") {
            return Check(a);
        }
    } catch (const std::exception& e) {
        std::cerr << "zib-level-tool: " << e.what() << std::endl;
        return 1;
    }
    return Usage();
}
