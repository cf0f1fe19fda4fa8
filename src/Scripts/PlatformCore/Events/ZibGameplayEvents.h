/*
 * Gives the board's events one set of compile-time constants, so code that names a key by its
 * member gets the same text everywhere. Each text is the path of enclosing structs plus the
 * member's name, joined by dots, so a key's nesting shows in its text. Names start with Request_
 * or Trigger_, and that prefix is part of the text too. The structs hold no mutable state, and
 * nothing has to be set up or called in order.
 */
#pragma once

#include "Core/Managers/EventManager/EventKey.h"

namespace ZiBPlatform::Events {

// The board engine's bus keys: the game's second holder beside ZiBPlatformEvents, with nested holders for
// the boosters and tutorials. The texts are fixed exactly as written (the doubled underscore of
// "Request__WasAdWatchedBeforeMatch" and "LightingZap" included) and compare exactly.
struct ZibGameplayEvents {
    // The members are static constexpr, which C++17 makes implicitly inline, so many source files
    // can include this header and share one object per key with no separate definition. A key is
    // constant-initialised and so ready before any dynamic initialiser runs. The literal converts
    // to EventKey implicitly, so that conversion has to stay usable in constant expressions.
    static constexpr VIDazedize::Managers::EventKey Request_ActiveEnvironmentalModifier =
        "ZibGameplayEvents.Request_ActiveEnvironmentalModifier";
    static constexpr VIDazedize::Managers::EventKey Request_BoardTime = "ZibGameplayEvents.Request_BoardTime";
    // The text carries the spelling Enviroment, as the member does, while
    // Request_ActiveEnvironmentalModifier has the second n. A search for one spelling misses the
    // other, and changing it in the text makes a different key.
    static constexpr VIDazedize::Managers::EventKey Request_EnviromentEffectActive =
        "ZibGameplayEvents.Request_EnviromentEffectActive";
    static constexpr VIDazedize::Managers::EventKey Request_IsPaused = "ZibGameplayEvents.Request_IsPaused";
    static constexpr VIDazedize::Managers::EventKey Request_WindDirection =
        "ZibGameplayEvents.Request_WindDirection";
    static constexpr VIDazedize::Managers::EventKey Request__WasAdWatchedBeforeMatch =
        "ZibGameplayEvents.Request__WasAdWatchedBeforeMatch";
    static constexpr VIDazedize::Managers::EventKey Trigger_ActiveScrewChanged =
        "ZibGameplayEvents.Trigger_ActiveScrewChanged";
    static constexpr VIDazedize::Managers::EventKey Trigger_AfterPhysicsPieceRemoved =
        "ZibGameplayEvents.Trigger_AfterPhysicsPieceRemoved";
    static constexpr VIDazedize::Managers::EventKey Trigger_AfterScrewPlaced =
        "ZibGameplayEvents.Trigger_AfterScrewPlaced";
    static constexpr VIDazedize::Managers::EventKey Trigger_BeforeScrewPlaced =
        "ZibGameplayEvents.Trigger_BeforeScrewPlaced";
    static constexpr VIDazedize::Managers::EventKey Trigger_BoardTimeChanged =
        "ZibGameplayEvents.Trigger_BoardTimeChanged";
    static constexpr VIDazedize::Managers::EventKey Trigger_DestroyComboIncrement =
        "ZibGameplayEvents.Trigger_DestroyComboIncrement";
    static constexpr VIDazedize::Managers::EventKey Trigger_DestroyComboReset =
        "ZibGameplayEvents.Trigger_DestroyComboReset";
    static constexpr VIDazedize::Managers::EventKey Trigger_DisableTime =
        "ZibGameplayEvents.Trigger_DisableTime";
    // Only the prefix tells this text from that of Request_EnviromentEffectActive, so dropping the
    // prefix from both would merge two keys.
    static constexpr VIDazedize::Managers::EventKey Trigger_EnviromentEffectActive =
        "ZibGameplayEvents.Trigger_EnviromentEffectActive";
    static constexpr VIDazedize::Managers::EventKey Trigger_Initialize =
        "ZibGameplayEvents.Trigger_Initialize";
    static constexpr VIDazedize::Managers::EventKey Trigger_OutOfMovesChanged =
        "ZibGameplayEvents.Trigger_OutOfMovesChanged";
    static constexpr VIDazedize::Managers::EventKey Trigger_PauseGame = "ZibGameplayEvents.Trigger_PauseGame";
    static constexpr VIDazedize::Managers::EventKey Trigger_ResumeGame =
        "ZibGameplayEvents.Trigger_ResumeGame";
    // Begins with the whole text of Trigger_ResumeGame, so a prefix match would take one for the
    // other; the full text has to be compared.
    static constexpr VIDazedize::Managers::EventKey Trigger_ResumeGameAfterAdTooltip =
        "ZibGameplayEvents.Trigger_ResumeGameAfterAdTooltip";
    static constexpr VIDazedize::Managers::EventKey Trigger_ShowPuzzleComplete =
        "ZibGameplayEvents.Trigger_ShowPuzzleComplete";
    static constexpr VIDazedize::Managers::EventKey Trigger_ShowSkipLevelAd =
        "ZibGameplayEvents.Trigger_ShowSkipLevelAd";
    static constexpr VIDazedize::Managers::EventKey Trigger_WindChangedDirection =
        "ZibGameplayEvents.Trigger_WindChangedDirection";

