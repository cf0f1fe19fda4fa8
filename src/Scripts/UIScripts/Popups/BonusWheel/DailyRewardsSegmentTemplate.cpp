/*
 * Shows one day of a rewards strip by writing its DTO into the slot's image and texts; the kept
 * DTO also marks the slot as initialized until Dispose clears it.
 */
#include "Scripts/UIScripts/Popups/BonusWheel/DailyRewardsSegmentTemplate.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

#include <fmt/format.h>

namespace VIDazedize::UI::Templates {

void DailyRewardsSegmentTemplate::Reset() {
    _image = GetComponent<Platform::UI::Image>();
}

void DailyRewardsSegmentTemplate::Initialize(const DailyRewardsSegmentDTO& dto) {
    _dto = dto;
    if (_image) {
        // Two flags pick one of four sprites: a final day still to come takes
        // _finalFutureDaySprite, an ordinary reached day _currentOrPastDaySprite.
        if (dto.CurrentOrPastDay) {
            _image->SetSprite(dto.IsFinalDay ? _finalCurrentOrPastDaySprite : _currentOrPastDaySprite);
        } else {
            _image->SetSprite(dto.IsFinalDay ? _finalFutureDaySprite : _futureDaySprite);
        }
    }
    if (_dayText) {
        _dayText->SetText(fmt::format("Day {0}", dto.Day));
    }
    if (_rewardValueText) {
        _rewardValueText->SetText(std::to_string(dto.RewardValue));
    }
}

void DailyRewardsSegmentTemplate::Dispose() {
    _dto.reset();
}

// Points the copied part pointers at the copy's own children.
void DailyRewardsSegmentTemplate::AfterClone(const Platform::CloneMap& map) {
    Cloneable::AfterClone(map);
    map.Remap(_image);
    map.Remap(_dayText);
    map.Remap(_rewardValueText);
}

} // namespace VIDazedize::UI::Templates
