#include "Platform/Runtime/DateTime.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/FormatText.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Platform/Runtime/Text.h"

#include <climits>
#include <cmath>

namespace Platform {

namespace {

using Detail::AppendDigits;
using Detail::AppendFraction;
using Detail::AppendQuoted;
using Detail::EscapedChar;
using Detail::PercentFormat;
using Detail::RepeatCount;

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t kMaxMillis = 315537897600000; // days to year 10000 x ms per day
constexpr std::int64_t kTicksCeiling = 0x4000000000000000;
constexpr std::uint64_t kLocalMask = 0x8000000000000000;
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFF;
constexpr std::int64_t kMaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kAbbreviatedDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr const char* kAbbreviatedMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* const kBadDate = "Year, Month, and Day parameters describe an un-representable DateTime.";
const char* const kBadTime = "Hour, Minute, and Second parameters describe an un-representable DateTime.";
const char* const kBadArithmetic = "The added or subtracted value results in an un-representable DateTime.";
const char* const kBadFormat = "Input string was not in a correct format.";

bool LeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::int64_t DaysToYear(int year) {
    std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

bool ValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    const int* days = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return day <= days[month] - days[month - 1];
}

std::int64_t DateTicks(int year, int month, int day) {
    const int* days = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return (DaysToYear(year) + days[month - 1] + day - 1) * kTicksPerDay;
}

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
    return (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
}

struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// The 400/100/4/1-year cycles of the Gregorian calendar.
DateParts SplitDate(std::int64_t ticks) {
    std::int64_t n = ticks / kTicksPerDay;
    std::int64_t y400 = n / 146097;
    n -= y400 * 146097;
    std::int64_t y100 = n / 36524;
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * 36524;
    std::int64_t y4 = n / 1461;
    n -= y4 * 1461;
    std::int64_t y1 = n / 365;
    if (y1 == 4) {
        y1 = 3;
    }
    n -= y1 * 365;
    DateParts parts{};
    parts.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    parts.dayOfYear = static_cast<int>(n) + 1;
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    int month = 1;
    while (n >= days[month]) {
        ++month;
    }
    parts.month = month;
    parts.day = static_cast<int>(n) - days[month - 1] + 1;
    return parts;
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

TimeSpan OffsetAtUtc(std::int64_t utcTicks) {
    return ClockSource::Current()->LocalUtcOffset(DateTime(Clamp(utcTicks), DateTimeKind::Utc));
}

// The offset in force at a local wall-clock time: guess with the offset at that reading taken as UTC,
// then ask again at the UTC instant the guess gives.
TimeSpan OffsetAtLocal(std::int64_t localTicks) {
    auto clock = ClockSource::Current();
    TimeSpan guess = clock->LocalUtcOffset(DateTime(Clamp(localTicks), DateTimeKind::Utc));
    return clock->LocalUtcOffset(DateTime(Clamp(localTicks - guess.Ticks()), DateTimeKind::Utc));
}

void AppendOffset(std::string& out, TimeSpan offset, int tokenLength) {
    std::int64_t ticks = offset.Ticks();
    if (ticks >= 0) {
        out.push_back('+');
    } else {
        out.push_back('-');
        ticks = -ticks;
    }
    TimeSpan magnitude(ticks);
    if (tokenLength <= 1) {
        AppendDigits(out, magnitude.Hours(), 1);
        return;
    }
    AppendDigits(out, magnitude.Hours(), 2);
    if (tokenLength >= 3) {
        out.push_back(':');
        AppendDigits(out, magnitude.Minutes(), 2);
    }
}

// The local offset a Local (or Unspecified) value is shown with.
TimeSpan LocalOffsetOf(const DateTime& value) {
    return value.Kind() == DateTimeKind::Utc ? TimeSpan::Zero : OffsetAtLocal(value.Ticks());
}

void FormatCustom(std::string& out, const DateTime& value, std::string_view format) {
    const DateParts date = SplitDate(value.Ticks());
    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        int length = 1;
        switch (ch) {
        case 'g':
            length = RepeatCount(format, i);
            out += "A.D.";
            break;
        case 'h': {
            length = RepeatCount(format, i);
            int hour12 = value.Hour() % 12;
            AppendDigits(out, hour12 == 0 ? 12 : hour12, length > 2 ? 2 : length);
            break;
        }
        case 'H':
        case 'm':
        case 's':
            length = RepeatCount(format, i);
            AppendDigits(out, ch == 'H' ? value.Hour() : (ch == 'm' ? value.Minute() : value.Second()),
                         length > 2 ? 2 : length);
            break;
        case 'f':
        case 'F': {
            length = RepeatCount(format, i);
            const int digits =
                AppendFraction(out, value.Ticks() % TimeSpan::TicksPerSecond, length, ch == 'F');
            if (digits == 0 && !out.empty() && out.back() == '.') {
                // No fraction to show: the point before it goes too.
                out.pop_back();
            }
            break;
        }
        case 't':
            length = RepeatCount(format, i);
            if (length == 1) {
                out.push_back(value.Hour() < 12 ? 'A' : 'P');
            } else {
                out += value.Hour() < 12 ? "AM" : "PM";
            }
            break;
        case 'd':
            length = RepeatCount(format, i);
            if (length <= 2) {
                AppendDigits(out, date.day, length);
            } else {
                const int dow = static_cast<int>(value.DayOfWeek());
                out += length == 3 ? kAbbreviatedDayNames[dow] : kDayNames[dow];
            }
            break;
        case 'M':
            length = RepeatCount(format, i);
            if (length <= 2) {
                AppendDigits(out, date.month, length);
            } else {
                out += length == 3 ? kAbbreviatedMonthNames[date.month - 1] : kMonthNames[date.month - 1];
            }
            break;
        case 'y':
            length = RepeatCount(format, i);
            if (length <= 2) {
                AppendDigits(out, date.year % 100, length);
            } else {
                AppendDigits(out, date.year, length);
            }
            break;
        case 'z':
            length = RepeatCount(format, i);
            AppendOffset(out, LocalOffsetOf(value), length);
            break;
        case 'K':
            if (value.Kind() == DateTimeKind::Utc) {
                out.push_back('Z');
            } else if (value.Kind() == DateTimeKind::Local) {
                AppendOffset(out, OffsetAtLocal(value.Ticks()), 3);
            }
            break;
        case ':':
            out.push_back(':');
            break;
        case '/':
            out.push_back('/');
            break;
        case '\'':
        case '"':
            length = static_cast<int>(AppendQuoted(out, format, i));
            break;
        case '%':
            FormatCustom(out, value, PercentFormat(format, i));
            length = 2;
            break;
        case '\\':
            out.push_back(EscapedChar(format, i));
            length = 2;
            break;
        default:
            out.push_back(ch);
            break;
        }
        i += static_cast<std::size_t>(length);
    }
}

std::string FormatRoundtrip(const DateTime& value) {
    const DateParts date = SplitDate(value.Ticks());
    std::string out;
    out.reserve(33);
    AppendDigits(out, date.year, 4);
    out.push_back('-');
    AppendDigits(out, date.month, 2);
    out.push_back('-');
    AppendDigits(out, date.day, 2);
    out.push_back('T');
    AppendDigits(out, value.Hour(), 2);
    out.push_back(':');
    AppendDigits(out, value.Minute(), 2);
    out.push_back(':');
    AppendDigits(out, value.Second(), 2);
    out.push_back('.');
    AppendDigits(out, value.Ticks() % TimeSpan::TicksPerSecond, 7);
    if (value.Kind() == DateTimeKind::Utc) {
        out.push_back('Z');
    } else if (value.Kind() == DateTimeKind::Local) {
        AppendOffset(out, OffsetAtLocal(value.Ticks()), 3);
    }
    return out;
}

// The invariant culture's patterns behind the standard letters; empty for the ones handled apart.
std::string_view StandardPattern(char letter) {
    switch (letter) {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 'f':
        return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
    case 'U':
        return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M':
        return "MMMM dd";
    case 'r':
    case 'R':
        return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'y':
    case 'Y':
        return "yyyy MMMM";
    default:
        return {};
    }
}

// ---- parsing ----

bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    return pos <= text.size() && text.size() - pos >= word.size() &&
           Text::EqualsIgnoreCase(text.substr(pos, word.size()), word);
}

// What a text said, before the calendar and the zone rules are applied; -1 for "not given".
struct Parsed {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0; // ticks; may reach a whole second after rounding
    int dayOfWeek = -1;
    int timeMark = 0; // 1 AM, 2 PM
    bool hasZone = false;
    bool zoneIsUtc = false; // "Z" or "GMT" in a general text, the "U" pattern
    std::int64_t offsetTicks = 0;
};

struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // '\0' at the end, which a NUL in the text also reads as: matching goes through Match.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Match(char c) {
        if (AtEnd() || text[pos] != c) {
            return false;
        }
        ++pos;
        return true;
    }
    void SkipWhite() {
        while (!AtEnd() && Text::IsWhiteSpace(text[pos])) {
            ++pos;
        }
    }
    // minDigits..maxDigits decimal digits. A value too large for an int reads as INT_MAX, which no field
    // takes (a year token may be any number of letters long).
    bool Digits(int minDigits, int maxDigits, int& value) {
        int count = 0;
        int result = 0;
        while (count < maxDigits && !AtEnd() && text[pos] >= '0' && text[pos] <= '9') {
            const int digit = text[pos] - '0';
            result = result > (INT_MAX - digit) / 10 ? INT_MAX : result * 10 + digit;
            ++pos;
            ++count;
        }
        if (count < minDigits) {
            pos -= static_cast<std::size_t>(count);
            return false;
        }
        value = result;
        return true;
    }
    // A fraction of a second after the point: up to maxDigits digits (at least one), rounded to ticks.
    bool Fraction(int maxDigits, std::int64_t& ticks) {
        std::int64_t value = 0;
        int count = 0;
        int roundDigit = 0;
        while (!AtEnd() && text[pos] >= '0' && text[pos] <= '9' && count < maxDigits) {
            int d = text[pos] - '0';
            if (count < 7) {
                value = value * 10 + d;
            } else if (count == 7) {
                roundDigit = d;
            }
            ++pos;
            ++count;
        }
        if (count == 0) {
            return false;
        }
        for (int k = count; k < 7; ++k) {
            value *= 10;
        }
        ticks = value + (roundDigit >= 5 ? 1 : 0);
        return true;
    }
    // An index into names (case-insensitive, longest match first).
    bool Name(const char* const* names, int count, int& index) {
        int best = -1;
        std::size_t bestLength = 0;
        for (int k = 0; k < count; ++k) {
            std::string_view name(names[k]);
            if (name.size() > bestLength && StartsWithNoCase(text, pos, name)) {
                best = k;
                bestLength = name.size();
            }
        }
        if (best < 0) {
            return false;
        }
        pos += bestLength;
        index = best;
        return true;
    }
    // "+hh:mm", "+hhmm" or "+hh".
    bool Offset(std::int64_t& ticks) {
        std::size_t start = pos;
        char sign = Peek();
        if (sign != '+' && sign != '-') {
            return false;
        }
        ++pos;
        int hours = 0;
        int minutes = 0;
        if (!Digits(2, 2, hours)) {
            pos = start;
            return false;
        }
        if (Match(':')) {
            if (!Digits(2, 2, minutes)) {
                pos = start;
                return false;
            }
        } else {
            Digits(2, 2, minutes);
        }
        if (minutes > 59) {
            pos = start;
            return false;
        }
        ticks = (static_cast<std::int64_t>(hours) * 60 + minutes) * TimeSpan::TicksPerMinute;
        if (sign == '-') {
            ticks = -ticks;
        }
        return true;
    }
};

