// [SECTION] Construction, bus keys and dispose
// [SECTION] Start-up
// [SECTION] Background fetches
// [SECTION] Backend calls
// [SECTION] Answers
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveOpLevelManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/WhenAll.h"
#include "Scripts/Gameplay/Models/GameboardData.h"
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveopLevelDataLocalService.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

namespace ZiBPlatform::Managers {

using TGDataAccess::Models::ZIB::ZIBLevelSettings;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

using VIDazedize::Managers::Bus;

using LevelList = std::shared_ptr<std::vector<LiveOpLevelManager::LevelPtr>>;
using StatisticsList = std::shared_ptr<std::vector<std::shared_ptr<LiveOpLevelManager::Statistics>>>;

// A provider's answer: its list, or none when it answered nothing.
std::optional<std::vector<LiveOpLevelData>> AskLevels(VIDazedize::Managers::EventKey key) {
    Platform::Value answer;
    // An answer of another type counts as none, just like a request nobody answered. An empty list
    // is still an answer, and Initialize tells the two apart.
    if (!Bus().Request(key, answer, std::make_shared<Platform::Args>())) {
        return std::nullopt;
    }
    if (const auto* list = answer.Peek<std::vector<LiveOpLevelData>>()) {
        return *list;
    }
    return std::nullopt;
}

// The ids of the levels' puzzles, level by level in order.
std::vector<std::string> PuzzleIds(const std::vector<LiveOpLevelManager::LevelPtr>& levels) {
    // Null levels, levels without a puzzle list and null puzzles are skipped, so an empty result
    // means there is nothing to ask statistics for; the start-up relies on that.
    std::vector<std::string> ids;
    for (const auto& level : levels) {
        if (level && level->ZIBPuzzlesSettings) {
            for (const auto& puzzle : *level->ZIBPuzzlesSettings) {
                if (puzzle) {
                    ids.push_back(puzzle->Id);
                }
            }
        }
    }
    return ids;
}

// The backend is asked by level id alone, so the live-op id is left out here. It is still needed
// for the cache file's name, which is why callers keep the full entries as well.
std::vector<std::string> LevelIds(const std::vector<LiveOpLevelData>& list) {
    std::vector<std::string> ids;
    ids.reserve(list.size());
    for (const auto& entry : list) {
        ids.push_back(entry.LevelID);
    }
    return ids;
}

} // namespace

// [SECTION] Construction, bus keys and dispose ---------------------------------------------------------

LiveOpLevelManager::LiveOpLevelManager() = default;
LiveOpLevelManager::~LiveOpLevelManager() = default;

int LiveOpLevelManager::ErrorCode() const {
    return ManagerErrorCodes::LiveOpLevelManager;
}

// Background tasks hold this pointer, so the manager outlives them even when its owner lets go. It
// needs an object already owned by a shared_ptr, so it cannot be used in the constructor.
std::shared_ptr<LiveOpLevelManager> LiveOpLevelManager::Self() {
    return std::static_pointer_cast<LiveOpLevelManager>(shared_from_this());
}

// The handlers answer from the lists as they stand at that moment. A request made while the
// refresh still runs can therefore miss a level or get the cached version of it.
void LiveOpLevelManager::RegisterEvents() {
    using Self = LiveOpLevelManager;
    RegisterEventDTOs({},
                      {
                          EventDTO(std::string(CoreEvents::LiveopLevels::Request_LiveOpLevelData.Text()),
                                   RequestHandler::Bind(this, &Self::RequestLiveOpLevelData)),
                          EventDTO(std::string(CoreEvents::LiveopLeague::Request_LiveOpLevelDataGroup.Text()),
                                   RequestHandler::Bind(this, &Self::RequestLiveOpLevelDataGroup)),
                          EventDTO(std::string(CoreEvents::LiveopLeague::Request_LiveOpPuzzleStats.Text()),
                                   RequestHandler::Bind(this, &Self::RequestLiveOpPuzzleStats)),
                      });
}

bool LiveOpLevelManager::IsIdle() const {
    // A refresh sleeping through its retry delay has both flags set and counts as idle; one inside
    // a fetch has only _isRefreshing set and does not. The service is null until Initialize has
    // run.
    return (!_isRefreshing || _isWaitingForRetry) &&
           (!_levelDataLocalService || _levelDataLocalService->PendingWriteCount() == 0);
}

