#pragma once

#include "Platform/Backend/HttpLib.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace NetTests {

// A plain HTTP server on 127.0.0.1 (ephemeral port) that records what reaches it:
//   /echo          any method: 200 "echo", with X-Reply and two X-Multi headers
//   /status/{n}    answers status n with body "status n"
//   /redirect      302 to /echo
//   /cookie        200 with a Set-Cookie
//   /hang          holds the request until Release() or destruction
class TestHttpServer {
public:
    struct Part {
        std::string content;
        std::string fileName;
        std::string contentType;
    };
    struct Seen {
        std::string method;
        std::string path;
        std::string query;
        std::string body;
        httplib::Headers headers;
        std::map<std::string, Part> parts;
        httplib::Params params;
    };

    TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;
    ~TestHttpServer();

    std::string Url(const std::string& path) const;
    int Port() const { return _port; }
    std::vector<Seen> Requests() const;
    size_t Count() const;
    // Blocks until `count` requests arrived or the time is up; true when they did.
    bool WaitForCount(size_t count, double seconds = 5) const;
    void Release();
    void Stop();

private:
    void Record(const httplib::Request& req);

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _lock;
    std::condition_variable _released;
    mutable std::condition_variable _arrived;
    bool _releasing = false;
    std::vector<Seen> _seen;
};

} // namespace NetTests
