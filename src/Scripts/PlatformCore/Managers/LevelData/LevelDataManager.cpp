// [SECTION] Construction, bus keys and dispose
// [SECTION] Cursor
// [SECTION] Start-up and the first load
// [SECTION] Level requests
// [SECTION] Pages
// [SECTION] Theme, replay and full-test changes
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataLocalService.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace ZiBPlatform::Managers {

using TGDataAccess::Models::Theme;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using LevelDataList = LevelDataCloudService::LevelDataList;

namespace {
using VIDazedize::Managers::Bus;
std::string Describe(const std::exception& e) {
    return Platform::DescribeException(e);
}
} // namespace

// [SECTION] Construction, bus keys and dispose ---------------------------------------------------------

LevelDataManager::LevelDataManager()
    : _loadLevelDataLastLoadedLevelNumberCache(LastLoadedLevelNumberPrefsKey, 0),
      _loadLevelDataLastCheckedCache(LastCheckedPrefsKey, Platform::DateTime::MinValue),
      _startThemeIdCache(StartThemeIdPrefsKey, std::nullopt) {}

LevelDataManager::~LevelDataManager() = default;

int LevelDataManager::ErrorCode() const {
    return ManagerErrorCodes::LevelDataManager;
}

// Gives the static coroutines an owning pointer. It needs the manager to be held by a shared_ptr
// already, otherwise shared_from_this throws.
std::shared_ptr<LevelDataManager> LevelDataManager::Self() {
    return std::static_pointer_cast<LevelDataManager>(shared_from_this());
}

void LevelDataManager::RegisterEvents() {
    using Self = LevelDataManager;
    // The first list holds events the manager listens to, the second the requests it answers with
    // a value.
    RegisterEventDTOs(
        {
            ListenerEventDTO(std::string(ZiBPlatformEvents::Game::Trigger_ReplayModeStateChanged.Text()),
                             EventListener::Bind(this, &Self::OnReplayModeStateChanged)),
            ListenerEventDTO(std::string(ZiBPlatformEvents::Game::Trigger_FullTestModeStarted.Text()),
                             EventListener::Bind(this, &Self::OnStartFullTestMode)),
        },
        {
            EventDTO(std::string(ZiBPlatformEvents::LevelManager::Request_LevelDataFromIndex.Text()),
                     RequestHandler::Bind(this, &Self::RequestLevelDataFromIndex)),
            EventDTO(std::string(ZiBPlatformEvents::Theme::Request_StartThemeHasChangedTask.Text()),
                     RequestHandler::Bind(this, &Self::RequestStartThemeHasChangedTask)),
        });
}

bool LevelDataManager::Dispose() {
    // A level fetched but not yet written would be fetched again next time.
    if (_levelDataLocalService) {
        // The service is created in InternalInitialize, so a manager disposed before that has
        // nothing to flush.
        _levelDataLocalService->FlushPendingWrites();
    }
    return BaseManager::Dispose();
}

// The manager's own counter covers the look-ahead, the replay change and the full-test start. The
// start-up load is not counted.
bool LevelDataManager::IsIdle() const {
    return _backgroundWork == 0 && (!_levelDataLocalService || !_levelDataLocalService->HasBackgroundWork());
}

// Used by RunGetCloudLevels to limit what it keeps of a page. If 5 older levels were kept, 10 read
// ahead and the minimum were 3, the window would be 18 levels. A negative minimum counts as 0, and
// the first term is widened so that the sum cannot overflow.
long long LevelDataManager::PageWindow() const {
    // A level stays in memory until a request passes it by more than OlderMemoryLevelsToRemove, the
    // look-ahead reads MaxCachedLevelsToLoad ahead and starts when fewer than MinMemoryLoadedLevelsCount are.
    return static_cast<long long>(OlderMemoryLevelsToRemove) + MaxCachedLevelsToLoad +
           std::max(0, _levelDataSettings->MinMemoryLoadedLevelsCount);
}

// Asked anew on every call, so the answer may differ before and after a co_await.
bool LevelDataManager::IsFullTestModeActive() const {
    return Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetIsFullTestModeActive);
}

