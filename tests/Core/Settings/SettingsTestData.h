/*
 * Builds merged server settings for tests from nested lists of names and values, and swaps the
 * build configuration for the length of a scope. The shorter Server overload and
 * ServerWithoutCategory both end in the overload taking Categories, which hands its list to
 * Initialize.
 */
#pragma once

#include "Core/Settings/AppSettingsObject.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ServerAppSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace SettingsTests {

using Keys = std::vector<std::pair<std::string, std::string>>;
using Categories = std::vector<std::pair<std::string, Keys>>;

// Merged settings holding these categories and keys, in order.
inline VIDazedize::Settings::ServerAppSettings Server(const Categories& categories) {
    std::vector<VIDazedize::Settings::AppSettingsObject> list;
    for (const auto& [name, keys] : categories) {
        VIDazedize::Settings::AppSettingsObject category;
        category.CategoryName = name;
        // Keys are copied as given, so a repeated key reaches Initialize twice.
        for (const auto& [key, value] : keys) {
            category.AppSettings.push_back({key, value, "2024-01-01"});
        }
        list.push_back(std::move(category));
    }
    VIDazedize::Settings::ServerAppSettings server;
    server.Initialize(std::move(list));
    return server;
}

// One category.
inline VIDazedize::Settings::ServerAppSettings Server(const std::string& category, const Keys& keys) {
    return Server(Categories{{category, keys}});
}

// Merged settings that hold some other category only.
inline VIDazedize::Settings::ServerAppSettings ServerWithoutCategory() {
    // The result is not empty, so a test sees a failed category look-up and not settings without
    // content. The name must differ from the category under test.
    return Server("SomeOtherCategory", {{"Key", "Value"}});
}

// Restores the build configuration after a test that changes it.
class BuildConfigurationScope {
public:
    explicit BuildConfigurationScope(VIDazedize::Settings::BuildConfiguration configuration) {
        VIDazedize::Settings::BuildConfiguration::SetCurrent(std::move(configuration));
    }
    ~BuildConfigurationScope() { VIDazedize::Settings::BuildConfiguration::Reset(); }
    // A copy would call Reset a second time, possibly while the other scope is still in use.
    BuildConfigurationScope(const BuildConfigurationScope&) = delete;
    BuildConfigurationScope& operator=(const BuildConfigurationScope&) = delete;
};

} // namespace SettingsTests
