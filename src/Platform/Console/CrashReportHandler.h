#pragma once

#include <atomic>

namespace Platform {

// The engine's own crash reports: whether it captures unhandled exceptions for them (on by default). The
// analytics manager switches it off when analytics is disabled. Any thread.
class CrashReportHandler {
public:
    static bool enableCaptureExceptions() noexcept { return Flag().load(std::memory_order_relaxed); }
    static void SetEnableCaptureExceptions(bool enabled) noexcept {
        Flag().store(enabled, std::memory_order_relaxed);
    }

private:
    static std::atomic<bool>& Flag() noexcept {
        static std::atomic<bool> enabled{true};
        return enabled;
    }
};

} // namespace Platform
