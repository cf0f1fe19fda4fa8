#include "Platform/Json/JsonSerializer.h"

#include <charconv>
#include <cstdlib>

namespace Platform::JsonDetail {

namespace {

std::string Shown(const JsonValue& json) {
    switch (json.Type()) {
    case JsonType::Null:
        return "{null}";
    case JsonType::String:
        return "\"" + json.AsString() + "\"";
    case JsonType::Array:
    case JsonType::Object:
        return json.Type() == JsonType::Array ? "[array]" : "{object}";
    default:
        return json.Dump();
    }
}

bool ParseInteger(std::string_view text, long long& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseDouble(const std::string& text, double& value) {
    if (text == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity") {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-Infinity") {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (text.empty()) {
        return false;
    }
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

} // namespace

std::string EnumName(const JsonEnumTable* table, long long value) {
    if (table) {
        for (const auto& entry : *table) {
            if (entry.value == value) {
                return entry.name;
            }
        }
    }
    return std::to_string(value);
}

bool EnumValue(const JsonEnumTable* table, std::string_view text, long long& value) {
    if (table) {
        for (const auto& entry : *table) {
            if (entry.name == text) {
                value = entry.value;
                return true;
            }
        }
        for (const auto& entry : *table) {
            if (EqualsIgnoreCase(entry.name, text)) {
                value = entry.value;
                return true;
            }
        }
    }
    return ParseInteger(text, value);
}

std::string Context::Path() const {
    std::string path;
    for (const auto& part : _path) {
        path += part;
    }
    if (!path.empty() && path[0] == '.') {
        path.erase(0, 1);
    }
    return path;
}

void Context::Fail(const std::string& message) const {
    throw JsonSerializationException(message, Path());
}

void Context::FailConvert(const JsonValue& json, const std::string& typeName) const {
    Fail("Error converting value " + Shown(json) + " to type '" + typeName + "'.");
}

void Context::Report(const std::exception& error) const {
    if (settings.error) {
        settings.error(JsonErrorContext{error.what(), Path()});
    }
}

bool Context::Enter(const void* object) {
    if (std::find(_open.begin(), _open.end(), object) != _open.end()) {
        return false;
    }
    _open.push_back(object);
    return true;
}

void Context::Leave(const void* object) {
    if (!_open.empty() && _open.back() == object) {
        _open.pop_back();
    }
}

void Context::Descend() {
    if (_depth >= JsonValue::MaxDepth) {
        // No path: at this depth it would be a thousand member names long, names taken from the data.
        throw JsonSerializationException("The value is nested deeper than the limit of " +
                                             std::to_string(JsonValue::MaxDepth) + " levels.",
                                         std::string());
    }
    ++_depth;
}

const JsonConverter* Context::ConverterFor(const std::type_info& type) const {
    for (const auto& converter : settings.converters) {
        if (converter && converter->CanConvert(type)) {
            return converter.get();
        }
    }
    return nullptr;
}

JsonValue WriteUntyped(const Value& value, Context& context) {
    if (!value.HasValue()) {
        return JsonValue();
    }
    if (auto* v = value.Peek<bool>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<int>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<long>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<long long>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<unsigned>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<float>()) {
        return JsonValue::FromFloat(*v);
    }
    if (auto* v = value.Peek<double>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<std::string>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<JsonValue>()) {
        return *v;
    }
    context.Fail("Values of type '" + value.TypeName() + "' have no untyped JSON form.");
}

void ReadUntyped(const JsonValue& json, Value& out) {
    switch (json.Type()) {
    case JsonType::Null:
        out = Value();
        return;
    case JsonType::Boolean:
        out = json.AsBool();
        return;
    case JsonType::Integer:
        if (json.IsUnsigned()) {
            out = static_cast<unsigned long long>(json.AsUInt64());
        } else {
            out = static_cast<long long>(json.AsInt64());
        }
        return;
    case JsonType::Float:
        out = json.AsDouble();
        return;
    case JsonType::String:
        out = json.AsString();
        return;
    case JsonType::Array:
    case JsonType::Object:
        out = json;
        return;
    }
}

bool ReadBool(const JsonValue& json, const Context& context) {
    if (json.IsBoolean()) {
        return json.AsBool();
    }
    if (json.IsInteger()) {
        return json.AsInt64() != 0;
    }
    if (json.IsString()) {
        if (EqualsIgnoreCase(json.AsString(), "true")) {
            return true;
        }
        if (EqualsIgnoreCase(json.AsString(), "false")) {
            return false;
        }
    }
    context.FailConvert(json, "bool");
}

long long ReadSigned(const JsonValue& json, long long min, long long max, const Context& context,
                     const std::string& typeName) {
    long long value = 0;
    bool ok = false;
    if (json.IsInteger()) {
        ok = !json.IsUnsigned();
        value = json.AsInt64();
    } else if (json.IsFloat()) {
        // Whole numbers written as floats read as integers; a fraction would be lost, so it is an error.
        double d = json.AsDouble();
        ok = std::isfinite(d) && std::trunc(d) == d && d >= -9.2233720368547758e18 &&
             d < 9.2233720368547758e18;
        value = ok ? static_cast<long long>(d) : 0;
    } else if (json.IsString()) {
        ok = ParseInteger(json.AsString(), value);
    }
    if (!ok || value < min || value > max) {
        context.FailConvert(json, typeName);
    }
    return value;
}

unsigned long long ReadUnsigned(const JsonValue& json, unsigned long long max, const Context& context,
                                const std::string& typeName) {
    if (json.IsInteger() && json.IsUnsigned()) {
        if (json.AsUInt64() > max) {
            context.FailConvert(json, typeName);
        }
        return json.AsUInt64();
    }
    long long value = ReadSigned(json, 0, std::numeric_limits<long long>::max(), context, typeName);
    if (static_cast<unsigned long long>(value) > max) {
        context.FailConvert(json, typeName);
    }
    return static_cast<unsigned long long>(value);
}

double ReadDouble(const JsonValue& json, const Context& context, const std::string& typeName) {
    if (json.IsNumber()) {
        return json.AsDouble();
    }
    double value = 0;
    if (json.IsString() && ParseDouble(json.AsString(), value)) {
        return value;
    }
    context.FailConvert(json, typeName);
}

std::string ReadString(const JsonValue& json, const Context& context) {
    switch (json.Type()) {
    case JsonType::String:
        return json.AsString();
    case JsonType::Integer:
    case JsonType::Float:
        return json.NumberText();
    case JsonType::Boolean:
        return json.AsBool() ? "True" : "False";
    case JsonType::Null:
        return std::string();
    default:
        context.FailConvert(json, "std.string");
    }
}

} // namespace Platform::JsonDetail
