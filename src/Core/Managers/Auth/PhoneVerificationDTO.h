#pragma once

#include "Core/Managers/Auth/UserRegistrationResponseErrorDTO.h"
#include "Platform/Json/JsonSerializer.h"

#include <functional>
#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// A phone verification of the framework's registration flow; no flow of this game uses it. The callbacks
// are not part of the body.
struct PhoneVerificationDTO {
    std::optional<std::string> Code;
    std::function<void()> OnSuccess;
    std::function<void(const UserRegistrationResponseErrorDTO&)> OnError;

    JSON_FIELDS(PhoneVerificationDTO, Code)
};

} // namespace VIDazedize::Managers::Authentication
