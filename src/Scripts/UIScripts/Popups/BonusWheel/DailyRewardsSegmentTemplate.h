#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI

namespace VIDazedize::UI::Templates {

// One day of a daily-rewards strip.
struct DailyRewardsSegmentDTO {
    bool CurrentOrPastDay = false;
    bool IsFinalDay = false;
    int Day = 0;
    int RewardValue = 0;
};

// A day slot of a daily-rewards strip: a reached day and a day to come look apart, and the final day has
// its own pair of looks. Main thread only.
class DailyRewardsSegmentTemplate
    : public Platform::Cloneable<DailyRewardsSegmentTemplate, Platform::Component> {
public:
    void Initialize(const DailyRewardsSegmentDTO& dto);
    void Dispose();
    bool Initialized() const noexcept { return _dto.has_value(); }
    // Takes the object's own image, as a freshly added slot does.
    void Reset();

    // Set by the slot's builder; the four looks are sprite keys.
    std::shared_ptr<Platform::UI::Image> _image;
    std::shared_ptr<Platform::UI::Text> _dayText;
    std::shared_ptr<Platform::UI::Text> _rewardValueText;
    std::string _currentOrPastDaySprite;
    std::string _futureDaySprite;
    std::string _finalCurrentOrPastDaySprite;
    std::string _finalFutureDaySprite;

    void AfterClone(const Platform::CloneMap& map) override;

private:
    std::optional<DailyRewardsSegmentDTO> _dto;
};

} // namespace VIDazedize::UI::Templates
