/*
 * Runs Files against real temporary folders: the choice of data folder, path joining, whole-text
 * reads and writes, moves, deletes, listing, name cleaning and links. Results are often checked
 * through raw bytes or std::filesystem, so that a mistake made alike in the reader and the writer
 * still shows. Failures are provoked by awkward paths or by a hook that stands before the rename
 * ending a write. The folder and the hook are static state of Files, so a test has to set what it
 * depends on before it calls in.
 */
#include "Platform/Storage/Files.h"
#include "Support/RawFiles.h"
#include "Support/TempDataFolder.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Platform;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

using TestSupport::PutBytes;
using TestSupport::RawBytes;

namespace {

// Lists one level, folders and dot files included, so a forgotten temporary shows up in the
// comparison. directory_iterator promises no order, hence the sort.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FilesTest : public ::testing::Test {
protected:
    std::string PathOf(std::string_view name) const { return data.File(name); }

    // gtest builds a new fixture object for each test, so each gets its own folder. The tests rely
    // on Files already pointing at it when their body starts.
    TestSupport::TempDataFolder data;
};

// An environment variable changed for one scope.
class ScopedEnv {
public:
    // A null value unsets the variable, while "" sets it to an empty text; the folder test needs
    // both. The old value is copied because setenv may invalidate the pointer getenv returned.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was not set before is unset again, not left as an empty text.
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    // A copy would restore the variable at its own end, possibly while the original is still meant
    // to hold.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as the caller's pointer and read again in the destructor, so the text must outlive this
    // object; the callers here pass literals.
    const char* _name;
    // Empty when the variable was not set, which differs from holding an empty string.
    std::optional<std::string> _old;
};

} // namespace

// --- the persistent-data folder

TEST_F(FilesTest, DefaultFolderFollowsTheEnvironmentAndIsCreatedOnFirstUse) {
    const std::string root = data.Path();
    const std::string xdg = root + "/xdg";
    const std::string home = root + "/home";
    const std::string tmp = root + "/tmp";
    // Only tmp is made up front. The other roots stay missing, so the home rows also show that
    // several levels are created at once.
    fs::create_directories(tmp);
    struct Case {
        const char* name;
        const char* xdgValue;
        const char* homeValue;
        std::string expected;
    };
    const std::string fromHome = home + "/.local/share/zib-screw-puzzle";
    // The user id ends the name, for example "-1000" for user 1000, which keeps users of a shared
    // temporary folder apart.
    const std::string fromTemp = tmp + "/zib-screw-puzzle-" + std::to_string(::getuid());
    // The rows hold pointers into xdg and home, so those strings must stay alive and unchanged
    // while the table is in use.
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME wins", xdg.c_str(), home.c_str(), xdg + "/zib-screw-puzzle"},
        {"no XDG_DATA_HOME", nullptr, home.c_str(), fromHome},
        {"empty XDG_DATA_HOME", "", home.c_str(), fromHome},
        {"relative XDG_DATA_HOME is ignored", "relative/data", home.c_str(), fromHome},
        {"neither variable", nullptr, nullptr, fromTemp},
    };
    ScopedEnv tmpdir("TMPDIR", tmp.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three rows in a row expect the same home folder; without the removal, the folder made by
        // one would satisfy the next.
        fs::remove_all(xdg);
        fs::remove_all(home);
        fs::remove_all(fromTemp);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        ScopedEnv homeEnv("HOME", c.homeValue);
        // The fixture has already set a folder. It must be forgotten, after the variables are in
        // place, for the next call to consult the environment.
        Files::ResetForTests();
        ASSERT_FALSE(fs::exists(c.expected));
        EXPECT_EQ(c.expected, Files::persistentDataPath());
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    Files::ResetForTests();
}

TEST_F(FilesTest, TheFolderIsASettingCreatedOnNextUse) {
    EXPECT_EQ(data.Path(), Files::persistentDataPath());
    // Neither "nested" nor "other" exists, so first use has to create the parent as well.
    const std::string other = data.File("nested/other");
    Files::SetPersistentDataPath(other);
    EXPECT_FALSE(fs::exists(other)) << "created on use, not when set";
    EXPECT_EQ(other, Files::persistentDataPath());
    EXPECT_TRUE(fs::is_directory(other));
    EXPECT_THROW(Files::SetPersistentDataPath(""), ArgumentException);
}