bool TimeOfDay(Cursor& c, Parsed& p) {
    if (!c.Digits(1, 2, p.hour) || !c.Match(':') || !c.Digits(1, 2, p.minute)) {
        return false;
    }
    if (c.Match(':')) {
        if (!c.Digits(1, 2, p.second)) {
            return false;
        }
        if (c.Peek() == '.' || c.Peek() == ',') {
            ++c.pos;
            if (!c.Fraction(64, p.fraction)) {
                return false;
            }
        }
    }
    return true;
}

bool Zone(Cursor& c, Parsed& p) {
    if (c.Peek() == 'Z' || c.Peek() == 'z') {
        ++c.pos;
        p.hasZone = true;
        p.zoneIsUtc = true;
        return true;
    }
    if (StartsWithNoCase(c.text, c.pos, "GMT") || StartsWithNoCase(c.text, c.pos, "UTC")) {
        c.pos += 3;
        p.hasZone = true;
        p.zoneIsUtc = true;
        std::int64_t extra = 0;
        if (c.Offset(extra)) {
            p.offsetTicks = extra;
            p.zoneIsUtc = extra == 0;
        }
        return true;
    }
    if (c.Offset(p.offsetTicks)) {
        p.hasZone = true;
        return true;
    }
    return false;
}

// "Tue, 02 Jan 2024 03:04:05 GMT" (day name optional).
bool ScanRfc1123(Cursor& c, Parsed& p, bool strict) {
    int dow = -1;
    if (c.Name(kAbbreviatedDayNames, 7, dow)) {
        p.dayOfWeek = dow;
        if (!c.Match(',')) {
            return false;
        }
        c.SkipWhite();
    } else if (strict) {
        return false;
    }
    int month = -1;
    if (!c.Digits(1, 2, p.day)) {
        return false;
    }
    c.SkipWhite();
    if (!c.Name(kAbbreviatedMonthNames, 12, month)) {
        return false;
    }
    p.month = month + 1;
    c.SkipWhite();
    if (!c.Digits(4, 4, p.year)) {
        return false;
    }
    c.SkipWhite();
    if (!c.Digits(2, 2, p.hour) || !c.Match(':') || !c.Digits(2, 2, p.minute) || !c.Match(':') ||
        !c.Digits(2, 2, p.second)) {
        return false;
    }
    c.SkipWhite();
    if (strict) {
        if (!StartsWithNoCase(c.text, c.pos, "GMT")) {
            return false;
        }
        c.pos += 3;
        p.hasZone = true;
        p.zoneIsUtc = true;
        return true;
    }
    return c.AtEnd() || Zone(c, p);
}

