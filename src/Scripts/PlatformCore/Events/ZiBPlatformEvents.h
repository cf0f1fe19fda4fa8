/*
 * Defines compile-time constants that pair a C++ name with the text of an event bus key, and
 * collects them in one array of string views. The nested structs serve purely as name scopes and
 * hold no state. A mistyped constant fails to compile, whereas a mistyped text would quietly be a
 * different key, which is why code should go through the constants. The holder a constant sits in
 * and the group written in its text are independent, so when adding a key compare its full text
 * with the whole catalogue and not just with its neighbours.
 */
#pragma once

#include "Core/Managers/EventManager/EventKey.h"

#include <string_view>

namespace ZiBPlatform::Events {

// The game's own bus keys, grouped by area in nested holders; the framework's keys live in
// VIDazedize::Events::CoreEvents. Firers and handlers use the constants, never the text. The texts are
// fixed exactly as written, irregular ones included (a holder whose keys sit in another group, a name that
// differs from its key's last segment, "Recieved", a lower-case letter inside a word, a key without its
// "Trigger_" part): they must never be "fixed". Keys compare exactly, case included.
struct ZiBPlatformEvents {
    // The only keys here whose text does not begin with "PlatformEvents.": they start with the
    // holder's own name, followed by a manager segment. Anything that selects the game's keys by
    // the common prefix would miss these two.
    struct ZiBPlatformAppSettings {
        static constexpr VIDazedize::Managers::EventKey Request_GetGameplaySettings =
            "ZiBPlatformAppSettings.ZiBAppSettingsManager.Request_GetGameplaySettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetPowerupSettings =
            "ZiBPlatformAppSettings.ZiBAppSettingsManager.Request_GetPowerupSettings";
    };

    // The text belongs to the "PlatformEvents.User." group, so it shares its range of names with
    // the User holder below and a new key there must not repeat it.
    struct Deeplink {
        // The spelling is the same in the constant and in the text. Text written with "Received"
        // would be another key and would not match this one.
        static constexpr VIDazedize::Managers::EventKey Trigger_StartingThemeRecieved =
            "PlatformEvents.User.Trigger_StartingThemeRecieved";
    };

    // Mostly pairs: a Trigger_SetX key stands beside a Request_X key for the same value, as with
    // Trigger_SetCurrentLevel and Request_CurrentLevel. The two halves are separate keys, so a
    // change to one text does not carry over to the other.
    struct User {
        static constexpr VIDazedize::Managers::EventKey Trigger_SetCurrentLevel =
            "PlatformEvents.User.Trigger_SetCurrentLevel";
        static constexpr VIDazedize::Managers::EventKey Request_CurrentLevel =
            "PlatformEvents.User.Request_CurrentLevel";
        // Replay mode has its own level keys, distinct from the CurrentLevel pair above; using one
        // pair in place of the other compiles without complaint.
        static constexpr VIDazedize::Managers::EventKey Trigger_SetCurrentReplayModeLevel =
            "PlatformEvents.User.Trigger_SetCurrentReplayModeLevel";
        static constexpr VIDazedize::Managers::EventKey Request_CurrentReplayModeLevel =
            "PlatformEvents.User.Request_CurrentReplayModeLevel";
        static constexpr VIDazedize::Managers::EventKey Trigger_SetIsReplayModeActive =
            "PlatformEvents.User.Trigger_SetIsReplayModeActive";
        // Not the same key as Game::Request_GetIsReplayModeActive, which has "Get" in its name and
        // sits in the Game group. A handler registered for one does not match the other.
        static constexpr VIDazedize::Managers::EventKey Request_IsReplayModeActive =
            "PlatformEvents.User.Request_IsReplayModeActive";
        // Has no Trigger_Set partner in this holder, unlike the other requests here.
        static constexpr VIDazedize::Managers::EventKey Request_ReplayRank =
            "PlatformEvents.User.Request_ReplayRank";
        static constexpr VIDazedize::Managers::EventKey Trigger_SetHasSeenSnowFeatureFtuePopup =
            "PlatformEvents.User.Trigger_SetHasSeenSnowFeatureFtuePopup";
        static constexpr VIDazedize::Managers::EventKey Request_HasSeenSnowFeatureFtuePopup =
            "PlatformEvents.User.Request_HasSeenSnowFeatureFtuePopup";
        static constexpr VIDazedize::Managers::EventKey Trigger_SetHasSeenIceFeatureFtuePopup =
            "PlatformEvents.User.Trigger_SetHasSeenIceFeatureFtuePopup";
        static constexpr VIDazedize::Managers::EventKey Request_HasSeenIceFeatureFtuePopup =
            "PlatformEvents.User.Request_HasSeenIceFeatureFtuePopup";
    };

