/*
 * Checks which addresses UrlOpener passes on and how it starts the system's opener program. The
 * fixture swaps in an opener that records addresses, so the first test needs no real program; the
 * other two clear it and name a program of their own. Opener and program are static state, so
 * TearDown resets both.
 */
#include "Platform/Sdk/UrlOpener.h"
#include "Support/LogCapture.h"
#include "Support/TempDataFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using Platform::UrlOpener;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback captures this fixture; left installed after the test, a later Open would
        // write into a destroyed vector.
        UrlOpener::SetOpener([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        UrlOpener::SetOpener({});
        UrlOpener::SetProgram({});
        Platform::Console::Reset();
    }

    TestSupport::LogCapture log;
    std::vector<std::string> opened;
};

TEST_F(UrlOpenerTest, OnlyHttpAndHttpsAddressesReachTheOpener) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://apps.example.org/game?id=1", true},
        {"http://example.org/", true},
        {"HTTPS://Example.org/Page", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=game", false},
        {"ftp://example.org/file", false},
        {"/usr/bin/xterm", false},
        {"-e https://example.org/", false},
        {"https://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        log.Clear();
        EXPECT_EQ(c.opened, UrlOpener::Open(c.url));
        // The address must arrive unchanged: the upper-case HTTPS row is accepted and keeps its
        // capitals.
        EXPECT_EQ(c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{}, opened);
        EXPECT_EQ(!c.opened, log.Contains(Platform::LogType::Warning, "Only http and https addresses"));
    }
    log.Clear();
    EXPECT_FALSE(UrlOpener::Open(""));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Records().empty()) << "an empty address is no fault";
}

TEST_F(UrlOpenerTest, TheSystemOpenerGetsTheAddressAsItsOneArgumentWithoutAShell) {
    TestSupport::TempDataFolder folder;
    const std::string out = folder.File("argv.txt");
    const std::string recorder = folder.File("recorder.sh");
    {
        std::ofstream script(recorder);
        // The script writes the argument count and the first argument, then renames the result
        // into place, so the polling loop cannot see a half-written file.
        script << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" << out << ".tmp' && mv '" << out
               << ".tmp' '" << out << "'\n";
    }
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    UrlOpener::SetOpener({});
    UrlOpener::SetProgram(recorder);
    // A shell would run the substitutions and split at the semicolon and the ampersand.
    const std::string url = "https://example.org/p?a=1&b=$(touch%20x);`id`|y";
    ASSERT_TRUE(UrlOpener::Open(url));

    // The recorder is a separate process, hence the wait; past the deadline the text stays empty
    // and the comparison fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    std::ifstream recorded(out);
    std::stringstream text;
    text << recorded.rdbuf();
    EXPECT_EQ("1\n" + url, text.str());
    EXPECT_FALSE(std::filesystem::exists(folder.File("x")));
}

TEST_F(UrlOpenerTest, AMissingOpenerProgramIsLoggedNotThrown) {
    UrlOpener::SetOpener({});
    UrlOpener::SetProgram("/nonexistent/opener");
    // True here means the address was accepted; the failed start shows only in the log.
    EXPECT_TRUE(UrlOpener::Open("https://example.org/"));
    EXPECT_TRUE(log.Contains(Platform::LogType::Warning, "The address could not be opened"));
}

} // namespace
