#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/PopupsManagerQueueService.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace VIDazedize::UI::Managers::Popups {

// The popup family of the UI elements manager: one popup in focus at a time, a new one opening over it
// only with push-over and a priority at least as high, the others waiting in the priority queue, and the
// popups a newer one covered coming back when it goes. Pushes run one at a time.
//
// Every way a push ends (queued, refused, failed, shown, or an error) lowers the push counter once, and a
// push that ends without a popup while none is focused moves the queue on, so the queue never stalls and
// "UI.PopupsManager.Request_IsPopupShowingOrInQueue" answers what is really there.
//
// Owned by the core engine; every wait holds it by a shared pointer and its cancellation token. Main
// thread only.
class PopupsManager : public UIElementsManager<PopupBase, PopupBaseDTO> {
public:
    // Seconds of focused run time after which a waiting push reports itself stuck.
    static constexpr float StuckSeconds = 10.0f;

    PopupsManager();
    ~PopupsManager() override = default;

    int ErrorCode() const override { return VIDazedize::Managers::ManagerErrorCodes::PopupsManager; }
    void RegisterEvents() override;
    bool Dispose() override;

    bool _uniqueElement() const override { return true; }
    bool _persistentElement() const override { return false; }
    std::string _requestLastPushedUIElementEventID() const override {
        return std::string(Events::CoreEvents::UI::Request_GetLastPushedPopup.Text());
    }
    std::string _requestLastFocusedUIElementEventID() const override {
        return std::string(Events::CoreEvents::UI::Request_GetCurrentFocusedToastID.Text());
    }
    std::string _pushUIElementEventID() const override {
        return std::string(Events::CoreEvents::UI::Trigger_PushPopup.Text());
    }
    std::string _popUIElementEventID() const override {
        return std::string(Events::CoreEvents::UI::Trigger_ClosePopup.Text());
    }
    std::string _requestUIElementLastEnabledTimeEventID() const override {
        return std::string(Events::CoreEvents::UI::Request_GetScreenLastEnabledTime.Text());
    }
    std::string _requestDestroyInactiveUIElementsEventID() const override {
        return std::string(Events::CoreEvents::UI::Request_DestroyInactivePopups.Text());
    }
    std::string _triggerOnUIElementGainedFocus() const override {
        return std::string(Events::CoreEvents::UI::Trigger_OnPopupGainFocus.Text());
    }
    std::string _triggerOnUIElementLostFocus() const override {
        return std::string(Events::CoreEvents::UI::Trigger_OnPopupLostFocus.Text());
    }
    std::string _triggerAllUIElementsLostFocus() const override {
        return std::string(Events::CoreEvents::UI::Trigger_AllPopupsHaveLostFocus.Text());
    }

    void SetUpQueueService() override;
    // Only while no push is under way: the push that follows still owes its popup.
    void TriggerAllUIElementsLostFocus(bool haveAllUIElementsLostFocus) override;
    bool CanUIElementBeShown(const std::string& type, const Platform::ArgsPtr& args) override;
    Platform::Task<> Push(std::string type, Platform::ArgsPtr args) override;
    void FailedToPushElement(const std::string& type, const Platform::ArgsPtr& args) override;
    Platform::Task<> Finish(std::shared_ptr<PopupBase> loadedUiElement,
                            Platform::ArgsPtr loadedArgs) override;
    Platform::Task<> HandleElementOverridenByNew(std::shared_ptr<PopupBase> lastPushedElement,
                                                 Platform::ArgsPtr loadedArgs) override;
    Platform::Task<> Pop(std::shared_ptr<PopupBase> element, bool destroyIfAble) override;
    // Never a showing popup, nor one on the hidden stack.
    bool CheckElementsCache(const std::string& type, std::shared_ptr<PopupBase>& uiElement,
                            const Platform::ArgsPtr& args) override;
    void InstantiateElement(const std::string& type,
                            std::function<void(std::shared_ptr<PopupBase>)> onComplete) override;

    // Brings a popup back from the hidden stack: the queue's ShowHiddenPopup event.
    void ShowHiddenPopup(std::shared_ptr<PopupBase> popup);
    void RefocusElementFromHidden(const std::shared_ptr<PopupBase>& element);
    // The push in progress was queued.
    void EnqueuedPopUpSuccess();
    // Bus handlers.
    Platform::Value IsPopupShowingOrInQueue(const Platform::ArgsPtr& args);
    void ClearPopupManager(const Platform::ArgsPtr& args);

    // The queue hands out its next push here, with the popup whose loss of focus brought it up.
    void PushFromQueue(std::shared_ptr<PopupBase> uiElementLosingFocus, std::string type,
                       Platform::ArgsPtr args);

    // ---- read-only views for tests and the blocker
    int PushingPopUp() const noexcept { return _pushingPopUp; }
    const std::shared_ptr<PopupsManagerQueueService>& PopupQueueService() const noexcept {
        return _popupQueueService;
    }
    const std::shared_ptr<PopupBase>& LastPushedPopup() const noexcept { return _lastPushedElementRef(); }

protected:
    // Completes once the popups settings answer; fails with a settings error when nothing answers.
    void Initialize() override;

private:
    // The one push that holds the counter. Pushes run one at a time, so there is at most one.
    struct PushSession {
        int id = 0;
        bool open = false;
        bool awaitsTemplate = false;
        // For a push the queue handed out: the popup whose going brought it up.
        std::shared_ptr<PopupBase> uiElementLosingFocus;
    };
    class OnItsWay;

    static Platform::Task<> RunPush(std::shared_ptr<PopupsManager> self, std::string type,
                                    Platform::ArgsPtr args, std::shared_ptr<PopupBase> uiElementLosingFocus,
                                    bool fromQueue);
    static Platform::Task<> RunQueuedPush(std::shared_ptr<PopupsManager> self,
                                          std::shared_ptr<PopupBase> uiElementLosingFocus, std::string type,
                                          Platform::ArgsPtr args);

    int BeginPush(std::shared_ptr<PopupBase> uiElementLosingFocus);
    // Lowers the counter for the push in progress; false when it has ended already.
    bool EndPush(PushSession* ended = nullptr);
    // After a push that showed nothing: with no popup focused, what would have come next comes now.
    void MoveQueueOn(const std::shared_ptr<PopupBase>& uiElementLosingFocus);
    bool ArePushesUnderWay() const noexcept { return _pushingPopUp > 0 || _waitingPushes > 0; }
    void RefreshBlocker();
    void RefreshBlocker(const std::shared_ptr<PopupBaseDTO>& dto);
    std::shared_ptr<PopupsManager> SharedPopups();

    int _pushingPopUp = 0;
    std::shared_ptr<PopupsManagerQueueService> _popupQueueService;
    PushSession _session;
    int _lastSessionId = 0;
    // Pushes that wait for their turn, and how many of them the queue handed out.
    int _waitingPushes = 0;
    int _queuedPushesOnTheirWay = 0;
};

} // namespace VIDazedize::UI::Managers::Popups
