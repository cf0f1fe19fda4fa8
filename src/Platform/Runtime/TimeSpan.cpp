/*
 * Converts durations between a signed 64-bit tick count and component values, doubles and text.
 * Results computed in floating point all pass through FromDoubleTicks, which checks the range
 * before the cast to an integer. Formatting first splits the count into a sign, whole days and the
 * ticks left in the day, then prints a standard layout or walks a custom format. Parse and
 * TryParse share ParseText, which reports a status instead of throwing, so one turns failure into
 * an exception and the other into false.
 */
#include "Platform/Runtime/TimeSpan.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/FormatText.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Platform/Runtime/Text.h"

#include <cmath>

namespace Platform {

namespace {

using Detail::AppendDigits;
using Detail::AppendFraction;
using Detail::AppendQuoted;
using Detail::EscapedChar;
using Detail::PercentFormat;
using Detail::RepeatCount;

const char* const kTooLong = "TimeSpan overflowed because the duration is too long.";
const char* const kBadFormat = "Input string was not in a correct format.";

// Casting a double outside the int64 range is undefined behaviour, so every rejected value must be
// caught before the last line. The cast drops the fraction: 1.9 gives 1 and -1.9 gives -1. Exactly
// -2^63 passes the checks and yields MinValue.
TimeSpan FromDoubleTicks(double ticks) {
    // 2^63 is the first double past the range; it still maps to MaxValue, as the managed runtime does.
    constexpr double kLimit = 9223372036854775808.0;
    // NaN compares false with both limits, so it needs its own test.
    if (std::isnan(ticks) || ticks > kLimit || ticks < -kLimit) {
        throw OverflowException(kTooLong);
    }
    // INT64_MAX has no exact double and rounds up to 2^63, so MaxValue.Multiply(1.0) arrives here
    // with this value and must not reach the cast.
    if (ticks == kLimit) {
        return TimeSpan::MaxValue;
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Scales a count of units to ticks: 1.5 with TicksPerSecond gives 15,000,000. Infinity is not
// caught here; it stays infinite through the product and ends as the OverflowException of
// FromDoubleTicks.
TimeSpan Interval(double value, std::int64_t scale) {
    if (std::isnan(value)) {
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    }
    return FromDoubleTicks(value * static_cast<double>(scale));
}

// A tick count as sign and magnitude, so the formatters divide only non-negative numbers and print
// the sign separately.
struct Parts {
    bool negative = false;
    std::uint64_t days = 0;
    std::int64_t time = 0; // ticks within the day
};

Parts Split(std::int64_t ticks) {
    Parts p;
    p.negative = ticks < 0;
    // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude 2^63 does not fit
    // a signed 64-bit integer.
    std::uint64_t magnitude =
        p.negative ? ~static_cast<std::uint64_t>(ticks) + 1 : static_cast<std::uint64_t>(ticks);
    p.days = magnitude / TimeSpan::TicksPerDay;
    p.time = static_cast<std::int64_t>(magnitude % TimeSpan::TicksPerDay);
    return p;
}

// For 1 day, 2 hours, 3 minutes and 4.5 seconds, 'c' gives 1.02:03:04.5000000, 'g' gives
// 1:2:03:04.5 and 'G' gives 1:02:03:04.5000000. Any kind other than 'c' and 'g' takes the 'G'
// layout, which prints the days even when they are zero.
std::string FormatStandard(std::int64_t ticks, char kind) {
    Parts p = Split(ticks);
    std::string out;
    if (p.negative) {
        out.push_back('-');
    }
    const std::int64_t hours = p.time / TimeSpan::TicksPerHour;
    const std::int64_t minutes = p.time / TimeSpan::TicksPerMinute % 60;
    const std::int64_t seconds = p.time / TimeSpan::TicksPerSecond % 60;
    std::int64_t fraction = p.time % TimeSpan::TicksPerSecond;
    if (kind == 'c') {
        if (p.days != 0) {
            out += std::to_string(p.days);
            out.push_back('.');
        }
        AppendDigits(out, hours, 2);
    } else if (kind == 'g') {
        if (p.days != 0) {
            out += std::to_string(p.days);
            out.push_back(':');
        }
        AppendDigits(out, hours, 1);
    } else {
        out += std::to_string(p.days);
        out.push_back(':');
        AppendDigits(out, hours, 2);
    }
    out.push_back(':');
    AppendDigits(out, minutes, 2);
    out.push_back(':');
    AppendDigits(out, seconds, 2);
    if (kind == 'G' || fraction != 0) {
        int digits = 7;
        if (kind == 'g') {
            // The fraction is nonzero whenever 'g' gets here; a zero would loop forever. Each
            // dropped zero also narrows the width, so 500,000 ticks become 5 in two digits and
            // print as .05, not .5.
            while (fraction % 10 == 0) {
                fraction /= 10;
                --digits;
            }
        }
        out.push_back('.');
        AppendDigits(out, fraction, digits);
    }
    return out;
}

// Appends to out as it goes, so text written before a bad specifier stays there when this throws;
// ToString passes a local string that is then discarded. Each case sets length to the format
// characters it used, which moves the loop on.
void FormatCustom(std::string& out, const Parts& p, std::string_view format) {
    const std::int64_t hours = p.time / TimeSpan::TicksPerHour;
    const std::int64_t minutes = p.time / TimeSpan::TicksPerMinute % 60;
    const std::int64_t seconds = p.time / TimeSpan::TicksPerSecond % 60;
    const std::int64_t fraction = p.time % TimeSpan::TicksPerSecond;
    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        std::size_t length = 1;
        switch (ch) {
        case 'h':
        case 'm':
        case 's': {
            int count = RepeatCount(format, i);
            if (count > 2) {
                throw FormatException(kBadFormat);
            }
            AppendDigits(out, ch == 'h' ? hours : (ch == 'm' ? minutes : seconds), count);
            length = static_cast<std::size_t>(count);
            break;
        }
        case 'd': {
            int count = RepeatCount(format, i);
            // Eight digits hold the largest possible day count, 10675199. The count is only a
            // minimum width: 5 days print as 005 with ddd, and 12345 days print in full with dd.
            if (count > 8) {
                throw FormatException(kBadFormat);
            }
            out += [&] {
                std::string digits = std::to_string(p.days);
                if (static_cast<int>(digits.size()) < count) {
                    digits.insert(0, static_cast<std::size_t>(count) - digits.size(), '0');
                }
                return digits;
            }();
            length = static_cast<std::size_t>(count);
            break;
        }
        case 'f':
        case 'F': {
            int count = RepeatCount(format, i);
            AppendFraction(out, fraction, count, ch == 'F');
            length = static_cast<std::size_t>(count);
            break;
        }
        case '\'':
        case '"':
            length = AppendQuoted(out, format, i);
            break;
        case '%':
            // The specifier after the percent sign is formatted by a nested call on the same
            // parts, and both characters are then skipped.
            FormatCustom(out, p, PercentFormat(format, i));
            length = 2;
            break;
        case '\\':
            out.push_back(EscapedChar(format, i));
            length = 2;
            break;
        default:
            // Separators are not literals by themselves: hh:mm ends here at the colon, which has
            // to be quoted or escaped with a backslash.
            throw FormatException(kBadFormat);
        }
        i += length;
    }
}

enum class ParseStatus { Ok, Format, Overflow };

struct Number {
    std::uint64_t value = 0;
    // Counts leading zeros too, which lets a fraction of 05 be told from 5, and keeps counting
    // after value stops growing.
    int digits = 0;
};

// Reads up to five numbers and the separators between them, then lets the separators alone decide
// what each number means. "1.02:03:04.5" has the shape ".::." and gives 937,845,000,000 ticks. The
// output is written only when the result is Ok.
ParseStatus ParseText(std::string_view text, std::int64_t& ticks) {
    const std::string_view s = Text::Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    Number numbers[5];
    char separators[4] = {};
    int count = 0;
    bool tooLong = false;
    while (true) {
        // Each number needs at least one digit, which rejects empty text, a lone minus sign, a
        // trailing separator and two separators in a row.
        if (count == 5 || i >= s.size() || s[i] < '0' || s[i] > '9') {
            return ParseStatus::Format;
        }
        Number& n = numbers[count];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Eighteen digits fit in 64 bits without wrapping. A longer number is only noted here,
            // so that a bad shape is still reported as Format rather than Overflow.
            if (n.digits < 18) {
                n.value = n.value * 10 + static_cast<std::uint64_t>(s[i] - '0');
            } else {
                tooLong = true;
            }
            ++n.digits;
            ++i;
        }
        ++count;
        if (i == s.size()) {
            break;
        }
        // Text after a fifth number is refused here, which also keeps the index into separators at
        // 3 or below.
        if ((s[i] != ':' && s[i] != '.') || count == 5) {
            return ParseStatus::Format;
        }
        separators[count - 1] = s[i++];
    }
    // The shapes, by their separators.
    std::string_view shape(separators, static_cast<std::size_t>(count - 1));
    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    const Number* fraction = nullptr;
    if (shape.empty()) {
        // A single number means days, so "5" is five days and not five hours.
        days = numbers[0].value;
    } else if (shape == ":" || shape == "::" || shape == "::.") {
        hours = numbers[0].value;
        minutes = numbers[1].value;
        seconds = count > 2 ? numbers[2].value : 0;
        fraction = count > 3 ? &numbers[3] : nullptr;
    } else if (shape == ".:" || shape == ".::" || shape == ".::." || shape == ":::" || shape == ":::.") {
        days = numbers[0].value;
        hours = numbers[1].value;
        minutes = numbers[2].value;
        seconds = count > 3 ? numbers[3].value : 0;
        fraction = count > 4 ? &numbers[4] : nullptr;
    } else {
        return ParseStatus::Format;
    }
    // Components do not carry over: "24:00" is an overflow, not one day. The day limit is the
    // number of whole days in the int64 range, and it keeps the unsigned sum below from wrapping.
    if (tooLong || hours > 23 || minutes > 59 || seconds > 59 || days > 10675199 ||
        (fraction != nullptr && fraction->digits > 7)) {
        return ParseStatus::Overflow;
    }
    std::uint64_t fractionTicks = 0;
    if (fraction != nullptr) {
        fractionTicks = fraction->value;
        // Scales the fraction to seven digits, one per tick position: 05 has value 5 and two
        // digits, so five multiplications give 500,000 ticks.
        for (int k = fraction->digits; k < 7; ++k) {
            fractionTicks *= 10;
        }
    }
    std::uint64_t total = days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                          minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond +
                          fractionTicks;
    // The negative side reaches one tick further, so "-10675199.02:48:05.4775808" parses to
    // MinValue while the same text without the sign overflows.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (total > limit) {
        return ParseStatus::Overflow;
    }
    ticks = negative ? static_cast<std::int64_t>(~total + 1) : static_cast<std::int64_t>(total);
    return ParseStatus::Ok;
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    std::int64_t total =
        static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds;
    // Comparing with the limit divided by the scale keeps the multiplication below from
    // overflowing. The sum itself cannot overflow, because the int components are widened first.
    // Only the total is checked, so 1 hour and -30 minutes make 30 minutes.
    if (total > INT64_MAX / TicksPerSecond || total < INT64_MIN / TicksPerSecond) {
        throw ArgumentOutOfRangeException("", kTooLong);
    }
    _ticks = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : TimeSpan(days, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    std::int64_t totalMilliseconds =
        (static_cast<std::int64_t>(days) * 3600 * 24 + static_cast<std::int64_t>(hours) * 3600 +
         static_cast<std::int64_t>(minutes) * 60 + seconds) *
            1000 +
        milliseconds;
    if (totalMilliseconds > INT64_MAX / TicksPerMillisecond ||
        totalMilliseconds < INT64_MIN / TicksPerMillisecond) {
        throw ArgumentOutOfRangeException("", kTooLong);
    }
    _ticks = totalMilliseconds * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, TicksPerMillisecond);
}

// MaxValue holds a little over 922337203685477 milliseconds; the clamp returns that whole number,
// so the result never passes the limit the millisecond constructor checks against.
double TimeSpan::TotalMilliseconds() const noexcept {
    constexpr double kMax = static_cast<double>(INT64_MAX / TicksPerMillisecond);
    constexpr double kMin = static_cast<double>(INT64_MIN / TicksPerMillisecond);
    double value = static_cast<double>(_ticks) / TicksPerMillisecond;
    return value > kMax ? kMax : (value < kMin ? kMin : value);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_add_overflow(_ticks, other._ticks, &result)) {
        throw OverflowException(kTooLong);
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t result = 0;
    // Zero minus MinValue overflows here, since its result would be 2^63 ticks.
    if (__builtin_sub_overflow(_ticks, other._ticks, &result)) {
        throw OverflowException(kTooLong);
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
    // INT64_MIN is the one value with no positive counterpart.
    if (_ticks == INT64_MIN) {
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::Duration() const {
    if (_ticks == INT64_MIN) {
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value "
            "of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    }
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

TimeSpan TimeSpan::Multiply(double factor) const {
    if (std::isnan(factor)) {
        throw ArgumentException(
            "TimeSpan does not accept floating point Not-a-Number values. (Parameter 'factor')");
    }
    // Rounding must come first because FromDoubleTicks truncates. In the default rounding mode, 5
    // ticks times 0.5 is 2.5 and gives 2, while 3 ticks give 1.5 and also 2. Counts beyond 2^53
    // ticks, about 28.5 years, can lose their lowest digits in the conversion to double.
    return FromDoubleTicks(std::nearbyint(static_cast<double>(_ticks) * factor));
}

TimeSpan TimeSpan::Divide(double divisor) const {
    if (std::isnan(divisor)) {
        throw ArgumentException(
            "TimeSpan does not accept floating point Not-a-Number values. (Parameter 'divisor')");
    }
    // A zero divisor gives infinity, or NaN for a zero duration, and both leave FromDoubleTicks as
    // OverflowException.
    return FromDoubleTicks(std::nearbyint(static_cast<double>(_ticks) / divisor));
}

std::string TimeSpan::ToString() const {
    return FormatStandard(_ticks, 'c');
}

std::string TimeSpan::ToString(std::string_view format) const {
    if (format.empty()) {
        return FormatStandard(_ticks, 'c');
    }
    // A single character is always a standard format, so "h" throws and a lone custom specifier
    // has to be written "%h".
    if (format.size() == 1) {
        switch (format[0]) {
        case 'c':
        case 't':
        case 'T':
            return FormatStandard(_ticks, 'c');
        case 'g':
            return FormatStandard(_ticks, 'g');
        case 'G':
            return FormatStandard(_ticks, 'G');
        default:
            throw FormatException(kBadFormat);
        }
    }
    std::string out;
    FormatCustom(out, Split(_ticks), format);
    return out;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    std::int64_t ticks = 0;
    switch (ParseText(text, ticks)) {
    case ParseStatus::Ok:
        return TimeSpan(ticks);
    case ParseStatus::Overflow:
        throw OverflowException(
            "The TimeSpan string '" + std::string(text) +
            "' could not be parsed because at least one of the numeric components is out of "
            "range or contains too many digits.");
    case ParseStatus::Format:
        break;
    }
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    std::int64_t ticks = 0;
    if (ParseText(text, ticks) != ParseStatus::Ok) {
        // On failure the caller's previous value is replaced by zero, whether the shape or the
        // range was wrong.
        result = TimeSpan();
        return false;
    }
    result = TimeSpan(ticks);
    return true;
}

} // namespace Platform
