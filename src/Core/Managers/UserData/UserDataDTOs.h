#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers::UserData {

// The device's advertising identifiers as the backend stores them. Only AppsFlyerId is filled here (the
// install-attribution id); the other two are the other platform's and stay null.
class UserTrackingIdentifiers : public Platform::Object {
public:
    std::optional<std::string> IDFA;
    std::optional<std::string> IDFV;
    std::optional<std::string> AppsFlyerId;

    JSON_FIELDS(UserTrackingIdentifiers, IDFA, IDFV, AppsFlyerId)
};

class BaseResponseDTO : public Platform::Object {
public:
    bool IsError = false;
    std::optional<std::string> ErrorMessage;
    std::optional<std::string> ErrorCode;

    JSON_FIELDS(BaseResponseDTO, IsError, ErrorMessage, ErrorCode)
};

// The answer of the profile PATCH.
class UserBasicInfoResponseDTO : public BaseResponseDTO {
public:
    std::optional<std::string> UserId;

    JSON_FIELDS_DERIVED(UserBasicInfoResponseDTO, BaseResponseDTO, UserId)
};

// The user-name refresh endpoint's answer; no flow calls that endpoint.
class RefreshUserNameResponseDTO : public Platform::Object {
public:
    std::optional<std::string> userId;
    std::optional<std::string> userName;

    JSON_FIELDS(RefreshUserNameResponseDTO, userId, userName)
};

} // namespace VIDazedize::Managers::UserData
