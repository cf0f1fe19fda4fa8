#pragma once

#include "Platform/Backend/BackendRoute.h"
#include "Platform/Backend/StateFile.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Platform::Backend {

// The backend stand-in's daily missions, owned by BackendServer (its routes take the server's usual hooks
// by the names below). Each user gets a copy of the fixture (FixturePath) at its first request; a date
// written "now-2h" or "now+26h" is that far from the moment the copy is made.
//   GET  /be/dm/state                  the user's state
//   POST /be/dm/claim                  {"dailyMissionSetId": id}: pays the set's own winnings when it is
//                                      completed and not collected, and marks it collected
//   POST /be/dm/claim/missions         the same body: pays every completed, collectable mission of the set
//                                      and marks each collected
// Both claims answer {"NewBalance": ...}: the balances fixture plus everything paid to the user so far; 404
// for an unknown set, 409 when there is nothing to pay. A watched ad (AdWatched) advances the user's
// video-quest ladder. All want the bearer token. Nothing is logged; thread-safe.
class DailyMissionRoutes {
public:
    static constexpr const char* State = "DailyMissionState";
    static constexpr const char* Claim = "DailyMissionClaim";
    static constexpr const char* ClaimMissions = "DailyMissionClaimMissions";
    static constexpr const char* FixturePath = "backend/dailymissions.json";
    static constexpr const char* BalancesFixturePath = "backend/balances.json";

    // Reads the fixtures. Throws IOException when one is missing, ArgumentException when the state is not
    // an object with the two set lists.
    void Load();
    void Register(httplib::Server& server, const RouteWrapper& wrap);
    // Keeps every user's state and payments in the folder's "dailymissions.json" from now on, reading what
    // an earlier run kept there; empty: in memory only. A state an earlier run kept whose running sets have
    // all ended is replaced by a fresh copy at the user's first request, as the backend starts the next sets.
    void KeepStateIn(const std::string& folder);

    // Counts one watched ad on the user's running video quest: every rung not yet completed gains 1 and is
    // completed at its target. Answers the progress message to push (the JSON text of its content) for the
    // lowest rung it changed, or none when the user has no running video quest with a rung left.
    std::optional<std::string> AdWatched(const std::string& userId);

    // --- test hooks
    // The state body as it will be sent to every user (their own state until set); none: their own again.
    void SetStateResponse(std::optional<std::string> body);
    // The user's state as it stands (the fixture's copy made now when the user has none yet).
    std::string StateOf(const std::string& userId);
    // The user's state replaced by this JSON text (its "now" dates resolved).
    void SetStateOf(const std::string& userId, const std::string& json);
    // How many claims paid something, for the user.
    int PaidClaims(const std::string& userId) const;
    void Reset();

private:
    struct UserState;
    UserState& UserFor(const std::string& userId);
    // Under _lock.
    void SaveLocked() const;

    std::string _fixture;
    std::string _balances;
    std::optional<std::string> _stateResponse;
    mutable std::mutex _lock;
    StateFile _kept{"dailymissions.json"};
    std::map<std::string, std::shared_ptr<UserState>> _users;
};

} // namespace Platform::Backend
