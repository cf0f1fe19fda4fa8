/*
 * Runs the on-disk level cache against real files in a temporary data folder, with a real pool of
 * two workers. The fixture builds one service per test, and tasks are finished by pumping frames
 * until they complete. Files are planted or inspected directly, past the service, so that what it
 * wrote can be told from what it says it wrote. Where the order of queued work matters, a gate
 * blocks the workers while writes, a quit or a theme change are lined up, and is then opened. Many
 * tests end by checking that no lock entries, pending writes or temporary files remain.
 */
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataLocalService.h"

#include "Core/CoreTestFixture.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Storage/Files.h"
#include "Support/RawFiles.h"
#include "Support/TempDataFolder.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Platform;
using ZiBPlatform::Gameplay::GameboardModel;
using ZiBPlatform::Managers::LevelData;
using ZiBPlatform::Managers::LevelDataLocalService;

namespace {

// A level whose boards are named "<tag>/<board>", so a test can tell which write a file holds.
LevelData MakeLevel(int number, const std::string& tag, int boards = 1) {
    LevelData level;
    level.LevelNumber = number;
    // Boards count from 0: MakeLevel(3, "new", 4) holds new/0 to new/3. The tests mostly look at
    // board 0, which the default of one board provides.
    for (int i = 0; i < boards; ++i) {
        GameboardModel board;
        board.Name = tag + "/" + std::to_string(i);
        board.FormatVersion = 1;
        level.Gameboards.push_back(board);
    }
    return level;
}

// Keeps order and duplicates, so comparing the result with a list checks the order of the levels
// as well as which ones came back.
std::vector<int> Numbers(const std::vector<LevelData>& levels) {
    std::vector<int> numbers;
    for (const auto& level : levels) {
        numbers.push_back(level.LevelNumber);
    }
    return numbers;
}

// Holds the pool's workers until opened, so work asked for meanwhile waits in its queue.
class PoolGate {
public:
    // Posts one blocking task per worker and returns without waiting for them to start. The count
    // has to match the size of the pool: with fewer tasks than workers, a free worker would run
    // the work that is meant to queue. The tasks hold a pointer to this gate, so it has to be
    // opened before it is destroyed.
    void Close(Application& app, int workers) {
        for (int i = 0; i < workers; ++i) {
            app.PostToThreadPool([this] {
                std::unique_lock lock(_lock);
                // The predicate covers a worker that gets here only after Open has run: it sees
                // the flag and goes straight on instead of waiting for a notification that has
                // already passed.
                _changed.wait(lock, [this] { return _open; });
            });
        }
    }
    // There is no way back to shut, so one gate holds the pool once per test. Opening it twice is
    // harmless, which TearDown relies on after tests that opened it themselves.
    void Open() {
        std::lock_guard lock(_lock);
        _open = true;
        _changed.notify_all();
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    bool _open = false;
};

class LevelDataLocalServiceTest : public CoreTests::CoreTestFixture {
protected:
    // Two workers is the number the tests pass to gate.Close; change both together.
    ApplicationOptions Options() const override {
        ApplicationOptions options;
        options.threadPoolThreads = 2;
        return options;
    }
    void SetUp() override {
        CoreTestFixture::SetUp();
        service = std::make_shared<LevelDataLocalService>(nullptr);
    }
    // The gate opens first, because a test that stops at a failed assertion while the gate is shut
    // would leave both workers waiting for ever. The rename hook is static state of Files and
    // would otherwise fail renames in later tests.
    void TearDown() override {
        gate.Open();
        Files::SetRenameHookForTests({});
        service.reset();
        CoreTestFixture::TearDown();
    }

    // Pumps frames until the task completes, then takes its result. The check is an EXPECT because
    // a fatal assertion can't be used in a function that returns a value, so after a time-out
    // Result is still called.
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(Pump([&] { return task.IsCompleted(); })) << "the task never finished";
        return task.Result();
    }
    // The overload for tasks without a value. Being no template, it is preferred over the one
    // above when both fit.
    void Await(const Task<>& task) {
        EXPECT_TRUE(Pump([&] { return task.IsCompleted(); })) << "the task never finished";
        task.Result();
    }

