/*
 * Checks that FileManager reads and writes text on a worker thread, hands the result back on the
 * main thread, and reports failure through its result and the log instead of throwing. Await
 * drives the application's loop until a task completes. The tests compare the outcome with the raw
 * files in a temporary data folder, and a rename hook lets them watch or fail the last step of a
 * write. A file must hold either the old text or the new text, never a mix.
 */
#include "Core/Managers/File/FileManager.h"
#include "Core/CoreTestFixture.h"
#include "Platform/Storage/Files.h"
#include "Support/RawFiles.h"
#include "Support/TempDataFolder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

using namespace Platform;
using VIDazedize::Managers::FileManager;
namespace fs = std::filesystem;

using TestSupport::RawBytes;

namespace {

class FileManagerTest : public CoreTests::CoreTestFixture {
protected:
    // Runs the loop until the task is done, blocking (not sleeping) while a worker has it.
    template <class T>
    T Await(const Task<T>& task) {
        // Bounded to 100 rounds, so a task that never completes fails the expectation below
        // instead of looping for ever.
        for (int i = 0; i < 100 && !task.IsCompleted(); ++i) {
            App().WaitForMainThreadWork(10.0);
            // A result is delivered on the main thread, so waiting is not enough: frames have to
            // run for the task to complete.
            RunFrames(1);
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // Names given without a folder resolve under this one, which lets a test look at the file on
    // disk apart from what FileManager reports.
    TestSupport::TempDataFolder data;
};

} // namespace

TEST_F(FileManagerTest, WritesAndReadsOffTheMainThreadAndResumesOnIt) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ioThread;
    // Called on the thread that moves the finished file into place, so it captures the worker's
    // id. Returning 0 lets the write succeed.
    Files::SetRenameHookForTests([&](const std::string&, const std::string&) {
        ioThread = std::this_thread::get_id();
        return 0;
    });
    std::thread::id resumedOn;
    // Kept in a variable because a coroutine reaches its captures through the lambda object, which
    // must outlive the task.
    auto save = [&]() -> Task<bool> {
        auto write = FileManager::WriteToFile("PersistentCRMInfo.json", "{\"shown\":3}");
        bool written = co_await write;
        resumedOn = std::this_thread::get_id();
        co_return written;
    };
    auto task = save();
    EXPECT_FALSE(task.IsCompleted()) << "the caller is not blocked";
    EXPECT_TRUE(Await(task));
    EXPECT_NE(mainThread, ioThread);
    EXPECT_EQ(mainThread, resumedOn);
    EXPECT_EQ("{\"shown\":3}", RawBytes(data.File("PersistentCRMInfo.json")));

