/*
 * Turns the permission enums into text for logs and reads a permission type back from the number
 * text that the permission callbacks carry. The switches have no default label, so a value without
 * a name drops out of them and is printed as its number instead of being lost.
 */
#include "Core/TalvirUtils/Permissions/PermissionTypes.h"
#include "Platform/Runtime/NumberParse.h"

#include <charconv>

namespace PermissionHelper {

std::string ToString(PermissionType type) {
    switch (type) {
    case PermissionType::PRCameraPermissions:
        return "PRCameraPermissions";
    case PermissionType::PRMicrophonePermissions:
        return "PRMicrophonePermissions";
    case PermissionType::PRLocationWhileUsingPermissions:
        return "PRLocationWhileUsingPermissions";
    case PermissionType::PRSpeechRecognitionPermissions:
        return "PRSpeechRecognitionPermissions";
    case PermissionType::PRPermissionTypeUnknown:
        return "PRPermissionTypeUnknown";
    }
    // Reached by values such as static_cast<PermissionType>(7), which gives "7".
    return std::to_string(static_cast<int>(type));
}

std::string ToString(PermissionStatus status) {
    switch (status) {
    case PermissionStatus::PRPermissionStatusUnknown:
        return "PRPermissionStatusUnknown";
    case PermissionStatus::PRPermissionStatusAuthorized:
        return "PRPermissionStatusAuthorized";
    case PermissionStatus::PRPermissionStatusAuthorizedAlways:
        return "PRPermissionStatusAuthorizedAlways";
    case PermissionStatus::PRPermissionStatusDenied:
        return "PRPermissionStatusDenied";
    case PermissionStatus::PRPermissionStatusRestricted:
        return "PRPermissionStatusRestricted";
    case PermissionStatus::PRPermissionStatusUnknownPermission:
        return "PRPermissionStatusUnknownPermission";
    }
    return std::to_string(static_cast<int>(status));
}

std::string ToString(RequestPermissionResult result) {
    switch (result) {
    case RequestPermissionResult::Authorized:
        return "Authorized";
    case RequestPermissionResult::AuthorizedAlways:
        return "AuthorizedAlways";
    case RequestPermissionResult::Denied:
        return "Denied";
    }
    return std::to_string(static_cast<int>(result));
}

// The number is cast without being matched against the named members: "2" gives
// PRLocationWhileUsingPermissions, "7" gives a nameless type that ToString prints as "7", and
// "abc" gives PRPermissionTypeUnknown.
PermissionType ParsePermissionType(std::string_view text) {
    int number = 0;
    if (Platform::Text::ParseNumber(text, number) != Platform::Text::NumberParse::Ok) {
        return PermissionType::PRPermissionTypeUnknown;
    }
    return static_cast<PermissionType>(number);
}

} // namespace PermissionHelper
