#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace NetTests {

// A TCP port on 127.0.0.1 that never completes a connection: it listens with a full accept queue, so the
// kernel drops every new attempt unanswered, as a host behind a silent firewall does.
class SilentListener {
public:
    SilentListener() {
        _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(_listener, 0) != 0 ||
            getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("the silent listener could not listen");
        }
        _port = ntohs(address.sin_port);
        // The one connection the queue holds; it is never accepted.
        _filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (_filler < 0 || connect(_filler, reinterpret_cast<sockaddr*>(&address), length) != 0) {
            throw std::runtime_error("the silent listener's queue could not be filled");
        }
    }
    ~SilentListener() {
        close(_filler);
        close(_listener);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int Port() const noexcept { return _port; }

private:
    int _listener = -1;
    int _filler = -1;
    int _port = 0;
};

} // namespace NetTests
