#pragma once

#include "Platform/Backend/HttpLib.h"

#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace CoreTests {

// A plain HTTP server on a fixed port of 127.0.0.1 that can go down and come back up on the same port, so a
// call's address stays valid across the outage: down, a call fails with a connection error (refused). Up,
// GET "/data" answers 200 "answer". It starts down.
class SwitchableServer {
public:
    SwitchableServer() {
        // A port free now, taken by a socket that is closed again at once.
        const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool bound = probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                           getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        if (probe >= 0) {
            close(probe);
        }
        if (!bound) {
            throw std::runtime_error("no free port");
        }
        _port = ntohs(address.sin_port);
    }
    ~SwitchableServer() { Down(); }
    SwitchableServer(const SwitchableServer&) = delete;
    SwitchableServer& operator=(const SwitchableServer&) = delete;

    void Up() {
        if (_server) {
            return;
        }
        _server = std::make_unique<httplib::Server>();
        _server->Get("/data", [this](const httplib::Request&, httplib::Response& response) {
            ++_answered;
            response.set_content("answer", "text/plain");
        });
        if (!_server->bind_to_port("127.0.0.1", _port)) {
            throw std::runtime_error("the port was taken meanwhile");
        }
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) {
            std::this_thread::yield();
        }
    }
    void Down() {
        if (!_server) {
            return;
        }
        _server->stop();
        _thread.join();
        _server.reset();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/data"; }
    int Port() const noexcept { return _port; }
    int Answered() const noexcept { return _answered.load(); }

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<int> _answered{0};
};

} // namespace CoreTests
