/*
 * Routes each permission request to one of two sources and brings the answers together in one
 * event. Location goes through RequestLocation, which answers from the known status or leaves the
 * question to a LocationChecker; the other types go to the native plug-in. Both sources answer
 * with the type's number as text through callbacks made by AnswerBy, and PermissionAuthorized and
 * PermissionFailed parse that text and raise PermissionStatusUpdated.
 */
#include "Core/TalvirUtils/Permissions/PermissionsHelperPlugin.h"

#include "Core/TalvirUtils/Permissions/LocationChecker.h"
#include "Platform/Sdk/DevicePermissions.h"

namespace PermissionHelper {

namespace {

constexpr const char* LocationCheckerObjectName = "LocationPermissionChecker";

} // namespace

const std::type_info& PermissionsHelperPlugin::LocalType = typeid(PermissionsHelperPlugin);

std::weak_ptr<PermissionsHelperPlugin> PermissionsHelperPlugin::Weak() {
    return std::static_pointer_cast<PermissionsHelperPlugin>(SharedFromThis());
}

void PermissionsHelperPlugin::SetRequiredPermissions(const std::vector<PermissionType>& permissions) {
    requiredPermissions = permissions;
}

// Built afresh on each call, so the result follows the current list and statuses and nothing
// cached can go stale.
CollectivePermissionsStatus::CollectiveState PermissionsHelperPlugin::GetCollectiveState() const {
    return CollectivePermissionsStatus(requiredPermissions).GetCurrentState();
}

PermissionStatus PermissionsHelperPlugin::GetPermissionStatus(PermissionType type) {
    return static_cast<PermissionStatus>(
        Platform::PermissionPlugin::GetPermissionStatus(static_cast<int>(type)));
}

void PermissionsHelperPlugin::RequestPermission(PermissionType type) {
    // Raised before the request goes out, because the answer may come inside the call below;
    // listeners thus see the start before its answer.
    PermissionRequestStarted.Invoke(type);
    if (type == PermissionType::PRLocationWhileUsingPermissions) {
        RequestLocation();
        return;
    }
    // The plug-in may answer before it returns; the answer must not reach a plug-in object already gone.
    Platform::PermissionPlugin::RequestPermission(static_cast<int>(type),
                                                  AnswerBy(&PermissionsHelperPlugin::PermissionAuthorized),
                                                  AnswerBy(&PermissionsHelperPlugin::PermissionFailed));
}

LocationChecker::Callback
PermissionsHelperPlugin::AnswerBy(void (PermissionsHelperPlugin::*answer)(const std::string&)) {
    // The locked pointer also keeps the object alive while the answer runs, even if a listener
    // drops the last other reference.
    return [weak = Weak(), answer](const std::string& text) {
        if (auto self = weak.lock()) {
            ((*self).*answer)(text);
        }
    };
}

void PermissionsHelperPlugin::OpenSettings() {
    Platform::PermissionPlugin::OpenSettings();
}

void PermissionsHelperPlugin::PermissionAuthorized(const std::string& typeText) {
    PermissionStatusUpdated.Invoke(ParsePermissionType(typeText), RequestPermissionResult::Authorized);
}

void PermissionsHelperPlugin::PermissionFailed(const std::string& typeText) {
    PermissionStatusUpdated.Invoke(ParsePermissionType(typeText), RequestPermissionResult::Denied);
}

void PermissionsHelperPlugin::RequestLocation() {
    constexpr auto location = PermissionType::PRLocationWhileUsingPermissions;
    const auto locationText = std::to_string(static_cast<int>(location));
    switch (GetPermissionStatus(location)) {
    case PermissionStatus::PRPermissionStatusAuthorized:
    case PermissionStatus::PRPermissionStatusAuthorizedAlways:
        PermissionAuthorized(locationText);
        return;
    case PermissionStatus::PRPermissionStatusDenied:
        PermissionFailed(locationText);
        return;
    // Any other status, such as 0 or 255, settles nothing, so starting the location service
    // decides.
    default:
        break;
    }
    LocationHelper().RequestLocationPermissions(AnswerBy(&PermissionsHelperPlugin::PermissionAuthorized),
                                                AnswerBy(&PermissionsHelperPlugin::PermissionFailed));
}

// Finds the checker in three steps: the remembered one, one among the children, then a new child
// object. The result is never null unless AddComponent fails.
LocationChecker& PermissionsHelperPlugin::LocationHelper() {
    // A shared pointer can outlive the scene's destruction of its component, so being non-null is
    // not enough here.
    if (!locationHelper || locationHelper->IsDestroyed()) {
        locationHelper = GetComponentInChildren<LocationChecker>();
    }
    if (!locationHelper || locationHelper->IsDestroyed()) {
        auto object = Platform::SceneObject::Create(LocationCheckerObjectName, &transform());
        locationHelper = object->AddComponent<LocationChecker>();
    }
    return *locationHelper;
}

} // namespace PermissionHelper