    // Puts a level file in place directly, as an earlier run would have left it.
    void PutLevel(const LevelData& level) { PutText(level.LevelNumber, JsonSerializer::Serialize(level)); }
    // Writes the bytes without the service's locks or its write path, so a test can plant text
    // that the service itself would not produce. The number picks the file name alone; the text
    // may carry another one.
    void PutText(int number, const std::string& text) {
        // No write of the service may have made the folder yet, so it is created here.
        Files::CreateDirectory(service->ThemeCacheDirectory());
        TestSupport::PutBytes(service->LevelDataCacheFilePath(number), text);
    }
    std::string FileText(int number) const {
        return TestSupport::RawBytes(service->LevelDataCacheFilePath(number));
    }
    bool HasFile(int number) const { return Files::Exists(service->LevelDataCacheFilePath(number)); }
    // Parses the file itself rather than asking the service, to show which write reached the disk:
    // "third/0" means the write tagged "third". A level without boards, or with an unnamed first
    // board, gives an empty string.
    std::string BoardName(int number) const {
        auto level = JsonSerializer::Deserialize<LevelData>(FileText(number));
        return level.Gameboards.empty() ? std::string() : level.Gameboards[0].Name.value_or("");
    }

    // Declared first, so the data folder is in place before SetUp makes the service and is removed
    // after the service and the gate are gone.
    TestSupport::TempDataFolder folder;
    PoolGate gate;
    std::shared_ptr<LevelDataLocalService> service;
};

// --- reads ---------------------------------------------------------------------------------------------

TEST_F(LevelDataLocalServiceTest, ReadsTheRunOfLevelsThatHaveFilesInAscendingOrder) {
    // Planted out of order, so an ascending answer can't simply be the order of writing.
    PutLevel(MakeLevel(12, "twelve"));
    PutLevel(MakeLevel(10, "ten"));
    PutLevel(MakeLevel(13, "thirteen"));

    // The start level is part of the range and the count is a span of numbers, not of files found:
    // 10 with 3 covers 10, 11 and 12. The missing 11 is passed over and not made up for with 13.
    EXPECT_EQ(Numbers(Await(service->GetLevelsAboveLevel(10, 3))), (std::vector<int>{10, 12}));
    // Covers level 9 alone, which has no file. The next call covers 11 to 15 and finds 12 and 13.
    EXPECT_EQ(Numbers(Await(service->GetLevelsAboveLevel(9, 1))), std::vector<int>{});
    EXPECT_EQ(Numbers(Await(service->GetLevelsAboveLevel(11, 5))), (std::vector<int>{12, 13}));
    // A count of zero or below is an empty range, not an error.
    EXPECT_EQ(Numbers(Await(service->GetLevelsAboveLevel(10, 0))), std::vector<int>{});
    EXPECT_EQ(Numbers(Await(service->GetLevelsAboveLevel(10, -2))), std::vector<int>{});
    // A gap in the numbers is normal and must not be logged as a failed read.
    EXPECT_FALSE(Log().Contains(LogType::Error, "cached file")) << Log().Dump();
}

TEST_F(LevelDataLocalServiceTest, WithoutTheFolderReadsYieldNothing) {
    // Deliberately not awaited: pumping frames would hide whether the task was complete on return.
    auto read = service->GetLevelsAboveLevel(1, 3);
    // Nothing to hop for: the answer is there at once.
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_TRUE(read.Result().empty());
    // Reading must not create the cache folder as a side effect.
    EXPECT_FALSE(Files::DirectoryExists(LevelDataLocalService::CacheDirectory()));
}

TEST_F(LevelDataLocalServiceTest, AFileCarryingAnotherNumberIsYieldedAsItIs) {
    // The file is named for level 4 but carries 40. The lookup goes by the file name, and the
    // number inside is handed on without being compared with it.
    PutText(4, JsonSerializer::Serialize(MakeLevel(40, "forty")));
    auto levels = Await(service->GetLevelsAboveLevel(4, 1));
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].LevelNumber, 40);
    EXPECT_EQ(levels[0].Gameboards.at(0).Name, "forty/0");
}

