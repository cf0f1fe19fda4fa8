#pragma once

#include "Platform/Backend/HttpLib.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace CoreTests {

// A plain HTTP server on 127.0.0.1 for calls that must stay in flight: GET "/held" answers only after
// Release() (or when the server goes), GET and POST "/answer" at once. Both answer 200 with the path as the
// body. It records the method, path and authorization of every call that reaches it.
class HeldHttpServer {
public:
    HeldHttpServer() {
        _server.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_lock);
            ++_arrived;
            _arrivedChanged.notify_all();
            _releasedChanged.wait(lock, [this] { return _released; });
            response.set_content("/held", "text/plain");
        });
        const auto answer = [](const httplib::Request&, httplib::Response& response) {
            response.set_content("/answer", "text/plain");
        };
        _server.Get("/answer", answer);
        _server.Post("/answer", answer);
        _server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(_lock);
            _seen.push_back({request.method, request.path, request.get_header_value("Authorization")});
            return httplib::Server::HandlerResponse::Unhandled;
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop before the listen begins is lost and the listen never ends.
        while (_port > 0 && !_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~HeldHttpServer() {
        Release();
        _server.stop();
        _thread.join();
    }
    HeldHttpServer(const HeldHttpServer&) = delete;
    HeldHttpServer& operator=(const HeldHttpServer&) = delete;

    struct Seen {
        std::string method;
        std::string path;
        std::string authorization;
    };

    std::vector<Seen> Requests() {
        std::lock_guard lock(_lock);
        return _seen;
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Blocks (bounded, in real time) until `count` held calls have reached the server.
    bool WaitForHeld(int count, double seconds = 10) {
        std::unique_lock lock(_lock);
        return _arrivedChanged.wait_for(lock, std::chrono::duration<double>(seconds),
                                        [&] { return _arrived >= count; });
    }
    void Release() {
        std::lock_guard lock(_lock);
        _released = true;
        _releasedChanged.notify_all();
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _lock;
    std::condition_variable _arrivedChanged;
    std::condition_variable _releasedChanged;
    int _arrived = 0;
    std::vector<Seen> _seen;
    bool _released = false;
};

} // namespace CoreTests
