/*
 * Gives the framework one object to ask for game-specific values, plus fixed name tables that need
 * no object. The virtual getters answer with neutral defaults until a derived class overrides
 * them, while the nested structs hold compile-time constants. The engine-thread functions and the
 * haptic flag are static, so they are shared by the whole process whichever instance is in use.
 */
#pragma once

#include <string>
#include <thread>
#include <vector>

namespace VIDazedize::Core {

// The game-wide globals: the few game-specific constants the framework needs before anything runs (where
// files live, which backend to call), read through virtual properties the game's own class overrides, and
// the name catalogues kept beside them.
class GameGlobalsBase {
public:
    GameGlobalsBase();
    // Virtual, so a derived globals object can be destroyed through a pointer to this base.
    virtual ~GameGlobalsBase() = default;

    // The defaults from here on are empty, zero or false. None is pure virtual, so a forgotten
    // override still compiles and shows only as an empty value at run time.
    virtual std::string AppName() const { return {}; }
    // The text getters return by value, so an override may build its answer on each call; a
    // pointer taken from the result with c_str() dies with that temporary.
    virtual std::string BaseServerURL() const { return {}; }
    virtual std::string AppSettingsURL() const { return {}; }
    virtual std::string BackendAuthenticationEndpoint() const { return {}; }
    virtual std::string SharedAssetBundleURL() const { return {}; }
    virtual std::string GameboardUploadURL() const { return {}; }
    virtual std::string GameboardScreenshotsUploadURL() const { return {}; }
    virtual std::string OneSignalAppID() const { return {}; }
    virtual std::vector<std::string> IOSUniversalLinks() const { return {}; }
    // FakeUserId() does not look at this switch and answers with the configured id either way, so
    // callers have to test the switch first.
    virtual bool UseFakeUserId() const { return false; }
    // The fixed test user id UseFakeUserId selects (the build configuration's, 24 lowercase hexadecimal
    // digits).
    virtual std::string FakeUserId() const;
    virtual int AvatarCount() const { return 0; }
    // Empty by default and not tied to ScreenNames::GameplayScreen: an override has to return that
    // constant itself if it wants that screen.
    virtual std::string GameplayScreen() const { return {}; }
    virtual std::string FtueGameplayScreen() const { return {}; }
    // Separate from ScreenNames::ScreensToPreload(); overriding this does not change that list.
    virtual std::vector<std::string> AssetsToPreload() const { return {}; }
    // The base constructor does not call this, and a virtual call from there would not reach an
    // override anyway, so it has to be called on the finished object.
    virtual void Initialize() {}

    // The persistent-data folder: every local file of the system lives there.
    const std::string& CachePath() const noexcept { return _cachePath; }

    // This and the names below are plain character pointers: == between two of them compares
    // addresses, so compare the text through std::string.
    static constexpr const char* CoreVersion = "0.0.1";
    static constexpr const char* GlobalCurrencyISO = "USD";
    // Mutable and without a lock, unlike the engine thread record; it starts as true.
    static bool HapticFeedbackEnabled;

    // The engine's main thread, stored by the root engine's start.
    static void SetEngineThread(std::thread::id thread);
    // True on the stored thread; before one is stored, logs an error and answers false.
    static bool IsEngineThread();
    // Afterwards IsEngineThread() logs its error and answers false on every thread until a thread
    // is stored again.
    static void ResetEngineThreadForTests();

