/*
 * Builds two update prompts around one component and opens the store page when the player accepts.
 * The prompts differ in their message and in whether they can be closed. Initialize fetches the
 * URL settings and keeps them; OnUpdateAccepted reads the store address from there and passes it
 * on only if IsStoreAddress accepts it. An accepted press is reported even when no page opens.
 */
#include "Scripts/UIScripts/Popups/GameUpdatePopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/URLSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

#include <fmt/format.h>

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using Layout = ZiBPlatform::UI::Popups::PopupLayout;
using VIDazedize::Managers::EventManager;

namespace {

// Shared by the panel and its close button, so the button is placed for the panel's real size.
constexpr Platform::Vector2 PanelSize{900.0f, 820.0f};

// The message is captured by value because the builder runs after this call has returned.
void RegisterUpdateTemplate(const char* name, const std::string& message, bool closeButton) {
    Platform::Templates::Register(
        name, [message, closeButton](const std::shared_ptr<Platform::SceneObject>& root) {
            Layout::MakePopupRoot(root);
            auto popup = root->AddComponent<GameUpdatePopup>();
            auto panel = Layout::AddPanel(root, "Panel", PanelSize);
            Layout::AddText(panel, "Title", "Update available", Layout::TitleFontSize, {0.0f, 290.0f},
                            {760.0f, 120.0f});
            Layout::AddText(panel, "Message", message, Layout::BodyFontSize, {0.0f, 40.0f}, {780.0f, 300.0f});
            popup->SetUpdateButton(
                Layout::AddButton(panel, "UpdateBtn", "Update", {0.0f, -290.0f}, {460.0f, 140.0f}));
            // The mandatory prompt gets no close button, leaving Update as its only button.
            if (closeButton) {
                popup->SetCloseBtn(Layout::AddCloseButton(panel, PanelSize));
            }
        });
}

} // namespace

void GameUpdatePopup::RegisterTemplates() {
    RegisterUpdateTemplate(VIDazedize::Core::GameGlobalsBase::PopupNames::MustUpdatePopup,
                           "This version is no longer supported. Please update the game to keep playing.",
                           false);
    RegisterUpdateTemplate(VIDazedize::Core::GameGlobalsBase::PopupNames::CouldUpdatePopup,
                           "A new version of the game is ready, with new levels and fixes.", true);
}

void GameUpdatePopup::Awake() {
    PopupBase::Awake();
    if (_updateBtn) {
        _updateBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &GameUpdatePopup::OnUpdateAccepted));
    }
}

void GameUpdatePopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    // Settings already received are kept across later initialisations.
    if (_settings) {
        return;
    }
    // None when unanswered or of another type; asked again at the next initialisation then.
    _settings = EventManager::Instance().Request<std::shared_ptr<Settings::URLSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetURLSettings);
}

// Accepts an https address whose whole authority equals storeHost, ignoring case. A port counts as
// part of the authority, so "host:443" does not match "host".
bool GameUpdatePopup::IsStoreAddress(std::string_view url, std::string_view storeHost) {
    constexpr std::string_view scheme = "https://";
    // The scheme is 8 characters long, so at least one more must follow. An empty storeHost
    // matches nothing.
    if (storeHost.empty() || url.size() <= scheme.size() ||
        !Platform::Text::EqualsIgnoreCase(url.substr(0, scheme.size()), scheme)) {
        return false;
    }
    // Browsers read a backslash as a slash and drop tabs and line breaks: either could move the host.
    for (const char c : url) {
        // The unsigned cast keeps bytes from 0x80 up from comparing as negative numbers. Only 0x21
        // to 0x7e pass, so spaces and non-ASCII text are refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || c == '\\') {
            return false;
        }
    }
    const auto rest = url.substr(scheme.size());
    // Cuts at the first slash, question mark or hash: "host/app?id=1" gives "host". Without any of
    // them the whole rest is taken.
    const auto authority = rest.substr(0, rest.find_first_of("/?#"));
    // Text before an "@" is user information, not the host. Only the authority is checked, so an
    // "@" in the path is allowed.
    if (authority.find_first_of("@%") != std::string_view::npos) {
        return false;
    }
    return Platform::Text::EqualsIgnoreCase(authority, storeHost);
}

void GameUpdatePopup::OnUpdateAccepted() {
    // Sent before the checks below, so it counts presses, not opened pages.
    EventManager::Instance().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                                     std::string(CoreAnalyticEvents::InitialAppLoad::UpdateAccepted));
    if (!_settings || _settings->GameStoreURL.empty()) {
        return;
    }
    // The address is server data: it reaches the operating system only as a page of the store.
    const std::string storeHost = Settings::BuildConfiguration::Current().GameStoreHost;
    if (!IsStoreAddress(_settings->GameStoreURL, storeHost)) {
        // The log gets the address through UrlForLog rather than raw.
        VIDazedize::Utils::CustomLogger::LogError(
            this, fmt::format("Store address {0} is not an https address of {1}; not opened",
                              Platform::Http::UrlForLog(_settings->GameStoreURL), storeHost));
        return;
    }
    Network::Networking::OpenUrl(_settings->GameStoreURL);
}

} // namespace VIDazedize::UI::Managers::Popups
