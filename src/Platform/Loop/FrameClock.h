#pragma once

#include <atomic>
#include <chrono>

namespace Platform {

// Real seconds since the clock started, as the loop samples them.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Now() const = 0;
};

// Moves only when told: tests and the headless runner drive time with it.
class ManualClock final : public FrameClock {
public:
    double Now() const override { return _now.load(std::memory_order_acquire); }
    void Advance(double seconds) {
        double current = _now.load(std::memory_order_relaxed);
        _now.store(current + (seconds > 0 ? seconds : 0), std::memory_order_release);
    }

private:
    std::atomic<double> _now{0.0};
};

class RealClock final : public FrameClock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace Platform
