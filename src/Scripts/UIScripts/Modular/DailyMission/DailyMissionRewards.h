#pragma once

#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class SceneObject;
} // namespace Platform

namespace ZiBPlatform::UI::Modular::DailyMission {

class DailyMissionPrizeSlot;

// The prize slots of a mission's rewards and the plus signs between them, gathered for the popup that
// fills them; it does nothing itself. Bound by templates; owned by its scene object; main thread.
class DailyMissionRewards : public Platform::Component {
public:
    // --- set on the template
    std::shared_ptr<DailyMissionPrizeSlot> _cashPrizeSlot;
    std::shared_ptr<DailyMissionPrizeSlot> _diamondsPrizeSlot;
    std::shared_ptr<DailyMissionPrizeSlot> _chestPrizeSlot;
    bool _setPlusSigns = true;
    std::shared_ptr<Platform::SceneObject> _cashPlusSign;
    std::shared_ptr<Platform::SceneObject> _chestPlusSign;
};

} // namespace ZiBPlatform::UI::Modular::DailyMission
