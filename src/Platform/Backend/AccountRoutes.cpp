/*
 * Serves the account endpoints and remembers what users send, so that a later profile can include
 * it. The profile and checklist handlers check the user and the body, then change _users under
 * _lock and save through SaveLocked. KeepStateIn loads the same data back from the state folder,
 * and ApplyTo writes it into a profile. Profile fields and checklists are held as JSON text
 * throughout, so whatever is put into _users has to be parseable by ApplyTo.
 */
#include "Platform/Backend/AccountRoutes.h"

#include "Platform/Backend/HttpLib.h"

#include <nlohmann/json.hpp>

namespace Platform::Backend {

namespace {

constexpr const char* JsonType = "application/json";

// Sets the whole answer but does not end the handler; the caller has to return after it.
void Refuse(httplib::Response& res, int status, const char* message) {
    res.status = status;
    res.set_content(nlohmann::json{{"Message", message}}.dump(), JsonType);
}

// The token's user when the query names the same one; otherwise the answer is set and none returned.
const std::string* QueryUser(const httplib::Request& req, const std::optional<std::string>& userId,
                             httplib::Response& res) {
    // No user means the request was not authenticated (401); a known user asking for another one
    // is forbidden (403). A missing userId parameter counts as a mismatch.
    if (!userId) {
        Refuse(res, 401, "Authorization has been denied for this request.");
        return nullptr;
    }
    if (!req.has_param("userId") || req.get_param_value("userId") != *userId) {
        Refuse(res, 403, "The query names another user.");
        return nullptr;
    }
    // Points into the caller's optional, so it is valid only as long as that argument is.
    return &*userId;
}

} // namespace

void AccountRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Patch("/dev/info", wrap(Profile, false,
                                   [this](const httplib::Request& req,
                                          const std::optional<std::string>& userId, httplib::Response& res) {
                                       const std::string* user = QueryUser(req, userId, res);
                                       if (!user) {
                                           return;
                                       }
                                       // With exceptions turned off, malformed text gives a
                                       // discarded value, which is not an object either, so one
                                       // test covers bad JSON as well as arrays and plain values.
                                       auto body = nlohmann::json::parse(req.body, nullptr, false);
                                       if (!body.is_object()) {
                                           Refuse(res, 400, "The body is not a JSON object.");
                                           return;
                                       }
                                       std::lock_guard guard(_lock);
                                       // Recorded before the outcome is decided, so
                                       // LastSessionTicket also shows the ticket of a refused
                                       // change. A missing header reads as an empty string.
                                       _lastTicket = req.get_header_value("sessionTicket");
                                       nlohmann::json answer{{"IsError", false},
                                                             {"ErrorMessage", nullptr},
                                                             {"ErrorCode", nullptr},
                                                             {"UserId", *user}};
                                       // A refusal is still sent with status 200; the client has
                                       // to look at IsError. Nothing is stored or saved on this
                                       // branch.
                                       if (_profileRefused || _lastTicket.empty()) {
                                           answer["IsError"] = true;
                                           answer["ErrorMessage"] = "The profile was not changed.";
                                           answer["ErrorCode"] = "PROFILE_REFUSED";
                                       } else {
                                           auto& kept = _users[*user].profile;
                                           // Only these three fields are taken from the body. An
                                           // absent or null field leaves the earlier value as it
                                           // was, so a change may be partial.
                                           for (const char* field : {"UserName", "Avatar", "AvatarFrame"}) {
                                               auto found = body.find(field);
                                               if (found != body.end() && !found->is_null()) {
                                                   // dump() keeps the JSON form, quotes included: the
                                                   // name Bob is stored as "Bob" with its quotes, which
                                                   // ApplyTo parses back into a string.
                                                   kept[field] = found->dump();
                                               }
                                           }
                                           SaveLocked();
                                       }
                                       res.status = 200;
                                       res.set_content(answer.dump(), JsonType);
                                   }));
    server.Post("/dev/startupflags",
                wrap(StartupFlags, false,
                     [this](const httplib::Request& req, const std::optional<std::string>& userId,
                            httplib::Response& res) {
                         const std::string* user = QueryUser(req, userId, res);
                         if (!user) {
                             return;
                         }
                         auto body = nlohmann::json::parse(req.body, nullptr, false);
                         if (!body.is_object()) {
                             Refuse(res, 400, "The body is not a JSON object.");
                             return;
                         }
                         std::lock_guard guard(_lock);
                         // The log gets the body exactly as received and grows with each request,
                         // while the user's checklist is the re-serialized object and replaces the
                         // previous one.
                         _flagsBodies.push_back(req.body);
                         _users[*user].checklist = body.dump();
                         SaveLocked();
                         res.status = 200;
                         res.set_content("{}", JsonType);
                     }));
    server.Post("/dev/adidentifiers",
                wrap(AdIdentifiers, false,
                     [](const httplib::Request& req, const std::optional<std::string>& userId,
                        httplib::Response& res) {
                         if (!QueryUser(req, userId, res)) {
                             return;
                         }
                         // The body is only checked for being an object; its contents are not used
                         // further.
                         if (!nlohmann::json::parse(req.body, nullptr, false).is_object()) {
                             Refuse(res, 400, "The body is not a JSON object.");
                             return;
                         }
                         res.status = 200;
                         res.set_content("{}", JsonType);
                     }));
    server.Get(
        "/CheckVersionSetting",
        wrap(Version, false,
             [this](const httplib::Request& req, const std::optional<std::string>&, httplib::Response& res) {
                 // Only the presence of the two parameters matters; the answer depends on _version
                 // alone.
                 if (!req.has_param("platform") || !req.has_param("version")) {
                     Refuse(res, 400, "platform and version are required.");
                     return;
                 }
                 // Copied under the lock so that the JSON is built without holding it.
                 VersionAnswer answer;
                 {
                     std::lock_guard guard(_lock);
                     answer = _version;
                 }
                 res.status = 200;
                 // At most one of the two flags is true; UpToDate gives false for both.
                 res.set_content(nlohmann::json{{"MustUpdate", answer == VersionAnswer::MustUpdate},
                                                {"CouldUpdate", answer == VersionAnswer::CouldUpdate}}
                                     .dump(),
                                 JsonType);
             }));
}

