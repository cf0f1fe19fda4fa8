#pragma once

#include "Core/Managers/EventManager/EventDelegates.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Managers {
class EventManager;
}

namespace VIDazedize::Managers::WebSocket {

// Deferred actions grouped by the bus key that releases them (the activate key), higher priority first;
// one firing of the activate key runs the whole category, pausing at a message until its deactivate key
// fires. Main thread only.
class WebSocketQueueService : public Platform::Object,
                              public std::enable_shared_from_this<WebSocketQueueService> {
public:
    class WebSocketQueueMessage {
    public:
        WebSocketQueueMessage(std::string activateEventName, std::string deactivateEventName,
                              std::function<void(const Platform::Value&)> triggerAction,
                              Platform::Value content, int queuePriority)
            : ActivateEventName(std::move(activateEventName)),
              DeactivateEventName(std::move(deactivateEventName)), QueuePriority(queuePriority),
              TriggerAction(std::move(triggerAction)), Content(std::move(content)) {}

        std::string ActivateEventName;
        std::string DeactivateEventName;
        int QueuePriority = 0;
        std::function<void(const Platform::Value&)> TriggerAction;
        Platform::Value Content;
    };

    class WebSocketQueueCategory {
    public:
        EventListener CategoryTriggerAction;
        std::vector<std::shared_ptr<WebSocketQueueMessage>> QueuedMessagesList;

        bool IsCategoryEmpty() const noexcept { return QueuedMessagesList.empty(); }
        std::shared_ptr<WebSocketQueueMessage> GetNextAction() const {
            return QueuedMessagesList.empty() ? nullptr : QueuedMessagesList.front();
        }
    };

    explicit WebSocketQueueService(EventManager& eventManager);

    void QueueNewAction(std::shared_ptr<WebSocketQueueMessage> message);
    void TriggerQueuedAction(const std::string& activateEventName);
    void TriggerQueueActionComplete(const std::string& activateEventName,
                                    const std::shared_ptr<WebSocketQueueCategory>& category);
    void RemoveQueueCategory(const std::string& activateEventName);
    std::shared_ptr<WebSocketQueueCategory> GetQueueCategory(const std::string& activateEventName) const;
    bool IsQueueMessageActive() const noexcept { return static_cast<bool>(_currentMessage); }
    // Removes every category's activate listener (listeners waiting for deactivate keys stay).
    void Dispose();

private:
    static void InsertByPriority(WebSocketQueueCategory& category,
                                 std::shared_ptr<WebSocketQueueMessage> message);

    std::shared_ptr<WebSocketQueueMessage> _currentMessage;
    std::map<std::string, std::shared_ptr<WebSocketQueueCategory>> _categories;
    // The listener of each running message that waits for its deactivate key.
    std::map<const WebSocketQueueMessage*, EventListener> _deactivateListeners;
    EventManager& _eventManager;
};

} // namespace VIDazedize::Managers::WebSocket
