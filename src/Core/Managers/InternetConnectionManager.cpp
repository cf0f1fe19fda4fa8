/*
 * Waits one frame, tests the device's own network state and then sends a ping request over the
 * bus, with a callback that settles the outcome. The local test comes first because it needs no
 * traffic and can fail at once. If it passes, the manager stays pending until the callback reaches
 * OnPingResult.
 */
#include "Core/Managers/InternetConnectionManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Network/NetworkManager.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"

namespace VIDazedize::Managers {

using Events::CoreEvents;

void InternetConnectionManager::Initialize() {
    InitializeAsync(std::static_pointer_cast<InternetConnectionManager>(shared_from_this()),
                    ManagerCancellationToken())
        .Forget();
}

Platform::Task<> InternetConnectionManager::InitializeAsync(std::weak_ptr<InternetConnectionManager> weakSelf,
                                                            Platform::CancellationToken token) {
    try {
        auto frame = Platform::NextFrame(token);
        co_await frame;
    } catch (const Platform::OperationCanceledException&) {
        co_return; // disposed, or the loop ends: nothing failed
    }
    auto self = weakSelf.lock();
    // The frame's wait held no reference, so the manager may be gone or disposed by now. From here
    // on there is no further wait, and the strong reference can be kept.
    if (!self || self->IsDisposed()) {
        co_return;
    }
    try {
        if (Platform::Network::internetReachability() == Platform::NetworkReachability::NotReachable) {
            self->OnInitializeError(1, ManagerErrorTypes::Default);
            co_return;
        }
        // Captures the weak pointer, so a slow ping does not keep the manager alive.
        InternetConnection::NetworkManager::PingCallback callback = [weakSelf](bool reachable) {
            if (auto manager = weakSelf.lock()) {
                manager->OnPingResult(reachable);
            }
        };
        EventManager::Instance().Trigger(CoreEvents::Networking::Trigger_PingInternetConnectivityEndpoint,
                                         std::move(callback));
    } catch (...) {
        self->OnInitializeException("InternetConnectionManager", std::current_exception());
    }
}

void InternetConnectionManager::OnPingResult(bool reachable) {
    // The answer can come after disposal, while something still owns the manager; it must then
    // report neither success nor failure.
    if (IsDisposed()) {
        return;
    }
    if (reachable) {
        OnInitializeComplete();
    } else {
        OnInitializeError(2, ManagerErrorTypes::Default);
    }
}

} // namespace VIDazedize::Managers