TEST_F(FilesTest, CombineFollowsThePlatformJoiningRule) {
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // A separator is added only where one is missing, and a rooted name replaces the folder. An
    // empty side gives the other unchanged: "/data" with "" stays "/data", where std::filesystem's
    // operator/ would give "/data/".
    const Case cases[] = {
        {"/data", "file.json", "/data/file.json"},
        {"/data/", "file.json", "/data/file.json"},
        {"/data", "sub/file.json", "/data/sub/file.json"},
        {"/data", "/elsewhere/file.json", "/elsewhere/file.json"},
        {"/data", "", "/data"},
        {"", "file.json", "file.json"},
        {"relative", "file.json", "relative/file.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Files::Combine(c.folder, c.name)) << c.folder << " + " << c.name;
    }
}

// --- reading and writing

TEST_F(FilesTest, TextsRoundTripAsUtf8WithoutAByteOrderMark) {
    // The length 10 is given because the text holds a NUL (3 + 1 + 6 bytes); a plain literal would
    // end after "nul". All texts go to the same path, so the 10 bytes written over the 19 before
    // them also show that no old tail remains.
    const std::string texts[] = {
        "",
        "plain",
        "{\"name\":\"Zoë\",\"mark\":\"✓\",\"die\":\"🎲\"}",
        "line one\nline two\r\n",
        std::string("nul\0inside", 10),
        std::string(200000, 'x'),
    };
    const auto path = PathOf("text.json");
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        Files::WriteAllText(path, text);
        // ReadAllText drops a leading mark, so reading back alone would not reveal one that had
        // been written; the raw bytes do.
        EXPECT_EQ(text, RawBytes(path)) << "written as is, no byte-order mark";
        EXPECT_EQ(text, Files::ReadAllText(path));
    }
}

