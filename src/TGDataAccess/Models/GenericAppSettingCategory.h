/*
 * Plain JSON record pairing an id with a category name, both held as text.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace TGDataAccess::Models {

struct GenericAppSettingCategory {
    std::string Id;
    std::string CategoryName;

    JSON_RECORD(GenericAppSettingCategory, Id, CategoryName)
};

} // namespace TGDataAccess::Models
