#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// A signed duration in 100-nanosecond ticks, with the managed runtime's arithmetic and texts.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) noexcept : _ticks(ticks) {}
    // ArgumentOutOfRangeException when the total is out of range; components may be negative or large.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds);

    // value x ticks-per-unit, truncated toward zero to a whole tick (the managed runtime from Core 3.0 on,
    // e.g. .NET 6: no rounding to milliseconds). NaN throws ArgumentException, out of range
    // OverflowException.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(std::int64_t value) noexcept { return TimeSpan(value); }

    constexpr std::int64_t Ticks() const noexcept { return _ticks; }
    // Components carry the sign of the whole value.
    constexpr int Days() const noexcept { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const noexcept { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const noexcept { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const noexcept { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const noexcept {
        return static_cast<int>((_ticks / TicksPerMillisecond) % 1000);
    }
    double TotalDays() const noexcept { return static_cast<double>(_ticks) / TicksPerDay; }
    double TotalHours() const noexcept { return static_cast<double>(_ticks) / TicksPerHour; }
    double TotalMinutes() const noexcept { return static_cast<double>(_ticks) / TicksPerMinute; }
    double TotalSeconds() const noexcept { return static_cast<double>(_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const noexcept;

    // OverflowException when the result is out of range.
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;
    // The absolute value.
    TimeSpan Duration() const;
    // Rounded to the nearest tick (half to even).
    TimeSpan Multiply(double factor) const;
    TimeSpan Divide(double divisor) const;
    double Divide(TimeSpan other) const noexcept {
        return static_cast<double>(_ticks) / static_cast<double>(other._ticks);
    }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+() const noexcept { return *this; }
    friend TimeSpan operator*(TimeSpan a, double factor) { return a.Multiply(factor); }
    friend TimeSpan operator*(double factor, TimeSpan a) { return a.Multiply(factor); }
    friend TimeSpan operator/(TimeSpan a, double divisor) { return a.Divide(divisor); }
    friend double operator/(TimeSpan a, TimeSpan b) noexcept { return a.Divide(b); }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(TimeSpan a, TimeSpan b) noexcept = default;
    static constexpr int Compare(TimeSpan a, TimeSpan b) noexcept {
        return a._ticks < b._ticks ? -1 : (a._ticks > b._ticks ? 1 : 0);
    }

    // "c": [-][d.]hh:mm:ss[.fffffff].
    std::string ToString() const;
    // "c" (also "t", "T"), "g" ([-][d:]h:mm:ss[.FFFFFFF]), "G" ([-]d:hh:mm:ss.fffffff), or a custom format
    // of d..dddddddd, h, hh, m, mm, s, ss, f..fffffff, F..FFFFFFF, '%x', \x and quoted literals (custom
    // formats print no sign). FormatException for anything else.
    std::string ToString(std::string_view format) const;

    // The invariant forms: [ws][-]d[ws], [-][d.]h:m[:s[.f]] and [-]d:h:m:s[.f], fraction up to 7 digits.
    // Parse throws FormatException for a bad shape, OverflowException for a component out of range.
    static TimeSpan Parse(std::string_view text);
    static bool TryParse(std::string_view text, TimeSpan& result);

    std::size_t GetHashCode() const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(_ticks) ^
                                        static_cast<std::uint32_t>(static_cast<std::uint64_t>(_ticks) >> 32));
    }

private:
    std::int64_t _ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

} // namespace Platform

template <>
struct std::hash<Platform::TimeSpan> {
    std::size_t operator()(const Platform::TimeSpan& t) const noexcept { return t.GetHashCode(); }
};
