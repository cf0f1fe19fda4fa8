/*
 * Each time the object is enabled, the base class runs first, then the user-data settings are
 * requested through the event manager and an avatar and a frame colour are drawn from them.
 * Without settings, the base class's look stays.
 */
#include "Scripts/UIScripts/Profile/AvatarRandomController.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Platform/Runtime/RandomSource.h"

#include <algorithm>

namespace ZiBPlatform::UI::Profile {

void AvatarRandomController::OnEnable() {
    AvatarController::OnEnable();
    const auto settings =
        VIDazedize::Managers::EventManager::Instance()
            .Request<std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase>>(
                VIDazedize::Events::CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings);
    if (!settings) {
        return;
    }
    auto& random = *Platform::RandomSource::Current();
    // A count of zero or less becomes 1, so the draw still has a range and gives avatar 0.
    const int avatars = std::max(1, settings->UserAvatarsCount);
    SetAvatar(random.Range(0, avatars));
    const auto& colors = settings->UserFrameColors;
    if (colors.empty()) {
        return;
    }
    // The last colour is left out of the draw; a list of one keeps its only colour.
    const int drawn = std::max(1, static_cast<int>(colors.size()) - 1);
    // The upper bound is exclusive: five colours make drawn 4 and the index 0 to 3.
    SetAvatarFrameColor(colors[static_cast<std::size_t>(random.Range(0, drawn))]);
}

} // namespace ZiBPlatform::UI::Profile