    // The "PlatformEvents.LobbyActions." group is not used by this holder alone: SharedActions and
    // LevelManager also put their texts in it, so a new text must differ from theirs as well.
    struct LobbyActions {
        static constexpr VIDazedize::Managers::EventKey Trigger_PlayLeagueLiveOpLevel =
            "PlatformEvents.LobbyActions.Trigger_PlayLeagueLiveOpLevel";
        static constexpr VIDazedize::Managers::EventKey Trigger_PlayJourneyLiveOpLevel =
            "PlatformEvents.LobbyActions.Trigger_PlayJourneyLiveOpLevel";
        static constexpr VIDazedize::Managers::EventKey Trigger_PlayCurrentLevel =
            "PlatformEvents.LobbyActions.Trigger_PlayCurrentLevel";
        // GameActions has a constant of the same name. The texts differ in their group,
        // LobbyActions here and Game there, so the holder's name in front of the constant decides
        // which key is meant.
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenSettings =
            "PlatformEvents.LobbyActions.Trigger_OpenSettings";
        // The text ends in "Trigger_OpenMap", without "Screen". Searching for the constant's name
        // will not find the text, nor the other way round.
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenMapScreen =
            "PlatformEvents.LobbyActions.Trigger_OpenMap";
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenBonusWheel =
            "PlatformEvents.LobbyActions.Trigger_OpenBonusWheel";
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenDailyLogin =
            "PlatformEvents.LobbyActions.Trigger_OpenDailyLogin";
        // Name and text agree, but neither has the "Open" that the neighbouring keys carry, so do
        // not expect a Trigger_OpenPassportScreen.
        static constexpr VIDazedize::Managers::EventKey Trigger_PassportScreen =
            "PlatformEvents.LobbyActions.Trigger_PassportScreen";
    };

    // Despite the holder's name, the text is in the LobbyActions group; there is no
    // "SharedActions" segment in any key.
    struct SharedActions {
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenCustomerSupport =
            "PlatformEvents.LobbyActions.Trigger_OpenCustomerSupport";
    };

    // These texts are in the "PlatformEvents.Game." group, which the Game and Shop holders use
    // too. The three must not give the same last segment to different keys.
    struct GameActions {
        static constexpr VIDazedize::Managers::EventKey Trigger_GoBackToLobby =
            "PlatformEvents.Game.Trigger_GoBackToLobby";
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenGamePause =
            "PlatformEvents.Game.Trigger_OpenGamePause";
        // The in-game counterpart of LobbyActions::Trigger_OpenSettings, and a separate key: a
        // handler for both places has to register for both constants.
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenSettings =
            "PlatformEvents.Game.Trigger_OpenSettings";
    };

    // The texts use the LobbyActions group, so no key contains "LevelManager". Filtering a log by
    // the holder's name finds none of them.
    struct LevelManager {
        static constexpr VIDazedize::Managers::EventKey Trigger_SwapLevelIndex =
            "PlatformEvents.LobbyActions.Trigger_SwapLevelIndex";
        static constexpr VIDazedize::Managers::EventKey Request_LevelDataFromIndex =
            "PlatformEvents.LobbyActions.Request_LevelDataFromIndex";
        // Differs from the key above just by "Local", so check which of the two is meant when
        // reading or copying a call.
        static constexpr VIDazedize::Managers::EventKey Request_LocalLevelDataFromIndex =
            "PlatformEvents.LobbyActions.Request_LocalLevelDataFromIndex";
    };

