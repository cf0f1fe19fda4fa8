/*
 * Shows the progress of a daily mission set on two lobby banners, a full one with text and a ring
 * and a small one with just a completed mark. Both follow the same path: Init fills the banner and
 * calls ExtractAndShowProgressUI with null, which makes ResolveSet ask the manager for the active
 * set. Later the loaded and updated events hand over a set directly, after the helpers have picked
 * out the one matching the banner's _dailyMissionSetType. When no set can be found, the banner's
 * object is deactivated.
 */
#include "Scripts/UIScripts/CRM/DailyMissionBanner.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionUtils.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/RadialProgressBar.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::UI::CRM {

using Modular::DailyMission::DailyMissionUtils;
using VIDazedize::DailyMission::DailyMissionSetData;
using VIDazedize::DailyMission::DailyMissionSetType;
using VIDazedize::DailyMission::DailyMissionState;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

constexpr float RingSeconds = 0.35f;

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

// The set of the type, from the manager; none hides the banner.
template <class Banner>
std::shared_ptr<DailyMissionSetData> ResolveSet(Banner& banner, std::shared_ptr<DailyMissionSetData> set,
                                                DailyMissionSetType type, const char* logFormat) {
    // A set delivered by an event is used as it is; only null leads to a request.
    if (set) {
        return set;
    }
    set = EventManager::Instance().Request<std::shared_ptr<DailyMissionSetData>>(
        CoreEvents::DailyMission::Request_GetActiveDailyMissionSet, type);
    if (!set) {
        // The format string arrives as a parameter, so fmt cannot check it at compile time and
        // needs fmt::runtime. Its {0} receives the name of the set type.
        CustomLogger::LogError(&banner, fmt::format(fmt::runtime(logFormat),
                                                    VIDazedize::DailyMission::DailyMissionSetTypeName(type)));
        banner.gameObject().SetActive(false);
    }
    return set;
}

// The loaded event carries the whole state, from which the set of the wanted type is taken. Null
// means there is nothing for this banner.
std::shared_ptr<DailyMissionSetData> SetOfType(const Platform::ArgsPtr& args, DailyMissionSetType type) {
    const auto state = Extensions::GetNextArgAndDispose<std::shared_ptr<DailyMissionState>>(args);
    return state ? state->GetDailyMissionSetData(type) : nullptr;
}

// The updated event carries a single set, and this one may belong to another banner's type, in
// which case the result is null.
std::shared_ptr<DailyMissionSetData> UpdatedSetOfType(const Platform::ArgsPtr& args,
                                                      DailyMissionSetType type) {
    auto set = Extensions::GetNextArgAndDispose<std::shared_ptr<DailyMissionSetData>>(args);
    return set && set->DailyMissionSetType() == type ? set : nullptr;
}

} // namespace

// ---- DailyMissionBanner

void DailyMissionBanner::RegisterEventDTOs() {
    CRMBannerBase::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(CoreEvents::DailyMission::Trigger_OnDailyMissionLoaded.Text()),
                                EventListener::Bind(this, &DailyMissionBanner::OnDailyMissionLoaded));
    _eventHandlers.emplace_back(
        std::string(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated.Text()),
        EventListener::Bind(this, &DailyMissionBanner::OnDailyMissionSetStateUpdated));
}

// Does the whole setup itself and does not call the base class's Init. Null content is logged but
// not fatal: the widgets are still reset and the mission progress shown, while the texts and the
// timer are skipped.
void DailyMissionBanner::Init(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content) {
    _content = std::move(content);
    if (!_content) {
        CustomLogger::LogError(this, "Creating banner with null content");
    }
    if (_canvasGroup) {
        _canvasGroup->SetBlocksRaycasts(true);
    }
    // Clears what the template shows, so that no placeholder progress remains if no mission set is
    // found.
    if (_progressText) {
        _progressText->SetText("");
    }
    if (_radialProgressBar) {
        _radialProgressBar->SetValue(0.0f);
    }
    // Live-op content first, then the announcement, then the first sale item; no banner-shown report.
    const auto& body = _content ? _content->Content : nullptr;
    if (body) {
        if (body->LiveOpsCrmContent) {
            Fill(*body->LiveOpsCrmContent, nullptr);
        } else if (body->AnnouncementCrmContent) {
            Fill(*body->AnnouncementCrmContent, nullptr);
        } else if (body->SaleCrmContent && body->SaleCrmContent->ContentItems &&
                   !body->SaleCrmContent->ContentItems->empty()) {
            // Only the first sale item is used, and an empty item list fills nothing.
            FillContents({body->SaleCrmContent->ContentItems->front()}, nullptr);
        }
    }
    // Null means no set is at hand, so the manager is asked for it.
    ExtractAndShowProgressUI(nullptr);
    if (auto counter = GetTimerCounter(); counter && _content) {
        counter->SetupCounter();
        counter->StartTimer(_content->DisplayEndDate(), nullptr, false, false);
    }
}

