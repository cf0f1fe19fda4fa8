/*
 * Converts a filter comparison to and from JSON by searching one name table in both directions.
 * Writing falls back to the number when no name matches, while reading accepts a name or a number
 * and throws on other input.
 */
#include "TGDataAccess/Models/FilterCondition.h"

#include "Platform/Runtime/Text.h"
#include "Platform/Runtime/TypeNames.h"

#include <string>

using TGDataAccess::Models::FilterCondition;

namespace Platform {

namespace {

const JsonEnumTable& Names() {
    return TGDataAccess::Models::JsonEnumNames(static_cast<FilterCondition*>(nullptr));
}

} // namespace

JsonValue JsonAdapter<FilterCondition>::Write(const FilterCondition& value) {
    const auto number = static_cast<long long>(value);
    for (const auto& entry : Names()) {
        if (entry.value == number) {
            return JsonValue(entry.name);
        }
    }
    return JsonValue(number);
}

void JsonAdapter<FilterCondition>::Read(const JsonValue& json, FilterCondition& out) {
    // The number is not checked against the table, so 9 gives a value without a name, which Write
    // emits as 9 again.
    if (json.IsInteger() && !json.IsUnsigned()) {
        out = static_cast<FilterCondition>(json.AsInt64());
        return;
    }
    if (json.IsString()) {
        for (const auto& entry : Names()) {
            // "InList" matches the entry inlist and yields 6.
            if (Text::EqualsIgnoreCase(entry.name, json.AsString())) {
                out = static_cast<FilterCondition>(entry.value);
                return;
            }
        }
    }
    // Reached with `out` still unassigned; only strings are put in quotes for the message.
    const std::string shown = json.IsString() ? "\"" + json.AsString() + "\"" : json.Dump();
    throw JsonException("Error converting value " + shown + " to type '" +
                        TypeNames::FullNameOf<FilterCondition>() + "'.");
}

} // namespace Platform
