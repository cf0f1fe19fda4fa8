/*
 * Turns loosely typed event properties into plain text or JSON. The converters probe a
 * Platform::Value for one C++ type after another and fall back to its type name, so an unlisted
 * type still yields something. PropertyValueText gives readable text, PropertyValueJson a JSON
 * value, and AppendPropertyValueJson writes JSON straight into a buffer, calling PropertyValueJson
 * for the less common kinds. A newly supported type therefore needs a branch in both of the first
 * two.
 */
#include "Core/Managers/Analytics/PropertyLog.h"

#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/Currency/CurrencyName.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonText.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace VIDazedize::Managers::Analytics {

namespace {

using Advertisements::AdPlacementType;
using Currencies::CurrencyType;

// to_chars picks the fewest digits that read back to the same double and ignores the locale, so
// the decimal mark is always a point. Such a text fits easily in 32 characters.
std::string ShortestText(double value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

} // namespace

// Returns the first match when a name is repeated, and null when there is none. The pointer refers
// into the list and is good only while the list is left unchanged.
const PropertyLog* FindProperty(const PropertyLogList& properties, std::string_view name) {
    for (const auto& property : properties) {
        if (property.PropertyName == name) {
            return &property;
        }
    }
    return nullptr;
}

// No value gives an empty text. The integer types are probed one by one because long and long long
// are distinct types in C++ even where they have the same size.
std::string PropertyValueText(const Platform::Value& value) {
    if (!value.HasValue()) {
        return {};
    }
    if (const auto* text = value.Peek<std::string>()) {
        return *text;
    }
    if (const auto* flag = value.Peek<bool>()) {
        // Capitalised here, unlike the lowercase true and false of the JSON form.
        return *flag ? "True" : "False";
    }
    if (const auto* number = value.Peek<int>()) {
        return std::to_string(*number);
    }
    if (const auto* number = value.Peek<long>()) {
        return std::to_string(*number);
    }
    if (const auto* number = value.Peek<long long>()) {
        return std::to_string(*number);
    }
    if (const auto* number = value.Peek<unsigned>()) {
        return std::to_string(*number);
    }
    if (const auto* number = value.Peek<unsigned long long>()) {
        return std::to_string(*number);
    }
    if (const auto* number = value.Peek<double>()) {
        return ShortestText(*number);
    }
    if (const auto* number = value.Peek<float>()) {
        // Converted as a float, not widened through ShortestText: 0.1f gives "0.1", while the same
        // value as a double would give "0.10000000149011612".
        char text[32];
        auto [end, error] = std::to_chars(text, text + sizeof text, *number);
        return error == std::errc() ? std::string(text, end) : std::string();
    }
    if (const auto* number = value.Peek<Platform::Decimal>()) {
        return number->ToString();
    }
    if (const auto* date = value.Peek<Platform::DateTime>()) {
        // Goes through the JSON adapter, so a date reads the same here as in the JSON form.
        return Platform::JsonAdapter<Platform::DateTime>::Write(*date).AsString();
    }
    if (const auto* span = value.Peek<Platform::TimeSpan>()) {
        return span->ToString();
    }
    if (const auto* currency = value.Peek<CurrencyType>()) {
        return CurrencyName(*currency);
    }
    if (const auto* placement = value.Peek<AdPlacementType>()) {
        return Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<AdPlacementType>(),
                                              static_cast<long long>(*placement));
    }
    return value.TypeName();
}