    // Texts here stay in the "PlatformEvents.Theme." group, and most end in the constant's own
    // name. The exceptions are marked below, because a text rebuilt from the constant's name would
    // be wrong for them.
    struct Theme {
        static constexpr VIDazedize::Managers::EventKey Request_ThemeData =
            "PlatformEvents.Theme.Request_ThemeData";
        // One of three similar requests: Request_ThemeData, Request_StartThemeData and
        // Request_CurrentThemeData differ by a single word and are unrelated as far as key
        // comparison goes.
        static constexpr VIDazedize::Managers::EventKey Request_StartThemeData =
            "PlatformEvents.Theme.Request_StartThemeData";
        // Easily confused with two others in this holder: Trigger_ThemeHasChanged, which lacks
        // "Start", and Request_StartThemeHasChangedTask, which is a request and ends in "Task".
        static constexpr VIDazedize::Managers::EventKey Trigger_StartThemeHasChanged =
            "PlatformEvents.Theme.Trigger_StartThemeHasChanged";
        static constexpr VIDazedize::Managers::EventKey Request_CurrentThemeData =
            "PlatformEvents.Theme.Request_CurrentThemeData";
        static constexpr VIDazedize::Managers::EventKey Request_ThemeDataForLevel =
            "PlatformEvents.Theme.Request_ThemeDataForLevel";
        static constexpr VIDazedize::Managers::EventKey Request_CurrentLobbyBG =
            "PlatformEvents.Theme.Request_CurrentLobbyBG";
        // Game::Request_GameBG is a different key with a similar name, without "Current" and in
        // the Game group.
        static constexpr VIDazedize::Managers::EventKey Request_CurrentGameBG =
            "PlatformEvents.Theme.Request_CurrentGameBG";
        static constexpr VIDazedize::Managers::EventKey Request_ThemeAtIndex =
            "PlatformEvents.Theme.Request_ThemeAtIndex";
        static constexpr VIDazedize::Managers::EventKey Request_CurrentStamp =
            "PlatformEvents.Theme.Request_CurrentStamp";
        // The text stops at "Request_CurrentPostcard"; the "AssetKey" part exists in the
        // constant's name alone.
        static constexpr VIDazedize::Managers::EventKey Request_CurrentPostcardAssetKey =
            "PlatformEvents.Theme.Request_CurrentPostcard";
        static constexpr VIDazedize::Managers::EventKey Trigger_UpdateTheme =
            "PlatformEvents.Theme.Trigger_UpdateTheme";
        static constexpr VIDazedize::Managers::EventKey Trigger_ThemeHasChanged =
            "PlatformEvents.Theme.Trigger_ThemeHasChanged";
        // The text reads "ThemeImagesHaveChanged", plural and without "Lobby", so in a log it
        // looks like a key for both images. The game image has its own key, just below.
        static constexpr VIDazedize::Managers::EventKey Trigger_ThemeLobbyImageHasChanged =
            "PlatformEvents.Theme.Trigger_ThemeImagesHaveChanged";
        // This one follows its name exactly, so the irregular text of the lobby key above is no
        // pattern for it.
        static constexpr VIDazedize::Managers::EventKey Trigger_ThemeGameImageHasChanged =
            "PlatformEvents.Theme.Trigger_ThemeGameImageHasChanged";
        static constexpr VIDazedize::Managers::EventKey Request_WillThemeChangeOnNextLevel =
            "PlatformEvents.Theme.Request_WillThemeChangeOnNextLevel";
        // The text has a lower-case "t" in "Claimtheme" while the constant has a capital. As
        // comparison is case-sensitive, text typed from the constant's name would not match.
        static constexpr VIDazedize::Managers::EventKey Request_TryClaimThemePassportPrize =
            "PlatformEvents.Theme.Request_TryClaimthemePassportPrize";
        static constexpr VIDazedize::Managers::EventKey Trigger_TransitionFinished =
            "PlatformEvents.Theme.Trigger_TransitionFinished";
        static constexpr VIDazedize::Managers::EventKey Request_PassportStampsAwardedForCurrentTheme =
            "PlatformEvents.Theme.Request_PassportStampsAwardedForCurrentTheme";
        static constexpr VIDazedize::Managers::EventKey Request_StartingIndexForTheme =
            "PlatformEvents.Theme.Request_StartingIndexForTheme";
        // A key of its own beside Trigger_StartThemeHasChanged; the two texts differ in both the
        // prefix and the "Task" ending.
        static constexpr VIDazedize::Managers::EventKey Request_StartThemeHasChangedTask =
            "PlatformEvents.Theme.Request_StartThemeHasChangedTask";
    };