// --- writes --------------------------------------------------------------------------------------------

TEST_F(LevelDataLocalServiceTest, AWrittenLevelIsItsJsonWithNullsInDeclarationOrder) {
    auto path = Await(service->CacheModel(MakeLevel(7, "seven")));
    EXPECT_EQ(path, Files::Combine(service->ThemeCacheDirectory(), "Level7.json"));
    // Finding the text at position 0, with the search limited to position 0, is a starts-with
    // check. It fixes the order of the fields and shows that an unset Id is written as null rather
    // than left out.
    EXPECT_EQ(FileText(7).rfind(R"({"Id":null,"LevelNumber":7,"Gameboards":[{"Name":"seven/0","Environ)", 0),
              0u)
        << FileText(7);
    auto back = Await(service->GetLevelsAboveLevel(7, 1));
    ASSERT_EQ(back.size(), 1u);
    // Serialising the level that was read back has to give the same bytes, so nothing is lost or
    // reordered between writing and reading.
    EXPECT_EQ(JsonSerializer::Serialize(back[0]), FileText(7));
}

TEST_F(LevelDataLocalServiceTest, WritesOfOneLevelEndWithTheLastContentAskedFor) {
    // All three are asked for before any worker is free, so they queue on the same path's lock.
    gate.Close(App(), 2);
    auto first = service->CacheModel(MakeLevel(12, "first"));
    auto second = service->CacheModel(MakeLevel(12, "second"));
    auto third = service->CacheModel(MakeLevel(12, "third"));
    // Locks are counted per path, not per write: three writes waiting for Level12.json share one
    // entry.
    EXPECT_EQ(LevelDataLocalService::FileLocks().Count(), 1u);
    gate.Open();
    Await(first);
    Await(second);
    Await(third);

    EXPECT_EQ(BoardName(12), "third/0");
    EXPECT_EQ(Files::GetFiles(service->ThemeCacheDirectory()).size(), 1u) << "a temporary was left behind";
    // The entry for a path goes once its last user is done, so the table does not grow with the
    // number of levels ever written.
    EXPECT_EQ(LevelDataLocalService::FileLocks().Count(), 0u);
    EXPECT_EQ(service->PendingWriteCount(), 0u);
}

TEST_F(LevelDataLocalServiceTest, AFailedWriteLeavesThePreviousFileWholeAndFailsTheTask) {
    Await(service->CacheModel(MakeLevel(3, "old")));
    const std::string before = FileText(3);
    const std::string target = service->LevelDataCacheFilePath(3);
    // The hook stands in for the rename that puts a finished temporary in the target's place. A
    // non-zero errno value makes that rename fail, and 0 lets other renames through. The path is
    // captured by value because the hook is stored beyond this statement.
    Files::SetRenameHookForTests(
        [target](const std::string&, const std::string& to) { return to == target ? EIO : 0; });

    // Four boards against the old file's one, so a partial overwrite could not pass for the old
    // content.
    auto write = service->CacheModel(MakeLevel(3, "new", 4));
    // Pumped by hand instead of through Await, since the test wants the faulted state and not a
    // result.
    ASSERT_TRUE(Pump([&] { return write.IsCompleted(); }));
    EXPECT_TRUE(write.IsFaulted());
    EXPECT_EQ(FileText(3), before);
    // One file left means the old level is there and the temporary of the failed write was
    // removed.
    EXPECT_EQ(Files::GetFiles(service->ThemeCacheDirectory()).size(), 1u) << "a temporary was left behind";
    EXPECT_EQ(LevelDataLocalService::FileLocks().Count(), 0u);
}

