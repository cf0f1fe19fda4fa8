#include "Platform/Runtime/TimeZone.h"

#include <date/tz.h>

#include <chrono>
#include <map>
#include <mutex>
#include <utility>

namespace Platform {

namespace {

// The local date of the transition in a year: the Week-th Day of Month, week 5 meaning the last.
DateTime TransitionLocal(int year, const TimeZone::Transition& t) {
    const DateTime first(year, t.Month, 1);
    const int shift = (static_cast<int>(t.Day) - static_cast<int>(first.DayOfWeek()) + 7) % 7;
    int day = 1 + shift + 7 * (t.Week - 1);
    const int length = DateTime::DaysInMonth(year, t.Month);
    while (day > length) {
        day -= 7;
    }
    return DateTime(year, t.Month, day).Add(t.TimeOfDay);
}

// DateTime's 100 ns ticks, counted from the Unix epoch on the date library's clocks.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;

date::sys_time<Ticks> ToSys(DateTime utc) {
    return date::sys_time<Ticks>(Ticks(utc.Ticks() - DateTime::UnixEpoch.Ticks()));
}

date::local_time<Ticks> ToLocalTime(DateTime local) {
    return date::local_time<Ticks>(Ticks(local.Ticks() - DateTime::UnixEpoch.Ticks()));
}

DateTime FromSys(date::sys_time<Ticks> t) {
    return DateTime(t.time_since_epoch().count() + DateTime::UnixEpoch.Ticks(), DateTimeKind::Utc);
}

TimeSpan FromSeconds(std::chrono::seconds s) {
    return TimeSpan(s.count() * TimeSpan::TicksPerSecond);
}

} // namespace

TimeZone::TimeZone(std::string id, TimeSpan standardOffset)
    : _id(std::move(id)), _standard(standardOffset), _daylight(standardOffset) {}

TimeZone::TimeZone(std::string id, const date::time_zone* zone) : _id(std::move(id)), _zone(zone) {}

TimeZone::TimeZone(std::string id, TimeSpan standardOffset, TimeSpan daylightOffset, Transition daylightStart,
                   Transition daylightEnd)
    : _id(std::move(id)), _standard(standardOffset), _daylight(daylightOffset), _hasDaylight(true),
      _start(daylightStart), _end(daylightEnd) {}

std::shared_ptr<const TimeZone> TimeZone::FindById(std::string_view id) {
    // One object per id: callers compare and keep the pointers, and a lookup reads no file twice.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const TimeZone>, std::less<>> found;
    const std::lock_guard lock(mutex);
    if (const auto it = found.find(id); it != found.end()) {
        return it->second;
    }
    const date::time_zone* zone = nullptr;
    try {
        zone = date::locate_zone(id);
    } catch (const std::exception&) {
        // An unknown id, or no readable database.
        return nullptr;
    }
    auto made = std::make_shared<const TimeZone>(std::string(id), zone);
    found.emplace(std::string(id), made);
    return made;
}

DateTime TimeZone::DaylightStartUtc(int year) const {
    return DateTime::SpecifyKind(TransitionLocal(year, _start) - _standard, DateTimeKind::Utc);
}

DateTime TimeZone::DaylightEndUtc(int year) const {
    return DateTime::SpecifyKind(TransitionLocal(year, _end) - _daylight, DateTimeKind::Utc);
}

TimeSpan TimeZone::GetUtcOffset(DateTime utc) const {
    if (_zone != nullptr) {
        return FromSeconds(_zone->get_info(ToSys(utc)).offset);
    }
    if (!_hasDaylight) {
        return _standard;
    }
    const int year = (utc + _standard).Year();
    const DateTime start = DaylightStartUtc(year);
    const DateTime end = DaylightEndUtc(year);
    // The southern hemisphere's period spans the new year.
    const bool inDaylight = start < end ? (utc >= start && utc < end) : (utc >= start || utc < end);
    return inDaylight ? _daylight : _standard;
}

DateTime TimeZone::ToLocal(DateTime utc) const {
    return DateTime::SpecifyKind(utc + GetUtcOffset(utc), DateTimeKind::Unspecified);
}

DateTime TimeZone::LocalToUtc(DateTime local) const {
    if (_zone != nullptr) {
        const auto info = _zone->get_info(ToLocalTime(local));
        const auto asSys = date::sys_time<Ticks>(ToLocalTime(local).time_since_epoch());
        switch (info.result) {
        case date::local_info::nonexistent:
            return FromSys(date::sys_time<Ticks>(info.second.begin));
        case date::local_info::ambiguous:
        case date::local_info::unique:
        default:
            return FromSys(asSys - info.first.offset);
        }
    }
    const TimeSpan early = _daylight > _standard ? _daylight : _standard;
    const TimeSpan late = _daylight > _standard ? _standard : _daylight;
    // The larger offset gives the earlier instant; take the first reading that maps back to the same clock.
    for (const TimeSpan offset : {early, late}) {
        const DateTime candidate = DateTime::SpecifyKind(local - offset, DateTimeKind::Utc);
        if (GetUtcOffset(candidate) == offset) {
            return candidate;
        }
    }
    // In the gap of the spring change: the instant the clock jumps over it.
    return DaylightStartUtc(local.Year());
}

} // namespace Platform
