#pragma once

#include <string>
#include <string_view>

namespace PermissionHelper {

// The native plug-in's numbering; PermissionsHelperPlugin names these as its own members.
enum class PermissionType : int {
    PRCameraPermissions = 0,
    PRMicrophonePermissions = 1,
    PRLocationWhileUsingPermissions = 2,
    PRSpeechRecognitionPermissions = 3,
    PRPermissionTypeUnknown = 255,
};

enum class PermissionStatus : int {
    PRPermissionStatusUnknown = 0,
    PRPermissionStatusAuthorized = 1,
    PRPermissionStatusAuthorizedAlways = 2,
    PRPermissionStatusDenied = 3,
    PRPermissionStatusRestricted = 4,
    PRPermissionStatusUnknownPermission = 255,
};

enum class RequestPermissionResult : int { Authorized = 0, AuthorizedAlways = 1, Denied = 2 };

// Member names, or the number for a value that names no member.
std::string ToString(PermissionType type);
std::string ToString(PermissionStatus status);
std::string ToString(RequestPermissionResult result);

// The type's number as the native plug-in writes it; PRPermissionTypeUnknown for a text that is not a
// number.
PermissionType ParsePermissionType(std::string_view text);

} // namespace PermissionHelper
