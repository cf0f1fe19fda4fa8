#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/LocalSession/PersistentDataCache.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataCloudService.h"
#include "TGDataAccess/Models/Theme.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ZiBPlatform::Managers {

class LevelDataLocalService;

// The game's provider of travel levels: a level comes from memory, then its cache file, then a one-level
// backend page, then the built-in levels. It keeps a short window of upcoming levels in memory, loads more
// ahead in the background and pages through the backend with a cursor kept in the device prefs.
//
// Bus keys (live once initialised): "PlatformEvents.LobbyActions.Request_LevelDataFromIndex" (level number)
// answers a Task<Platform::Value> holding a LevelData, or nothing; "PlatformEvents.Theme.
// Request_StartThemeHasChangedTask" (the new start Theme) answers a Task<> of the reload; it hears the
// replay-mode change and the full-test state's start ("PlatformEvents.Game.Trigger_FullTestModeStarted").
//
// Threads: main thread only; the cache's file work and the page's conversion run on the thread pool and
// every awaited step resumes on the main thread. Nothing serialises overlapping operations: the page that
// finishes last sets the cursor.
class LevelDataManager : public VIDazedize::Managers::BaseManager {
public:
    static constexpr int StartLevelsToLoad = 3;
    static constexpr int OlderMemoryLevelsToRemove = 5;
    static constexpr int MaxCachedLevelsToLoad = 5;
    static constexpr const char* LastLoadedLevelNumberPrefsKey = "LoadLevelDataLastLoadedLevelNumberCache";
    static constexpr const char* LastCheckedPrefsKey = "LoadLevelDataLastChecked";
    static constexpr const char* StartThemeIdPrefsKey = "LevelDataStartThemeId";

    using LevelPtr = std::shared_ptr<LevelData>;

    // Reads its three prefs values.
    LevelDataManager();
    ~LevelDataManager() override;

    int ErrorCode() const override;
    // Writes every cache file still waiting.
    bool Dispose() override;

    // The paging cursor and the last page's time: the prefs values, or the full-test mode's own while it
    // runs (the prefs are then neither read nor written).
    int LoadLevelDataLastLoadedLevelNumber() const;
    void SetLoadLevelDataLastLoadedLevelNumber(int value);
    Platform::DateTime LoadLevelDataLastChecked() const;
    void SetLoadLevelDataLastChecked(Platform::DateTime value);

    Platform::Task<> FirstLoadCloudLevelData(bool getCachedLevels);
    // The level, or null when no source has it.
    Platform::Task<LevelPtr> GetLevelDataFromIndex(int levelNumber);
    Platform::Task<LevelPtr> InnerGetLevelData(int levelNumber);
    int GetLastLoadedLevelFromMemoryNumber(int levelNumber) const;
    Platform::Task<> LoadFutureLevels(int levelNumber, int lastMemoryLoadedLevelNumber);
    Platform::Task<LevelDataCloudService::LevelDataList> GetCloudLevels(int currentLevel, bool setLastChecked,
                                                                        int pageSize);
    Platform::Task<> OnStartThemeHasChanged(std::shared_ptr<TGDataAccess::Models::Theme> startThemeData);

    // True when no background work of the manager or its cache is pending (look-aheads, reloads, cache
    // writes and clean-ups).
    bool IsIdle() const;

    // The levels in memory, by number.
    const std::map<int, LevelPtr>& LevelDataDictionary() const noexcept { return _levelDataDictionary; }
    const std::shared_ptr<LevelDataLocalService>& LocalService() const noexcept {
        return _levelDataLocalService;
    }

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    // Counts a background operation while it runs (main thread).
    struct BackgroundWork {
        explicit BackgroundWork(LevelDataManager& manager) : manager(manager) { ++manager._backgroundWork; }
        ~BackgroundWork() { --manager._backgroundWork; }
        BackgroundWork(const BackgroundWork&) = delete;
        BackgroundWork& operator=(const BackgroundWork&) = delete;
        LevelDataManager& manager;
    };

    std::shared_ptr<LevelDataManager> Self();
    // How many levels from a page's first asked number memory and the cache keep.
    long long PageWindow() const;
    static Platform::Task<> InternalInitialize(std::shared_ptr<LevelDataManager> self);
    // The cached levels from fromLevel on (count of them) put into memory.
    static Platform::Task<> LoadCachedLevelsIntoMemory(std::shared_ptr<LevelDataManager> self, int fromLevel,
                                                       int count);
    static Platform::Task<> RunFirstLoad(std::shared_ptr<LevelDataManager> self, bool getCachedLevels);
    static Platform::Task<LevelPtr> RunGetLevelDataFromIndex(std::shared_ptr<LevelDataManager> self,
                                                             int levelNumber);
    static Platform::Task<LevelPtr> RunInnerGetLevelData(std::shared_ptr<LevelDataManager> self,
                                                         int levelNumber);
    static Platform::Task<> RunLoadFutureLevels(std::shared_ptr<LevelDataManager> self, int levelNumber,
                                                int lastMemoryLoadedLevelNumber);
    static Platform::Task<LevelDataCloudService::LevelDataList>
    RunGetCloudLevels(std::shared_ptr<LevelDataManager> self, int currentLevel, bool setLastChecked,
                      int pageSize);
    static Platform::Task<>
    RunStartThemeHasChanged(std::shared_ptr<LevelDataManager> self,
                            std::shared_ptr<TGDataAccess::Models::Theme> startThemeData);
    // A first load whose failure (not a cancellation) is logged as "<failure> Exception: <error>".
    static Platform::Task<> FirstLoadLogged(std::shared_ptr<LevelDataManager> self, bool getCachedLevels,
                                            std::string failure);
    static Platform::Task<> RunReplayModeStateChanged(std::shared_ptr<LevelDataManager> self);
    static Platform::Task<> RunStartFullTestMode(std::shared_ptr<LevelDataManager> self);
    static Platform::Task<LevelPtr> LocalLevel(int levelNumber);
    static Platform::Task<Platform::Value> AnswerLevel(std::shared_ptr<LevelDataManager> self,
                                                       int levelNumber);

    Platform::Value RequestLevelDataFromIndex(const Platform::ArgsPtr& args);
    Platform::Value RequestStartThemeHasChangedTask(const Platform::ArgsPtr& args);
    void OnReplayModeStateChanged(const Platform::ArgsPtr& args);
    void OnStartFullTestMode(const Platform::ArgsPtr& args);

    bool IsFullTestModeActive() const;
    void PutInMemory(const LevelPtr& level);
    void StartCaching(const LevelDataCloudService::LevelDataList& levels);

    VIDazedize::Managers::LocalSession::PersistentDataCache<int> _loadLevelDataLastLoadedLevelNumberCache;
    VIDazedize::Managers::LocalSession::PersistentDataCache<Platform::DateTime>
        _loadLevelDataLastCheckedCache;
    VIDazedize::Managers::LocalSession::PersistentDataCache<std::optional<std::string>> _startThemeIdCache;
    int _loadLevelDataLastLoadedLevelNumberFullTestMode = 0;
    Platform::DateTime _loadLevelDataLastCheckedFullTestMode = Platform::DateTime::MinValue;
    std::shared_ptr<LevelDataLocalService> _levelDataLocalService;
    std::unique_ptr<LevelDataCloudService> _levelDataCloudService;
    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> _levelDataSettings;
    std::map<int, LevelPtr> _levelDataDictionary;
    std::shared_ptr<TGDataAccess::Models::Theme> _startThemeData;
    int _backgroundWork = 0;
};

} // namespace ZiBPlatform::Managers
