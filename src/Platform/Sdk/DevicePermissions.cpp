/*
 * Simulates the location service by counting frames, and answers permission requests with an
 * immediate refusal. Start notes the current frame, and Status works out the state from it on each
 * call, so nothing has to be updated in between.
 */
#include "Platform/Sdk/DevicePermissions.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Time.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"

#include <utility>

namespace Platform {

std::shared_ptr<LocationService> LocationService::Current() {
    return SdkSlot<LocationService, LocalLocationService>::Get();
}

void LocationService::SetCurrent(std::shared_ptr<LocationService> service) {
    SdkSlot<LocationService, LocalLocationService>::Set(std::move(service));
}

void LocationService::ResetForTests() {
    SetCurrent(nullptr);
}

void LocalLocationService::Start() {
    _calls.emplace_back("Start");
    _started = true;
    // Starting again while running restarts the initialising wait.
    _startFrame = Time::frameCount();
}

void LocalLocationService::Stop() {
    _calls.emplace_back("Stop");
    _started = false;
}

LocationServiceStatus LocalLocationService::Status() {
    if (!_started) {
        return LocationServiceStatus::Stopped;
    }
    // With the default of 1 frame, a Start in frame 10 reads Initializing during frame 10 and
    // Running, or Failed if scripted, from frame 11.
    if (Time::frameCount() - _startFrame < _initialisingFrames) {
        return LocationServiceStatus::Initializing;
    }
    return _fails ? LocationServiceStatus::Failed : LocationServiceStatus::Running;
}

int PermissionPlugin::GetPermissionStatus(int /*permissionType*/) {
    return UnknownPermissionStatus;
}

void PermissionPlugin::RequestPermission(int permissionType,
                                         const std::function<void(const std::string&)>& /*onAuthorized*/,
                                         const std::function<void(const std::string&)>& onFailed) {
    JsonValue data = JsonValue::MakeObject();
    data.Append("type", permissionType);
    SdkEventSink::Write("PermissionPlugin", "RequestPermission", std::move(data));
    // Calling an empty std::function would throw, so the failure callback may be left out.
    if (onFailed) {
        onFailed(std::to_string(permissionType));
    }
}

void PermissionPlugin::OpenSettings() {}

} // namespace Platform
