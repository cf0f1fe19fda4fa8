#pragma once

#include "Core/Managers/Auth/UserDataDTO.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/TalvirUtils/ReactiveProperty.h"
#include "Platform/Runtime/Object.h"
#include "TGDataAccess/Models/User.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VIDazedize::Managers::Authentication {

// The logged-in player of the session: the login service's ids and session ticket, the backend's user id,
// contact data and the profile. The login manager owns the one instance and answers it on the bus. Main
// thread only, like the bus its profile announces on.
//
// SessionTicket is a secret, and Password holds only a hash: neither is ever logged.
class User : public Platform::Object {
public:
    using UserInfoProperty = ReactiveProperty<std::shared_ptr<UserInfoDTO>>;

    // Not logged in, with a fresh profile.
    User();
    // Logged in at the service with the given ids; the user id is the fixed test id instead when the game
    // globals ask for it.
    User(std::string sessionTicket, std::string entityId, std::string serviceId,
         std::optional<std::string> userId, std::shared_ptr<UserInfoDTO> userInfo);
    ~User() override;
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    std::string UserEntityId;
    std::string AuthServiceId;
    std::string SessionTicket;
    // The game backend's user id: the key of every user-scoped endpoint. None when the backend gave none.
    std::optional<std::string> UserId;
    std::string Password;
    std::string Phone;
    std::string Email;
    bool IsUserLoggedIn = false;
    // The profile; none after SignOutAndClear. Its change key is fired with (new, old) when another profile
    // object is set, and with (current, none) by TriggerUserInfoUpdate.
    std::shared_ptr<UserInfoProperty> UserInfo;
    // Appended to a password before hashing; nothing sets it.
    std::string Salt;
    bool IsPhoneVerified = false;

    // A new empty profile (with a new experience record) in a new holder.
    void SetUserInfo();
    // Takes the other's service ids, ticket and user id (or the fixed test id), logs in and announces the
    // profile.
    void ApplyNewUser(const User& other);
    void TriggerUserInfoUpdate();

    // Takes the change's non-empty texts (the password as its hash) and always its avatar and frame, then
    // announces the profile. With storeData, the data before the change is kept for RevertUserData first.
    void UpdateUserData(const UserDataDTO& change, bool storeData = true);
    // Applies the kept data the same way, keeping it; its password is taken as the hash it already is.
    void RevertUserData();
    // The profile's and the user's current data as a change record.
    std::shared_ptr<UserDataDTO> GetCurrentUserData() const;
    // SHA-256 of the UTF-8 bytes of raw followed by Salt, as 64 lowercase hexadecimal digits.
    std::string ComputeSha256Hash(std::string_view raw) const;

    // A new data-library record of this player: Id is UserId, the name, public id, avatar and frame come from
    // the profile, and the rest keeps the record's defaults.
    std::shared_ptr<TGDataAccess::Models::User> ConvertPlayerToTGDAUser() const;

    // Logged out: ids and ticket emptied, the profile holder dropped.
    void SignOutAndClear();

private:
    // The user id to keep: the fixed test id when the game globals ask for it, else the given one.
    static std::optional<std::string> ChosenUserId(std::optional<std::string> userId);
    void Apply(const UserDataDTO& change, bool passwordIsHash);

    std::shared_ptr<UserDataDTO> _previousUserData;
};

} // namespace VIDazedize::Managers::Authentication

namespace VIDazedize::Managers {
// The name the first callers used.
namespace Auth = Authentication;
} // namespace VIDazedize::Managers
