#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"

#include <memory>
#include <string>

namespace Platform::UI {
class Button;
} // namespace Platform::UI

namespace VIDazedize::Settings {
class URLSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::UI::Managers::Popups {

// The store-update popup ("MustUpdatePopup", "CouldUpdatePopup"): its update button reports the choice and
// opens the game's store page. It stays open; only its close button closes it. The store address comes
// from the URL settings and is opened only when it is an https address on the settings' store host.
// Main thread only.
class GameUpdatePopup : public PopupBase {
public:
    // Registers both element names; "MustUpdatePopup" has no close button.
    static void RegisterTemplates();

    // Set by the template, before the popup wakes.
    void SetUpdateButton(std::shared_ptr<Platform::UI::Button> button) { _updateBtn = std::move(button); }

    void Initialize(const Platform::ArgsPtr& args) override;
    void OnUpdateAccepted();

    // Whether `url` is an https address on `storeHost` (compared as hosts are), on the default port.
    static bool IsStoreAddress(const std::string& url, const std::string& storeHost);

    const std::shared_ptr<Platform::UI::Button>& UpdateBtn() const noexcept { return _updateBtn; }
    const std::shared_ptr<Settings::URLSettingsBase>& URLSettings() const noexcept { return _settings; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Platform::UI::Button> _updateBtn;
    std::shared_ptr<Settings::URLSettingsBase> _settings;
};

} // namespace VIDazedize::UI::Managers::Popups
