/*
 * Writes a prize's text and picks its chest picture, skipping a widget that isn't bound.
 */
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionPrizeSlot.h"

#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/UiUtils/ImageSpriteSwitcher.h"

namespace ZiBPlatform::UI::Modular::DailyMission {

void DailyMissionPrizeSlot::Setup(const std::string& text) {
    if (_value) {
        _value->SetText(text);
    }
}

void DailyMissionPrizeSlot::SetChest(VIDazedize::DailyMission::DailyMissionChestType chestType) {
    if (_imageSpriteSwitcher && !_imageSpriteSwitcher->IsDestroyed()) {
        // The enumerator's numeric value is the sprite index, so reordering the chest types
        // changes which picture appears.
        _imageSpriteSwitcher->SetIndex(static_cast<int>(chestType));
    }
}

} // namespace ZiBPlatform::UI::Modular::DailyMission
