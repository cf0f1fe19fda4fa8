#include "TestHttpServer.h"

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <stdexcept>

namespace NetTests {

TestHttpServer::TestHttpServer() {
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
        Record(req);
        res.set_header("X-Reply", "yes");
        res.set_header("X-Multi", "a");
        res.set_header("X-Multi", "b");
        res.set_content("echo", "text/plain");
    };
    _server.Get("/echo", echo);
    _server.Post("/echo", echo);
    _server.Put("/echo", echo);
    _server.Patch("/echo", echo);
    _server.Delete("/echo", echo);
    _server.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req);
        res.status = std::stoi(req.matches[1].str());
        res.set_content("status " + req.matches[1].str(), "text/plain");
    });
    _server.Get("/redirect", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req);
        res.status = 302;
        res.set_header("Location", "/echo");
    });
    _server.Get("/cookie", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req);
        res.set_header("Set-Cookie", "session=abc; Path=/");
        res.set_content("cookie", "text/plain");
    });
    _server.Get("/hang", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req);
        std::unique_lock lock(_lock);
        _released.wait_for(lock, std::chrono::seconds(30), [this] { return _releasing; });
        res.set_content("late", "text/plain");
    });
    _server.set_tcp_nodelay(true);
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("no port for the test server");
    }
    _thread = std::thread([this] {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
        _server.listen_after_bind();
    });
    while (!_server.is_running()) {
        std::this_thread::yield();
    }
}

TestHttpServer::~TestHttpServer() {
    Stop();
}

void TestHttpServer::Stop() {
    if (!_thread.joinable()) {
        return;
    }
    Release();
    _server.stop();
    _thread.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void TestHttpServer::Record(const httplib::Request& req) {
    Seen seen;
    seen.method = req.method;
    seen.path = req.path;
    auto mark = req.target.find('?');
    seen.query = mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
    seen.body = req.body;
    seen.headers = req.headers;
    seen.params = req.params;
    for (const auto& [name, file] : req.files) {
        seen.parts[name] = Part{file.content, file.filename, file.content_type};
    }
    {
        std::lock_guard lock(_lock);
        _seen.push_back(std::move(seen));
    }
    _arrived.notify_all();
}

bool TestHttpServer::WaitForCount(size_t count, double seconds) const {
    std::unique_lock lock(_lock);
    return _arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return _seen.size() >= count; });
}

std::vector<TestHttpServer::Seen> TestHttpServer::Requests() const {
    std::lock_guard lock(_lock);
    return _seen;
}

size_t TestHttpServer::Count() const {
    std::lock_guard lock(_lock);
    return _seen.size();
}

void TestHttpServer::Release() {
    {
        std::lock_guard lock(_lock);
        _releasing = true;
    }
    _released.notify_all();
}

} // namespace NetTests
