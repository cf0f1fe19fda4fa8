/*
 * Pins down how the runner's command line is turned into options and how a capture path is tried
 * before a run. Arguments go to the parser as a list without the program name, and come back as
 * one options value or as a thrown RunnerOptionsError whose text the user can act on. The help
 * text and the path check are called directly, so no game is started here. The tests share no
 * state, and the one that touches the disk works in its own temporary folder.
 */
#include "App/RunnerOptions.h"

#include "Support/RawFiles.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ZiBRunner::ParseRunnerOptions;
using ZiBRunner::RunnerOptionsError;

namespace {

TEST(RunnerOptionsTest, TheOptionsAreRead) {
    auto none = ParseRunnerOptions({});
    EXPECT_FALSE(none.help);
    EXPECT_FALSE(none.headless);
    EXPECT_EQ(120, none.frames);
    EXPECT_TRUE(none.capturePath.empty());

    auto all = ParseRunnerOptions({"--frames", "30", "--capture", "shot.png", "--capture-frame", "12"});
    EXPECT_EQ(30, all.frames);
    EXPECT_EQ("shot.png", all.capturePath);
    EXPECT_EQ(12, all.captureFrame);
    EXPECT_TRUE(all.headless) << "a capture is drawn headless";

    EXPECT_TRUE(ParseRunnerOptions({"--help"}).help);
    EXPECT_TRUE(ParseRunnerOptions({"-h"}).help);
    EXPECT_TRUE(ParseRunnerOptions({"--headless"}).headless);
    EXPECT_TRUE(none.editorBoardPath.empty());
    // The path as given: it is the one file the editor opens.
    EXPECT_EQ("boards/../Tower 1.json",
              ParseRunnerOptions({"--editor", "boards/../Tower 1.json"}).editorBoardPath);
    // Board numbers start at 1, as the rejected "0" below shows, so a value that tests false can
    // only mean that no board was chosen.
    EXPECT_FALSE(none.editorBoardNumber);
    EXPECT_EQ(2, ParseRunnerOptions({"--editor", "Level21.json", "--board", "2"}).editorBoardNumber);
    // The board number may come before its editor file, so whether --editor is missing can only be
    // judged once the whole list has been read.
    EXPECT_EQ(1, ParseRunnerOptions({"--board", "1", "--editor", "Level21.json"}).editorBoardNumber);
    EXPECT_TRUE(none.deepLink.empty());
    EXPECT_EQ(
        "zib://af?deep_link_value=Theme&deep_link_sub1=paris",
        ParseRunnerOptions({"--deep-link", "zib://af?deep_link_value=Theme&deep_link_sub1=paris"}).deepLink);
}

TEST(RunnerOptionsTest, WhatIsNotUnderstoodIsAClearError) {
    struct Case {
        std::vector<std::string> arguments;
        // A fragment looked for anywhere in the message, so a case quotes only the part that
        // matters to it.
        const char* said;
    };
    // A missing value and an empty one are told apart by their messages. "12x" guards against a
    // number parse that stops at the first bad character and takes 12.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\" (see zib-runner --help)"},
        {{"capture.png"}, "unknown option \"capture.png\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number of at least 1, not \"ten\""},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "12x"}, "not \"12x\""},
        {{"--capture"}, "--capture needs a value"},
        {{"--capture-frame", "5"}, "--capture-frame needs --capture FILE"},
        {{"--editor"}, "--editor needs a value"},
        {{"--editor", ""}, "--editor needs a board file"},
        {{"--board", "2"}, "--board needs --editor FILE"},
        {{"--editor", "Level21.json", "--board", "0"}, "--board takes a whole number of at least 1"},
        {{"--editor", "Level21.json", "--board"}, "--board needs a value"},
        {{"--deep-link"}, "--deep-link needs a value"},
        {{"--deep-link", ""}, "--deep-link needs a link"},
    };
    for (const auto& c : cases) {
        try {
            ParseRunnerOptions(c.arguments);
            // This failure does not end the test, so the remaining cases still run. Every case
            // needs at least one argument for front() to name.
            ADD_FAILURE() << "accepted: " << c.arguments.front();
        } catch (const RunnerOptionsError& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.said)) << e.what();
        }
    }
}

TEST(RunnerOptionsTest, TheHelpListsEveryOption) {
    const std::string help = ZiBRunner::RunnerHelp();
    // Value names are part of the search: a bare "--capture" would also be found inside
    // "--capture-frame". A new option has to be added to this list by hand.
    for (const char* option : {"--help", "--headless", "--frames N", "--capture FILE", "--capture-frame N",
                               "--editor FILE", "--board N", "--deep-link URL"}) {
        EXPECT_NE(std::string::npos, help.find(option)) << option;
    }
}

// The capture's path is tried before the run: a file that is there is left as it was, a new one is not
// left behind, and what cannot be written says why.
TEST(RunnerOptionsTest, TheCapturePathIsTriedWithoutChangingAnything) {
    TestSupport::TempDataFolder folder;
    const std::string kept = folder.File("kept.png");
    TestSupport::PutBytes(kept, "earlier");
    struct Case {
        std::string path;
        const char* problem; // empty: it can be written
    };
    const Case cases[] = {
        {folder.File("new.png"), ""},
        {kept, ""},
        {folder.File("missing/new.png"), "No such file or directory"},
        {folder.Path(), "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.problem, ZiBRunner::CapturePathProblem(c.path));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("new.png")));
    // The earlier bytes show that the trial did not truncate the existing file, which a check for
    // its existence alone would miss.
    EXPECT_EQ("earlier", TestSupport::RawBytes(kept));
}

} // namespace
