#pragma once

#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/NumberFormat.h"
#include "Platform/Runtime/NumberParse.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Storage/Prefs.h"

#include <charconv>
#include <concepts>
#include <cstdint>
#include <exception>
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace VIDazedize::Managers::LocalSession {

namespace PersistentDataCacheDetail {

// std::optional<U> is stored as U would be, with no value as "none".
template <class T>
struct Inner {
    using Type = T;
};
template <class U>
struct Inner<std::optional<U>> {
    using Type = U;
};
template <class T>
using InnerT = typename Inner<T>::Type;

// The value itself; an optional must hold one.
template <class T>
const InnerT<T>& Unwrap(const T& value) {
    if constexpr (Platform::JsonDetail::IsOptional<T>::value) {
        return *value;
    } else {
        return value;
    }
}

// Character types (not the byte-sized integers): their text would be a number, not the character.
template <class T>
constexpr bool IsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

// The types stored as their own text rather than as JSON.
template <class T>
constexpr bool HasTextForm = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                             std::is_same_v<T, Platform::DateTime> || std::is_same_v<T, Platform::Decimal>;

template <class T>
bool IsNone(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value.empty();
    } else if constexpr (Platform::JsonDetail::IsOptional<T>::value) {
        return !value.has_value() || IsNone(*value);
    } else if constexpr (Platform::IsSharedPtr<T>::value) {
        return !value;
    } else {
        return false;
    }
}

// Value equality: records held by pointer compare their contents when they can.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (Platform::IsSharedPtr<T>::value) {
        if (a == b) {
            return true;
        }
        if constexpr (std::equality_comparable<typename Platform::IsSharedPtr<T>::Element>) {
            return a && b && *a == *b;
        } else {
            return false;
        }
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return false;
    }
}

// Numbers and dates are written in one invariant form (never a device culture), so every device reads
// back what any device wrote.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        return Platform::NumberFormat::Format(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_same_v<T, Platform::DateTime>) {
        return value.ToString("O");
    } else {
        return value.ToString();
    }
}

[[noreturn]] inline void ThrowNotInFormat(std::string_view text, std::string_view typeName) {
    throw Platform::FormatException("The input string '" + std::string(text) +
                                    "' was not in a correct format for " + std::string(typeName) + ".");
}

// The whole text must be the number; white space around it and a leading '+' are allowed. Gives
// std::errc() or the reason it is not one (invalid_argument, result_out_of_range).
template <class T>
std::errc TryParseNumber(std::string_view text, T& value) {
    switch (Platform::Text::ParseNumber(text, value, Platform::Text::WhiteSpace)) {
    case Platform::Text::NumberParse::Ok:
        return std::errc();
    case Platform::Text::NumberParse::Overflow:
        return std::errc::result_out_of_range;
    case Platform::Text::NumberParse::Format:
        break;
    }
    return std::errc::invalid_argument;
}

template <class T>
T ParseNumber(const std::string& text) {
    T value{};
    auto error = TryParseNumber(text, value);
    if (error == std::errc::result_out_of_range) {
        throw Platform::OverflowException("Value was either too large or too small for " +
                                          Platform::TypeNames::FullNameOf<T>() + ".");
    }
    if (error != std::errc()) {
        ThrowNotInFormat(text, Platform::TypeNames::FullNameOf<T>());
    }
    return value;
}

template <class T>
T FromText(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        auto word = Platform::Text::Trim(text);
        if (Platform::Text::EqualsIgnoreCase(word, "True")) {
            return true;
        }
        if (Platform::Text::EqualsIgnoreCase(word, "False")) {
            return false;
        }
        throw Platform::FormatException("String '" + text + "' was not recognized as a valid Boolean.");
    } else if constexpr (std::is_arithmetic_v<T>) {
        return ParseNumber<T>(text);
    } else if constexpr (std::is_same_v<T, Platform::DateTime>) {
        Platform::DateTime value;
        if (!Platform::DateTime::TryParseRoundtrip(text, value)) {
            throw Platform::FormatException("String '" + text + "' was not recognized as a valid DateTime.");
        }
        return value;
    } else {
        return Platform::Decimal::Parse(text);
    }
}

} // namespace PersistentDataCacheDetail

// One value kept in memory and mirrored into the stored key-value settings under a fixed tag: read once at
// construction, written back whenever it is set. Enumerations are stored as their number, numbers, bools,
// text and dates as their invariant text (dates as ISO 8601 round-trip text), anything else as JSON. A
// value that is none (an empty text, an empty pointer or optional) removes the key.
//
// An enumeration needs its JSON_ENUM names, which tell which numbers are still members. Main thread only.
template <class T>
class PersistentDataCache {
    using Inner = PersistentDataCacheDetail::InnerT<T>;
    static_assert(!PersistentDataCacheDetail::IsCharacter<Inner>, "store a character as text");
    static_assert(!std::is_enum_v<Inner> || Platform::JsonDetail::HasEnumNames<Inner>::value,
                  "a cached enumeration needs its JSON_ENUM names to tell defined members");

public:
    explicit PersistentDataCache(std::string tag, T defaultValue = T{})
        : _tag(std::move(tag)),
          _defaultValueFunc([defaultValue = std::move(defaultValue)] { return defaultValue; }) {
        Read();
    }

