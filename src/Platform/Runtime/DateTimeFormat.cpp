/*
 * Turns a DateTime into text by walking a pattern from left to right and appending each piece to
 * one output string. ToString decides the route: an empty format takes a fixed default, a single
 * character is looked up as a standard letter, and a longer format goes to the pattern walker as
 * it stands. The round-trip letters bypass the walker and are written field by field. The pattern
 * table is also used for exact parsing, so a change to a pattern alters what is read as well as
 * what is written.
 */
#include "Platform/Runtime/DateTime.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/DateTimeInternal.h"
#include "Platform/Runtime/FormatText.h"

// DateTime to text: the custom format specifiers, the standard letters and the round-trip form.
namespace Platform {

namespace Detail {

// "o"/"O" has its own writer, FormatRoundtrip; its pattern here serves ParseExact.
std::string_view StandardPattern(char letter) {
    // A letter can mean something else here than inside a pattern: 'm' alone stands for month and
    // day, while "mm" in a custom pattern is minutes.
    switch (letter) {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 'f':
        return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
    // 'F' and 'U' share a pattern; the difference lies in ToString, which converts to UTC first
    // for 'U'.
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
        // The quotes keep GMT literal; unquoted, its M would be read as a month specifier.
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

} // namespace Detail

namespace {

using Detail::AppendDigits;
using Detail::AppendFraction;
using Detail::AppendQuoted;
using Detail::EscapedChar;
using Detail::kAbbreviatedDayNames;
using Detail::kAbbreviatedMonthNames;
using Detail::kDayNames;
using Detail::kMonthNames;
using Detail::OffsetAtLocal;
using Detail::PercentFormat;
using Detail::RepeatCount;
using Detail::SplitDate;
using Detail::StandardPattern;

const char* const kBadFormat = "Input string was not in a correct format.";

// Writes the sign first and then works on the magnitude, so hours and minutes come out without a
// sign of their own. For minus five and a half hours, length 1 gives "-5", length 2 gives "-05"
// and length 3 or more gives "-05:30". A zero offset gets a plus sign.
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

// Appends to out without clearing it, which the nested call for '%' relies on. Each case sets
// length to the number of pattern characters it used up, and the loop steps by that amount.
void FormatCustom(std::string& out, const DateTime& value, std::string_view format) {
    const Detail::DateParts date = SplitDate(value.Ticks());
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
            // Midnight and noon both leave a remainder of 0 and are shown as 12; hour 13 becomes
            // 1.
            int hour12 = value.Hour() % 12;
            AppendDigits(out, hour12 == 0 ? 12 : hour12, length > 2 ? 2 : length);
            break;
        }
        case 'H':
        case 'm':
        case 's':
            length = RepeatCount(format, i);
            // A run longer than two letters still prints at two digits, but the whole run is
            // consumed.
            AppendDigits(out, ch == 'H' ? value.Hour() : (ch == 'm' ? value.Minute() : value.Second()),
                         length > 2 ? 2 : length);
            break;
        case 'f':
        case 'F': {
            length = RepeatCount(format, i);
            const int digits =
                AppendFraction(out, value.Ticks() % TimeSpan::TicksPerSecond, length, ch == 'F');
            // The check for an empty string has to come before back(), which is undefined on one.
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
            // One or two letters show the year within its century: 2005 gives "5" for "y" and "05"
            // for "yy". Longer runs use the full year.
            if (length <= 2) {
                AppendDigits(out, date.year % 100, length);
            } else {
                AppendDigits(out, date.year, length);
            }
            break;
        case 'z':
            length = RepeatCount(format, i);
            // Unlike 'K', this writes an offset for every kind: zero for Utc, and the local offset
            // for an Unspecified value, for which 'K' writes nothing.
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
            // Formats the specifier after the percent sign through a nested call, then steps over
            // both characters. This is how a lone custom letter can be asked for, since "d" by
            // itself is a standard format and "%d" is the day number.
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

// Must stay in step with the 'o' entry in StandardPattern, which ParseExact uses to read this text
// back.
std::string FormatRoundtrip(const DateTime& value) {
    const Detail::DateParts date = SplitDate(value.Ticks());
    std::string out;
    // 33 is the longest result for a four-digit year: 10 for the date, 1 for the T, 8 for the
    // time, 8 for the point and fraction, and 6 for an offset such as "+01:00".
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
    // An Unspecified value gets no suffix, so reading the text back does not tie it to a zone.
    if (value.Kind() == DateTimeKind::Utc) {
        out.push_back('Z');
    } else if (value.Kind() == DateTimeKind::Local) {
        AppendOffset(out, OffsetAtLocal(value.Ticks()), 3);
    }
    return out;
}

} // namespace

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
        // The pattern ends in a literal GMT, so a Local value is converted first. Utc and
        // Unspecified values are printed with the clock reading they hold.
        if (letter == 'r' || letter == 'R') {
            FormatCustom(out, Kind() == DateTimeKind::Local ? ToUniversalTime() : *this, pattern);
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

} // namespace Platform
