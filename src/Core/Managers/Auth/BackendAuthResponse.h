#pragma once

#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Platform/Json/JsonSerializer.h"

#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// The backend's answer to the authentication call. `jwt` is the bearer token: a secret.
struct BackendAuthResponse {
    std::optional<std::string> jwt;
    std::optional<std::string> userId;
    std::optional<std::string> sessionId;
    std::shared_ptr<UserInfoDTO> userInfo;

    JSON_FIELDS(BackendAuthResponse, jwt, userId, sessionId, userInfo)
};

} // namespace VIDazedize::Managers::Authentication