// The shapes DateTime.Parse takes here: ISO 8601, the invariant "MM/dd/yyyy ..." and RFC 1123.
// ISO 8601 or the invariant "MM/dd/yyyy ..." from the cursor on.
bool ScanNumeric(Cursor& c, Parsed& p) {
    const std::size_t start = c.pos;
    int first = 0;
    if (!c.Digits(1, 4, first)) {
        return false;
    }
    if (c.pos - start == 4 && c.Match('-')) {
        p.year = first;
        if (!c.Digits(1, 2, p.month) || !c.Match('-') || !c.Digits(1, 2, p.day)) {
            return false;
        }
        if (c.Peek() == 'T' || c.Peek() == 't') {
            ++c.pos;
            if (!TimeOfDay(c, p)) {
                return false;
            }
        } else if (c.Peek() == ' ') {
            c.SkipWhite();
            if (!c.AtEnd() && c.Peek() >= '0' && c.Peek() <= '9' && !TimeOfDay(c, p)) {
                return false;
            }
        }
    } else if (c.pos - start <= 2 && c.Match('/')) {
        p.month = first;
        if (!c.Digits(1, 2, p.day) || !c.Match('/') || !c.Digits(4, 4, p.year)) {
            return false;
        }
        c.SkipWhite();
        if (!c.AtEnd() && c.Peek() >= '0' && c.Peek() <= '9') {
            if (!TimeOfDay(c, p)) {
                return false;
            }
            c.SkipWhite();
            if (StartsWithNoCase(c.text, c.pos, "AM") || StartsWithNoCase(c.text, c.pos, "PM")) {
                p.timeMark = Text::ToLowerAscii(c.Peek()) == 'a' ? 1 : 2;
                c.pos += 2;
            }
        }
    } else {
        return false;
    }
    c.SkipWhite();
    return c.AtEnd() || Zone(c, p);
}

