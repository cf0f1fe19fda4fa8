#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"

#include <optional>
#include <string_view>

namespace TGDataAccess::Helper {

// Reads a value along a property path such as "Users[Un='Bob'].A" from a record in its JSON form: names are
// matched with their case, "[Path=Value]" picks the first element of a list of objects whose Path reads as
// Value. Nothing for a name the record lacks, an unclosed "[", a filter without one "=", or no match.
// A record's enumerations read as their names ("[Platform='Android']"), and a number matches the same
// number in any form ("[Weight='1']" finds 1.0).
class PropertyAccessor {
public:
    static std::optional<::Platform::JsonValue> GetValue(const ::Platform::JsonValue& target,
                                                         std::string_view propertyName);

    template <class T>
    static std::optional<::Platform::JsonValue> GetValue(const T& target, std::string_view propertyName) {
        ::Platform::JsonSerializerSettings settings;
        settings.enumsAsNames = true;
        return GetValue(::Platform::JsonSerializer::ToJsonValue(target, settings), propertyName);
    }

    // The text a value compares as in a filter: texts as they are, numbers in their JSON form, flags as
    // "True" and "False".
    static std::string TextOf(const ::Platform::JsonValue& value);
};

} // namespace TGDataAccess::Helper
