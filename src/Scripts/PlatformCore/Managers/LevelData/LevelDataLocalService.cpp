// [SECTION] The start theme
// [SECTION] Writes
// [SECTION] Clean-up
// [SECTION] Reads
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataLocalService.h"

#include "Scripts/PlatformCore/Managers/LevelData/CacheFileReader.h"

#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Awaitables.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace ZiBPlatform::Managers {

using Platform::Files;
using VIDazedize::Utils::CustomLogger;

namespace {

// Keeps a theme's folder name within NAME_MAX however long its id is.
constexpr size_t MaxThemeNameLength = 150;
// Names made from a theme id start with "Theme-", so no id can land in this folder: the id
// "NoTheme" becomes "Theme-NoTheme".
constexpr const char* NoThemeFolderName = "NoTheme";
constexpr const char* ThemeFolderPrefix = "Theme-";

// The number is wide because GetLevelsAboveLevel counts in long long and may pass the int range;
// level 12 gives "Level12.json" in the folder.
std::string LevelFilePath(const std::string& folder, long long levelNumber) {
    return Files::Combine(folder, fmt::format(LevelDataLocalService::LevelFileNamePattern, levelNumber));
}

// The folder of the start theme the process uses now, which the removal of other themes spares even when
// it was set after that removal began.
struct CurrentTheme {
    // Guards folderName, which SetStartThemeId writes on the main thread while a removal reads it
    // on a pool thread.
    std::mutex lock;
    std::string folderName = NoThemeFolderName;
};

CurrentTheme& Current() {
    // Left alive on purpose, like the locks in FileLocks: a removal still on the thread pool may
    // ask for the name while the process exits.
    static auto* current = new CurrentTheme();
    return *current;
}

// Returns a copy made under the lock, so the caller compares a string that a theme change cannot
// alter meanwhile.
std::string CurrentThemeFolderName() {
    auto& current = Current();
    std::lock_guard lock(current.lock);
    return current.folderName;
}

// A file that is there but is not a level: what a torn or foreign write leaves.
class UnreadableLevelFile : public Platform::SystemException {
public:
    using SystemException::SystemException;
};

// A cache file's text as its level; a level without boards or with a number out of range is no level.
LevelData ParseLevelFile(const std::string& text) {
    auto json = Platform::JsonValue::Parse(text);
    if (!json.IsObject()) {
        throw UnreadableLevelFile("The file does not hold a level object.");
    }
    LevelData level;
    Platform::JsonSerializer::FromJsonValue(json, level);
    // Only the range is checked here, as the text does not tell which file it came from.
    // RunInnerGetLevelData compares the number with the one it asked for.
    if (!IsAcceptedLevelNumber(level.LevelNumber)) {
        throw UnreadableLevelFile(
            fmt::format("The file's level number {0} is out of range.", level.LevelNumber));
    }
    if (level.Gameboards.empty()) {
        throw UnreadableLevelFile("The file's level has no boards.");
    }
    return level;
}

// The level number in a cache file's name ("Level12.json"), or none for any other name.
std::optional<long long> LevelNumberOfFileName(std::string_view name) {
    constexpr std::string_view prefix = "Level";
    constexpr std::string_view suffix = ".json";
    // The length test turns away "Level.json", which has both ends but nothing between them, and
    // keeps the subtraction below above zero.
    if (!name.starts_with(prefix) || !name.ends_with(suffix) ||
        name.size() <= prefix.size() + suffix.size()) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    long long number = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is not part of a number, so "Level12a.json" is
    // refused by the end test, and a number too long for long long by the error code. A file that
    // is not named like a level is thus left alone by the clean-up.
    if (failure != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

} // namespace

// The writer gets the process-wide locks, so its writes and the deletes in this file exclude each
// other per path, even across several services.
LevelDataLocalService::LevelDataLocalService(SettingsPtr settings)
    : _levelDataSettings(std::move(settings)), _writer(std::make_shared<CacheFileWriter>(FileLocks())) {}

LevelDataLocalService::~LevelDataLocalService() = default;

std::string LevelDataLocalService::CacheDirectory() {
    return Files::Combine(Files::persistentDataPath(), CacheFolderName);
}

PathLocks& LevelDataLocalService::FileLocks() {
    // Never destroyed: a worker may still release a handle while the process exits.
    static auto* locks = new PathLocks();
    return *locks;
}

// [SECTION] The start theme ---------------------------------------------------------------------------------

std::string LevelDataLocalService::ThemeFolderName(const std::optional<std::string>& themeId) {
    if (!themeId) {
        return NoThemeFolderName;
    }
    // One name per id: safe characters stay, every other byte (the escape '_' too) becomes "_xx".
    std::string name = ThemeFolderPrefix;
    // The id "a_b c" becomes "Theme-a_5fb_20c". As '.' and '/' are escaped too, an id cannot lead
    // out of the cache folder. A change to this scheme renames the folders, and RemoveOtherThemes
    // would then delete those under the old names.
    for (char c : *themeId) {
        // Plain char may be signed; without the cast a byte from 0x80 up would be formatted as a
        // negative number.
        const auto byte = static_cast<unsigned char>(c);
        const bool safe =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (safe) {
            name += c;
        } else {
            name += fmt::format("_{0:02x}", byte);
        }
    }
    if (name.size() > MaxThemeNameLength) {
        // FNV-1a of the whole id keeps long ids apart.
        std::uint64_t hash = 1469598103934665603ULL;
        // Runs over the raw id and not the shortened name, since two long ids may differ only in
        // the part that is cut off.
        for (char c : *themeId) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
        // The cut leaves room for the dash and 16 hex digits: 133 + 1 + 16 = 150. An id of 200
        // letters gives a 206-character name, of which the first 133 stay. The cut may split an
        // escape, which does no harm as names are not decoded here.
        name = fmt::format("{0}-{1:016x}", name.substr(0, MaxThemeNameLength - 17), hash);
    }
    return name;
}

// The service must already be owned by a shared_ptr, or shared_from_this throws; the constructor
// therefore cannot call this.
void LevelDataLocalService::SetStartThemeId(std::string themeId) {
    _startThemeId = std::move(themeId);
    {
        // Published before the removal starts. The other way round, the worker could still see the
        // previous name and delete the folder that is now in use.
        auto& current = Current();
        std::lock_guard lock(current.lock);
        current.folderName = ThemeFolderName(_startThemeId);
    }
    RemoveOtherThemes(shared_from_this()).Forget();
}

// Goes by this service's own theme and is read on the main thread; pool work gets the resulting
// path by value.
std::string LevelDataLocalService::ThemeCacheDirectory() const {
    return Files::Combine(CacheDirectory(), ThemeFolderName(_startThemeId));
}

std::string LevelDataLocalService::LevelDataCacheFilePath(int levelNumber) const {
    return LevelFilePath(ThemeCacheDirectory(), levelNumber);
}

// Static with the pointer as a parameter, so the coroutine itself owns the service and busy can
// still lower the counter when it ends.
Platform::Task<> LevelDataLocalService::RemoveOtherThemes(std::shared_ptr<LevelDataLocalService> self) {
    BackgroundWork busy(*self);
    const std::string root = CacheDirectory();
    try {
        if (!Files::DirectoryExists(root)) {
            co_return;
        }
        // The lambda captures just the path and otherwise uses static functions, so it never
        // touches the service from a pool thread.
        auto work = Platform::RunOnThreadPool([root] {
            namespace fs = std::filesystem;
            std::error_code error;
            // The listing is finished before anything is deleted, because an iterator may or may
            // not notice entries that vanish under it. A listing error ends the loop, and the
            // entries found so far are still handled.
            std::vector<fs::path> entries;
            for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
                entries.push_back(it->path());
            }
            for (const auto& entry : entries) {
                // Asked again for each entry instead of once at the start. When the theme goes
                // from A to B and back to A, the removal begun for B finds A current and spares
                // its folder.
                if (entry.filename().string() == CurrentThemeFolderName()) {
                    continue;
                }
                // A link (to a folder or a file) is removed as a link: what it points at is not ours.
                if (fs::symlink_status(entry, error).type() == fs::file_type::directory) {
                    for (const auto& file : Files::GetFiles(entry.string())) {
                        auto handle = FileLocks().Take(file);
                        // Waits for a write that holds this path. Being declared after the handle,
                        // the lock is released before the handle goes.
                        auto lock = handle.Lock();
                        Files::Delete(file);
                        handle.MarkApplied();
                    }
                }
                // Takes what is left of the folder after its files are gone; links and loose files
                // in the root come here directly.
                Files::DeleteTree(entry.string());
            }
        });
        co_await work;
    } catch (const Platform::OperationCanceledException&) {
        // Passed on ahead of the general handler, so a cancelled removal is not logged as a
        // failure.
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(), "An exception occurred while removing the level cache of other "
                                           "start themes. Exception: " +
                                               Platform::DescribeException(e));
    }
}

