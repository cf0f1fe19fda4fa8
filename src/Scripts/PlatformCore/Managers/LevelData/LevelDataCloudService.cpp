/*
 * Fetches one page of level settings over HTTP and turns it into playable levels. The main thread
 * builds the URL, sends the request and checks the status and size; the body is then parsed, and
 * the boards are built on the thread pool. Conversion collects its error lines instead of logging
 * them, and they are logged once control is back on the main thread. A page that fails a check is
 * refused as a whole, whereas a level that fails to convert is merely left out.
 */
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataCloudService.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Gameplay/Models/GameboardData.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>
#include <utility>

namespace ZiBPlatform::Managers {

namespace {

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Utils::CustomLogger;

using VIDazedize::Managers::Bus;

void LogError(std::string_view text) {
    CustomLogger::LogError(typeid(LevelDataCloudService), text);
}

// The page as the HTTP layer reads it: shared, so handing it to the thread pool copies nothing, and null
// for a JSON null.
using PageAnswer = std::shared_ptr<LevelDataCloudService::Page>;

// Builds the level; each puzzle that fails adds its line to `errors` before the failure goes on.
LevelData BuildLevelData(const Models::ZIBLevelSettings& levelSettings, std::vector<std::string>& errors) {
    // Checks run from cheap to costly: number, list, then boards. One bad puzzle fails the whole
    // level, so a level is never returned with a board missing.
    LevelData levelData;
    if (!IsAcceptedLevelNumber(levelSettings.LevelNumber)) {
        throw Platform::ArgumentException(
            fmt::format("The level number is out of range ({0} to {1}).", MinLevelNumber, MaxLevelNumber));
    }
    levelData.LevelNumber = levelSettings.LevelNumber;
    if (!levelSettings.ZIBPuzzlesSettings) {
        throw Platform::NullReferenceException("The level has no puzzle list.");
    }
    // A level without boards would stall the gameplay on its first board: no level, so a fallback serves.
    if (levelSettings.ZIBPuzzlesSettings->empty()) {
        throw Platform::InvalidOperationException("The level has no puzzles.");
    }
    // Sorting pointers leaves the const input in its own order and copies no board text. Nulls are
    // rejected while collecting because the comparator below dereferences each entry. The pointers
    // are valid only as long as `levelSettings` is.
    std::vector<const Models::ZIBPuzzleSettings*> puzzles;
    puzzles.reserve(levelSettings.ZIBPuzzlesSettings->size());
    for (const auto& puzzle : *levelSettings.ZIBPuzzlesSettings) {
        if (!puzzle) {
            throw Platform::NullReferenceException("The level's puzzle list holds a null puzzle.");
        }
        puzzles.push_back(puzzle.get());
    }
    // Puzzles of one level usually share a level number: the backend's order decides then.
    std::stable_sort(puzzles.begin(), puzzles.end(),
                     [](const auto* a, const auto* b) { return a->LevelNumber < b->LevelNumber; });
    levelData.Gameboards.reserve(puzzles.size());
    for (const auto* puzzle : puzzles) {
        try {
            Gameplay::GameboardModel model;
            model.Name = puzzle->Name;
            model.PuzzleDifficulty = puzzle->PuzzleDifficulty;
            model.Themed = puzzle->Themed;
            model.FormatVersion = puzzle->FormatVersion;
            model.AllowedTime = puzzle->AllowedTime;
            model.SetupGameboardModel(Gameplay::GameboardData::FromJson(puzzle->PuzzleData));
            levelData.Gameboards.push_back(std::move(model));
        } catch (const std::exception& e) {
            // Kept as a line rather than logged here, since this may run on a pool thread. The
            // rethrown failure carries no puzzle index, so this line is what tells which board was
            // bad.
            errors.push_back(
                fmt::format("An exception occurred while adding new GameboardModel. InLevelIndex {0}. "
                            "Exception: {1}",
                            puzzle->InLevelIndex, Platform::DescribeException(e)));
            throw;
        }
    }
    return levelData;
}

std::string JoinLevelNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    }
    return text;
}

} // namespace

LevelDataCloudService::LevelDataCloudService(
    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levelDataSettings)
    : _levelDataSettings(std::move(levelDataSettings)) {
    // Refused here because the URL builder dereferences the settings without a check of its own.
    if (!_levelDataSettings) {
        throw Platform::ArgumentNullException("levelDataSettings");
    }
}

