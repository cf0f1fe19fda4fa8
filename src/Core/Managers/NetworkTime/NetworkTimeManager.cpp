#include "Core/Managers/NetworkTime/NetworkTimeManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/DateTime.h"

namespace VIDazedize::Managers::NetworkTime {

using Events::CoreEvents;

void NetworkTimeManager::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(std::string(CoreEvents::Time::Trigger_TimeRecievedFromServer.Text()),
                          EventListener::Bind(this, &NetworkTimeManager::OnTimeReceivedFromServer))},
        {EventDTO(std::string(CoreEvents::Time::Request_NetworkTime.Text()),
                  RequestHandler::Bind(this, &NetworkTimeManager::GetNetworkTime))});
}

void NetworkTimeManager::Initialize() {
    // Live at once, ahead of the completion, which waits for the server.
    InitializeEvents();
}

void NetworkTimeManager::OnTimeReceivedFromServer(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    OnInitializeComplete();
}

Platform::Value NetworkTimeManager::GetNetworkTime(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    // The device's clock, not the server's: callers compare it with other device times.
    return Platform::DateTime::UtcNow();
}

} // namespace VIDazedize::Managers::NetworkTime
