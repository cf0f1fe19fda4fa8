/*
 * Records each user's push id and serves the local notification texts. The PUT handler writes to
 * _subscriptions under _lock, and PushToPlayer reads the id back through SubscriptionOf to hand a
 * notification to PushRelay. The texts take a separate path: Load checks the fixture and stores it
 * in _texts, which the GET handler sends.
 */
#include "Platform/Backend/NotificationRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

namespace Platform::Backend {

namespace {
constexpr const char* JsonType = "application/json";

// The body is built through the JSON library so that quotes or backslashes in a message would be
// escaped.
void Refuse(httplib::Response& res, int status, const char* message) {
    res.status = status;
    res.set_content(nlohmann::json{{"Message", message}}.dump(), JsonType);
}
} // namespace

void NotificationRoutes::Load() {
    std::string fixture = PackagedAssets::ReadAllText(FixturePath);
    const auto texts = nlohmann::json::parse(fixture, nullptr, false);
    if (!texts.is_array()) {
        throw ArgumentException("The local notification fixture is not a JSON array.");
    }
    for (const auto& text : texts) {
        if (!text.is_object()) {
            throw ArgumentException("A local notification text of the fixture is not an object.");
        }
    }
    _texts.SetFixture(std::move(fixture));
}

void NotificationRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Put("/dev/onesignalid",
               wrap(PushId, false,
                    [this](const httplib::Request& req, const std::optional<std::string>& userId,
                           httplib::Response& res) {
                        // The userId parameter must equal the user passed in by the wrapper, so
                        // one user cannot set another's push id. A request without a user is
                        // refused as well.
                        if (!userId || req.get_param_value("userId") != *userId) {
                            Refuse(res, 403, "The user is not the token's.");
                            return;
                        }
                        const auto body = nlohmann::json::parse(req.body, nullptr, false);
                        // The order matters: operator[] on a const object needs the key to exist,
                        // and get needs a string. A body that is not JSON parses to a discarded
                        // value and stops at is_object.
                        if (!body.is_object() || !body.contains("OneSignalId") ||
                            !body["OneSignalId"].is_string() ||
                            body["OneSignalId"].get<std::string>().empty()) {
                            Refuse(res, 400, "No push id.");
                            return;
                        }
                        {
                            // Held only for the map write, after parsing is done. A user has one
                            // entry, so a later push id replaces the earlier one.
                            std::lock_guard guard(_lock);
                            _subscriptions[*userId] = body["OneSignalId"].get<std::string>();
                        }
                        res.status = 200;
                        res.set_content("{}", JsonType);
                    }));
    server.Get(
        R"(/dev/LocalNotificationSetting/([^/?]+))",
        wrap(LocalNotificationTexts, true,
             [this](const httplib::Request& req, const std::optional<std::string>&, httplib::Response& res) {
                 // matches[0] is the whole path and matches[1] the platform part. The comparison
                 // is case-sensitive, so "android" gets a 404.
                 if (req.matches.size() < 2 || req.matches[1] != "Android") {
                     Refuse(res, 404, "Unknown platform.");
                     return;
                 }
                 res.status = 200;
                 res.set_content(_texts.Body(), JsonType);
             }));
}

void NotificationRoutes::SetTextsResponse(std::optional<std::string> body) {
    _texts.SetResponse(std::move(body));
}

// Returns a copy, since a reference into the map could be changed or erased by another thread once
// the lock is released.
std::optional<std::string> NotificationRoutes::SubscriptionOf(const std::string& userId) const {
    std::lock_guard guard(_lock);
    const auto found = _subscriptions.find(userId);
    return found == _subscriptions.end() ? std::nullopt : std::optional<std::string>(found->second);
}

bool NotificationRoutes::PushToPlayer(const std::string& userId, PushNotificationData notification) const {
    // The lock is already released when Deliver runs, so a slow delivery does not hold up
    // registrations. Without a push id the result is false and Deliver is not called.
    const auto subscription = SubscriptionOf(userId);
    return subscription && PushRelay::Deliver(*subscription, std::move(notification));
}

// Brings back the fixture texts and forgets all push ids; the fixture itself is not read again.
void NotificationRoutes::Reset() {
    _texts.SetResponse(std::nullopt);
    std::lock_guard guard(_lock);
    _subscriptions.clear();
}

} // namespace Platform::Backend
