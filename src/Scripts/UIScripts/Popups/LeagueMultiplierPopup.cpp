/*
 * Builds the double-points offer and keeps its watch button in step with the state of one rewarded
 * ad. Initialize looks up the placement's ad and asks for a load when it is not ready;
 * OnRewardedAdLoaded then enables the button. A press disables it again and passes the popup's id
 * on, so the popup neither shows the ad nor closes itself here. The ad-block notice follows its
 * own event and leaves the button alone.
 */
#include "Scripts/UIScripts/Popups/LeagueMultiplierPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Advertisements::AdManagerPlacements;
using VIDazedize::Utils::Extensions;

void LeagueMultiplierPopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::LeagueMultiplierPopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<LeagueMultiplierPopup>();
            const Platform::Vector2 size(900.0f, 900.0f);
            auto panel = PopupLayout::AddPanel(root, "Panel", size);
            popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
            PopupLayout::AddText(panel, "Title", "Double Points!", PopupLayout::TitleFontSize, {0.0f, 330.0f},
                                 {PopupLayout::TitleWidth(size.x), 100.0f});
            PopupLayout::AddText(panel, "Message",
                                 "Watch an ad to double the league points of your next levels for a while.",
                                 PopupLayout::BodyFontSize, {0.0f, 120.0f}, {760.0f, 260.0f});
            popup->_watchAdBtn = PopupLayout::AddButton(panel, "WatchAdButton", "Watch ad", {0.0f, -180.0f},
                                                        {560.0f, 140.0f}, {0.25f, 0.45f, 0.85f, 1.0f});
            popup->_adsBlockedDetectedContainer =
                PopupLayout::AddRect(panel, "AdsBlockedDetectedContainer", {0.0f, -340.0f}, {760.0f, 90.0f});
            PopupLayout::AddText(popup->_adsBlockedDetectedContainer, "Message", "Ad blocker detected", 36.0f,
                                 {0.0f, 0.0f}, {760.0f, 90.0f});
            // Hidden until Initialize has asked for the ad-block state, so the notice does not
            // show by default.
            popup->_adsBlockedDetectedContainer->SetActive(false);
        });
}

void LeagueMultiplierPopup::Awake() {
    PopupBase::Awake();
    if (_watchAdBtn) {
        _watchAdBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LeagueMultiplierPopup::OnWatchButtonPressed));
    }
}

void LeagueMultiplierPopup::OnDestroy() {
    if (_watchAdBtn) {
        // Removes the listener that Awake bound to `this`, before the base teardown runs.
        _watchAdBtn->onClick().RemoveAllListeners();
    }
    PopupBase::OnDestroy();
}

// Extends the base's handler list rather than replacing it; leaving out the base call would lose
// whatever handlers the base adds.
void LeagueMultiplierPopup::RegisterEventDTOs() {
    PopupBase::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded.Text()),
                                EventListener::Bind(this, &LeagueMultiplierPopup::OnRewardedAdLoaded));
    _eventHandlers.emplace_back(
        std::string(CoreEvents::Advertisements::Trigger_AdBlockDetectedChanged.Text()),
        EventListener::Bind(this, &LeagueMultiplierPopup::OnAdBlockDetectedChanged));
}

void LeagueMultiplierPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    _infoDTO = CastDTO<LeagueMultiplierPopupDTO>();
    auto& bus = EventManager::Instance();
    constexpr auto placement = AdManagerPlacements::PlacementID::LeagueMultiplier;
    // An ad switched off for the placement leaves `ready` false: no id is looked up, no load is
    // requested and the button ends up disabled.
    _adEnabled = bus.Request<bool>(CoreEvents::Advertisements::Request_IsAdEnabledForPlacement, placement);
    bool ready = false;
    if (_adEnabled) {
        // The id is stored before the load request, because OnRewardedAdLoaded compares the
        // arriving ad with `_adID` and ignores it when the two differ.
        _adID = bus.Request<std::string>(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
                                         placement);
        ready = bus.Request<bool>(CoreEvents::Advertisements::Request_IsRewardedAdLoaded, _adID, false);
        if (!ready) {
            bus.Trigger(CoreEvents::Advertisements::Trigger_LoadRewardedAd, _adID, false);
        }
    }
    if (_watchAdBtn) {
        // Set in both directions, so a popup initialised again drops an enabled state left over
        // from an earlier ad.
        _watchAdBtn->SetInteractable(ready);
    }
    if (_adsBlockedDetectedContainer) {
        // Sets the starting state; OnAdBlockDetectedChanged carries it on from there.
        _adsBlockedDetectedContainer->SetActive(
            bus.Request<bool>(CoreEvents::Advertisements::Request_AdBlockDetected));
    }
}

void LeagueMultiplierPopup::OnRewardedAdLoaded(const Platform::ArgsPtr& args) {
    const auto unit =
        Extensions::GetNextArgAndDispose<std::shared_ptr<VIDazedize::Managers::Advertisements::AdUnitDTO>>(
            args);
    // Only this placement's ad, and only while ads are on for it.
    if (unit && _adEnabled && !_adID.empty() && unit->Id == _adID && _watchAdBtn) {
        _watchAdBtn->SetInteractable(true);
    }
}

void LeagueMultiplierPopup::OnAdBlockDetectedChanged(const Platform::ArgsPtr& args) {
    const bool detected = Extensions::GetNextArgAndDispose<bool>(args);
    if (_adsBlockedDetectedContainer) {
        _adsBlockedDetectedContainer->SetActive(detected);
    }
}

void LeagueMultiplierPopup::OnWatchButtonPressed() {
    if (_watchAdBtn) {
        // The button is disabled below before the event goes out, so a second press ends here and
        // does not send a second request. After that, only a matching loaded ad or a new
        // Initialize that finds the ad ready enables it again.
        if (!_watchAdBtn->interactable()) {
            return;
        }
        _watchAdBtn->SetInteractable(false);
    }
    // Falls back to 0 when `_infoDTO` is null, so the event is sent even then.
    const int id = _infoDTO ? _infoDTO->UniqueID() : 0;
    EventManager::Instance().Trigger(CoreEvents::WeeklyLeague::Trigger_WatchWeeklyLeagueMultiplierAd, id);
}

} // namespace ZiBPlatform::UI::Popups