bool LiveOpLevelManager::Dispose() {
    // Waiting cache files are written before the base class is torn down. The null check covers a
    // manager disposed before Initialize made the service.
    if (_levelDataLocalService) {
        _levelDataLocalService->FlushPendingWrites();
    }
    _isRefreshing = false;
    return BaseManager::Dispose();
}

// Removes the first match and leaves the list alone when there is none. One removal is enough for
// the start-up list, because Initialize keeps a single entry per level id. Letter case is ignored:
// "a1" removes an entry "A1".
void LiveOpLevelManager::RemoveByLevelID(std::vector<LiveOpLevelData>& list, const std::string& levelID) {
    auto found = std::find_if(list.begin(), list.end(), [&](const LiveOpLevelData& entry) {
        return LiveOpLevelData::SameId(entry.LevelID, levelID);
    });
    if (found != list.end()) {
        list.erase(found);
    }
}

// [SECTION] Start-up ---------------------------------------------------------------------------------------

void LiveOpLevelManager::Initialize() {
    // Url dereferences these settings without a check, so they must be set before the first fetch,
    // either by the answer or by the fallback below.
    _levelDataSettings = Bus().Request<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings);
    if (!_levelDataSettings) {
        // Live-op levels never hold up the start: the default addresses serve.
        CustomLogger::LogError(this, "Failed to get LevelDataSettings");
        _levelDataSettings = std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>();
    }
    const auto leagues = AskLevels(CoreEvents::LiveopLeague::Request_LiveOpLevels);
    const auto journeys = AskLevels(CoreEvents::Journey::Request_LiveOpLevels);
    // Made ahead of the early return, so LocalService() is set after Initialize even when no
    // provider names a level.
    _levelDataLocalService = std::make_shared<LiveopLevelDataLocalService>(_levelDataSettings);
    // With no provider answering there is no task to report the end of the start, so it is
    // reported here.
    if (!leagues && !journeys) {
        OnInitializeComplete();
        return;
    }
    std::vector<LiveOpLevelData> newLevels;
    std::set<std::string> seen;
    // Leagues come first, so they win when both name a level. With league entry L1/"AB" and
    // journey entry J1/"ab", only the league's is kept, and the cache file is named "l1.ab".
    for (const auto* list : {&leagues, &journeys}) {
        if (!*list) {
            continue;
        }
        for (const auto& entry : **list) {
            // The insert succeeds once per lower-cased id; later entries for the same level are
            // dropped, whatever their letter case or live-op id.
            if (seen.insert(LiveOpLevelData::Lower(entry.LevelID)).second) {
                newLevels.push_back(entry);
            }
        }
    }
    // The full list is copied before the move: the start-up task strikes cached levels from its
    // own list, while the refresh later needs all entries to name the files it rewrites.
    _liveOpLevels = newLevels;
    RetrieveLevelDataAndScoreData(Self(), std::move(newLevels)).Forget();
}

