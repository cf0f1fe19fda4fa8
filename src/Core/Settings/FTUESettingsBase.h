/*
 * Holds the switches, asset address and focused game of the first-time experience, plus the raw
 * category for derived classes.
 */
#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <optional>
#include <string>
#include <string_view>

namespace VIDazedize::Settings {

// The first-time user experience ("FTUESettings").
class FTUESettingsBase : public ManagerSettingsBase {
public:
    // A constant as well as a virtual, so the category can be named without an object and the
    // constructor needs no virtual call.
    static constexpr std::string_view CategoryName = "FTUESettings";

    bool IsFTUEEnabled = true;
    bool IsFTUESkipEnabled = true;
    bool IsFTUEResumeEnabled = true;
    // The conversion is spelled out because std::string does not convert implicitly from a
    // string_view.
    std::string FTUESettingsAssetAssetAddress = std::string(DefaultSettingsAssetAddress());
    // Empty until a value is read, so there is no built-in game to focus.
    std::string FTUEGameIDToFocus;

    FTUESettingsBase() = default;
    explicit FTUESettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return CategoryName; }
    static constexpr std::string_view DefaultSettingsAssetAddress() {
        return "Assets/SettingsAssets/FTUE/FTUE.asset";
    }

protected:
    // The category's map as received; none when the category is absent.
    std::optional<Dictionary> settingsDic;
};

} // namespace VIDazedize::Settings
