#pragma once

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerQueueService.h"
#include "Core/TalvirUtils/StackList.h"
#include "Platform/Runtime/Event.h"

#include <memory>
#include <vector>

namespace VIDazedize::UI::Managers {

namespace Popups {
class PopupsManager;
} // namespace Popups

// The popup queue: pushes wait here while a popup holds focus unless they may open over it, and the popups
// that a newer one opened over wait on the hidden stack. When the focused popup goes, the next one is a
// queued popup of its context, else the most recently covered popup, else the queued popups by priority.
//
// Owned by its PopupsManager, which outlives it; main thread only.
class PopupsManagerQueueService
    : public UIElementsManagerQueueService<Popups::PopupBase, Popups::PopupBaseDTO> {
public:
    using Base = UIElementsManagerQueueService<Popups::PopupBase, Popups::PopupBaseDTO>;
    using ShowHiddenPopupEvent = Platform::Event<std::shared_ptr<Popups::PopupBase>>;

    PopupsManagerQueueService(PushFunction push, Popups::PopupsManager& manager,
                              VIDazedize::Managers::EventManager& eventManager);

    // Raised to bring a hidden popup back; only the service raises it.
    void SubscribeShowHiddenPopup(ShowHiddenPopupEvent::Handler handler) {
        _showHiddenPopup.Subscribe(std::move(handler));
    }
    void UnsubscribeShowHiddenPopup(const ShowHiddenPopupEvent::Handler& handler) {
        _showHiddenPopup.Unsubscribe(handler);
    }

    using Base::CanPush;

    // Empty only when nothing is queued and nothing is hidden.
    bool IsQueueEmpty() const override;
    void EnqueuedElementSuccess() override;
    // Opens over the focused popup only with push-over and a priority at least as high.
    bool CanPush(const std::shared_ptr<Popups::PopupBaseDTO>& dto) override;
    // Highest priority first; equal priorities keep their arrival order.
    void SortQueue() override;
    bool ShowNextElementInQueue(const std::shared_ptr<Popups::PopupBase>& uiElementLosingFocus) override;
    // Handed to the manager with the popup that went, so that a queued push that comes to nothing can
    // move the queue on with the same order.
    void PushElement(std::shared_ptr<Popups::PopupBase> uiElementLosingFocus, UIElementItem item) override;
    // Drops the queued push with that id, and closes the hidden popup with that id.
    void RemoveUIElementFromQueues(int elementID) override;
    // Empties the hidden stack, then the queued pushes.
    void ClearQueue() override;

    // Priority of b compared with priority of a: negative when a comes first.
    static int SortLogic(const UIElementItem& a, const UIElementItem& b);
    void AddPopupToHiddenQueue(std::shared_ptr<Popups::PopupBase> popup);
    void RemovePopupInHiddenQueue(const std::shared_ptr<Popups::PopupBase>& popup);
    bool IsPopupHidden(const std::shared_ptr<Popups::PopupBase>& popup) const;
    // Bottom first, the most recently covered last.
    const std::vector<std::shared_ptr<Popups::PopupBase>>& HiddenElements() const noexcept {
        return _hiddenElements.ToList();
    }

private:
    static int PriorityOf(const UIElementItem& item);

    Popups::PopupsManager* _manager;
    VIDazedize::Utils::StackList<std::shared_ptr<Popups::PopupBase>> _hiddenElements;
    ShowHiddenPopupEvent _showHiddenPopup;
};

} // namespace VIDazedize::UI::Managers