    // A regular holder: each text is "PlatformEvents.Powerups." followed by the constant's name,
    // which makes it a good pattern for new keys.
    struct Powerups {
        static constexpr VIDazedize::Managers::EventKey Request_PowerupData =
            "PlatformEvents.Powerups.Request_PowerupData";
        // Three keys concern the current sales offer, named for viewing it, requesting it and its
        // update. They share most of their wording, so go by the first word after the prefix.
        static constexpr VIDazedize::Managers::EventKey Trigger_ViewCurrentPowerupSalesOffer =
            "PlatformEvents.Powerups.Trigger_ViewCurrentPowerupSalesOffer";
        static constexpr VIDazedize::Managers::EventKey Request_CurrentPowerupSalesOffer =
            "PlatformEvents.Powerups.Request_CurrentPowerupSalesOffer";
        static constexpr VIDazedize::Managers::EventKey Trigger_PowerupSalesOfferUpdated =
            "PlatformEvents.Powerups.Trigger_PowerupSalesOfferUpdated";
    };

    // The text is in the Game group, not a Shop group, so it must stay distinct from the keys of
    // Game and GameActions.
    struct Shop {
        static constexpr VIDazedize::Managers::EventKey Trigger_ShopExchangeParticlesFinished =
            "PlatformEvents.Game.Trigger_ShopExchangeParticlesFinished";
    };

