#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <memory>

namespace VIDazedize::UI {
class PopupsBlocker;
}

namespace VIDazedize::UI::Managers::Popups {

// Keeps the popup blocker in line with the popups manager. It loads the blocker's template once at start-up
// through the assets manager (and fails when nothing loads); afterwards every
// "UI.PopupsManager.Trigger_RefreshBlocker" asks whether a popup is showing or queued and sets the
// blocker's colour (the popup DTO's, or the default) and visibility. A refresh that changes neither leaves
// the running fade alone.
//
// Main thread only. The manager owns the blocker's scene object and destroys it when disposed.
class PopupsBlockerManager : public VIDazedize::Managers::BaseManager {
public:
    // The asset key of the blocker's template.
    static constexpr const char* _popupsBlockerAddress = "BlockerCanvas";

    void RegisterEvents() override;
    int ErrorCode() const override { return VIDazedize::Managers::ManagerErrorCodes::PopupsBlockerManager; }
    // The base disposal; when the manager was live, the blocker goes with it.
    bool Dispose() override;

    const std::shared_ptr<PopupsBlocker>& Blocker() const noexcept { return _blocker; }

protected:
    void Initialize() override;

private:
    void OnBlockerLoaded(const Platform::Value& loadedObject);
    void HandleRefreshBlocker(const Platform::ArgsPtr& args);
    Platform::Value RequestCurrentBlockerColor(const Platform::ArgsPtr& args);
    Platform::Value RequestTargetBlockerColor(const Platform::ArgsPtr& args);
    Platform::Value RequestIsBlockerShowing(const Platform::ArgsPtr& args);
    // The blocker, unless it was never made or its object is gone.
    PopupsBlocker* LiveBlocker() const;

    std::shared_ptr<PopupsBlocker> _blocker;
    // The visibility last applied to the blocker.
    bool _active = false;
};

} // namespace VIDazedize::UI::Managers::Popups
