#pragma once

#include "Core/Managers/Auth/RegisterUserResponseSuccessDTO.h"
#include "Core/Managers/Auth/UserRegistrationResponseErrorDTO.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"

#include <functional>
#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// A registration of the framework's flow, in the backend's format; no flow of this game registers. The
// callbacks are not part of the body.
struct RegisterUserInfoDTO {
    std::optional<std::string> FirstName;
    std::optional<std::string> LastName;
    std::optional<std::string> Gender;
    Platform::DateTime BirthDate;
    std::optional<std::string> Email;
    std::optional<std::string> PhoneNumber;
    bool GetPromoCodes = false;
    std::function<void(const RegisterUserResponseSuccessDTO&)> OnSuccess;
    std::function<void(const UserRegistrationResponseErrorDTO&)> OnError;

    JSON_FIELDS(RegisterUserInfoDTO, FirstName, LastName, Gender, BirthDate, Email, PhoneNumber,
                GetPromoCodes)
};

} // namespace VIDazedize::Managers::Authentication
