#pragma once

#include "Platform/Sdk/TrackingTransparency.h"

#include <functional>

namespace VIDazedize::Managers::AppTrackingTransparency {

// The tracking-authorisation vocabulary and requests. On this platform a request answers Authorized at
// once, to the one callback kept. Main thread only.
class AppTrackingTransparencyService {
public:
    using AuthorizationTrackingStatus = Platform::TrackingAuthorizationStatus;
    using StatusCallback = std::function<void(AuthorizationTrackingStatus, bool)>;

    void AssignEventListeners(StatusCallback callback) { _callback = std::move(callback); }
    // The device's status: NotDetermined here.
    AuthorizationTrackingStatus GetAuthorizationTrackingStatus() const;
    // Calls the callback with (Authorized, true) when one is set.
    void RequestAuthorizationTracking();
    void AuthorizationTrackingStatusReceived(AuthorizationTrackingStatus status, bool forceSend);

private:
    StatusCallback _callback;
};

} // namespace VIDazedize::Managers::AppTrackingTransparency
