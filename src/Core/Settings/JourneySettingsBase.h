#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// The journey live-op ("Journey").
class JourneySettingsBase : public ManagerSettingsBase {
public:
    // A relative path, without a leading slash.
    std::string JourneyConfigURL = "be/journey/multi";
    bool ClearPachinkoBallsWhenJourneyEnds = true;

    JourneySettingsBase() = default;
    explicit JourneySettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "Journey"; }
};

} // namespace VIDazedize::Settings
