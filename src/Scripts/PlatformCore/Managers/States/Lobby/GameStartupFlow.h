#pragma once

#include "Platform/Scene/Component.h"

#include <functional>

namespace ZiBPlatform::States::Lobby {

// The checks between loading and the first state: app tracking, the user agreement, the notification
// permission. None asks the player anything on this platform, so the flow passes straight through and
// calls back at once.
class GameStartupFlow : public Platform::Component {
public:
    void RunStartupFlow(std::function<void()> callback);
    void CheckAppTracking();
    void SetAuthorizationTrackingStatus(bool hasAcceptedDataTracking);
    void CheckUserAgreement();
    void CheckNotificationPermission();

private:
    std::function<void()> _completionCallback;
};

} // namespace ZiBPlatform::States::Lobby
