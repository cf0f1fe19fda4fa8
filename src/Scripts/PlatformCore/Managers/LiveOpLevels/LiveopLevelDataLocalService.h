#pragma once

#include "Platform/Runtime/Object.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/CacheFileWriter.h"
#include "Scripts/PlatformCore/Managers/LevelData/PathLocks.h"
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveOpLevelData.h"
#include "TGDataAccess/Models/ZIB/ZIBLevelSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Settings {
class LevelDataSettingsBase;
}

namespace ZiBPlatform::Managers {

// The live-op level cache: one file per live-op level holding the backend's level settings record whole, so
// a live-op level is downloaded once and plays without network. Files are never cleaned up; a newer record
// from the backend replaces its file. Owned by the live-op level manager.
//
// File names: "Level{0}.json" under "LiveopLevelDataCache" in the persistent-data folder, {0} the entry's
// FileName() (the ids lower-cased, joined by "."; files of the older "-" form are not read). Only ids of A-Z,
// a-z, 0-9, "_" and "-" make a name; the cache refuses (and logs) any other, so such a level is neither read
// from nor written to a file, and every path is checked to stay in the folder.
//
// Threads: call every operation on the main thread; file checks, reads with parsing and writes with
// serialising run on the thread pool and every awaitable resumes on the main thread. Writes of one path
// hold that path's lock (FileLocks) and land in the order asked for; reads take no lock and, as files are
// replaced whole by a rename, see the old file or the new one. Writes still waiting when the application
// pauses, loses focus or quits are written before that notification returns.
//
// Life: the operations' coroutines keep the service alive until they end; the loop's shutdown cancels
// what is left.
class LiveopLevelDataLocalService : public Platform::Object,
                                    public std::enable_shared_from_this<LiveopLevelDataLocalService> {
public:
    using SettingsPtr = std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>;
    using LevelPtr = std::shared_ptr<TGDataAccess::Models::ZIB::ZIBLevelSettings>;

    static constexpr const char* CacheFolderName = "LiveopLevelDataCache";
    static constexpr const char* LevelDataPath = "Level{0}.json";

    explicit LiveopLevelDataLocalService(SettingsPtr settings);
    ~LiveopLevelDataLocalService() override;
    LiveopLevelDataLocalService(const LiveopLevelDataLocalService&) = delete;
    LiveopLevelDataLocalService& operator=(const LiveopLevelDataLocalService&) = delete;

    // The persistent-data folder joined with "LiveopLevelDataCache".
    static std::string CacheDirectory();
    // The process-wide locks of the cache's file paths.
    static PathLocks& FileLocks();
    // Whether an id may go into a file name: only A-Z, a-z, 0-9, "_" and "-" (the empty text too).
    static bool IsSafeId(std::string_view id);
    // The file of a live-op level, or none (logged) when an id is refused or the path would leave the folder.
    static std::optional<std::string> LevelDataCacheFilePath(const std::string& liveopId,
                                                             const std::string& levelId);
    // A cache file's text read as a level record, every field as written; throws when the text is not one.
    static LevelPtr ReadCacheText(std::string_view text);
    // The LiveopID of the first entry with that LevelID, else the empty text.
    static std::string GetLiveopIDByLevelID(const std::vector<LiveOpLevelData>& list,
                                            const std::string& levelID);

    // The levels of the entries that have a readable file, in the entries' order. A file that does not read
    // as the entry's level (ids compared without regard to case) or holds a level without puzzles is
    // removed, so the level is fetched again.
    Platform::Task<std::vector<LevelPtr>> ResolveModels(std::vector<LiveOpLevelData> levelList);
    // Writes the models one after another, each under the live-op id its entry names, logging each failure
    // and going on with the next.
    Platform::Task<> TryCacheModels(std::vector<LiveOpLevelData> liveOpLevelList,
                                    std::vector<LevelPtr> levelsData);
    // Writes one file and yields its path; a refused name or a failed write fails the task.
    Platform::Task<std::string> CacheModel(std::string liveOpID, LevelPtr levelData);

    // Writes now, on the calling (main) thread, every write that has not reached its file yet. Runs by
    // itself at pause, focus loss and quit; the owner calls it when it is disposed.
    void FlushPendingWrites();
    size_t PendingWriteCount() const { return _writer->PendingWriteCount(); }

private:
    SettingsPtr _levelDataSettings;
    std::shared_ptr<CacheFileWriter> _writer;
};

} // namespace ZiBPlatform::Managers
