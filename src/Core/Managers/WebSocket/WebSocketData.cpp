/*
 * Reads pushed messages from JSON, converts their content for the handlers and writes the
 * handshake. Unusable input gives a null pointer or an empty optional and not an exception, so
 * callers must test the result.
 */
#include "Core/Managers/WebSocket/WebSocketData.h"
#include "Platform/Runtime/NumberParse.h"
#include "Platform/Runtime/Text.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace VIDazedize::Managers::WebSocket {

std::shared_ptr<WebSocketData> WebSocketData::Read(std::string_view text) {
    Platform::JsonValue json;
    try {
        json = Platform::JsonValue::Parse(text);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!json.IsObject()) {
        return nullptr;
    }
    auto data = std::make_shared<WebSocketData>();
    if (const auto* action = json.Find("Action"); action && action->IsString()) {
        data->Action = action->AsString();
    }
    // Without a Content member the field keeps its default value and the message is still
    // returned.
    if (const auto* content = json.Find("Content")) {
        data->Content = *content;
    }
    return data;
}

std::optional<std::string> WebSocketData::ContentText(const Platform::JsonValue& content) {
    switch (content.Type()) {
    case Platform::JsonType::Null:
        return std::nullopt;
    case Platform::JsonType::String:
        return content.AsString();
    case Platform::JsonType::Boolean:
        // Capitalized, unlike the JSON spelling: true gives "True".
        return std::string(content.AsBool() ? "True" : "False");
    case Platform::JsonType::Integer:
    case Platform::JsonType::Float:
        return content.NumberText();
    default:
        // Objects and arrays end here.
        return content.Dump();
    }
}

std::optional<int> WebSocketData::ContentInt(const Platform::JsonValue& content) {
    if (content.IsInteger()) {
        // The range is checked before the cast, which could otherwise change the value: with a
        // 32-bit int, 2147483647 is returned and 2147483648 gives none. Unsigned values are turned
        // away before AsInt64 is called.
        if (content.IsUnsigned() || content.AsInt64() < std::numeric_limits<int>::min() ||
            content.AsInt64() > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(content.AsInt64());
    }
    if (!content.IsString()) {
        return std::nullopt;
    }
    int value = 0;
    // The whole text has to parse as an int: " 42 " gives 42, while "abc" gives none.
    if (Platform::Text::ParseNumber(content.AsString(), value, Platform::Text::WhiteSpace) !=
        Platform::Text::NumberParse::Ok) {
        return std::nullopt;
    }
    return value;
}

// A missing user id is written as null and the key stays:
// {"message":"handshake","data":{"UserId":null}}.
std::string WSHandshake::ToJson() const {
    Platform::JsonValue dataObject = Platform::JsonValue::MakeObject();
    dataObject.Set("UserId", data.UserId ? Platform::JsonValue(*data.UserId) : Platform::JsonValue(nullptr));
    Platform::JsonValue root = Platform::JsonValue::MakeObject();
    root.Set("message", Platform::JsonValue(message));
    root.Set("data", std::move(dataObject));
    return root.Dump();
}

} // namespace VIDazedize::Managers::WebSocket
