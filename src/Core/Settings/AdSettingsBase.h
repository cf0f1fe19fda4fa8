#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

namespace VIDazedize::Settings {

// The ad subsystem's category ("AdSettings"). Only the keys other subsystems read so far are here; the ad
// subsystem adds its own.
class AdSettingsBase : public ManagerSettingsBase {
public:
    // Guide popups before interstitials; answered by "Advertisements.Request_InterstitialAdGuideEnabled".
    bool InterstitialAdGuideEnabled = true;

    AdSettingsBase() = default;
    explicit AdSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "AdSettings"; }
};

} // namespace VIDazedize::Settings