// The shapes DateTime.Parse takes here: ISO 8601, the invariant "MM/dd/yyyy ..." and RFC 1123 (its day
// name optional).
bool ScanGeneral(std::string_view text, Parsed& p) {
    Cursor c{text};
    c.SkipWhite();
    const std::size_t start = c.pos;
    if (!ScanNumeric(c, p)) {
        p = Parsed{};
        c.pos = start;
        if (!ScanRfc1123(c, p, false)) {
            return false;
        }
    }
    c.SkipWhite();
    return c.AtEnd();
}

bool SetOnce(int& field, int value) {
    if (field != -1 && field != value) {
        return false;
    }
    field = value;
    return true;
}

enum class ExactResult { Match, NoMatch, BadFormat };

// One custom pattern against the whole text. Neither throws nor reads past the text: a bad pattern is
// BadFormat, for Parse to tell from a text that does not match.
ExactResult ScanExact(std::string_view text, std::string_view format, Parsed& p) {
    constexpr ExactResult kNoMatch = ExactResult::NoMatch;
    Cursor c{text};
    std::size_t i = 0;
    int hour = -1, minute = -1, second = -1;
    auto matchLiteral = [&](char ch) {
        if (c.AtEnd() || (ch == ' ' ? !Text::IsWhiteSpace(c.Peek()) : c.Peek() != ch)) {
            return false;
        }
        ++c.pos;
        return true;
    };
    while (i < format.size()) {
        // "%x" is the specifier x on its own, whatever follows it.
        bool single = false;
        if (format[i] == '%') {
            if (i + 1 >= format.size() || format[i + 1] == '%') {
                return ExactResult::BadFormat;
            }
            ++i;
            single = true;
        }
        const char ch = format[i];
        int length = single ? 1 : RepeatCount(format, i);
        std::size_t advance = static_cast<std::size_t>(length);
        int value = 0;
        switch (ch) {
        case 'y':
            if (length <= 2) {
                if (!c.Digits(length == 1 ? 1 : 2, 2, value)) {
                    return kNoMatch;
                }
                value += 2000;
                if (value > 2049) {
                    value -= 100;
                }
            } else if (!c.Digits(length, length, value)) {
                return kNoMatch;
            }
            if (!SetOnce(p.year, value)) {
                return kNoMatch;
            }
            break;
        case 'M':
            if (length <= 2) {
                if (!c.Digits(length, 2, value)) {
                    return kNoMatch;
                }
            } else {
                if (!c.Name(length == 3 ? kAbbreviatedMonthNames : kMonthNames, 12, value)) {
                    return kNoMatch;
                }
                ++value;
            }
            if (!SetOnce(p.month, value)) {
                return kNoMatch;
            }
            break;
        case 'd':
            if (length <= 2) {
                if (!c.Digits(length, 2, value) || !SetOnce(p.day, value)) {
                    return kNoMatch;
                }
            } else if (!c.Name(length == 3 ? kAbbreviatedDayNames : kDayNames, 7, value) ||
                       !SetOnce(p.dayOfWeek, value)) {
                return kNoMatch;
            }
            break;
        case 'h':
        case 'H':
        case 'm':
        case 's': {
            int digits = length > 2 ? 2 : length;
            if (!c.Digits(digits, 2, value)) {
                return kNoMatch;
            }
            int& field = ch == 'm' ? minute : (ch == 's' ? second : hour);
            if (!SetOnce(field, value)) {
                return kNoMatch;
            }
            break;
        }
        case 'f':
        case 'F': {
            if (length > 7) {
                return kNoMatch;
            }
            std::int64_t fraction = 0;
            if (c.Fraction(length, fraction)) {
                p.fraction = fraction;
            } else if (ch == 'f') {
                return kNoMatch;
            }
            break;
        }
        case '.':
            // A point before an 'F' fraction is optional with it.
            if (!c.Match('.')) {
                std::size_t next = i + 1;
                if (next < format.size() && format[next] == 'F') {
                    advance = 1 + static_cast<std::size_t>(RepeatCount(format, next));
                    break;
                }
                return kNoMatch;
            }
            advance = 1;
            break;
        case 't': {
            int mark = 0;
            if (length == 1) {
                char t = Text::ToLowerAscii(c.Peek());
                mark = t == 'a' ? 1 : (t == 'p' ? 2 : 0);
                if (mark == 0) {
                    return kNoMatch;
                }
                ++c.pos;
            } else {
                if (StartsWithNoCase(c.text, c.pos, "AM")) {
                    mark = 1;
                } else if (StartsWithNoCase(c.text, c.pos, "PM")) {
                    mark = 2;
                } else {
                    return kNoMatch;
                }
                c.pos += 2;
            }
            p.timeMark = mark;
            break;
        }
        case 'z': {
            char sign = c.Peek();
            if (sign != '+' && sign != '-') {
                return kNoMatch;
            }
            ++c.pos;
            int hours = 0, minutes = 0;
            if (!c.Digits(length == 1 ? 1 : 2, 2, hours)) {
                return kNoMatch;
            }
            if (length >= 3) {
                c.Match(':');
                if (!c.Digits(2, 2, minutes) || minutes > 59) {
                    return kNoMatch;
                }
            }
            p.hasZone = true;
            p.offsetTicks = (static_cast<std::int64_t>(hours) * 60 + minutes) * TimeSpan::TicksPerMinute;
            if (sign == '-') {
                p.offsetTicks = -p.offsetTicks;
            }
            break;
        }
        case 'K':
            advance = 1;
            if (c.Match('Z')) {
                p.hasZone = true;
                p.zoneIsUtc = true;
            } else if (c.Offset(p.offsetTicks)) {
                p.hasZone = true;
            }
            break;
        case 'g':
            if (StartsWithNoCase(c.text, c.pos, "A.D.")) {
                c.pos += 4;
            } else if (StartsWithNoCase(c.text, c.pos, "AD")) {
                c.pos += 2;
            } else {
                return kNoMatch;
            }
            break;
        case '\'':
        case '"': {
            // Quoted text is only text: 'GMT' in "r" and 'Z' in "u" name no zone, as in the managed
            // runtime's DateTime.
            std::string literal;
            advance = Detail::TryAppendQuoted(literal, format, i);
            if (advance == 0) {
                return ExactResult::BadFormat;
            }
            for (char l : literal) {
                if (!matchLiteral(l)) {
                    return kNoMatch;
                }
            }
            break;
        }
        case '\\':
            if (i + 1 >= format.size()) {
                return ExactResult::BadFormat;
            }
            if (!matchLiteral(format[i + 1])) {
                return kNoMatch;
            }
            advance = 2;
            break;
        default:
            advance = 1;
            if (!matchLiteral(ch)) {
                return kNoMatch;
            }
            break;
        }
        i += advance;
    }
    if (!c.AtEnd()) {
        return kNoMatch;
    }
    p.hour = hour < 0 ? 0 : hour;
    p.minute = minute < 0 ? 0 : minute;
    p.second = second < 0 ? 0 : second;
    return ExactResult::Match;
}

