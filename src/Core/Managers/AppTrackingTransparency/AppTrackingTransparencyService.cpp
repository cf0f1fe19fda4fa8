/*
 * Passes tracking-authorisation questions to the platform's current TrackingTransparency object
 * and hands the answers to the one stored callback, so a listener has to be assigned before a
 * request does anything.
 */
#include "Core/Managers/AppTrackingTransparency/AppTrackingTransparencyService.h"

namespace VIDazedize::Managers::AppTrackingTransparency {

AppTrackingTransparencyService::AuthorizationTrackingStatus
AppTrackingTransparencyService::GetAuthorizationTrackingStatus() const {
    return Platform::TrackingTransparency::Current()->Status();
}

void AppTrackingTransparencyService::RequestAuthorizationTracking() {
    if (!_callback) {
        return;
    }
    // The lambda holds a bare this, so the service must outlive the request.
    Platform::TrackingTransparency::Current()->RequestAuthorization(
        [this](AuthorizationTrackingStatus status) { AuthorizationTrackingStatusReceived(status, true); });
}

void AppTrackingTransparencyService::AuthorizationTrackingStatusReceived(AuthorizationTrackingStatus status,
                                                                         bool forceSend) {
    if (_callback) {
        _callback(status, forceSend);
    }
}

} // namespace VIDazedize::Managers::AppTrackingTransparency