// A local 14:30 at UTC+2 is sent as 12:30, while an unspecified 14:30 stays 14:30 and is only
// marked as UTC. Without that mark the "O" form would end with no zone at all.
std::string LevelDataCloudService::LastCheckedText(const Platform::DateTime& lastChecked) {
    Platform::DateTime utc = lastChecked;
    switch (lastChecked.Kind()) {
    case Platform::DateTimeKind::Local:
        utc = lastChecked.ToUniversalTime();
        break;
    case Platform::DateTimeKind::Unspecified:
        // The stored time is UTC; a reader that lost the mark does not make it local.
        utc = Platform::DateTime::SpecifyKind(lastChecked, Platform::DateTimeKind::Utc);
        break;
    case Platform::DateTimeKind::Utc:
        break;
    }
    return utc.ToString("O");
}

std::string
LevelDataCloudService::LevelSettingsUrl(const std::string& userVersion, const std::string& startTheme,
                                        int currentLevel, int lastLoadedLevel, int pageSize,
                                        const std::optional<Platform::DateTime>& lastChecked) const {
    using Platform::Http::EscapeDataString;
    const std::string& endpoint = _levelDataSettings->GetLevelSettingsEndpoint;
    // A leading slash means a path on the configured backend; anything else is used as a full
    // address. The query is appended starting with "?", so the endpoint setting must not carry a
    // query itself.
    std::string url = !endpoint.empty() && endpoint.front() == '/'
                          ? VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress + endpoint
                          : endpoint;
    url += "?userVersion=" + EscapeDataString(userVersion);
    url += "&userStartTheme=" + EscapeDataString(startTheme);
    url += fmt::format("&userCurrentLevel={0}", currentLevel);
    // Zero or a negative number means "not given" and leaves the parameter out: with current level
    // 5, last loaded 0 and page size 20, the URL ends in "&userCurrentLevel=5&pageSize=20", plus
    // the time if there is one.
    if (lastLoadedLevel > 0) {
        url += fmt::format("&lastLoadedLevel={0}", lastLoadedLevel);
    }
    if (pageSize > 0) {
        url += fmt::format("&pageSize={0}", pageSize);
    }
    if (lastChecked) {
        url += "&lastChecked=" + EscapeDataString(LastCheckedText(*lastChecked));
    }
    return url;
}

LevelData LevelDataCloudService::CreateLevelData(const Models::ZIBLevelSettings& levelSettings) {
    std::vector<std::string> errors;
    try {
        return BuildLevelData(levelSettings, errors);
    } catch (...) {
        // Only puzzle failures leave lines here; a bad level number or an empty list reaches the
        // caller through the exception alone.
        for (const auto& error : errors) {
            LogError(error);
        }
        throw;
    }
}

// Takes the page by value so the caller can give up its ownership. A null page gives an empty
// result, and null entries are skipped without an error line. Each level is tried on its own: if
// level 7 of 6, 7 and 8 has an unreadable board, 6 and 8 are returned and two lines are recorded,
// one for the puzzle and one for the level.
LevelDataCloudService::ConvertedPage LevelDataCloudService::ConvertPage(std::shared_ptr<const Page> page) {
    ConvertedPage converted;
    if (!page) {
        return converted;
    }
    converted.Levels.reserve(page->size());
    for (const auto& levelSettings : *page) {
        if (!levelSettings) {
            continue;
        }
        try {
            converted.Levels.push_back(
                std::make_shared<LevelData>(BuildLevelData(*levelSettings, converted.Errors)));
            // Added after the level itself, so a failed conversion leaves no number behind and
            // both lists keep the same length.
            converted.ConvertedLevelNumbers.push_back(levelSettings->LevelNumber);
        } catch (const std::exception& e) {
            converted.Errors.push_back(fmt::format(
                "An exception occurred while adding new LevelData. LevelNumber {0}. Exception: {1}",
                levelSettings->LevelNumber, Platform::DescribeException(e)));
        }
    }
    // Sorted by level number while the number list keeps the page's order: a page of 12, 10, 11
    // gives levels 10, 11, 12 but is logged as [12, 10, 11].
    std::stable_sort(converted.Levels.begin(), converted.Levels.end(),
                     [](const auto& a, const auto& b) { return a->LevelNumber < b->LevelNumber; });
    return converted;
}