    // The largest user of the "PlatformEvents.Game." group, shared with GameActions and Shop.
    // Before adding a key, look for its last segment in those two holders as well.
    struct Game {
        static constexpr VIDazedize::Managers::EventKey Trigger_HideAdTooltip =
            "PlatformEvents.Game.Trigger_HideAdTooltip";
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowAdTooltip =
            "PlatformEvents.Game.Trigger_ShowAdTooltip";
        static constexpr VIDazedize::Managers::EventKey Trigger_EndFullTest =
            "PlatformEvents.Game.Trigger_EndFullTest";
        // Fired by the full-test state once it is current (the full-test flag is up), so the level data
        // switches to its full-test paging only for a walk that really started.
        static constexpr VIDazedize::Managers::EventKey Trigger_FullTestModeStarted =
            "PlatformEvents.Game.Trigger_FullTestModeStarted";
        static constexpr VIDazedize::Managers::EventKey Trigger_CompleteCurrentLevel =
            "PlatformEvents.Game.Trigger_CompleteCurrentLevel";
        static constexpr VIDazedize::Managers::EventKey Trigger_HandleNextGame =
            "PlatformEvents.Game.Trigger_HandleNextGame";
        // Both Request_GetIs and plain Request_Is forms occur in this holder, as in Request_IsFTUE
        // below, so the exact name cannot be guessed from a neighbour.
        static constexpr VIDazedize::Managers::EventKey Request_GetIsFullTestModeActive =
            "PlatformEvents.Game.Request_GetIsFullTestModeActive";
        static constexpr VIDazedize::Managers::EventKey Request_FullTestCurrentGameLevel =
            "PlatformEvents.Game.Request_FullTestCurrentGameLevel";
        // The request form of Trigger_ReplayModeStateChanged further down, with an added "Get".
        // They are two keys, and registering for one does not cover the other.
        static constexpr VIDazedize::Managers::EventKey Request_GetReplayModeStateChanged =
            "PlatformEvents.Game.Request_GetReplayModeStateChanged";
        static constexpr VIDazedize::Managers::EventKey Request_IsFTUE = "PlatformEvents.Game.Request_IsFTUE";
        static constexpr VIDazedize::Managers::EventKey Request_GetIsReplayModeActive =
            "PlatformEvents.Game.Request_GetIsReplayModeActive";
        static constexpr VIDazedize::Managers::EventKey Trigger_ReplayModeStateChanged =
            "PlatformEvents.Game.Trigger_ReplayModeStateChanged";
        static constexpr VIDazedize::Managers::EventKey Trigger_ReplayModeStartedPopupClose =
            "PlatformEvents.Game.Trigger_ReplayModeStartedPopupClose";
        static constexpr VIDazedize::Managers::EventKey Trigger_DifficultyIncreasePopupShown =
            "PlatformEvents.Game.Trigger_DifficultyIncreasePopupShown";
        static constexpr VIDazedize::Managers::EventKey Trigger_AdditionalTimeBought =
            "PlatformEvents.Game.Trigger_AdditionalTimeBought";
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowScrewPowerupTooltip =
            "PlatformEvents.Game.Trigger_ShowScrewPowerupTooltip";
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowUnlockableHoleTooltip =
            "PlatformEvents.Game.Trigger_ShowUnlockableHoleTooltip";
        // The text ends in "BoulderFX" with no "Trigger_" before it, so code that tells triggers
        // from requests by the text's last segment would not recognise it.
        static constexpr VIDazedize::Managers::EventKey Trigger_BoulderFX = "PlatformEvents.Game.BoulderFX";
        // The lower-case "is" appears in the constant and in the text alike, so the two agree with
        // each other.
        static constexpr VIDazedize::Managers::EventKey Request_GetisTravelGameplay =
            "PlatformEvents.Game.Request_GetisTravelGameplay";
        static constexpr VIDazedize::Managers::EventKey Request_GameplayType =
            "PlatformEvents.Game.Request_GameplayType";
        // The text of Request_GameplayType is the beginning of this one. Whole-text comparison
        // keeps them apart, while a prefix search would return both.
        static constexpr VIDazedize::Managers::EventKey Request_GameplayTypeID =
            "PlatformEvents.Game.Request_GameplayTypeID";
        static constexpr VIDazedize::Managers::EventKey Request_GameBG = "PlatformEvents.Game.Request_GameBG";
        static constexpr VIDazedize::Managers::EventKey Request_GameProgressTarget =
            "PlatformEvents.Game.Request_GameProgressTarget";
        // A key, not to be confused with the LevelRewards holder below, which groups other keys
        // and has no text of its own.
        static constexpr VIDazedize::Managers::EventKey Request_LevelRewards =
            "PlatformEvents.Game.Request_LevelRewards";
        // The text has a lower-case "u" in "unlockableHole", unlike both the constant and the text
        // of Trigger_ShowUnlockableHoleTooltip.
        static constexpr VIDazedize::Managers::EventKey Request_UnlockableHolePosition =
            "PlatformEvents.Game.Request_unlockableHolePosition";
    };

