/*
 * Passes one context value from whoever calls SetContext to listeners and requesters through the
 * shared event manager. The constructor binds the request handler, SetContext stores and
 * announces, and Dispose ends the binding. Until a first differing context arrives, requests are
 * answered with GameSceneContext::None.
 */
#include "Core/Managers/UI/UIServices/ScreenContextService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/ScreenBaseDTO.h"

namespace VIDazedize::UI::Managers::Screens {

using Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;

ScreenContextService::ScreenContextService() {
    EventManager::Instance().SetRequestListener(
        CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd,
        RequestHandler::Bind(this, &ScreenContextService::RequestCurrentScreenContext));
}

void ScreenContextService::SetContext(const std::shared_ptr<ScreenBaseDTO>& screenDTO) {
    if (!screenDTO || screenDTO->ScreenContext == _currentsceneContext) {
        return;
    }
    // Stored before the trigger, so a listener that requests the context while handling the event
    // already gets the new value.
    _currentsceneContext = screenDTO->ScreenContext;
    EventManager::Instance().Trigger(CoreEvents::UI::ScreenContext::Trigger_ScreenContextHasChanged,
                                     _currentsceneContext);
}

void ScreenContextService::Dispose() {
    // The destructor does not unregister, so this has to run while the object still exists.
    EventManager::Instance().ClearRequestListener(
        CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd,
        RequestHandler::Bind(this, &ScreenContextService::RequestCurrentScreenContext));
}

Platform::Value ScreenContextService::RequestCurrentScreenContext(const Platform::ArgsPtr& /*args*/) {
    return Platform::Value(_currentsceneContext);
}

} // namespace VIDazedize::UI::Managers::Screens
