/*
 * Turns two bus triggers into haptics calls. Each handler reads its arguments in order, releases
 * them, and only then asks IsEnabled whether to play. Device support is read once in Initialize,
 * whereas the settings and the player's record are requested again on each trigger, so a change to
 * either takes effect without a restart.
 */
#include "Core/Managers/Haptics/HapticsManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/Haptics.h"

#include <memory>

namespace VIDazedize::Managers::Haptics {

using Events::CoreEvents;

namespace {

// A missing or mistyped argument reads as 0; the cursor moves on either way.
float NextFloatOrZero(const Platform::ArgsPtr& args) {
    try {
        // Only the null-reference exception stands for an absent value; another exception type
        // passes through to the caller.
        return Utils::Extensions::GetNextArg<float>(args);
    } catch (const Platform::NullReferenceException&) {
        return 0;
    }
}

} // namespace

void HapticsManager::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(std::string(CoreEvents::Haptic::Trigger_HapticFeedback.Text()),
                          EventListener::Bind(this, &HapticsManager::OnHapticFeedback)),
         ListenerEventDTO(std::string(CoreEvents::Haptic::Trigger_HapticConstantFeedback.Text()),
                          EventListener::Bind(this, &HapticsManager::OnHapticConstantFeedback))},
        {});
}

void HapticsManager::Initialize() {
    const auto haptics = Platform::Haptics::Current();
    _hapticsSupported = haptics->IsSupported();
    _advanceHapticsSupported = haptics->MeetsAdvancedRequirements();
    OnInitializeComplete();
}

bool HapticsManager::IsEnabled() const {
    // The cheapest test comes first, so an unsupported device makes no bus requests.
    if (!_hapticsSupported) {
        return false;
    }
    auto& bus = EventManager::Instance();
    const auto settings = bus.Request<std::shared_ptr<Settings::GeneralAppSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings);
    if (!settings || !settings->HapticsEnabled) {
        return false;
    }
    const auto record = bus.Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    return record && record->HE;
}

void HapticsManager::OnHapticFeedback(const Platform::ArgsPtr& args) {
    // Two statements, not two arguments of one call: C++ does not fix the order in which arguments
    // are evaluated, and the cursor would then hand out amplitude and frequency in either order.
    const float amplitude = NextFloatOrZero(args);
    const float frequency = NextFloatOrZero(args);
    // Released before the check, so a dropped request gives its arguments back too. They must not
    // be read after this.
    Utils::Extensions::Dispose(args);
    if (IsEnabled()) {
        Platform::Haptics::Current()->PlayEmphasis(amplitude * _amplitudeModifier, frequency);
    }
}

void HapticsManager::OnHapticConstantFeedback(const Platform::ArgsPtr& args) {
    const float amplitude = NextFloatOrZero(args);
    const float duration = NextFloatOrZero(args);
    Utils::Extensions::Dispose(args);
    if (IsEnabled()) {
        // The second value here is a duration, unlike in OnHapticFeedback, and the middle argument
        // is fixed at 1. With the modifier at its initial 1, a trigger with 0.5 and 2 plays as
        // (0.5, 1, 2).
        Platform::Haptics::Current()->PlayConstant(amplitude * _amplitudeModifier, 1.0f, duration);
    }
}

} // namespace VIDazedize::Managers::Haptics
