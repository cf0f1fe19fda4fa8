#pragma once

#include "Platform/Backend/BackendRoute.h"
#include "Platform/Sdk/PushService.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Platform::Backend {

// The backend stand-in's notification routes, owned by BackendServer (their hooks take the names below):
//   PUT /dev/onesignalid?userId={id}   {"OneSignalId": "..."}: keeps the push subscription of the token's
//                                      user; 403 when the query names another user, 400 without an id
//   GET /dev/LocalNotificationSetting/{platform}   the local-notification texts (FixturePath) for
//                                      "Android"; 404 for another platform name. Public.
// PushToPlayer is the hook that pushes to a player's kept subscription, through the push relay of this
// process. Nothing is logged. Called from the server's threads; thread-safe.
class NotificationRoutes {
public:
    static constexpr const char* PushId = "PushId";
    static constexpr const char* LocalNotificationTexts = "LocalNotificationTexts";
    static constexpr const char* FixturePath = "backend/localnotifications.json";

    // Reads the fixture. Throws IOException when it is missing, ArgumentException when it is not a JSON
    // array of objects.
    void Load();
    void Register(httplib::Server& server, const RouteWrapper& wrap);

    // --- test hooks
    void SetTextsResponse(std::optional<std::string> body);
    // The subscription id the user's last upload kept.
    std::optional<std::string> SubscriptionOf(const std::string& userId) const;
    // False when the user has no subscription or no push service of this process holds it.
    bool PushToPlayer(const std::string& userId, PushNotificationData notification) const;
    void Reset();

private:
    FixtureAnswer _texts;
    mutable std::mutex _lock;
    std::map<std::string, std::string> _subscriptions;
};

} // namespace Platform::Backend
