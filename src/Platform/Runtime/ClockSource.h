#pragma once

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"

#include <memory>
#include <mutex>

namespace Platform {

// Where "now" and the local time zone come from. DateTime::Now/UtcNow/Today and every local conversion
// read ClockSource::Current(); tests put a FixedClockSource there.
class ClockSource {
public:
    virtual ~ClockSource() = default;

    // The current time, kind Utc.
    virtual DateTime UtcNow() = 0;
    // Local time minus UTC at the given UTC instant.
    virtual TimeSpan LocalUtcOffset(DateTime utc) = 0;

    // The process-wide source; the system clock unless a test set another. Thread-safe.
    static std::shared_ptr<ClockSource> Current();
    // nullptr puts the system clock back.
    static void SetCurrent(std::shared_ptr<ClockSource> source);
    static void Reset();
};

// The system clock for UTC and the C library's local time zone (TZ is honoured, read again on each call).
class SystemClockSource final : public ClockSource {
public:
    DateTime UtcNow() override;
    TimeSpan LocalUtcOffset(DateTime utc) override;
};

// A clock that moves only when told to, with a fixed local offset. Thread-safe.
class FixedClockSource final : public ClockSource {
public:
    explicit FixedClockSource(DateTime utcNow = DateTime::UnixEpoch,
                              TimeSpan localUtcOffset = TimeSpan::Zero);

    DateTime UtcNow() override;
    TimeSpan LocalUtcOffset(DateTime utc) override;

    // The value is taken as UTC whatever its kind.
    void SetUtcNow(DateTime utcNow);
    void SetLocalUtcOffset(TimeSpan offset);
    void Advance(TimeSpan delta);

private:
    std::mutex _mutex;
    DateTime _utcNow;
    TimeSpan _offset;
};

} // namespace Platform
