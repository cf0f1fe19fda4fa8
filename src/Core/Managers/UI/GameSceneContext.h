#pragma once

namespace VIDazedize::UI::Managers::Screens {

// Where the player is, as flags: a screen push may change it, and popups allow a set of them.
enum class GameSceneContext {
    None = 0,
    Tutorial = 1,
    Lobby = 2,
    Matchmaking = 4,
    Game = 8,
    All = 15,
};

constexpr GameSceneContext operator|(GameSceneContext a, GameSceneContext b) {
    return static_cast<GameSceneContext>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr GameSceneContext operator&(GameSceneContext a, GameSceneContext b) {
    return static_cast<GameSceneContext>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr GameSceneContext operator~(GameSceneContext a) {
    return static_cast<GameSceneContext>(~static_cast<int>(a));
}

} // namespace VIDazedize::UI::Managers::Screens
