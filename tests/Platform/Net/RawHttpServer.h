#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace NetTests {

// A bare socket server on 127.0.0.1 that keeps each request head exactly as it arrived (header order and
// empty values included, which a parsing server hides) and sends each the same answer bytes (by default
// 200 "ok"), closing the connection.
class RawHttpServer {
public:
    enum class Connections {
        CloseAfterAnswer,
        // Each connection answers its first request only; the next one sent on it is met by a reset, as
        // when a server closes a kept-alive connection just as the client reuses it.
        ResetSecondRequest,
    };

    explicit RawHttpServer(
        std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok",
        Connections connections = Connections::CloseAfterAnswer);
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;
    ~RawHttpServer();

    std::string Url(const std::string& path) const;
    std::vector<std::string> Heads() const;
    int ConnectionCount() const;

private:
    void Run();
    // Reads one request head from the connection; empty when it closed or the server stops first.
    std::string ReadHead(int client) const;

    int _listener = -1;
    int _stopEvent = -1;
    int _port = 0;
    std::string _answer;
    Connections _connections;
    int _connectionCount = 0;
    std::thread _thread;
    mutable std::mutex _lock;
    std::vector<std::string> _heads;
};

// A 200 answer that sends `body` in chunks, announcing no length, and closes the connection.
std::string ChunkedAnswer(const std::string& body, const std::string& contentType = "application/json");

} // namespace NetTests