void DailyMissionBanner::ExtractAndShowProgressUI(std::shared_ptr<DailyMissionSetData> set) {
    // Hidden before the set is looked up, so a missing set cannot leave an old completed mark on
    // display.
    SetActiveIfPresent(_completedUIContainer, false);
    set = ResolveSet(*this, std::move(set), _dailyMissionSetType,
                     "Error on DailyMissionBanner. Unable to find dailyMissionSetData with type {0}.");
    if (!set) {
        return;
    }
    SetActiveIfPresent(_notificationDot, set->HasAnythingToClaim());
    SetActiveIfPresent(_completedUIContainer, set->AreSubMissionsCollected());
    if (_progressText) {
        _progressText->SetText(DailyMissionUtils::GetProgressText(*set));
    }
    if (_radialProgressBar && !set->Missions.empty()) {
        // The last mission alone drives the ring; the other missions do not enter into it.
        const auto& last = set->Missions.back();
        const float total = last.Target.ToSingle();
        const float done = last.Progress.ToSingle();
        // The ring grows from one unit below the progress to the progress; an empty target shows nothing.
        const float to = total > 0.0f ? done / total : 0.0f;
        // With a target of 5 and a progress of 3, the ring runs from 0.4 to 0.6 and stands at 0.5
        // halfway through. The values are floats, so the division keeps its fraction.
        const float from = total > 0.0f ? (done - 1.0f) / total : 0.0f;
        // The tween's callback holds its own pointer to the ring and does not reach through this.
        auto ring = _radialProgressBar;
        // Updates can arrive faster than a tween finishes, and two tweens would then both write to
        // the ring. The kill finds the earlier one because each is started with this as its
        // target.
        Platform::Tweens::Kill(this);
        Platform::Tweens::Float(0.0f, 1.0f, RingSeconds, [ring, from, to](float v) {
            ring->SetValue(from + (to - from) * std::clamp(v, 0.0f, 1.0f));
        })->SetTarget(this);
    }
}

void DailyMissionBanner::OnDailyMissionLoaded(const Platform::ArgsPtr& args) {
    // A null set is dropped here and not passed on, since ExtractAndShowProgressUI would take it
    // as a request to ask the manager and might hide the banner.
    if (auto set = SetOfType(args, _dailyMissionSetType)) {
        ExtractAndShowProgressUI(std::move(set));
    }
}

void DailyMissionBanner::OnDailyMissionSetStateUpdated(const Platform::ArgsPtr& args) {
    if (auto set = UpdatedSetOfType(args, _dailyMissionSetType)) {
        ExtractAndShowProgressUI(std::move(set));
    }
}

// ---- DailyMissionSmallBanner

void DailyMissionSmallBanner::RegisterEventDTOs() {
    CRMSalesBanner::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(CoreEvents::DailyMission::Trigger_OnDailyMissionLoaded.Text()),
                                EventListener::Bind(this, &DailyMissionSmallBanner::OnDailyMissionLoaded));
    _eventHandlers.emplace_back(
        std::string(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated.Text()),
        EventListener::Bind(this, &DailyMissionSmallBanner::OnDailyMissionSetStateUpdated));
}

void DailyMissionSmallBanner::Init(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content) {
    // Unlike the full banner, this one leaves its filling to the base class and then adds the
    // mission state on top.
    CRMSalesBanner::Init(std::move(content));
    ExtractAndShowProgressUI(nullptr);
}

void DailyMissionSmallBanner::ExtractAndShowProgressUI(std::shared_ptr<DailyMissionSetData> set) {
    SetActiveIfPresent(_completedUiContainer, false);
    set = ResolveSet(*this, std::move(set), _dailyMissionSetType,
                     "Error on DailyMissionSmallBanner. Unable to find dailyMissionSetData with type {0}.");
    if (set) {
        // The mark appears as soon as the set is complete, even if not yet collected, whereas the
        // full banner goes by AreSubMissionsCollected.
        SetActiveIfPresent(_completedUiContainer, set->Collected || set->IsComplete());
    }
}

void DailyMissionSmallBanner::OnDailyMissionLoaded(const Platform::ArgsPtr& args) {
    if (auto set = SetOfType(args, _dailyMissionSetType)) {
        ExtractAndShowProgressUI(std::move(set));
    }
}

void DailyMissionSmallBanner::OnDailyMissionSetStateUpdated(const Platform::ArgsPtr& args) {
    // As in the full banner, a set of another type is ignored and does not trigger a new request.
    if (auto set = UpdatedSetOfType(args, _dailyMissionSetType)) {
        ExtractAndShowProgressUI(std::move(set));
    }
}

} // namespace ZiBPlatform::UI::CRM
