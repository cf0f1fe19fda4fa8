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

std::string JsonConvertCustom::DeserializeLine(const std::string& error, size_t jsonLength) {
    return "Error deserializing the object: " + error + " \n <color=#FFFF00>Json: (" +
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
