/*
 * Serves the journey configuration as one prepared JSON text. Load checks the shape of the
 * packaged fixture once and hands its text to _answer; the handler added by Register sends what
 * _answer holds when a request comes in, so SetResponse can change the reply while the server
 * runs. The handler captures this, so the object must outlive the route.
 */
#include "Platform/Backend/JourneyRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Platform::Backend {

namespace {
constexpr const char* JsonType = "application/json";
} // namespace

void JourneyRoutes::Load() {
    std::string fixture = PackagedAssets::ReadAllText(FixturePath);
    // With exceptions off, text that is not JSON parses to a discarded value, which then fails the
    // is_object test.
    const auto document = nlohmann::json::parse(fixture, nullptr, false);
    if (!document.is_object() || !document.contains("Journeys") || !document["Journeys"].is_array()) {
        throw ArgumentException("The journey fixture is not an object with a Journeys array.");
    }
    for (const auto& journey : document["Journeys"]) {
        if (!journey.is_object()) {
            throw ArgumentException("A journey of the fixture is not an object.");
        }
    }
    // Stored last, so a fixture that fails a check leaves _answer untouched.
    _answer.SetFixture(std::move(fixture));
}

void JourneyRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Get("/be/journey/multi", wrap(Journeys, false,
                                         [this](const httplib::Request&, const std::optional<std::string>&,
                                                httplib::Response& res) {
                                             res.status = 200;
                                             res.set_content(_answer.Body(), JsonType);
                                         }));
}

void JourneyRoutes::SetResponse(std::optional<std::string> body) {
    _answer.SetResponse(std::move(body));
}

} // namespace Platform::Backend
