#pragma once

#include "Core/Managers/UI/Elements/ScreenBaseDTO.h"

#include <functional>
#include <memory>

namespace ZiBPlatform::Gameplay {
class GameboardScaler;
}

namespace ZiBPlatform::UI::Screens {

// What the full-test manager hands "FullTestGameplayScreen" for each board it shows.
class FullTestGameplayScreenDTO : public VIDazedize::UI::Managers::Screens::ScreenBaseDTO {
public:
    int LevelIndex = 0;
    // 0-based board index.
    int PuzzleIndex = 0;
    std::shared_ptr<Gameplay::GameboardScaler> GameboardScaler;
    // The screen calls it once it has fitted the board.
    std::function<void()> OnInitialized;
};

} // namespace ZiBPlatform::UI::Screens