void CheckStyles(DateTimeStyles styles) {
    const bool roundtrip = HasFlag(styles, DateTimeStyles::RoundtripKind);
    const bool assumeLocal = HasFlag(styles, DateTimeStyles::AssumeLocal);
    const bool assumeUniversal = HasFlag(styles, DateTimeStyles::AssumeUniversal);
    if ((assumeLocal && assumeUniversal) ||
        (roundtrip &&
         (assumeLocal || assumeUniversal || HasFlag(styles, DateTimeStyles::AdjustToUniversal)))) {
        throw ArgumentException(
            "The DateTimeStyles values AssumeLocal, AssumeUniversal, AdjustToUniversal and "
            "RoundtripKind cannot be combined that way. (Parameter 'styles')");
    }
}

// Calendar checks, missing parts from today's date, then the zone rules of the managed runtime.
bool Finish(Parsed p, DateTimeStyles styles, DateTime& result) {
    if (p.year == -1 || p.month == -1 || p.day == -1) {
        const DateTime today = DateTime::Now();
        if (p.month == -1 && p.day == -1) {
            if (p.year == -1) {
                p.year = today.Year();
                p.month = today.Month();
                p.day = today.Day();
            } else {
                p.month = 1;
                p.day = 1;
            }
        } else {
            if (p.year == -1) {
                p.year = today.Year();
            }
            if (p.month == -1) {
                p.month = 1;
            }
            if (p.day == -1) {
                p.day = 1;
            }
        }
    }
    if (p.timeMark != 0) {
        if (p.hour > 12) {
            return false;
        }
        if (p.timeMark == 1 && p.hour == 12) {
            p.hour = 0;
        } else if (p.timeMark == 2 && p.hour < 12) {
            p.hour += 12;
        }
    }
    if (!ValidDate(p.year, p.month, p.day) || p.hour > 23 || p.minute > 59 || p.second > 59) {
        return false;
    }
    std::int64_t ticks =
        DateTicks(p.year, p.month, p.day) +
        (static_cast<std::int64_t>(p.hour) * 3600 + p.minute * 60 + p.second) * TimeSpan::TicksPerSecond +
        p.fraction;
    if (ticks > DateTime::MaxTicks) {
        return false;
    }
    if (p.dayOfWeek != -1 && static_cast<int>((ticks / kTicksPerDay + 1) % 7) != p.dayOfWeek) {
        return false;
    }
    const bool adjustToUniversal = HasFlag(styles, DateTimeStyles::AdjustToUniversal);
    if (!p.hasZone) {
        if (HasFlag(styles, DateTimeStyles::AssumeLocal)) {
            if (!adjustToUniversal) {
                result = DateTime(ticks, DateTimeKind::Local);
                return true;
            }
            p.hasZone = true;
            p.offsetTicks = OffsetAtLocal(ticks).Ticks();
        } else if (HasFlag(styles, DateTimeStyles::AssumeUniversal)) {
            if (adjustToUniversal) {
                result = DateTime(ticks, DateTimeKind::Utc);
                return true;
            }
            p.hasZone = true;
            p.offsetTicks = 0;
        } else {
            result = DateTime(ticks, DateTimeKind::Unspecified);
            return true;
        }
    }
    if (p.offsetTicks < -kMaxOffsetTicks || p.offsetTicks > kMaxOffsetTicks) {
        return false;
    }
    if (HasFlag(styles, DateTimeStyles::RoundtripKind) && p.zoneIsUtc) {
        result = DateTime(ticks, DateTimeKind::Utc);
        return true;
    }
    const std::int64_t utc = ticks - p.offsetTicks;
    if (utc < 0 || utc > DateTime::MaxTicks) {
        return false;
    }
    if (adjustToUniversal) {
        result = DateTime(utc, DateTimeKind::Utc);
        return true;
    }
    const std::int64_t local = utc + OffsetAtUtc(utc).Ticks();
    if (local < 0 || local > DateTime::MaxTicks) {
        return false;
    }
    result = DateTime(local, DateTimeKind::Local);
    return true;
}

