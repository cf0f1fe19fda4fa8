#pragma once

#include "Core/Core/PlatformUtils.h"
#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace VIDazedize::Managers {

// One local-notification text as the backend sends it; callers schedule by Name.
struct LocalNotificationSetting {
    std::string Id;
    std::string Name;
    std::string Title;
    std::string SubTitle;
    std::string Text;
    std::string ImagePath;
    int Recurrence = 0;
    Core::PlatformEnums::Platform Platform = Core::PlatformEnums::Platform::Both;

    JSON_FIELDS(LocalNotificationSetting, Id, Name, Title, SubTitle, Text, ImagePath, Recurrence, Platform)
};

} // namespace VIDazedize::Managers
