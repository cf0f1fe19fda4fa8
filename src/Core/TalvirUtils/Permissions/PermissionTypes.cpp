#include "Core/TalvirUtils/Permissions/PermissionTypes.h"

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

PermissionType ParsePermissionType(std::string_view text) {
    constexpr std::string_view spaces = " \t\r\n";
    auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) {
        return PermissionType::PRPermissionTypeUnknown;
    }
    text = text.substr(first, text.find_last_not_of(spaces) - first + 1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return PermissionType::PRPermissionTypeUnknown;
    }
    return static_cast<PermissionType>(number);
}

} // namespace PermissionHelper
