#pragma once

#include "Platform/Runtime/Object.h"
#include "TGDataAccess/Models/User.h"

#include <memory>
#include <string>

namespace VIDazedize::Managers::Auth {

// The logged-in player, as the login manager answers it on the bus. Only the backend's user id so far.
class User : public Platform::Object {
public:
    // The game backend's user id: the key of every user-scoped endpoint.
    std::string UserId;

    // A new data-library record of this player, whose Id is UserId.
    std::shared_ptr<TGDataAccess::Models::User> ConvertPlayerToTGDAUser() const {
        auto user = std::make_shared<TGDataAccess::Models::User>();
        user->Id = UserId;
        return user;
    }
};

} // namespace VIDazedize::Managers::Auth