    // Adds a Boosters segment: Trigger_HammerStart has the text
    // "ZibGameplayEvents.Boosters.Trigger_HammerStart". Moving a key to the outer struct means
    // changing its text to keep the pattern, and that makes it a different key for whatever still
    // holds the old text.
    struct Boosters {
        static constexpr VIDazedize::Managers::EventKey Request_DisplayAdditionalTime =
            "ZibGameplayEvents.Boosters.Request_DisplayAdditionalTime";
        static constexpr VIDazedize::Managers::EventKey Request_HammerEnabled =
            "ZibGameplayEvents.Boosters.Request_HammerEnabled";
        static constexpr VIDazedize::Managers::EventKey Request_IsRemovePhysicsPieceOn =
            "ZibGameplayEvents.Boosters.Request_IsRemovePhysicsPieceOn";
        // Not a second name for Request_RemoveScrewEnabled: the texts are unequal, so On and
        // Enabled stay two separate requests.
        static constexpr VIDazedize::Managers::EventKey Request_IsRemoveScrewOn =
            "ZibGameplayEvents.Boosters.Request_IsRemoveScrewOn";
        static constexpr VIDazedize::Managers::EventKey Request_RemoveScrewEnabled =
            "ZibGameplayEvents.Boosters.Request_RemoveScrewEnabled";
        static constexpr VIDazedize::Managers::EventKey Request_UndoEnabled =
            "ZibGameplayEvents.Boosters.Request_UndoEnabled";
        // The lower-case p of powerup is in the text as well. Capitalising it in the member alone
        // breaks the match between name and text; capitalising it in the text changes the key.
        static constexpr VIDazedize::Managers::EventKey Request_UsageCountForpowerup =
            "ZibGameplayEvents.Boosters.Request_UsageCountForpowerup";
        static constexpr VIDazedize::Managers::EventKey Trigger_AddAdditionalTime =
            "ZibGameplayEvents.Boosters.Trigger_AddAdditionalTime";
        static constexpr VIDazedize::Managers::EventKey Trigger_HammerEnabledChanged =
            "ZibGameplayEvents.Boosters.Trigger_HammerEnabledChanged";
        static constexpr VIDazedize::Managers::EventKey Trigger_HammerEnd =
            "ZibGameplayEvents.Boosters.Trigger_HammerEnd";
        static constexpr VIDazedize::Managers::EventKey Trigger_HammerStart =
            "ZibGameplayEvents.Boosters.Trigger_HammerStart";
        static constexpr VIDazedize::Managers::EventKey Trigger_LightingZapStart =
            "ZibGameplayEvents.Boosters.Trigger_LightingZapStart";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnRemoveScrewButtonPressed =
            "ZibGameplayEvents.Boosters.Trigger_OnRemoveScrewButtonPressed";
        static constexpr VIDazedize::Managers::EventKey Trigger_RemoveScrewEnabledChanged =
            "ZibGameplayEvents.Boosters.Trigger_RemoveScrewEnabledChanged";
        static constexpr VIDazedize::Managers::EventKey Trigger_RemoveScrewEnd =
            "ZibGameplayEvents.Boosters.Trigger_RemoveScrewEnd";
        static constexpr VIDazedize::Managers::EventKey Trigger_RemoveScrewStart =
            "ZibGameplayEvents.Boosters.Trigger_RemoveScrewStart";
        static constexpr VIDazedize::Managers::EventKey Trigger_ReplayStart =
            "ZibGameplayEvents.Boosters.Trigger_ReplayStart";
        static constexpr VIDazedize::Managers::EventKey Trigger_SubtractAdditionalTime =
            "ZibGameplayEvents.Boosters.Trigger_SubtractAdditionalTime";
        static constexpr VIDazedize::Managers::EventKey Trigger_UndoEnabledChanged =
            "ZibGameplayEvents.Boosters.Trigger_UndoEnabledChanged";
        static constexpr VIDazedize::Managers::EventKey Trigger_UndoStart =
            "ZibGameplayEvents.Boosters.Trigger_UndoStart";
        static constexpr VIDazedize::Managers::EventKey Trigger_UnlockHole =
            "ZibGameplayEvents.Boosters.Trigger_UnlockHole";
        // The text of Trigger_UnlockHole is a full prefix of this one, so the ending Requested is
        // what keeps the two events apart.
        static constexpr VIDazedize::Managers::EventKey Trigger_UnlockHoleRequested =
            "ZibGameplayEvents.Boosters.Trigger_UnlockHoleRequested";
    };

    // Follows the same pattern with a Tutorials segment. The struct serves purely as a scope and
    // needs no instance, since its members are static: a key is reached as
    // ZibGameplayEvents::Tutorials::Request_AdTutorialForLevel.
    struct Tutorials {
        static constexpr VIDazedize::Managers::EventKey Request_AdTutorialForLevel =
            "ZibGameplayEvents.Tutorials.Request_AdTutorialForLevel";
        static constexpr VIDazedize::Managers::EventKey Trigger_AdTutorialCompleted =
            "ZibGameplayEvents.Tutorials.Trigger_AdTutorialCompleted";
    };
};

} // namespace ZiBPlatform::Events
