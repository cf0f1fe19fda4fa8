#include "Platform/Console/Console.h"
#include "Platform/Console/ConsoleLine.h"

#include "Support/RawFiles.h"
#include "Support/TempDataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform;

namespace {

LogRecord Record(LogType type, std::string message, std::string stackTrace = {}) {
    LogRecord record;
    record.type = type;
    record.message = std::move(message);
    record.stackTrace = std::move(stackTrace);
    return record;
}

// The logger's tags as its writers put them; a file or a pipe gets the text alone, a terminal the colours.
TEST(ConsoleTest, TheWrittenLineLeavesOutTheRichTextTagsAndColoursOnlyATerminal) {
    struct Case {
        LogRecord record;
        std::string plain;
        std::string terminal;
    };
    const std::string cyan = "\x1b[38;2;0;255;255m";
    const std::string red = "\x1b[38;2;255;0;0m";
    const std::string reset = "\x1b[0m";
    const std::vector<Case> cases = {
        {Record(LogType::Error, "<color=cyan>AuthenticationManager: </color><color=#FF0000>failed</color>"),
         "[error] AuthenticationManager: failed\n",
         "[error] " + cyan + "AuthenticationManager: " + reset + red + "failed" + reset + "\n"},
        {Record(LogType::Info, "<b>12</b> coins<br>next"), "[info] 12 coins\nnext\n",
         "[info] 12 coins\nnext\n"},
        // Angle brackets that are no tag of the text stay.
        {Record(LogType::Warning, "Manager<ZiBAppSettings>: 1 < 2"),
         "[warning] Manager<ZiBAppSettings>: 1 < 2\n", "[warning] Manager<ZiBAppSettings>: 1 < 2\n"},
        {Record(LogType::Exception, "<color=red>boom</color>", "at <b>Run</b>"),
         "[exception] boom\nat <b>Run</b>\n", "[exception] " + red + "boom" + reset + "\nat <b>Run</b>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.message);
        EXPECT_EQ(c.plain, FormatConsoleLine(c.record, false));
        EXPECT_EQ(c.terminal, FormatConsoleLine(c.record, true));
    }
}

// Outside text inside a record (a reason phrase, a pushed name) cannot drive the terminal: its control
// characters are gone before any sink or listener sees the record, while the console's own colours stay.
TEST(ConsoleTest, ControlCharactersOfTheTextNeverReachTheSinkButTheConsolesColoursDo) {
    Console::Reset();
    std::vector<LogRecord> seen;
    Console::SetSink([&seen](const LogRecord& record) { seen.push_back(record); });
    Console::LogError("<color=red>failed:</color> HTTP/1.1 500 \x1b[2J\x1b]0;x\x07"
                      "bell\x7f \xC2\x9B"
                      "1m"
                      "\tline\nnext \xF0\x9F\x94\xA9 \xC3");
    Console::Write(LogType::Exception, "boom", {}, nullptr, "at \x1b[31mRun");
    Console::Reset();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message,
              "<color=red>failed:</color> HTTP/1.1 500 ?[2J?]0;x?bell? ?1m\tline\nnext \xF0\x9F\x94\xA9 "
              "\xEF\xBF\xBD");
    EXPECT_EQ(seen[1].stackTrace, "at ?[31mRun");
    const std::string line = FormatConsoleLine(seen[0], true);
    EXPECT_EQ(line.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(line.find('\x07'), std::string::npos);
    EXPECT_EQ(line.rfind("[error] \x1b[38;2;255;0;0mfailed:\x1b[0m", 0), 0u) << line;
}

// stderr sent to a file, as `make run 2> log` does: the file holds plain lines, and the record that the
// hook (and every log capture) sees keeps its tags.
TEST(ConsoleTest, TheStderrWriterWritesPlainTextToAFileWhileListenersSeeTheTags) {
    Console::Reset();
    TestSupport::TempDataFolder folder;
    const std::string path = folder.File("stderr.txt");
    std::vector<std::string> heard;
    int owner = 0;
    Console::LogMessageReceived().Subscribe(Delegate<void(const LogRecord&)>(
        &owner, "heard", [&heard](const LogRecord& record) { heard.push_back(record.message); }));

    std::fflush(stderr);
    const int saved = dup(fileno(stderr));
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, fileno(stderr));
    close(file);
    Console::LogError("<color=cyan>Loader: </color><color=#FF0000>no level</color>");
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    Console::Reset();

    EXPECT_EQ("[error] Loader: no level\n", TestSupport::RawBytes(path));
    EXPECT_EQ((std::vector<std::string>{"<color=cyan>Loader: </color><color=#FF0000>no level</color>"}),
              heard);
}

} // namespace
