#pragma once

#include "Platform/Runtime/TimeSpan.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

// How parsing settles the kind; the values are the managed runtime's flags.
enum class DateTimeStyles : unsigned {
    None = 0,
    // A time with a zone designator ends up in UTC (kind Utc) rather than local time.
    AdjustToUniversal = 16,
    // A time without a designator is taken as local / as UTC.
    AssumeLocal = 32,
    AssumeUniversal = 64,
    // "Z" gives kind Utc, an offset gives local time, no designator gives Unspecified.
    RoundtripKind = 128,
};

constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(DateTimeStyles styles, DateTimeStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

// A date and time in 100-ns ticks since 0001-01-01T00:00:00 with a kind, as in the managed runtime.
// Comparison and arithmetic look at the ticks only, never at the kind. Local time and "now" come from
// ClockSource::Current(). Every text is invariant culture.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3155378975999999999;

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;

    constexpr DateTime() = default;
    // ArgumentOutOfRangeException outside 0..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // ArgumentOutOfRangeException for a date or time that does not exist.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    constexpr std::int64_t Ticks() const noexcept { return static_cast<std::int64_t>(_data & TicksMask); }
    constexpr DateTimeKind Kind() const noexcept { return static_cast<DateTimeKind>(_data >> KindShift); }
    int Year() const noexcept;
    int Month() const noexcept;
    int Day() const noexcept;
    int Hour() const noexcept { return static_cast<int>(Ticks() / TimeSpan::TicksPerHour % 24); }
    int Minute() const noexcept { return static_cast<int>(Ticks() / TimeSpan::TicksPerMinute % 60); }
    int Second() const noexcept { return static_cast<int>(Ticks() / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const noexcept {
        return static_cast<int>(Ticks() / TimeSpan::TicksPerMillisecond % 1000);
    }
    Platform::DayOfWeek DayOfWeek() const noexcept {
        return static_cast<Platform::DayOfWeek>((Ticks() / TimeSpan::TicksPerDay + 1) % 7);
    }
    int DayOfYear() const noexcept;
    // Midnight of the same day, same kind.
    DateTime Date() const noexcept;
    TimeSpan TimeOfDay() const noexcept { return TimeSpan(Ticks() % TimeSpan::TicksPerDay); }

    // ArgumentOutOfRangeException when the result leaves MinValue..MaxValue; the kind is kept.
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime Subtract(TimeSpan value) const;
    TimeSpan Subtract(const DateTime& value) const noexcept { return TimeSpan(Ticks() - value.Ticks()); }
    DateTime AddTicks(std::int64_t value) const;
    // Rounded to the nearest millisecond (the managed runtime up to .NET 6).
    DateTime AddDays(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMilliseconds(double value) const;
    // The day is clamped to the target month's length (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    friend DateTime operator+(const DateTime& d, TimeSpan t) { return d.Add(t); }
    friend DateTime operator-(const DateTime& d, TimeSpan t) { return d.Subtract(t); }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) noexcept { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan t) { return *this = Add(t); }
    DateTime& operator-=(TimeSpan t) { return *this = Subtract(t); }

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) noexcept {
        return a.Ticks() == b.Ticks();
    }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) noexcept {
        return a.Ticks() <=> b.Ticks();
    }
    static constexpr int Compare(const DateTime& a, const DateTime& b) noexcept {
        return a.Ticks() < b.Ticks() ? -1 : (a.Ticks() > b.Ticks() ? 1 : 0);
    }

    static DateTime SpecifyKind(const DateTime& value, DateTimeKind kind) noexcept;
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    // Local and Unspecified values are taken as local time; out-of-range results clamp to Min/MaxValue.
    DateTime ToUniversalTime() const;
    // Utc and Unspecified values are taken as UTC.
    DateTime ToLocalTime() const;

    // The managed runtime's 64-bit form for storage: ticks and kind, local times as their UTC ticks.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t dateData);

    // "G" in the invariant culture: "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Standard: "O"/"o" (round trip), "s", "u", "R"/"r" (RFC 1123, local converted to UTC), "U", "d", "D",
    // "f", "F", "g", "G", "t", "T", "M"/"m", "Y"/"y". Custom: yyyy yy y MM M MMM MMMM dd d ddd dddd HH H hh
    // h mm m ss s f..fffffff F..FFFFFFF tt t K z zz zzz g, ':' and '/', quoted literals and backslash
    // escapes.
    std::string ToString(std::string_view format) const;

    // ISO 8601 ("2024-01-02", "2024-01-02T03:04[:05[.1234567]]", 'T' or a space, then "Z" or an offset
    // "+02:00"/"+0200"/"+02"), the invariant "MM/dd/yyyy[ HH:mm[:ss]][ AM|PM]" and RFC 1123. With the
    // default styles, as the managed runtime's Parse: a "Z" or an offset converts to local time (kind Local),
    // no designator gives Unspecified.
    static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParse(std::string_view text, DateTime& result,
                         DateTimeStyles styles = DateTimeStyles::None);
    // Parse with RoundtripKind: "Z" gives Utc, an offset gives local time (Local), none Unspecified.
    static DateTime ParseRoundtrip(std::string_view text) {
        return Parse(text, DateTimeStyles::RoundtripKind);
    }
    static bool TryParseRoundtrip(std::string_view text, DateTime& result) {
        return TryParse(text, result, DateTimeStyles::RoundtripKind);
    }
    // The text must match the format (custom, or a standard letter) exactly; FormatException otherwise,
    // for an empty, unknown or malformed format too. As in the managed runtime, "r"/"R", "u" and quoted
    // text such as 'GMT' or 'Z' name no zone: the clock time is taken as written (kind Unspecified unless
    // the styles say otherwise). Only "z", "K" and the "U" pattern carry a zone.
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               DateTimeStyles styles = DateTimeStyles::None);
    // False for every text or format ParseExact refuses; only styles that cannot be combined throw
    // (ArgumentException, as in Parse).
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                              DateTimeStyles styles = DateTimeStyles::None);
    // "Tue, 02 Jan 2024 03:04:05 GMT" as a Utc value.
    static DateTime ParseRfc1123(std::string_view text);
    static bool TryParseRfc1123(std::string_view text, DateTime& result);

    // Hashes the ticks only, as equality does.
    std::size_t GetHashCode() const noexcept {
        return static_cast<std::size_t>(
            static_cast<std::uint32_t>(Ticks()) ^
            static_cast<std::uint32_t>(static_cast<std::uint64_t>(Ticks()) >> 32));
    }

private:
    struct RawTag {};
    constexpr DateTime(RawTag, std::int64_t ticks, DateTimeKind kind) noexcept : _data(Pack(ticks, kind)) {}

    // The ticks in the low 62 bits and the kind in the top two, as the format this mirrors keeps them: one
    // word, so that a date is held inline wherever a value is boxed (the bus's answers).
    static constexpr int KindShift = 62;
    static constexpr std::uint64_t TicksMask = (std::uint64_t{1} << KindShift) - 1;
    static constexpr std::uint64_t Pack(std::int64_t ticks, DateTimeKind kind) noexcept {
        return (static_cast<std::uint64_t>(ticks) & TicksMask) |
               (static_cast<std::uint64_t>(kind) << KindShift);
    }
    std::uint64_t _data = 0;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{RawTag{}, DateTime::MaxTicks, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::UnixEpoch{RawTag{}, 621355968000000000, DateTimeKind::Utc};

} // namespace Platform

template <>
struct std::hash<Platform::DateTime> {
    std::size_t operator()(const Platform::DateTime& d) const noexcept { return d.GetHashCode(); }
};
