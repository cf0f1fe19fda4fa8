/*
 * Finds a setting's text by key and turns it into a typed value. ValueOf does the lookup, and the
 * Parse functions raise an exception on text they can't read. The int and bool getters go through
 * GetGenericValue, which catches that exception and gives the default, while the decimal and
 * date-time getters use TryParse and test its result. Nothing is cached, so each call scans the
 * list again.
 */
#include "TGDataAccess/Models/GenericAppSettingExtensions.h"

#include "Platform/Runtime/NumberParse.h"
#include "Platform/Runtime/Text.h"

#include <charconv>

namespace TGDataAccess::Models {

std::optional<std::string> GenericAppSettingExtensions::ValueOf(const List& genericAppSettings,
                                                                std::string_view key) {
    for (const auto& setting : genericAppSettings) {
        if (setting.Key == key) {
            // An empty Value on the first match ends the search, so a later setting with the same
            // key is not consulted.
            if (setting.Value.empty()) {
                return std::nullopt;
            }
            return setting.Value;
        }
    }
    return std::nullopt;
}

long long GenericAppSettingExtensions::ParseInteger(std::string_view text, long long min, long long max) {
    auto value = ::Platform::Text::Trim(text);
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    // A lone sign leaves nothing here and fails, as do "1.5", "1,000" and "- 5". Since just digits
    // pass, from_chars below consumes the whole text and its end pointer needs no check.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
        throw ::Platform::FormatException();
    }
    unsigned long long magnitude = 0;
    auto result = std::from_chars(value.data(), value.data() + value.size(), magnitude);
    // The largest magnitude allowed for the sign. Adding 1 to min before negating avoids overflow
    // for the lowest long long: for int, min -2147483648 gives 2147483647 + 1 = 2147483648. For an
    // unsigned type, min 0 wraps round to a limit of 0, so "-0" passes and "-1" overflows.
    const auto limit =
        negative ? static_cast<unsigned long long>(-(min + 1)) + 1 : static_cast<unsigned long long>(max);
    // When the digits exceed 64 bits from_chars leaves magnitude at 0, so the error code must be
    // tested as well as the limit.
    if (result.ec == std::errc::result_out_of_range || magnitude > limit) {
        throw ::Platform::OverflowException("Value was either too large or too small for the target type.");
    }
    if (negative) {
        // Negating magnitude - 1 and then subtracting 1 reaches the lowest long long, whose
        // magnitude of 2^63 does not fit a positive long long.
        return magnitude == 0 ? 0 : -static_cast<long long>(magnitude - 1) - 1;
    }
    return static_cast<long long>(magnitude);
}

double GenericAppSettingExtensions::ParseDouble(std::string_view text) {
    double parsed = 0;
    switch (::Platform::Text::ParseNumber(text, parsed, ::Platform::Text::WhiteSpace)) {
    case ::Platform::Text::NumberParse::Ok:
        return parsed;
    case ::Platform::Text::NumberParse::Overflow:
        throw ::Platform::OverflowException("Value was either too large or too small for a Double.");
    case ::Platform::Text::NumberParse::Format:
        // Leaves the switch for the FormatException below.
        break;
    }
    throw ::Platform::FormatException();
}

bool GenericAppSettingExtensions::ParseBool(std::string_view text) {
    auto value = ::Platform::Text::Trim(text);
    // Case and surrounding white space don't matter, but "1" and "0" are not booleans and end in
    // the exception.
    if (::Platform::Text::EqualsIgnoreCase(value, "true")) {
        return true;
    }
    if (::Platform::Text::EqualsIgnoreCase(value, "false")) {
        return false;
    }
    // The message leaves the text out: values can be keys.
    throw ::Platform::FormatException("String was not recognized as a valid Boolean.");
}

std::string GenericAppSettingExtensions::GetStringValue(const List& genericAppSettings, std::string_view key,
                                                        std::string_view defaultValue) {
    auto value = ValueOf(genericAppSettings, key);
    // A missing key gives defaultValue here, whereas GetGenericValue<std::string> gives empty text
    // for it.
    return value ? *value : std::string(defaultValue);
}

int GenericAppSettingExtensions::GetIntValue(const List& genericAppSettings, std::string_view key,
                                             int defaultValue) {
    // Text outside the int range, such as "3000000000", gives defaultValue rather than a clamped
    // number.
    return GetGenericValue<int>(genericAppSettings, key, defaultValue);
}

::Platform::Decimal GenericAppSettingExtensions::GetDecimalValue(const List& genericAppSettings,
                                                                 std::string_view key,
                                                                 ::Platform::Decimal defaultValue) {
    auto value = ValueOf(genericAppSettings, key);
    ::Platform::Decimal parsed;
    // A missing value and unreadable text both end at defaultValue, so a caller can't tell them
    // apart.
    if (value && ::Platform::Decimal::TryParse(*value, parsed)) {
        return parsed;
    }
    return defaultValue;
}

bool GenericAppSettingExtensions::GetBoolValue(const List& genericAppSettings, std::string_view key,
                                               bool defaultValue) {
    return GetGenericValue<bool>(genericAppSettings, key, defaultValue);
}

::Platform::DateTime GenericAppSettingExtensions::GetDateTimeValue(const List& genericAppSettings,
                                                                   std::string_view key,
                                                                   ::Platform::DateTime defaultValue) {
    auto value = ValueOf(genericAppSettings, key);
    ::Platform::DateTime parsed;
    if (value && ::Platform::DateTime::TryParse(*value, parsed)) {
        return parsed;
    }
    return defaultValue;
}

} // namespace TGDataAccess::Models
