/*
 * Describes one local notification: its texts, image, recurrence and the mobile platform it
 * applies to. It is plain data on top of BaseModel, and a new one starts active.
 */
#pragma once

#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/Platform.h"

#include <optional>
#include <string>

namespace TGDataAccess::Models {

struct LocalNotificationSetting : BaseModel {
    std::string Id;
    std::string Name;
    std::string Title;
    std::string SubTitle;
    std::string Text;
    std::string ImagePath;
    int Recurrence = 60;
    bool IsActive = true;
    std::optional<int> Priority;
    // Empty braces give 0, which is Both, not None (-1).
    Models::Platform Platform{};

    JSON_RECORD_DERIVED(LocalNotificationSetting, BaseModel, Id, Name, Title, SubTitle, Text, ImagePath,
                        Recurrence, IsActive, Priority, Platform)
};

} // namespace TGDataAccess::Models
