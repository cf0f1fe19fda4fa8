#pragma once

#include "Platform/Backend/BackendRoute.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Backend {

// The backend stand-in's player-support routes, owned by BackendServer (their hooks take the names below).
// All want the bearer token, and the user is always the token's:
//   POST /dev/feedback            {"Message", "Version"}: keeps the feedback; 400 without a message
//   GET  /dev/support?userId=&email=   the player's help-desk user and the ticket's custom fields; 403
//                                 when the query names another user
//   POST /api/v2/tickets.json     {"ticket": {...}}: files the ticket for the token's user (so the device
//                                 holds no help-desk credentials) and answers 201 {"ticket": {"id"}}; 400
//                                 for a body without a ticket object, a subject or an e-mail
// Nothing is logged. Called from the server's threads; thread-safe.
class SupportRoutes {
public:
    static constexpr const char* Feedback = "Feedback";
    static constexpr const char* SupportUser = "SupportUser";
    static constexpr const char* SupportTicket = "SupportTicket";

    struct Filed {
        std::string UserId;
        std::string Body;
    };

    void Register(httplib::Server& server, const RouteWrapper& wrap);

    // --- test hooks
    // The look-up's answer body in place of the built one; none: built again.
    void SetSupportUserResponse(std::optional<std::string> body);
    std::vector<Filed> FeedbackPosts() const;
    std::vector<Filed> Tickets() const;
    void Reset();

private:
    mutable std::mutex _lock;
    std::optional<std::string> _supportUserResponse;
    std::vector<Filed> _feedback;
    std::vector<Filed> _tickets;
};

} // namespace Platform::Backend