    template <class F>
    requires(std::is_invocable_r_v<T, F&> && !std::is_same_v<std::decay_t<F>, T>)
        PersistentDataCache(std::string tag, F defaultValueFunc)
        : _tag(std::move(tag)), _defaultValueFunc(std::move(defaultValueFunc)) {
        Read();
    }

    // A copy would be a second mirror of the tag that the first never sees.
    PersistentDataCache(const PersistentDataCache&) = delete;
    PersistentDataCache& operator=(const PersistentDataCache&) = delete;
    PersistentDataCache(PersistentDataCache&&) = default;
    PersistentDataCache& operator=(PersistentDataCache&&) = default;

    const T& Value() const noexcept { return _value; }
    // Always writes.
    void SetValue(T value) { Set(std::move(value), true); }

    const T& Get() const noexcept { return _value; }

    // Writes when the value differs from the current one, or always when forced.
    void Set(T value, bool forceWriteToDisk = true) {
        bool changed = !PersistentDataCacheDetail::SameValue(_value, value);
        _value = std::move(value);
        if (changed || forceWriteToDisk) {
            Write();
        }
    }

    void Reset() { Set(_defaultValueFunc(), true); }

    void Flush() { Write(); }

private:
    void Read() {
        std::string text = Platform::Prefs::GetString(_tag);
        if (!text.empty()) {
            try {
                if (auto value = FromStoredText(text)) {
                    _value = std::move(*value);
                    return;
                }
            } catch (const std::exception& e) {
                Utils::CustomLogger::LogError(
                    this,
                    fmt::format("[PersistentDataCache] An exception occurred on tag {0} while deserializing "
                                "value {1}. Exception: {2}",
                                _tag, text, Platform::DescribeException(e)));
            }
        }
        Set(_defaultValueFunc(), true);
    }

    // Nothing for an enumeration number that cannot be used (already warned about).
    std::optional<T> FromStoredText(const std::string& text) const {
        if constexpr (std::is_enum_v<Inner>) {
            std::int32_t number = 0;
            if (PersistentDataCacheDetail::TryParseNumber(text, number) != std::errc()) {
                Platform::Console::LogWarning("[PersistentDataCache] Parsing of enum on tag " + _tag +
                                              " failed. Value " + text + ".");
                return std::nullopt;
            }
            for (const auto& entry : *Platform::JsonDetail::EnumTable<Inner>()) {
                if (entry.value == number) {
                    return std::optional<T>(std::in_place, static_cast<Inner>(number));
                }
            }
            Platform::Console::LogWarning("[PersistentDataCache] Parsing of enum on tag " + _tag +
                                          " failed. Enum no longer defined. Value " + text + ".");
            return std::nullopt;
        } else if constexpr (PersistentDataCacheDetail::HasTextForm<Inner>) {
            return std::optional<T>(std::in_place, PersistentDataCacheDetail::FromText<Inner>(text));
        } else {
            return std::optional<T>(std::in_place, Utils::JsonConvertCustom::DeserializeObject<T>(text));
        }
    }

    std::string ToStoredText() const {
        if constexpr (std::is_enum_v<Inner>) {
            return PersistentDataCacheDetail::ToText(
                static_cast<long long>(PersistentDataCacheDetail::Unwrap(_value)));
        } else if constexpr (PersistentDataCacheDetail::HasTextForm<Inner>) {
            return PersistentDataCacheDetail::ToText(PersistentDataCacheDetail::Unwrap(_value));
        } else {
            auto text = Utils::JsonConvertCustom::SerializeObject(_value);
            if (!text) {
                // The serialiser's own error line above says why.
                throw Platform::JsonSerializationException("The value of type " +
                                                               Platform::TypeNames::FullNameOf<T>() +
                                                               " could not be written as JSON.",
                                                           "");
            }
            return std::move(*text);
        }
    }

    void Write() {
        std::string text;
        if (!PersistentDataCacheDetail::IsNone(_value)) {
            try {
                text = ToStoredText();
            } catch (const std::exception& e) {
                Utils::CustomLogger::LogError(
                    this, fmt::format(
                              "[PersistentDataCache] An exception occurred on tag {0} while serializing the "
                              "value. Exception: {1}",
                              _tag, Platform::DescribeException(e)));
                text.clear();
            }
        }
        if (text.empty()) {
            Platform::Prefs::DeleteKey(_tag);
        } else {
            Platform::Prefs::SetString(_tag, text);
        }
        // A store that cannot be written (read-only folder, full disk) keeps the value in memory and
        // tries again; the caller goes on.
        Platform::Prefs::TrySave("The value of " + _tag);
    }

    T _value{};
    std::string _tag;
    std::function<T()> _defaultValueFunc;
};

} // namespace VIDazedize::Managers::LocalSession
