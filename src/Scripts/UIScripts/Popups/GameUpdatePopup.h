#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform::UI {
class Button;
} // namespace Platform::UI

namespace VIDazedize::Settings {
class URLSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::UI::Managers::Popups {

// The store-update popup ("MustUpdatePopup", "CouldUpdatePopup"): its update button reports the choice and
// opens the game's store page. It stays open; only its close button closes it. The store address comes
// from the URL settings and is opened only when it is an https address on the build's store host.
// Main thread only.
class GameUpdatePopup : public PopupBase {
public:
    // Registers both element names; "MustUpdatePopup" has no close button.
    static void RegisterTemplates();

    // Set by the template, before the popup wakes.
    void SetUpdateButton(std::shared_ptr<Platform::UI::Button> button) { _updateBtn = std::move(button); }

    void Initialize(const Platform::ArgsPtr& args) override;
    void OnUpdateAccepted();

    // Whether `url` is an https address whose authority is exactly `storeHost` (letter case aside): no
    // user part, no port the host does not name, no percent escape there, and no backslash, space or
    // control character anywhere, so that no browser can read another host out of it.
    static bool IsStoreAddress(std::string_view url, std::string_view storeHost);

    const std::shared_ptr<Platform::UI::Button>& UpdateBtn() const noexcept { return _updateBtn; }
    const std::shared_ptr<Settings::URLSettingsBase>& URLSettings() const noexcept { return _settings; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Platform::UI::Button> _updateBtn;
    std::shared_ptr<Settings::URLSettingsBase> _settings;
};

} // namespace VIDazedize::UI::Managers::Popups
