#include "Core/Managers/WebSocket/WebSocketData.h"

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
        return std::string(content.AsBool() ? "True" : "False");
    case Platform::JsonType::Integer:
    case Platform::JsonType::Float:
        return content.NumberText();
    default:
        return content.Dump();
    }
}

std::optional<int> WebSocketData::ContentInt(const Platform::JsonValue& content) {
    if (content.IsInteger()) {
        if (content.IsUnsigned() || content.AsInt64() < std::numeric_limits<int>::min() ||
            content.AsInt64() > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(content.AsInt64());
    }
    if (!content.IsString()) {
        return std::nullopt;
    }
    std::string_view text = content.AsString();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

std::string WSHandshake::ToJson() const {
    Platform::JsonValue dataObject = Platform::JsonValue::MakeObject();
    dataObject.Set("UserId", data.UserId ? Platform::JsonValue(*data.UserId) : Platform::JsonValue(nullptr));
    Platform::JsonValue root = Platform::JsonValue::MakeObject();
    root.Set("message", Platform::JsonValue(message));
    root.Set("data", std::move(dataObject));
    return root.Dump();
}

} // namespace VIDazedize::Managers::WebSocket
