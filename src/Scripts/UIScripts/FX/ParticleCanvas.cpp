/*
 * Keeps one request listener registered with the event manager between Awake and OnDestroy, and
 * _registered makes sure that only a listener which was set is cleared.
 */
#include "Scripts/UIScripts/FX/ParticleCanvas.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"

namespace ZiBPlatform {

using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using ZiBPlatform::Events::ZiBPlatformEvents;

void ParticleCanvas::Awake() {
    EventManager::Instance().SetRequestListener(ZiBPlatformEvents::Particles::Request_ParticleCanvasTransform,
                                                RequestHandler::Bind(this, &ParticleCanvas::AnswerTransform));
    _registered = true;
}

void ParticleCanvas::OnDestroy() {
    if (!_registered) {
        return;
    }
    _registered = false;
    // The clear passes the same request, object and method as Awake, so it describes exactly the
    // listener that was set there.
    EventManager::Instance().ClearRequestListener(
        ZiBPlatformEvents::Particles::Request_ParticleCanvasTransform,
        RequestHandler::Bind(this, &ParticleCanvas::AnswerTransform));
}

Platform::Value ParticleCanvas::AnswerTransform(const Platform::ArgsPtr& args) {
    // The arguments are not read, only disposed of; a request without them gets the same answer.
    if (args) {
        VIDazedize::Utils::Extensions::Dispose(args);
    }
    return Platform::Value(std::static_pointer_cast<Platform::Transform>(transform().SharedFromThis()));
}

} // namespace ZiBPlatform
