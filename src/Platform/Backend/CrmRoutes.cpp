/*
 * Serves a user's CRM content and records what is done with it: displays, one-time consumes of
 * currency grants and payment reports. Load turns one packaged fixture into both the list that is
 * sent and the table of grants in it, so it comes before requests. Consuming a fixture amendment
 * marks it for that user, and ListFor then leaves it out of their next list. One non-recursive
 * mutex guards the maps and counters. The display and consume handlers and IssueGrant save through
 * SaveLocked, which writes only when state is being kept.
 */
#include "Platform/Backend/CrmRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Backend/RelativeDates.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace Platform::Backend {

namespace {
constexpr const char* JsonType = "application/json";

// An amendment names its grant in its one button: "currency,amount".
void ReadFixtureGrant(const nlohmann::json& item, std::map<std::string, int>& currencies,
                      std::map<std::string, std::string>& amounts) {
    // An item that lacks a part of the expected shape is skipped without an error, so the fixture
    // can mix amendments with other content. Such an item is still listed; it just has no fixture
    // grant.
    const auto broadcast = item.find("BroadcastId");
    const auto content = item.find("Content");
    if (broadcast == item.end() || !broadcast->is_string() || content == item.end() ||
        !content->is_object()) {
        return;
    }
    const auto announcement = content->find("AnnouncementCrmContent");
    if (announcement == content->end() || !announcement->is_object()) {
        return;
    }
    const auto buttons = announcement->find("Buttons");
    if (buttons == announcement->end() || !buttons->is_array() || buttons->empty()) {
        return;
    }
    // Only the first button counts; an AddCurrency event on a later one gives no grant.
    const auto& button = (*buttons)[0];
    if (!button.is_object() || button.value("EventId", std::string()) != "AddCurrency") {
        return;
    }
    const std::string args = button.value("EventArgs", std::string());
    const auto comma = args.find(',');
    if (comma == std::string::npos) {
        return;
    }
    // With the arguments "4,250" the comma is at index 1, so the currency is 4 and the amount is
    // the text "250". Both maps get the same key, which lets Load pair them again, and a repeated
    // BroadcastId keeps the last item's values.
    currencies[broadcast->get<std::string>()] = std::stoi(args.substr(0, comma));
    amounts[broadcast->get<std::string>()] = args.substr(comma + 1);
}
} // namespace

void CrmRoutes::Load() {
    std::string fixture = PackagedAssets::ReadAllText(FixturePath);
    // With exceptions switched off, broken JSON comes back as a discarded value, which is not an
    // array either, so one check covers both cases.
    const auto list = nlohmann::json::parse(fixture, nullptr, false);
    if (!list.is_array()) {
        throw ArgumentException("The CRM fixture is not a JSON array.");
    }
    std::map<std::string, int> currencies;
    std::map<std::string, std::string> amounts;
    for (const auto& item : list) {
        if (item.is_object()) {
            ReadFixtureGrant(item, currencies, amounts);
        }
    }
    // Parsing is done before the lock is taken, so a fixture that is refused leaves the earlier
    // grants in place and other threads wait only for the swap.
    std::lock_guard guard(_lock);
    _fixtureGrants.clear();
    for (const auto& [broadcast, currency] : currencies) {
        // The consumed flag of these entries stays false: they are shared by all users, and
        // _fixtureConsumed records who has used which.
        _fixtureGrants[broadcast] = Grant{currency, amounts[broadcast], false};
    }
    _answer.SetFixture(std::move(fixture));
}

void CrmRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Get("/be/user/crm/v2",
               wrap(CrmContent, false,
                    [this](const httplib::Request&, const std::optional<std::string>& userId,
                           httplib::Response& res) {
                        res.status = 200;
                        res.set_content(ListFor(userId), JsonType);
                    }));
    server.Post(
        "/be/user/crm/confirmDisplay",
        wrap(CrmConfirmDisplay, false,
             [this](const httplib::Request& req, const std::optional<std::string>&, httplib::Response& res) {
                 std::lock_guard guard(_lock);
                 // A request without crmId is counted under the empty string, which
                 // get_param_value returns for a missing parameter.
                 _confirmed[req.get_param_value("crmId")] += 1;
                 SaveLocked();
                 res.status = 204;
             }));
    server.Post(
        "/be/user/crm/consumed",
        wrap(CrmConsume, false,
             [this](const httplib::Request& req, const std::optional<std::string>& userId,
                    httplib::Response& res) {
                 const auto body = nlohmann::json::parse(req.body, nullptr, false);
                 if (!body.is_object() || !userId) {
                     res.status = 400;
                     return;
                 }
                 // The body must name the same user as the request's identity; a missing or
                 // non-string UserId is refused just like another user's.
                 const auto named = body.find("UserId");
                 if (named == body.end() || !named->is_string() || named->get<std::string>() != *userId) {
                     res.status = 403;
                     return;
                 }
                 // Held to the end of the handler, so checking, marking and saving a grant are one
                 // step: of two simultaneous consumes of one grant, only one is paid.
                 std::lock_guard guard(_lock);
                 // Counts every consume that passed the user checks, including those answered with
                 // 409 below.
                 _consumes += 1;
                 const auto broadcastField = body.find("BroadcastId");
                 const std::string broadcast = broadcastField != body.end() && broadcastField->is_string()
                                                   ? broadcastField->get<std::string>()
                                                   : std::string();
                 nlohmann::json answer = {{"Consumed", true}};
                 Grant* grant = nullptr;
                 // Grants issued to this user come before the fixture's, so an issued one hides a
                 // fixture grant with the same id, even after it is consumed.
                 auto& userGrants = _grants[*userId];
                 if (auto found = userGrants.find(broadcast); found != userGrants.end()) {
                     grant = found->second.consumed ? nullptr : &found->second;
                     if (grant) {
                         grant->consumed = true;
                     }
                 } else if (auto fixture = _fixtureGrants.find(broadcast); fixture != _fixtureGrants.end()) {
                     // insert reports true only when the id is new to the user's set, so a repeat
                     // leaves grant null and ends in the 409.
                     if (_fixtureConsumed[*userId].insert(broadcast).second) {
                         grant = &fixture->second;
                     }
                 } else if (broadcast.empty()) {
                     // A plain item's consume grants nothing and may repeat.
                     res.status = 200;
                     res.set_content(answer.dump(), JsonType);
                     return;
                 }
                 if (!grant) {
                     res.status = 409;
                     res.set_content(R"({"Message":"Nothing to consume."})", JsonType);
                     return;
                 }
                 // The mark is already set, so the save comes before the client learns of the
                 // payout.
                 SaveLocked();
                 answer["CurrencyType"] = grant->currencyType;
                 answer["Amount"] = grant->amount;
                 res.status = 200;
                 res.set_content(answer.dump(), JsonType);
             }));
    server.Post(R"(/be/user/crm/payment/([^/?]+))",
                wrap(CrmPayment, false,
                     [this](const httplib::Request& req, const std::optional<std::string>& userId,
                            httplib::Response& res) {
                         // matches[0] is the whole path; matches[1] is the captured user id.
                         const std::string named = req.matches.size() > 1 ? req.matches[1].str() : "";
                         if (!userId || named != *userId) {
                             res.status = 403;
                             return;
                         }
                         std::lock_guard guard(_lock);
                         _payments += 1;
                         _lastPayment = req.body;
                         res.status = 204;
                     }));
}

void CrmRoutes::KeepStateIn(const std::string& folder) {
    std::lock_guard guard(_lock);
    // The folder is set first because the read below depends on it. What is read is merged into
    // the maps: grants and counts with the same key are overwritten, consumed ids are added.
    _kept.SetFolder(folder);
    const auto kept = _kept.Read();
    if (!kept) {
        return;
    }
    if (const auto grants = kept->find("Grants"); grants != kept->end() && grants->is_object()) {
        for (const auto& [user, issued] : grants->items()) {
            for (const auto& [broadcast, grant] : issued.items()) {
                if (grant.is_object()) {
                    _grants[user][broadcast] =
                        Grant{grant.value("CurrencyType", 0), grant.value("Amount", std::string()),
                              grant.value("Consumed", false)};
                }
            }
        }
    }
    if (const auto consumed = kept->find("Consumed"); consumed != kept->end() && consumed->is_object()) {
        for (const auto& [user, broadcasts] : consumed->items()) {
            for (const auto& broadcast : broadcasts) {
                if (broadcast.is_string()) {
                    _fixtureConsumed[user].insert(broadcast.get<std::string>());
                }
            }
        }
    }
    if (const auto confirmed = kept->find("Confirmed"); confirmed != kept->end() && confirmed->is_object()) {
        for (const auto& [id, count] : confirmed->items()) {
            if (count.is_number_integer()) {
                _confirmed[id] = count.get<int>();
            }
        }
    }
}