Platform::Task<LevelDataCloudService::LevelDataList> LevelDataCloudService::GetCloudLevels(
    std::string userVersion, std::string startTheme, int currentLevel, int lastLoadedLevel, int pageSize,
    std::optional<Platform::DateTime> lastChecked, Platform::CancellationToken owner) {
    Bus().Trigger(
        CoreEvents::Crash::Trigger_SendLogMessage,
        fmt::format("GetCloudLevels userVersion {0} startTheme {1} currentLevel {2} lastLoadedLevel {3} "
                    "pageSize {4} lastChecked {5}",
                    userVersion, startTheme, currentLevel, lastLoadedLevel, pageSize,
                    lastChecked ? lastChecked->ToString() : std::string()));
    auto dto = std::make_shared<VIDazedize::Network::APICallDto>();
    dto->Url =
        LevelSettingsUrl(userVersion, startTheme, currentLevel, lastLoadedLevel, pageSize, lastChecked);
    dto->RetryAmount = RequestRetryAmount;
    // The transfer itself stops at the page limit, rather than the whole answer being held first.
    dto->MaxResponseBytes = MaxPageBytes;

    dto->Type = VIDazedize::Network::WebRequestType::GET;

    const Platform::DateTime start = Platform::DateTime::UtcNow();
    // Assumed failed until a page has passed every check below, so a bad status, an empty body, an
    // oversized page, unreadable JSON and an exception all end on the same failure path. An empty
    // list does pass, and yields no levels without an error.
    bool hasFailed = true;
    PageAnswer answer;
    int levelCount = 0;
    try {
        auto request = VIDazedize::Network::Networking::Instance().SendWebRequestAsyncTaskShared(dto, owner);
        std::shared_ptr<VIDazedize::Network::ApiSuccessResult> shared = co_await request;
        VIDazedize::Network::ApiSuccessResult& result = *shared;
        const int status = static_cast<int>(result.StatusCode);
        if (!result.Message.empty() && status >= 200 && status <= 299) {
            // Bounded before it is read: what a page costs in time and memory grows with its size.
            if (result.Message.size() > MaxPageBytes) {
                LogError(fmt::format("Refused a level settings page of {0} bytes: at most {1} are read.",
                                     result.Message.size(), MaxPageBytes));
            } else {
                // Scoped, so the page's only owner afterwards is `answer`, freed where it is converted.
                auto read =
                    VIDazedize::Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<PageAnswer>(
                        std::exchange(result.Message, std::string()));
                std::pair<bool, PageAnswer> page = co_await read;
                if (page.first && page.second) {
                    // Set before the limit check so that a refused page still reports its size:
                    // 101 levels give a LevelCount of 101 with HasFailed true, while a body
                    // refused for its bytes reports 0. The clamp keeps the narrowing to int in
                    // range.
                    levelCount = static_cast<int>(std::min<size_t>(page.second->size(), INT_MAX));
                    if (page.second->size() > MaxPageLevels) {
                        LogError(
                            fmt::format("Refused a level settings page of {0} levels: at most {1} are kept.",
                                        page.second->size(), MaxPageLevels));
                    } else {
                        hasFailed = false;
                        answer = std::move(page.second);
                    }
                }
            }
        }
    } catch (const Platform::OperationCanceledException&) {
        // Passed on before the event below is sent, so a cancelled request is not counted as a
        // failed one.
        throw;
    } catch (const std::exception& e) {
        LogError(fmt::format("An exception occurred while requesting level settings. Exception: {0}",
                             Platform::DescribeException(e)));
    }
    // Covers the request and the parsing of its answer, but not the board conversion that follows.
    // The event is sent before the throw so that failures are reported too.
    const double duration = (Platform::DateTime::UtcNow() - start).TotalSeconds();
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                  std::string(CoreAnalyticEvents::LevelData::GetLevelSettingsRequestComplete),
                  PropertyLogList{{"HasFailed", hasFailed},
                                  {"RequestDuration", static_cast<float>(duration)},
                                  {"LevelCount", levelCount}});
    if (hasFailed) {
        throw Platform::SystemException(FailedToDownloadMessage);
    }

    // The lambda captures the page and not `this`, as the service may be gone by now. Emptying the
    // capture lets the worker free the page when conversion ends, not the main thread.
    auto conversion = Platform::RunOnThreadPool([page = std::move(answer)]() mutable {
        return std::make_shared<ConvertedPage>(ConvertPage(std::exchange(page, nullptr)));
    });
    std::shared_ptr<ConvertedPage> converted = co_await conversion;
    for (const auto& error : converted->Errors) {
        LogError(error);
    }
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                  fmt::format("GetCloudLevels cloudLevelData.Count {0}, cloudLevelData [{1}]",
                              converted->Levels.size(), JoinLevelNumbers(converted->ConvertedLevelNumbers)));
    // The explicit move is needed because `Levels` is a member of a shared object, which
    // `co_return` would otherwise copy.
    co_return std::move(converted->Levels);
}

} // namespace ZiBPlatform::Managers
