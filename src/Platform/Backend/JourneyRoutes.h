#pragma once

#include "Platform/Backend/BackendRoute.h"

#include <optional>
#include <string>

namespace Platform::Backend {

// The backend stand-in's journey configuration, owned by BackendServer (its route takes the server's usual
// hooks by the name Journeys):
//   GET /be/journey/multi  the fixture (FixturePath): a {"Journeys": [...]} document; wants the bearer token.
// Nothing is logged. Called from the server's threads; every member is thread-safe.
class JourneyRoutes {
public:
    static constexpr const char* Journeys = "Journeys";
    static constexpr const char* FixturePath = "backend/journeys.json";

    // Reads the fixture. Throws IOException when it is missing, ArgumentException when it is not an object
    // with a "Journeys" array of objects.
    void Load();
    void Register(httplib::Server& server, const RouteWrapper& wrap);

    // --- test hooks
    // The answer's body as it will be sent (the fixture until set); none: the fixture again.
    void SetResponse(std::optional<std::string> body);

private:
    FixtureAnswer _answer;
};

} // namespace Platform::Backend
