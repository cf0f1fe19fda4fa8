/*
 * Gives managers separate number ranges, so that a reported code alone leads back to its source. A
 * manager returns its base from ErrorCode, as PersistentUserDataManager does with 508000, and the
 * error number and type are added to it. To read a code, take off the largest base not above it:
 * 535047 less 535000 leaves 47, which is error number 4 of type 7.
 */
#pragma once

namespace VIDazedize::Managers {

// The base of each manager's reported failure codes: base + 10 x error number + error type.
struct ManagerErrorCodes {
    // The error type has to stay below 10, or two failures share a code: number 2 with type 12 and
    // number 3 with type 2 both add 32. With a full thousand per base, numbers up to 99 fit, since
    // 99 and type 9 add 999. A new base needs a thousand that no entry here uses.
    static constexpr int Analytics = 501000;   // AnalyticsManager
    // Shared by the managers built on one base class, so the code alone does not tell which of
    // them failed.
    static constexpr int AppSettings = 502000; // the app settings managers (AppSettingsManagerBase)
    static constexpr int AppTrackingTransparency = 503000;       // AppTrackingTransparencyManager
    static constexpr int AudioManager = 504000;                  // AudioManager
    static constexpr int Authentication = 505000;                // AuthenticationManager
    // Error number 3 of type 2 in this manager is reported as 508032.
    static constexpr int PersistentUserData = 508000;            // PersistentUserDataManager
    static constexpr int CrashMonitoring = 509000;               // CrashMonitoringManager
    static constexpr int CustomerSupport = 511000;               // CustomerSupportManager
    static constexpr int DailyMission = 512000;                  // DailyMissionManager
    // Two managers report under this base, and their codes cannot be told apart by number.
    static constexpr int DeepLink = 513000;                      // DeepLinkManager and ZibDeepLinkManager
    static constexpr int ZibGameplayTutorialManager = 522000;    // ZibTutorialGameplayManager
    static constexpr int PachinkoManager = 523000;               // PachinkoManager
    static constexpr int ZibGameplayManager = 524000;            // ZibGameplayManager
    static constexpr int LiveOpLevelManager = 525000;            // LiveOpLevelManager
    static constexpr int FullTestZibGameplayManager = 526000;    // FullTestZibGameplayManager
    static constexpr int ZibLevelEditorGameplayManager = 527000; // ZibLevelEditorGameplayManager
    static constexpr int GameManager = 528000;                   // GameManager
    static constexpr int NetworkTimeManager = 529000;            // NetworkTimeManager
    static constexpr int GDPRManager = 532000;                   // GDPRManager
    static constexpr int LifecycleEventsManager = 533000;        // LifecycleEventsManager
    static constexpr int NotificationManager = 534000;           // NotificationManager
    // The constant and the class have different names here: codes from 535000 lead to
    // InAppPurchaseManager.
    static constexpr int PaymentsManager = 535000;               // InAppPurchaseManager
    static constexpr int ToastsManager = 536000;                 // ToastsManager
    static constexpr int AgreementsManager = 537000;             // AgreementsManager
    static constexpr int PopupsBlockerManager = 538000;          // PopupsBlockerManager
    static constexpr int RateUsManager = 539000;                 // RateUsManager
    static constexpr int Currencies = 540000;                    // CurrenciesManager
    static constexpr int DeviceRangeManager = 541000;            // DeviceRangeManager
    static constexpr int RewardsManager = 542000;                // RewardsManager
    static constexpr int PopupsManager = 543000;                 // PopupsManager
    // Another pair of differing names: search for ShortTermMetricManager, not for the constant's
    // name.
    static constexpr int TrackingManager = 544000;               // ShortTermMetricManager
    static constexpr int ScreensManager = 545000;                // ScreensManager
    static constexpr int UserDataManager = 546000;               // UserDataManager
    static constexpr int WebSocketManager = 547000;              // WebSocketManager
    static constexpr int NetworkManager = 548000;                // NetworkManager
    static constexpr int JourneyManager = 549000;                // JourneyManager
    static constexpr int SessionManager = 550000;                // SessionManager
    static constexpr int DailyLoginManager = 551000;             // DailyLoginManager
    static constexpr int BonusWheelManager = 552000;             // BonusWheelManager
    static constexpr int AdManager = 553000;                     // AdManager
    // Not a whole thousand. The next base is 555000, which leaves 900 codes: error number 89 with
    // type 9 gives 554999, the last one that fits.
    static constexpr int AdCooldownManager = 554100;             // AdCooldownManager
    static constexpr int LevelDataManager = 555000;              // LevelDataManager
    static constexpr int ThemeManager = 556000;                  // ThemeManager
    static constexpr int StoreExchangeManager = 557000;          // StoreExchangeManager
    static constexpr int PowerupManager = 558000;                // PowerupManager
    static constexpr int LevelRewardManager = 559000;            // LevelRewardManager
    static constexpr int FlyUpParticleManager = 560000;          // FlyUpParticleManager
    static constexpr int InternetConnectionManager = 561000;     // InternetConnectionManager
    static constexpr int TopBarManager = 562000;                 // TopBarManager
    // Separate from PersistentUserData at 508000, so failures of the two saved records stay
    // distinct.
    static constexpr int ZibPersistentData = 563000;             // ZibPersistentDataManager
    // Has its own base apart from LevelDataManager at 555000, so a code shows which of the two
    // level data managers failed.
    static constexpr int LevelDataManagerLocal = 564000;         // LevelDataManagerLocal
    static constexpr int LeagueManager = 565000;                 // LeaguesManager
    static constexpr int ABTestManager = 566000;                 // ABTestManager
    static constexpr int FirebaseManager = 567000;               // FirebaseManager
    static constexpr int PowerupOffersManager = 568000;          // PowerupOffersManager
    static constexpr int HapticsManager = 569000;                // HapticsManager
    // From here the bases are no longer consecutive thousands; the entries still rise in order,
    // which makes a duplicate easy to spot when one is added.
    static constexpr int VersionControlManager = 677000;         // VersionControlManager
    static constexpr int AssetsManager = 688000;                 // AssetsManager
    static constexpr int CRM = 699000;                           // CRMManager
};

} // namespace VIDazedize::Managers
