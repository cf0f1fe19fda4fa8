#pragma once

#include "Platform/Backend/BackendRoute.h"

#include <optional>
#include <string>

namespace Platform::Backend {

// The backend stand-in's leagues, owned by BackendServer (the routes take the server's usual hooks by their
// names):
//   GET /be/league/configs           the fixture's league configurations (ConfigsFixturePath); wants the
//   token. GET /be/user/opponents?amount=N  the first N members of the fixture's public members
//   (OpponentsFixturePath),
//                                    fewer when it holds fewer; 400 for an amount that is not a whole number
//                                    from 1 to 999; wants the token.
// Nothing is logged. Called from the server's threads; every member is thread-safe.
class LeagueRoutes {
public:
    static constexpr const char* Configs = "LeagueConfigs";
    static constexpr const char* Opponents = "LeagueOpponents";
    static constexpr const char* ConfigsFixturePath = "backend/leagueconfigs.json";
    static constexpr const char* OpponentsFixturePath = "backend/opponents.json";
    static constexpr int MaxOpponents = 999;

    // Reads both fixtures. Throws IOException when one is missing, ArgumentException when one is not a JSON
    // array of objects.
    void Load();
    void Register(httplib::Server& server, const RouteWrapper& wrap);

    // --- test hooks
    // The configurations' body as it will be sent (the fixture until set); none: the fixture again.
    void SetConfigsResponse(std::optional<std::string> body);
    // The members the opponents route picks from, as a JSON array (the fixture until set); none: the fixture.
    void SetOpponents(std::optional<std::string> members);

private:
    FixtureAnswer _configs;
    FixtureAnswer _opponents;
};

} // namespace Platform::Backend