// Fills the lists from the cache and the backend, reports the start complete, then hands what is
// left to Refresh. It is static and takes its arguments by value, so they live in the coroutine
// and stay valid across each wait.
Platform::Task<> LiveOpLevelManager::RetrieveLevelDataAndScoreData(std::shared_ptr<LiveOpLevelManager> self,
                                                                   std::vector<LiveOpLevelData> newLevels) {
    if (newLevels.empty()) {
        self->OnInitializeComplete();
        co_return;
    }
    Pending pending;
    try {
        auto resolve = self->_levelDataLocalService->ResolveModels(newLevels);
        std::vector<LevelPtr> cached = co_await resolve;
        // The manager can be disposed during any wait, so this is checked again after each one
        // before its state is touched.
        if (self->IsDisposed()) {
            co_return;
        }
        // Splits the levels in two: those left in newLevels must be fetched, the cached ones are
        // only compared later. With A, B and C named and B cached, newLevels becomes A, C and
        // cachedIds becomes B.
        for (const auto& model : cached) {
            RemoveByLevelID(newLevels, model->Id);
            pending.cachedIds.push_back(model->Id);
        }
        // Must be stored before the statistics are asked for: FetchStatistics matches its answer
        // against this list and would drop the statistics of levels not in it.
        self->_liveOpLevelSettings = cached;

        // One time-out for the whole start, no longer than a level page's; what is not back by then is asked
        // for again in the background. The cached levels' statistics are asked beside the missing levels.
        auto deadline =
            Platform::CancellationTokenSource::CreateLinkedTokenSource({self->ManagerCancellationToken()});
        auto timeout = Platform::Delay(StartTimeoutSeconds, Platform::TimeBase::Realtime, deadline.Token());
        // With nothing missing, a finished empty answer takes the call's place. It counts as
        // arrived, so the code below does not queue a retry for levels.
        auto levels =
            newLevels.empty()
                ? LevelsAnswer::FromResult(std::optional<std::vector<LevelPtr>>(std::vector<LevelPtr>{}))
                : FetchLevels(self, LevelIds(newLevels));
        const bool askStatistics = !cached.empty();
        // Without cached levels no puzzle ids are known yet, so the statistics have to wait for
        // the fetched levels and are asked in the second round below.
        auto statistics = askStatistics ? FetchStatistics(self, PuzzleIds(cached))
                                        : StatisticsAnswer::FromResult(std::optional<StatisticsMap>());
        // The start goes on when both calls are done or the time is up, whichever comes first.
        // Each answer is then judged on its own, so one that came in time is used even if the
        // other did not.
        auto both = Platform::WhenAll(levels, statistics);
        auto first = Platform::WhenAny(both, timeout);
        co_await first;
        if (self->IsDisposed()) {
            co_return;
        }
        // Result() is read only after a successful end. A finished call can still hold an empty
        // optional, which means the request failed, as opposed to a list with no levels in it.
        const bool levelsArrived = levels.IsCompletedSuccessfully() && levels.Result();
        bool statisticsComplete =
            askStatistics && statistics.IsCompletedSuccessfully() && statistics.Result();
        if (statisticsComplete) {
            self->_puzzleStatistics = *statistics.Result();
        }
        if (levelsArrived) {
            const std::vector<LevelPtr> fetched = *levels.Result();
            if (!fetched.empty()) {
                // Not awaited, so the disk does not delay the start. newLevels supplies the
                // live-op ids for the file names.
                self->_levelDataLocalService->TryCacheModels(newLevels, fetched).Forget();
                self->_liveOpLevelSettings.insert(self->_liveOpLevelSettings.end(), fetched.begin(),
                                                  fetched.end());
            }
            // The first statistics call covered the cached levels only. If the fetched levels
            // bring puzzles, its answer is incomplete; if they bring none, it still stands and the
            // second call is spared.
            statisticsComplete = statisticsComplete && PuzzleIds(fetched).empty();
            // New puzzles, or none asked yet: all statistics, within what is left of the time-out.
            if (!statisticsComplete && !timeout.IsCompleted()) {
                // Asks for the cached levels' puzzles again too, because the answer replaces the
                // whole map instead of being merged into it.
                auto all = FetchStatistics(self, PuzzleIds(self->_liveOpLevelSettings));
                auto second = Platform::WhenAny(all, timeout);
                co_await second;
                if (self->IsDisposed()) {
                    co_return;
                }
                if (all.IsCompletedSuccessfully() && all.Result()) {
                    self->_puzzleStatistics = *all.Result();
                    statisticsComplete = true;
                }
            }
        } else {
            // By now newLevels holds just the levels the cache did not have, so the refresh
            // fetches those and no more.
            pending.missing = std::move(newLevels);
            pending.failed = true;
        }
        // Ends the timer when the calls were quicker. The fetches run on the manager's own token,
        // so this does not stop them. It has to come after the last look at timeout.IsCompleted().
        deadline.Cancel();
        if (!statisticsComplete) {
            pending.statistics = true;
            pending.failed = true;
        }
    } catch (const Platform::OperationCanceledException&) {
        // A cancelled start ends like a disposed one, without reporting completion.
        co_return;
    } catch (const std::exception& e) {
        // Any other error is only logged. The start still completes below, and whatever was put in
        // pending before the error goes to the refresh.
        CustomLogger::LogError(self.get(),
                               fmt::format("An exception occurred while retrieving live-op levels. "
                                           "Exception: {0}",
                                           Platform::DescribeException(e)));
    }
    self->OnInitializeComplete();
    if (!pending.missing.empty() || !pending.cachedIds.empty() || pending.statistics) {
        // Raised before the task is started, so IsRefreshing() is already true when this function
        // ends; Refresh lowers it on its way out.
        self->_isRefreshing = true;
        Refresh(self, std::move(pending)).Forget();
    }
}

// [SECTION] Background fetches
// -------------------------------------------------------------------------------

