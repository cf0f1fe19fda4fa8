#pragma once

#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "TGDataAccess/Models/Theme.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VIDazedize::Settings {
class LevelDataSettingsBase;
}

namespace ZiBPlatform::PersistentData {
class ZiBPersistentUserDataDTO;
}

namespace ZiBPlatform::Managers {

// The game's travel themes. At start-up it fetches the theme list from the backend (or, when that answer
// fails, is empty or unreadable, reads the packaged list), orders it, moves a start theme forced by a deep
// link or a setting to the front, works out each theme's range of absolute level numbers, sets the current
// theme from the saved level and loads that theme's lobby background, game background and passport stamp.
// Afterwards it answers the theme questions of the bus, follows theme changes, counts the passport stamps
// of the current theme and pays a theme's passport prizes once.
//
// Bus keys: every listener and request handler is attached by the constructor, so deep-link notices and
// theme questions reach it while it is still starting ("PlatformEvents.Theme.*", the two deep-link
// notices, "PlatformEvents.User.Trigger_StartingThemeRecieved"). It asks the assets manager for the images
// ("AssetManager.Request_IsAssetAvailable", the awaited "AssetManager.Request_AwaitLoadSpriteAssetByKey"); a
// sprite is its key as the assets manager answers it, none an empty text.
//
// Threads: main thread only; the theme list is read from JSON on the thread pool. Set-up can be started
// by the start-up or by a late start theme; an image load started by a theme change may overlap one started
// by set-up, and the one that finishes last leaves its sprites.
class ThemeManager : public VIDazedize::Managers::BaseManager {
public:
    using ThemePtr = std::shared_ptr<TGDataAccess::Models::Theme>;
    using ThemeList = std::vector<ThemePtr>;

    static constexpr const char* LobbyBGLookupKey = "theme_{0}_lobbyBG";
    static constexpr const char* GameBGLookupKey = "theme_{0}_gameBG";
    static constexpr const char* StampLookupKey = "theme_{0}_stamp";
    static constexpr const char* PostcardLookupKey = "theme_{0}_postcard";
    static constexpr const char* ReplayModeAssetKey = "replay";
    static constexpr const char* GenericAssetKey = "generic";
    static constexpr std::string_view StartingThemeReceivedFromDeepLink =
        "AnalyticsEvent.Deeplink.Trigger_StartingThemeReceivedFromDeepLink";

    // The themes the game starts with when the backend's answer cannot be used (a packaged asset).
    static constexpr const char* PackagedThemesPath = "Themes/themes.json";
    // How long a first session waits for a start theme from a deep link, in unscaled frame time.
    static constexpr double DeeplinkWaitSeconds = 2.0;
    static constexpr int ThemeRequestRetryAmount = 3;
    // A theme answer beyond this is refused unread, like a failed call.
    static constexpr std::size_t MaxThemeListBytes = 1024 * 1024;
    // All themes together cover at most this many levels (the accepted level numbers), so no range
    // arithmetic can overflow.
    static constexpr long long MaxThemeLevels = 1'000'000;

    ThemeManager();
    ~ThemeManager() override;

    int ErrorCode() const override;
    // Cancels the deep-link wait, then disposes as every manager.
    bool Dispose() override;

    // Why a theme list cannot be used: a missing theme, a `LevelCount` below 1, an `Id` given twice, or more
    // levels in all than MaxThemeLevels; none when it can. An empty list has no problem here.
    static std::optional<std::string> FindListProblem(const ThemeList& themes);
    // The theme list of a JSON text: Platform::JsonException when it does not read, Platform::FormatException
    // when it reads but FindListProblem finds a problem.
    static ThemeList ReadThemeList(std::string_view json);
    // The image keys of a theme for the asset prefix (or "generic") and replay mode, in the order lobby,
    // game, stamp, postcard; an empty key stands for none.
    struct ImageKeys {
        std::string Lobby;
        std::string Game;
        std::string Stamp;
        std::string Postcard;
    };
    static ImageKeys ImageKeysFor(const std::string& prefix, bool replay);

    // --- state, for the game's own readers and tests
    const ThemeList& Themes() const noexcept { return _themes; }
    const std::map<std::string, int>& ThemeStartingIndexes() const noexcept { return _themeStartingIndexes; }
    const ThemePtr& StartTheme() const noexcept { return _startTheme; }
    const ThemePtr& CurrentTheme() const noexcept { return _currentTheme; }
    const std::string& CurrentLobbyBG() const noexcept { return _currentThemeLobbyBG; }
    const std::string& CurrentGameBG() const noexcept { return _currentThemeGameBG; }
    const std::string& CurrentStampSprite() const noexcept { return _currentStampSprite; }
    const std::string& PostcardAssetKey() const noexcept { return _postcardAssetKey; }
    bool IsWaitingOnDeeplink() const noexcept { return _waitingOnDeeplink; }
    // True while an image load is running.
    bool HasImageLoadsInFlight() const noexcept { return _imageLoadsInFlight > 0; }

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    using Record = PersistentData::ZiBPersistentUserDataDTO;

