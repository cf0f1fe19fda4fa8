#pragma once

namespace VIDazedize::Settings::Audio {

// The game's sounds; a member's name is the asset key of its sound event. 16 and 17 are music tracks.
enum class AudioTypeId {
    Null = 0,
    SFX_ButtonPress = 1,
    SFX_PopupOpen = 2,
    SFX_Coin = 3,
    SFX_Ticket = 4,
    SFX_WinCelebration = 5,
    SFX_Unscrew = 6,
    SFX_ScrewIn = 7,
    SFX_TimeRunningOut = 8,
    SFX_DifficultySpike = 9,
    SFX_BlockFall = 10,
    SFX_Booster_Hammer = 11,
    SFX_Booster_LightningCharge = 12,
    SFX_Booster_LightningStrike = 13,
    SFX_Booster_RemoveScrew = 14,
    SFX_Booster_TimeAdded = 15,
    Music_Game = 16,
    Music_Lobby = 17,
    Transition_Complete_SE = 18,
    Transition_Music_SE = 19,
    Transition_Notebook_SE = 20,
    Transition_Plane_SE = 21,
    Transition_Stamp_SE = 22,
    Transition_Whoosh_SE = 23,
    SFX_League_Joining = 24,
    SFX_League_Multiplier_Hit = 25,
    SFX_Leaderboard_Swoosh = 26,
    SFX_Slot_Change = 27,
    SFX_Slot_Updated = 28,
    SFX_League_Show = 29,
    SFX_League_Confetti = 30,
    SFX_BonusWheel_Appear = 31,
    SFX_BonusWheel_Celebrate = 32,
    SFX_BonusWheel_Spin = 33,
    SFX_Pachinko_Plink = 34,
    SFX_Pachinko_Win = 35,
};

} // namespace VIDazedize::Settings::Audio
