#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/FilterCondition.h"

#include <string>

namespace TGDataAccess::Models {

// One condition on a property of the player ("gamelevelfe gte 20"). Filters sharing a Group combine; -1 is no
// group. Value holds the operand as text, to be read as ValueType.
struct PropertyConditionFilter {
    std::string Property;
    FilterCondition Condition{};
    std::string Value;
    std::string ValueType = "decimal";
    int Group = -1;

    JSON_RECORD(PropertyConditionFilter, Property, Condition, Value, ValueType, Group)
};

} // namespace TGDataAccess::Models
