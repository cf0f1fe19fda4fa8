#pragma once

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace VIDazedize::Utils {

// The one front through which the system turns values into JSON text and back, with the serialiser
// options every file and message format relies on, one failure format in the log, and worker-thread forms
// whose results come back on the main thread.
//
// Failure lines name the JSON's length, never its text: payloads carry tokens and settings keys.
class JsonConvertCustom {
public:
    using OnError = std::function<void()>;

    // The text, or nothing after a failure (which is logged and never reaches the caller).
    template <class T>
    static std::optional<std::string>
    SerializeObject(const T& value, Platform::Formatting formatting = Platform::Formatting::None,
                    OnError onError = {}) {
        const std::string typeName = TypeNameOf(value);
        try {
            auto settings = SerializeSettings(typeName, std::move(onError));
            settings.formatting = formatting;
            return Platform::JsonSerializer::Serialize(value, settings);
        } catch (const std::exception& e) {
            LogLine("Error serializing the object: " + Platform::DescribeException(e));
            return std::nullopt;
        }
    }

    // Serialises on a worker thread; the caller resumes on the main thread with the text or nothing. A loop
    // shut down meanwhile rethrows its cancellation, unlogged.
    template <class T>
    static Platform::Task<std::optional<std::string>> SerializeObjectAsync(T value, OnError onError = {}) {
        const std::string typeName = TypeNameOf(value);
        auto settings = SerializeSettings(typeName, std::move(onError));
        auto work = Platform::RunOnThreadPool([value = std::move(value), settings]() {
            return Platform::JsonSerializer::Serialize(value, settings);
        });
        try {
            std::string text = co_await work;
            co_return text;
        } catch (const Platform::OperationCanceledException&) {
            // A quit is no failure: the caller ends as cancelled.
            throw;
        } catch (const std::exception& e) {
            LogLine("Error serializing the object: " + std::string("Json serialize error from type ") +
                    typeName + ". Exception: " + Platform::DescribeException(e));
            co_return std::nullopt;
        }
    }

    // The value; the serialiser's error reaches the caller after the log line.
    template <class T>
    static T DeserializeObject(const std::string& json, OnError onError = {}) {
        return Platform::JsonSerializer::Deserialize<T>(json,
                                                        DeserializeSettings(json.size(), std::move(onError)));
    }

    // (true, value), or (false, T's empty value) after a failure; read on a worker thread, resumed on the
    // main thread. Of the given settings only the converters are used.
    template <class T>
    static Platform::Task<std::pair<bool, T>> DeserializeObjectWithSuccessAsync(
        std::string json, OnError onError = {},
        std::optional<Platform::JsonSerializerSettings> jsonSerializerSettings = {}) {
        Platform::Console::Log("DeserializeObjectAsync");
        auto settings = DeserializeSettings(json.size(), std::move(onError));
        if (jsonSerializerSettings) {
            settings.converters = jsonSerializerSettings->converters;
        }
        const size_t length = json.size();
        auto work = Platform::RunOnThreadPool([json = std::move(json), settings]() {
            return std::make_shared<T>(Platform::JsonSerializer::Deserialize<T>(json, settings));
        });
        try {
            std::shared_ptr<T> value = co_await work;
            co_return std::pair<bool, T>(true, std::move(*value));
        } catch (const Platform::OperationCanceledException&) {
            throw;
        } catch (const std::exception& e) {
            LogLine(DeserializeLine(Platform::DescribeException(e), length));
            co_return std::pair<bool, T>(false, T{});
        }
    }

    // The value, or T's empty value after a failure.
    template <class T>
    static Platform::Task<T> DeserializeObjectAsync(std::string json, OnError onError = {}) {
        auto read = DeserializeObjectWithSuccessAsync<T>(std::move(json), std::move(onError));
        auto result = co_await read;
        co_return std::move(result.second);
    }

    // The failure lines, exposed for tests.
    static std::string DeserializeLine(const std::string& error, size_t jsonLength);

private:
    template <class T>
    static std::string TypeNameOf(const T& value) {
        if constexpr (Platform::IsSharedPtr<T>::value) {
            if (!value) {
                return std::string();
            }
            if constexpr (std::is_base_of_v<Platform::Object, typename Platform::IsSharedPtr<T>::Element>) {
                return value->TypeName();
            } else {
                return Platform::TypeNames::FullNameOf<typename Platform::IsSharedPtr<T>::Element>();
            }
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return std::string();
        } else {
            return Platform::TypeNames::FullNameOf<T>();
        }
    }

    // Without onError: the shared settings (nulls written). With one: nulls left out, and the callback runs
    // after the log line.
    static Platform::JsonSerializerSettings SerializeSettings(const std::string& typeName, OnError onError);
    // Nulls skipped, objects and collections replaced; the callback logs and then calls onError.
    static Platform::JsonSerializerSettings DeserializeSettings(size_t jsonLength, OnError onError);
    static void LogLine(const std::string& text);
};

} // namespace VIDazedize::Utils