// [SECTION] Cursor --------------------------------------------------------------------------------------

int LevelDataManager::LoadLevelDataLastLoadedLevelNumber() const {
    // There are two cursors: the stored one of normal play and one held only in a field for
    // full-test mode. A test run therefore does not move the stored one.
    return IsFullTestModeActive() ? _loadLevelDataLastLoadedLevelNumberFullTestMode
                                  : _loadLevelDataLastLoadedLevelNumberCache.Value();
}

// The mode at the moment of the call decides which cursor is written, so a page that arrives after
// a mode change moves the cursor of the new mode.
void LevelDataManager::SetLoadLevelDataLastLoadedLevelNumber(int value) {
    if (IsFullTestModeActive()) {
        _loadLevelDataLastLoadedLevelNumberFullTestMode = value;
    } else {
        _loadLevelDataLastLoadedLevelNumberCache.SetValue(value);
    }
}

// Follows the same split as the level cursor. MinValue stands for a check that has not happened
// yet or was reset.
Platform::DateTime LevelDataManager::LoadLevelDataLastChecked() const {
    return IsFullTestModeActive() ? _loadLevelDataLastCheckedFullTestMode
                                  : _loadLevelDataLastCheckedCache.Value();
}

void LevelDataManager::SetLoadLevelDataLastChecked(Platform::DateTime value) {
    if (IsFullTestModeActive()) {
        _loadLevelDataLastCheckedFullTestMode = value;
    } else {
        _loadLevelDataLastCheckedCache.SetValue(value);
    }
}

// [SECTION] Start-up and the first load ------------------------------------------------------------------

void LevelDataManager::Initialize() {
    // Nobody awaits the start-up; its outcome is reported through OnInitializeComplete or
    // OnInitializeError.
    InternalInitialize(Self()).Forget();
}

Platform::Task<> LevelDataManager::InternalInitialize(std::shared_ptr<LevelDataManager> self) {
    self->_levelDataSettings = Bus().Request<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings);
    // Both services and nearly every later step read these settings, so start-up ends here without
    // them.
    if (!self->_levelDataSettings) {
        CustomLogger::LogError(self.get(), "Failed to get LevelDataSettings");
        self->OnInitializeError(0, ManagerErrorTypes::Default);
        co_return;
    }
    self->_levelDataLocalService = std::make_shared<LevelDataLocalService>(self->_levelDataSettings);
    self->_levelDataCloudService = std::make_unique<LevelDataCloudService>(self->_levelDataSettings);
    if (self->_levelDataSettings->IsCloudLevelDataEnabled) {
        self->_startThemeData =
            Bus().Request<std::shared_ptr<Theme>>(ZiBPlatformEvents::Theme::Request_StartThemeData);
        if (!self->_startThemeData) {
            CustomLogger::LogError(self.get(), "Failed to get StartThemeData");
            self->OnInitializeError(0, ManagerErrorTypes::Default);
            co_return;
        }
        // Has to come before the load: until the theme is set, the local service would clean and
        // read the folder for "no theme".
        self->_levelDataLocalService->SetStartThemeId(self->_startThemeData->Id);
        // The logging form is used so that a failed load does not stop the start-up;
        // OnInitializeComplete still follows.
        auto load = FirstLoadLogged(self, true, "An exception occurred while loading cloud level data.");
        co_await load;
        // The manager may have been disposed during the await, and then it must not report itself
        // as ready.
        if (self->IsDisposed()) {
            co_return;
        }
    }
    // Done after the load, because the load moves the cursor and sets the check time itself. The
    // next page asked for with the cursor then starts from 0.
    if (Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetReplayModeStateChanged)) {
        self->SetLoadLevelDataLastLoadedLevelNumber(0);
        self->SetLoadLevelDataLastChecked(Platform::DateTime::MinValue);
    }
    self->OnInitializeComplete();
}

