#pragma once

#include "Platform/Backend/BackendRoute.h"

#include <optional>
#include <string>

namespace Platform::Backend {

// The backend stand-in's power-up configuration, owned by BackendServer (its route takes the server's usual
// hooks by the name Powerups):
//   GET /be/appsetting/zib/powerup/{platform}  the fixture's configurations (FixturePath) for "Android" or
//                                              "iOS"; 400 for another platform; wants the bearer token.
// The fixture's prices rise with each use in a puzzle (IncrementalCosts). Nothing is logged. Called from
// the server's threads; every member is thread-safe.
class PowerupRoutes {
public:
    static constexpr const char* Powerups = "Powerups";
    static constexpr const char* FixturePath = "backend/powerups.json";

    // Reads the fixture. Throws IOException when it is missing, ArgumentException when it is not a JSON
    // array of objects.
    void Load();
    void Register(httplib::Server& server, const RouteWrapper& wrap);

    // --- test hooks
    // The answer's body as it will be sent (the fixture until set); none: the fixture again.
    void SetResponse(std::optional<std::string> body);

private:
    FixtureAnswer _answer;
};

} // namespace Platform::Backend
