/*
 * Holds the input defaults: multi-touch off, disabling of the event system allowed, and a timeout
 * of 1000. An object built without a server category carries exactly these values.
 */
#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

namespace VIDazedize::Settings {

// Input switches ("EventSystemInputSettings").
class EventSystemInputSettingsBase : public ManagerSettingsBase {
public:
    bool MultiTouchEnabled = false;
    int RenableEventSystemTimeout = 1000;
    bool AllowDisablingOfEventSystem = true;

    EventSystemInputSettingsBase() = default;
    explicit EventSystemInputSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "EventSystemInputSettings"; }
};

} // namespace VIDazedize::Settings
