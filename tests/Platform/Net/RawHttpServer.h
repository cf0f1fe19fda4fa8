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
    explicit RawHttpServer(
        std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;
    ~RawHttpServer();

    std::string Url(const std::string& path) const;
    std::vector<std::string> Heads() const;

private:
    void Run();

    int _listener = -1;
    int _stopEvent = -1;
    int _port = 0;
    std::string _answer;
    std::thread _thread;
    mutable std::mutex _lock;
    std::vector<std::string> _heads;
};

} // namespace NetTests
