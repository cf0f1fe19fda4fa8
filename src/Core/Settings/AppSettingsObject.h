#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>
#include <vector>

namespace VIDazedize::Settings {

// One settings category, as the server sends it and as the stored file keeps it.
class AppSettingsObject {
public:
    // One setting: every value travels as text; the category classes convert it.
    class AppSettingsVariableObject {
    public:
        std::string Key;
        std::string Value;
        // The backend's change stamp; kept and stored, never interpreted.
        std::string LastUpdated;
        JSON_FIELDS(AppSettingsVariableObject, Key, Value, LastUpdated)
    };

    std::string CategoryName;
    std::vector<AppSettingsVariableObject> AppSettings;
    JSON_FIELDS(AppSettingsObject, CategoryName, AppSettings)
};

} // namespace VIDazedize::Settings
