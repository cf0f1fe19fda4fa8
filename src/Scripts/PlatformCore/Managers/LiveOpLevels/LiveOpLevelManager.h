#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Networking/APICallDto.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveOpLevelData.h"
#include "TGDataAccess/Models/ZIB/ZIBLevelSettings.h"
#include "TGDataAccess/Models/ZIB/ZIBPuzzleStatistics.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Settings {
class LevelDataSettingsBase;
}

namespace ZiBPlatform::Managers {

class LiveopLevelDataLocalService;

// The levels of the running live-op leagues and journeys, known by text id: gathered once per start from
// the leagues ("LiveopLeague.Request_LiveOpLevels") and the journeys ("PlatformEvents.Journey.
// Request_LiveOpLevels"), read from the live-op cache or fetched from the backend with the puzzle statistics
// of all their puzzles.
//
// Start-up never waits on the network failing: when the level or statistics call fails, the start completes
// with what the cache had (or nothing) and the failed calls are tried again in the background, after
// RetryDelaySeconds and then twice as long each time up to MaxRetryDelaySeconds. Cached levels are checked
// against the backend in the background after start-up; a level whose backend `LastUpdated` is newer
// replaces the cached one in memory and on disk.
//
// Bus keys (live once initialised): "LiveopLevels.Request_LiveOpLevelData" (level id) answers a
// Task<Platform::Value> holding a LevelData, or nothing; "LiveopLeague.Request_LiveOpLevelDataGroup" and
// "LiveopLeague.Request_LiveOpPuzzleStats" (std::vector<std::string> of level ids) answer a
// std::vector<LevelPtr> and a std::vector<ZIBPuzzleStatistics>.
//
// Threads: main thread only; file work and board parsing run on the thread pool and every awaited step
// resumes on the main thread. Records in the lists are never changed once stored (a newer one replaces
// them), so a worker may read a record it was handed.
class LiveOpLevelManager : public VIDazedize::Managers::BaseManager {
public:
    using LevelPtr = std::shared_ptr<TGDataAccess::Models::ZIB::ZIBLevelSettings>;
    using Statistics = TGDataAccess::Models::ZIB::ZIBPuzzleStatistics;

    // The start waits this long at most for the live-op calls, which run side by side: no longer than a
    // level page's time-out.
    static constexpr double StartTimeoutSeconds = VIDazedize::Network::APICallDto::DefaultTimeoutDuration;
    static constexpr double RetryDelaySeconds = 30;
    static constexpr double MaxRetryDelaySeconds = 300;

    LiveOpLevelManager();
    ~LiveOpLevelManager() override;

    int ErrorCode() const override;
    // Writes every cache file still waiting and stops the background fetches.
    bool Dispose() override;

    // The playable level of a live-op level id, or nothing (after one frame) when no live-op level has it
    // or its boards do not read.
    Platform::Task<Platform::Value> GetLiveOpLevelData(std::string levelId);
    std::vector<LevelPtr> GetLiveOpLevelDataGroup(const std::vector<std::string>& ids) const;
    std::vector<Statistics> GetLiveOpPuzzleStats(const std::vector<std::string>& ids) const;

    static void RemoveByLevelID(std::vector<LiveOpLevelData>& list, const std::string& levelID);
    // The level with its boards in the puzzles' stored order and the record's `Id`; throws when a board
    // does not read.
    static LevelData CreateLiveOpLevelData(const TGDataAccess::Models::ZIB::ZIBLevelSettings& levelSettings);
    // The calls' addresses: the setting (on the backend host when it is a path) and the ids, each
    // percent-encoded, joined with ",".
    std::string LevelsSettingsUrl(const std::vector<std::string>& ids) const;
    std::string PuzzleStatsUrl(const std::vector<std::string>& ids) const;

    const std::vector<LevelPtr>& LiveOpLevelSettings() const noexcept { return _liveOpLevelSettings; }
    const std::map<std::string, std::vector<Statistics>>& PuzzleStatistics() const noexcept {
        return _puzzleStatistics;
    }
    const std::shared_ptr<LiveopLevelDataLocalService>& LocalService() const noexcept {
        return _levelDataLocalService;
    }
    // Whether background fetches are still to come (a failed call waiting for its retry, or the check of
    // the cached levels).
    bool IsRefreshing() const noexcept { return _isRefreshing; }
    // True when no background work is under way: no fetch of the refresh (one waiting for its retry
    // time does not count) and no cache write.
    bool IsIdle() const;

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    // What is left for the background after start-up.
    struct Pending {
        std::vector<LiveOpLevelData> missing; // levels not fetched yet
        std::vector<std::string> cachedIds;   // cached levels to check against the backend
        bool statistics = false;              // the statistics call failed
        bool failed = false;                  // wait before the next try
    };

    using StatisticsMap = std::map<std::string, std::vector<Statistics>>;
    using LevelsAnswer = Platform::Task<std::optional<std::vector<LevelPtr>>>;
    using StatisticsAnswer = Platform::Task<std::optional<StatisticsMap>>;

    std::shared_ptr<LiveOpLevelManager> Self();
    static Platform::Task<> RetrieveLevelDataAndScoreData(std::shared_ptr<LiveOpLevelManager> self,
                                                          std::vector<LiveOpLevelData> newLevels);
    static Platform::Task<> Refresh(std::shared_ptr<LiveOpLevelManager> self, Pending pending);
    static Platform::Task<std::optional<std::vector<LevelPtr>>>
    FetchLevels(std::shared_ptr<LiveOpLevelManager> self, std::vector<std::string> ids);
    // The statistics of those puzzles, by the id of the known level that holds each; none when the call
    // fails.
    static StatisticsAnswer FetchStatistics(std::shared_ptr<LiveOpLevelManager> self,
                                            std::vector<std::string> puzzleIds);
    static Platform::Task<Platform::Value> AnswerLevel(std::shared_ptr<LiveOpLevelManager> self,
                                                       std::string levelId);
    std::string Url(const std::string& setting, const std::vector<std::string>& ids) const;

    Platform::Value RequestLiveOpLevelData(const Platform::ArgsPtr& args);
    Platform::Value RequestLiveOpLevelDataGroup(const Platform::ArgsPtr& args);
    Platform::Value RequestLiveOpPuzzleStats(const Platform::ArgsPtr& args);

    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> _levelDataSettings;
    std::map<std::string, std::vector<Statistics>> _puzzleStatistics;
    std::vector<LevelPtr> _liveOpLevelSettings;
    std::shared_ptr<LiveopLevelDataLocalService> _levelDataLocalService;
    std::vector<LiveOpLevelData> _liveOpLevels; // every entry, first per level id; names the cache files
    bool _isRefreshing = false;
    bool _isWaitingForRetry = false;
};

} // namespace ZiBPlatform::Managers
