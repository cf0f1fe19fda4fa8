#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// The credentials of an e-mail login. The password is a secret.
struct LoginUserInfoDTO {
    std::optional<std::string> Email;
    std::optional<std::string> Password;

    JSON_FIELDS(LoginUserInfoDTO, Email, Password)
};

} // namespace VIDazedize::Managers::Authentication
