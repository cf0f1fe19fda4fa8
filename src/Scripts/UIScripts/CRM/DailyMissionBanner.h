#pragma once

#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"

#include <memory>

namespace Platform {
class SceneObject;
} // namespace Platform

namespace ZiBPlatform::UI::Utils {
class RadialProgressBar;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::CRM {

// The lobby banner a CRM content places for one set type: the set's progress text and ring, a dot while
// something can be claimed and a completed look once every mission is collected. Follows the manager's
// loads and set updates while enabled; hides itself when the manager has no set of its type. Main thread.
class DailyMissionBanner : public CRMBannerBase {
public:
    // --- set on the template
    VIDazedize::DailyMission::DailyMissionSetType _dailyMissionSetType =
        VIDazedize::DailyMission::DailyMissionSetType::Normal;
    std::shared_ptr<Platform::SceneObject> _completedUIContainer;
    std::shared_ptr<Platform::UI::Text> _progressText;
    std::shared_ptr<Utils::RadialProgressBar> _radialProgressBar;
    std::shared_ptr<Platform::SceneObject> _notificationDot;

    void Init(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content) override;
    // Shows the set's progress; with none, the manager's set of the banner's type.
    void ExtractAndShowProgressUI(std::shared_ptr<VIDazedize::DailyMission::DailyMissionSetData> set);

    std::string TypeName() const override { return "ZiBPlatform.UI.CRM.DailyMissionBanner"; }

protected:
    void RegisterEventDTOs() override;

private:
    void OnDailyMissionLoaded(const Platform::ArgsPtr& args);
    void OnDailyMissionSetStateUpdated(const Platform::ArgsPtr& args);
};

// The small lobby banner of a set type: the CRM banner's own look, and a completed look once the set is
// collected or complete.
class DailyMissionSmallBanner : public CRMSalesBanner {
public:
    // --- set on the template
    VIDazedize::DailyMission::DailyMissionSetType _dailyMissionSetType =
        VIDazedize::DailyMission::DailyMissionSetType::Normal;
    std::shared_ptr<Platform::SceneObject> _completedUiContainer;

    void Init(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content) override;
    void ExtractAndShowProgressUI(std::shared_ptr<VIDazedize::DailyMission::DailyMissionSetData> set);

    std::string TypeName() const override { return "ZiBPlatform.UI.CRM.DailyMissionSmallBanner"; }

protected:
    void RegisterEventDTOs() override;

private:
    void OnDailyMissionLoaded(const Platform::ArgsPtr& args);
    void OnDailyMissionSetStateUpdated(const Platform::ArgsPtr& args);
};

} // namespace ZiBPlatform::UI::CRM
