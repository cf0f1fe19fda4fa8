#pragma once

#include <array>
#include <string>
#include <string_view>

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

inline constexpr std::array<std::string_view, 36> AudioTypeIdNames{
    "Null",
    "SFX_ButtonPress",
    "SFX_PopupOpen",
    "SFX_Coin",
    "SFX_Ticket",
    "SFX_WinCelebration",
    "SFX_Unscrew",
    "SFX_ScrewIn",
    "SFX_TimeRunningOut",
    "SFX_DifficultySpike",
    "SFX_BlockFall",
    "SFX_Booster_Hammer",
    "SFX_Booster_LightningCharge",
    "SFX_Booster_LightningStrike",
    "SFX_Booster_RemoveScrew",
    "SFX_Booster_TimeAdded",
    "Music_Game",
    "Music_Lobby",
    "Transition_Complete_SE",
    "Transition_Music_SE",
    "Transition_Notebook_SE",
    "Transition_Plane_SE",
    "Transition_Stamp_SE",
    "Transition_Whoosh_SE",
    "SFX_League_Joining",
    "SFX_League_Multiplier_Hit",
    "SFX_Leaderboard_Swoosh",
    "SFX_Slot_Change",
    "SFX_Slot_Updated",
    "SFX_League_Show",
    "SFX_League_Confetti",
    "SFX_BonusWheel_Appear",
    "SFX_BonusWheel_Celebrate",
    "SFX_BonusWheel_Spin",
    "SFX_Pachinko_Plink",
    "SFX_Pachinko_Win",
};

// The member's name, which is also the asset key of its sound event; a value that is no member gives its
// number's text, as the managed runtime's enum text does.
inline std::string ToString(AudioTypeId id) {
    const auto value = static_cast<int>(id);
    if (value >= 0 && static_cast<std::size_t>(value) < AudioTypeIdNames.size()) {
        return std::string(AudioTypeIdNames[static_cast<std::size_t>(value)]);
    }
    return std::to_string(value);
}

} // namespace VIDazedize::Settings::Audio
