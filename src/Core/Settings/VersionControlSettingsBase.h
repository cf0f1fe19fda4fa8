/*
 * Holds three settings with complete defaults in their initialisers, so the constructor that takes
 * server settings only overwrites what it reads.
 */
#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// The version check ("VersionControlSettings").
class VersionControlSettingsBase : public ManagerSettingsBase {
public:
    // Both switches start as true and stay on when the settings constructor returns early.
    bool IsMustUpdateEnabled = true;
    bool IsCouldUpdateEnabled = true;
    // {0} the platform, {1} the application version.
    std::string VersionEndpoint = "/CheckVersionSetting?platform={0}&version={1}";

    VersionControlSettingsBase() = default;
    explicit VersionControlSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "VersionControlSettings"; }
};

} // namespace VIDazedize::Settings
