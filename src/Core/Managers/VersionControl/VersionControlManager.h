#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/VersionControl/VersionCheck.h"
#include "Core/TalvirUtils/ReactiveProperty.h"

#include <memory>

namespace VIDazedize::Managers::VersionControl {

class VersionControlService;

// Asks the backend whether this version must or could be updated, publishes the answer as a reactive value
// (answered on the bus from the start of the check, before the manager completes) and shows the update
// popup the answer calls for. A failed check fails the manager. Waits for the app settings and the popups.
// Main thread only.
class VersionControlManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::VersionControlManager; }
    bool Dispose() override;

    // NotChecked until the answer.
    VersionCheck Result() const noexcept;

protected:
    void Initialize() override;

private:
    void OnVersionChecked(VersionCheck result);

    std::shared_ptr<VersionControlService> _service;
    std::unique_ptr<::ReactiveProperty<VersionCheck>> _versionCheck;
};

} // namespace VIDazedize::Managers::VersionControl
