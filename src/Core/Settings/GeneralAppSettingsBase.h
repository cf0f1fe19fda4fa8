/*
 * Holds product-wide identity texts and the haptics switch. The texts have no built-in values, so
 * code using them must cope with empty ones.
 */
#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Product-wide values ("GeneralAppSettings").
class GeneralAppSettingsBase : public ManagerSettingsBase {
public:
    std::string ProductId;
    std::string CompanyId;
    std::string EnvironmentName;
    bool HapticsEnabled = true;

    GeneralAppSettingsBase() = default;
    explicit GeneralAppSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "GeneralAppSettings"; }
};

} // namespace VIDazedize::Settings
