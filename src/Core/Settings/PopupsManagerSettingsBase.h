#pragma once

#include "Core/Settings/ManagerSettingsBase.h"
#include "Platform/Runtime/DateTime.h"

#include <string>

namespace VIDazedize::Settings {

// The popups manager ("PopupsSettings").
class PopupsManagerSettingsBase : public ManagerSettingsBase {
public:
    std::string GetPopupServiceEndpoint;
    // Popup cache entries older than this are refreshed.
    Platform::DateTime ForceRefreshPopupCacheDate = Platform::DateTime::MinValue;

    PopupsManagerSettingsBase() = default;
    explicit PopupsManagerSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "PopupsSettings"; }
};

} // namespace VIDazedize::Settings
