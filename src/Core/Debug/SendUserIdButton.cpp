/*
 * Counts quick presses on a button and, at the fifth in a row, posts one call to the backend.
 * Enabling clears the count and the sent flag and adds the press listener; disabling takes it
 * away. A press goes to the counter, which hands over to the send step. That step asks the event
 * bus for the debug settings and takes the permission and the address from them.
 */
#include "Core/Debug/SendUserIdButton.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Platform/Loop/Time.h"

namespace VIDazedize::Debug {

namespace {

constexpr float kClickInterval = 0.5f;

// The setting is a path on the backend (its default, "/be/user/slack/senduserid", is): a path alone reaches
// no host. A whole address is used as it is.
std::string OnBackend(const std::string& url) {
    if (url.find("://") != std::string::npos) {
        return url;
    }
    return Settings::BuildConfiguration::Current().BackendBaseAddress + url;
}

} // namespace

void SendUserIdButton::Awake() {
    _button = GetComponent<Platform::UI::Button>();
}

void SendUserIdButton::OnEnable() {
    _userIdSent = false;
    _clickCount = 0;
    if (auto button = _button.lock()) {
        button->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &SendUserIdButton::OnButtonPressed));
    }
}

void SendUserIdButton::OnDisable() {
    if (auto button = _button.lock()) {
        button->onClick().RemoveAllListeners();
    }
}

void SendUserIdButton::OnButtonPressed() {
    if (_userIdSent) {
        return;
    }
    const float now = Platform::Time::realtimeSinceStartup();
    // Presses at 10.0, 10.4, 10.8, 11.2 and 11.6 s count 1 to 5 and send at the last. A longer gap
    // starts again at 1, not 0, as this press opens a new run.
    if (now - _lastClickTime > kClickInterval) {
        _clickCount = 1;
    } else if (++_clickCount >= ClickLimit) {
        SendUserId();
    }
    _lastClickTime = now;
}

void SendUserIdButton::SendUserId() {
    if (_userIdSent) {
        return;
    }
    // Set before the settings are looked at, so a send refused below also uses up this enabling.
    _userIdSent = true;
    auto settings = Managers::EventManager::Instance().Request<std::shared_ptr<Settings::DebugSettingsBase>>(
        Events::CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings);
    if (!settings || !settings->EnableSendingIdViaSlack) {
        return;
    }
    // No body: the backend knows the player by the call's authorization.
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Url = OnBackend(settings->PostUserIDViaSlackURL);
    dto->Type = Network::WebRequestType::POST;
    Network::Networking::Instance().SendWebRequest(std::move(dto));
}

} // namespace VIDazedize::Debug