[[noreturn]] void ThrowNotADate(std::string_view text) {
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

ExactResult TryExact(std::string_view text, std::string_view format, DateTimeStyles styles,
                     DateTime& result) {
    CheckStyles(styles);
    if (format.empty()) {
        return ExactResult::BadFormat;
    }
    Parsed p;
    std::string_view pattern = format;
    if (format.size() == 1) {
        pattern = StandardPattern(format[0]);
        if (pattern.empty()) {
            return ExactResult::BadFormat;
        }
    }
    if (ExactResult scanned = ScanExact(text, pattern, p); scanned != ExactResult::Match) {
        return scanned;
    }
    if (format == "U") {
        // Written in UTC: read back as UTC.
        p.hasZone = true;
        p.zoneIsUtc = true;
    }
    return Finish(p, styles, result) ? ExactResult::Match : ExactResult::NoMatch;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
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
                  if (millisecond < 0 || millisecond >= 1000) {
                      throw ArgumentOutOfRangeException("millisecond",
                                                        "Valid values are between 0 and 999, inclusive.");
                  }
                  return static_cast<std::int64_t>(millisecond) * TimeSpan::TicksPerMillisecond;
              }(),
          kind) {}

DateTime DateTime::UtcNow() {
    return SpecifyKind(ClockSource::Current()->UtcNow(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::Year() const noexcept {
    return SplitDate(_ticks).year;
}
int DateTime::Month() const noexcept {
    return SplitDate(_ticks).month;
}
int DateTime::Day() const noexcept {
    return SplitDate(_ticks).day;
}
int DateTime::DayOfYear() const noexcept {
    return SplitDate(_ticks).dayOfYear;
}

DateTime DateTime::Date() const noexcept {
    return DateTime(RawTag{}, _ticks - _ticks % kTicksPerDay, _kind);
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    if (value > MaxTicks - _ticks || value < -_ticks) {
        throw ArgumentOutOfRangeException("value", kBadArithmetic);
    }
    return DateTime(RawTag{}, _ticks + value, _kind);
}

DateTime DateTime::Subtract(TimeSpan value) const {
    std::int64_t ticks = 0;
    if (__builtin_sub_overflow(_ticks, value.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException("t", kBadArithmetic);
    }
    return DateTime(RawTag{}, ticks, _kind);
}

namespace {

DateTime AddScaled(const DateTime& d, double value, std::int64_t millisPerUnit) {
    if (std::isnan(value)) {
        throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
    }
    double millis = value * static_cast<double>(millisPerUnit) + (value >= 0 ? 0.5 : -0.5);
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
    DateParts d = SplitDate(_ticks);
    int y = d.year;
    int m = d.month;
    int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999) {
        throw ArgumentOutOfRangeException("months", kBadArithmetic);
    }
    int day = d.day;
    int days = DaysInMonth(y, m);
    if (day > days) {
        day = days;
    }
    return DateTime(RawTag{}, DateTicks(y, m, day) + _ticks % kTicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) {
        throw ArgumentOutOfRangeException("years", "Years value must be between +/-10000.");
    }
    DateParts d = SplitDate(_ticks);
    int y = d.year + years;
    if (y < 1 || y > 9999) {
        throw ArgumentOutOfRangeException("years", kBadArithmetic);
    }
    int day = d.day;
    if (d.month == 2 && day == 29 && !LeapYear(y)) {
        day = 28;
    }
    return DateTime(RawTag{}, DateTicks(y, d.month, day) + _ticks % kTicksPerDay, _kind);
}

DateTime DateTime::SpecifyKind(const DateTime& value, DateTimeKind kind) noexcept {
    return DateTime(RawTag{}, value._ticks, kind);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    }
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    }
    const int* days = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    }
    return LeapYear(year);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) {
        return *this;
    }
    return DateTime(RawTag{}, Clamp(_ticks - OffsetAtLocal(_ticks).Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(RawTag{}, Clamp(_ticks + OffsetAtUtc(_ticks).Ticks()), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    if (_kind == DateTimeKind::Local) {
        std::int64_t stored = _ticks - OffsetAtLocal(_ticks).Ticks();
        if (stored < 0) {
            stored += kTicksCeiling;
        }
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kLocalMask);
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) |
                                     (static_cast<std::uint64_t>(_kind) << 62));
}

DateTime DateTime::FromBinary(std::int64_t dateData) {
    const auto raw = static_cast<std::uint64_t>(dateData);
    const char* const kBadBinary =
        "The binary data must result in a DateTime with ticks between "
        "DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks. (Parameter 'dateData')";
    if ((raw & kLocalMask) != 0) {
        auto ticks = static_cast<std::int64_t>(raw & kTicksMask);
        if (ticks > kTicksCeiling - kTicksPerDay) {
            ticks -= kTicksCeiling;
        }
        ticks += OffsetAtUtc(ticks).Ticks();
        if (ticks < 0) {
            ticks += kTicksPerDay;
        }
        if (ticks < 0 || ticks > MaxTicks) {
            throw ArgumentException(kBadBinary);
        }
        return DateTime(RawTag{}, ticks, DateTimeKind::Local);
    }
    auto ticks = static_cast<std::int64_t>(raw & kTicksMask);
    if (ticks > MaxTicks) {
        throw ArgumentException(kBadBinary);
    }
    return DateTime(RawTag{}, ticks, static_cast<DateTimeKind>(raw >> 62));
}

std::string DateTime::ToString() const {
    std::string out;
    FormatCustom(out, *this, "MM/dd/yyyy HH:mm:ss");
    return out;
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) {
        return ToString();
    }
    if (format.size() == 1) {
        const char letter = format[0];
        if (letter == 'o' || letter == 'O') {
            return FormatRoundtrip(*this);
        }
        std::string_view pattern = StandardPattern(letter);
        if (pattern.empty()) {
            throw FormatException(kBadFormat);
        }
        std::string out;
        if (letter == 'r' || letter == 'R') {
            FormatCustom(out, _kind == DateTimeKind::Local ? ToUniversalTime() : *this, pattern);
        } else if (letter == 'U') {
            FormatCustom(out, ToUniversalTime(), pattern);
        } else {
            FormatCustom(out, *this, pattern);
        }
        return out;
    }
    std::string out;
    FormatCustom(out, *this, format);
    return out;
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    DateTime result;
    if (!TryParse(text, result, styles)) {
        ThrowNotADate(text);
    }
    return result;
}

