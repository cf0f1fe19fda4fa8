/*
 * Runs a toast from its push to its close. Initialize starts a coroutine that waits, calls
 * PopupReady, waits again and then closes the toast. The cancellation source held in the toast
 * stands for the current timer, and starting another timer or disabling the object cancels it.
 * Apart from the timer, a listener asks the DTO's display condition again on UI state changes and
 * can close the toast earlier.
 */
#include "Core/Managers/UI/Elements/ToastBase.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"

#include <exception>
#include <fmt/format.h>

namespace VIDazedize::UI::Managers::Toasts {

using Events::CoreEvents;
using UI::Utils::UIElementAnimations;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;

namespace {

// Waits are counted in whole milliseconds, the rest cut off.
Platform::Task<> WaitGameMilliseconds(float seconds, Platform::CancellationToken token) {
    // For example, 1.2345 seconds becomes 1234 and then a delay of 1.234 seconds; dividing by
    // 1000.0 keeps the fraction.
    const int milliseconds = static_cast<int>(seconds * 1000.0f);
    return Platform::Delay(milliseconds / 1000.0, Platform::TimeBase::Game, token);
}

} // namespace

void ToastBase::Initialize(const Platform::ArgsPtr& args) {
    UIElement::Initialize(args);
    // A template built in code may leave the editor's wiring to the first push.
    if (!_animations) {
        // Stays null when the object has no such component; the timer then skips the wait for the
        // In animation.
        _animations = GetComponent<UIElementAnimations>();
    }
    // CheckPopTimer is virtual, so cancelling here as well ends the previous show's timer even if
    // an override starts none.
    CancelPopTimer();
    CheckPopTimer();
}

void ToastBase::Reset() {
    UIElement::Reset();
    _animations = GetComponent<UIElementAnimations>();
}

void ToastBase::OnEnable() {
    UIElement::OnEnable();
    // A toast whose condition already fails goes at once.
    OnUIStateChanged(nullptr);
}

void ToastBase::OnDisable() {
    UIElement::OnDisable();
    CancelPopTimer();
}

void ToastBase::AssignEventListeners() {
    UIElement::AssignEventListeners();
    // Keeps a repeated call from registering the listener twice.
    if (_listensToUIState) {
        return;
    }
    EventManager::Instance().AddEventListener(
        CoreEvents::UI::Trigger_OnUIStateChanged,
        EventListener::Bind(this, &ToastBase::OnUIStateChangedListener));
    _listensToUIState = true;
}

void ToastBase::RemoveEventListeners() {
    if (_listensToUIState) {
        EventManager::Instance().RemoveEventListener(
            CoreEvents::UI::Trigger_OnUIStateChanged,
            EventListener::Bind(this, &ToastBase::OnUIStateChangedListener));
        _listensToUIState = false;
    }
    UIElement::RemoveEventListeners();
}

void ToastBase::CheckPopTimer() {
    CancelPopTimer();
    auto self = Self();
    // The coroutine needs an owning pointer to keep the toast alive across its waits; without one
    // no timer starts.
    if (!self) {
        return;
    }
    _cancellationTokenSource = std::make_shared<Platform::CancellationTokenSource>();
    // Nothing awaits this task, so RunPopTimer handles the errors of the waits itself.
    RunPopTimer(std::move(self), _cancellationTokenSource).Forget();
}

Platform::Task<> ToastBase::RunPopTimer(std::shared_ptr<ToastBase> self,
                                        std::shared_ptr<Platform::CancellationTokenSource> source) {
    const auto token = source->Token();
    try {
        auto delay = self->DelayPopupClose(token);
        co_await delay;
    } catch (const Platform::OperationCanceledException&) {
        // A cancelled timer leaves the toast as it is; it may already be showing again under a
        // newer timer.
        co_return;
    } catch (const std::exception& error) {
        VIDazedize::Utils::CustomLogger::LogError(
            self.get(), fmt::format("CheckPopTimer exception: {0}", Platform::DescribeException(error)));
        co_return;
    }
    // An override of DelayPopupClose may return normally despite the cancellation; the toast must
    // not be closed then either.
    if (token.IsCancellationRequested()) {
        co_return;
    }
    // Cleared only while it is still this timer's own source, because dropping a newer one would
    // leave that timer impossible to cancel. Clearing comes before the close, so the closing code
    // sees no running timer.
    if (self->_cancellationTokenSource == source) {
        self->_cancellationTokenSource.reset();
    }
    self->CloseUIElement();
}

Platform::Task<> ToastBase::DelayPopupClose(Platform::CancellationToken token) {
    return DelayPopupCloseAsync(Self(), std::move(token));
}

// With an In animation of 0.3 seconds, a pre-fade wait of 0.2 and a pop wait of 2, PopupReady runs
// after about 0.5 seconds and the task ends after about 2.5. Waits of zero or less are skipped for
// the two timers, so a pop wait of 0 ends the task right after PopupReady.
Platform::Task<> ToastBase::DelayPopupCloseAsync(std::shared_ptr<ToastBase> self,
                                                 Platform::CancellationToken token) {
    if (self->_animations) {
        // A toast whose animations have no In entry has nothing to wait for before it is ready.
        const float in = self->_animations->HasAnimation(UIElementAnimations::Types::In)
                             ? self->_animations->GetAnimationDuration(UIElementAnimations::Types::In, false)
                             : 0.0f;
        auto wait = WaitGameMilliseconds(in, token);
        co_await wait;
    }
    if (self->_preFadeInTimer > 0.0f) {
        auto wait = WaitGameMilliseconds(self->_preFadeInTimer, token);
        co_await wait;
    }
    self->PopupReady();
    if (self->_popTimer > 0.0f) {
        auto wait = WaitGameMilliseconds(self->_popTimer, token);
        co_await wait;
    }
}

void ToastBase::CancelPopTimer() {
    if (!_cancellationTokenSource) {
        return;
    }
    // Taken out of the member before Cancel, so code that runs during the cancellation finds no
    // current timer and cannot cancel this one twice.
    auto source = std::move(_cancellationTokenSource);
    _cancellationTokenSource.reset();
    source->Cancel();
    source->Dispose();
}

void ToastBase::OnUIStateChanged(const Platform::ArgsPtr& args) {
    // OnEnable passes null, the listener passes the event's arguments.
    if (args) {
        VIDazedize::Utils::Extensions::Dispose(args);
    }
    // An object enabled before it has a DTO has no condition to ask and stays open.
    if (!_dto) {
        return;
    }
    auto condition = _dto->UIElementDisplayCondition();
    if (!condition) {
        return;
    }
    if (!condition->CanBeShown(EventManager::Instance(), *_dto)) {
        CloseUIElement();
    }
}

} // namespace VIDazedize::UI::Managers::Toasts
