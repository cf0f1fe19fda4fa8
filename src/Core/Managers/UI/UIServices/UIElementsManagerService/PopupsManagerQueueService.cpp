/*
 * Decides whether a popup may open now and what takes over when one loses focus. CanPush weighs a
 * new popup against the focused one, and ShowNextElementInQueue chooses between queued items and
 * the hidden stack. Queued items return to the manager through PushElement, while hidden popups,
 * which already exist, are handed to the subscribers of _showHiddenPopup.
 */
#include "Core/Managers/UI/UIServices/UIElementsManagerService/PopupsManagerQueueService.h"

#include "Core/Managers/UI/PopupsManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"

#include <algorithm>
#include <fmt/format.h>

namespace VIDazedize::UI::Managers {

using Popups::PopupBase;
using Popups::PopupBaseDTO;

PopupsManagerQueueService::PopupsManagerQueueService(PushFunction push, Popups::PopupsManager& manager,
                                                     VIDazedize::Managers::EventManager& eventManager)
    : Base(std::move(push), eventManager), _manager(&manager) {}

bool PopupsManagerQueueService::IsQueueEmpty() const {
    return Base::IsQueueEmpty() && _hiddenElements.Count() == 0;
}

void PopupsManagerQueueService::EnqueuedElementSuccess() {
    _manager->EnqueuedPopUpSuccess();
}

bool PopupsManagerQueueService::CanPush(const std::shared_ptr<PopupBaseDTO>& dto) {
    // A null DTO counts as priority 0 without push-over, so it can pass only when nothing is
    // focused.
    const int newPriority = dto ? dto->Priority : 0;
    const bool pushOver = dto && dto->PushThisOverCurrentElement;
    const auto& focused = FocusedUIElement();
    if (!focused) {
        VIDazedize::Utils::CustomLogger::Log(this, "[popup queue] No focused element");
        return true;
    }
    // With a focused priority of 5, a push-over popup of 5 or 6 opens and one of 4 waits; a popup
    // of 9 without push-over waits too.
    VIDazedize::Utils::CustomLogger::Log(
        this, fmt::format("[popup queue] Checking Queue Prioity {0}(current) against {1} (new), dto == null? "
                          "{2}, will push over if able? {3} with context: {4}",
                          focused->Priority(), newPriority, dto ? "False" : "True",
                          pushOver ? "True" : "False", dto ? dto->ContextId : std::string("NULL")));
    // Without push-over a push waits while any popup is focused, whatever its priority.
    return pushOver && newPriority >= focused->Priority();
}

int PopupsManagerQueueService::PriorityOf(const UIElementItem& item) {
    auto dto = ReadDTO(item.Args);
    // Same fallback as in CanPush: an item without a readable DTO ranks as 0.
    return dto ? dto->Priority : 0;
}

int PopupsManagerQueueService::SortLogic(const UIElementItem& a, const UIElementItem& b) {
    const int priorityA = PriorityOf(a);
    const int priorityB = PriorityOf(b);
    // For a = 10 and b = 3 this gives -1, so a goes first. Comparing instead of subtracting keeps
    // extreme priorities from overflowing.
    return priorityB < priorityA ? -1 : (priorityB > priorityA ? 1 : 0);
}

void PopupsManagerQueueService::SortQueue() {
    // Stable, so equal priorities keep their arrival order; the context map is keyed by item, not place.
    std::stable_sort(_queuedUIElements.begin(), _queuedUIElements.end(),
                     [](const UIElementItem& a, const UIElementItem& b) { return SortLogic(a, b) < 0; });
}

bool PopupsManagerQueueService::ShowNextElementInQueue(
    const std::shared_ptr<PopupBase>& uiElementLosingFocus) {
    // A queued popup of the closing popup's context comes before any covered one.
    if (!CheckQueueForMatchingContext(uiElementLosingFocus)) {
        // Popping discards dead entries for good until a live popup turns up. The stack's
        // shared_ptr keeps the object in memory after it is destroyed, so a non-null pointer alone
        // does not prove it can be shown.
        while (_hiddenElements.Count() > 0) {
            auto hidden = _hiddenElements.Pop();
            if (!hidden || hidden->IsDestroyed()) {
                continue;
            }
            auto object = hidden->gameObjectPtr();
            if (!object || object->IsDestroyed()) {
                continue;
            }
            // The popup is already off the stack when the handlers run. Returning here leaves the
            // base queue untouched, so no queued item is pushed as well.
            _showHiddenPopup.Invoke(hidden);
            return true;
        }
    }
    // Reached when a queued popup matches the context, with the hidden stack left as it was, or
    // when no live hidden popup remains.
    return Base::ShowNextElementInQueue(uiElementLosingFocus);
}

void PopupsManagerQueueService::PushElement(std::shared_ptr<PopupBase> uiElementLosingFocus,
                                            UIElementItem item) {
    _manager->PushFromQueue(std::move(uiElementLosingFocus), std::move(item.Type), std::move(item.Args));
}

void PopupsManagerQueueService::RemoveUIElementFromQueues(int elementID) {
    Base::RemoveUIElementFromQueues(elementID);
    // A reference to the stack's own list, so the erase below changes the stack itself.
    auto& hidden = _hiddenElements.ToList();
    auto found = std::find_if(hidden.begin(), hidden.end(), [elementID](const std::shared_ptr<PopupBase>& p) {
        return p && p->UniqueID() == elementID;
    });
    if (found == hidden.end()) {
        return;
    }
    // Copied first, because the erase invalidates the iterator and could release the last
    // reference before the close call.
    auto popup = *found;
    hidden.erase(found);
    // Closed as the focused popup would be, its close callback included; off the stack first, so it
    // cannot come back while it goes.
    popup->CloseUIElement();
}

void PopupsManagerQueueService::ClearQueue() {
    // Unlike removal by id, this does not call CloseUIElement on the hidden popups.
    _hiddenElements.Clear();
    Base::ClearQueue();
}

void PopupsManagerQueueService::AddPopupToHiddenQueue(std::shared_ptr<PopupBase> popup) {
    if (!popup) {
        return;
    }
    // Covered again: it moves to the top rather than sitting on the stack twice.
    _hiddenElements.Remove(popup);
    // The move comes last because Remove still needs the pointer to find the earlier entry.
    _hiddenElements.Push(std::move(popup));
}

void PopupsManagerQueueService::RemovePopupInHiddenQueue(const std::shared_ptr<PopupBase>& popup) {
    _hiddenElements.Remove(popup);
}

bool PopupsManagerQueueService::IsPopupHidden(const std::shared_ptr<PopupBase>& popup) const {
    return popup && _hiddenElements.Contains(popup);
}

} // namespace VIDazedize::UI::Managers
