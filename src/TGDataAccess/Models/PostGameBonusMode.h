#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/JourneyMode/VisualLayout.h"
#include "TGDataAccess/Models/VisualLayout.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A journey's bonus modes. Which class an element of a journey's list is read as is decided by
// ZiBPlatform::PostGameBonusModeConverter, never by its PostGameBonusModeType.
namespace TGDataAccess::Models {

enum class PostGameBonusModeType { None = 0, WinningMultiplierPostGameMode = 1, PachinkoGameMode = 2 };
JSON_ENUM(PostGameBonusModeType, None, WinningMultiplierPostGameMode, PachinkoGameMode)

struct PostGameBonusModeVisualLayout : Models::VisualLayout {
    std::string GameModeAssetKey;
    std::shared_ptr<JourneyMode::VisualLayoutAnimation> PostGameBonusModeAnimation;

    JSON_RECORD_DERIVED(PostGameBonusModeVisualLayout, Models::VisualLayout, GameModeAssetKey,
                        PostGameBonusModeAnimation)
};

struct PostGameBonusMode : BaseModelWithId {
    std::string Name;
    std::string Title;
    ::Platform::Decimal Weight;
    bool IsActive = false;
    // 1 for every class of the family: a machine is only taken up when its JSON says 2.
    Models::PostGameBonusModeType PostGameBonusModeType =
        Models::PostGameBonusModeType::WinningMultiplierPostGameMode;
    std::shared_ptr<Models::PostGameBonusModeVisualLayout> PostGameBonusModeVisualLayout;

    virtual ~PostGameBonusMode() = default;

    JSON_RECORD_DERIVED(PostGameBonusMode, BaseModelWithId, Name, Title, Weight, IsActive,
                        PostGameBonusModeType, PostGameBonusModeVisualLayout)
};

// Journeys never read it as such: their elements without "PachinkoBuckets" arrive as the base.
struct WinningMultiplierPostGameMode : PostGameBonusMode {
    std::vector<std::pair<int, int>> WinningMultipliers;
};

} // namespace TGDataAccess::Models
