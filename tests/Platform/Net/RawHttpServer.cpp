#include "RawHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdint>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NetTests {

std::string ChunkedAnswer(const std::string& body, const std::string& contentType) {
    std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType +
                         "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    constexpr size_t chunk = 16 * 1024;
    for (size_t at = 0; at < body.size(); at += chunk) {
        const size_t length = std::min(chunk, body.size() - at);
        char head[24];
        std::snprintf(head, sizeof head, "%zx\r\n", length);
        answer.append(head).append(body, at, length).append("\r\n");
    }
    return answer + "0\r\n\r\n";
}

RawHttpServer::RawHttpServer(std::string answer, Connections connections)
    : _answer(std::move(answer)), _connections(connections) {
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 8) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no socket for the raw test server");
    }
    _port = ntohs(address.sin_port);
    _stopEvent = eventfd(0, EFD_CLOEXEC);
    _thread = std::thread([this] { Run(); });
}

RawHttpServer::~RawHttpServer() {
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(_stopEvent, &one, sizeof one);
    _thread.join();
    close(_stopEvent);
    close(_listener);
}

std::string RawHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<std::string> RawHttpServer::Heads() const {
    std::lock_guard lock(_lock);
    return _heads;
}

int RawHttpServer::ConnectionCount() const {
    std::lock_guard lock(_lock);
    return _connectionCount;
}

std::string RawHttpServer::ReadHead(int client) const {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd fds[2] = {{client, POLLIN, 0}, {_stopEvent, POLLIN, 0}};
        if (poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) {
            return {};
        }
        ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return {};
        }
        head.append(buffer, static_cast<size_t>(got));
    }
    return head.substr(0, head.find("\r\n\r\n") + 4);
}

void RawHttpServer::Run() {
    for (;;) {
        pollfd fds[2] = {{_listener, POLLIN, 0}, {_stopEvent, POLLIN, 0}};
        if (poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) {
            return;
        }
        int client = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        {
            std::lock_guard lock(_lock);
            ++_connectionCount;
        }
        std::string head = ReadHead(client);
        {
            std::lock_guard lock(_lock);
            _heads.push_back(head);
        }
        [[maybe_unused]] auto sent = send(client, _answer.data(), _answer.size(), MSG_NOSIGNAL);
        if (_connections == Connections::ResetSecondRequest) {
            std::string next = ReadHead(client);
            if (!next.empty()) {
                std::lock_guard lock(_lock);
                _heads.push_back(next);
            }
            const linger reset{1, 0};
            setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        close(client);
    }
}

} // namespace NetTests
