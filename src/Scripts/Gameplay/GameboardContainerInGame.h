#pragma once

#include "Scripts/Gameplay/FadeableSpriteSceneObject.h"

namespace ZiBPlatform {

// The component on the root of the in-game board container: the gameplay manager fades the whole board
// through it.
class GameboardContainerInGame : public FadeableSpriteSceneObject {
public:
    GameboardContainerInGame() = default;
};

} // namespace ZiBPlatform
