#pragma once

#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"

#include <memory>

namespace VIDazedize::UI::Managers::Popups {
class DailyMissionPopupDTO;
} // namespace VIDazedize::UI::Managers::Popups

namespace ZiBPlatform::UI::Popups::VideoQuest {

// The video quest's popup: shown by the CRM as an announcement of the set type, or pushed by the
// daily-mission manager with the set to claim. Its content element does the work; while something can be
// collected the close button stays hidden, so the player collects first.
class VideoQuestPopup : public CRM::GenericCRMPopUp {
public:
    static constexpr const char* TemplateKey = "VideoQuestPopup";

    void Initialize(const Platform::ArgsPtr& args) override;

    const std::shared_ptr<VIDazedize::UI::Managers::Popups::DailyMissionPopupDTO>&
    MissionDto() const noexcept {
        return _dailyMissionDto;
    }

    std::string TypeName() const override { return "ZiBPlatform.UI.Popups.VideoQuest.VideoQuestPopup"; }

    // Template "VideoQuestPopup": a ladder of three rungs with its bar, the countdown and the buttons.
    static void RegisterTemplate();

private:
    std::shared_ptr<VIDazedize::UI::Managers::Popups::DailyMissionPopupDTO> _dailyMissionDto;
};

} // namespace ZiBPlatform::UI::Popups::VideoQuest
