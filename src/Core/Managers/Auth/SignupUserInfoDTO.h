#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// The credentials of a sign-up. The password is a secret.
struct SignupUserInfoDTO {
    std::optional<std::string> Email;
    std::optional<std::string> Password;

    JSON_FIELDS(SignupUserInfoDTO, Email, Password)
};

} // namespace VIDazedize::Managers::Authentication
