// The settings start at the game's size: parse the server's answer, fold and merge it into the stored copy,
// build the lookup table and every category object (about 40 categories).
#include "Core/Settings/AppSettingsBase.h"
#include "Core/Settings/ServerAppSettings.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Settings/ZiBAppSettings.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using VIDazedize::Settings::AppSettingsBase;
using VIDazedize::Settings::AppSettingsObject;
using VIDazedize::Settings::ServerAppSettings;

// Exposes the category build the settings manager runs.
class BenchSettings : public ZiBPlatform::Core::Settings::ZiBAppSettings {
public:
    // The table is replaced by a fresh one before it is filled, so nothing from the previous
    // iteration's build carries over. The category objects are built last, once the table holds
    // the new list. Deriving from the app settings gives access to the members used here.
    void Build(const std::vector<AppSettingsObject>& list) {
        _serverAppSettings = ServerAppSettings();
        _serverAppSettings.Initialize(list);
        InitializeCustomSettingsObjects();
    }
};

// Forty names at twenty keys each make an answer of 800 settings. The names go into the JSON text
// unescaped, so an entry must not contain a quote or a backslash.
const char* kCategories[] = {
    "LevelDataSettings",
    "VersionControlSettings",
    "PaymentsSettings",
    "LocationSettings",
    "AnalyticsSettings",
    "CrashMonitoringSettings",
    "AssetsManagerSettings",
    "RewardsSettings",
    "CurrencySettings",
    "MatchmakingSettings",
    "URLSettings",
    "UserDataSettings",
    "ABTests",
    "LocalNotificationsSettings",
    "PushNotificationSettings",
    "AuthenticationSettings",
    "PopupsSettings",
    "CustomerSupportSettings",
    "GeneralAppSettings",
    "PlatformSessionSettings",
    "FTUESettings",
    "InternetConnectionSettings",
    "CRMSettings",
    "RateUsSettings",
    "Leagues",
    "Journey",
    "Pachinko",
    "EventSystemInputSettings",
    "BingoAppSettings",
    "GameDebugSettings",
    "AdSettings",
    "WebSocketSettings",
    "DailyMissionSettings",
    "DeviceRangeSettings",
    "ZiBGameplaySettings",
    "ZiBPowerupSettings",
    "Extra1",
    "Extra2",
    "Extra3",
    "Extra4",
};

// An answer of every category with twenty keys each, values as text the way the server sends them.
std::string MakeAnswer() {
    std::string json = "[";
    bool firstCategory = true;
    for (const char* category : kCategories) {
        // The comma goes in front of every category but the first, since JSON allows none after
        // the last.
        json += firstCategory ? "" : ",";
        firstCategory = false;
        json += std::string(R"({"CategoryName":")") + category + R"(","AppSettings":[)";
        for (int key = 0; key < 20; ++key) {
            json += key ? "," : "";
            // For key 3 this writes a Key of "Key3" and a Value of "21", the number kept in quotes
            // as text.
            json += R"({"Key":"Key)" + std::to_string(key) + R"(","Value":")" + std::to_string(key * 7) +
                    R"(","LastUpdated":"2026-01-01T00:00:00Z"})";
        }
        json += "]}";
    }
    return json + "]";
}

void BM_ParseMergeAndBuildFortyCategories(benchmark::State& state) {
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    const std::string answer = MakeAnswer();
    // The stored copy comes from the same answer, so the merge meets categories and keys it
    // already has, not an empty store. It is prepared once, outside the timed loop.
    const auto stored = AppSettingsBase::Normalised(
        Platform::JsonSerializer::Deserialize<std::vector<AppSettingsObject>>(answer));
    BenchSettings settings;
    for (auto _ : state) {
        // The parse is repeated in each iteration because it is part of the measured work, and
        // because the list is moved away into Normalised below.
        auto serverList = Platform::JsonSerializer::Deserialize<std::vector<AppSettingsObject>>(answer);
        // Merge writes into its first argument, so it gets a copy and the stored list stays the
        // same for every iteration. The time of this copy is counted too.
        auto merged = stored;
        AppSettingsBase::Merge(merged, AppSettingsBase::Normalised(std::move(serverList)));
        settings.Build(merged);
        benchmark::DoNotOptimize(settings.GameplaySettings);
    }
    // The rate is in bytes of answer text, but the time behind it covers the copy, merge and build
    // as well as the parse.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(answer.size()));
    Platform::Console::Reset();
}
BENCHMARK(BM_ParseMergeAndBuildFortyCategories)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
