/*
 * Ties one filled content element to its popup and to a countdown. SetCRMContentData stores the
 * content, finds the counter on the timer object and starts it towards the display end. Timer
 * expiry and a button marked Close both lead to Close, which reaches the popup through a weak
 * pointer.
 */
#include "Scripts/UIScripts/CRM/DynamicCRMContent.h"

#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"

namespace ZiBPlatform::UI::CRM {

void DynamicCRMContent::ProcessFill(const VIDazedize::UI::IDynamicContent& contentData) {
    DynamicUIContent::ProcessFill(contentData);
    if (ContentChanged) {
        ContentChanged();
    }
}

void DynamicCRMContent::OnButtonPressed(const VIDazedize::UI::UIButtonData& data) {
    DynamicUIContent::OnButtonPressed(data);
    if (data.Close) {
        Close();
    }
}

void DynamicCRMContent::SetPopup(std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBase> popup) {
    _popup = std::move(popup);
}

void DynamicCRMContent::Close() {
    // A popup that is already gone or destroyed is skipped, so a late timer or press has no effect
    // on it.
    if (auto popup = _popup.lock(); popup && !popup->IsDestroyed()) {
        popup->CloseUIElement();
    }
}

void DynamicCRMContent::SetCRMContentData(
    std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content,
    std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO> dto) {
    _content = std::move(content);
    _dto = std::move(dto);
    // Without a live timer object this call starts no countdown.
    if (_timerObject && !_timerObject->IsDestroyed()) {
        _timerCounter = _timerObject->GetComponent<Utils::TimerCounter>();
        if (_timerCounter) {
            _timerCounter->SetupCounter();
        }
        SetupTimer();
    }
}

void DynamicCRMContent::SetupTimer() {
    if (!_content || !_timerObject || _timerObject->IsDestroyed() || !_timerCounter) {
        return;
    }
    const auto now = Platform::DateTime::UtcNow();
    const auto end = _content->DisplayEndDate();
    // With a start of 10:00, an end of 12:00 and a zero RemoveDuration, the countdown starts at
    // 10:00 or 11:59, but not at 9:59 or at 12:00 sharp.
    if (now < _content->StartDate || now > end + _content->RemoveDuration || now >= end) {
        return;
    }
    _timerObject->gameObject().SetActive(true);
    _timerCounter->StartTimer(
        end, [this] { OnTimerExpired(); }, false, true);
}

void DynamicCRMContent::OnTimerExpired() {
    // The popup is told to close before the listeners run, so they must not count on it still
    // being open.
    Close();
    TimerHasExpired.Invoke();
}

} // namespace ZiBPlatform::UI::CRM
