#pragma once

#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Utils {
class CustomImage;
} // namespace VIDazedize::UI::Utils

namespace ZiBPlatform {
class RewardContainer;
} // namespace ZiBPlatform

namespace ZiBPlatform::UI::Popups::VideoQuest {

// What one rung of the video-quest ladder shows.
class VideoQuestMissionSlotModel {
public:
    enum class SlotState : int { Normal = 0, Completed = 1, Collected = 2 };

    SlotState State = SlotState::Normal;
    std::string TargetText;
    VIDazedize::DailyMission::DailyMissionSetWinnings Winnings;

    // The model of one mission: its title, and once collected its completed title when it has one.
    static VideoQuestMissionSlotModel Of(const VIDazedize::DailyMission::DailyMissionData& mission);
};

// One rung of the ladder: its target, "To get" or "You got", and the coins and tickets it pays (chests are
// not shown). A single prize shows as one icon and amount, several go to the rewards container.
class VideoQuestMissionSlot : public Platform::Component {
public:
    static constexpr const char* DefaultMiddleText = "To\nget";
    static constexpr const char* CompletedMiddleText = "You\ngot";

    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _targetText;
    std::shared_ptr<Platform::UI::Text> _middleText;
    std::shared_ptr<RewardContainer> _rewardsSlot;
    std::shared_ptr<Platform::SceneObject> SinglePrizeContainer;
    std::shared_ptr<Platform::UI::Text> SinglePrizeAmount;
    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> SinglePrizeImage;
    std::shared_ptr<Platform::SceneObject> _completedContainer;
    std::shared_ptr<Platform::SceneObject> _collectedContainer;
    std::string _coinSprite;
    std::string _ticketMinorSprite;
    std::string _ticketMajorSprite;

    void Setup(const VideoQuestMissionSlotModel& model);

    const std::shared_ptr<RewardContainer>& RewardsSlot() const noexcept { return _rewardsSlot; }
    const VideoQuestMissionSlotModel& Model() const noexcept { return _model; }

    // Coins, minor tickets, major tickets, each when above 0.
    static std::vector<VIDazedize::Managers::Rewards::LocalFeaturePrize>
    PrizesOf(const VIDazedize::DailyMission::DailyMissionSetWinnings& winnings);

    std::string TypeName() const override { return "ZiBPlatform.UI.Popups.VideoQuest.VideoQuestMissionSlot"; }

private:
    VideoQuestMissionSlotModel _model;
};

} // namespace ZiBPlatform::UI::Popups::VideoQuest