    auto read = FileManager::TryLoadFromFile("PersistentCRMInfo.json");
    EXPECT_FALSE(read.IsCompleted());
    EXPECT_EQ(std::optional<std::string>("{\"shown\":3}"), Await(read));
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(FileManagerTest, ANameResolvesUnderTheCacheFolderAndAnAbsolutePathStaysAsItIs) {
    const auto joined = data.File("VIDazedizeSettings.json");
    EXPECT_EQ(joined, FileManager::GetFullPath("VIDazedizeSettings.json"));
    EXPECT_EQ(joined, FileManager::GetFullPath(joined));
    EXPECT_EQ("/elsewhere/x.json", FileManager::GetFullPath("/elsewhere/x.json"));
    // With the folder now ending in a slash, joining must not add another, or the same file would
    // have two spellings.
    Files::SetPersistentDataPath(data.Path() + "/");
    EXPECT_EQ(joined, FileManager::GetFullPath("VIDazedizeSettings.json")) << "no doubled separator";

    ASSERT_TRUE(Await(FileManager::WriteToFile(joined, "by full path")));
    EXPECT_EQ(std::optional<std::string>("by full path"),
              Await(FileManager::TryLoadFromFile("VIDazedizeSettings.json")));
}

TEST_F(FileManagerTest, WritingIntoAMissingFolderFailsWithoutCreatingIt) {
    const auto path = data.File("Tracked/data.json");
    EXPECT_FALSE(Await(FileManager::WriteToFile(path, "text")));
    EXPECT_FALSE(fs::exists(data.File("Tracked")));
    ASSERT_EQ(1u, Log().Count(LogType::Error)) << Log().Dump();
    // Indexing is valid only because the assertion above made sure there is exactly one error
    // record.
    auto message = Log().Records(LogType::Error)[0].message;
    EXPECT_EQ(0u, message.find("Failed to write to " + path + " with exception ")) << message;
    EXPECT_NE(std::string::npos, message.find("DirectoryNotFoundException")) << message;
}

TEST_F(FileManagerTest, AFailedReadGivesNoTextLoggedAtTheLevelAsked) {
    const auto path = data.File("missing.json");
    // The read fails the same way in both rounds; the flag decides only the level of the record,
    // and the other level must stay empty.
    for (bool logError : {true, false}) {
        SCOPED_TRACE(logError);
        Log().Clear();
        EXPECT_EQ(std::nullopt, Await(FileManager::TryLoadFromFile("missing.json", logError)));
        auto level = logError ? LogType::Error : LogType::Warning;
        auto other = logError ? LogType::Warning : LogType::Error;
        EXPECT_TRUE(Log().Contains(level, "Failed to read from " + path + " with exception "))
            << Log().Dump();
        EXPECT_TRUE(Log().Contains(level, "FileNotFoundException")) << Log().Dump();
        EXPECT_EQ(0u, Log().Count(other));
    }
}

TEST_F(FileManagerTest, EmptyTextIsASuccessBothWays) {
    ASSERT_TRUE(Await(FileManager::WriteToFile("empty.json", "")));
    ASSERT_TRUE(fs::exists(data.File("empty.json")));
    EXPECT_EQ(0u, fs::file_size(data.File("empty.json")));
    // Empty text comes back as an optional that holds a value, which keeps it apart from the
    // nullopt of a failed read.
    EXPECT_EQ(std::optional<std::string>(""), Await(FileManager::TryLoadFromFile("empty.json")));
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(FileManagerTest, AShorterWriteLeavesOnlyTheNewText) {
    ASSERT_TRUE(Await(FileManager::WriteToFile("save.json", std::string(4096, 'x'))));
    // Two characters over 4096: writing in place without truncating would leave the old tail
    // behind them.
    ASSERT_TRUE(Await(FileManager::WriteToFile("save.json", "{}")));
    EXPECT_EQ("{}", RawBytes(data.File("save.json")));
}

TEST_F(FileManagerTest, AWriteThatCannotBeCompletedKeepsThePreviousFile) {
    const auto path = data.File("SessionDataV3.json");
    ASSERT_TRUE(Await(FileManager::WriteToFile(path, "{\"level\":41}")));
    // Fails the step that puts the new file in place, as a full disk would. The new text is
    // already written elsewhere by then, so level 41 must survive.
    Files::SetRenameHookForTests([](const std::string&, const std::string&) { return ENOSPC; });
    EXPECT_FALSE(Await(FileManager::WriteToFile(path, "{\"level\":42}")));
    EXPECT_EQ("{\"level\":41}", RawBytes(path));
    // The folder holds one entry, the original file, so the unfinished copy has been removed.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(data.Path()), fs::directory_iterator()))
        << "no temporary left behind";
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to write to " + path + " with exception "))
        << Log().Dump();
}

TEST_F(FileManagerTest, AnEmptyNameFailsWithoutTouchingTheFolder) {
    // An empty name resolves to the data folder itself, which is why the log messages below name
    // that folder as the path.
    EXPECT_FALSE(Await(FileManager::WriteToFile("", "text")));
    EXPECT_EQ(std::nullopt, Await(FileManager::TryLoadFromFile("")));
    EXPECT_TRUE(fs::is_empty(data.Path()));
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to write to " + data.Path() + " with exception "))
        << Log().Dump();
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to read from " + data.Path() + " with exception "));
}

TEST_F(FileManagerTest, AReadOrWriteCancelledByShutdownIsACancellationAndNoFailure) {
    ASSERT_TRUE(Await(FileManager::WriteToFile("save.json", "{}")));
    auto read = FileManager::TryLoadFromFile("save.json");
    auto write = FileManager::WriteToFile("other.json", "{}");
    // No frame has run since the calls, so neither task can have received its result and both are
    // still open when the shutdown comes.
    ASSERT_FALSE(read.IsCompleted());
    ASSERT_FALSE(write.IsCompleted());
    App().Shutdown();
    EXPECT_TRUE(read.IsCanceled());
    EXPECT_TRUE(write.IsCanceled());
    // Callers can tell a cancellation from a failure by the task's state, so it must not be logged
    // as a failed read or write.
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}
