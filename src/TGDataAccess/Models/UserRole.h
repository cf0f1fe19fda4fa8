#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// The least role a user needs for a setting to apply.
enum class UserRole : int {
    User = 10,
    CS = 20,
    Product = 30,
    Manager = 40,
    Admin = 50,
};
JSON_ENUM(UserRole, User, CS, Product, Manager, Admin)

} // namespace TGDataAccess::Models
