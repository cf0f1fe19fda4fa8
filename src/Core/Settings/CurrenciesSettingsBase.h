/*
 * Holds the endpoint for currency balances. It has no built-in default, so it stays empty when the
 * server sends no currency category.
 */
#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// The currencies manager ("CurrencySettings").
class CurrenciesSettingsBase : public ManagerSettingsBase {
public:
    std::string GETBalancesEndpoint;

    CurrenciesSettingsBase() = default;
    explicit CurrenciesSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "CurrencySettings"; }
};

} // namespace VIDazedize::Settings