// The member form only adds the owning pointer, and the static coroutine does the work.
// GetLevelDataFromIndex, InnerGetLevelData, LoadFutureLevels, GetCloudLevels and
// OnStartThemeHasChanged are built the same way.
Platform::Task<> LevelDataManager::FirstLoadCloudLevelData(bool getCachedLevels) {
    return RunFirstLoad(Self(), getCachedLevels);
}

void LevelDataManager::PutInMemory(const LevelPtr& level) {
    if (level) {
        // Filed under the level's own number. A level already there is replaced, while a request
        // that holds the old pointer keeps its object.
        _levelDataDictionary[level->LevelNumber] = level;
    }
}

// Levels without a readable file are simply missing from the result, so memory may have gaps
// afterwards; GetLastLoadedLevelFromMemoryNumber stops at the first one.
Platform::Task<> LevelDataManager::LoadCachedLevelsIntoMemory(std::shared_ptr<LevelDataManager> self,
                                                              int fromLevel, int count) {
    auto read = self->_levelDataLocalService->GetLevelsAboveLevel(fromLevel, count);
    std::vector<LevelData> cached = co_await read;
    for (auto& level : cached) {
        self->PutInMemory(std::make_shared<LevelData>(std::move(level)));
    }
}

// Goes through the sources in turn: cached files if wanted, then a cloud page, then one built-in
// level if memory is still empty. Failures of the first two are logged; only when the last gives
// nothing, or fails itself, does the error reach the caller.
Platform::Task<> LevelDataManager::RunFirstLoad(std::shared_ptr<LevelDataManager> self,
                                                bool getCachedLevels) {
    const int current = Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
    if (getCachedLevels) {
        try {
            // The clean-up runs in the background beside the read below. They do not meet: it
            // deletes files under the current level, while the read starts at that level.
            self->_levelDataLocalService->TryCleanCacheUpUntilIndex(current);
            auto read = LoadCachedLevelsIntoMemory(self, current, StartLevelsToLoad);
            co_await read;
        } catch (const Platform::OperationCanceledException&) {
            throw;
        } catch (const std::exception& e) {
            // Not fatal, as the cloud page below can still fill memory.
            CustomLogger::LogError(self.get(),
                                   fmt::format("An exception occurred while getting the cached levels "
                                               "from local storage. Exception: {0}",
                                               Describe(e)));
        }
    }
    const std::string themeId = self->_startThemeData ? self->_startThemeData->Id.Value() : std::string();
    // Compared before the next statement overwrites the stored id. Empty memory counts as a
    // change, so after a theme switch, which clears it, the page is asked for without the cursor.
    const bool themeUnchanged =
        self->_startThemeIdCache.Value() == themeId && !self->_levelDataDictionary.empty();
    self->_startThemeIdCache.SetValue(themeId);
    // The cursor is used only when enough levels in a row are at hand. With current level 10 and a
    // minimum of 5, levels 10 to 15 in memory give 15 - 10 = 5, which is enough; if 13 is missing,
    // the row ends at 12 and 2 is too few.
    const bool setLastChecked =
        themeUnchanged &&
        static_cast<long long>(self->GetLastLoadedLevelFromMemoryNumber(current)) - current >=
            self->_levelDataSettings->MinMemoryLoadedLevelsCount;
    try {
        // The returned page is not needed here: RunGetCloudLevels has already put its levels into
        // memory and started caching them.
        auto page = RunGetCloudLevels(self, current, setLastChecked, StartLevelsToLoad);
        co_await page;
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            self.get(),
            fmt::format("An exception occurred while loading level data. Exception: {0}", Describe(e)));
    }
    // Reached with empty memory when neither the cache nor the cloud gave a level, for example
    // without network on a first run.
    if (self->_levelDataDictionary.empty()) {
        CustomLogger::LogError(self.get(),
                               "Not enough levels loaded for the first run. Requesting from the local "
                               "manager...");
        auto local = LocalLevel(current);
        LevelPtr level = co_await local;
        if (!level) {
            // FirstLoadLogged turns this into a log entry; on a theme change it goes to whoever
            // awaits the task.
            throw Platform::InvalidOperationException(
                fmt::format("No level {0} among the built-in levels either", current));
        }
        self->PutInMemory(level);
    }
}

