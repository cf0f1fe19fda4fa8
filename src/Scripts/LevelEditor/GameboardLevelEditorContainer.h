#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform::Gameplay {
class Gameboard;
class GameboardScaler;
} // namespace ZiBPlatform::Gameplay

namespace ZiBPlatform::LevelEditor {

// The level editor scene's board container: its scaler, the boards laid out under it and a layout
// preview of the gameplay screen, which is hidden once the scene plays. Its fields are set when the scene
// is built; main thread only.
class GameboardLevelEditorContainer : public Platform::Component {
public:
    GameboardLevelEditorContainer() = default;

    // The preview's object (the gameplay screen's own component is not part of this scene).
    std::shared_ptr<Platform::SceneObject> _localGameplayScreen;
    std::shared_ptr<Gameplay::GameboardScaler> _gameboardScaler;
    std::vector<std::shared_ptr<Gameplay::Gameboard>> _gameboards;

    const std::vector<std::shared_ptr<Gameplay::Gameboard>>& Gameboards() const noexcept {
        return _gameboards;
    }

protected:
    void Awake() override;
};

} // namespace ZiBPlatform::LevelEditor
