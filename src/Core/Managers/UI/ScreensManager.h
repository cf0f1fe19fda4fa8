#pragma once

#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Core/Managers/UI/Elements/ScreenBaseDTO.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Core/Managers/UI/UIServices/ScreenContextService.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace VIDazedize::UI::Managers::Screens {

// Shows the full-screen views, one at a time: a new screen replaces the current one, a push of the
// showing screen only hands it the new DTO, and there is no queue. Each new screen learns which screen was
// shown before it (GoToPreviousScreen goes back to it); a clear-and-push destroys the current screen
// outright and shows the new one a frame later with nothing to go back to. Screen DTOs carry the screen
// context, kept by the ScreenContextService that popups consult.
//
// Created by the core engine among its managers; its bus records go live when Initialize completes.
// Main thread only.
class ScreensManager : public UIElementsManager<ScreenBase, ScreenBaseDTO> {
public:
    ScreensManager() { SetUpQueueService(); }

    int ErrorCode() const override { return VIDazedize::Managers::ManagerErrorCodes::ScreensManager; }

    bool _uniqueElement() const override { return true; }
    bool _persistentElement() const override { return true; }
    std::string _requestLastPushedUIElementEventID() const override;
    std::string _requestLastFocusedUIElementEventID() const override;
    std::string _pushUIElementEventID() const override;
    // Empty: screens cannot be closed over the bus.
    std::string _popUIElementEventID() const override { return std::string(); }
    std::string _requestUIElementLastEnabledTimeEventID() const override;
    std::string _requestDestroyInactiveUIElementsEventID() const override;
    std::string _triggerOnUIElementGainedFocus() const override;
    std::string _triggerOnUIElementLostFocus() const override;
    // Empty: never fired.
    std::string _triggerAllUIElementsLostFocus() const override { return std::string(); }

    // No queue: every screen push proceeds at once, and a close request by id is ignored.
    void SetUpQueueService() override {}

    std::string RequestGetLastPushedElement(const Platform::ArgsPtr& args) override;

    // Every screen push comes through here: the breadcrumb, the context of the DTO (changed even when the
    // push is then refused), then the generic push of the name after the last '.'.
    Platform::Task<> Push(std::string type, Platform::ArgsPtr args) override;

    // Records the previous screen and initialises the screen; a failure is logged and the screen is shown
    // all the same.
    void InitializeElement(const std::shared_ptr<ScreenBase>& element,
                           const Platform::ArgsPtr& args) override;

    // Pushes the current screen's previous screen with a default DTO; nothing when there is none.
    Platform::Task<> GoToPreviousScreen();

    void RegisterEvents() override;
    void AssignEventListeners() override;
    void RemoveEventListeners() override;

    // The context service goes with the manager, once the manager had started.
    bool Dispose() override;

    // None before Initialize.
    const std::shared_ptr<ScreenContextService>& GetScreenContextService() const noexcept {
        return _screenContextService;
    }

protected:
    void Initialize() override;

private:
    // A screen that was pushed and has not been destroyed since.
    bool HasLastPushedScreen() const;

    VIDazedize::Managers::EventListener ClearCurrentScreenAndPushListener();
    void OnClearCurrentScreenAndPush(const Platform::ArgsPtr& args);
    static Platform::Task<> ClearExistingScreenAndPush(std::shared_ptr<ScreensManager> self,
                                                       Platform::CancellationToken token, std::string name,
                                                       Platform::ArgsPtr remaining);
    Platform::Value RequestGetLastPushedScreen(const Platform::ArgsPtr& args);

    std::shared_ptr<ScreenContextService> _screenContextService;
};

} // namespace VIDazedize::UI::Managers::Screens
