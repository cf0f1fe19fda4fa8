#pragma once

#include "Core/TalvirUtils/PermissionHelperSingleton.h"
#include "Core/TalvirUtils/Permissions/CollectivePermissionsStatus.h"
#include "Core/TalvirUtils/Permissions/PermissionTypes.h"
#include "Platform/Runtime/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace PermissionHelper {

class LocationChecker;

// Asks the operating system for permissions through the native plug-in and reports each answer. On this
// platform the plug-in knows no permission (every status is 255) and refuses every request at once, so
// location, asked through the location service (LocationChecker), is the only permission that can be
// granted.
//
// One per process, found or made by Instance() and kept across scene loads; main thread only. An answer
// arrives inside RequestPermission (a refusal, a location status already known) or in a later frame (the
// location service's start).
class PermissionsHelperPlugin : public Singleton<PermissionsHelperPlugin> {
public:
    using PermissionType = PermissionHelper::PermissionType;
    using PermissionStatus = PermissionHelper::PermissionStatus;
    using RequestPermissionResult = PermissionHelper::RequestPermissionResult;

    static const std::type_info& LocalType;

    // Raised with the type at the start of each request.
    Platform::Event<PermissionType> PermissionRequestStarted;
    // Raised with each answer.
    Platform::Event<PermissionType, RequestPermissionResult> PermissionStatusUpdated;

    void SetRequiredPermissions(const std::vector<PermissionType>& permissions);
    const std::vector<PermissionType>& RequiredPermissions() const noexcept { return requiredPermissions; }
    CollectivePermissionsStatus::CollectiveState GetCollectiveState() const;

    // The native plug-in's status of the permission.
    static PermissionStatus GetPermissionStatus(PermissionType type);
    void RequestPermission(PermissionType type);
    void OpenSettings();

    // The native plug-in's answers, each with the permission type's number as text (a text that is not a
    // number stands for PRPermissionTypeUnknown).
    void PermissionAuthorized(const std::string& typeText);
    void PermissionFailed(const std::string& typeText);

private:
    void RequestLocation();
    LocationChecker& LocationHelper();
    std::weak_ptr<PermissionsHelperPlugin> Weak();
    // A native answer's callback: it reaches this plug-in only while it exists.
    std::function<void(const std::string&)>
    AnswerBy(void (PermissionsHelperPlugin::*answer)(const std::string&));

    std::vector<PermissionType> requiredPermissions;
    std::shared_ptr<LocationChecker> locationHelper;
};

} // namespace PermissionHelper
