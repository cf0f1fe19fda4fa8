#include "Platform/Backend/PowerupRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Platform::Backend {

namespace {
constexpr const char* JsonType = "application/json";
} // namespace

void PowerupRoutes::Load() {
    std::string fixture = PackagedAssets::ReadAllText(FixturePath);
    const auto configs = nlohmann::json::parse(fixture, nullptr, false);
    if (!configs.is_array()) {
        throw ArgumentException("The power-up fixture is not a JSON array.");
    }
    for (const auto& config : configs) {
        if (!config.is_object()) {
            throw ArgumentException("A power-up of the fixture is not an object.");
        }
    }
    _answer.SetFixture(std::move(fixture));
}

void PowerupRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Get(
        R"(/be/appsetting/zib/powerup/([^/?]+))",
        wrap(Powerups, false,
             [this](const httplib::Request& req, const std::optional<std::string>&, httplib::Response& res) {
                 const std::string platform = req.matches.size() > 1 ? req.matches[1].str() : "";
                 if (platform != "Android" && platform != "iOS") {
                     res.status = 400;
                     res.set_content(R"({"Message":"Unknown platform."})", JsonType);
                     return;
                 }
                 res.status = 200;
                 res.set_content(_answer.Body(), JsonType);
             }));
}

void PowerupRoutes::SetResponse(std::optional<std::string> body) {
    _answer.SetResponse(std::move(body));
}

} // namespace Platform::Backend
