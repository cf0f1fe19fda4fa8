#pragma once

#include "Platform/Backend/BackendRoute.h"
#include "Platform/Backend/StateFile.h"

#include <map>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Backend {

// What the version route answers.
enum class VersionAnswer { UpToDate, CouldUpdate, MustUpdate };

// The backend stand-in's account routes, owned by BackendServer (each takes the server's usual hooks by
// its name). All want the bearer token, and a user-scoped one refuses (403) a query user that is not the
// token's:
//   PATCH /dev/info?userId={id}             a profile change, with the "sessionTicket" header; answers
//                                           {IsError, ErrorMessage, ErrorCode, UserId}
//   POST  /dev/startupflags?userId={id}     the start-up checklist, kept as the user's
//   POST  /dev/adidentifiers?userId={id}    the advertising identifiers, kept
//   GET   /CheckVersionSetting?platform=&version=   {MustUpdate, CouldUpdate} as a test sets
// What the routes keep goes into the user's profile at the next login (ApplyTo), in this run and, with a
// state folder, the next ones. Nothing is logged.
// Called from the server's threads; every member is thread-safe.
class AccountRoutes {
public:
    static constexpr const char* Profile = "Profile";
    static constexpr const char* StartupFlags = "StartupFlags";
    static constexpr const char* AdIdentifiers = "AdIdentifiers";
    static constexpr const char* Version = "Version";

    void Register(httplib::Server& server, const RouteWrapper& wrap);
    // Keeps the profile changes and checklists in the folder's "accounts.json" from now on, reading what an
    // earlier run kept there; empty: in memory only.
    void KeepStateIn(const std::string& folder);
    // The user's kept profile changes and checklist written into a profile made from the fixture.
    void ApplyTo(const std::string& userId, nlohmann::json& profile) const;

    // --- test hooks
    void SetVersionAnswer(VersionAnswer answer);
    // The next profile changes are answered with IsError set (and not kept).
    void SetProfileRefused(bool refused);
    // Every checklist body received, in the order they arrived.
    std::vector<std::string> StartupFlagsBodies() const;
    // The "sessionTicket" header of the last profile change; empty when none came.
    std::string LastSessionTicket() const;
    void Reset();

private:
    struct Kept {
        std::string checklist;
        std::map<std::string, std::string, std::less<>> profile;
    };

    // Under _lock.
    void SaveLocked() const;

    mutable std::mutex _lock;
    StateFile _state{"accounts.json"};
    VersionAnswer _version = VersionAnswer::UpToDate;
    bool _profileRefused = false;
    std::vector<std::string> _flagsBodies;
    std::string _lastTicket;
    std::map<std::string, Kept, std::less<>> _users;
};

} // namespace Platform::Backend
