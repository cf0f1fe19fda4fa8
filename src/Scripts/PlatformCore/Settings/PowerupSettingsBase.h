#pragma once

#include "Core/Settings/ManagerSettingsBase.h"
#include "Scripts/PlatformCore/Settings/BaseSalesOfferConfiguration.h"

#include <string>
#include <vector>

namespace ZiBPlatform::Core::Settings {

// The power-up sales offers ("ZiBPowerupSettings").
class PowerupSettingsBase : public VIDazedize::Settings::ManagerSettingsBase {
public:
    // A version other than the one saved in the user record restarts the offer sequence.
    std::string PowerupSalesOfferVersion = "1.0.0";
    std::vector<BaseSalesOfferConfiguration> RemoveAdsPackConfiguration;
    std::vector<BaseSalesOfferConfiguration> SuitcaseBundleConfiguration;

    PowerupSettingsBase() = default;
    explicit PowerupSettingsBase(const VIDazedize::Settings::ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "ZiBPowerupSettings"; }
};

} // namespace ZiBPlatform::Core::Settings
