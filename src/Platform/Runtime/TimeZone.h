#pragma once

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"

#include <memory>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace Platform {

// A named time zone. FindById gives a zone of the operating system's IANA database (through the date
// library), with its whole history of offsets. The constructors make a zone of fixed rules: a standard
// offset and, optionally, a yearly daylight-saving period that starts and ends on the nth weekday of a month
// at a local time, applied to every year.
class TimeZone {
public:
    // One end of the daylight period: weekday Day of the Week-th week of Month (5 = the last one), at
    // TimeOfDay local time (standard time for the start, daylight time for the end).
    struct Transition {
        int Month = 0;
        int Week = 0;
        Platform::DayOfWeek Day = Platform::DayOfWeek::Sunday;
        TimeSpan TimeOfDay;
    };

    TimeZone(std::string id, TimeSpan standardOffset);
    TimeZone(std::string id, const date::time_zone* zone);
    TimeZone(std::string id, TimeSpan standardOffset, TimeSpan daylightOffset, Transition daylightStart,
             Transition daylightEnd);

    // Any zone of the IANA database ("America/Los_Angeles", "Europe/London", "UTC"...); nullptr for an id
    // the database does not hold or when the database cannot be read.
    static std::shared_ptr<const TimeZone> FindById(std::string_view id);

    const std::string& Id() const noexcept { return _id; }
    // Local time minus UTC at the instant (taken as UTC whatever its kind).
    TimeSpan GetUtcOffset(DateTime utc) const;
    // The wall-clock time at the instant, kind Unspecified.
    DateTime ToLocal(DateTime utc) const;
    // The first instant (kind Utc) whose local time is at or after the given local time: the earlier one
    // when the clock shows it twice, the end of the gap when the clock skips it.
    DateTime LocalToUtc(DateTime local) const;
    // The first instant of the local date (its time of day is ignored), kind Utc.
    DateTime AtStartOfDay(DateTime localDate) const { return LocalToUtc(localDate.Date()); }

private:
    // The UTC instants at which daylight time starts and ends in a year (of local time).
    DateTime DaylightStartUtc(int year) const;
    DateTime DaylightEndUtc(int year) const;

    std::string _id;
    // Set for a zone of the database; the rule members below are then unused.
    const date::time_zone* _zone = nullptr;
    TimeSpan _standard;
    TimeSpan _daylight;
    bool _hasDaylight = false;
    Transition _start;
    Transition _end;
};

} // namespace Platform
