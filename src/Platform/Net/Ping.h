#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace Platform {

// Where a ping goes: an address and the TCP port its round trip connects to.
struct PingEndpoint {
    std::string address;
    int port = 443;
};

// "address", "address:port" or "[v6 address]:port" (a bare IPv6 address keeps the default port). A port
// that is not a number from 1 to 65535 written without leading zeros, or a port after an empty host, leaves
// the whole text as the address, which then fails to ping.
PingEndpoint ParsePingEndpoint(std::string_view text, int defaultPort = 443);

// The engine's ping, measured as a TCP connect round trip instead of an ICMP echo (which needs privileges):
// a connection accepted or actively refused both count as the host answering. Starts at once on its own
// thread; poll isDone() and time().
//
// As with an ICMP echo, only an answer finishes a ping: one that gets none (a silent host, a time-out, an
// unreachable network, an address that is not numeric) never reports done; hasEnded() tells that it gave
// up. Callers bound their wait themselves.
class Ping {
public:
    // `address` is a numeric IPv4 or IPv6 address; anything else ends at once without an answer.
    explicit Ping(std::string address, int port = 443, double timeoutSeconds = 4.0);
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;
    // Stops a ping still running.
    ~Ping();

    const std::string& ip() const noexcept { return _address; }
    // The host answered.
    bool isDone() const noexcept { return _done.load(std::memory_order_acquire); }
    // The round trip in milliseconds once done; -1 before and when no answer came.
    int time() const noexcept { return _time.load(std::memory_order_acquire); }
    // The attempt is over, answered or not.
    bool hasEnded() const noexcept { return _ended.load(std::memory_order_acquire); }
    // Blocks until the attempt is over or the time is up (for callers off the main thread); true when the
    // host answered.
    bool WaitForCompletion(double timeoutSeconds) const;

private:
    void Run(int port, double timeoutSeconds);

    std::string _address;
    std::atomic<bool> _done{false};
    std::atomic<bool> _ended{false};
    std::atomic<int> _time{-1};
    mutable std::mutex _lock;
    mutable std::condition_variable _finished;
    int _stopEvent = -1;
    std::thread _thread;
};

} // namespace Platform
