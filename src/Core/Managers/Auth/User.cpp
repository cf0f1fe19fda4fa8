/*
 * Keeps the player's login data together with a profile holder that announces changes on the bus.
 * Login data enters through the constructor or ApplyNewUser, and both pass the user id through
 * ChosenUserId. Edits go through UpdateUserData and RevertUserData, which share Apply and are
 * linked by a snapshot from GetCurrentUserData. SignOutAndClear drops the holder, so the methods
 * that read the profile test UserInfo first, and SetUserInfo has to run before there is a profile
 * again.
 */
#include "Core/Managers/Auth/User.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Settings/CoreSettings.h"
#include "Platform/Runtime/Crypto.h"

#include <utility>

namespace VIDazedize::Managers::Authentication {

namespace {

// None and an empty text count alike: both mean there is no value to take.
bool NonEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

} // namespace

User::User() {
    SetUserInfo();
}

User::User(std::string sessionTicket, std::string entityId, std::string serviceId,
           std::optional<std::string> userId, std::shared_ptr<UserInfoDTO> userInfo)
    : UserEntityId(std::move(entityId)), AuthServiceId(std::move(serviceId)),
      SessionTicket(std::move(sessionTicket)), UserId(ChosenUserId(std::move(userId))) {
    // The holder must exist, with its change key set, before SetValue puts the login's profile in
    // place of the fresh one.
    SetUserInfo();
    UserInfo->SetValue(std::move(userInfo));
    IsUserLoggedIn = true;
}

User::~User() = default;

// Static, so the constructor can call it while the members are still being initialised.
std::optional<std::string> User::ChosenUserId(std::optional<std::string> userId) {
    const auto& globals = Settings::CoreSettings::GameGlobals();
    if (globals.UseFakeUserId()) {
        return globals.FakeUserId();
    }
    return userId;
}

void User::SetUserInfo() {
    auto info = std::make_shared<UserInfoDTO>();
    info->xp = std::make_shared<AuthResponseUserInfoXp>();
    UserInfo = std::make_shared<UserInfoProperty>(std::move(info));
    // The key is set once the fresh profile is already in the holder, so putting that first
    // profile in does not fire it.
    UserInfo->SetReactiveEvents(
        std::string(Events::CoreEvents::Authentication::Trigger_OnUserInfoUpdated.Text()), std::string());
}

void User::ApplyNewUser(const User& other) {
    UserEntityId = other.UserEntityId;
    AuthServiceId = other.AuthServiceId;
    SessionTicket = other.SessionTicket;
    UserId = ChosenUserId(other.UserId);
    // Set before the announcement, so a listener that looks at this user finds it logged in with
    // the new ids.
    IsUserLoggedIn = true;
    TriggerUserInfoUpdate();
}

void User::TriggerUserInfoUpdate() {
    if (UserInfo) {
        UserInfo->NotifyChange(nullptr);
    }
}

void User::UpdateUserData(const UserDataDTO& change, bool storeData) {
    if (storeData) {
        // Taken before Apply changes anything, into a record of its own. One snapshot is kept:
        // with storeData false an older one stays, and RevertUserData goes back to that.
        _previousUserData = GetCurrentUserData();
    }
    Apply(change, false);
}

void User::RevertUserData() {
    if (_previousUserData) {
        // The snapshot's password is the hash already kept: hashing it again would lose it.
        Apply(*_previousUserData, true);
    }
}

void User::Apply(const UserDataDTO& change, bool passwordIsHash) {
    const auto& profile = UserInfo ? UserInfo->Value() : nullptr;
    if (NonEmpty(change.UserName) && profile) {
        profile->UserName = change.UserName;
    }
    if (NonEmpty(change.Password)) {
        // A clear text is hashed once, while a snapshot's hash is taken over unchanged, so a
        // revert restores the same digits.
        Password = passwordIsHash ? *change.Password : ComputeSha256Hash(*change.Password);
    }
    if (NonEmpty(change.Name) && profile) {
        profile->FirstName = change.Name;
    }
    if (NonEmpty(change.LastName) && profile) {
        profile->LastName = change.LastName;
    }
    if (NonEmpty(change.Email)) {
        Email = *change.Email;
    }
    if (NonEmpty(change.Phone)) {
        Phone = *change.Phone;
    }
    if (profile) {
        // Numbers have no empty value to mean "unchanged": a change that carries only an Email
        // still sets both to its default 0. Fill them in from the current data to keep them.
        profile->Avatar = change.Avatar;
        profile->AvatarFrame = change.AvatarFrame;
    }
    TriggerUserInfoUpdate();
}

std::shared_ptr<UserDataDTO> User::GetCurrentUserData() const {
    auto data = std::make_shared<UserDataDTO>();
    // Once signed out there is no profile, and its part of the record stays at the defaults: no
    // names, avatar and frame 0.
    if (const auto& profile = UserInfo ? UserInfo->Value() : nullptr) {
        if (NonEmpty(profile->UserName)) {
            data->UserName = profile->UserName;
        }
        if (NonEmpty(profile->FirstName)) {
            data->Name = profile->FirstName;
        }
        if (NonEmpty(profile->LastName)) {
            data->LastName = profile->LastName;
        }
        data->Avatar = profile->Avatar;
        data->AvatarFrame = profile->AvatarFrame;
    }
    // The hash, never the password: the user keeps nothing else.
    if (!Password.empty()) {
        data->Password = Password;
    }
    if (!Email.empty()) {
        data->Email = Email;
    }
    if (!Phone.empty()) {
        data->Phone = Phone;
    }
    return data;
}

std::string User::ComputeSha256Hash(std::string_view raw) const {
    std::string bytes(raw);
    // The order counts: raw "ab" with Salt "c" hashes the bytes of "abc". Hashes can be compared
    // only when made with the same Salt.
    bytes += Salt;
    return Platform::Crypto::Sha256Hex(bytes);
}

std::shared_ptr<TGDataAccess::Models::User> User::ConvertPlayerToTGDAUser() const {
    auto user = std::make_shared<TGDataAccess::Models::User>();
    // The record gets plain strings here, so a missing id, name or public id becomes an empty
    // text.
    user->Id = UserId.value_or(std::string());
    if (UserInfo && UserInfo->Value()) {
        const auto& profile = *UserInfo->Value();
        user->UserName = profile.UserName.value_or(std::string());
        user->PublicId = profile.PublicId.value_or(std::string());
        user->Avatar = profile.Avatar;
        user->AvatarFrame = profile.AvatarFrame;
    }
    user->Type = TGDataAccess::Models::GamePlayerType::User;
    return user;
}

void User::SignOutAndClear() {
    IsUserLoggedIn = false;
    UserEntityId.clear();
    AuthServiceId.clear();
    SessionTicket.clear();
    // An empty text, not none: after a sign-out UserId still has a value.
    UserId = std::string();
    UserInfo.reset();
}

} // namespace VIDazedize::Managers::Authentication
