#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/UI/Elements/ToastBase.h"
#include "Core/Managers/UI/Elements/ToastBaseDTO.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/ToastsManagerQueueService.h"

#include <memory>
#include <string>

namespace VIDazedize::UI::Managers::Toasts {

// The toast family of the UI elements manager: small notices pushed by name that close themselves after
// their timer. Toasts give way to popups: a push waits in the toast queue while a toast holds focus or any
// popup is showing, queued or being pushed, and the queue tries again when a popup loses focus or the
// focused toast goes. Toasts are not closed by id (the close key is empty).
//
// Created by the core engine among the framework's managers (it waits for the assets and app settings
// managers); its bus records go live when Initialize completes. Main thread only.
class ToastsManager : public UIElementsManager<ToastBase, ToastBaseDTO> {
public:
    ToastsManager() { SetUpQueueService(); }
    ~ToastsManager() override = default;

    int ErrorCode() const override { return VIDazedize::Managers::ManagerErrorCodes::ToastsManager; }

    bool _uniqueElement() const override { return false; }
    bool _persistentElement() const override { return false; }
    std::string _requestLastPushedUIElementEventID() const override {
        return std::string(Events::CoreEvents::UI::Request_GetLastPushedToast.Text());
    }
    // The popups manager registers the same key; the handler registered last answers.
    std::string _requestLastFocusedUIElementEventID() const override {
        return std::string(Events::CoreEvents::UI::Request_GetCurrentFocusedToastID.Text());
    }
    std::string _pushUIElementEventID() const override {
        return std::string(Events::CoreEvents::UI::Trigger_PushToast.Text());
    }
    // Empty: toasts close themselves; nothing fires the empty key.
    std::string _popUIElementEventID() const override { return std::string(); }
    std::string _requestUIElementLastEnabledTimeEventID() const override {
        return std::string(Events::CoreEvents::UI::Request_GetToastLastEnabledTime.Text());
    }
    std::string _requestDestroyInactiveUIElementsEventID() const override {
        return std::string(Events::CoreEvents::UI::Request_DestroyInactiveToasts.Text());
    }
    std::string _triggerOnUIElementGainedFocus() const override {
        return std::string(Events::CoreEvents::UI::Trigger_OnToastGainFocus.Text());
    }
    std::string _triggerOnUIElementLostFocus() const override {
        return std::string(Events::CoreEvents::UI::Trigger_OnToastLostFocus.Text());
    }
    std::string _triggerAllUIElementsLostFocus() const override {
        return std::string(Events::CoreEvents::UI::Trigger_AllToastsHaveLostFocus.Text());
    }

    void SetUpQueueService() override;
    bool Dispose() override;

    const std::shared_ptr<ToastsManagerQueueService>& ToastQueueService() const noexcept {
        return _toastQueueService;
    }

protected:
    // Nothing to wait for.
    void Initialize() override { OnInitializeComplete(); }

private:
    std::shared_ptr<ToastsManagerQueueService> _toastQueueService;
};

} // namespace VIDazedize::UI::Managers::Toasts
