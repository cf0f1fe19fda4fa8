#pragma once

#include "Core/TalvirUtils/Permissions/PermissionTypes.h"

#include <functional>
#include <map>
#include <vector>

namespace PermissionHelper {

// Sums up the native statuses of a list of permissions. Each call asks the statuses anew.
class CollectivePermissionsStatus {
public:
    enum class CollectiveState : int { AllAuthorized = 0, AllAsked = 1, SomeUnknown = 2, AllUnknown = 3 };

    // Where a permission's status comes from; the native plug-in unless told otherwise.
    using StatusSource = std::function<PermissionStatus(PermissionType)>;

    explicit CollectivePermissionsStatus(std::vector<PermissionType> permissions);
    CollectivePermissionsStatus(std::vector<PermissionType> permissions, StatusSource statusSource);

    // Each permission of the list with its status.
    std::map<PermissionType, PermissionStatus> GetFullStatuses() const;
    // AllAuthorized when every one is authorised (an empty list too), AllUnknown when every one is not yet
    // asked, AllAsked when every one is authorised, denied or restricted, else SomeUnknown. Authorised-always
    // and the plug-in's unknown permission count for none of these.
    CollectiveState GetCurrentState() const;

private:
    std::vector<PermissionType> _permissions;
    StatusSource _statusSource;
};

std::string ToString(CollectivePermissionsStatus::CollectiveState state);

} // namespace PermissionHelper
