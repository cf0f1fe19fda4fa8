#pragma once

#include "Core/TalvirUtils/Permissions/PermissionTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace PermissionHelper {

class PermissionsHelperPlugin;

// Asks a list of permissions one after the other, in list order, through the permission plug-in: each
// permission not yet asked (unknown, or unknown to the plug-in) is requested once its predecessor is
// answered, and the completion callback runs when none is left.
//
// Main thread only. Start subscribes to the plug-in's answers; the subscription ends with this object, so
// it must not be moved while it runs. The completion callback may run inside Start (nothing left to ask or
// every answer immediate) and runs again for each later answer that reaches the sequence.
class SerialPermissionAuthSequence {
public:
    explicit SerialPermissionAuthSequence(std::vector<PermissionType> permissions);
    ~SerialPermissionAuthSequence();
    SerialPermissionAuthSequence(const SerialPermissionAuthSequence&) = delete;
    SerialPermissionAuthSequence& operator=(const SerialPermissionAuthSequence&) = delete;

    void Start(std::function<void()> onComplete);

    const std::map<PermissionType, PermissionStatus>& CurrentPermissions() const noexcept {
        return currentPermissions;
    }
    bool FlowActive() const noexcept { return flowActive; }

private:
    void TriggerNextPermission();
    void OnPermissionStatusUpdated(PermissionType type, RequestPermissionResult result);

    std::vector<PermissionType> permissionsInOrder;
    std::map<PermissionType, PermissionStatus> currentPermissions;
    std::function<void()> flowCompleteAction;
    bool flowActive = false;
    // The plug-in subscribed to, to unsubscribe from while it is still there.
    std::weak_ptr<PermissionsHelperPlugin> _helper;
};

} // namespace PermissionHelper
