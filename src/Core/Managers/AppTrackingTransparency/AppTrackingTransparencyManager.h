#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"

namespace VIDazedize::Managers::AppTrackingTransparency {

// A start-up step that the managers needing the tracking decision wait for. On this platform no prompt
// exists: it completes as soon as its dependencies have, never fails and registers no bus keys.
class AppTrackingTransparencyManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::AppTrackingTransparency; }

protected:
    void Initialize() override { OnInitializeComplete(); }
};

} // namespace VIDazedize::Managers::AppTrackingTransparency
