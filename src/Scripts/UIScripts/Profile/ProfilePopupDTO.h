#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Platform/Runtime/Color.h"

#include <memory>
#include <vector>

namespace VIDazedize::Managers::Authentication {
class User;
}

namespace ZiBPlatform::UI::Profile {

// What opens the profile popup: the logged-in user and the profile settings' values.
class ProfilePopupDTO : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    std::shared_ptr<VIDazedize::Managers::Authentication::User> User;
    int UserAvatarsCount = 6;
    std::vector<Platform::Color> AvatarFrameColors;
    int UserNameMaxLength = 18;
};

} // namespace ZiBPlatform::UI::Profile