// [SECTION] Level requests --------------------------------------------------------------------------------

Platform::Task<LevelDataManager::LevelPtr> LevelDataManager::LocalLevel(int levelNumber) {
    auto answer = Bus().AsyncRequest(ZiBPlatformEvents::LevelManager::Request_LocalLevelDataFromIndex,
                                     Platform::Args::Of(levelNumber));
    Platform::Value value = co_await answer;
    // The level is copied out because the answer ends with this coroutine.
    if (const auto* level = value.Peek<LevelData>()) {
        co_return std::make_shared<LevelData>(*level);
    }
    // An answer of any other type counts as no level, and each caller has to check for null.
    co_return nullptr;
}

// Both branches return a Value holding something to await, which in turn yields a Value, so the
// requester need not know whether cloud levels are on.
Platform::Value LevelDataManager::RequestLevelDataFromIndex(const Platform::ArgsPtr& args) {
    const int levelNumber = Extensions::GetNextArgAndDispose<int>(args);
    if (!_levelDataSettings->IsCloudLevelDataEnabled) {
        return Platform::Value(
            Bus().AsyncRequest(ZiBPlatformEvents::LevelManager::Request_LocalLevelDataFromIndex,
                               Platform::Args::Of(levelNumber)));
    }
    return Platform::Value(AnswerLevel(Self(), levelNumber));
}

Platform::Task<Platform::Value> LevelDataManager::AnswerLevel(std::shared_ptr<LevelDataManager> self,
                                                              int levelNumber) {
    // The inner coroutine takes over the owning pointer; self is empty from here on and must not
    // be used below.
    auto get = RunGetLevelDataFromIndex(std::move(self), levelNumber);
    LevelPtr level = co_await get;
    if (!level) {
        co_return Platform::Value();
    }
    // The answer holds the level itself and not the shared pointer, the same form LocalLevel looks
    // for in the built-in answer.
    co_return Platform::Value(*level);
}

Platform::Task<LevelDataManager::LevelPtr> LevelDataManager::GetLevelDataFromIndex(int levelNumber) {
    return RunGetLevelDataFromIndex(Self(), levelNumber);
}

// Trims memory, gets the level from the best source there is, and starts a look-ahead when few
// levels follow. The result is null only if the built-in levels have none either.
Platform::Task<LevelDataManager::LevelPtr>
LevelDataManager::RunGetLevelDataFromIndex(std::shared_ptr<LevelDataManager> self, int levelNumber) {
    // In full-test mode nothing is dropped from memory. Otherwise, if 5 older levels are kept, a
    // request for level 20 drops everything below 15. The subtraction is widened so that it cannot
    // underflow.
    if (!self->IsFullTestModeActive()) {
        std::erase_if(self->_levelDataDictionary, [levelNumber](const auto& entry) {
            return entry.first < static_cast<long long>(levelNumber) - OlderMemoryLevelsToRemove;
        });
    }
    // Only reported: the request goes on, since the file cache, the cloud or the built-in levels
    // may still have the level.
    if (self->_levelDataDictionary.empty()) {
        CustomLogger::LogError(self.get(),
                               "Unable to get level data. LevelDataDictionary is empty. This should not "
                               "happen.");
    }
    LevelPtr level;
    try {
        auto inner = RunInnerGetLevelData(self, levelNumber);
        level = co_await inner;
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        // The error is not passed on. level stays null, which leads to the fallback below.
        CustomLogger::LogError(self.get(),
                               fmt::format("An exception occurred while calling InnerGetLevelData. Get "
                                           "the level data from the fallback. Exception: {0}",
                                           Describe(e)));
    }
    if (!level) {
        CustomLogger::LogError(self.get(), "Cannot Retrieve Level from Cloud service, using Fallback.");
        auto local = LocalLevel(levelNumber);
        // The built-in level is returned but not put into memory, so the next request for this
        // number tries the cache and the cloud again.
        level = co_await local;
    }
    if (self->IsDisposed()) {
        // The level is still handed over, but a disposed manager starts no new background work.
        co_return level;
    }
    // When the level came from a file or the fallback it is not in memory, so last equals
    // levelNumber and the difference is 0.
    const int last = self->GetLastLoadedLevelFromMemoryNumber(levelNumber);
    if (static_cast<long long>(last) - levelNumber < self->_levelDataSettings->MinMemoryLoadedLevelsCount) {
        // Not awaited, so the requester gets its level without waiting for the look-ahead. With a
        // minimum of 5, a request for level 20 starts it when the row in memory ends at 22, but
        // not when it ends at 25.
        RunLoadFutureLevels(self, levelNumber, last).Forget();
    }
    co_return level;
}

