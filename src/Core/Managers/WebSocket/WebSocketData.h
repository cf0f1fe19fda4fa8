#pragma once

#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VIDazedize::Managers::WebSocket {

// One message pushed by the server: an action name and its content (any JSON value: a string arrives as
// text, a number as an integer, an object or array as a tree).
class WebSocketData : public Platform::Object {
public:
    std::string Action;
    Platform::JsonValue Content;

    // The message read from the pushed text; none for text that is not a JSON object. A missing or
    // non-text action reads as empty. Never throws.
    static std::shared_ptr<WebSocketData> Read(std::string_view text);
    // The content as text: a string's own text, a number's digits, a flag as "True"/"False", other values
    // their JSON text; none for null.
    static std::optional<std::string> ContentText(const Platform::JsonValue& content);
    // The content converted to int: an integer in range, or a text holding one (spaces around allowed);
    // none otherwise.
    static std::optional<int> ContentInt(const Platform::JsonValue& content);
};

// The introduction sent once per opened connection: {"message":"handshake","data":{"UserId":...}}.
struct WSHandshakeData {
    std::optional<std::string> UserId;
};

struct WSHandshake {
    std::string message = "handshake";
    WSHandshakeData data;

    std::string ToJson() const;
};

// A record of the channel that no action reads.
struct PopupInfo {
    std::string Title;
    std::string Description;
};

} // namespace VIDazedize::Managers::WebSocket
