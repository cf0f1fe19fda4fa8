/*
 * Describes one menu entry: its texts, image, component and the mobile platform it applies to.
 * Unlike a notification setting, a new entry starts inactive.
 */
#pragma once

#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/Platform.h"

#include <optional>
#include <string>

namespace TGDataAccess::Models {

struct MenuItem : BaseModel {
    std::string Name;
    std::string Component;
    std::string Class;
    std::string Title;
    std::string Description;
    std::string ImagePath;
    bool IsActive = false;
    // No value is distinct from a priority of 0.
    std::optional<int> Priority;
    // The braces give Both (0), not None (-1).
    Models::Platform Platform{};

    JSON_RECORD_DERIVED(MenuItem, BaseModel, Name, Component, Class, Title, Description, ImagePath, IsActive,
                        Priority, Platform)
};

} // namespace TGDataAccess::Models