// Loaded users are merged into _users: a stored checklist or field replaces the one in memory, and
// users missing from the file stay. An absent file or one without a "Users" object loads nothing,
// but the folder remains set for later saves.
void AccountRoutes::KeepStateIn(const std::string& folder) {
    std::lock_guard guard(_lock);
    _state.SetFolder(folder);
    const auto kept = _state.Read();
    if (!kept) {
        return;
    }
    const auto users = kept->find("Users");
    if (users == kept->end() || !users->is_object()) {
        return;
    }
    for (const auto& [id, user] : users->items()) {
        if (!user.is_object()) {
            continue;
        }
        auto& into = _users[id];
        into.checklist = user.value("Checklist", std::string());
        if (const auto profile = user.find("Profile"); profile != user.end() && profile->is_object()) {
            for (const auto& [field, value] : profile->items()) {
                // Stored fields are JSON text inside strings, as SaveLocked writes them; other
                // types are skipped.
                if (value.is_string()) {
                    into.profile[field] = value.get<std::string>();
                }
            }
        }
    }
}

// The caller must already hold _lock; std::mutex is not recursive, so locking here would deadlock.
// Each save writes all users anew, not just the changed one.
void AccountRoutes::SaveLocked() const {
    if (!_state.Keeps()) {
        return;
    }
    nlohmann::json users = nlohmann::json::object();
    for (const auto& [id, kept] : _users) {
        nlohmann::json profile = nlohmann::json::object();
        for (const auto& [field, value] : kept.profile) {
            // The value is already JSON text and is stored as a plain string, so a name appears in
            // the file with escaped quotes.
            profile[field] = value;
        }
        users[id] = {{"Checklist", kept.checklist}, {"Profile", profile}};
    }
    _state.Write({{"Users", users}});
}

// Overwrites the matching members of the given profile and leaves the others alone. A user with
// nothing kept gets the profile back unchanged.
void AccountRoutes::ApplyTo(const std::string& userId, nlohmann::json& profile) const {
    std::lock_guard guard(_lock);
    auto found = _users.find(userId);
    if (found == _users.end()) {
        return;
    }
    // Empty means no checklist was kept, and parsing an empty string would throw. A posted empty
    // object is kept as "{}" and does get applied.
    if (!found->second.checklist.empty()) {
        profile["AppStartupChecklist"] = nlohmann::json::parse(found->second.checklist);
    }
    for (const auto& [field, value] : found->second.profile) {
        profile[field] = nlohmann::json::parse(value);
    }
}

void AccountRoutes::SetVersionAnswer(VersionAnswer answer) {
    std::lock_guard guard(_lock);
    _version = answer;
}

void AccountRoutes::SetProfileRefused(bool refused) {
    std::lock_guard guard(_lock);
    _profileRefused = refused;
}

// Returns a copy, since a handler on another thread may append to the list once the lock is
// released.
std::vector<std::string> AccountRoutes::StartupFlagsBodies() const {
    std::lock_guard guard(_lock);
    return _flagsBodies;
}

std::string AccountRoutes::LastSessionTicket() const {
    std::lock_guard guard(_lock);
    return _lastTicket;
}

// Restores the test settings and clears the recorded requests. The users' kept profiles and
// checklists stay, in memory and in the state file.
void AccountRoutes::Reset() {
    std::lock_guard guard(_lock);
    _version = VersionAnswer::UpToDate;
    _profileRefused = false;
    _flagsBodies.clear();
    _lastTicket.clear();
}

} // namespace Platform::Backend