Platform::Task<LevelDataManager::LevelPtr> LevelDataManager::InnerGetLevelData(int levelNumber) {
    return RunInnerGetLevelData(Self(), levelNumber);
}

// Tries memory, then the level's cache file, then a cloud page. Null means that none had it, and
// the caller then turns to the built-in levels.
Platform::Task<LevelDataManager::LevelPtr>
LevelDataManager::RunInnerGetLevelData(std::shared_ptr<LevelDataManager> self, int levelNumber) {
    if (auto it = self->_levelDataDictionary.find(levelNumber); it != self->_levelDataDictionary.end()) {
        co_return it->second;
    }
    const bool fullTest = self->IsFullTestModeActive();
    // In normal play the look-ahead should have loaded the level already, so a miss is logged. In
    // full-test mode it is not reported.
    if (!fullTest) {
        CustomLogger::LogError(
            self.get(),
            fmt::format("Unable to get level data. LevelData is null for level {0}", levelNumber));
    }
    try {
        auto read = self->_levelDataLocalService->GetLevelsAboveLevel(levelNumber, 1);
        std::vector<LevelData> cached = co_await read;
        // The name of a file does not prove its content: a level with another number is ignored
        // and the cloud is asked.
        if (!cached.empty() && cached.front().LevelNumber == levelNumber) {
            if (!fullTest) {
                CustomLogger::LogError(self.get(), "Level Data found in levelDataLocalService");
            }
            // Not put into memory here. The look-ahead that the caller starts begins its read at
            // this same number and brings the level in.
            co_return std::make_shared<LevelData>(std::move(cached.front()));
        }
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        // An unusable cache does not end the search; the cloud request follows.
        CustomLogger::LogError(self.get(),
                               fmt::format("An exception occurred while trying to get the level data "
                                           "from local storage. Exception: {0}",
                                           Describe(e)));
    }
    try {
        // The second-last argument leaves the cursor out of the request, since this is about one
        // given level and not the next page.
        auto request = RunGetCloudLevels(self, levelNumber, false, 1);
        LevelDataList page = co_await request;
        // The page is also empty when the manager was disposed or the theme changed while it was
        // on its way.
        if (page.empty()) {
            CustomLogger::LogError(self.get(), "Unable to get level data. CloudLevelData is empty.");
            co_return nullptr;
        }
        // Searched by number and not taken from the front, as the page may hold other levels of
        // the window or lack this one.
        for (const auto& level : page) {
            if (level && level->LevelNumber == levelNumber) {
                co_return level;
            }
        }
        co_return nullptr;
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            self.get(),
            fmt::format("An exception occurred while loading level data. Exception: {0}", Describe(e)));
        // Null instead of an exception, so the caller goes on to the built-in level.
        co_return nullptr;
    }
}

