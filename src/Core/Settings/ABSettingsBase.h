#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>
#include <vector>

namespace VIDazedize::Settings {

// The A/B tests ("ABTests"): the whole category as received, since each test keeps its own keys there,
// and the names of the active tests.
class ABSettingsBase : public ManagerSettingsBase {
public:
    Dictionary SettingsDictionary;
    std::vector<std::string> ABTestsKeyNames;

    ABSettingsBase() = default;
    explicit ABSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "ABTests"; }
};

} // namespace VIDazedize::Settings
