#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Exceptions.h"
#include "TGDataAccess/Models/GenericAppSetting.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TGDataAccess::Models {

// Typed reads of one key out of a list of generic settings. The value of a key is the `Value` of the first
// setting with that key (ordinal, case-sensitive); a missing setting or an empty `Value` is no value.
// Numbers and dates are read in the invariant culture (a full stop as the decimal separator).
class GenericAppSettingExtensions {
public:
    using List = std::vector<GenericAppSetting>;

    GenericAppSettingExtensions() = delete;

    static std::string GetStringValue(const List& genericAppSettings, std::string_view key,
                                      std::string_view defaultValue = "");
    static int GetIntValue(const List& genericAppSettings, std::string_view key, int defaultValue = 0);
    static ::Platform::Decimal GetDecimalValue(const List& genericAppSettings, std::string_view key,
                                               ::Platform::Decimal defaultValue);
    static bool GetBoolValue(const List& genericAppSettings, std::string_view key, bool defaultValue = false);
    static ::Platform::DateTime GetDateTimeValue(const List& genericAppSettings, std::string_view key,
                                                 ::Platform::DateTime defaultValue = {});

    // The value converted to T (a number, boolean, decimal, date-time or text). A failed conversion gives
    // defaultValue, or is raised again when throwIfError. No value fails for every T but text, which then
    // gives the empty text.
    template <class T>
    static T GetGenericValue(const List& genericAppSettings, std::string_view key, T defaultValue = T{},
                             bool throwIfError = false) {
        try {
            return Convert<T>(ValueOf(genericAppSettings, key));
        } catch (const std::exception&) {
            if (throwIfError) {
                throw;
            }
            return defaultValue;
        }
    }

    // The same for one setting's own key.
    template <class T>
    static T GetGenericValue(const GenericAppSetting& genericAppSetting, T defaultValue = T{},
                             bool throwIfError = false) {
        return GetGenericValue<T>(List{genericAppSetting}, genericAppSetting.Key, std::move(defaultValue),
                                  throwIfError);
    }

    // The value read as JSON into T. No value or malformed JSON fails: defaultValue, or raised again.
    template <class T>
    static T GetObjectValueFromJson(const List& genericAppSettings, std::string_view key,
                                    T defaultValue = T{}, bool throwIfError = false) {
        return FromJson<T>(ValueOf(genericAppSettings, key), std::move(defaultValue), throwIfError);
    }

    template <class T>
    static T GetAsObjectValueFromJson(const GenericAppSetting& genericAppSetting, T defaultValue = T{},
                                      bool throwIfError = false) {
        std::optional<std::string> value;
        if (!genericAppSetting.Value.empty()) {
            value = genericAppSetting.Value;
        }
        return FromJson<T>(value, std::move(defaultValue), throwIfError);
    }

private:
    static std::optional<std::string> ValueOf(const List& genericAppSettings, std::string_view key);

    // Parses that raise the runtime's errors: FormatException, OverflowException.
    static long long ParseInteger(std::string_view text, long long min, long long max);
    static double ParseDouble(std::string_view text);
    static bool ParseBool(std::string_view text);

    template <class T>
    static T Convert(const std::optional<std::string>& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return value.value_or(std::string());
        } else {
            if (!value) {
                throw ::Platform::NullReferenceException("Null object cannot be converted to a value type.");
            }
            const std::string& text = *value;
            if constexpr (std::is_same_v<T, bool>) {
                return ParseBool(text);
            } else if constexpr (std::is_integral_v<T>) {
                static_assert(sizeof(T) < sizeof(long long) || std::is_signed_v<T>, "up to 64-bit signed");
                return static_cast<T>(ParseInteger(text,
                                                   static_cast<long long>(std::numeric_limits<T>::min()),
                                                   static_cast<long long>(std::numeric_limits<T>::max())));
            } else if constexpr (std::is_floating_point_v<T>) {
                return static_cast<T>(ParseDouble(text));
            } else if constexpr (std::is_same_v<T, ::Platform::Decimal>) {
                return ::Platform::Decimal::Parse(text);
            } else if constexpr (std::is_same_v<T, ::Platform::DateTime>) {
                return ::Platform::DateTime::Parse(text);
            } else {
                static_assert(std::is_same_v<T, bool>,
                              "GetGenericValue converts to numbers, booleans, decimals, date-times and text");
            }
        }
    }

    template <class T>
    static T FromJson(const std::optional<std::string>& value, T defaultValue, bool throwIfError) {
        try {
            if (!value) {
                throw ::Platform::ArgumentNullException("value");
            }
            return ::Platform::JsonSerializer::Deserialize<T>(*value);
        } catch (const std::exception&) {
            if (throwIfError) {
                throw;
            }
            return defaultValue;
        }
    }
};

} // namespace TGDataAccess::Models
