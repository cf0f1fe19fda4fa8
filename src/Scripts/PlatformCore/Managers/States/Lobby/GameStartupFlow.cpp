/*
 * Runs a fixed chain of start-up steps, each logging a breadcrumb and calling the next directly,
 * and ends by invoking the stored callback. Nothing in it waits, so the callback has already run
 * when RunStartupFlow returns.
 */
#include "Scripts/PlatformCore/Managers/States/Lobby/GameStartupFlow.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"

#include <string>

namespace ZiBPlatform::States::Lobby {

namespace {
void Breadcrumb(const char* text) {
    VIDazedize::Managers::EventManager::Instance().Trigger(
        VIDazedize::Events::CoreEvents::Crash::Trigger_SendLogMessage, std::string(text));
}
} // namespace

void GameStartupFlow::RunStartupFlow(std::function<void()> callback) {
    // Stored before the first step, since the chain reaches the callback within the call below.
    _completionCallback = std::move(callback);
    CheckAppTracking();
}

void GameStartupFlow::CheckAppTracking() {
    Breadcrumb("GameStartupFlow: Check App Tracking");
    CheckUserAgreement();
}

// The answer is not read: accepted or refused, the chain continues with the user agreement.
void GameStartupFlow::SetAuthorizationTrackingStatus(bool /*hasAcceptedDataTracking*/) {
    CheckUserAgreement();
}

void GameStartupFlow::CheckUserAgreement() {
    Breadcrumb("GameStartupFlow: Check User Agreement");
    CheckNotificationPermission();
}

void GameStartupFlow::CheckNotificationPermission() {
    Breadcrumb("GameStartupFlow: Complete");
    if (_completionCallback) {
        // Copied: the callback may replace the state that owns this flow.
        auto callback = _completionCallback;
        callback();
    }
}

} // namespace ZiBPlatform::States::Lobby
