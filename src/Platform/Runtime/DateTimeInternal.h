#pragma once

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"

#include <cstdint>
#include <string_view>

// What the DateTime files share: DateTime.cpp (calendar and arithmetic), DateTimeZones.cpp (local time),
// DateTimeFormat.cpp (texts out) and DateTimeParse.cpp (texts in). Internal to the runtime.
namespace Platform::Detail {

inline constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;

inline constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
inline constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// The invariant culture's names, Sunday and January first.
inline constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
inline constexpr const char* kAbbreviatedDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
inline constexpr const char* kAbbreviatedMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr bool LeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr std::int64_t DaysToYear(int year) {
    std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

constexpr bool ValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    const int* days = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return day <= days[month] - days[month - 1];
}

// Midnight of a date ValidDate accepts.
constexpr std::int64_t DateTicks(int year, int month, int day) {
    const int* days = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return (DaysToYear(year) + days[month - 1] + day - 1) * kTicksPerDay;
}

constexpr std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// The calendar date of a tick count (DateTime.cpp).
DateParts SplitDate(std::int64_t ticks);

// Local time minus UTC at a UTC instant, and in force at a local wall-clock reading; both ask
// ClockSource::Current() (DateTimeZones.cpp).
TimeSpan OffsetAtUtc(std::int64_t utcTicks);
TimeSpan OffsetAtLocal(std::int64_t localTicks);

// The invariant culture's pattern behind a standard format letter; empty for a letter that is none
// (DateTimeFormat.cpp).
std::string_view StandardPattern(char letter);

} // namespace Platform::Detail
