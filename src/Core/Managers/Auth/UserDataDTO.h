#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// A profile change, or a snapshot of the profile data to go back to. Empty texts change nothing.
class UserDataDTO : public Platform::Object {
public:
    std::optional<std::string> UserName;
    // In the clear only on its way into User.UpdateUserData, which keeps its hash.
    std::optional<std::string> Password;
    std::optional<std::string> Name;
    std::optional<std::string> LastName;
    std::optional<std::string> Phone;
    std::optional<std::string> Email;
    int Avatar = 0;
    int AvatarFrame = 0;

    JSON_FIELDS(UserDataDTO, UserName, Password, Name, LastName, Phone, Email, Avatar, AvatarFrame)
};

} // namespace VIDazedize::Managers::Authentication