// [SECTION] Writes ------------------------------------------------------------------------------------------

CacheFileWriter::Write LevelDataLocalService::MakeWrite(LevelData levelData) const {
    const int number = levelData.LevelNumber;
    // Shared and const, so copies of the write's lambda refer to one level, and the text is made
    // only when the lambda is called.
    auto level = std::make_shared<const LevelData>(std::move(levelData));
    // The path is settled when the write is asked for: a write that waits through a theme change
    // still goes to the folder of the theme it belongs to.
    return {ThemeCacheDirectory(), LevelDataCacheFilePath(number),
            [level] { return Platform::JsonSerializer::Serialize(*level); }, number};
}

size_t LevelDataLocalService::PendingWriteCount() const {
    return _writer->PendingWriteCount();
}

bool LevelDataLocalService::HasBackgroundWork() const {
    // The counter covers clean-ups and removals; writes are counted by the writer alone.
    return _backgroundWork > 0 || _writer->PendingWriteCount() > 0;
}

void LevelDataLocalService::FlushPendingWrites() {
    _writer->FlushPendingWrites();
}

Platform::Task<std::string> LevelDataLocalService::CacheModel(LevelData levelData) {
    // Not a coroutine, so the path is fixed during the call itself.
    return _writer->WriteFile(MakeWrite(std::move(levelData)));
}

