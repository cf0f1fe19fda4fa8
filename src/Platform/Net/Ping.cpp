/*
 * Times how long a host takes to answer a TCP connect, using a thread for each Ping. The
 * constructor starts Run, which connects without blocking and then waits on both the socket and a
 * stop event; the destructor signals that event and joins the thread. Results pass through atomics
 * and a condition variable: _ended is set on success and failure alike, _done only after an
 * answer. ParsePingEndpoint stands apart and only splits text into address and port.
 */
#include "Platform/Net/Ping.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

PingEndpoint ParsePingEndpoint(std::string_view text, int defaultPort) {
    std::string_view address = text;
    std::string_view port;
    bool hasPort = false;
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        if (close != std::string_view::npos) {
            address = text.substr(1, close - 1);
            const auto rest = text.substr(close + 1);
            if (rest.starts_with(':')) {
                port = rest.substr(1);
                hasPort = true;
            } else if (!rest.empty()) {
                return {std::string(text), defaultPort};
            }
        }
    } else if (const auto colon = text.find(':');
               colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
        address = text.substr(0, colon);
        port = text.substr(colon + 1);
        hasPort = true;
    }
    if (!hasPort) {
        return {std::string(address), defaultPort};
    }
    // A port is written without leading zeros ("0443" is not 443), and a port needs a host before it.
    if (address.empty() || port.starts_with('0')) {
        return {std::string(text), defaultPort};
    }
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The end check rejects trailing characters, as in "host:80x"; an empty port, as in "host:",
    // already fails in from_chars.
    if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
        return {std::string(text), defaultPort};
    }
    return {std::string(address), number};
}

Ping::Ping(std::string address, int port, double timeoutSeconds) : _address(std::move(address)) {
    _stopEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_stopEvent < 0) {
        _ended.store(true, std::memory_order_release);
        return;
    }
    _thread = std::thread([this, port, timeoutSeconds] { Run(port, timeoutSeconds); });
}

Ping::~Ping() {
    if (_thread.joinable()) {
        std::uint64_t one = 1;
        // Must precede the join, to end a poll in progress. Nothing reads the event, so it stays
        // readable and a signal sent before Run reaches poll is not lost.
        [[maybe_unused]] auto written = write(_stopEvent, &one, sizeof one);
        _thread.join();
    }
    if (_stopEvent >= 0) {
        close(_stopEvent);
    }
}

bool Ping::WaitForCompletion(double timeoutSeconds) const {
    std::unique_lock lock(_lock);
    _finished.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [this] { return hasEnded(); });
    return isDone();
}

void Ping::Run(int port, double timeoutSeconds) {
    // The destructor publishes on every return from Run, so waiters wake after a failure too. The
    // time is stored before _done, so a reader that sees _done with acquire order also sees the
    // time.
    struct Finish {
        Ping* ping;
        int time = -1;
        ~Finish() {
            std::lock_guard lock(ping->_lock);
            // Only an answer finishes the ping: a silent host must not read as a reachable one.
            if (time >= 0) {
                ping->_time.store(time, std::memory_order_release);
                ping->_done.store(true, std::memory_order_release);
            }
            ping->_ended.store(true, std::memory_order_release);
            ping->_finished.notify_all();
        }
    } finish{this};

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // Numeric only: a host name fails here instead of starting a lookup that the stop event could
    // not interrupt.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (getaddrinfo(_address.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        return;
    }
    int sock = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (sock < 0) {
        freeaddrinfo(found);
        return;
    }
    auto started = std::chrono::steady_clock::now();
    int status = connect(sock, found->ai_addr, found->ai_addrlen);
    // Read before the release, which may change it.
    const int connectError = status == 0 ? 0 : errno;
    freeaddrinfo(found);
    // A refused connection still proves that something answered, so it counts like an accepted
    // one.
    bool answered = status == 0 || connectError == ECONNREFUSED;
    if (status != 0 && connectError == EINPROGRESS) {
        pollfd fds[2] = {{sock, POLLOUT, 0}, {_stopEvent, POLLIN, 0}};
        int ready = poll(fds, 2, static_cast<int>(timeoutSeconds * 1000));
        if (ready > 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) && !(fds[1].revents & POLLIN)) {
            int error = 0;
            socklen_t length = sizeof error;
            // A failed connect also makes the socket ready, so SO_ERROR tells how it ended.
            getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &length);
            answered = error == 0 || error == ECONNREFUSED;
        }
    }
    auto elapsed = std::chrono::steady_clock::now() - started;
    close(sock);
    if (answered) {
        finish.time =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
}

} // namespace Platform
