#pragma once

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/ToastBase.h"
#include "Core/Managers/UI/Elements/ToastBaseDTO.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerQueueService.h"
#include "Platform/Runtime/Args.h"

#include <memory>

namespace VIDazedize::UI::Managers {

// The toast queue: a toast shows only while no other toast holds focus and no popup is showing, queued or
// being pushed; otherwise it waits, in arrival order, and the queue tries again each time a popup loses
// focus. No answer about popups lets toasts through.
//
// Owned by its ToastsManager; its popup listener lives from SetEventManager until Dispose. Main thread
// only.
class ToastsManagerQueueService
    : public UIElementsManagerQueueService<Toasts::ToastBase, Toasts::ToastBaseDTO> {
public:
    using Base = UIElementsManagerQueueService<Toasts::ToastBase, Toasts::ToastBaseDTO>;

    ToastsManagerQueueService(PushFunction push, VIDazedize::Managers::EventManager& eventManager)
        : Base(std::move(push), eventManager) {}
    ~ToastsManagerQueueService() override;

    using Base::CanPush;
    // Toasts have no priorities: the DTO is not read.
    bool CanPush(const std::shared_ptr<Toasts::ToastBaseDTO>& dto) override;
    // Removes the popup listener and empties the queue.
    void Dispose() override;

    // Stores the bus and listens to popups losing focus.
    void SetEventManager(VIDazedize::Managers::EventManager& eventManager);

private:
    VIDazedize::Managers::EventListener PopupClosedListener();
    void AssignEventListeners();
    void PopupClosed(const Platform::ArgsPtr& args);

    VIDazedize::Managers::EventManager* _eventManager = nullptr;
    bool _listening = false;
};

} // namespace VIDazedize::UI::Managers
