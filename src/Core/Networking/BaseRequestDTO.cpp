/*
 * Stamps a request body with the clock, the running index and whatever session and user the event
 * bus knows.
 */
#include "Core/Networking/BaseRequestDTO.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Networking/Networking.h"

#include <memory>

namespace VIDazedize::Network {

BaseRequestDTO::BaseRequestDTO(Managers::EventManager& eventManager, bool toPost)
    : RequestIndex(Networking::Instance().RequestIndex), ClientUtcNow(Platform::DateTime::UtcNow()) {
    using Events::CoreEvents;
    auto session = eventManager.Request<Platform::Value>(CoreEvents::Session::Request_GetCurrentSessionID);
    if (std::string id; session.TryGet(id)) {
        SessionId = std::move(id);
    }
    if (auto user = eventManager.Request<std::shared_ptr<Managers::Auth::User>>(
            CoreEvents::Authentication::Request_LoggedUser)) {
        UserId = user->UserId;
    }
    // Only a post with a session id uses up an index: at 4 this body carries 4 and the next one 5.
    // Otherwise the next body carries 4 too.
    if (toPost && SessionId && !SessionId->empty()) {
        ++Networking::Instance().RequestIndex;
    }
}

} // namespace VIDazedize::Network