    // Counts an image load while it runs (main thread).
    struct ImageLoad {
        explicit ImageLoad(ThemeManager& manager) : manager(manager) { ++manager._imageLoadsInFlight; }
        ~ImageLoad() { --manager._imageLoadsInFlight; }
        ImageLoad(const ImageLoad&) = delete;
        ImageLoad& operator=(const ImageLoad&) = delete;
        ThemeManager& manager;
    };

    std::shared_ptr<ThemeManager> Self();
    static Platform::Task<> InternalInitialize(std::shared_ptr<ThemeManager> self);
    // The list to play with: the backend's, or else the packaged one; none (after its error report) when
    // neither serves.
    static Platform::Task<std::optional<ThemeList>> LoadThemes(std::shared_ptr<ThemeManager> self);
    static Platform::Task<std::pair<bool, ThemeList>> FetchThemes(std::shared_ptr<ThemeManager> self);
    static Platform::Task<> SetupThemes(std::shared_ptr<ThemeManager> self);
    static Platform::Task<> LoadThemeImages(std::shared_ptr<ThemeManager> self, bool replay);
    // The sprite for the new key (none for an empty key or a failed load); the old key is released after
    // a load that did not fail.
    static Platform::Task<std::string> LoadImage(std::shared_ptr<ThemeManager> self, std::string oldKey,
                                                 std::string newKey);
    std::string ThemeUrl() const;

    void OrderThemesAndSetRanges(Record& record, bool isFirstSession);
    void RecomputeRanges();
    void ForceStartTheme(const std::string& overrideStartTheme);
    void UpdateCurrentTheme(int level, bool replay);
    void SetCurrentTheme(ThemePtr theme, bool replay);
    ThemePtr ThemeForLevel(int level) const;
    // The first absolute level of the theme; ArgumentException for an id of no theme.
    int StartingIndexOf(const std::string& themeId) const;
    void SendStartingThemeAnalytics(bool localOverride, const std::string& startingTheme,
                                    bool isFirstSession);
    bool TryClaimThemePassportPrize(int position);
    int PassportStampsAwardedForCurrentTheme() const;
    void CancelDeeplinkWait();
    bool IsFirstSession() const;
    std::shared_ptr<Record> SavedRecord() const;

    // Listeners.
    void OnUpdateTheme(const Platform::ArgsPtr& args);
    void OnDeepLink(const Platform::ArgsPtr& args);
    void OnStartingThemeReceived(const Platform::ArgsPtr& args);
    void StartingThemeReceived(const std::string& startingTheme);
    void KeepStartingTheme(const std::string& startingTheme);
    // Request handlers.
    Platform::Value RequestThemeData(const Platform::ArgsPtr& args);
    Platform::Value RequestStartThemeData(const Platform::ArgsPtr& args);
    Platform::Value RequestThemeDataForLevel(const Platform::ArgsPtr& args);
    Platform::Value RequestCurrentThemeData(const Platform::ArgsPtr& args);
    Platform::Value RequestCurrentLobbyBG(const Platform::ArgsPtr& args);
    Platform::Value RequestCurrentGameBG(const Platform::ArgsPtr& args);
    Platform::Value RequestCurrentStamp(const Platform::ArgsPtr& args);
    Platform::Value RequestCurrentPostcard(const Platform::ArgsPtr& args);
    Platform::Value RequestThemeAtIndex(const Platform::ArgsPtr& args);
    Platform::Value RequestWillThemeChangeOnNextLevel(const Platform::ArgsPtr& args);
    Platform::Value RequestTryClaimThemePassportPrize(const Platform::ArgsPtr& args);
    Platform::Value RequestPassportStampsAwardedForCurrentTheme(const Platform::ArgsPtr& args);
    Platform::Value RequestStartingIndexForTheme(const Platform::ArgsPtr& args);

    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> _levelDataSettings;
    ThemeList _themes;
    std::map<std::string, int> _themeStartingIndexes;
    ThemePtr _startTheme;
    ThemePtr _currentTheme;
    std::string _currentThemeLobbyBG;
    std::string _currentThemeGameBG;
    std::string _currentStampSprite;
    std::string _lobbyAssetKey;
    std::string _gameAssetKey;
    std::string _stampAssetKey;
    std::string _postcardAssetKey;
    bool _deeplinkReceived = false;
    bool _waitingOnDeeplink = false;
    bool _themeSetupStarted = false;
    bool _previousReplayModeActive = false;
    Platform::CancellationTokenSource _deeplinkDelayTokenSource;
    int _imageLoadsInFlight = 0;
};

} // namespace ZiBPlatform::Managers
