#pragma once

#include <functional>
#include <optional>
#include <string>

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

} // namespace Platform::Backend
