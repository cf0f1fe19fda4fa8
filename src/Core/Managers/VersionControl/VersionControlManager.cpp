/*
 * Starts the version check while the manager initializes and finishes initialization when the
 * answer arrives. Initialize wires the service, its callback and the reactive value, then sends
 * the request; OnVersionChecked either fails the manager or completes it, publishes the value and
 * pushes a popup.
 */
#include "Core/Managers/VersionControl/VersionControlManager.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/VersionControl/InternalVersionControlService.h"
#include "Core/Settings/VersionControlSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"

#include <string>

namespace VIDazedize::Managers::VersionControl {

using Events::CoreEvents;
using Names = Core::GameGlobalsBase::PopupNames;

// The reactive value does not exist before Initialize gets past the settings check, so a missing
// one also reads as NotChecked.
VersionCheck VersionControlManager::Result() const noexcept {
    return _versionCheck ? _versionCheck->Value() : VersionCheck::NotChecked;
}

void VersionControlManager::Initialize() {
    auto settings = EventManager::Instance().Request<std::shared_ptr<Settings::VersionControlSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetVersionControlSettings);
    if (!settings) {
        OnInitializeError(0, ManagerErrorTypes::Settings);
        return;
    }
    auto service = std::make_shared<InternalVersionControlService>(settings, ManagerCancellationToken());
    // The manager owns the service and the service owns the callback, so a strong pointer here
    // would make a cycle that keeps both alive.
    std::weak_ptr<VersionControlManager> weak =
        std::static_pointer_cast<VersionControlManager>(shared_from_this());
    service->RegisterCallback([weak](VersionCheck result) {
        if (auto self = weak.lock(); self && !self->IsDisposed()) {
            self->OnVersionChecked(result);
        }
    });
    _service = service;
    _versionCheck = std::make_unique<::ReactiveProperty<VersionCheck>>(VersionCheck::NotChecked);
    _versionCheck->SetReactiveEvents(
        std::string(CoreEvents::VersionControl::Trigger_OnVersionCheckUpdated.Text()),
        std::string(CoreEvents::VersionControl::Request_GetVersionCheck.Text()));
    // Comes last because OnVersionChecked uses _service and _versionCheck without testing them for
    // null.
    _service->ValidateVersion();
}

void VersionControlManager::OnVersionChecked(VersionCheck result) {
    // On Error the published value stays NotChecked and no popup is pushed.
    if (result == VersionCheck::Error) {
        OnInitializeError(1, ManagerErrorTypes::Default);
        return;
    }
    // Code that runs inside OnInitializeComplete still reads NotChecked, since the new value is
    // set on the next line.
    OnInitializeComplete();
    _versionCheck->SetValue(result);
    auto& bus = EventManager::Instance();
    // The switches hold back only the popup: with CouldUpdate and its switch off, the value is
    // still published.
    if (result == VersionCheck::CouldUpdate && _service->IsCouldUpdateEnabled()) {
        bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(Names::CouldUpdatePopup));
    } else if (result == VersionCheck::MustUpdate && _service->IsMustUpdateEnabled()) {
        Utils::CustomLogger::LogError(this, "show MustUpdatePopup ");
        bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(Names::MustUpdatePopup));
    }
}

bool VersionControlManager::Dispose() {
    // Null when Dispose comes before Initialize or after missing settings.
    if (_versionCheck) {
        _versionCheck->Dispose();
    }
    return BaseManager::Dispose();
}

} // namespace VIDazedize::Managers::VersionControl
