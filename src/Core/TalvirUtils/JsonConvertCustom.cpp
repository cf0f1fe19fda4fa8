#include "Core/TalvirUtils/JsonConvertCustom.h"

namespace VIDazedize::Utils {

namespace {
std::string SerializeErrorLine(const std::string& typeName, const std::string& message) {
    return "Error serializing the object: Type: " + typeName + ". Error: " + message;
}
} // namespace

void JsonConvertCustom::LogLine(const std::string& text) {
    CustomLogger::LogError(typeid(JsonConvertCustom), text);
}

namespace {

// The kind of a value as the serialiser shows it in its conversion errors.
const char* ShownKind(std::string_view shown) {
    if (shown.starts_with('"')) {
        return "string";
    }
    if (shown == "{null}") {
        return "null";
    }
    if (shown == "[array]") {
        return "array";
    }
    if (shown == "{object}") {
        return "object";
    }
    if (shown == "true" || shown == "false") {
        return "boolean";
    }
    return "number";
}

// The serialiser's error text with the outside value it quotes reduced to its kind and length.
std::string WithoutValue(const std::string& error) {
    // "Error converting value <the value> to type 'T'.": the value is outside data; its kind and length
    // are what the log may carry. The last " to type '" ends it: a string value may hold that text too.
    static constexpr std::string_view Lead = "Error converting value ";
    static constexpr std::string_view Tail = " to type '";
    const auto lead = error.find(Lead);
    if (lead == std::string::npos) {
        return error;
    }
    const auto start = lead + Lead.size();
    const auto tail = error.rfind(Tail);
    if (tail == std::string::npos || tail < start) {
        return error;
    }
    const std::string_view shown = std::string_view(error).substr(start, tail - start);
    return error.substr(0, start) + "(a " + ShownKind(shown) + " of " + std::to_string(shown.size()) +
           " characters)" + error.substr(tail);
}

} // namespace

std::string JsonConvertCustom::DeserializeLine(const std::string& error, size_t jsonLength) {
    return "Error deserializing the object: " + WithoutValue(error) + " \n <color=#FFFF00>Json: (" +
           std::to_string(jsonLength) + " characters)</color>";
}

Platform::JsonSerializerSettings JsonConvertCustom::SerializeSettings(const std::string& typeName,
                                                                      OnError onError) {
    Platform::JsonSerializerSettings settings;
    if (onError) {
        settings.nullValueHandling = Platform::NullValueHandling::Ignore;
        settings.error = [typeName, onError = std::move(onError)](const Platform::JsonErrorContext& error) {
            LogLine(SerializeErrorLine(typeName, error.message));
            onError();
        };
    } else {
        // The shared settings set nothing but the callback; the type name is the call's own.
        settings.error = [typeName](const Platform::JsonErrorContext& error) {
            LogLine(SerializeErrorLine(typeName, error.message));
        };
    }
    return settings;
}

Platform::JsonSerializerSettings JsonConvertCustom::DeserializeSettings(size_t jsonLength, OnError onError) {
    Platform::JsonSerializerSettings settings;
    settings.error = [jsonLength, onError = std::move(onError)](const Platform::JsonErrorContext& error) {
        LogLine(DeserializeLine(error.message, jsonLength));
        if (onError) {
            onError();
        }
    };
    return settings;
}

} // namespace VIDazedize::Utils
