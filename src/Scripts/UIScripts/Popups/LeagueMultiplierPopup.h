#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Platform/Runtime/Args.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Popups {

// The multiplier offer's data; nothing fills or reads it.
class LeagueMultiplierPopupDTO : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    float ScoreMultiplier = 0.0f;
    std::string TimeGiven;
};

// Offers the league points multiplier for a rewarded ad ("LeagueMultiplierPopup"). The watch button is
// usable only while the placement's ad is loaded; pressing it hands the popup's id to the weekly league
// service, which shows the ad and closes the popup by that id. Main thread only.
class LeagueMultiplierPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void OnWatchButtonPressed();
    void OnRewardedAdLoaded(const Platform::ArgsPtr& args);
    void OnAdBlockDetectedChanged(const Platform::ArgsPtr& args);

    const std::shared_ptr<Platform::UI::Button>& WatchAdBtn() const noexcept { return _watchAdBtn; }
    const std::shared_ptr<Platform::SceneObject>& AdsBlockedContainer() const noexcept {
        return _adsBlockedDetectedContainer;
    }
    const std::string& AdID() const noexcept { return _adID; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void RegisterEventDTOs() override;

private:
    std::shared_ptr<Platform::UI::Button> _watchAdBtn;
    std::shared_ptr<Platform::SceneObject> _adsBlockedDetectedContainer;
    std::shared_ptr<LeagueMultiplierPopupDTO> _infoDTO;
    bool _adEnabled = false;
    std::string _adID;
};

} // namespace ZiBPlatform::UI::Popups