// Finds the end of the unbroken row of levels in memory that starts at levelNumber, looking no
// further than the minimum number of levels ahead.
int LevelDataManager::GetLastLoadedLevelFromMemoryNumber(int levelNumber) const {
    const auto it = _levelDataDictionary.find(levelNumber);
    if (it == _levelDataDictionary.end() || !it->second) {
        // With the level itself missing, the result says that nothing lies ahead, even if later
        // levels are in memory.
        return levelNumber;
    }
    // Wide, so neither a level number nor the setting near INT_MAX can overflow.
    const long long base = it->second->LevelNumber;
    const long long end = base + std::max(0, _levelDataSettings->MinMemoryLoadedLevelsCount);
    long long last = levelNumber;
    // With a minimum of 3, levels 7, 8 and 10 in memory give 8 for level 7, because 9 is missing.
    // Levels 7 to 12 give 10, where the search ends. The INT_MAX bound keeps the casts valid.
    for (long long next = base + 1; next <= end && next <= INT_MAX; ++next) {
        if (!_levelDataDictionary.contains(static_cast<int>(next))) {
            break;
        }
        last = next;
    }
    return static_cast<int>(last);
}

Platform::Task<> LevelDataManager::LoadFutureLevels(int levelNumber, int lastMemoryLoadedLevelNumber) {
    return RunLoadFutureLevels(Self(), levelNumber, lastMemoryLoadedLevelNumber);
}

// Fills memory from the cache files first and then asks the cloud for a page. Each half handles
// its own errors, so a failing cache does not prevent the page.
Platform::Task<> LevelDataManager::RunLoadFutureLevels(std::shared_ptr<LevelDataManager> self,
                                                       int levelNumber, int lastMemoryLoadedLevelNumber) {
    BackgroundWork busy(*self);
    try {
        // The read ends at the same level wherever the row in memory ends. If the limit were 10,
        // level 20 with last 22 would give 20 + 10 - 22 = 8 levels, 22 to 29; with last 20 it
        // would be 10 levels, 20 to 29. A last level beyond the limit gives 0, for which the local
        // service returns an empty list.
        const int count = static_cast<int>(std::clamp<long long>(
            static_cast<long long>(levelNumber) + MaxCachedLevelsToLoad - lastMemoryLoadedLevelNumber, 0,
            MaxCachedLevelsToLoad));
        // Starts at the last loaded level and not after it, which matters when levelNumber itself
        // is not in memory yet.
        auto read = LoadCachedLevelsIntoMemory(self, lastMemoryLoadedLevelNumber, count);
        co_await read;
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation ends the look-ahead quietly, without a log entry and without asking for a
        // page.
        co_return;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(),
                               fmt::format("LoadFutureLevels. An exception occurred while loading cached "
                                           "levels into memory. Exception: {0}",
                                           Describe(e)));
    }
    // No page after the last level there can be.
    if (self->IsDisposed() || !IsAcceptedLevelNumber(static_cast<long long>(levelNumber) + 1)) {
        co_return;
    }
    try {
        // Adding 1 cannot overflow here, as the check above has accepted the sum. This request
        // carries the cursor, and its levels reach memory inside RunGetCloudLevels.
        auto page = RunGetCloudLevels(self, levelNumber + 1, true, 0);
        co_await page;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(),
                               fmt::format("LoadFutureLevels. An exception occurred while loading level "
                                           "data. Exception: {0}",
                                           Describe(e)));
    }
}

// [SECTION] Pages -------------------------------------------------------------------------------------------

Platform::Task<LevelDataList> LevelDataManager::GetCloudLevels(int currentLevel, bool setLastChecked,
                                                               int pageSize) {
    return RunGetCloudLevels(Self(), currentLevel, setLastChecked, pageSize);
}

// Makes copies because the writes own their levels, while memory keeps sharing the originals.
void LevelDataManager::StartCaching(const LevelDataList& levels) {
    std::vector<LevelData> copies;
    copies.reserve(levels.size());
    for (const auto& level : levels) {
        if (level) {
            copies.push_back(*level);
        }
    }
    // Not awaited, so a page is usable before its files are written. The local service logs a
    // write that fails and goes on with the next.
    _levelDataLocalService->TryCacheModels(std::move(copies)).Forget();
}

