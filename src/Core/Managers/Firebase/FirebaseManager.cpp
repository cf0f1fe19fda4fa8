/*
 * Creates the scene object, awaits its component's SDK start-up and then reports completion, while
 * a bus request hands out the component. The coroutine gets a weak pointer and turns it into a
 * strong one just for the steps that need the manager, so the wait does not prolong its life.
 */
#include "Core/Managers/Firebase/FirebaseManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"

#include <exception>

namespace VIDazedize::Managers::Firebase {

using Events::CoreEvents;

void FirebaseManager::RegisterEvents() {
    RegisterEventDTOs({},
                      {EventDTO(std::string(CoreEvents::Firebase::Request_CrashlyticsSceneObject.Text()),
                                RequestHandler::Bind(this, &FirebaseManager::GetCrashlyticsSceneObject))});
}

void FirebaseManager::Initialize() {
    StartAsync(weak_from_this()).Forget();
}

Platform::Task<> FirebaseManager::StartAsync(std::weak_ptr<BaseManager> weakSelf) {
    auto self = std::static_pointer_cast<FirebaseManager>(weakSelf.lock());
    if (!self) {
        co_return;
    }
    try {
        auto sceneObject = Platform::SceneObject::Create("Firebase");
        self->_crashlyticsSceneObject = sceneObject->AddComponent<CrashlyticsSceneObject>();
        auto initialising = self->_crashlyticsSceneObject->InitializeFirebase();
        self.reset();
        co_await initialising;
    } catch (...) {
        // An exception may arrive before the reset above, so the reference is released here too.
        // Control then falls through to the completion step, which makes a failed creation
        // non-blocking.
        self.reset();
        Platform::Console::LogException(std::current_exception());
    }
    self = std::static_pointer_cast<FirebaseManager>(weakSelf.lock());
    if (self && !self->IsDisposed()) {
        self->OnInitializeComplete();
    }
}

Platform::Value FirebaseManager::GetCrashlyticsSceneObject(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    // Holds a null pointer until StartAsync has added the component, so a requester must test it.
    return Platform::Value(_crashlyticsSceneObject);
}

} // namespace VIDazedize::Managers::Firebase
