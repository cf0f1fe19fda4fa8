/*
 * Answers two league requests from packaged JSON arrays. Load validates both fixtures and keeps
 * them as text; the configurations go out as that text, while the opponents are parsed again on
 * each request and cut to the asked amount. The setters replace either text without the checks
 * Load makes, so the opponents handler tests for an array itself.
 */
#include "Platform/Backend/LeagueRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <utility>

namespace Platform::Backend {

namespace {

constexpr const char* JsonType = "application/json";

// Parses only to check the shape and returns the text as it was read, so spacing and key order
// survive. `what` names the fixture in the error messages.
std::string ReadArrayOfObjects(const char* path, const char* what) {
    std::string fixture = PackagedAssets::ReadAllText(path);
    const auto items = nlohmann::json::parse(fixture, nullptr, false);
    if (!items.is_array()) {
        throw ArgumentException(std::string("The ") + what + " fixture is not a JSON array.");
    }
    for (const auto& item : items) {
        if (!item.is_object()) {
            throw ArgumentException(std::string("An entry of the ") + what + " fixture is not an object.");
        }
    }
    return fixture;
}

// The amount as a whole number from 1 to the most the route gives; none otherwise.
std::optional<int> ReadAmount(const std::string& text) {
    int amount = 0;
    const auto* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and stops at the first character that does
    // not fit: "12x" gives 12 with `at` short of `end` and is refused. "0" and "1000" parse whole
    // but fall outside the range, and a number too big for int comes back as an error.
    const auto [at, error] = std::from_chars(text.data(), end, amount);
    if (text.empty() || error != std::errc() || at != end || amount < 1 ||
        amount > LeagueRoutes::MaxOpponents) {
        return std::nullopt;
    }
    return amount;
}

} // namespace

void LeagueRoutes::Load() {
    _configs.SetFixture(ReadArrayOfObjects(ConfigsFixturePath, "league configuration"));
    _opponents.SetFixture(ReadArrayOfObjects(OpponentsFixturePath, "opponents"));
}

void LeagueRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Get("/be/league/configs", wrap(Configs, false,
                                          [this](const httplib::Request&, const std::optional<std::string>&,
                                                 httplib::Response& res) {
                                              res.status = 200;
                                              res.set_content(_configs.Body(), JsonType);
                                          }));
    server.Get(
        "/be/user/opponents",
        wrap(Opponents, false,
             [this](const httplib::Request& req, const std::optional<std::string>&, httplib::Response& res) {
                 // An absent parameter reads as empty text, which ReadAmount refuses, so leaving
                 // the amount out also gives a 400.
                 const auto amount = ReadAmount(req.get_param_value("amount"));
                 if (!amount) {
                     res.status = 400;
                     res.set_content(R"({"Message":"The amount must be from 1 to 999."})", JsonType);
                     return;
                 }
                 auto members = nlohmann::json::parse(_opponents.Body(), nullptr, false);
                 if (!members.is_array()) {
                     res.status = 500;
                     res.set_content(R"({"Message":"An error has occurred."})", JsonType);
                     return;
                 }
                 // An explicit array, because a default json value would be dumped as null instead
                 // of [] when there are no members.
                 nlohmann::json picked = nlohmann::json::array();
                 for (auto& member : members) {
                     // Tested before adding: with amount=3 and five members the fourth pass breaks
                     // with three picked; with amount=10 all five are sent.
                     if (static_cast<int>(picked.size()) == *amount) {
                         break;
                     }
                     picked.push_back(std::move(member));
                 }
                 res.status = 200;
                 res.set_content(picked.dump(), JsonType);
             }));
}

void LeagueRoutes::SetConfigsResponse(std::optional<std::string> body) {
    _configs.SetResponse(std::move(body));
}

void LeagueRoutes::SetOpponents(std::optional<std::string> members) {
    _opponents.SetResponse(std::move(members));
}

} // namespace Platform::Backend