Platform::Task<> LevelDataLocalService::TryCacheModels(std::vector<LevelData> levelsData) {
    std::vector<CacheFileWriter::Write> writes;
    writes.reserve(levelsData.size());
    for (auto& level : levelsData) {
        writes.push_back(MakeWrite(std::move(level)));
    }
    return _writer->WriteFiles(std::move(writes));
}

// [SECTION] Clean-up ----------------------------------------------------------------------------------------

void LevelDataLocalService::TryCleanCacheUpUntilIndex(int levelIndex) {
    CleanUp(shared_from_this(), levelIndex).Forget();
}

Platform::Task<> LevelDataLocalService::CleanUp(std::shared_ptr<LevelDataLocalService> self, int levelIndex) {
    BackgroundWork busy(*self);
    try {
        // Taken on the main thread before the hop, as the theme id is not guarded for pool
        // threads.
        const std::string folder = self->ThemeCacheDirectory();
        if (!Files::DirectoryExists(folder)) {
            co_return;
        }
        // From the folder's listing, in one hop: the cost follows the files there, not the level numbers.
        auto clean = Platform::RunOnThreadPool([folder, levelIndex] {
            std::vector<std::string> failures;
            for (const auto& path : Files::GetFiles(folder)) {
                // With no slash, find_last_of gives npos and npos + 1 is 0, so the whole path is
                // the name. The view into the temporary string ends with this statement; the
                // result holds only a number.
                const auto number = LevelNumberOfFileName(path.substr(path.find_last_of('/') + 1));
                // With levelIndex 12, "Level11.json" goes while "Level12.json" and files with
                // other names stay.
                if (!number || *number >= levelIndex) {
                    continue;
                }
                auto handle = FileLocks().Take(path);
                try {
                    auto lock = handle.Lock();
                    // Checked only once the lock is held, because another operation on the path
                    // may have run during the wait.
                    if (handle.IsCurrent()) {
                        Files::Delete(path);
                        handle.MarkApplied();
                    }
                } catch (const std::exception& e) {
                    // Collected as text and logged after the await, back on the main thread. One
                    // file that cannot be deleted does not stop the others.
                    failures.push_back(
                        fmt::format("An exception occurred while deleting cached file index {0}. "
                                    "Exception: {1}",
                                    *number, Platform::DescribeException(e)));
                }
            }
            return failures;
        });
        const std::vector<std::string> failures = co_await clean;
        for (const auto& failure : failures) {
            CustomLogger::LogError(self.get(), failure);
        }
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(),
                               fmt::format("An exception occurred while cleaning cache up until index {0}. "
                                           "Exception: {1}",
                                           levelIndex, Platform::DescribeException(e)));
    }
}

// [SECTION] Reads -------------------------------------------------------------------------------------------

Platform::Task<std::vector<LevelData>> LevelDataLocalService::GetLevelsAboveLevel(int levelIndex, int count) {
    // The coroutine frame holds just the raw this pointer; self keeps the service alive while the
    // reads are awaited.
    auto self = shared_from_this();
    std::vector<LevelData> levels;
    // Worked out once, so a theme change between two reads cannot mix levels of two themes in one
    // answer.
    const std::string folder = ThemeCacheDirectory();
    if (count < 1 || !Files::DirectoryExists(folder)) {
        co_return levels;
    }
    // levelIndex itself is included: 5 with a count of 3 reads levels 5, 6 and 7. The sum is made
    // in long long, as a start near INT_MAX would overflow an int.
    const long long last = static_cast<long long>(levelIndex) + count - 1;
    for (long long i = levelIndex; i <= last; ++i) {
        const std::string path = LevelFilePath(folder, i);
        // A file that is not a level is removed (unless a write has replaced it since): it is fetched again.
        auto read = CacheFileReader::Read<LevelData>(typeid(LevelDataLocalService), FileLocks(), path, i,
                                                     ParseLevelFile);
        // A level that yields nothing is skipped and the loop goes on, so the result may have
        // gaps: 5 and 7 without 6.
        if (auto level = co_await read) {
            levels.push_back(std::move(*level));
        }
    }
    co_return levels;
}

} // namespace ZiBPlatform::Managers