// The one place where pages are requested. It drops what came too late or lies outside the window,
// moves the cursor, fills memory and starts the writes. Request errors go to the caller.
Platform::Task<LevelDataList> LevelDataManager::RunGetCloudLevels(std::shared_ptr<LevelDataManager> self,
                                                                  int currentLevel, bool setLastChecked,
                                                                  int pageSize) {
    int lastLoaded = 0;
    std::optional<Platform::DateTime> lastChecked;
    // Without the cursor the request carries 0 and no check time.
    if (setLastChecked) {
        lastLoaded = self->LoadLevelDataLastLoadedLevelNumber();
        const Platform::DateTime stored = self->LoadLevelDataLastChecked();
        // MinValue is only a marker for "not checked yet", so the present time is sent in its
        // place.
        lastChecked = stored == Platform::DateTime::MinValue ? Platform::DateTime::UtcNow() : stored;
    }
    // A page asked for under one start theme is not kept under another.
    const auto theme = self->_startThemeData;
    auto request = self->_levelDataCloudService->GetCloudLevels(
        Platform::Application::Current().version(), theme ? theme->Key : std::string(), currentLevel,
        lastLoaded, pageSize, lastChecked, self->ManagerCancellationToken());
    LevelDataList page = co_await request;
    // Compares the pointers, not the ids: a new Theme object counts as a change even with the same
    // id. Leaving here keeps the late page from touching the cursor and memory, which the theme
    // change has reset.
    if (self->IsDisposed() || self->_startThemeData != theme) {
        co_return LevelDataList{};
    }
    // Set for every page that arrives in time, an empty one included.
    self->SetLoadLevelDataLastChecked(Platform::DateTime::UtcNow());
    // Memory and the cache hold the window the requests use and the look-ahead, not whatever a page brings:
    // the cursor stops where the kept levels end, so later pages bring the rest.
    const long long keepEnd = static_cast<long long>(currentLevel) + self->PageWindow();
    // With current level 100 and a window of 18, levels 100 to 117 stay. Null entries go too, so
    // the code below may dereference every entry.
    std::erase_if(page, [currentLevel, keepEnd](const LevelPtr& level) {
        return !level || level->LevelNumber < currentLevel || level->LevelNumber >= keepEnd;
    });
    if (!page.empty()) {
        // The cursor stops before the first gap: a page of 100, 101 and 103 sets it to 101, so
        // that 102 is not passed over later. This counts on the page being in ascending order.
        long long cursor = page.front()->LevelNumber;
        for (size_t i = 1; i < page.size() && page[i]->LevelNumber <= cursor + 1; ++i) {
            cursor = page[i]->LevelNumber;
        }
        self->SetLoadLevelDataLastLoadedLevelNumber(static_cast<int>(cursor));
        try {
            // Levels after a gap are kept as well; the gap holds back only the cursor.
            for (const auto& level : page) {
                self->PutInMemory(level);
            }
        } catch (const std::exception& e) {
            CustomLogger::LogError(self.get(),
                                   fmt::format("An exception occurred while merging cloud level data. "
                                               "Exception: {0}",
                                               Describe(e)));
        }
        try {
            // Caches the trimmed page, so the files cover the same window as memory. An error here
            // is logged and the page is still returned.
            self->StartCaching(page);
        } catch (const std::exception& e) {
            CustomLogger::LogError(self.get(),
                                   fmt::format("An exception occurred while caching the cloud level "
                                               "data. Exception: {0}",
                                               Describe(e)));
        }
    }
    co_return page;
}

// [SECTION] Theme, replay and full-test changes
// ---------------------------------------------------------------

Platform::Value LevelDataManager::RequestStartThemeHasChangedTask(const Platform::ArgsPtr& args) {
    auto theme = Extensions::GetNextArgAndDispose<std::shared_ptr<Theme>>(args);
    // The answer holds the task, so the requester can wait until the first levels of the new theme
    // are loaded.
    return Platform::Value(RunStartThemeHasChanged(Self(), std::move(theme)));
}

Platform::Task<> LevelDataManager::OnStartThemeHasChanged(std::shared_ptr<Theme> startThemeData) {
    return RunStartThemeHasChanged(Self(), std::move(startThemeData));
}

