#pragma once

#include "Platform/Backend/BackendRoute.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace Platform::Backend {

// The backend stand-in's ad routes, owned by BackendServer (their hooks take the names below):
//   GET  /be/appsetting/adUnits?platform=1   the fixture's ad unit records (FixturePath); 400 for another
//                                            platform number
//   POST /be/gamerewards/ad/claimgeneric?adUnitId={id}   counts a watched ad per token user and record id
//                                            and answers the claim's reward record; 400 without an id
// Both want the bearer token. Nothing is logged. Called from the server's threads; thread-safe.
class AdRoutes {
public:
    static constexpr const char* AdUnits = "AdUnits";
    static constexpr const char* AdClaim = "AdClaim";
    static constexpr const char* FixturePath = "backend/adunits.json";

    // Reads the fixture. Throws IOException when it is missing, ArgumentException when it is not a JSON
    // array of objects.
    void Load();
    void Register(httplib::Server& server, const RouteWrapper& wrap);
    // Run for every counted claim with the token's user, on the server's thread, outside the routes' lock.
    void SetOnClaim(std::function<void(const std::string& userId)> onClaim);

    // --- test hooks
    void SetResponse(std::optional<std::string> body);
    // Claims counted for the user and record id (what the video quest reads).
    int ClaimCount(const std::string& userId, const std::string& adUnitId) const;
    int TotalClaims() const;
    void Reset();

private:
    FixtureAnswer _answer;
    mutable std::mutex _lock;
    std::map<std::pair<std::string, std::string>, int> _claims;
    std::function<void(const std::string&)> _onClaim;
};

} // namespace Platform::Backend
