/*
 * Holds the rate-us switch, feedback path and level intervals, with built-in values that serve
 * when the category is absent.
 */
#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// The rate-us prompt ("RateUsSettings").
class RateUsSettingsBase : public ManagerSettingsBase {
public:
    bool IsRateUsEnabled = true;
    // A path with no host, unlike PostOneSignalIDEndpoint, which already contains the service
    // address.
    std::string PostFeedbackURL = "/dev/feedback";
    int ShowFirstTimeAfterLevel = 5;
    int ShowEveryXLevels = 10;

    RateUsSettingsBase() = default;
    explicit RateUsSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "RateUsSettings"; }
};

} // namespace VIDazedize::Settings
