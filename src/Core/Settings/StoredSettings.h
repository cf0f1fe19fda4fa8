#pragma once

#include "Core/Settings/AppSettingsObject.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"

#include <vector>

namespace VIDazedize::Settings {

// The stored copy of all settings: the content of the stored settings file.
class StoredSettings {
public:
    // The last successful merge, UTC; the minimum when there is no file yet.
    Platform::DateTime lastUpdate = Platform::DateTime::MinValue;
    // Every category ever received, in the order first received.
    std::vector<AppSettingsObject> settingsList;
    JSON_FIELDS(StoredSettings, lastUpdate, settingsList)
};

} // namespace VIDazedize::Settings