TEST_F(FilesTest, ReadingDropsAByteOrderMarkAndRepairsBrokenUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // U+FFFD, the Unicode replacement character, in UTF-8.
    const std::string fffd = "\xEF\xBF\xBD";
    // A sequence that starts well and breaks off costs one replacement: F0 9F 8E before "!" gives
    // one. Bytes that cannot belong together are replaced singly: E0 must be followed by A0 to BF,
    // so E0 80 80 gives three; F4 allows 80 to 8F, so F4 90 80 80 gives four. The literal with the
    // stray byte is split because "\xFFb" would be read as one longer hex escape.
    const std::vector<Case> cases = {
        {"byte-order mark", "\xEF\xBB\xBF{\"a\":1}", "{\"a\":1}"},
        {"byte-order mark only", "\xEF\xBB\xBF", ""},
        {"mark in the middle stays", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
        {"stray byte",
         "a\xFF"
         "b",
         "a" + fffd + "b"},
        {"cut-off sequence at the end", "ab\xC3", "ab" + fffd},
        {"cut-off four-byte sequence", "\xF0\x9F\x8E!", fffd + "!"},
        {"overlong form", "\xE0\x80\x80", fffd + fffd + fffd},
        {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"mark then broken", "\xEF\xBB\xBF\xC0", fffd},
    };
    const auto path = PathOf("in.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes go in past Files, since WriteAllText would repair them before they reached the
        // disk.
        PutBytes(path, c.bytes);
        EXPECT_EQ(c.expected, Files::ReadAllText(path));
    }
    // Writing repairs too: three bytes go in and five come out, "ok" plus the three of U+FFFD.
    Files::WriteAllText(path, "ok\xFF");
    EXPECT_EQ("ok" + fffd, RawBytes(path)) << "what is written is valid UTF-8";
}

TEST_F(FilesTest, RewritingLeavesOnlyTheNewTextAndKeepsThePermissions) {
    const auto path = PathOf("save.json");
    Files::WriteAllText(path, std::string(5000, 'L'));
    ::chmod(path.c_str(), 0640);
    // A write ends in a rename of a new file over the old one, so the mode 0640 survives only if
    // it is carried over to the new file.
    Files::WriteAllText(path, "short");
    EXPECT_EQ("short", RawBytes(path));
    struct stat info {};
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    // st_mode also holds the file type; the mask leaves the permission bits and the set-id and
    // sticky bits.
    EXPECT_EQ(0640u, info.st_mode & 07777);
    EXPECT_EQ((std::vector<std::string>{"save.json"}), NamesIn(data.Path()));
}

TEST_F(FilesTest, MissingFilesAndFoldersAreToldApart) {
    const auto missingFile = PathOf("missing.json");
    try {
        Files::ReadAllText(missingFile);
        FAIL() << "no error";
    } catch (const FileNotFoundException& e) {
        EXPECT_EQ(missingFile, e.Path());
        EXPECT_EQ(ENOENT, e.ErrorCode());
        EXPECT_THAT(e.what(), HasSubstr(missingFile));
        EXPECT_THAT(e.what(), HasSubstr(std::strerror(ENOENT)));
    }

    // The system reports ENOENT for a missing file and for a missing folder alike, so the error
    // number alone cannot choose between the two exception types.
    const auto inMissingFolder = PathOf("nowhere/file.json");
    EXPECT_THROW(Files::ReadAllText(inMissingFolder), DirectoryNotFoundException);
    try {
        Files::WriteAllText(inMissingFolder, "text");
        FAIL() << "no error";
    } catch (const DirectoryNotFoundException& e) {
        EXPECT_EQ(inMissingFolder, e.Path());
        EXPECT_THAT(e.what(), HasSubstr(inMissingFolder));
    }
    EXPECT_FALSE(fs::exists(PathOf("nowhere"))) << "a write does not create the folder";

    // Under a file: the path has no folder where it needs one.
    Files::WriteAllText(PathOf("plain"), "x");
    // Here the system's error is ENOTDIR, yet callers get the same type as for a folder that does
    // not exist.
    EXPECT_THROW(Files::ReadAllText(PathOf("plain/file.json")), DirectoryNotFoundException);
}

TEST_F(FilesTest, OtherFailuresAreIOExceptionsButNotNotFound) {
    fs::create_directory(PathOf("folder"));
    Files::WriteAllText(PathOf("folder/inner.txt"), "inner");
    // Turns the outcome into a word that can be compared. The two not-found types are caught
    // first, so "io" stands for an IOException that is neither.
    auto kind = [](auto action) -> std::string {
        try {
            action();
        } catch (const FileNotFoundException&) {
            return "file not found";
        } catch (const DirectoryNotFoundException&) {
            return "folder not found";
        } catch (const IOException& e) {
            // "io" also requires that the exception carries a path and that its message contains
            // it; otherwise the answer is "no path".
            return e.Path().empty() || std::string(e.what()).find(e.Path()) == std::string::npos ? "no path"
                                                                                                 : "io";
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ("io", kind([&] { Files::ReadAllText(PathOf("folder")); }));
    // Neither write may replace the folder or touch inner.txt. In "folder/" no file name follows
    // the slash.
    EXPECT_EQ("io", kind([&] { Files::WriteAllText(PathOf("folder"), "x"); }));
    EXPECT_EQ("io", kind([&] { Files::WriteAllText(PathOf("folder/"), "x"); }));
    EXPECT_EQ("inner", Files::ReadAllText(PathOf("folder/inner.txt")));
    EXPECT_EQ((std::vector<std::string>{"folder"}), NamesIn(data.Path())) << "no temporary left behind";
}

TEST_F(FilesTest, EmptyPathsAndPathsWithANulAreRefused) {
    // The length 5 keeps the leading NUL. A C call given this path would stop there and act on
    // "good", which the last check rules out.
    const std::string withNul = PathOf("good") + std::string("\0evil", 5);
    EXPECT_THROW(Files::ReadAllText(""), ArgumentException);
    EXPECT_THROW(Files::WriteAllText("", "x"), ArgumentException);
    EXPECT_THROW(Files::WriteAllText(withNul, "x"), ArgumentException);
    EXPECT_THROW(Files::ReadAllText(withNul), ArgumentException);
    EXPECT_THROW(Files::Delete(withNul), ArgumentException);
    // Exists answers false where the other calls throw: no file can have such a name.
    EXPECT_FALSE(Files::Exists(withNul));
    EXPECT_FALSE(fs::exists(PathOf("good"))) << "the name was not cut at the NUL";
}

// --- atomic writes

TEST_F(FilesTest, AWriteWhoseRenameFailsLeavesThePreviousFileWhole) {
    const auto path = PathOf("SessionDataV3.json");
    const std::string previous = "{\"level\":41,\"coins\":1200}";
    Files::WriteAllText(path, previous);
    // The hook's result is taken as the error number of the rename; 0 lets the real rename go
    // ahead. EIO makes the write fail at its last step, with the new text already written.
    Files::SetRenameHookForTests([](const std::string&, const std::string&) { return EIO; });
    try {
        Files::WriteAllText(path, "{\"level\":42}");
        FAIL() << "no error";
    } catch (const IOException& e) {
        EXPECT_EQ(path, e.Path());
        EXPECT_EQ(EIO, e.ErrorCode());
        EXPECT_THAT(e.what(), HasSubstr(std::strerror(EIO)));
    }
    EXPECT_EQ(previous, Files::ReadAllText(path));
    EXPECT_EQ((std::vector<std::string>{"SessionDataV3.json"}), NamesIn(data.Path()))
        << "the temporary is removed";
}

TEST_F(FilesTest, TheNewTextIsCompleteInAUniqueTemporaryBesideTheTargetBeforeTheRename) {
    const auto path = PathOf("settings.json");
    std::vector<std::string> temporaries;
    std::vector<std::string> contentAtRename;
    // The hook runs while the temporary still exists, the one moment when its content can be read;
    // after the rename its name is gone.
    Files::SetRenameHookForTests([&](const std::string& from, const std::string& to) {
        temporaries.push_back(from);
        contentAtRename.push_back(RawBytes(from));
        EXPECT_EQ(path, to);
        return 0;
    });
    const std::string first(100000, 'a');
    Files::WriteAllText(path, first);
    Files::WriteAllText(path, "second");
    ASSERT_EQ(2u, temporaries.size());
    // With a shared name, two writers at once would write into each other's temporary.
    EXPECT_NE(temporaries[0], temporaries[1]);
    for (const auto& temporary : temporaries) {
        // A rename is atomic only within one file system, so the temporary has to lie in the
        // target's own folder.
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(temporary).parent_path());
        EXPECT_FALSE(fs::exists(temporary));
    }
    EXPECT_EQ(first, contentAtRename[0]);
    EXPECT_EQ("second", contentAtRename[1]);
    EXPECT_EQ("second", RawBytes(path));
}

TEST_F(FilesTest, ConcurrentWritersAndReadersOnlyEverSeeWholeTexts) {
    const auto path = PathOf("shared.json");
    constexpr int Writers = 4;
    constexpr int WritesEach = 20;
    // Each writer has a letter of its own, 'a' for 0 up to 'd' for 3, so a mixture of two texts or
    // a short one can be recognised.
    auto textOf = [](int writer) { return std::string(32768, static_cast<char>('a' + writer)); };
    // Written before the threads start, so the reader cannot meet a missing file.
    Files::WriteAllText(path, textOf(0));

    // Counts the writers still at work; the reader stops when it reaches 0.
    std::atomic<int> running{Writers};
    std::atomic<int> torn{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w) {
        // w is copied because the loop changes it while the threads run. The rest is captured by
        // reference and lives until after the joins.
        threads.emplace_back([&, w] {
            for (int i = 0; i < WritesEach; ++i) {
                Files::WriteAllText(path, textOf(w));
            }
            --running;
        });
    }
    threads.emplace_back([&] {
        while (running.load() > 0) {
            auto text = Files::ReadAllText(path);
            // Whole means full length and a single letter throughout; which writer's text it is
            // does not matter.
            bool whole = text.size() == 32768 && text.find_first_not_of(text[0]) == std::string::npos;
            if (!whole) {
                ++torn;
            }
        }
    });
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(0, torn.load());
    // The order of the writers is open, so the last text is checked for wholeness, not for a
    // letter. After 80 competing writes no temporary may remain.
    auto last = Files::ReadAllText(path);
    ASSERT_EQ(32768u, last.size());
    EXPECT_EQ(std::string::npos, last.find_first_not_of(last[0]));
    EXPECT_EQ((std::vector<std::string>{"shared.json"}), NamesIn(data.Path()));
}

// --- file and folder operations

TEST_F(FilesTest, ExistsAndDelete) {
    const auto path = PathOf("a.txt");
    EXPECT_FALSE(Files::Exists(path));
    Files::WriteAllText(path, "a");
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_FALSE(Files::Exists(data.Path())) << "a folder is not a file";
    EXPECT_FALSE(Files::Exists(""));

    Files::Delete(path);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NO_THROW(Files::Delete(path)) << "a missing file is not an error";
    // Only the last name may be missing: an absent a.txt passes, an absent folder above it raises.
    EXPECT_THROW(Files::Delete(PathOf("nowhere/a.txt")), DirectoryNotFoundException);
}

TEST_F(FilesTest, MoveRenamesAndReplacesOnlyWhenAsked) {
    const auto a = PathOf("a.txt");
    const auto b = PathOf("b.txt");
    Files::WriteAllText(a, "A");
    Files::Move(a, b);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ("A", RawBytes(b));

    Files::WriteAllText(a, "A2");
    // Without the third argument an existing target stops the move, and both files keep their
    // text.
    EXPECT_THROW(Files::Move(a, b), IOException);
    EXPECT_EQ("A2", RawBytes(a)) << "a refused move changes nothing";
    EXPECT_EQ("A", RawBytes(b));

    Files::Move(a, b, true);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ("A2", RawBytes(b));

    EXPECT_THROW(Files::Move(PathOf("missing.txt"), PathOf("c.txt")), FileNotFoundException);
    // The source exists this time, so the missing target folder decides the type; b.txt must still
    // be there afterwards.
    EXPECT_THROW(Files::Move(b, PathOf("nowhere/b.txt")), DirectoryNotFoundException);
    EXPECT_EQ("A2", RawBytes(b));
}

TEST_F(FilesTest, ReplaceSwapsInTheSourceAndKeepsTheBackup) {
    const auto current = PathOf("SessionDataV3.json");
    const auto next = PathOf("New_SessionDataV3.json");
    const auto backup = PathOf("Backup_SessionDataV3.json");
    Files::WriteAllText(current, "v1");
    Files::WriteAllText(next, "v2");
    Files::WriteAllText(backup, "v0");

    // Each text moves on one place: next's "v2" becomes current, current's "v1" becomes the
    // backup, and the backup's "v0" is lost.
    Files::Replace(next, current, backup);
    EXPECT_EQ("v2", RawBytes(current));
    EXPECT_EQ("v1", RawBytes(backup)) << "the older backup is replaced";
    EXPECT_FALSE(fs::exists(next));

    Files::WriteAllText(next, "v3");
    Files::Replace(next, current);
    EXPECT_EQ("v3", RawBytes(current));
    EXPECT_EQ("v1", RawBytes(backup)) << "no backup asked for";

    // The Replace before this used up next, so there is no source. The failed call must leave
    // current and backup in place.
    EXPECT_THROW(Files::Replace(next, current, backup), FileNotFoundException) << "no source";
    Files::WriteAllText(next, "v4");
    // Unlike Move, Replace needs a destination that exists; next keeps its name, as the list below
    // shows.
    EXPECT_THROW(Files::Replace(next, PathOf("absent.json")), FileNotFoundException) << "no destination";
    EXPECT_EQ((std::vector<std::string>{"Backup_SessionDataV3.json", "New_SessionDataV3.json",
                                        "SessionDataV3.json"}),
              NamesIn(data.Path()));
}

TEST_F(FilesTest, AReplaceWhoseRenameFailsLeavesTheDestinationWhole) {
    const auto current = PathOf("save.json");
    const auto next = PathOf("New_save.json");
    const auto backup = PathOf("Backup_save.json");
    Files::WriteAllText(current, "old");
    Files::WriteAllText(next, "new");
    // Only the rename onto current fails, so making the backup may succeed before the failure
    // comes.
    Files::SetRenameHookForTests(
        [&](const std::string&, const std::string& to) { return to == current ? EIO : 0; });
    EXPECT_THROW(Files::Replace(next, current, backup), IOException);
    EXPECT_EQ("old", RawBytes(current));
    EXPECT_EQ("new", RawBytes(next));
    // Both current and backup hold "old": a Replace that fails can still have renewed the backup,
    // without taking current away.
    EXPECT_EQ("old", RawBytes(backup));
    EXPECT_EQ((std::vector<std::string>{"Backup_save.json", "New_save.json", "save.json"}),
              NamesIn(data.Path()));
}

TEST_F(FilesTest, FoldersAreCreatedAndListed) {
    const auto nested = PathOf("a/b/c");
    EXPECT_FALSE(Files::DirectoryExists(nested));
    Files::CreateDirectory(nested);
    EXPECT_TRUE(Files::DirectoryExists(nested));
    EXPECT_NO_THROW(Files::CreateDirectory(nested)) << "an existing folder is fine";
    Files::WriteAllText(PathOf("file"), "x");
    EXPECT_FALSE(Files::DirectoryExists(PathOf("file")));
    // An existing folder is accepted, but a file of that name is not.
    EXPECT_THROW(Files::CreateDirectory(PathOf("file")), IOException);

    Files::WriteAllText(PathOf("b.json"), "b");
    Files::WriteAllText(PathOf("a.json"), "a");
    // The folder "a" is left out, and so is anything below it.
    EXPECT_EQ((std::vector<std::string>{PathOf("a.json"), PathOf("b.json"), PathOf("file")}),
              Files::GetFiles(data.Path()))
        << "files only, sorted, as full paths";
    // The slash at the end must not turn into a double one in the results.
    EXPECT_EQ((std::vector<std::string>{PathOf("a.json"), PathOf("b.json"), PathOf("file")}),
              Files::GetFiles(data.Path() + "/"));
    EXPECT_THROW(Files::GetFiles(PathOf("nowhere")), DirectoryNotFoundException);
}

// --- names from outside

TEST_F(FilesTest, SafeFileNameKeepsASafeAlphabet) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Letters, digits, '-', '_' and '.' stay. Any other character becomes one underscore, however
    // many bytes it has: "ë" has two and the die four, yet each gives one. Broken UTF-8 is
    // replaced byte by byte, so FF FE gives two. Dots may stay because without a slash they are
    // merely part of a name.
    const Case cases[] = {
        {"user_123-A.json", "user_123-A.json"},
        {"a/b", "a_b"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"/", "_"},
        {"a b\tc", "a_b_c"},
        {"Zoë", "Zo_"},
        {"🎲x", "_x"},
        {"\xFF\xFE", "__"},
        {"...", "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto safe = Files::SafeFileName(c.text);
        EXPECT_EQ(c.expected, safe);
        EXPECT_TRUE(Files::IsInside(data.Path(), Files::Combine(data.Path(), safe)));
    }
    // These contain nothing to replace, yet the dots name the folder itself or its parent, and the
    // empty text names no file. "..." is an ordinary name and passes above.
    for (const char* refused : {"", ".", ".."}) {
        EXPECT_THROW(Files::SafeFileName(refused), ArgumentException) << '"' << refused << '"';
    }
}

TEST_F(FilesTest, IsInsideResolvesDotsLexically) {
    struct Case {
        const char* folder;
        const char* path;
        bool inside;
    };
    // Nothing here needs to exist, as only the text is resolved. A relative path starts at the
    // folder: "../data/a.json" from "/data" leads back to "/data/a.json". Whole components are
    // compared, so "/database" is not below "/data". The folder itself does not count as inside,
    // however it is spelled.
    const Case cases[] = {
        {"/data", "/data/a.json", true},
        {"/data/", "/data/a.json", true},
        {"/data/./sub", "/data/sub/x", true},
        {"/data", "/data/sub/../a.json", true},
        {"/data", "a.json", true},
        {"/data", "/data/../etc/passwd", false},
        {"/data", "/data/sub/../../etc", false},
        {"/data", "../data/a.json", true},
        {"/data", "../x", false},
        {"/data", "/database/a.json", false},
        {"/data", "/data", false},
        {"/data", "/data/.", false},
        {"/data", "/data/sub/..", false},
        {"/", "/x", true},
        {"", "/x", false},
        {"/data", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.inside, Files::IsInside(c.folder, c.path)) << c.folder << " / " << c.path;
    }
}

// --- links, pipes and leftovers ----------------------------------------------------------------------------

namespace {

// A folder outside the data folder, removed with its contents at the end.
struct OutsideFolder {
    // mkdtemp overwrites the X's in place, so it needs a writable string. It returns a pointer
    // into that string, which is copied into path before the string goes.
    OutsideFolder() {
        std::string pattern = (fs::temp_directory_path() / "zib-outside-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~OutsideFolder() { fs::remove_all(path); }
    std::string File(const std::string& name) const { return (path / name).string(); }
    fs::path path;
};

} // namespace

TEST_F(FilesTest, ARegularFileReadRefusesAPipeAtOnceAndAFolder) {
    const auto pipe = PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    // No writer ever opens it: a blocking open would never return.
    EXPECT_THROW(Files::ReadRegularFileText(pipe), IOException);
    // A folder is refused by the same type as the pipe, while a missing path keeps its more
    // specific one.
    EXPECT_THROW(Files::ReadRegularFileText(data.Path()), IOException);
    EXPECT_THROW(Files::ReadRegularFileText(PathOf("missing")), FileNotFoundException);
    Files::WriteAllText(PathOf("a.txt"), "text");
    EXPECT_EQ(Files::ReadRegularFileText(PathOf("a.txt")), "text");
}

TEST_F(FilesTest, DeletesInTheDataFolderNeverReachThroughALinkOutOfIt) {
    OutsideFolder outside;
    PutBytes(outside.File("keep.txt"), "keep");
    fs::create_directory_symlink(outside.path, PathOf("linked"));
    fs::create_directories(PathOf("tree/sub"));
    PutBytes(PathOf("tree/sub/a.txt"), "a");
    fs::create_directory_symlink(outside.path, PathOf("tree/sub/link"));

    // The link lies on the way to the file here, so the call is refused. A link that is itself the
    // last name, or lies inside a deleted tree, is removed as an entry and its target left alone.
    EXPECT_THROW(Files::Delete(PathOf("linked/keep.txt")), IOException);
    EXPECT_THROW(Files::DeleteTree(PathOf("linked/keep.txt")), IOException);
    Files::DeleteTree(PathOf("tree"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("tree"))));
    Files::Delete(PathOf("linked"));
    // symlink_status looks at the link, not its target, so a link left dangling would still be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("linked")))) << "the link itself goes";
    EXPECT_EQ(RawBytes(outside.File("keep.txt")), "keep");
    EXPECT_NO_THROW(Files::DeleteTree(PathOf("never-was")));
}

TEST_F(FilesTest, LeftoverTemporariesOfOtherProcessesGoAndThisProcesssStay) {
    // Both names have the shape of a temporary, with the process id in hex after the file name: in
    // process 4660 this one carries 1235 and the next 1234.
    const std::string other = fmt::format(".Level1.json.{0:x}-0-0000abcd.tmp", ::getpid() + 1);
    const std::string mine = fmt::format(".save.json.{0:x}-3-0000abcd.tmp", ::getpid());
    OutsideFolder outside;
    PutBytes(outside.File(other), "outside");
    fs::create_directories(PathOf("LevelDataCache/Theme-a"));
    fs::create_directory_symlink(outside.path, PathOf("LevelDataCache/linked"));
    for (const auto& name :
         {other, mine, std::string("notes.tmp"), std::string(".hidden.tmp"), std::string("Level1.json")}) {
        PutBytes(PathOf(name), "x");
        PutBytes(PathOf("LevelDataCache/Theme-a/" + name), "x");
    }

    // Ten files were placed, five in each of two folders, and only the other process's name goes
    // from each. Following the link would make it 3. ".hidden.tmp" has the dot and the ending but
    // no process part, so it stays.
    EXPECT_EQ(Files::RemoveLeftoverTemporaryFiles(data.Path()), 2);
    EXPECT_FALSE(fs::exists(PathOf(other)));
    EXPECT_FALSE(fs::exists(PathOf("LevelDataCache/Theme-a/" + other)));
    for (const auto& name :
         {mine, std::string("notes.tmp"), std::string(".hidden.tmp"), std::string("Level1.json")}) {
        EXPECT_TRUE(fs::exists(PathOf(name))) << name;
        EXPECT_TRUE(fs::exists(PathOf("LevelDataCache/Theme-a/" + name))) << name;
    }
    EXPECT_TRUE(fs::exists(outside.File(other))) << "a linked folder is not entered";
    // A missing folder counts as nothing to remove, where GetFiles would raise.
    EXPECT_EQ(Files::RemoveLeftoverTemporaryFiles(PathOf("missing")), 0);
}