TEST_F(LevelDataLocalServiceTest, TryCacheModelsLogsAFailureAndGoesOnWithTheNextLevel) {
    const std::string failing = service->LevelDataCacheFilePath(2);
    // Fails level 2 alone, in the middle of the batch, so level 1 shows the work before the
    // failure and level 3 the work after it.
    Files::SetRenameHookForTests(
        [failing](const std::string&, const std::string& to) { return to == failing ? EACCES : 0; });
    // The batch task itself ends normally; the failure shows up in the log, once, with the level's
    // number.
    Await(service->TryCacheModels({MakeLevel(1, "a"), MakeLevel(2, "b"), MakeLevel(3, "c")}));

    EXPECT_TRUE(HasFile(1));
    EXPECT_FALSE(HasFile(2));
    EXPECT_TRUE(HasFile(3));
    EXPECT_EQ(Log().Count(LogType::Error, "Failed to cache level data model 2. Exception: "), 1u)
        << Log().Dump();
}

TEST_F(LevelDataLocalServiceTest, WritesStillWaitingAtQuitAreWrittenBeforeTheQuitReturns) {
    // Gives level 1 an older file, so the quit has to replace a file as well as create new ones.
    Await(service->CacheModel(MakeLevel(1, "stale")));
    gate.Close(App(), 2);
    auto page = service->TryCacheModels({MakeLevel(1, "page"), MakeLevel(2, "page"), MakeLevel(3, "page")});
    auto single = service->CacheModel(MakeLevel(4, "single"));
    // Pending writes are counted per level, not per task: three from the batch and one from the
    // single write.
    EXPECT_EQ(service->PendingWriteCount(), 4u);

    // Both workers are still blocked by the gate here, so the four files can't come from the pool.
    // The quit has to write them itself before it returns.
    App().Quit();

    EXPECT_EQ(BoardName(1), "page/0");
    EXPECT_EQ(BoardName(2), "page/0");
    EXPECT_EQ(BoardName(3), "page/0");
    EXPECT_EQ(BoardName(4), "single/0");
    EXPECT_EQ(service->PendingWriteCount(), 0u);

    // The queued writes find their work done and leave the files as they are.
    gate.Open();
    Await(page);
    // The task of a write that the quit carried out still completes with the path of its file.
    EXPECT_EQ(Await(single), service->LevelDataCacheFilePath(4));
    EXPECT_EQ(BoardName(1), "page/0");
    EXPECT_EQ(Files::GetFiles(service->ThemeCacheDirectory()).size(), 4u);
    EXPECT_EQ(LevelDataLocalService::FileLocks().Count(), 0u);
}

// --- clean-up ------------------------------------------------------------------------------------------

TEST_F(LevelDataLocalServiceTest, CleanUpDeletesTheLevelsBelowTheGivenOne) {
    for (int i = 1; i <= 6; ++i) {
        // Leaves a gap at 2, so the clean-up meets a number without a file below its limit.
        if (i != 2) {
            PutLevel(MakeLevel(i, "x"));
        }
    }
    // The limit is exclusive and nothing lies below 1, so the five planted files stay.
    service->TryCleanCacheUpUntilIndex(1);
    // There is no event to wait for when nothing should happen, so a few frames give a mistaken
    // deletion the chance to show.
    RunFrames(3);
    EXPECT_EQ(Files::GetFiles(service->ThemeCacheDirectory()).size(), 5u);

    service->TryCleanCacheUpUntilIndex(5);
    // With a limit of 5, levels 1, 3 and 4 go while 5 itself stays.
    ASSERT_TRUE(Pump([&] { return !HasFile(1) && !HasFile(3) && !HasFile(4); }));
    // A lock entry may be dropped slightly after its file disappears, so this is waited for
    // separately.
    ASSERT_TRUE(Pump([&] { return LevelDataLocalService::FileLocks().Count() == 0; }));
    EXPECT_TRUE(HasFile(5));
    EXPECT_TRUE(HasFile(6));
    EXPECT_FALSE(Log().Contains(LogType::Error, "exception")) << Log().Dump();
}

