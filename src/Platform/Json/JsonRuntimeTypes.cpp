#include "Platform/Json/JsonRuntimeTypes.h"

namespace Platform {

namespace {
[[noreturn]] void Refuse(const JsonValue& json, const char* type) {
    throw JsonException("Error converting value " +
                        (json.IsString() ? "\"" + json.AsString() + "\"" : json.Dump()) + " to type '" +
                        type + "'.");
}
} // namespace

JsonValue JsonAdapter<Decimal>::Write(const Decimal& value) {
    std::string text = value.ToString();
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return JsonValue::FromNumberText(std::move(text));
}

void JsonAdapter<Decimal>::Read(const JsonValue& json, Decimal& out) {
    const std::string text = json.IsNumber()   ? json.NumberText()
                             : json.IsString() ? json.AsString()
                                               : std::string();
    if (text.empty() || !Decimal::TryParse(text, out, NumberStyles::Float)) {
        Refuse(json, "Platform.Decimal");
    }
}

JsonValue JsonAdapter<DateTime>::Write(const DateTime& value) {
    return JsonValue(value.ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK"));
}

void JsonAdapter<DateTime>::Read(const JsonValue& json, DateTime& out) {
    // A date with an offset becomes its UTC instant, computed from the offset written: read as device-local
    // time it would be compared with UTC now by its clock reading, hours off on any device not at UTC (and
    // converting back through the device's zone is not exact around a daylight change). "Z" stays UTC and a
    // date without a zone stays unspecified.
    if (!json.IsString() || !DateTime::TryParse(json.AsString(), out, DateTimeStyles::AdjustToUniversal)) {
        Refuse(json, "Platform.DateTime");
    }
}

JsonValue JsonAdapter<TimeSpan>::Write(const TimeSpan& value) {
    return JsonValue(value.ToString());
}

void JsonAdapter<TimeSpan>::Read(const JsonValue& json, TimeSpan& out) {
    if (!json.IsString() || !TimeSpan::TryParse(json.AsString(), out)) {
        Refuse(json, "Platform.TimeSpan");
    }
}

JsonValue JsonAdapter<Guid>::Write(const Guid& value) {
    return JsonValue(value.ToString());
}

void JsonAdapter<Guid>::Read(const JsonValue& json, Guid& out) {
    if (!json.IsString() || !Guid::TryParse(json.AsString(), out)) {
        Refuse(json, "Platform.Guid");
    }
}

JsonValue JsonAdapter<Version>::Write(const Version& value) {
    return JsonValue(value.ToString());
}

void JsonAdapter<Version>::Read(const JsonValue& json, Version& out) {
    if (!json.IsString() || !Version::TryParse(json.AsString(), out)) {
        Refuse(json, "Platform.Version");
    }
}

} // namespace Platform
