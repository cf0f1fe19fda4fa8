/*
 * Holds the process-wide clock in a mutex-guarded slot and implements two clocks for it, one read
 * from the system and one set by hand. Current returns a shared_ptr copied under the lock, so a
 * caller can go on using a source that SetCurrent has since replaced. The slot's mutex covers only
 * the exchange of the pointer; the fixed clock has its own mutex for its instant and offset.
 */
#include "Platform/Runtime/ClockSource.h"

#include <chrono>
#include <ctime>

namespace Platform {

namespace {

// Never destroyed, so that code running during static destruction still finds a source.
std::mutex& CurrentMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

std::shared_ptr<ClockSource>& CurrentSlot() {
    static auto* slot = new std::shared_ptr<ClockSource>(std::make_shared<SystemClockSource>());
    return *slot;
}

// 719162 days from 0001-01-01 to 1970-01-01, times 864000000000 ticks per day.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

} // namespace

std::shared_ptr<ClockSource> ClockSource::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentSlot();
}

void ClockSource::SetCurrent(std::shared_ptr<ClockSource> source) {
    if (!source) {
        source = std::make_shared<SystemClockSource>();
    }
    std::lock_guard lock(CurrentMutex());
    CurrentSlot() = std::move(source);
}

void ClockSource::Reset() {
    SetCurrent(nullptr);
}

DateTime SystemClockSource::UtcNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The library chooses system_clock's period, so the count is converted to 100-ns units before
    // it is added to DateTime ticks.
    auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(sinceEpoch);
    return DateTime(kUnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

TimeSpan SystemClockSource::LocalUtcOffset(DateTime utc) {
    // Floor division so that instants before 1970 land in the right second.
    std::int64_t sinceEpoch = utc.Ticks() - kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
    // One tick before 1970 divides to 0 with remainder -1, so the second becomes -1 (23:59:59)
    // instead of 0.
    if (sinceEpoch % TimeSpan::TicksPerSecond < 0) {
        --seconds;
    }
    auto when = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r need not read TZ itself; without this call a changed zone could go unnoticed.
    tzset();
    if (localtime_r(&when, &local) == nullptr) {
        return TimeSpan::Zero;
    }
    // tm_gmtoff is in seconds east of UTC, daylight saving included: two hours ahead is 7200, or
    // 72000000000 ticks.
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

FixedClockSource::FixedClockSource(DateTime utcNow, TimeSpan localUtcOffset)
    : _utcNow(DateTime::SpecifyKind(utcNow, DateTimeKind::Utc)), _offset(localUtcOffset) {}

DateTime FixedClockSource::UtcNow() {
    std::lock_guard lock(_mutex);
    return _utcNow;
}

TimeSpan FixedClockSource::LocalUtcOffset(DateTime) {
    std::lock_guard lock(_mutex);
    return _offset;
}

void FixedClockSource::SetUtcNow(DateTime utcNow) {
    std::lock_guard lock(_mutex);
    _utcNow = DateTime::SpecifyKind(utcNow, DateTimeKind::Utc);
}

void FixedClockSource::SetLocalUtcOffset(TimeSpan offset) {
    std::lock_guard lock(_mutex);
    _offset = offset;
}

void FixedClockSource::Advance(TimeSpan delta) {
    std::lock_guard lock(_mutex);
    // Add throws when the result leaves DateTime's range, and the stored instant then stays as it
    // was.
    _utcNow = _utcNow.Add(delta);
}

} // namespace Platform
