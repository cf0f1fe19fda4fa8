#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace ZiBPlatform::Gameplay {
class Gameboard;
}

namespace ZiBPlatform::LevelEditor {

// Designer data of the editor scene: the name of the level the boards belong to and the boards. Carries
// data only.
class ZibLevelEditorContainer : public Platform::Component {
public:
    ZibLevelEditorContainer() = default;

    std::string _levelDataName;
    std::vector<std::shared_ptr<Gameplay::Gameboard>> _gameboards;
};

} // namespace ZiBPlatform::LevelEditor
