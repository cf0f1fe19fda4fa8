#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Reverse geocoding ("LocationSettings"). The device holds no geocoding key.
class LocationSettingsBase : public ManagerSettingsBase {
public:
    // {0} latitude, {1} longitude, {2} the API key.
    std::string GoogleGeocodingURL = BuildConfiguration::Current().GeocodingServiceAddress +
                                     "/maps/api/geocode/json?latlng={0},{1}&key={2}";

    LocationSettingsBase() = default;
    explicit LocationSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "LocationSettings"; }
};

} // namespace VIDazedize::Settings
