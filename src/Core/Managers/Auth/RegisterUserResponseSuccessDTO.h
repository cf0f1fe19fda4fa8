#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// The backend's answer to a registration, in its format; no flow of this game registers.
struct RegisterUserResponseSuccessDTO {
    std::optional<std::string> smsCodeSent;
    std::optional<std::string> SmsCode;

    JSON_FIELDS(RegisterUserResponseSuccessDTO, smsCodeSent, SmsCode)
};

} // namespace VIDazedize::Managers::Authentication
