#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// The comparison of an eligibility filter. Unlike the other enumerations of the data library it travels as
// its name ("inlist"), which is what the backend writes and expects.
enum class FilterCondition : int {
    gt = 0,
    gte = 1,
    lt = 2,
    lte = 3,
    eq = 4,
    ne = 5,
    inlist = 6,
};
JSON_ENUM(FilterCondition, gt, gte, lt, lte, eq, ne, inlist)

} // namespace TGDataAccess::Models

// Written as the member's name (a value without a name as its number); read from a name in any letter case or
// from a number.
template <>
struct Platform::JsonAdapter<TGDataAccess::Models::FilterCondition> {
    static JsonValue Write(const TGDataAccess::Models::FilterCondition& value);
    static void Read(const JsonValue& json, TGDataAccess::Models::FilterCondition& out);
};
