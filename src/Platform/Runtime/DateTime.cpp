/*
 * Converts ticks to calendar fields and back, and moves dates by spans, scaled units, months and
 * years. The calendar constructors check their parts, add up the ticks and delegate to the tick
 * constructor. The arithmetic checks its own result first and then builds it with the unchecked
 * RawTag constructor, keeping the kind. AddDays down to AddMilliseconds go through AddScaled into
 * AddTicks, while AddMonths and AddYears split the date, change the fields and put the time of day
 * back.
 */
#include "Platform/Runtime/DateTime.h"

#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/DateTimeInternal.h"
#include "Platform/Runtime/RangeExceptions.h"

#include <cmath>

// The calendar and the arithmetic. Local time is in DateTimeZones.cpp, texts in DateTimeFormat.cpp and
// DateTimeParse.cpp.
namespace Platform {

namespace Detail {

// The 400/100/4/1-year cycles of the Gregorian calendar.
DateParts SplitDate(std::int64_t ticks) {
    // Peels off whole cycles, largest first. 2024-12-31 is day 739250: five 400-year cycles leave
    // 8765, no century, five 4-year cycles leave 1460, and three years leave 365, which gives year
    // 2024 and day of year 366.
    std::int64_t n = ticks / kTicksPerDay;
    std::int64_t y400 = n / 146097;
    n -= y400 * 146097;
    std::int64_t y100 = n / 36524;
    // A 400-year cycle is one day longer than four centuries of 36524 days, so its last day
    // divides to 4 and must stay in the fourth century. Without this, 0400-12-31 would come out in
    // year 401.
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * 36524;
    std::int64_t y4 = n / 1461;
    n -= y4 * 1461;
    std::int64_t y1 = n / 365;
    // The same correction for the last day of a leap year, where 1460 / 365 is 4.
    if (y1 == 4) {
        y1 = 3;
    }
    n -= y1 * 365;
    DateParts parts{};
    parts.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    parts.dayOfYear = static_cast<int>(n) + 1;
    // y1 == 3 marks a year divisible by four; y4 == 24 then marks a century year, which is leap
    // only at the end of the 400-year cycle: 2000 is, 1900 is not.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    int month = 1;
    // n counts from zero and is less than the year's length, so the search ends at December at the
    // latest.
    while (n >= days[month]) {
        ++month;
    }
    parts.month = month;
    parts.day = static_cast<int>(n) - days[month - 1] + 1;
    return parts;
}

} // namespace Detail

namespace {

using Detail::DateParts;
using Detail::DateTicks;
using Detail::kDaysToMonth365;
using Detail::kDaysToMonth366;
using Detail::kTicksPerDay;
using Detail::LeapYear;
using Detail::SplitDate;
using Detail::ValidDate;

constexpr std::int64_t kMaxMillis = 315537897600000; // days to year 10000 x ms per day

const char* const kBadDate = "Year, Month, and Day parameters describe an un-representable DateTime.";
const char* const kBadTime = "Hour, Minute, and Second parameters describe an un-representable DateTime.";
const char* const kBadArithmetic = "The added or subtracted value results in an un-representable DateTime.";

std::int64_t CheckedDateTicks(int year, int month, int day) {
    if (!ValidDate(year, month, day)) {
        throw ArgumentOutOfRangeException("", kBadDate);
    }
    return DateTicks(year, month, day);
}

std::int64_t CheckedTimeTicks(int hour, int minute, int second) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60) {
        throw ArgumentOutOfRangeException("", kBadTime);
    }
    // The cast makes the whole sum 64-bit before it is scaled to ticks.
    return (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _data(Pack(ticks, kind)) {
    // The test reads the parameter, not the stored word: Pack masks the ticks to 62 bits, so an
    // out-of-range count would no longer show there.
    if (ticks < 0 || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
    if (static_cast<int>(kind) < 0 || static_cast<int>(kind) > 2) {
        throw ArgumentException("Invalid DateTimeKind value. (Parameter 'kind')");
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(CheckedDateTicks(year, month, day), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(CheckedDateTicks(year, month, day) + CheckedTimeTicks(hour, minute, second), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(
          CheckedDateTicks(year, month, day) + CheckedTimeTicks(hour, minute, second) +
              [&] {
                  // Checked in a lambda because a delegating constructor has no place for
                  // statements before the call.
                  if (millisecond < 0 || millisecond >= 1000) {
                      throw ArgumentOutOfRangeException("millisecond",
                                                        "Valid values are between 0 and 999, inclusive.");
                  }
                  return static_cast<std::int64_t>(millisecond) * TimeSpan::TicksPerMillisecond;
              }(),
          kind) {}

DateTime DateTime::UtcNow() {
    // The kind is forced to Utc whatever the source returned, since ToLocalTime in Now depends on
    // it.
    return SpecifyKind(ClockSource::Current()->UtcNow(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::Year() const noexcept {
    return SplitDate(Ticks()).year;
}
int DateTime::Month() const noexcept {
    return SplitDate(Ticks()).month;
}
int DateTime::Day() const noexcept {
    return SplitDate(Ticks()).day;
}
int DateTime::DayOfYear() const noexcept {
    return SplitDate(Ticks()).dayOfYear;
}

DateTime DateTime::Date() const noexcept {
    // Rounding down to a whole day cannot leave the valid range, so no check is needed.
    return DateTime(RawTag{}, Ticks() - Ticks() % kTicksPerDay, Kind());
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // Compares against the room left on either side instead of adding first, because the sum could
    // overflow for a huge value.
    if (value > MaxTicks - Ticks() || value < -Ticks()) {
        throw ArgumentOutOfRangeException("value", kBadArithmetic);
    }
    return DateTime(RawTag{}, Ticks() + value, Kind());
}

DateTime DateTime::Subtract(TimeSpan value) const {
    std::int64_t ticks = 0;
    // Subtracts directly instead of adding the negated span, as the smallest 64-bit value has no
    // negation.
    if (__builtin_sub_overflow(Ticks(), value.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException("t", kBadArithmetic);
    }
    return DateTime(RawTag{}, ticks, Kind());
}

namespace {

DateTime AddScaled(const DateTime& d, double value, std::int64_t millisPerUnit) {
    if (std::isnan(value)) {
        throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
    }
    // Adding half a millisecond away from zero makes the later truncation round to nearest: 1.0006
    // seconds is 1000.6, then 1001.1, then 1001 ms; -1.0006 gives -1001.
    double millis = value * static_cast<double>(millisPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Also stops the infinities, and keeps both the cast to an integer and the multiplication into
    // ticks within 64 bits.
    if (millis <= -static_cast<double>(kMaxMillis) || millis >= static_cast<double>(kMaxMillis)) {
        throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
    }
    return d.AddTicks(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

} // namespace

DateTime DateTime::AddDays(double value) const {
    return AddScaled(*this, value, 86400000);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(*this, value, 3600000);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(*this, value, 60000);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(*this, value, 1000);
}
DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(*this, value, 1);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) {
        throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    }
    DateParts d = SplitDate(Ticks());
    int y = d.year;
    int m = d.month;
    // Months are counted from zero here, so January is 0 and a negative i lies in an earlier year.
    int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // Integer division truncates toward zero, so negative counts need their own formula.
        // January 2024 minus one month has i = -1, giving month 12 and year 2023; minus twelve has
        // i = -12, giving month 1 and year 2023.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    // Comes before DaysInMonth, which would otherwise report the error against its own year
    // parameter.
    if (y < 1 || y > 9999) {
        throw ArgumentOutOfRangeException("months", kBadArithmetic);
    }
    int day = d.day;
    int days = DaysInMonth(y, m);
    if (day > days) {
        day = days;
    }
    // The remainder of the original ticks carries the time of day over unchanged.
    return DateTime(RawTag{}, DateTicks(y, m, day) + Ticks() % kTicksPerDay, Kind());
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) {
        throw ArgumentOutOfRangeException("years", "Years value must be between +/-10000.");
    }
    DateParts d = SplitDate(Ticks());
    int y = d.year + years;
    if (y < 1 || y > 9999) {
        throw ArgumentOutOfRangeException("years", kBadArithmetic);
    }
    int day = d.day;
    // February 29 is the only day another year can lack: 2024-02-29 plus one year is 2025-02-28,
    // plus four stays on the 29th.
    if (d.month == 2 && day == 29 && !LeapYear(y)) {
        day = 28;
    }
    return DateTime(RawTag{}, DateTicks(y, d.month, day) + Ticks() % kTicksPerDay, Kind());
}

DateTime DateTime::SpecifyKind(const DateTime& value, DateTimeKind kind) noexcept {
    // Only the label changes; the ticks are not shifted between zones.
    return DateTime(RawTag{}, value.Ticks(), kind);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    }
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    }
    const int* days = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // The tables hold running totals, so neighbouring entries differ by one month's length: for
    // February 59 - 31 = 28, or 60 - 31 = 29 in a leap year.
    return days[month] - days[month - 1];
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    }
    return LeapYear(year);
}

} // namespace Platform
// Ticks and kind share one 64-bit word; a further data member would stop the build here.
static_assert(sizeof(Platform::DateTime) == sizeof(std::uint64_t), "a date fits a boxed value inline");
