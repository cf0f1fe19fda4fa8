#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// The backend's refusal of a registration, in its format; no flow of this game registers.
struct UserRegistrationResponseErrorDTO {
    std::optional<std::string> Message;
    int StatusCode = 0;
    int Code = 0;
    std::optional<std::string> CodeName;

    JSON_FIELDS(UserRegistrationResponseErrorDTO, Message, StatusCode, Code, CodeName)
};

} // namespace VIDazedize::Managers::Authentication
