#include "Core/Managers/UI/Elements/PopupBase.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"

#include <functional>
#include <utility>

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;

void PopupBase::Awake() {
    UIElement::Awake();
    if (_closeBtn) {
        _closeBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &PopupBase::OnCloseButtonClick));
    }
}

void PopupBase::OnEnable() {
    UIElement::OnEnable();
    // Every show: a re-used instance and a popup brought back from under a newer one alike.
    EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay,
                                     Settings::Audio::AudioTypeId::SFX_PopupOpen);
}

void PopupBase::AssignEventListeners() {
    UIElement::AssignEventListeners();
    if (_listensToScreenContext) {
        return;
    }
    EventManager::Instance().AddEventListener(CoreEvents::UI::ScreenContext::Trigger_ScreenContextHasChanged,
                                              EventListener::Bind(this, &PopupBase::CheckScreenContext));
    _listensToScreenContext = true;
}

void PopupBase::RemoveEventListeners() {
    if (_listensToScreenContext) {
        EventManager::Instance().RemoveEventListener(
            CoreEvents::UI::ScreenContext::Trigger_ScreenContextHasChanged,
            EventListener::Bind(this, &PopupBase::CheckScreenContext));
        _listensToScreenContext = false;
    }
    UIElement::RemoveEventListeners();
}

void PopupBase::Initialize(const Platform::ArgsPtr& args) {
    UIElement::Initialize(args);
    if (_closeBtn) {
        _closeBtn->SetInteractable(true);
    }
    if (_dto) {
        _priority = _dto->Priority;
    }
}

void PopupBase::OnCloseButtonClick() {
    if (!IsInitialised()) {
        return;
    }
    if (_closeBtn) {
        _closeBtn->SetInteractable(false);
    }
    HandleCloseButtonAction();
    CloseUIElement();
}

void PopupBase::Dispose() {
    UIElement::Dispose();
    if (!_dto || !_dto->CloseCallback) {
        return;
    }
    // Taken off the DTO before it runs, so a callback that closes or pushes popups cannot run it again.
    std::function<void()> callback = std::exchange(_dto->CloseCallback, nullptr);
    callback();
}

void PopupBase::CheckScreenContext(const Platform::ArgsPtr& args) {
    (void)args;
    if (!_dto) {
        return;
    }
    auto condition = _dto->UIElementDisplayCondition();
    if (!condition) {
        return;
    }
    // The condition asks for the current context itself; the one the key carries is not read.
    if (!condition->CanBeShown(EventManager::Instance(), *_dto)) {
        CloseUIElement();
    }
}

} // namespace VIDazedize::UI::Managers::Popups