    // Holds only its nested holders.
    struct LevelRewards {
        // The nested holder's name follows "PlatformEvents." directly: the texts have no
        // "LevelRewards" segment, although the constants are reached through
        // LevelRewards::LevelChest.
        struct LevelChest {
            static constexpr VIDazedize::Managers::EventKey Request_ClaimLevelChest =
                "PlatformEvents.LevelChest.Request_ClaimLevelChest";
            // The text of this key is also the start of the next one, which adds "Target"; only a
            // comparison of the full text separates the streak from its target.
            static constexpr VIDazedize::Managers::EventKey Request_LevelChestStreak =
                "PlatformEvents.LevelChest.Request_LevelChestStreak";
            static constexpr VIDazedize::Managers::EventKey Request_LevelChestStreakTarget =
                "PlatformEvents.LevelChest.Request_LevelChestStreakTarget";
            static constexpr VIDazedize::Managers::EventKey Trigger_LevelChestParticlesFinished =
                "PlatformEvents.LevelChest.Trigger_LevelChestParticlesFinished";
        };

        // As with LevelChest, the outer holder is missing from the texts, which begin
        // "PlatformEvents.LevelStreakPowerups.".
        struct LevelStreakPowerups {
            static constexpr VIDazedize::Managers::EventKey Request_LevelStreak =
                "PlatformEvents.LevelStreakPowerups.Request_LevelStreak";
            static constexpr VIDazedize::Managers::EventKey Request_PotentialPowerups =
                "PlatformEvents.LevelStreakPowerups.Request_PotentialPowerups";
        };

        // The holder and the text's group are singular, "AccumulatedPowerup", but the key itself
        // ends in the plural. Both forms have to be kept in the text.
        struct AccumulatedPowerup {
            static constexpr VIDazedize::Managers::EventKey Request_AccumulatedPowerups =
                "PlatformEvents.AccumulatedPowerup.Request_AccumulatedPowerups";
        };
    };

    // Two of the four texts here differ from their constants in the last segment, so read the text
    // itself when following a key through a log.
    struct Particles {
        // The constant speaks of an attempt to show, the text of "CreateCurrencyFlyup". They name
        // the same key, and the text is what appears wherever keys are printed.
        static constexpr VIDazedize::Managers::EventKey Request_AttemptToShowCurrencyFlyup =
            "PlatformEvents.Particles.Request_CreateCurrencyFlyup";
        static constexpr VIDazedize::Managers::EventKey Trigger_AttractorChanged =
            "PlatformEvents.Particles.Trigger_AttractorChanged";
        // The text ends in "ParticleCanvas", without the constant's "Transform".
        static constexpr VIDazedize::Managers::EventKey Request_ParticleCanvasTransform =
            "PlatformEvents.Particles.Request_ParticleCanvas";
        // The last constant declared, and so also the last entry of AllKeys. A key added after it
        // belongs after it in that list too, to keep both in the same order.
        static constexpr VIDazedize::Managers::EventKey Request_AreParticlesAnimatedTask =
            "PlatformEvents.Particles.Request_AreParticlesAnimatedTask";
    };

