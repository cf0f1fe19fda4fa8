#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"

namespace VIDazedize::Managers::Haptics {

// Plays the game's vibration feedback through the haptics library when the device supports it, the
// server settings allow it and the player has not switched it off; the check is made anew for each
// request, and a request that fails it is dropped. Main thread only.
class HapticsManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::HapticsManager; }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    // The settings and the saved record are asked only on a device with haptics; a missing one plays
    // nothing.
    bool IsEnabled() const;
    void OnHapticFeedback(const Platform::ArgsPtr& args);
    void OnHapticConstantFeedback(const Platform::ArgsPtr& args);

    bool _hapticsSupported = false;
    [[maybe_unused]] bool _advanceHapticsSupported = false;
    float _amplitudeModifier = 1;
};

} // namespace VIDazedize::Managers::Haptics
