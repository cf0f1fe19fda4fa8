/*
 * Serves the ad unit list and counts ad claims per user and unit. Load checks the packaged fixture
 * and hands it to _answer, which supplies the body of the list route. The claim route updates
 * _claims under _lock, runs the claim callback after releasing it, and then answers with the
 * claims remaining.
 */
#include "Platform/Backend/AdRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

namespace Platform::Backend {

namespace {
constexpr const char* JsonType = "application/json";
} // namespace

void AdRoutes::Load() {
    // The text is kept as read; the parsed form serves only for checking. Since both checks throw
    // before SetFixture, a bad fixture never replaces the current one.
    std::string fixture = PackagedAssets::ReadAllText(FixturePath);
    const auto units = nlohmann::json::parse(fixture, nullptr, false);
    if (!units.is_array()) {
        throw ArgumentException("The ad unit fixture is not a JSON array.");
    }
    for (const auto& unit : units) {
        if (!unit.is_object()) {
            throw ArgumentException("An ad unit of the fixture is not an object.");
        }
    }
    _answer.SetFixture(std::move(fixture));
}

void AdRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Get(
        "/be/appsetting/adUnits",
        wrap(AdUnits, false,
             [this](const httplib::Request& req, const std::optional<std::string>&, httplib::Response& res) {
                 // Compared as text, so a missing parameter, which reads as empty, is refused like
                 // any other value.
                 if (req.get_param_value("platform") != "1") {
                     res.status = 400;
                     res.set_content(R"({"Message":"Unknown platform."})", JsonType);
                     return;
                 }
                 res.status = 200;
                 res.set_content(_answer.Body(), JsonType);
             }));
    server.Post("/be/gamerewards/ad/claimgeneric",
                wrap(AdClaim, false,
                     [this](const httplib::Request& req, const std::optional<std::string>& userId,
                            httplib::Response& res) {
                         const std::string id = req.get_param_value("adUnitId");
                         // A request without a user gets the same 400 as one without an ad unit,
                         // and neither is counted.
                         if (id.empty() || !userId) {
                             res.status = 400;
                             res.set_content(R"({"Message":"No ad unit."})", JsonType);
                             return;
                         }
                         int remaining = 0;
                         std::function<void(const std::string&)> onClaim;
                         {
                             std::lock_guard guard(_lock);
                             // A new key starts at 0 and is incremented first: the first claim
                             // leaves 9, the tenth 0. Later claims are still counted and answered
                             // with 200, and max keeps the result at 0.
                             remaining = std::max(0, 10 - ++_claims[{*userId, id}]);
                             // The callback is copied so that it can run without the lock: it may
                             // then call ClaimCount or TotalClaims, which take _lock themselves,
                             // and SetOnClaim may replace it meanwhile.
                             onClaim = _onClaim;
                         }
                         if (onClaim) {
                             onClaim(*userId);
                         }
                         // The explicit array() is needed for an empty JSON array; an empty
                         // initializer list would not produce one.
                         nlohmann::json answer = {
                             {"ShopAdReward",
                              {{"RewardType", 5},
                               {"NextReplenishtDate", nullptr},
                               {"Remaining", remaining},
                               {"StepReward", {{"CurrencyRewards", nlohmann::json::array()}}}}}};
                         res.status = 200;
                         res.set_content(answer.dump(), JsonType);
                     }));
}

void AdRoutes::SetOnClaim(std::function<void(const std::string& userId)> onClaim) {
    std::lock_guard guard(_lock);
    _onClaim = std::move(onClaim);
}

void AdRoutes::SetResponse(std::optional<std::string> body) {
    _answer.SetResponse(std::move(body));
}

// Uses find rather than operator[], so asking about an unclaimed unit gives 0 without adding an
// entry.
int AdRoutes::ClaimCount(const std::string& userId, const std::string& adUnitId) const {
    std::lock_guard guard(_lock);
    const auto found = _claims.find({userId, adUnitId});
    return found == _claims.end() ? 0 : found->second;
}

int AdRoutes::TotalClaims() const {
    std::lock_guard guard(_lock);
    int total = 0;
    for (const auto& [key, count] : _claims) {
        total += count;
    }
    return total;
}

// Clearing the counts makes the next claim leave 9 again. The claim callback stays set.
void AdRoutes::Reset() {
    _answer.SetResponse(std::nullopt);
    std::lock_guard guard(_lock);
    _claims.clear();
}

} // namespace Platform::Backend