TEST_F(LevelDataLocalServiceTest, CleanUpWithoutTheFolderDoesNothing) {
    service->TryCleanCacheUpUntilIndex(10);
    RunFrames(3);
    EXPECT_FALSE(Files::DirectoryExists(LevelDataLocalService::CacheDirectory()));
    EXPECT_TRUE(Log().Records(LogType::Error).empty()) << Log().Dump();
}

// --- files that are not levels -------------------------------------------------------------------------

TEST_F(LevelDataLocalServiceTest, AFileThatIsNotALevelIsRemovedAndCountsAsMissing) {
    // Covers text that is no JSON object, objects with a field of the wrong type, and well-formed
    // objects that fail the level rules: at least one board, and a number that is neither null, 0
    // nor INT_MAX. A number that merely differs from the file name is not among them, as the test
    // with level 40 in file 4 shows.
    const std::vector<std::string> broken = {
        R"({"Id":null,"LevelNumber":5,"Gamebo)", // cut off mid-write
        "",
        "   ",
        "null",
        "[1,2]",
        "\"Level5\"",
        R"({"LevelNumber":"five"})",
        R"({"LevelNumber":5,"Gameboards":{"Name":"x"}})",
        R"({"LevelNumber":5,"Gameboards":[]})", // no boards: no level
        R"({"LevelNumber":0,"Gameboards":[{"Name":"x"}]})",
        R"({"LevelNumber":null,"Gameboards":[{"Name":"x"}]})",
        R"({"LevelNumber":2147483647,"Gameboards":[{"Name":"x"}]})",
    };
    for (const auto& text : broken) {
        SCOPED_TRACE(text);
        // Emptied per text, so the count of one error below belongs to this text alone.
        Log().Clear();
        PutText(5, text);
        PutLevel(MakeLevel(6, "six"));

        // The range is 5 and 6. The broken 5 is dropped from the answer and does not stop the read
        // from reaching 6.
        EXPECT_EQ(Numbers(Await(service->GetLevelsAboveLevel(5, 2))), std::vector<int>{6});
        EXPECT_FALSE(HasFile(5)) << "the broken file stays and is read again at every start";
        EXPECT_TRUE(HasFile(6));
        EXPECT_EQ(Log().Count(LogType::Error, "An exception occurred while reading cached file index 5. "
                                              "Exception: "),
                  1u)
            << Log().Dump();
        EXPECT_EQ(LevelDataLocalService::FileLocks().Count(), 0u);
    }
}

// --- start themes --------------------------------------------------------------------------------------

TEST_F(LevelDataLocalServiceTest, LevelsOfOneStartThemeAreNeverServedForAnother) {
    service->SetStartThemeId("theme-a");
    Await(service->TryCacheModels({MakeLevel(3, "a"), MakeLevel(4, "a")}));
    // The folder path follows the current theme id, so it has to be taken before the theme is
    // changed.
    const std::string folderOfA = service->ThemeCacheDirectory();

    service->SetStartThemeId("theme-b");
    // Levels 3 and 4 may still be on disk at this point, since the old folder is removed in the
    // background. The answer has to be empty all the same.
    EXPECT_TRUE(Await(service->GetLevelsAboveLevel(3, 2)).empty());
    EXPECT_TRUE(Pump([&] { return !Files::DirectoryExists(folderOfA); })) << "the old theme's files stay";

    Await(service->CacheModel(MakeLevel(3, "b")));
    auto levels = Await(service->GetLevelsAboveLevel(3, 2));
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].Gameboards.at(0).Name, "b/0");

    // The same theme again, as at the next start: its levels are kept.
    auto again = std::make_shared<LevelDataLocalService>(nullptr);
    again->SetStartThemeId("theme-b");
    // Gives a clean-up that wrongly took the current theme's folder for an old one time to run
    // before the read.
    RunFrames(5);
    EXPECT_EQ(Numbers(Await(again->GetLevelsAboveLevel(3, 1))), std::vector<int>{3});
}

