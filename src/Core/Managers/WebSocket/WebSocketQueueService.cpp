/*
 * Holds actions back until a named bus event fires, then runs them in turn. Messages are grouped
 * by activation event, and each group has one category and one bus listener, both created with its
 * first message. The event runs the category's next message; the one after it follows at once or,
 * if the message names a deactivation event, when that event fires. A category found empty is
 * removed with its listener, so a later message under that name starts a new one.
 */
#include "Core/Managers/WebSocket/WebSocketQueueService.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"

namespace VIDazedize::Managers::WebSocket {

WebSocketQueueService::WebSocketQueueService(EventManager& eventManager) : _eventManager(eventManager) {}

// Keeps the list in descending priority, with equal priorities in order of arrival: into 5, 3, 3 a
// new 3 goes last and a 4 goes right after the 5.
void WebSocketQueueService::InsertByPriority(WebSocketQueueCategory& category,
                                             std::shared_ptr<WebSocketQueueMessage> message) {
    auto& list = category.QueuedMessagesList;
    auto at = list.begin();
    while (at != list.end() && (*at)->QueuePriority >= message->QueuePriority) {
        ++at;
    }
    list.insert(at, std::move(message));
}

void WebSocketQueueService::QueueNewAction(std::shared_ptr<WebSocketQueueMessage> message) {
    if (!message || message->ActivateEventName.empty() || !message->TriggerAction) {
        Utils::CustomLogger::LogError(this, "WebSocket action queue failed!");
        return;
    }
    // Copied because the message is moved away below while the key is still needed.
    const std::string key = message->ActivateEventName;
    if (auto found = _categories.find(key); found != _categories.end()) {
        InsertByPriority(*found->second, std::move(message));
        return;
    }
    auto category = std::make_shared<WebSocketQueueCategory>();
    // Weak, so the listener held by the event manager does not keep the service alive. It works
    // only if the service is owned by a shared_ptr.
    std::weak_ptr<WebSocketQueueService> weak = weak_from_this();
    category->CategoryTriggerAction = EventListener([weak, key](const Platform::ArgsPtr&) {
        if (auto self = weak.lock()) {
            self->TriggerQueuedAction(key);
        }
    });
    _categories[key] = category;
    InsertByPriority(*category, std::move(message));
    _eventManager.AddEventListener(EventKey(key), category->CategoryTriggerAction);
}

void WebSocketQueueService::TriggerQueuedAction(const std::string& activateEventName) {
    auto found = _categories.find(activateEventName);
    if (found == _categories.end()) {
        return;
    }
    // The copy keeps the category alive even if the action removes it from the map.
    std::shared_ptr<WebSocketQueueCategory> category = found->second;
    if (category->IsCategoryEmpty()) {
        RemoveQueueCategory(activateEventName);
        return;
    }
    std::shared_ptr<WebSocketQueueMessage> message = category->GetNextAction();
    message->TriggerAction(message->Content);
    // The action may have changed the list (queued or removed): take out this message where it now is.
    auto& list = category->QueuedMessagesList;
    for (auto at = list.begin(); at != list.end(); ++at) {
        if (*at == message) {
            list.erase(at);
            break;
        }
    }
    _currentMessage = message;
    // Without a deactivation event the message counts as finished at once, so three such messages
    // all run on a single activation, through nested calls.
    if (message->DeactivateEventName.empty()) {
        TriggerQueueActionComplete(activateEventName, category);
        return;
    }
    std::weak_ptr<WebSocketQueueService> weak = weak_from_this();
    const std::string deactivate = message->DeactivateEventName;
    EventListener listener(
        [weak, message, activateEventName, category, deactivate](const Platform::ArgsPtr&) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            // The map entry marks the message as unfinished: the first firing erases it, and a
            // repeated one finds nothing and returns. The listener is copied out first, since the
            // erase destroys the stored one and the removal still needs it.
            auto found = self->_deactivateListeners.find(message.get());
            if (found == self->_deactivateListeners.end()) {
                return;
            }
            const EventListener own = found->second;
            self->_deactivateListeners.erase(found);
            self->_eventManager.RemoveEventListener(EventKey(deactivate), own);
            self->TriggerQueueActionComplete(activateEventName, category);
        });
    _deactivateListeners[message.get()] = listener;
    _eventManager.AddEventListener(EventKey(deactivate), listener);
}

void WebSocketQueueService::TriggerQueueActionComplete(
    const std::string& activateEventName, const std::shared_ptr<WebSocketQueueCategory>& category) {
    if (!category || category->IsCategoryEmpty()) {
        RemoveQueueCategory(activateEventName);
        return;
    }
    // Goes straight on to the next message, without waiting for another activation event.
    TriggerQueuedAction(activateEventName);
}

void WebSocketQueueService::RemoveQueueCategory(const std::string& activateEventName) {
    auto found = _categories.find(activateEventName);
    if (found == _categories.end()) {
        return;
    }
    // Comes before the erase, which invalidates the iterator that leads to the listener.
    _eventManager.RemoveEventListener(EventKey(activateEventName), found->second->CategoryTriggerAction);
    _categories.erase(found);
    _currentMessage.reset();
}

std::shared_ptr<WebSocketQueueService::WebSocketQueueCategory>
WebSocketQueueService::GetQueueCategory(const std::string& activateEventName) const {
    auto found = _categories.find(activateEventName);
    return found == _categories.end() ? nullptr : found->second;
}

void WebSocketQueueService::Dispose() {
    for (const auto& [key, category] : _categories) {
        // The removal is given the listener registered in QueueNewAction, which is why the
        // category stores it.
        _eventManager.RemoveEventListener(EventKey(key), category->CategoryTriggerAction);
    }
}

} // namespace VIDazedize::Managers::WebSocket