Platform::Task<> LiveOpLevelManager::Refresh(std::shared_ptr<LiveOpLevelManager> self, Pending pending) {
    const auto token = self->ManagerCancellationToken();
    double delay = RetryDelaySeconds;
    try {
        // Each pass tries only the work still in pending, and each part is struck off once it
        // succeeds. A failed level fetch is thus repeated without repeating the check of the
        // cached levels.
        while (!self->IsDisposed()) {
            // With nothing failed at the start, the first pass runs at once. Otherwise the waits
            // are 30, 60, 120 and 240 seconds, then 300 each time, since doubling 240 would exceed
            // the cap.
            if (pending.failed) {
                self->_isWaitingForRetry = true;
                auto wait = Platform::Delay(delay, Platform::TimeBase::Unscaled, token);
                co_await wait;
                self->_isWaitingForRetry = false;
                delay = std::min(delay * 2, MaxRetryDelaySeconds);
            }
            pending.failed = false;
            bool changed = false;
            if (!pending.missing.empty()) {
                auto fetch = FetchLevels(self, LevelIds(pending.missing));
                std::optional<std::vector<LevelPtr>> fetched = co_await fetch;
                if (fetched) {
                    self->_levelDataLocalService->TryCacheModels(pending.missing, *fetched).Forget();
                    for (const auto& model : *fetched) {
                        self->_liveOpLevelSettings.push_back(model);
                    }
                    // An answer settles the whole list, even when it holds fewer levels than were
                    // asked for.
                    pending.missing.clear();
                    changed = true;
                } else {
                    pending.failed = true;
                }
            }
            if (!pending.cachedIds.empty()) {
                auto fetch = FetchLevels(self, pending.cachedIds);
                std::optional<std::vector<LevelPtr>> fetched = co_await fetch;
                if (fetched) {
                    std::vector<LevelPtr> newer;
                    for (const auto& model : *fetched) {
                        // The reference lets the newer record take the old one's slot, keeping the
                        // order. The old record itself is not altered, so a worker still reading
                        // it is undisturbed. Equal dates change nothing and cause no write.
                        for (auto& known : self->_liveOpLevelSettings) {
                            if (LiveOpLevelData::SameId(known->Id, model->Id) &&
                                model->LastUpdated > known->LastUpdated) {
                                known = model;
                                newer.push_back(model);
                                break;
                            }
                        }
                    }
                    if (!newer.empty()) {
                        // The complete entry list is passed because pending holds only the cached
                        // levels' ids, without the live-op ids that file names need.
                        self->_levelDataLocalService->TryCacheModels(self->_liveOpLevels, newer).Forget();
                        changed = true;
                    }
                    pending.cachedIds.clear();
                } else {
                    pending.failed = true;
                }
            }
            // Changed levels may hold other puzzles, so their statistics are fetched again even if
            // the earlier call had succeeded.
            if (pending.statistics || changed) {
                auto statistics = FetchStatistics(self, PuzzleIds(self->_liveOpLevelSettings));
                std::optional<StatisticsMap> answer = co_await statistics;
                // On failure the old statistics stay in use until a later try succeeds.
                if (answer) {
                    self->_puzzleStatistics = std::move(*answer);
                }
                // Moving the map out leaves the optional engaged, so this still tells a successful
                // call from a failed one.
                pending.statistics = !answer;
                pending.failed = pending.failed || pending.statistics;
            }
            if (!pending.failed) {
                break;
            }
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(),
                               fmt::format("An exception occurred while refreshing live-op levels. "
                                           "Exception: {0}",
                                           Platform::DescribeException(e)));
    }
    // Reached after success, cancellation and errors alike. A cancelled delay skips the reset
    // inside the loop, so the waiting flag is cleared here as well.
    self->_isRefreshing = false;
    self->_isWaitingForRetry = false;
}

// [SECTION] Backend calls
// ------------------------------------------------------------------------------------

std::string LiveOpLevelManager::Url(const std::string& setting, const std::vector<std::string>& ids) const {
    // A setting that starts with "/" is put behind the backend's base address; another is used as
    // it is. For "/levels/" and the ids "a b" and "c" the result is the base address followed by
    // "/levels/a%20b,c". The empty check must come first, as front() needs a character.
    std::string url = !setting.empty() && setting.front() == '/'
                          ? VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress + setting
                          : setting;
    for (size_t i = 0; i < ids.size(); ++i) {
        url += (i == 0 ? "" : ",") + Platform::Http::EscapeDataString(ids[i]);
    }
    return url;
}