    // Every key above, in declaration order, for checks over the whole catalogue. A new key goes here too.
    static constexpr std::string_view AllKeys[] = {
        ZiBPlatformAppSettings::Request_GetGameplaySettings,
        ZiBPlatformAppSettings::Request_GetPowerupSettings,
        Deeplink::Trigger_StartingThemeRecieved,
        User::Trigger_SetCurrentLevel,
        User::Request_CurrentLevel,
        User::Trigger_SetCurrentReplayModeLevel,
        User::Request_CurrentReplayModeLevel,
        User::Trigger_SetIsReplayModeActive,
        User::Request_IsReplayModeActive,
        User::Request_ReplayRank,
        User::Trigger_SetHasSeenSnowFeatureFtuePopup,
        User::Request_HasSeenSnowFeatureFtuePopup,
        User::Trigger_SetHasSeenIceFeatureFtuePopup,
        User::Request_HasSeenIceFeatureFtuePopup,
        LobbyActions::Trigger_PlayLeagueLiveOpLevel,
        LobbyActions::Trigger_PlayJourneyLiveOpLevel,
        LobbyActions::Trigger_PlayCurrentLevel,
        LobbyActions::Trigger_OpenSettings,
        LobbyActions::Trigger_OpenMapScreen,
        LobbyActions::Trigger_OpenBonusWheel,
        LobbyActions::Trigger_OpenDailyLogin,
        LobbyActions::Trigger_PassportScreen,
        SharedActions::Trigger_OpenCustomerSupport,
        GameActions::Trigger_GoBackToLobby,
        GameActions::Trigger_OpenGamePause,
        GameActions::Trigger_OpenSettings,
        LevelManager::Trigger_SwapLevelIndex,
        LevelManager::Request_LevelDataFromIndex,
        LevelManager::Request_LocalLevelDataFromIndex,
        Theme::Request_ThemeData,
        Theme::Request_StartThemeData,
        Theme::Trigger_StartThemeHasChanged,
        Theme::Request_CurrentThemeData,
        Theme::Request_ThemeDataForLevel,
        Theme::Request_CurrentLobbyBG,
        Theme::Request_CurrentGameBG,
        Theme::Request_ThemeAtIndex,
        Theme::Request_CurrentStamp,
        Theme::Request_CurrentPostcardAssetKey,
        Theme::Trigger_UpdateTheme,
        Theme::Trigger_ThemeHasChanged,
        Theme::Trigger_ThemeLobbyImageHasChanged,
        Theme::Trigger_ThemeGameImageHasChanged,
        Theme::Request_WillThemeChangeOnNextLevel,
        Theme::Request_TryClaimThemePassportPrize,
        Theme::Trigger_TransitionFinished,
        Theme::Request_PassportStampsAwardedForCurrentTheme,
        Theme::Request_StartingIndexForTheme,
        Theme::Request_StartThemeHasChangedTask,
        Powerups::Request_PowerupData,
        Powerups::Trigger_ViewCurrentPowerupSalesOffer,
        Powerups::Request_CurrentPowerupSalesOffer,
        Powerups::Trigger_PowerupSalesOfferUpdated,
        Shop::Trigger_ShopExchangeParticlesFinished,
        Game::Trigger_HideAdTooltip,
        Game::Trigger_ShowAdTooltip,
        Game::Trigger_EndFullTest,
        Game::Trigger_FullTestModeStarted,
        Game::Trigger_CompleteCurrentLevel,
        Game::Trigger_HandleNextGame,
        Game::Request_GetIsFullTestModeActive,
        Game::Request_FullTestCurrentGameLevel,
        Game::Request_GetReplayModeStateChanged,
        Game::Request_IsFTUE,
        Game::Request_GetIsReplayModeActive,
        Game::Trigger_ReplayModeStateChanged,
        Game::Trigger_ReplayModeStartedPopupClose,
        Game::Trigger_DifficultyIncreasePopupShown,
        Game::Trigger_AdditionalTimeBought,
        Game::Trigger_ShowScrewPowerupTooltip,
        Game::Trigger_ShowUnlockableHoleTooltip,
        Game::Trigger_BoulderFX,
        Game::Request_GetisTravelGameplay,
        Game::Request_GameplayType,
        Game::Request_GameplayTypeID,
        Game::Request_GameBG,
        Game::Request_GameProgressTarget,
        Game::Request_LevelRewards,
        Game::Request_UnlockableHolePosition,
        LevelRewards::LevelChest::Request_ClaimLevelChest,
        LevelRewards::LevelChest::Request_LevelChestStreak,
        LevelRewards::LevelChest::Request_LevelChestStreakTarget,
        LevelRewards::LevelChest::Trigger_LevelChestParticlesFinished,
        LevelRewards::LevelStreakPowerups::Request_LevelStreak,
        LevelRewards::LevelStreakPowerups::Request_PotentialPowerups,
        LevelRewards::AccumulatedPowerup::Request_AccumulatedPowerups,
        Particles::Request_AttemptToShowCurrencyFlyup,
        Particles::Trigger_AttractorChanged,
        Particles::Request_ParticleCanvasTransform,
        Particles::Request_AreParticlesAnimatedTask,
    };
};

} // namespace ZiBPlatform::Events
