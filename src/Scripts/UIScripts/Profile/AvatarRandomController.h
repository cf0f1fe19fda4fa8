#pragma once

#include "Scripts/UIScripts/Profile/AvatarController.h"

namespace ZiBPlatform::UI::Profile {

// A decoration avatar: each enable shows a random avatar in a random frame colour of the profile settings
// (never the list's last colour). Owned by its scene object; main thread only.
class AvatarRandomController : public Platform::Cloneable<AvatarRandomController, AvatarController> {
public:
    AvatarRandomController() = default;

protected:
    void OnEnable() override;
};

} // namespace ZiBPlatform::UI::Profile
