/*
 * Answers UI events about the popup dimmer and owns the one blocker they act on. Start-up requests
 * the template with a callback, and success or failure is reported from there. Each refresh then
 * settles a colour and a visibility and hands them to the blocker in that order. The handlers
 * reach the blocker through LiveBlocker, because its scene object can be destroyed while the
 * manager still holds the pointer.
 */
#include "Core/UI/PopupBlocker/PopupsBlockerManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/PopupBlocker/PopupsBlocker.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"

#include <string>

namespace VIDazedize::UI::Managers::Popups {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;

void PopupsBlockerManager::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(std::string(CoreEvents::UI::Trigger_RefreshBlocker.Text()),
                          EventListener::Bind(this, &PopupsBlockerManager::HandleRefreshBlocker))},
        {EventDTO(std::string(CoreEvents::UI::Request_CurrentBlockerColor.Text()),
                  RequestHandler::Bind(this, &PopupsBlockerManager::RequestCurrentBlockerColor)),
         EventDTO(std::string(CoreEvents::UI::Request_TargetBlockerColor.Text()),
                  RequestHandler::Bind(this, &PopupsBlockerManager::RequestTargetBlockerColor)),
         EventDTO(std::string(CoreEvents::UI::Request_IsBlockerShowing.Text()),
                  RequestHandler::Bind(this, &PopupsBlockerManager::RequestIsBlockerShowing))});
}

// Returns before the outcome is known. OnBlockerLoaded reports either completion or an error when
// the answer arrives; a manager disposed by then reports neither.
void PopupsBlockerManager::Initialize() {
    VIDazedize::Utils::CustomLogger::Log(this, "Request_LoadAssetAsyncByKey ");
    // Held weakly so that a pending load does not keep the manager alive.
    std::weak_ptr<BaseManager> weakSelf = weak_from_this();
    UIElementTemplateLoaded loaded = [weakSelf](const Platform::Value& loadedObject) {
        auto self = std::static_pointer_cast<PopupsBlockerManager>(weakSelf.lock());
        // A blocker made for a manager that is gone would stay in the scene for good.
        if (!self || self->IsDisposed()) {
            return;
        }
        self->OnBlockerLoaded(loadedObject);
    };
    EventManager::Instance().CallbackRequest(CoreEvents::Assets::Request_LoadAssetByKeyCallback,
                                             std::string(_popupsBlockerAddress), std::move(loaded));
}

void PopupsBlockerManager::OnBlockerLoaded(const Platform::Value& loadedObject) {
    std::string key;
    // The load answers with a template key, not an object. A value of another type or an empty key
    // counts as a failed load.
    if (!loadedObject.TryGet(key) || key.empty()) {
        OnInitializeError(1, ManagerErrorTypes::Default);
        return;
    }
    auto object = Platform::Templates::Instantiate(key);
    auto blocker = object ? object->GetComponent<PopupsBlocker>() : nullptr;
    if (!blocker) {
        // Without its component the template is no blocker: the same failure as nothing loaded.
        VIDazedize::Utils::CustomLogger::LogError(this, key + " has no PopupsBlocker");
        // An object that was made but cannot be used is destroyed here, as nothing else would hold
        // it.
        if (object) {
            Platform::Destroy(object);
        }
        OnInitializeError(1, ManagerErrorTypes::Default);
        return;
    }
    _blocker = blocker;
    // The canvas gets its camera and sorting layer before the manager reports that it is ready.
    _blocker->SetCamera();
    OnInitializeComplete();
}

void PopupsBlockerManager::HandleRefreshBlocker(const Platform::ArgsPtr& args) {
    auto dto = args ? VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<PopupBaseDTO>>(args)
                    : nullptr;
    PopupsBlocker* blocker = LiveBlocker();
    if (!blocker) {
        VIDazedize::Utils::CustomLogger::LogError(this, "Popup Blocker is null");
        return;
    }
    const bool visible =
        EventManager::Instance().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue);
    // Without a DTO the default colour applies, except on a hide. Example: the last popup closes
    // with the dimmer at alpha 0.6, so visible is false and _active true; 0.6 becomes the target
    // and the hold keeps it steady before the fade-out.
    if (!dto) {
        dto = std::make_shared<PopupBaseDTO>();
        if (!visible && _active) {
            // About to hide: the fade-out starts from what is on screen, not from the default colour.
            dto->BlockerColor = blocker->Color();
        }
    }
    blocker->SetBlockerColor(dto->BlockerColor);
    // Dirty is read after SetBlockerColor, which may have just set it. A second popup with the
    // same colour gives not dirty and true == true, so nothing restarts.
    if (blocker->Dirty() || visible != _active) {
        _active = visible;
        blocker->SetBlockerVisible(visible);
    }
}

// An empty value, not a transparent colour, tells the caller that there is no blocker.
Platform::Value PopupsBlockerManager::RequestCurrentBlockerColor(const Platform::ArgsPtr& /*args*/) {
    const PopupsBlocker* blocker = LiveBlocker();
    return blocker ? Platform::Value(blocker->Color()) : Platform::Value();
}

Platform::Value PopupsBlockerManager::RequestTargetBlockerColor(const Platform::ArgsPtr& /*args*/) {
    const PopupsBlocker* blocker = LiveBlocker();
    return blocker ? Platform::Value(blocker->TargetColor()) : Platform::Value();
}

// Answers false without a blocker. It is also false during the fade-out, because the blocker's
// visibility changes when the hide starts.
Platform::Value PopupsBlockerManager::RequestIsBlockerShowing(const Platform::ArgsPtr& /*args*/) {
    const PopupsBlocker* blocker = LiveBlocker();
    return Platform::Value(blocker != nullptr && blocker->Visible());
}

PopupsBlocker* PopupsBlockerManager::LiveBlocker() const {
    return _blocker && !_blocker->IsDestroyed() ? _blocker.get() : nullptr;
}

// The base result guards the clean-up, so a repeated call does not destroy anything again. The
// pointer is dropped even when the scene object went first.
bool PopupsBlockerManager::Dispose() {
    const bool wasLive = BaseManager::Dispose();
    if (wasLive && _blocker) {
        if (!_blocker->IsDestroyed()) {
            Platform::Destroy(_blocker->gameObject());
        }
        _blocker.reset();
    }
    return wasLive;
}

} // namespace VIDazedize::UI::Managers::Popups
