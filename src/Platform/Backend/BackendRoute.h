#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace httplib {
struct Request;
struct Response;
class Server;
} // namespace httplib

namespace Platform::Backend {

// How the stand-in's route files hand their routes to BackendServer, which wraps each in the work every
// route does (counting, the token check, the test hooks) under the route's name.
using RouteRequestHandler = std::function<void(const httplib::Request&, httplib::Response&)>;
// What a route gets: the request, the user its token names (none without one) and the response.
using RouteHandler = std::function<void(const httplib::Request&, const std::optional<std::string>& userId,
                                        httplib::Response&)>;
using RouteWrapper =
    std::function<RouteRequestHandler(std::string name, bool isPublic, RouteHandler handler)>;

// A route's answer: its fixture's body, or the body a test sets in its place. Thread-safe: the server's
// threads read it while a test sets it.
class FixtureAnswer {
public:
    void SetFixture(std::string body) {
        std::lock_guard guard(_lock);
        _fixture = std::move(body);
    }
    // None: the fixture again.
    void SetResponse(std::optional<std::string> body) {
        std::lock_guard guard(_lock);
        _response = std::move(body);
    }
    std::string Body() const {
        std::lock_guard guard(_lock);
        return _response.value_or(_fixture);
    }

private:
    mutable std::mutex _lock;
    std::string _fixture;
    std::optional<std::string> _response;
};

} // namespace Platform::Backend
