#pragma once

#include "Platform/Backend/BackendRoute.h"
#include "Platform/Backend/StateFile.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Platform::Backend {

// The backend stand-in's CRM content, owned by BackendServer (route names below are the server's hook
// names):
//   GET  /be/user/crm/v2?userVersion={v}       CrmContent: the fixture's list (FixturePath) without the
//                                              amendments the token's user consumed, its "now+Nh" dates
//                                              resolved (RelativeDates.h)
//   POST /be/user/crm/confirmDisplay?crmId={id} CrmConfirmDisplay: counts the display; 204
//   POST /be/user/crm/consumed                 CrmConsume: {UserId, CrmId, BroadcastId} of the token's
//                                              user only (403 for another); answers {Consumed, CurrencyType,
//                                              Amount} once per amendment or grant it issued, 409 after that
//                                              or for one it never issued
//   POST /be/user/crm/payment/{userId}         CrmPayment: the token's user only (403 for another); 204
// Every route wants the bearer token. Nothing is logged. Called from the server's threads; thread-safe.
class CrmRoutes {
public:
    static constexpr const char* CrmContent = "CrmContent";
    static constexpr const char* CrmConfirmDisplay = "CrmConfirmDisplay";
    static constexpr const char* CrmConsume = "CrmConsume";
    static constexpr const char* CrmPayment = "CrmPayment";
    static constexpr const char* FixturePath = "backend/crm.json";

    // Reads the fixture: throws IOException when it is missing, ArgumentException when it is no array.
    void Load();
    void Register(httplib::Server& server, const RouteWrapper& wrap);
    // Keeps the grants, what each user consumed and the confirmed displays in the folder's "crm.json" from
    // now on, reading what an earlier run kept there; empty: in memory only.
    void KeepStateIn(const std::string& folder);

    // --- test hooks
    // The list's body as it will be sent (the fixture until set); none: the fixture again.
    void SetResponse(std::optional<std::string> body);
    // Lets the token's user consume the broadcast (an amendment of the list or a link grant) once, for that
    // currency number and amount.
    void IssueGrant(const std::string& userId, const std::string& broadcastId, int currencyType,
                    const std::string& amount);
    int ConfirmedDisplays(const std::string& crmId) const;
    int Consumes() const;
    int PaymentReports() const;
    std::optional<std::string> LastPaymentBody() const;
    void Reset();

private:
    // Under _lock.
    void SaveLocked() const;
    // The list as the user gets it: their consumed amendments left out, relative dates resolved.
    std::string ListFor(const std::optional<std::string>& userId) const;

    struct Grant {
        int currencyType = 0;
        std::string amount;
        bool consumed = false;
    };
    mutable std::mutex _lock;
    StateFile _kept{"crm.json"};
    FixtureAnswer _answer;
    // Per user, per broadcast id.
    std::map<std::string, std::map<std::string, Grant>> _grants;
    // Amendments of the fixture that every user may consume once: broadcast id to grant.
    std::map<std::string, Grant> _fixtureGrants;
    std::map<std::string, std::set<std::string>> _fixtureConsumed;
    std::map<std::string, int> _confirmed;
    int _consumes = 0;
    int _payments = 0;
    std::optional<std::string> _lastPayment;
};

} // namespace Platform::Backend
