#pragma once

#include "Core/Managers/UI/Elements/ToastBaseDTO.h"
#include "Core/Managers/UI/Elements/UIElement.h"
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace VIDazedize::UI::Managers::Toasts {

// Base of every toast: a notice that shows over the screen and closes itself. Each Initialize starts one
// pop timer (cancelling the running one): the In animation, the pre-fade wait, PopupReady, then the pop
// wait, all in game time, after which the toast closes. Disabling the object cancels the timer; enabling
// it again does not restart it. A UI state change whose DTO condition fails closes the toast at once.
//
// Owned by its scene object (the toasts manager keeps the instance for re-use); the timer holds the toast
// and its own cancellation token, both released on the main thread. Main thread only.
class ToastBase : public UIElement<ToastBase, ToastBaseDTO> {
public:
    // --- set on the template
    // Seconds after the In animation before the toast counts as ready.
    float _preFadeInTimer = 0.0f;
    // Seconds the ready toast stays.
    float _popTimer = 2.0f;
    // The In and Out animations of the toast's own object; may be absent.
    std::shared_ptr<UI::Utils::UIElementAnimations> _animations;

    // Over popups and screens.
    int PriorityLayer() const override { return 2; }

    void Initialize(const Platform::ArgsPtr& args) override;
    // Takes the animations of the toast's own object, as the editor reset does.
    void Reset() override;
    void AssignEventListeners() override;
    void RemoveEventListeners() override;

    // Starts the pop timer on its own; the toast closes when it ends. A failure other than a cancellation
    // is logged and leaves the toast open.
    virtual void CheckPopTimer();
    // The timer's waits; ends by cancellation when the token is cancelled.
    virtual Platform::Task<> DelayPopupClose(Platform::CancellationToken token);
    virtual void CancelPopTimer();
    // Closes the toast when its DTO's condition no longer holds.
    virtual void OnUIStateChanged(const Platform::ArgsPtr& args);
    // The toast has appeared: subclasses start their content here.
    virtual void PopupReady() {}

    bool IsPopTimerRunning() const noexcept { return _cancellationTokenSource != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Platform::CancellationTokenSource> _cancellationTokenSource;

private:
    static Platform::Task<> RunPopTimer(std::shared_ptr<ToastBase> self,
                                        std::shared_ptr<Platform::CancellationTokenSource> source);
    static Platform::Task<> DelayPopupCloseAsync(std::shared_ptr<ToastBase> self,
                                                 Platform::CancellationToken token);
    void OnUIStateChangedListener(const Platform::ArgsPtr& args) { OnUIStateChanged(args); }

    bool _listensToUIState = false;
};

} // namespace VIDazedize::UI::Managers::Toasts