// Everything up to the load runs without a co_await, so other main-thread code cannot see the new
// theme together with the old levels or cursor.
Platform::Task<> LevelDataManager::RunStartThemeHasChanged(std::shared_ptr<LevelDataManager> self,
                                                           std::shared_ptr<Theme> startThemeData) {
    // From here on, a page still on its way for the previous theme fails the comparison in
    // RunGetCloudLevels and is dropped.
    self->_startThemeData = startThemeData;
    self->SetLoadLevelDataLastLoadedLevelNumber(0);
    self->SetLoadLevelDataLastChecked(Platform::DateTime::MinValue);
    self->_levelDataDictionary.clear();
    // The resets above apply with cloud levels off as well; only the load is left out.
    if (!self->_levelDataSettings->IsCloudLevelDataEnabled) {
        co_return;
    }
    if (!startThemeData) {
        CustomLogger::LogError(self.get(), "OnStartThemeHasChanged error. Failed to get StartThemeData.");
        co_return;
    }
    // The cache keeps each theme's levels apart: the new theme's folder from now on.
    self->_levelDataLocalService->SetStartThemeId(startThemeData->Id);
    // Called without the logging wrapper, so that a failure reaches the requester. Cached files
    // are not read, and as memory is empty the page is asked for without the cursor.
    auto load = RunFirstLoad(self, false);
    co_await load;
}

void LevelDataManager::OnReplayModeStateChanged(const Platform::ArgsPtr& args) {
    // The new state is taken out and dropped: switching replay mode on and switching it off both
    // lead to the same reset and reload.
    Extensions::GetNextArgAndDispose<bool>(args);
    RunReplayModeStateChanged(Self()).Forget();
}

Platform::Task<> LevelDataManager::RunReplayModeStateChanged(std::shared_ptr<LevelDataManager> self) {
    BackgroundWork busy(*self);
    try {
        // Comes before the load, which would otherwise send the old cursor when the theme is
        // unchanged and memory holds enough levels.
        self->SetLoadLevelDataLastLoadedLevelNumber(0);
        self->SetLoadLevelDataLastChecked(Platform::DateTime::MinValue);
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(),
                               fmt::format("An exception occurred while handling replay mode state "
                                           "change. Exception: {0}",
                                           Describe(e)));
        // If the reset fails, the reload is left out.
        co_return;
    }
    if (self->_levelDataSettings->IsCloudLevelDataEnabled) {
        // Memory is not cleared, since the theme, and with it the levels, stays the same. The load
        // adds to it or replaces levels by number.
        auto load = FirstLoadLogged(self, true, "An exception occurred while loading cloud level data.");
        co_await load;
    }
}

void LevelDataManager::OnStartFullTestMode(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    RunStartFullTestMode(Self()).Forget();
}

Platform::Task<> LevelDataManager::RunStartFullTestMode(std::shared_ptr<LevelDataManager> self) {
    BackgroundWork busy(*self);
    // Written to the test fields directly and not through the setters, which pick the cursor by
    // the mode the bus reports at that moment.
    self->_loadLevelDataLastLoadedLevelNumberFullTestMode = 0;
    self->_loadLevelDataLastCheckedFullTestMode = Platform::DateTime::MinValue;
    if (self->_levelDataSettings->IsCloudLevelDataEnabled) {
        // Cached levels are left out, which also skips the clean-up: the files below the current
        // level stay on disk.
        auto load =
            FirstLoadLogged(self, false, "An exception occurred while handling full test mode start.");
        co_await load;
    }
}

// Lets the caller go on after a failed load. Cancellation is swallowed without a log entry, other
// exceptions are logged after the given text. That text is taken by value because the coroutine
// may outlive the caller's string.
Platform::Task<> LevelDataManager::FirstLoadLogged(std::shared_ptr<LevelDataManager> self,
                                                   bool getCachedLevels, std::string failure) {
    try {
        auto load = RunFirstLoad(self, getCachedLevels);
        co_await load;
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(), fmt::format("{0} Exception: {1}", failure, Describe(e)));
    }
}

} // namespace ZiBPlatform::Managers