std::string LiveOpLevelManager::LevelsSettingsUrl(const std::vector<std::string>& ids) const {
    return Url(_levelDataSettings->LiveOpLevelsSettingsURL, ids);
}

std::string LiveOpLevelManager::PuzzleStatsUrl(const std::vector<std::string>& ids) const {
    return Url(_levelDataSettings->LiveOpPuzzleStatsURL, ids);
}

// Answers none when the call failed and a list, possibly empty, when it succeeded. Callers retry
// on none, so the two must not be mixed up.
Platform::Task<std::optional<std::vector<LiveOpLevelManager::LevelPtr>>>
LiveOpLevelManager::FetchLevels(std::shared_ptr<LiveOpLevelManager> self, std::vector<std::string> ids) {
    auto dto = std::make_shared<VIDazedize::Network::APICallDto>();
    dto->Url = self->LevelsSettingsUrl(ids);
    dto->TimeOutDuration = static_cast<int>(StartTimeoutSeconds);
    try {
        auto request = VIDazedize::Network::Networking::Instance().GetWithURLAsyncTaskModel<LevelList>(
            dto, self->ManagerCancellationToken());
        std::pair<bool, LevelList> result = co_await request;
        if (result.first && result.second) {
            std::vector<LevelPtr> levels;
            for (auto& level : *result.second) {
                // Null entries are dropped here because later code reads each model's Id without
                // checking.
                if (level) {
                    levels.push_back(std::move(level));
                }
            }
            co_return levels;
        }
    } catch (const Platform::OperationCanceledException&) {
        // Passed on so that Refresh stops, instead of taking the cancellation for a failed call
        // and trying again.
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(),
                               fmt::format("An exception occurred while requesting live-op levels. "
                                           "Exception: {0}",
                                           Platform::DescribeException(e)));
    }
    CustomLogger::LogError(self.get(), "Failed to download live-op level settings");
    co_return std::nullopt;
}

LiveOpLevelManager::StatisticsAnswer
LiveOpLevelManager::FetchStatistics(std::shared_ptr<LiveOpLevelManager> self,
                                    std::vector<std::string> puzzleIds) {
    auto dto = std::make_shared<VIDazedize::Network::APICallDto>();
    dto->Url = self->PuzzleStatsUrl(puzzleIds);
    dto->TimeOutDuration = static_cast<int>(StartTimeoutSeconds);
    StatisticsList answer;
    try {
        auto request = VIDazedize::Network::Networking::Instance().GetWithURLAsyncTaskModel<StatisticsList>(
            dto, self->ManagerCancellationToken());
        std::pair<bool, StatisticsList> result = co_await request;
        if (result.first) {
            answer = std::move(result.second);
        }
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(),
                               fmt::format("An exception occurred while requesting live-op puzzle "
                                           "statistics. Exception: {0}",
                                           Platform::DescribeException(e)));
    }
    // A successful call without a list counts as failed too. An empty list is a valid answer and
    // gives an empty map.
    if (!answer) {
        CustomLogger::LogError(self.get(), "Failed to download live-op puzzle statistics");
        co_return std::nullopt;
    }
    // Matched against the levels known when the answer arrives.
    StatisticsMap statistics;
    for (const auto& statistic : *answer) {
        if (!statistic) {
            continue;
        }
        // Each statistic goes to the first level holding its puzzle, under that level's id as the
        // record spells it. Statistics of a puzzle that no known level holds are left out.
        for (const auto& level : self->_liveOpLevelSettings) {
            const bool has =
                level->ZIBPuzzlesSettings &&
                std::any_of(level->ZIBPuzzlesSettings->begin(), level->ZIBPuzzlesSettings->end(),
                            [&](const auto& puzzle) {
                                return puzzle && LiveOpLevelData::SameId(puzzle->Id, statistic->Id);
                            });
            if (has) {
                statistics[level->Id].push_back(*statistic);
                break;
            }
        }
    }
    co_return statistics;
}

// [SECTION] Answers -----------------------------------------------------------------------------------------

