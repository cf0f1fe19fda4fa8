#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Platform {

// The engine's ping, measured as a TCP connect round trip instead of an ICMP echo (which needs privileges):
// a connection accepted or actively refused both count as the host answering. Starts at once on its own
// thread; poll isDone() and time().
class Ping {
public:
    // `address` is a numeric IPv4 or IPv6 address; anything else fails at once (time() -1).
    explicit Ping(std::string address, int port = 443, double timeoutSeconds = 4.0);
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;
    // Stops a ping still running.
    ~Ping();

    const std::string& ip() const noexcept { return _address; }
    bool isDone() const noexcept { return _done.load(std::memory_order_acquire); }
    // The round trip in milliseconds; -1 while running, on time-out and on failure.
    int time() const noexcept { return _time.load(std::memory_order_acquire); }
    // Blocks until the ping is done or the time is up (for callers off the main thread); true when done.
    bool WaitForCompletion(double timeoutSeconds) const;

private:
    void Run(int port, double timeoutSeconds);

    std::string _address;
    std::atomic<bool> _done{false};
    std::atomic<int> _time{-1};
    mutable std::mutex _lock;
    mutable std::condition_variable _finished;
    int _stopEvent = -1;
    std::thread _thread;
};

} // namespace Platform
