#pragma once

#include "Platform/Runtime/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class JsonValue;
}

namespace VIDazedize::Managers::Analytics {

// One named property of an analytics event.
struct PropertyLog {
    std::string PropertyName;
    Platform::Value PropertyValue;
};

// The property list that travels after an analytics event's name.
using PropertyLogList = std::vector<PropertyLog>;

// The first property of that name (names compare case-sensitively), or null.
const PropertyLog* FindProperty(const PropertyLogList& properties, std::string_view name);

// A property value's string form, as services that need text read it: "True"/"False", numbers in the
// invariant culture (doubles in their shortest round-trip form), dates in ISO 8601, enumerations by name.
// A value of a type without a text form gives its type name; nothing gives "".
std::string PropertyValueText(const Platform::Value& value);

// A property value as its own JSON type: strings quoted, numbers as numbers, booleans, dates as ISO 8601
// text, enumerations as integers; nothing is null. A value of a type without a JSON form is written as its
// type name.
Platform::JsonValue PropertyValueJson(const Platform::Value& value);

// Appends the text as a JSON string, escaped as the JSON writer escapes it.
void AppendJsonText(std::string& out, std::string_view text);
// Appends PropertyValueJson(value) as JSON text.
void AppendPropertyValueJson(std::string& out, const Platform::Value& value);

} // namespace VIDazedize::Managers::Analytics