    // The text is the value that counts, and it does not always match the constant's name, so use
    // the constant rather than typing its name as a string.
    struct PopupNames {
        static constexpr const char* ModalPopup = "ModalPopup";
        static constexpr const char* ModalSmallPopup = "ModalSmallPopup";
        static constexpr const char* LoaderPopup = "LoaderPopup";
        static constexpr const char* NoInternetConnectionPopup = "NoInternetConnectionPopup";
        static constexpr const char* ApiErrorWithLoaderPopup = "ApiErrorWithLoaderPopup";
        static constexpr const char* BonusWheelPopup = "BonusWheelPopup";
        static constexpr const char* AllowNotificationsPopup = "AllowNotificationsPopup";
        static constexpr const char* UserAppTrackingPopup = "UserAppTrackingPopup";
        // The text leaves out "Reward".
        static constexpr const char* DailyLoginRewardPopup = "DailyLoginPopup";
        static constexpr const char* CustomerSupportPopup = "CustomerSupportPopup";
        static constexpr const char* ProfilePopup = "ProfilePopup";
        // The text is "FeedbackPopup", without the "RateUs" of the constant and of its neighbour
        // below.
        static constexpr const char* RateUsFeedbackPopup = "FeedbackPopup";
        static constexpr const char* RateUsPopup = "RateUsPopup";
        static constexpr const char* MustUpdatePopup = "MustUpdatePopup";
        // The text ends in "PopUp" with a capital U; a case-sensitive lookup for "GenericCRMPopup"
        // misses it.
        static constexpr const char* GenericCRMPopup = "GenericCRMPopUp";
        static constexpr const char* CouldUpdatePopup = "CouldUpdatePopup";
        static constexpr const char* IAPSuccessPopup = "IAPSuccessPopup";
        static constexpr const char* PaymentProcessingPopup = "PaymentProcessingPopup";
        static constexpr const char* ExchangeSuccess = "ExchangeSuccessPopup";
        // The text is "ShopPopup", a different name from the "ShopScreen" that ScreenNames holds.
        static constexpr const char* InGameStore = "ShopPopup";
        static constexpr const char* BoosterPurchasePopup = "BoosterPurchasePopup";
        // Has no "Popup" ending, like the two InterstitialStage names below, so that ending cannot
        // be used to recognise a popup name.
        static constexpr const char* LevelStreakChestReward = "LevelStreakChestReward";
        static constexpr const char* AllLevelsCompletedPopup = "AllLevelsCompletedPopup";
        static constexpr const char* PassportInfoPopup = "PassportInfoPopup";
        static constexpr const char* VideoQuestPopup = "VideoQuestPopup";
        static constexpr const char* LeagueJoinPopup = "LeagueJoinPopup";
        static constexpr const char* LeagueEndedPopup = "LeagueEndedPopup";
        // The text drops "Weekly", whereas the liveops entry below keeps its qualifier.
        static constexpr const char* LeagueWeeklyLeaderboardPopup = "LeagueLeaderboardPopup";
        static constexpr const char* LeagueLiveopsLeaderboardPopup = "LeagueLiveopsLeaderboardPopup";
        static constexpr const char* LeaguePlacementPopup = "LeaguePlacementPopup";
        static constexpr const char* LeagueSelectShortPopup = "LeagueSelectShortPopup";
        static constexpr const char* LeagueSelectWeeklyPopup = "LeagueSelectWeeklyPopup";
        static constexpr const char* LeagueInfoPopup = "LeagueInfoPopup";
        static constexpr const char* ReplayModeStartedPopup = "ReplayModeStartedPopup";
        static constexpr const char* AdBlockerDetectedPopup = "AdBlockerDetectedPopup";
        static constexpr const char* LeagueMultiplierPopup = "LeagueMultiplierPopup";
        static constexpr const char* InterstitialStage1 = "InterstitialStage1";
        static constexpr const char* InterstitialStage2 = "InterstitialStage2";
        static constexpr const char* TurboChallengeInfoPopup = "TurboChallengeInfoPopup";
        static constexpr const char* SnowFeatureFtuePopup = "SnowFeatureFtuePopup";
        static constexpr const char* IceFeatureFtuePopup = "IceFeatureFtuePopup";
        static constexpr const char* PachinkoInfoPopup = "PachinkoInfoPopup";
        static constexpr const char* PachinkoJourneyHasEndedPopup = "";
        static constexpr const char* PachinkoJourneyCompletedPopup = "PachinkoJourneyCompletedPopup";
        static constexpr const char* PachinkoEventOverPopup = "PachinkoEventOverPopup";
    };
    struct ScreenNames {
        // The text is "LobbyScreen", without "Game".
        static constexpr const char* GameLobbyScreen = "LobbyScreen";
        static constexpr const char* PassportScreen = "PassportScreen";
        static constexpr const char* ShopScreen = "ShopScreen";
        static constexpr const char* GameplayScreen = "GameplayScreen";
        static constexpr const char* GameplayScreenFTUE = "GameplayScreenFTUE";
        // Screens loaded ahead of their first use; none.
        static const std::vector<std::string>& ScreensToPreload();
    };
    struct ToastNames {
        static constexpr const char* CardCollectionChestWonToast = "CardCollectionChestWonToast";
        static constexpr const char* DailyMissionToast = "DailyMissionToast";
        static constexpr const char* DailySingleMissionToast = "DailySingleMissionToast";
        static constexpr const char* GameWonToast = "GameWonToast";
        static constexpr const char* HealthMonitorToast = "HealthMonitorToast";
    };
    struct ContentNames {
        static constexpr const char* DailyMissionContent = "DailyMissionContent";
        static constexpr const char* SuperSquareChallengeContent = "SuperSquareChallengeContent";
        static constexpr const char* SuperLineChallengeContent = "SuperLineChallengeContent";
        static constexpr const char* PickAndMixChallengeContent = "PickAndMixChallengeContent";
        static constexpr const char* HatTrickChallengeContent = "HatTrickChallengeContent";
        static constexpr const char* RubyRumbleChallengeContent = "RubyRumbleChallengeContent";
        static constexpr const char* SuperstarChallengeContent = "SuperstarChallengeContent";
        static constexpr const char* VideoQuestContent = "VideoQuestContent";
        static constexpr const char* DediroVuruzivavContent = "DediroVuruzivavContent";
    };
    // Empty here. A derived class that declares a struct of this name hides this one; nested types
    // are not overridden, so code naming the base still sees the empty one.
    struct DebugPopupNames {};
    struct HealthMonitorEventNames {
        static constexpr const char* StartScreenShown = "StartScreenShown";
        static constexpr const char* GameFullyLoaded = "GameFullyLoaded";
        static constexpr const char* LobbyStateFlow = "LobbyStateFlow";
        static constexpr const char* ManagerPrefix = "ManagerLoad_";
        static constexpr const char* CrmDisplayCountPrefix = "CRM_Cnt_";
        static constexpr const char* CrmFrequencyCooldownPrefix = "CRM_fCooldown_";
        // This prefix and the three below end without an underscore, so appended text follows
        // directly: "DGamesWon" with 3 appended reads "DGamesWon3", while "CRM_Cnt_" gives
        // "CRM_Cnt_3".
        static constexpr const char* SessionDiamondGamesWonPrefix = "DGamesWon";
        static constexpr const char* SessionRealMoneyGamesWonPrefix = "$GamesWon";
        static constexpr const char* SessionDiamondGamesStreakPrefix = "DGamesStreak";
        static constexpr const char* SessionRealMoneyGamesStreakPrefix = "$GamesStreak";
    };
    struct ConstantAudioSettings {
        static constexpr const char* PlayerPrefsPrefix = "AudioSavedVolume_";
        // Spelled like the start of the constants below: with "Music" appended it reads
        // "AudioMaxVolume_Music". Keep both spellings in step when renaming.
        static constexpr const char* ConstantPrefix = "AudioMaxVolume_";
        static constexpr float AudioMaxVolume_Music = 0.35f;
        static constexpr float AudioMaxVolume_LocalMusic = 0.35f;
        static constexpr float AudioMaxVolume_TransitionEffects = 0.35f;
        static constexpr float AudioMaxVolume_SoundEffects = 1.0f;
        static constexpr float AudioMaxVolume_SoundEffects2 = 1.0f;
        static constexpr float AudioMaxVolume_LocalSoundEffects = 1.0f;
        static constexpr float AudioMaxVolume_Voices = 1.0f;
    };
    // Both members hold the same text, so a comparison by text cannot tell them apart.
    // EngineEditorIgnoredMembers takes the address of Default, which singles out the member
    // itself; removing or renaming it breaks that list.
    struct AssetInfoCategory {
        static constexpr const char* Default = "NONE";
        static constexpr const char* None = "NONE";
    };

private:
    // Filled by the constructor and given no setter. CachePath() hands out a reference to it,
    // valid only as long as this object lives.
    std::string _cachePath;
};

} // namespace VIDazedize::Core
