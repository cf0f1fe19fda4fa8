#pragma once

#include "Platform/Runtime/DateTime.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/Models/ZIBLevelSettings.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Settings {
class LevelDataSettingsBase;
}

namespace ZiBPlatform::Managers {

// Asks the level backend for one page of level settings and turns each level of it into the runtime
// `LevelData`. Owned by the level data manager, which decides what to ask for and keeps the results.
//
// Threads: call on the main thread; the awaitable resumes there. The page is read and its board texts are
// converted on the thread pool, so the main thread only builds the URL, hands the page over and reports.
// The settings object must outlive the service; only its `GetLevelSettingsEndpoint` is read, at each call.
class LevelDataCloudService {
public:
    static constexpr int RequestRetryAmount = 3;
    static constexpr const char* FailedToDownloadMessage = "Failed to download level data. Result is null";
    // A page beyond these is refused whole (logged) and fails like a failed download, so the fallback runs.
    static constexpr size_t MaxPageLevels = 100;
    static constexpr size_t MaxPageBytes = 4u * 1024u * 1024u;

    explicit LevelDataCloudService(
        std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levelDataSettings);

    // Shared so that awaiting the page, keeping its levels and handing them on never copies the boards. The
    // levels are not changed after conversion, so a holder may read them on any thread.
    using LevelDataList = std::vector<std::shared_ptr<LevelData>>;

    // One page of levels, sorted by `LevelNumber` ascending (equal numbers keep the answer's order).
    // `lastLoadedLevel` and `pageSize` are sent only when above 0, `lastChecked` only when given (as UTC).
    // Fails with Platform::SystemException(FailedToDownloadMessage) when the page cannot be fetched, is not
    // a list of levels or is beyond MaxPageLevels or MaxPageBytes; a level that cannot be converted (no
    // boards, a number outside MinLevelNumber..MaxLevelNumber, a board that does not read) is logged and
    // left out.
    // The service may be destroyed while a page is awaited: nothing of it is used after the request is sent.
    // `owner`: the asking manager's token; once it is cancelled the page ends as cancelled, unreported.
    Platform::Task<LevelDataList> GetCloudLevels(std::string userVersion, std::string startTheme,
                                                 int currentLevel, int lastLoadedLevel, int pageSize,
                                                 std::optional<Platform::DateTime> lastChecked,
                                                 Platform::CancellationToken owner = {});

    // The level with its boards in play order; throws when it has no boards, its number is out of range or
    // a puzzle's board cannot be read (after logging it).
    static LevelData CreateLevelData(const Models::ZIBLevelSettings& levelSettings);

    // The page request's address: the endpoint (on the configured backend host when it is a path) and the
    // query, every value percent-encoded.
    std::string LevelSettingsUrl(const std::string& userVersion, const std::string& startTheme,
                                 int currentLevel, int lastLoadedLevel, int pageSize,
                                 const std::optional<Platform::DateTime>& lastChecked) const;

    // What the thread pool makes of a page: the converted levels (sorted), their numbers in conversion order
    // and the error lines to log. Safe on any thread: it touches nothing but its argument.
    using Page = std::vector<std::shared_ptr<Models::ZIBLevelSettings>>;
    struct ConvertedPage {
        LevelDataList Levels;
        std::vector<int> ConvertedLevelNumbers;
        std::vector<std::string> Errors;
    };
    static ConvertedPage ConvertPage(std::shared_ptr<const Page> page);

    // The text a last-checked time is sent as: the round-trip form in UTC (a time without a zone is taken as
    // UTC, a local one converted).
    static std::string LastCheckedText(const Platform::DateTime& lastChecked);

private:
    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> _levelDataSettings;
};

} // namespace ZiBPlatform::Managers
