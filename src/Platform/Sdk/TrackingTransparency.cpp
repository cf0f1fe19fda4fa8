#include "Platform/Sdk/TrackingTransparency.h"

#include "Platform/Sdk/SdkEventSink.h"

#include <mutex>
#include <utility>

namespace Platform {

namespace {

std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<TrackingTransparency>& CurrentService() {
    static std::shared_ptr<TrackingTransparency> service;
    return service;
}

} // namespace

std::shared_ptr<TrackingTransparency> TrackingTransparency::Current() {
    std::lock_guard lock(CurrentLock());
    if (!CurrentService()) {
        CurrentService() = std::make_shared<LocalTrackingTransparency>();
    }
    return CurrentService();
}

void TrackingTransparency::SetCurrent(std::shared_ptr<TrackingTransparency> service) {
    std::lock_guard lock(CurrentLock());
    CurrentService() = std::move(service);
}

void TrackingTransparency::ResetForTests() {
    SetCurrent(nullptr);
}

TrackingAuthorizationStatus LocalTrackingTransparency::Status() const {
    _calls.emplace_back("Status");
    return TrackingAuthorizationStatus::NotDetermined;
}

void LocalTrackingTransparency::RequestAuthorization(
    std::function<void(TrackingAuthorizationStatus)> onAnswer) {
    _calls.emplace_back("RequestAuthorization");
    SdkEventSink::Write("TrackingTransparency", "RequestAuthorization");
    if (onAnswer) {
        onAnswer(TrackingAuthorizationStatus::Authorized);
    }
}

} // namespace Platform