LevelData LiveOpLevelManager::CreateLiveOpLevelData(const ZIBLevelSettings& levelSettings) {
    // One unusable puzzle fails the whole level: the exception leaves this function, and
    // AnswerLevel turns it into an empty answer. It touches no manager state, which lets it run on
    // a worker thread.
    LevelData levelData;
    levelData.Id = levelSettings.Id;
    levelData.LevelNumber = levelSettings.LevelNumber;
    // A level without boards would stall the gameplay on its first board: it is no level.
    if (!levelSettings.ZIBPuzzlesSettings || levelSettings.ZIBPuzzlesSettings->empty()) {
        throw Platform::InvalidOperationException("The live-op level has no puzzles.");
    }
    for (const auto& puzzle : *levelSettings.ZIBPuzzlesSettings) {
        if (!puzzle) {
            throw Platform::NullReferenceException("The level's puzzle list holds a null puzzle.");
        }
        Gameplay::GameboardModel model;
        model.Name = puzzle->Name;
        model.PuzzleDifficulty = puzzle->PuzzleDifficulty;
        model.Themed = puzzle->Themed;
        model.FormatVersion = puzzle->FormatVersion;
        model.AllowedTime = puzzle->AllowedTime;
        model.SetupGameboardModel(Gameplay::GameboardData::FromJson(puzzle->PuzzleData));
        levelData.Gameboards.push_back(std::move(model));
    }
    return levelData;
}

Platform::Task<Platform::Value> LiveOpLevelManager::GetLiveOpLevelData(std::string levelId) {
    // The coroutine gets its own id and a shared pointer to the manager, so neither depends on the
    // caller still being there when it resumes.
    return AnswerLevel(Self(), std::move(levelId));
}

Platform::Task<Platform::Value> LiveOpLevelManager::AnswerLevel(std::shared_ptr<LiveOpLevelManager> self,
                                                                std::string levelId) {
    LevelPtr found;
    for (const auto& model : self->_liveOpLevelSettings) {
        if (LiveOpLevelData::SameId(model->Id, levelId)) {
            // Holding the record itself keeps it alive for the worker, even if the refresh puts a
            // newer one in the list meanwhile.
            found = model;
            break;
        }
    }
    if (!found) {
        auto frame = Platform::NextFrame();
        co_await frame;
        co_return Platform::Value();
    }
    try {
        auto build = Platform::RunOnThreadPool([found] { return CreateLiveOpLevelData(*found); });
        LevelData level = co_await build;
        co_return Platform::Value(std::move(level));
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        // A level that cannot be built is logged and answered like an unknown one, so callers need
        // to handle just the empty value.
        CustomLogger::LogException(self.get(), e);
    }
    co_return Platform::Value();
}

std::vector<LiveOpLevelManager::LevelPtr>
LiveOpLevelManager::GetLiveOpLevelDataGroup(const std::vector<std::string>& ids) const {
    std::vector<LevelPtr> group;
    // The result follows the order of the asked ids, not of the stored levels. Unknown ids add
    // nothing, and an id asked twice gives its level twice, so positions need not line up with the
    // request.
    for (const auto& id : ids) {
        for (const auto& model : _liveOpLevelSettings) {
            if (LiveOpLevelData::SameId(model->Id, id)) {
                group.push_back(model);
            }
        }
    }
    return group;
}

std::vector<LiveOpLevelManager::Statistics>
LiveOpLevelManager::GetLiveOpPuzzleStats(const std::vector<std::string>& ids) const {
    std::vector<Statistics> statistics;
    for (const auto& id : ids) {
        // The keys keep the backend's letter case, so a plain map lookup could miss; each key is
        // compared without regard to case instead. The lists of all asked levels are joined into
        // one.
        for (const auto& [levelId, list] : _puzzleStatistics) {
            if (LiveOpLevelData::SameId(levelId, id)) {
                statistics.insert(statistics.end(), list.begin(), list.end());
                break;
            }
        }
    }
    return statistics;
}

Platform::Value LiveOpLevelManager::RequestLiveOpLevelData(const Platform::ArgsPtr& args) {
    // The value holds the task, not the level: the requester has to await it. The two handlers
    // below put their finished lists in directly.
    return Platform::Value(GetLiveOpLevelData(Extensions::GetNextArgAndDispose<std::string>(args)));
}

Platform::Value LiveOpLevelManager::RequestLiveOpLevelDataGroup(const Platform::ArgsPtr& args) {
    return Platform::Value(
        GetLiveOpLevelDataGroup(Extensions::GetNextArgAndDispose<std::vector<std::string>>(args)));
}

Platform::Value LiveOpLevelManager::RequestLiveOpPuzzleStats(const Platform::ArgsPtr& args) {
    return Platform::Value(
        GetLiveOpPuzzleStats(Extensions::GetNextArgAndDispose<std::vector<std::string>>(args)));
}

} // namespace ZiBPlatform::Managers
