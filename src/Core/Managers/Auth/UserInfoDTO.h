#pragma once

#include "Core/Managers/Auth/AuthResponseUserInfoXp.h"
#include "Core/Managers/Auth/UserAppStartupFlags.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// The logged-in player's profile, as the backend answers it at login. Not the data library's short user
// summary of the same name.
class UserInfoDTO : public Platform::Object {
public:
    int Avatar = 0;
    int AvatarFrame = 0;
    std::optional<std::string> UserName;
    std::optional<std::string> FirstName;
    std::optional<std::string> LastName;
    std::optional<std::string> PublicId;
    bool IsPhoneVerified = false;
    // None until the backend or the user's fresh profile gives one.
    std::shared_ptr<AuthResponseUserInfoXp> xp;
    std::shared_ptr<UserAppStartupFlags> AppStartupChecklist = std::make_shared<UserAppStartupFlags>();
    std::optional<std::string> ReferralCode;

    JSON_FIELDS(UserInfoDTO, Avatar, AvatarFrame, UserName, FirstName, LastName, PublicId, IsPhoneVerified,
                xp, AppStartupChecklist, ReferralCode)
};

} // namespace VIDazedize::Managers::Authentication
