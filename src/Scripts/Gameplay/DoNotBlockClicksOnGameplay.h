#pragma once

#include "Platform/Scene/Component.h"

namespace ZiBPlatform::Gameplay {

// Marks a UI element (and everything below it) that must not stop taps from reaching the board.
class DoNotBlockClicksOnGameplay : public Platform::Component {
public:
    DoNotBlockClicksOnGameplay() = default;
};

} // namespace ZiBPlatform::Gameplay