TEST_F(LevelDataLocalServiceTest, AWriteAskedForUnderTheOldThemeIsNotServedUnderTheNewOne) {
    service->SetStartThemeId("old");
    gate.Close(App(), 2);
    // Asked for under "old" but still queued when the theme changes, so it runs at a moment when
    // the service already works for "new".
    auto write = service->CacheModel(MakeLevel(8, "old"));
    service->SetStartThemeId("new");
    gate.Open();
    // Neither the wait nor the outcome of the write is checked. What counts is that level 8 does
    // not turn up under the new theme.
    Pump([&] { return write.IsCompleted(); });
    RunFrames(5);

    EXPECT_TRUE(Await(service->GetLevelsAboveLevel(8, 1)).empty());
}

TEST_F(LevelDataLocalServiceTest, EveryThemeIdGetsAFolderOfItsOwnInsideTheCache) {
    // Chosen to collide or escape under simple naming schemes. Replacing special characters by "_"
    // would merge "a/b", "a_b" and "a.b"; writing the slash as its hex code after "_" would turn
    // "a/b" into "a_2fb"; ".." and "../../x" would lead out of the cache; and the two ids of 300
    // or more characters differ in the last one alone, so cutting them short would make them
    // equal.
    const std::vector<std::string> ids = {"a/b",
                                          "a_b",
                                          "a.b",
                                          "a_2fb",
                                          "..",
                                          ".",
                                          "",
                                          "../../x",
                                          "A",
                                          "a",
                                          "é",
                                          std::string(300, 'z'),
                                          std::string(300, 'z') + "y"};
    std::vector<std::string> folders;
    for (const auto& id : ids) {
        service->SetStartThemeId(id);
        auto themeFolder = service->ThemeCacheDirectory();
        EXPECT_TRUE(Files::IsInside(LevelDataLocalService::CacheDirectory(), themeFolder)) << id;
        // Measured in bytes of the folder name alone, so an id of 300 characters can't be used as
        // it is.
        EXPECT_LE(std::filesystem::path(themeFolder).filename().string().size(), 200u) << id;
        // Being inside the cache is not enough: the folder has to be a direct child, so no id may
        // create nested folders.
        EXPECT_EQ(std::filesystem::path(themeFolder).parent_path().string(),
                  LevelDataLocalService::CacheDirectory())
            << id;
        for (const auto& seen : folders) {
            EXPECT_NE(seen, themeFolder) << id;
        }
        folders.push_back(themeFolder);
    }
    RunFrames(5);
}

// --- what is not a plain file in the cache --------------------------------------------------------------