// The caller holds _lock, since this walks the maps and must not take the mutex again. The whole
// state is written each time; the consume and payment counters and the last payment body are left
// out, so they start afresh with each run.
void CrmRoutes::SaveLocked() const {
    if (!_kept.Keeps()) {
        return;
    }
    nlohmann::json grants = nlohmann::json::object();
    for (const auto& [user, issued] : _grants) {
        for (const auto& [broadcast, grant] : issued) {
            grants[user][broadcast] = {
                {"CurrencyType", grant.currencyType}, {"Amount", grant.amount}, {"Consumed", grant.consumed}};
        }
    }
    nlohmann::json consumed = nlohmann::json::object();
    for (const auto& [user, broadcasts] : _fixtureConsumed) {
        // The set becomes a JSON array of strings, the form KeepStateIn reads back.
        consumed[user] = broadcasts;
    }
    _kept.Write({{"Grants", grants}, {"Consumed", consumed}, {"Confirmed", _confirmed}});
}

// Takes _lock itself, so it must not be called with the lock held.
std::string CrmRoutes::ListFor(const std::optional<std::string>& userId) const {
    std::string body = _answer.Body();
    auto list = nlohmann::json::parse(body, nullptr, false);
    if (!list.is_array()) {
        return body; // a test's own body goes out as it is
    }
    // The ids are copied out so that filtering and writing the list run without the lock. Without
    // a user the set stays empty and nothing is removed.
    std::set<std::string> consumed;
    if (userId) {
        std::lock_guard guard(_lock);
        if (auto found = _fixtureConsumed.find(*userId); found != _fixtureConsumed.end()) {
            consumed = found->second;
        }
    }
    // An amendment the user has consumed is done with, as the backend drops it from the user's list.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&consumed](const nlohmann::json& item) {
                                  // A non-object item gives end() here and so stays in the list,
                                  // as does one without a string BroadcastId.
                                  const auto broadcast =
                                      item.is_object() ? item.find("BroadcastId") : item.end();
                                  return broadcast != item.end() && broadcast->is_string() &&
                                         consumed.count(broadcast->get<std::string>()) > 0;
                              }),
               list.end());
    // Done on each request, so "now+2h" means two hours from this request, not from Load.
    ResolveRelativeDates(list, DateTime::UtcNow());
    return list.dump();
}

void CrmRoutes::SetResponse(std::optional<std::string> body) {
    _answer.SetResponse(std::move(body));
}

void CrmRoutes::IssueGrant(const std::string& userId, const std::string& broadcastId, int currencyType,
                           const std::string& amount) {
    std::lock_guard guard(_lock);
    // Issuing the same id again replaces the grant and clears its consumed flag, so it can be
    // consumed once more.
    _grants[userId][broadcastId] = Grant{currencyType, amount, false};
    SaveLocked();
}

int CrmRoutes::ConfirmedDisplays(const std::string& crmId) const {
    std::lock_guard guard(_lock);
    auto found = _confirmed.find(crmId);
    return found == _confirmed.end() ? 0 : found->second;
}

int CrmRoutes::Consumes() const {
    std::lock_guard guard(_lock);
    return _consumes;
}

int CrmRoutes::PaymentReports() const {
    std::lock_guard guard(_lock);
    return _payments;
}

std::optional<std::string> CrmRoutes::LastPaymentBody() const {
    std::lock_guard guard(_lock);
    return _lastPayment;
}

// Keeps _fixtureGrants, which only Load fills, so every amendment can be consumed anew. Nothing is
// saved here; a kept file stays as it is until the next save.
void CrmRoutes::Reset() {
    _answer.SetResponse(std::nullopt);
    std::lock_guard guard(_lock);
    _grants.clear();
    _fixtureConsumed.clear();
    _confirmed.clear();
    _consumes = 0;
    _payments = 0;
    _lastPayment.reset();
}

} // namespace Platform::Backend
