#pragma once

#include "Core/Settings/WebSocketSettingsBase.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Object.h"

#include <memory>

namespace VIDazedize::Managers::WebSocket {

// An object that handles one action of the push channel's table. Main thread only.
class WebSocketMessageService : public Platform::Object {
public:
    ~WebSocketMessageService() override = default;

    // The action it serves.
    virtual Settings::WebSocketSettingsBase::EventNamesKeys MessageName() const = 0;
    // The channel's handler for the action, with the message's content.
    virtual void OnMessageReceived(const Platform::JsonValue& content) = 0;
    // Removes what it still listens to on the bus.
    virtual void Dispose() {}

protected:
    virtual void TriggerMessage(std::shared_ptr<Platform::Object> data) = 0;
};

} // namespace VIDazedize::Managers::WebSocket