bool DateTime::TryParse(std::string_view text, DateTime& result, DateTimeStyles styles) {
    CheckStyles(styles);
    Parsed p;
    DateTime parsed;
    if (!ScanGeneral(text, p) || !Finish(p, styles, parsed)) {
        result = DateTime();
        return false;
    }
    result = parsed;
    return true;
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeStyles styles) {
    DateTime result;
    switch (TryExact(text, format, styles, result)) {
    case ExactResult::Match:
        return result;
    case ExactResult::BadFormat:
        throw FormatException("Format specifier was invalid.");
    case ExactResult::NoMatch:
        break;
    }
    ThrowNotADate(text);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                             DateTimeStyles styles) {
    DateTime parsed;
    if (TryExact(text, format, styles, parsed) != ExactResult::Match) {
        result = DateTime();
        return false;
    }
    result = parsed;
    return true;
}

DateTime DateTime::ParseRfc1123(std::string_view text) {
    DateTime result;
    if (!TryParseRfc1123(text, result)) {
        ThrowNotADate(text);
    }
    return result;
}

bool DateTime::TryParseRfc1123(std::string_view text, DateTime& result) {
    Parsed p;
    Cursor c{text};
    c.SkipWhite();
    DateTime parsed;
    if (!ScanRfc1123(c, p, true)) {
        result = DateTime();
        return false;
    }
    c.SkipWhite();
    if (!c.AtEnd() || !Finish(p, DateTimeStyles::AdjustToUniversal, parsed)) {
        result = DateTime();
        return false;
    }
    result = parsed;
    return true;
}

} // namespace Platform
