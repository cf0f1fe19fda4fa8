/*
 * Sums up the statuses of a list of permissions as one collective state. Nothing is cached: both
 * queries ask the status source again for every permission, so the answers follow changes made
 * between calls.
 */
#include "Core/TalvirUtils/Permissions/CollectivePermissionsStatus.h"

#include "Core/TalvirUtils/Permissions/PermissionsHelperPlugin.h"

#include <cstddef>
#include <utility>

namespace PermissionHelper {

// Uses the plug-in's lookup as the source; the other constructor accepts any callable in its
// place.
CollectivePermissionsStatus::CollectivePermissionsStatus(std::vector<PermissionType> permissions)
    : CollectivePermissionsStatus(std::move(permissions), &PermissionsHelperPlugin::GetPermissionStatus) {}

CollectivePermissionsStatus::CollectivePermissionsStatus(std::vector<PermissionType> permissions,
                                                         StatusSource statusSource)
    : _permissions(std::move(permissions)), _statusSource(std::move(statusSource)) {}

std::map<PermissionType, PermissionStatus> CollectivePermissionsStatus::GetFullStatuses() const {
    std::map<PermissionType, PermissionStatus> statuses;
    for (auto permission : _permissions) {
        // A permission listed twice is queried twice but yields one map entry.
        statuses[permission] = _statusSource(permission);
    }
    return statuses;
}

CollectivePermissionsStatus::CollectiveState CollectivePermissionsStatus::GetCurrentState() const {
    const std::size_t n = _permissions.size();
    std::size_t authorized = 0;
    std::size_t unknown = 0;
    std::size_t refused = 0;
    for (auto permission : _permissions) {
        switch (_statusSource(permission)) {
        case PermissionStatus::PRPermissionStatusAuthorized:
            ++authorized;
            break;
        case PermissionStatus::PRPermissionStatusUnknown:
            ++unknown;
            break;
        case PermissionStatus::PRPermissionStatusDenied:
        case PermissionStatus::PRPermissionStatusRestricted:
            ++refused;
            break;
        // A status outside the four above is counted nowhere, so no total can reach n and the
        // result is SomeUnknown.
        default:
            break;
        }
    }
    // This test must precede the AllAsked one, which a fully authorized list would also satisfy.
    // An empty list ends here too, since 0 equals 0.
    if (authorized == n) {
        return CollectiveState::AllAuthorized;
    }
    if (unknown == n) {
        return CollectiveState::AllUnknown;
    }
    if (refused + authorized == n) {
        return CollectiveState::AllAsked;
    }
    // One authorized and one unknown permission end here: n is 2, but authorized and unknown are 1
    // each and refused is 0.
    return CollectiveState::SomeUnknown;
}

std::string ToString(CollectivePermissionsStatus::CollectiveState state) {
    switch (state) {
    case CollectivePermissionsStatus::CollectiveState::AllAuthorized:
        return "AllAuthorized";
    case CollectivePermissionsStatus::CollectiveState::AllAsked:
        return "AllAsked";
    case CollectivePermissionsStatus::CollectiveState::SomeUnknown:
        return "SomeUnknown";
    case CollectivePermissionsStatus::CollectiveState::AllUnknown:
        return "AllUnknown";
    }
    // A value outside the named states is shown as its number.
    return std::to_string(static_cast<int>(state));
}

} // namespace PermissionHelper
