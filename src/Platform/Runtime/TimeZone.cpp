#include "Platform/Runtime/TimeZone.h"

#include <array>
#include <utility>

namespace Platform {

namespace {

constexpr DayOfWeek Sun = DayOfWeek::Sunday;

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

TimeSpan Hours(int h) {
    return TimeSpan(h, 0, 0);
}

std::shared_ptr<const TimeZone> Make(std::string id, int standardHours, int daylightHours,
                                     TimeZone::Transition start, TimeZone::Transition end) {
    return std::make_shared<const TimeZone>(std::move(id), Hours(standardHours), Hours(daylightHours), start,
                                            end);
}

} // namespace

TimeZone::TimeZone(std::string id, TimeSpan standardOffset)
    : _id(std::move(id)), _standard(standardOffset), _daylight(standardOffset) {}

TimeZone::TimeZone(std::string id, TimeSpan standardOffset, TimeSpan daylightOffset, Transition daylightStart,
                   Transition daylightEnd)
    : _id(std::move(id)), _standard(standardOffset), _daylight(daylightOffset), _hasDaylight(true),
      _start(daylightStart), _end(daylightEnd) {}

std::shared_ptr<const TimeZone> TimeZone::FindById(std::string_view id) {
    // United States rules since 2007, European Union rules since 1996.
    const Transition usStart{3, 2, Sun, Hours(2)};
    const Transition usEnd{11, 1, Sun, Hours(2)};
    const Transition euStart{3, 5, Sun, Hours(1)};
    const Transition euEnd{10, 5, Sun, Hours(2)};
    static const std::array<std::shared_ptr<const TimeZone>, 8> zones = {
        std::make_shared<const TimeZone>("UTC", TimeSpan::Zero),
        Make("America/Los_Angeles", -8, -7, usStart, usEnd),
        Make("America/Denver", -7, -6, usStart, usEnd),
        Make("America/Chicago", -6, -5, usStart, usEnd),
        Make("America/New_York", -5, -4, usStart, usEnd),
        Make("Europe/London", 0, 1, euStart, euEnd),
        Make("Europe/Berlin", 1, 2, {3, 5, Sun, Hours(2)}, {10, 5, Sun, Hours(3)}),
        std::make_shared<const TimeZone>("Asia/Tokyo", Hours(9)),
    };
    for (const auto& zone : zones) {
        if (zone->Id() == id) {
            return zone;
        }
    }
    return nullptr;
}

DateTime TimeZone::DaylightStartUtc(int year) const {
    return DateTime::SpecifyKind(TransitionLocal(year, _start) - _standard, DateTimeKind::Utc);
}

DateTime TimeZone::DaylightEndUtc(int year) const {
    return DateTime::SpecifyKind(TransitionLocal(year, _end) - _daylight, DateTimeKind::Utc);
}

TimeSpan TimeZone::GetUtcOffset(DateTime utc) const {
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