// A folder outside the data folder, removed with its contents at the end.
class OutsideFolder {
public:
    // mkdtemp replaces the X characters in the buffer it is given and returns a pointer into that
    // buffer. The pattern therefore has to be a writable string, and the path is copied out before
    // the string goes.
    OutsideFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zib-outside-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~OutsideFolder() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

TEST_F(LevelDataLocalServiceTest, CleanUpGoesByTheFilesThereNotByTheLevelNumbersBelow) {
    for (int number : {1, 3, 900000}) {
        PutLevel(MakeLevel(number, "x"));
    }
    TestSupport::PutBytes(Files::Combine(service->ThemeCacheDirectory(), "notes.txt"), "n");
    // Starts like a level file but has another ending, so it must be left alone just like
    // notes.txt.
    TestSupport::PutBytes(Files::Combine(service->ThemeCacheDirectory(), "Level-2.json.bak"), "n");

    // Two billion numbers below: the walk one number at a time would take days.
    service->TryCleanCacheUpUntilIndex(std::numeric_limits<int>::max());
    ASSERT_TRUE(Pump([&] { return !service->HasBackgroundWork(); })) << Log().Dump();
    // The comparison includes the order, so it relies on GetFiles listing "Level-2.json.bak"
    // before "notes.txt".
    EXPECT_EQ(Files::GetFiles(service->ThemeCacheDirectory()),
              (std::vector<std::string>{Files::Combine(service->ThemeCacheDirectory(), "Level-2.json.bak"),
                                        Files::Combine(service->ThemeCacheDirectory(), "notes.txt")}));
    EXPECT_EQ(LevelDataLocalService::FileLocks().Count(), 0u);
}

TEST_F(LevelDataLocalServiceTest, ANamedPipeInTheCacheIsLoggedAndSkippedAndLeftAlone) {
    Files::CreateDirectory(service->ThemeCacheDirectory());
    // Opening a named pipe for reading normally blocks until somebody opens it for writing, and
    // nobody does here. A reader that opened it like a plain file would hang.
    ASSERT_EQ(::mkfifo(service->LevelDataCacheFilePath(5).c_str(), 0600), 0) << std::strerror(errno);
    PutLevel(MakeLevel(6, "six"));

    EXPECT_EQ(Numbers(Await(service->GetLevelsAboveLevel(5, 2))), std::vector<int>{6});
    EXPECT_TRUE(Log().Contains(LogType::Error, "An exception occurred while reading cached file index 5."))
        << Log().Dump();
    // Unlike a broken level file, which is deleted, an entry that is no plain file stays where it
    // is.
    EXPECT_TRUE(std::filesystem::is_fifo(service->LevelDataCacheFilePath(5)));
}

TEST_F(LevelDataLocalServiceTest, AQuitWhileAReadOfANamedPipeIsOnThePoolEnds) {
    Files::CreateDirectory(service->ThemeCacheDirectory());
    ASSERT_EQ(::mkfifo(service->LevelDataCacheFilePath(5).c_str(), 0600), 0) << std::strerror(errno);
    auto read = service->GetLevelsAboveLevel(5, 1);
    RunFrames(1);     // the existence check is back: the read itself is on the pool now or soon
    App().Shutdown(); // joins the pool: a read stuck on the pipe would hold it for ever
    // What the read yields is left open; it has to have ended by the time the shutdown returns.
    EXPECT_TRUE(read.IsCompleted());
}

TEST_F(LevelDataLocalServiceTest, AThemeChangeRemovesLinksInTheCacheButNeverWhatTheyPointAt) {
    OutsideFolder outside;
    TestSupport::PutBytes(outside.File("Level1.json"), "keep");
    TestSupport::PutBytes(outside.File("other.txt"), "keep");
    service->SetStartThemeId("old");
    Await(service->CacheModel(MakeLevel(2, "old")));
    const std::filesystem::path cache = LevelDataLocalService::CacheDirectory();
    // Three kinds of link are planted: a folder link beside the theme folders, a folder link
    // inside the old theme's folder, and a file link directly in the cache. A recursive delete
    // that followed one of them would reach the "keep" files.
    std::filesystem::create_directory_symlink(outside.path, cache / "Theme-linked");
    std::filesystem::create_directory_symlink(outside.path,
                                              std::filesystem::path(service->ThemeCacheDirectory()) / "sub");
    std::filesystem::create_symlink(outside.path / "Level1.json", cache / "Level1.json");
    // Waits out work that is already running, so that the removal checked below belongs to the
    // change to "new".
    ASSERT_TRUE(Pump([&] { return !service->HasBackgroundWork(); }));

    service->SetStartThemeId("new");
    ASSERT_TRUE(Pump([&] { return !service->HasBackgroundWork(); })) << Log().Dump();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(cache)) {
        left.push_back(entry.path().filename().string());
    }
    // The cache itself is empty too, as the new theme's folder does not appear before something is
    // written. The message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_EQ(TestSupport::RawBytes(outside.File("Level1.json")), "keep");
    EXPECT_EQ(TestSupport::RawBytes(outside.File("other.txt")), "keep");
}

} // namespace
