#pragma once

#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>

namespace Platform::UI {
class Text;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {
class ImageSpriteSwitcher;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Modular::DailyMission {

// One prize of a mission's rewards: its amount as text and, for a chest, the chest's picture (one sprite
// per chest type, in the types' order). Bound by templates; owned by its scene object; main thread.
class DailyMissionPrizeSlot : public Platform::Component {
public:
    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _value;
    std::shared_ptr<Utils::ImageSpriteSwitcher> _imageSpriteSwitcher; // optional

    void Setup(const std::string& text);
    // Shows the chest type's picture; nothing without a switcher.
    void SetChest(VIDazedize::DailyMission::DailyMissionChestType chestType);
};

} // namespace ZiBPlatform::UI::Modular::DailyMission
