/*
 * Works through a list of permissions by letting each answer trigger the next request. Start takes
 * a snapshot of the statuses and subscribes to the plug-in; TriggerNextPermission then requests
 * the first permission whose snapshot entry is still open, and OnPermissionStatusUpdated closes
 * that entry and calls it again. The snapshot in currentPermissions is the sequence's only record
 * of progress, so no index is kept.
 */
#include "Core/TalvirUtils/Permissions/SerialPermissionAuthSequence.h"

#include "Core/TalvirUtils/Permissions/CollectivePermissionsStatus.h"
#include "Core/TalvirUtils/Permissions/PermissionsHelperPlugin.h"
#include "Platform/Console/Console.h"

#include <utility>

namespace PermissionHelper {

namespace {

using StatusHandler = Platform::Delegate<void(PermissionType, RequestPermissionResult)>;

} // namespace

SerialPermissionAuthSequence::SerialPermissionAuthSequence(std::vector<PermissionType> permissions)
    : permissionsInOrder(std::move(permissions)) {}

SerialPermissionAuthSequence::~SerialPermissionAuthSequence() {
    if (!flowActive) {
        return;
    }
    if (auto helper = _helper.lock()) {
        // The delegate is rebuilt from the same object and method as in Start, which is how the
        // event can match it to the subscription.
        helper->PermissionStatusUpdated.Unsubscribe(
            StatusHandler::Bind(this, &SerialPermissionAuthSequence::OnPermissionStatusUpdated));
    }
}

void SerialPermissionAuthSequence::Start(std::function<void()> onComplete) {
    flowCompleteAction = std::move(onComplete);
    Platform::Console::Log("Starting sequence with perms: " + std::to_string(permissionsInOrder.size()));
    currentPermissions = CollectivePermissionsStatus(permissionsInOrder).GetFullStatuses();
    auto helper = PermissionsHelperPlugin::Instance();
    // A second Start must not leave a second subscription behind.
    if (auto previous = _helper.lock(); flowActive && previous) {
        previous->PermissionStatusUpdated.Unsubscribe(
            StatusHandler::Bind(this, &SerialPermissionAuthSequence::OnPermissionStatusUpdated));
    }
    _helper = helper;
    helper->PermissionStatusUpdated.Subscribe(
        StatusHandler::Bind(this, &SerialPermissionAuthSequence::OnPermissionStatusUpdated));
    // Set before the first request, since answers and the completion callback may run inside it,
    // and a destructor running then must know to unsubscribe.
    flowActive = true;
    TriggerNextPermission();
}

void SerialPermissionAuthSequence::TriggerNextPermission() {
    Platform::Console::Log("In trigger next perm: ");
    for (auto permission : permissionsInOrder) {
        auto status = currentPermissions[permission];
        if (status == PermissionStatus::PRPermissionStatusUnknown ||
            status == PermissionStatus::PRPermissionStatusUnknownPermission) {
            Platform::Console::Log("Choosing perm: " + ToString(permission));
            // An immediate answer re-enters this method before the call returns. With camera and
            // location both at 255, a refused camera becomes Denied and the nested call requests
            // location. The return must follow directly: the nested run may have completed the
            // sequence and destroyed this object.
            PermissionsHelperPlugin::Instance()->RequestPermission(permission);
            return;
        }
    }
    // A copy: the callback may end this sequence.
    if (auto complete = flowCompleteAction) {
        complete();
    }
}

void SerialPermissionAuthSequence::OnPermissionStatusUpdated(PermissionType type,
                                                             RequestPermissionResult result) {
    // Looked up with find so that an answer to someone else's request for an unlisted type adds no
    // entry.
    if (auto entry = currentPermissions.find(type); entry != currentPermissions.end()) {
        // Neither value stored here counts as open in TriggerNextPermission, so an answered
        // permission is not requested again. AuthorizedAlways is stored as plain Authorized.
        entry->second = result == RequestPermissionResult::Denied
                            ? PermissionStatus::PRPermissionStatusDenied
                            : PermissionStatus::PRPermissionStatusAuthorized;
    }
    Platform::Console::Log("Got perm callback for: " + ToString(type) + " with result: " + ToString(result));
    TriggerNextPermission();
}

} // namespace PermissionHelper
