/*
 * Holds a mission state for each user and pays out its winnings on claims. Handlers and hooks
 * reach a state through UserFor, which copies the fixture when there is none yet, so Load has to
 * run first. AdWatched moves missions towards completion; a claim marks completed ones collected,
 * adds their winnings to the user's running total and answers with the balances fixture plus that
 * total. One mutex guards the shared data: UserFor and SaveLocked expect it to be held, and ads
 * and claims save their changes before releasing it.
 */
#include "Platform/Backend/DailyMissionRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Backend/RelativeDates.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

namespace Platform::Backend {

namespace {

constexpr const char* JsonType = "application/json";
// FindSet searches in this order, so the active list wins if an id is in both.
constexpr const char* Lists[] = {"ActiveDailyMissionSets", "PastUncollectedDailyMissionSets"};
// Each pair is the field in a winnings object and the key it is paid to in the balances. Only the
// first pair differs: winnings of "Coins" go to "PlayMoneyCoins".
constexpr const char* PaidCurrencies[][2] = {
    {"Coins", "PlayMoneyCoins"}, {"TicketsMinor", "TicketsMinor"}, {"TicketsMajor", "TicketsMajor"}};

// Winnings are worth claiming when at least one currency or the chest count is above zero. Chests
// alone are enough, although the claim then adds nothing to any balance.
bool ValidWinnings(const nlohmann::json& winnings) {
    if (!winnings.is_object()) {
        return false;
    }
    for (const auto& [field, currency] : PaidCurrencies) {
        (void)currency;
        if (winnings.value(field, 0.0) > 0) {
            return true;
        }
    }
    return winnings.value("ChestCount", 0) > 0;
}

// The result points into the given state, so it is valid only while that state is neither replaced
// nor restructured. Null means no set in either list has the id.
nlohmann::json* FindSet(nlohmann::json& state, const std::string& id) {
    for (const char* list : Lists) {
        if (!state.contains(list) || !state[list].is_array()) {
            continue;
        }
        for (auto& set : state[list]) {
            if (set.is_object() && set.value("Id", std::string()) == id) {
                return &set;
            }
        }
    }
    return nullptr;
}

} // namespace

// Defined here so that the header needs no JSON include; the shared_ptr in _users can hold the
// type while it is incomplete there.
struct DailyMissionRoutes::UserState {
    // Null until UserFor fills it, which is how a new user is recognised.
    nlohmann::json state;
    // The total per balance key over all the user's claims, not just the last one.
    std::map<std::string, double> paid;
    int paidClaims = 0;
    // Read from an earlier run's file and not asked for since.
    bool fromEarlierRun = false;
};

void DailyMissionRoutes::Load() {
    std::string fixture = PackagedAssets::ReadAllText(FixturePath);
    const auto state = nlohmann::json::parse(fixture, nullptr, false);
    if (!state.is_object()) {
        throw ArgumentException("The daily-mission fixture is not a JSON object.");
    }
    for (const char* list : Lists) {
        if (!state.contains(list) || !state[list].is_array()) {
            throw ArgumentException("The daily-mission fixture lacks a set list.");
        }
    }
    // Both files are read before either member changes, so a failed read leaves the earlier pair
    // in place.
    std::string balances = PackagedAssets::ReadAllText(BalancesFixturePath);
    std::lock_guard guard(_lock);
    _fixture = std::move(fixture);
    _balances = std::move(balances);
}

namespace {

// A state whose running sets have all ended: the backend has moved on to the next sets.
bool Ended(const nlohmann::json& state, const std::string& now) {
    // No active sets counts as not ended, so such a state is kept.
    const auto active = state.find("ActiveDailyMissionSets");
    if (active == state.end() || !active->is_array() || active->empty()) {
        return false;
    }
    for (const auto& set : *active) {
        // The dates are compared as text, which follows time only while both have the same fixed
        // layout. A missing EndDate reads as empty, sorts before now and counts as ended.
        if (!set.is_object() || !(set.value("EndDate", std::string()) <= now)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Call with _lock held. A state is created when there is none, and replaced only if it came from
// an earlier run and its sets have ended. Paid totals and the claim count survive the replacement,
// so balances do not drop.
DailyMissionRoutes::UserState& DailyMissionRoutes::UserFor(const std::string& userId) {
    auto& user = _users[userId];
    if (!user) {
        user = std::make_shared<UserState>();
    }
    const auto now = DateTime::UtcNow();
    if (user->state.is_null() || (user->fromEarlierRun && Ended(user->state, now.ToString("O")))) {
        user->state = nlohmann::json::parse(_fixture);
        // Dates become fixed at this moment and are saved with the state, so a set's end does not
        // move with later requests or a restart.
        ResolveRelativeDates(user->state, now);
        SaveLocked();
    }
    // From here on the state is left alone even when its sets end during this run.
    user->fromEarlierRun = false;
    return *user;
}

void DailyMissionRoutes::KeepStateIn(const std::string& folder) {
    std::lock_guard guard(_lock);
    _kept.SetFolder(folder);
    const auto kept = _kept.Read();
    // The default iterator is only a placeholder; the check below tests kept first, so it is never
    // compared or used.
    const auto users = kept ? kept->find("Users") : nlohmann::json::const_iterator();
    if (!kept || users == kept->end() || !users->is_object()) {
        return;
    }
    for (const auto& [id, entry] : users->items()) {
        const auto state = entry.is_object() ? entry.find("State") : entry.end();
        if (state == entry.end() || !state->is_object()) {
            continue;
        }
        auto user = std::make_shared<UserState>();
        user->state = *state;
        user->paidClaims = entry.value("PaidClaims", 0);
        // Lets UserFor decide at the user's first access whether this state is still current.
        user->fromEarlierRun = true;
        if (const auto paid = entry.find("Paid"); paid != entry.end() && paid->is_object()) {
            for (const auto& [currency, amount] : paid->items()) {
                if (amount.is_number()) {
                    user->paid[currency] = amount.get<double>();
                }
            }
        }
        _users[id] = std::move(user);
    }
}

void DailyMissionRoutes::SaveLocked() const {
    if (!_kept.Keeps()) {
        return;
    }
    nlohmann::json users = nlohmann::json::object();
    for (const auto& [id, user] : _users) {
        // A user whose state was never filled is left out, as KeepStateIn would skip an entry
        // without a state object anyway.
        if (user && !user->state.is_null()) {
            users[id] = {{"State", user->state}, {"Paid", user->paid}, {"PaidClaims", user->paidClaims}};
        }
    }
    _kept.Write({{"Users", users}});
}

void DailyMissionRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Get("/be/dm/state",
               wrap(State, false,
                    [this](const httplib::Request&, const std::optional<std::string>& userId,
                           httplib::Response& res) {
                        std::lock_guard guard(_lock);
                        res.status = 200;
                        // While a fixed response is set, UserFor is not called, so asking for the
                        // state creates no copy for the user.
                        res.set_content(_stateResponse ? *_stateResponse : UserFor(*userId).state.dump(),
                                        JsonType);
                    }));
    // Builds the handler for both claim routes; missions chooses between the set's own winnings
    // and those of its missions. The flag is captured by value because the handler outlives this
    // call.
    const auto claim = [this](bool missions) {
        return [this, missions](const httplib::Request& req, const std::optional<std::string>& userId,
                                httplib::Response& res) {
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            const std::string id = body.is_object() && body.contains("dailyMissionSetId") &&
                                           body["dailyMissionSetId"].is_string()
                                       ? body["dailyMissionSetId"].get<std::string>()
                                       : std::string();
            // Held until the answer is built, so two simultaneous claims cannot both find the same
            // winnings uncollected.
            std::lock_guard guard(_lock);
            auto& user = UserFor(*userId);
            nlohmann::json* set = id.empty() ? nullptr : FindSet(user.state, id);
            if (!set) {
                res.status = 404;
                res.set_content(R"({"Message":"No such mission set."})", JsonType);
                return;
            }
            // Collects this claim by balance key: two missions with 100 and 50 Coins give one
            // entry of 150 for PlayMoneyCoins.
            std::map<std::string, double> pay;
            const auto add = [&pay](const nlohmann::json& winnings) {
                for (const auto& [field, currency] : PaidCurrencies) {
                    pay[currency] += winnings.value(field, 0.0);
                }
            };
            if (missions) {
                if ((*set).contains("Missions") && (*set)["Missions"].is_array()) {
                    for (auto& mission : (*set)["Missions"]) {
                        // A mission must carry a Collected field that is exactly false; one
                        // without it is not paid. For the set's own winnings below, a missing
                        // field counts as not collected.
                        if (mission.is_object() && mission.value("Completed", false) &&
                            !mission.value("Failed", false) && mission.contains("Collected") &&
                            mission["Collected"] == false &&
                            ValidWinnings(mission.value("Winnings", nlohmann::json()))) {
                            add(mission["Winnings"]);
                            mission["Collected"] = true;
                        }
                    }
                }
            } else if (set->value("Completed", false) && !set->value("Collected", false) &&
                       ValidWinnings(set->value("Winnings", nlohmann::json()))) {
                add((*set)["Winnings"]);
                (*set)["Collected"] = true;
            }
            // add creates a key for each currency even when the amount is 0, so empty means that
            // nothing was collected. A claim of chests alone therefore succeeds.
            if (pay.empty()) {
                res.status = 409;
                res.set_content(R"({"Message":"Nothing to claim."})", JsonType);
                return;
            }
            // One per successful request, however many missions it paid.
            user.paidClaims += 1;
            for (const auto& [currency, amount] : pay) {
                user.paid[currency] += amount;
            }
            SaveLocked();
            // Starts from the untouched fixture and adds the full total each time. With a fixture
            // balance of 1000, a claim of 150 answers 1150, and a further 50 makes the total 200
            // and the answer 1200. A currency the fixture lacks is left out of the answer but
            // stays in the total.
            auto balances = nlohmann::json::parse(_balances, nullptr, false);
            if (balances.is_object()) {
                for (const auto& [currency, amount] : user.paid) {
                    if (balances.contains(currency) && balances[currency].is_object()) {
                        const double balance = balances[currency].value("Balance", 0.0) + amount;
                        // Whole amounts stay integers, as the backend writes them.
                        if (balance == std::floor(balance) && std::fabs(balance) < 9e15) {
                            // Below 9e15 a double holds every whole number exactly, so the cast
                            // loses nothing: 1150.0 is written as 1150, while 12.5 stays a
                            // fraction.
                            balances[currency]["Balance"] = static_cast<long long>(balance);
                        } else {
                            balances[currency]["Balance"] = balance;
                        }
                    }
                }
            }
            res.status = 200;
            res.set_content(nlohmann::json{{"NewBalance", balances}}.dump(), JsonType);
        };
    };
    server.Post("/be/dm/claim", wrap(Claim, false, claim(false)));
    server.Post("/be/dm/claim/missions", wrap(ClaimMissions, false, claim(true)));
}

std::optional<std::string> DailyMissionRoutes::AdWatched(const std::string& userId) {
    std::lock_guard guard(_lock);
    auto& user = UserFor(userId);
    const auto now = DateTime::UtcNow().ToString("O");
    for (auto& set : user.state["ActiveDailyMissionSets"]) {
        // The start is inclusive and the end exclusive, which agrees with Ended: at exactly
        // EndDate the set no longer runs.
        if (!set.is_object() || set.value("Type", std::string()) != "VideoQuest" ||
            !set.contains("Missions") || !set["Missions"].is_array() ||
            !(set.value("StartDate", std::string()) <= now && now < set.value("EndDate", std::string()))) {
            continue;
        }
        std::optional<nlohmann::json> message;
        for (auto& mission : set["Missions"]) {
            if (!mission.is_object() || mission.value("Completed", false)) {
                continue;
            }
            // Every open mission advances, not just the first. With targets 1 and 3, the first ad
            // completes the first mission and puts the second at 1; the next ad moves only the
            // second, to 2.
            const double progress = mission.value("Progress", 0.0) + 1;
            mission["Progress"] = progress;
            if (progress >= mission.value("Target", 0.0)) {
                mission["Completed"] = true;
            }
            // Only the first mission changed, in array order, is reported.
            if (!message) {
                message = nlohmann::json{{"DailyMissionSetId", set.value("Id", std::string())},
                                         {"DailyMissionId", mission.value("Id", std::string())},
                                         {"Title", mission.value("Title", std::string())},
                                         {"Text", ""},
                                         {"Progress", progress},
                                         {"Completed", mission["Completed"]}};
            }
        }
        // A message exists exactly when something changed. The search stops at that set, so one ad
        // advances one quest; a quest with no open mission is passed over for the next.
        if (message) {
            SaveLocked();
            return message->dump();
        }
    }
    return std::nullopt;
}

void DailyMissionRoutes::SetStateResponse(std::optional<std::string> body) {
    std::lock_guard guard(_lock);
    _stateResponse = std::move(body);
}

// Shows the user's own state even while SetStateResponse overrides what the route sends.
std::string DailyMissionRoutes::StateOf(const std::string& userId) {
    std::lock_guard guard(_lock);
    return UserFor(userId).state.dump();
}

void DailyMissionRoutes::SetStateOf(const std::string& userId, const std::string& json) {
    // Checked before the lock and before any change, so text that is refused leaves the user's
    // state as it was.
    auto state = nlohmann::json::parse(json, nullptr, false);
    if (!state.is_object()) {
        throw ArgumentException("A daily-mission state is a JSON object.");
    }
    ResolveRelativeDates(state, DateTime::UtcNow());
    std::lock_guard guard(_lock);
    // Going through UserFor also clears the earlier-run mark, so the new state is not swapped for
    // a fixture copy even if its sets have already ended.
    UserFor(userId).state = std::move(state);
    SaveLocked();
}

int DailyMissionRoutes::PaidClaims(const std::string& userId) const {
    std::lock_guard guard(_lock);
    // Looks the user up without UserFor, so asking creates no state; an unknown user has 0.
    const auto found = _users.find(userId);
    return found == _users.end() ? 0 : found->second->paidClaims;
}

// The fixtures stay loaded, so the next access gives each user a fresh copy with no payments.
// Nothing is saved here, and the next save writes only the users present by then.
void DailyMissionRoutes::Reset() {
    std::lock_guard guard(_lock);
    _stateResponse.reset();
    _users.clear();
}

} // namespace Platform::Backend
