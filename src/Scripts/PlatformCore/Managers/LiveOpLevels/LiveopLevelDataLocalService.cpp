// [SECTION] Names
// [SECTION] Reads
// [SECTION] Writes
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveopLevelDataLocalService.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/PlatformCore/Managers/LevelData/CacheFileReader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <utility>

namespace ZiBPlatform::Managers {

using Platform::Files;
using TGDataAccess::Models::ZIB::ZIBLevelSettings;
using VIDazedize::Utils::CustomLogger;

namespace {

// A file that is there but is not the level it is named for.
class UnreadableLevelFile : public Platform::SystemException {
public:
    using SystemException::SystemException;
};

} // namespace

// The writer is handed the static lock table instead of one of its own, so two services alive at
// the same time still take the same lock for the same path.
LiveopLevelDataLocalService::LiveopLevelDataLocalService(SettingsPtr settings)
    : _levelDataSettings(std::move(settings)), _writer(std::make_shared<CacheFileWriter>(FileLocks())) {}

LiveopLevelDataLocalService::~LiveopLevelDataLocalService() = default;

// [SECTION] Names -------------------------------------------------------------------------------------------

std::string LiveopLevelDataLocalService::CacheDirectory() {
    return Files::Combine(Files::persistentDataPath(), CacheFolderName);
}

// The function-local static is built once even when several threads make the first call together.
// Callers borrow the table and must not delete it.
PathLocks& LiveopLevelDataLocalService::FileLocks() {
    // Never destroyed: a worker may still release a handle while the process exits.
    static auto* locks = new PathLocks();
    return *locks;
}

// Explicit ranges keep the answer independent of the locale and refuse every non-ASCII byte. Dots
// and slashes are refused too: "../a" already fails at its first character. `all_of` is true for
// an empty range, so a caller that needs a non-empty id must test that itself.
bool LiveopLevelDataLocalService::IsSafeId(std::string_view id) {
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

std::optional<std::string> LiveopLevelDataLocalService::LevelDataCacheFilePath(const std::string& liveopId,
                                                                               const std::string& levelId) {
    namespace fs = std::filesystem;
    // Only the level id must be non-empty. An empty live-op id passes, and that is what
    // GetLiveopIDByLevelID returns for a level missing from its list.
    if (levelId.empty() || !IsSafeId(levelId) || !IsSafeId(liveopId)) {
        // The ids are outside data: not echoed into the log.
        CustomLogger::LogError(typeid(LiveopLevelDataLocalService),
                               "Refused a live-op cache file name: its ids may hold only A-Z, a-z, 0-9, "
                               "\"_\" and \"-\".");
        return std::nullopt;
    }
    const std::string folder = CacheDirectory();
    // The pattern is filled with the joined ids: a FileName() of "a.b" gives "Levela.b.json".
    std::string path =
        Files::Combine(folder, fmt::format(LevelDataPath, LiveOpLevelData{liveopId, levelId}.FileName()));
    // `lexically_normal` works on the text alone and needs no existing file. It folds ".." away,
    // so "cache/../x.json" becomes "x.json" and its parent no longer equals the folder. This
    // second barrier holds even if the id rule above is loosened.
    const fs::path normal = fs::path(path).lexically_normal();
    if (normal.parent_path() != fs::path(folder).lexically_normal() ||
        normal.filename() != fs::path(path).filename()) {
        CustomLogger::LogError(typeid(LiveopLevelDataLocalService),
                               "Refused a live-op cache file path outside its folder.");
        return std::nullopt;
    }
    // Reads and writes both get their path here, so one pair of ids leads to the same string, and
    // so to the same lock, on either side.
    return path;
}

LiveopLevelDataLocalService::LevelPtr LiveopLevelDataLocalService::ReadCacheText(std::string_view text) {
    auto json = Platform::JsonValue::Parse(text);
    // An array, a number or null is valid JSON as well, so the kind is checked before any field is
    // filled in.
    if (!json.IsObject()) {
        throw UnreadableLevelFile("The file does not hold a level object.");
    }
    auto level = std::make_shared<ZIBLevelSettings>();
    Platform::JsonSerializer::FromJsonValue(json, *level);
    return level;
}

std::string LiveopLevelDataLocalService::GetLiveopIDByLevelID(const std::vector<LiveOpLevelData>& list,
                                                              const std::string& levelID) {
    auto found = std::find_if(list.begin(), list.end(), [&](const LiveOpLevelData& entry) {
        return LiveOpLevelData::SameId(entry.LevelID, levelID);
    });
    return found == list.end() ? std::string() : found->LiveopID;
}

// [SECTION] Reads -------------------------------------------------------------------------------------------

Platform::Task<std::vector<LiveopLevelDataLocalService::LevelPtr>>
LiveopLevelDataLocalService::ResolveModels(std::vector<LiveOpLevelData> levelList) {
    // The coroutine frame owns the service across each suspension. The service must therefore be
    // held by a shared_ptr; otherwise `shared_from_this` throws.
    auto self = shared_from_this();
    std::vector<LevelPtr> levels;
    // Without the folder no level can be cached, so the per-file lookups are skipped.
    if (levelList.empty() || !Files::DirectoryExists(CacheDirectory())) {
        co_return levels;
    }
    // Each read is awaited before the next starts, which keeps the order. Entries without a usable
    // file leave no gap: for A, B, C with B missing the result is A, C, so match results by Id and
    // not by index.
    for (size_t i = 0; i < levelList.size(); ++i) {
        const auto path = LevelDataCacheFilePath(levelList[i].LiveopID, levelList[i].LevelID);
        if (!path) {
            continue;
        }
        // A file that is not the level is removed (unless a write has replaced it since): it is fetched
        // again.
        const std::string levelId = levelList[i].LevelID;
        // The callback owns a copy of the id because it runs on a worker thread. Its checks sit
        // inside the callback so that a wrong level fails the same way as broken JSON.
        auto read = CacheFileReader::Read<LevelPtr>(
            typeid(LiveopLevelDataLocalService), FileLocks(), *path, static_cast<long long>(i),
            [levelId](const std::string& text) {
                auto level = ReadCacheText(text);
                if (!LiveOpLevelData::SameId(level->Id, levelId)) {
                    throw UnreadableLevelFile("The file holds another level.");
                }
                // A level without boards is no level: fetched again.
                if (!level->ZIBPuzzlesSettings || level->ZIBPuzzlesSettings->empty()) {
                    throw UnreadableLevelFile("The file's level has no puzzles.");
                }
                return level;
            });
        if (auto level = co_await read) {
            levels.push_back(std::move(*level));
        }
    }
    co_return levels;
}

// [SECTION] Writes ------------------------------------------------------------------------------------------

void LiveopLevelDataLocalService::FlushPendingWrites() {
    _writer->FlushPendingWrites();
}

// This is a plain function, not a coroutine: a null level or a refused name throws out of the call
// itself, before there is a task to await.
Platform::Task<std::string> LiveopLevelDataLocalService::CacheModel(std::string liveOpID,
                                                                    LevelPtr levelData) {
    if (!levelData) {
        throw Platform::ArgumentNullException("levelData");
    }
    const auto path = LevelDataCacheFilePath(liveOpID, levelData->Id);
    if (!path) {
        throw Platform::ArgumentException("The live-op level's cache file name was refused.");
    }
    // Both the path and the number must be taken before the move below leaves `levelData` null.
    const int number = levelData->LevelNumber;
    std::shared_ptr<const ZIBLevelSettings> level = std::move(levelData);
    // Serialising is deferred to the writer, and the lambda shares ownership of the record until
    // then. A caller that changes the record after this call may change what lands in the file.
    return _writer->WriteFile(
        {CacheDirectory(), *path, [level] { return Platform::JsonSerializer::Serialize(*level); }, number});
}

Platform::Task<> LiveopLevelDataLocalService::TryCacheModels(std::vector<LiveOpLevelData> liveOpLevelList,
                                                             std::vector<LevelPtr> levelsData) {
    // One batch: every level is waiting from the start, so a quit before its turn still writes it.
    std::vector<CacheFileWriter::Write> writes;
    for (auto& model : levelsData) {
        if (!model) {
            continue;
        }
        // The live-op id is looked up for each level, so the two lists need neither the same order
        // nor the same length.
        const auto path = LevelDataCacheFilePath(GetLiveopIDByLevelID(liveOpLevelList, model->Id), model->Id);
        if (!path) {
            continue; // refused and logged; the level is still played, only not cached
        }
        const int number = model->LevelNumber;
        // `model` refers to an element of this function's own vector, so the move empties that
        // element and not the caller's list. Path and number are read first for that reason.
        std::shared_ptr<const ZIBLevelSettings> level = std::move(model);
        writes.push_back({CacheDirectory(), *path,
                          [level] { return Platform::JsonSerializer::Serialize(*level); }, number});
    }
    return _writer->WriteFiles(std::move(writes));
}

} // namespace ZiBPlatform::Managers
