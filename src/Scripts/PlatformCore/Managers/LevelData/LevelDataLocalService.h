#pragma once

#include "Platform/Runtime/Object.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/CacheFileWriter.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/LevelData/PathLocks.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Settings {
class LevelDataSettingsBase;
}

namespace ZiBPlatform::Managers {

// The level cache: one JSON file per level fetched from the backend (the JSON of one LevelData), so levels
// load quickly at start-up and play without network. Owned by the level data manager, which decides when
// each operation runs.
//
// Files live under "LevelDataCache" in the persistent-data folder, in one sub-folder per start theme:
// levels of one theme are never served for another. Setting a start theme removes the other themes'
// folders in the background.
//
// Threads: call every operation on the main thread; file checks, reads, writes and deletes run on the
// thread pool and every awaitable resumes on the main thread. Writes and deletes of one file run one after
// the other under that path's lock (FileLocks), in the order they were asked for; reads take no lock and,
// as files are replaced whole by a rename, see either the previous file or the new one. Writes still
// waiting when the application pauses, loses focus or quits are written before that notification returns.
//
// Life: the operations' coroutines keep the service alive until they end; the loop's shutdown cancels
// what is left.
class LevelDataLocalService : public Platform::Object,
                              public std::enable_shared_from_this<LevelDataLocalService> {
public:
    using SettingsPtr = std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>;

    static constexpr const char* CacheFolderName = "LevelDataCache";
    static constexpr const char* LevelFileNamePattern = "Level{0}.json";

    explicit LevelDataLocalService(SettingsPtr settings);
    ~LevelDataLocalService() override;
    LevelDataLocalService(const LevelDataLocalService&) = delete;
    LevelDataLocalService& operator=(const LevelDataLocalService&) = delete;

    // The persistent-data folder joined with "LevelDataCache".
    static std::string CacheDirectory();
    // The process-wide locks of the cache's file paths.
    static PathLocks& FileLocks();

    // --- the start theme
    // The theme whose levels the cache holds from now on (the start theme's `Id`). Until it is set the
    // cache uses a folder of its own for "no theme". Removes every other theme's folder in the background.
    void SetStartThemeId(std::string themeId);
    const std::optional<std::string>& StartThemeId() const noexcept { return _startThemeId; }
    // The current theme's folder, and the file of a level in it ({0} = the level number in decimal).
    std::string ThemeCacheDirectory() const;
    std::string LevelDataCacheFilePath(int levelNumber) const;

    // --- operations
    // Writes one level and yields the file's path; a failed write fails the task.
    Platform::Task<std::string> CacheModel(LevelData levelData);
    // Writes the levels one after another, logging each failure and going on with the next.
    Platform::Task<> TryCacheModels(std::vector<LevelData> levelsData);
    // Deletes the files of levels below levelIndex, in the background, going by the folder's listing.
    void TryCleanCacheUpUntilIndex(int levelIndex);
    // The levels levelIndex to levelIndex + count - 1 that have a readable file, in ascending order. A
    // file that does not read as a level is removed, so the level is fetched again.
    Platform::Task<std::vector<LevelData>> GetLevelsAboveLevel(int levelIndex, int count);

    // Writes now, on the calling (main) thread, every write that has not reached its file yet. Runs by
    // itself at pause, focus loss and quit; the owner calls it when it is disposed.
    void FlushPendingWrites();
    // Writes asked for that have not reached their file yet.
    size_t PendingWriteCount() const;
    // Whether writes, a clean-up or the removal of other themes are still running.
    bool HasBackgroundWork() const;

private:
    // Counts a background operation while it runs (main thread).
    struct BackgroundWork {
        explicit BackgroundWork(LevelDataLocalService& service) : service(service) {
            ++service._backgroundWork;
        }
        ~BackgroundWork() { --service._backgroundWork; }
        BackgroundWork(const BackgroundWork&) = delete;
        BackgroundWork& operator=(const BackgroundWork&) = delete;
        LevelDataLocalService& service;
    };

    CacheFileWriter::Write MakeWrite(LevelData levelData) const;

    static Platform::Task<> CleanUp(std::shared_ptr<LevelDataLocalService> self, int levelIndex);
    static Platform::Task<> RemoveOtherThemes(std::shared_ptr<LevelDataLocalService> self);
    static std::string ThemeFolderName(const std::optional<std::string>& themeId);

    SettingsPtr _levelDataSettings;
    std::optional<std::string> _startThemeId;
    std::shared_ptr<CacheFileWriter> _writer;
    int _backgroundWork = 0;
};

} // namespace ZiBPlatform::Managers