// Keeps numbers and flags as JSON types instead of text. A value that already is a JsonValue is
// passed on whole.
Platform::JsonValue PropertyValueJson(const Platform::Value& value) {
    if (!value.HasValue()) {
        return {};
    }
    if (const auto* text = value.Peek<std::string>()) {
        return Platform::JsonValue(*text);
    }
    if (const auto* flag = value.Peek<bool>()) {
        return Platform::JsonValue(*flag);
    }
    if (const auto* number = value.Peek<int>()) {
        return Platform::JsonValue(*number);
    }
    if (const auto* number = value.Peek<long>()) {
        return Platform::JsonValue(*number);
    }
    if (const auto* number = value.Peek<long long>()) {
        return Platform::JsonValue(*number);
    }
    if (const auto* number = value.Peek<unsigned>()) {
        return Platform::JsonValue(*number);
    }
    if (const auto* number = value.Peek<unsigned long long>()) {
        return Platform::JsonValue(*number);
    }
    if (const auto* number = value.Peek<double>()) {
        return Platform::JsonValue(*number);
    }
    if (const auto* number = value.Peek<float>()) {
        return Platform::JsonValue::FromFloat(*number);
    }
    if (const auto* number = value.Peek<Platform::Decimal>()) {
        return Platform::JsonAdapter<Platform::Decimal>::Write(*number);
    }
    if (const auto* date = value.Peek<Platform::DateTime>()) {
        return Platform::JsonAdapter<Platform::DateTime>::Write(*date);
    }
    if (const auto* span = value.Peek<Platform::TimeSpan>()) {
        return Platform::JsonAdapter<Platform::TimeSpan>::Write(*span);
    }
    if (const auto* currency = value.Peek<CurrencyType>()) {
        // Enums go out as their numbers here, while PropertyValueText gives names. Renumbering
        // either enum would therefore change the data sent.
        return Platform::JsonValue(static_cast<long long>(*currency));
    }
    if (const auto* placement = value.Peek<AdPlacementType>()) {
        return Platform::JsonValue(static_cast<long long>(*placement));
    }
    if (const auto* json = value.Peek<Platform::JsonValue>()) {
        return *json;
    }
    return Platform::JsonValue(value.TypeName());
}

void AppendJsonText(std::string& out, std::string_view text) {
    // The one JSON string writer: well-formed UTF-8 whatever the text, as the value tree writes it.
    Platform::AppendJsonString(out, text);
}

namespace {

template <class Integer>
void AppendInteger(std::string& out, Integer value) {
    // The longest 64-bit integer, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room and the error is not tested.
    char text[24];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

// The JSON writer's form of a finite double: the shortest text that reads back, with ".0" for a whole
// number and "E" for the exponent ("1.0E+21").
void AppendFiniteDouble(std::string& out, double value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    const std::string_view written(text, static_cast<std::size_t>(end - text));
    const auto exponent = written.find('e');
    if (exponent == std::string_view::npos) {
        // A whole number comes without a point, so 3.0 is written "3" and gets ".0" to stay
        // recognisable as a floating-point number.
        out.append(written);
        if (written.find('.') == std::string_view::npos) {
            out += ".0";
        }
        return;
    }
    // The mantissa and the exponent are copied apart so that ".0" can go between them: "1e+21"
    // becomes "1", ".0", "E" and "+21". A mantissa with a point, as in "1.5e-07", only has its 'e'
    // replaced, giving "1.5E-07".
    out.append(written.substr(0, exponent));
    if (written.find('.') == std::string_view::npos) {
        out += ".0";
    }
    out += 'E';
    out.append(written.substr(exponent + 1));
}

} // namespace

// Appends to the caller's buffer, so the direct branches build no JsonValue and no temporary
// string.
void AppendPropertyValueJson(std::string& out, const Platform::Value& value) {
    // The common kinds directly; the rest through the JSON writer, whose form the direct ones keep.
    if (const auto* text = value.Peek<std::string>()) {
        AppendJsonText(out, *text);
    } else if (const auto* flag = value.Peek<bool>()) {
        out += *flag ? "true" : "false";
    } else if (const auto* number = value.Peek<int>()) {
        AppendInteger(out, *number);
    } else if (const auto* wide = value.Peek<long long>()) {
        AppendInteger(out, *wide);
    } else if (const auto* real = value.Peek<double>(); real && std::isfinite(*real)) {
        AppendFiniteDouble(out, *real);
    } else {
        // Also takes NaN and infinities, which the isfinite test above keeps out of
        // AppendFiniteDouble. A direct branch added above must write exactly what Dump would, or
        // the same value would look different depending on the path.
        out += PropertyValueJson(value).Dump();
    }
}

} // namespace VIDazedize::Managers::Analytics
