/*
 * Binds a banner to its CRM content and drives its display until the deal ends. Init stores the
 * content, reports it as shown, fills the elements from one part of it and starts the countdown;
 * SetDealEnded later stops the countdown and turns off touches. The template must have set the
 * widget fields before Init. Absent widgets are skipped, so templates may leave some out.
 */
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"

namespace ZiBPlatform::UI::CRM {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

std::string CRMBannerBase::ContentID() const {
    return _content && _content->Content ? _content->Content->ContentID : std::string();
}

int CRMBannerBase::Priority() const {
    return _content ? _content->Priority : 0;
}

std::shared_ptr<Utils::TimerCounter> CRMBannerBase::GetTimerCounter() {
    // Looked up on first use, on the same object as the text, and then kept. A template without a
    // timer text gets null, and the callers then skip the countdown.
    if (!_timerCounter && _timerText && !_timerText->IsDestroyed()) {
        _timerCounter = _timerText->GetComponent<Utils::TimerCounter>();
    }
    return _timerCounter;
}

void CRMBannerBase::Init(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content) {
    _content = std::move(content);
    if (!_content) {
        CustomLogger::LogError(this, "Creating banner with null content");
    }
    EventManager::Instance().Trigger(CoreEvents::CRM::Trigger_CRMBannerShown, _content);
    if (_canvasGroup) {
        _canvasGroup->SetBlocksRaycasts(true);
    }
    const auto& body = _content ? _content->Content : nullptr;
    if (body) {
        // One part fills the banner, in the order sale, live-op, announcement. A sale without
        // items does not count, so the next part gets its turn.
        if (body->SaleCrmContent && body->SaleCrmContent->ContentItems &&
            !body->SaleCrmContent->ContentItems->empty()) {
            FillContents(*body->SaleCrmContent->ContentItems, nullptr);
        } else if (body->LiveOpsCrmContent) {
            Fill(*body->LiveOpsCrmContent, nullptr);
        } else if (body->AnnouncementCrmContent) {
            Fill(*body->AnnouncementCrmContent, nullptr);
        }
    }
    if (auto counter = GetTimerCounter(); counter && _content) {
        counter->SetupCounter();
        counter->StartTimer(_content->DisplayEndDate(), nullptr, false, false);
    }
}

void CRMBannerBase::SetDealEnded() {
    _dealEnded = true;
    if (auto counter = GetTimerCounter()) {
        // The counter would write its own end text over ours.
        counter->SetEnabled(false);
    }
    if (_timerText && !_timerText->IsDestroyed()) {
        // HideTimer may have switched the object off, and the end text would then stay invisible.
        _timerText->gameObject().SetActive(true);
        _timerText->SetText(DealEndedText);
    }
    if (_button && !_button->IsDestroyed()) {
        _button->SetInteractable(false);
    }
    if (_canvasGroup) {
        _canvasGroup->SetBlocksRaycasts(false);
    }
}

void CRMBannerBase::HideTimer() {
    if (_timerText && !_timerText->IsDestroyed()) {
        _timerText->gameObject().SetActive(false);
    }
}

} // namespace ZiBPlatform::UI::CRM
