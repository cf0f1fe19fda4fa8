/*
 * Answers tracking-permission calls without a prompt, logging each request to the SDK event sink,
 * while Current and SetCurrent share one service through SdkSlot.
 */
#include "Platform/Sdk/TrackingTransparency.h"

#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"

#include <utility>

namespace Platform {

std::shared_ptr<TrackingTransparency> TrackingTransparency::Current() {
    return SdkSlot<TrackingTransparency, LocalTrackingTransparency>::Get();
}

void TrackingTransparency::SetCurrent(std::shared_ptr<TrackingTransparency> service) {
    SdkSlot<TrackingTransparency, LocalTrackingTransparency>::Set(std::move(service));
}

void TrackingTransparency::ResetForTests() {
    SetCurrent(nullptr);
}

TrackingAuthorizationStatus LocalTrackingTransparency::Status() const {
    // The call list is mutable, so even this const query adds an entry each time.
    _calls.emplace_back("Status");
    return TrackingAuthorizationStatus::NotDetermined;
}

void LocalTrackingTransparency::RequestAuthorization(
    std::function<void(TrackingAuthorizationStatus)> onAnswer) {
    _calls.emplace_back("RequestAuthorization");
    SdkEventSink::Write("TrackingTransparency", "RequestAuthorization");
    // The callback is optional; when given, it runs before this method returns.
    if (onAnswer) {
        onAnswer(TrackingAuthorizationStatus::Authorized);
    }
}

} // namespace Platform
