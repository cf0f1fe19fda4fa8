/*
 * Answers three support requests and keeps what the two POST routes receive in memory, as the raw
 * request body next to the token's user. Each handler checks the user and the input first and
 * answers a refusal at once, so a refused request leaves nothing behind. The lists and the
 * scripted look-up answer are shared between the handlers and the test hooks, and _lock is held
 * around their use. The handlers capture this, so the object must outlive the server's use of
 * them.
 */
#include "Platform/Backend/SupportRoutes.h"

#include "Platform/Backend/HttpLib.h"

#include <nlohmann/json.hpp>

namespace Platform::Backend {

namespace {
constexpr const char* JsonType = "application/json";

void Refuse(httplib::Response& res, int status, const char* message) {
    res.status = status;
    res.set_content(nlohmann::json{{"Message", message}}.dump(), JsonType);
}

// The contains check comes first because indexing a const JSON object with a missing key is
// undefined in nlohmann. A member that is null, a number or "" counts as missing.
bool NonEmptyText(const nlohmann::json& object, const char* member) {
    return object.contains(member) && object[member].is_string() &&
           !object[member].get<std::string>().empty();
}
} // namespace

void SupportRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Post("/dev/feedback",
                wrap(Feedback, false,
                     [this](const httplib::Request& req, const std::optional<std::string>& userId,
                            httplib::Response& res) {
                         // With exceptions off, malformed text parses to a discarded value, which
                         // is no object and so ends in the 400 below instead of throwing out of
                         // the handler.
                         const auto body = nlohmann::json::parse(req.body, nullptr, false);
                         if (!userId || !body.is_object() || !NonEmptyText(body, "Message")) {
                             Refuse(res, 400, "No feedback.");
                             return;
                         }
                         std::lock_guard guard(_lock);
                         _feedback.push_back({*userId, req.body});
                         res.status = 200;
                         res.set_content("{}", JsonType);
                     }));
    server.Get("/dev/support",
               wrap(SupportUser, false,
                    [this](const httplib::Request& req, const std::optional<std::string>& userId,
                           httplib::Response& res) {
                        if (!userId || req.get_param_value("userId") != *userId) {
                            Refuse(res, 403, "The user is not the token's.");
                            return;
                        }
                        // Copied under the lock and sent after it, so a concurrent
                        // SetSupportUserResponse or Reset cannot change the text while it is being
                        // read.
                        std::optional<std::string> scripted;
                        {
                            std::lock_guard guard(_lock);
                            scripted = _supportUserResponse;
                        }
                        res.status = 200;
                        if (scripted) {
                            res.set_content(*scripted, JsonType);
                            return;
                        }
                        const nlohmann::json answer = {
                            {"ZendeskUserId", "hd-" + *userId},
                            {"TicketCustomFields",
                             nlohmann::json::array({{{"id", "player_id"}, {"value", *userId}}})}};
                        res.set_content(answer.dump(), JsonType);
                    }));
    server.Post("/api/v2/tickets.json",
                wrap(SupportTicket, false,
                     [this](const httplib::Request& req, const std::optional<std::string>& userId,
                            httplib::Response& res) {
                         const auto body = nlohmann::json::parse(req.body, nullptr, false);
                         // The order matters: ticket must be known to exist and to be an object
                         // before its subject and email are looked up.
                         if (!userId || !body.is_object() || !body.contains("ticket") ||
                             !body["ticket"].is_object() || !NonEmptyText(body["ticket"], "subject") ||
                             !NonEmptyText(body["ticket"], "email")) {
                             Refuse(res, 400, "Not a ticket.");
                             return;
                         }
                         std::size_t id = 0;
                         {
                             std::lock_guard guard(_lock);
                             _tickets.push_back({*userId, req.body});
                             // Read under the same lock as the push, so two filings at once get
                             // different ids: the first ticket is 1, the second 2.
                             id = _tickets.size();
                         }
                         res.status = 201;
                         res.set_content(nlohmann::json{{"ticket", {{"id", id}}}}.dump(), JsonType);
                     }));
}

void SupportRoutes::SetSupportUserResponse(std::optional<std::string> body) {
    std::lock_guard guard(_lock);
    _supportUserResponse = std::move(body);
}

// Returns a copy, so the caller can go through it while the server's threads add more.
std::vector<SupportRoutes::Filed> SupportRoutes::FeedbackPosts() const {
    std::lock_guard guard(_lock);
    return _feedback;
}

std::vector<SupportRoutes::Filed> SupportRoutes::Tickets() const {
    std::lock_guard guard(_lock);
    return _tickets;
}

// Ticket ids start at 1 again afterwards, since they come from the list's size.
void SupportRoutes::Reset() {
    std::lock_guard guard(_lock);
    _supportUserResponse.reset();
    _feedback.clear();
    _tickets.clear();
}

} // namespace Platform::Backend
