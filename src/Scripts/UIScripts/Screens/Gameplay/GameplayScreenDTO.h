#pragma once

#include "Core/Managers/UI/Elements/ScreenBaseDTO.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <functional>
#include <memory>
#include <vector>

namespace ZiBPlatform::Gameplay {
class GameboardScaler;
}

namespace ZiBPlatform::UI::Screens {

// What the gameplay manager hands the gameplay screen ("GameplayScreen", or "GameplayScreenFTUE" on the
// first board of the first-time level) for each puzzle.
class GameplayScreenDTO : public VIDazedize::UI::Managers::Screens::ScreenBaseDTO {
public:
    bool IsLevelEditorMode = false;
    int LevelIndex = 0;
    // 1 or more shows a progress bar instead of the level label.
    int ProgressTarget = -1;
    int PuzzleIndex = 0;
    // Seconds left when the screen opens.
    float BoardTime = 0;
    std::vector<TGDataAccess::Models::FeaturePrize> LevelRewards;
    ZiBPlatform::Managers::LevelData LevelData;
    std::shared_ptr<Gameplay::GameboardScaler> GameboardScaler;
    // The screen calls it once it has initialised.
    std::function<void()> OnInitialized;
};

} // namespace ZiBPlatform::UI::Screens
