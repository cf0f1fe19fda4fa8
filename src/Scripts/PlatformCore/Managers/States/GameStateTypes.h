#pragma once

#include "Scripts/PlatformCore/Managers/States/IGameState.h"

namespace ZiBPlatform::States::GameStateTypes {

// Every application state class of the game, with the class it derives from. Each state class answers its
// entry from StateType().
inline constexpr GameStateType LoadingGameState{"ZiBPlatform.States.LoadingGameState"};
inline constexpr GameStateType LobbyState{"ZiBPlatform.States.LobbyState"};
// The level sessions' common base.
inline constexpr GameStateType GameState{"ZiBPlatform.States.GameState"};
inline constexpr GameStateType TravelGameState{"ZiBPlatform.States.TravelGameState", &GameState};
inline constexpr GameStateType LiveOpGameState{"ZiBPlatform.States.LiveOpGameState", &GameState};
inline constexpr GameStateType JourneyLiveOpGameState{"ZiBPlatform.States.JourneyLiveOpGameState",
                                                      &GameState};
inline constexpr GameStateType PachinkoState{"ZiBPlatform.States.PachinkoState"};
inline constexpr GameStateType ThemeTransitionState{"ZiBPlatform.States.ThemeTransitionState"};
inline constexpr GameStateType FullTestGameState{"ZiBPlatform.States.FullTestGameState"};

} // namespace ZiBPlatform::States::GameStateTypes
