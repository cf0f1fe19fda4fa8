/*
 * Reads text into a DateTime in two stages: a scanner collects the raw fields into a Parsed
 * record, then Finish validates them and settles the zone and kind. Scanning is done either by
 * guessing among a few known shapes or by following a caller's pattern, and both ways move a
 * Cursor over the text. Ranges such as hour 23 or the days of a month are left to Finish, so a
 * successful scan does not yet mean a valid date. The result can depend on the current date when
 * parts are missing, and on the local offset when a zone has to be converted.
 */
#include "Platform/Runtime/DateTime.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/DateTimeInternal.h"
#include "Platform/Runtime/FormatText.h"
#include "Platform/Runtime/Text.h"

#include <climits>

// Text to DateTime. Nothing here throws for a bad text or format (only for styles that cannot be
// combined); the Parse forms turn a failure into FormatException. In order:
//   Cursor       reading digits, names, fractions and offsets without passing the end of the text
//   ScanGeneral  the shapes of Parse: ISO 8601, the invariant "MM/dd/yyyy ...", RFC 1123
//   ScanExact    one custom pattern (a standard letter's included) against the whole text
//   Finish       calendar checks, missing parts from today, the managed runtime's zone and kind rules
//   the public Parse, TryParse, ParseExact, TryParseExact and Rfc1123 forms
namespace Platform {

namespace {

using Detail::DateTicks;
using Detail::kAbbreviatedDayNames;
using Detail::kAbbreviatedMonthNames;
using Detail::kDayNames;
using Detail::kMonthNames;
using Detail::kTicksPerDay;
using Detail::OffsetAtLocal;
using Detail::OffsetAtUtc;
using Detail::RepeatCount;
using Detail::StandardPattern;
using Detail::ValidDate;

// Applied in Finish to offsets in both directions, because the scanners themselves accept any
// two-digit hour up to 99.
constexpr std::int64_t kMaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

// The position is compared with the size first; otherwise the unsigned subtraction could wrap and
// substr could throw.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    return pos <= text.size() && text.size() - pos >= word.size() &&
           Text::EqualsIgnoreCase(text.substr(pos, word.size()), word);
}

// What a text said, before the calendar and the zone rules are applied; -1 for "not given".
struct Parsed {
    // Date parts need a "not given" mark because Finish fills them in from today or with 1. The
    // time fields start at 0 instead, so a text without a time means midnight.
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0; // ticks; may reach a whole second after rounding
    int dayOfWeek = -1;
    int timeMark = 0; // 1 AM, 2 PM
    // hasZone makes Finish convert by offsetTicks. zoneIsUtc matters just for RoundtripKind, where
    // it keeps the value as Utc instead of converting it to local time.
    bool hasZone = false;
    bool zoneIsUtc = false; // "Z" or "GMT" in a general text, the "U" pattern
    std::int64_t offsetTicks = 0;
};

// A read that fails leaves pos where it was, so a caller can try another shape at the same place.
// The scanners built on top do not promise this and may stop halfway.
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
            // The test is made before multiplying, so the int cannot overflow. Once the result is
            // INT_MAX it stays there for the remaining digits.
            result = result > (INT_MAX - digit) / 10 ? INT_MAX : result * 10 + digit;
            ++pos;
            ++count;
        }
        // Too few digits rewinds and leaves value untouched; Offset relies on that for its
        // optional minutes.
        if (count < minDigits) {
            pos -= static_cast<std::size_t>(count);
            return false;
        }
        value = result;
        return true;
    }
    // A fraction of a second after the point: minDigits (at least one) to maxDigits digits, rounded to
    // ticks.
    bool Fraction(int minDigits, int maxDigits, std::int64_t& ticks) {
        const std::size_t start = pos;
        std::int64_t value = 0;
        int count = 0;
        int roundDigit = 0;
        while (!AtEnd() && text[pos] >= '0' && text[pos] <= '9' && count < maxDigits) {
            int d = text[pos] - '0';
            // Seven digits make a whole number of ticks, the eighth decides the rounding, and
            // later ones are consumed but ignored. "12345678" keeps 1234567 and rounds up to
            // 1234568.
            if (count < 7) {
                value = value * 10 + d;
            } else if (count == 7) {
                roundDigit = d;
            }
            ++pos;
            ++count;
        }
        if (count == 0 || count < minDigits) {
            pos = start;
            return false;
        }
        // Short fractions are scaled up to ticks: "5" becomes 5000000, half a second.
        for (int k = count; k < 7; ++k) {
            value *= 10;
        }
        // Eight nines round up to 10000000, a full second. The carry is not handled here; it
        // happens when Finish adds the fraction to the other ticks.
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
        // A colon makes the minutes compulsory, so "+05:" is refused as a whole. Without a colon
        // they are optional.
        if (Match(':')) {
            if (!Digits(2, 2, minutes)) {
                pos = start;
                return false;
            }
        } else {
            // The return value is ignored on purpose of the "+05" form: a failed read leaves
            // minutes at 0. "+0530" gives 5 * 60 + 30 = 330 minutes.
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

// Hour and minute are required and may have one digit each. Seconds are optional, and a fraction
// is accepted only after them, following a point or a comma. Values such as 99 pass here and are
// refused in Finish.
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
            if (!c.Fraction(1, 64, p.fraction)) {
                return false;
            }
        }
    }
    return true;
}

// Accepts Z, then GMT or UTC with an optional offset behind it, then a bare offset. Callers that
// allow a missing zone must test for the end of the text first, because finding nothing counts as
// failure.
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
            // "GMT+02:00" is a zone two hours ahead and not UTC itself, while "GMT" and
            // "GMT+00:00" both count as UTC.
            p.zoneIsUtc = extra == 0;
        }
        return true;
    }
    // A bare "+00:00" sets no UTC mark, so even with RoundtripKind it is converted to a Local
    // value.
    if (c.Offset(p.offsetTicks)) {
        p.hasZone = true;
        return true;
    }
    return false;
}

// "Tue, 02 Jan 2024 03:04:05 GMT" (day name optional).
bool ScanRfc1123(Cursor& c, Parsed& p, bool strict) {
    // The strict form demands the day name and a closing GMT. The loose form, used by ScanGeneral,
    // lets the day name go and takes any zone that Zone knows, or none.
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
    // Name returns a position counted from 0, while months count from 1.
    p.month = month + 1;
    c.SkipWhite();
    if (!c.Digits(4, 4, p.year)) {
        return false;
    }
    c.SkipWhite();
    // Two digits and the seconds are required here, which is stricter than TimeOfDay.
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

// ISO 8601 or the invariant "MM/dd/yyyy ..." from the cursor on.
bool ScanNumeric(Cursor& c, Parsed& p) {
    // The length of the first number and the separator after it choose the shape: four digits and
    // a dash mean a year, one or two digits and a slash mean a month. In "02 Jan 2024" neither
    // fits, so the scan fails and ScanGeneral turns to the RFC 1123 shape.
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
            // A space may be followed by a time or directly by a zone, as in "2024-01-02 Z".
            // TimeOfDay is therefore tried just when a digit comes next, and other characters are
            // left for Zone.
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
                // The whole word has been matched already, so its first letter is enough to tell
                // AM from PM.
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
        // The failed attempt may have stored a year or month and moved the cursor. Both are reset
        // so that nothing from it leaks into the second shape.
        p = Parsed{};
        c.pos = start;
        if (!ScanRfc1123(c, p, false)) {
            return false;
        }
    }
    c.SkipWhite();
    return c.AtEnd();
}

// Lets a pattern name the same field twice as long as both readings agree: "dd dd" accepts "02 02"
// and refuses "01 02". It works only for fields that start at -1.
bool SetOnce(int& field, int value) {
    if (field != -1 && field != value) {
        return false;
    }
    field = value;
    return true;
}

// NoMatch also covers a text that fits the pattern but fails in Finish, such as 30 February.
// ParseExact words its exception by this distinction; TryParseExact returns false for both.
enum class ExactResult { Match, NoMatch, BadFormat };

// One custom pattern against the whole text. Neither throws nor reads past the text: a bad pattern is
// BadFormat, for Parse to tell from a text that does not match.
ExactResult ScanExact(std::string_view text, std::string_view format, Parsed& p) {
    constexpr ExactResult kNoMatch = ExactResult::NoMatch;
    Cursor c{text};
    std::size_t i = 0;
    // The time is gathered in locals starting at -1, since the zeros in Parsed would look to
    // SetOnce like values already given.
    int hour = -1, minute = -1, second = -1;
    auto matchLiteral = [&](char ch) {
        // The end is tested separately because Peek returns '\0' there, which would match a NUL in
        // the pattern.
        if (c.AtEnd() || c.Peek() != ch) {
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
        // How far to move in the pattern is kept apart from the run length. Literals reset it to
        // 1, so that a repeated character such as "--" is matched once for each occurrence.
        std::size_t advance = static_cast<std::size_t>(length);
        int value = 0;
        switch (ch) {
        case 'y':
            if (length <= 2) {
                if (!c.Digits(length == 1 ? 1 : 2, 2, value)) {
                    return kNoMatch;
                }
                // Two-digit years fall between 1950 and 2049: 49 becomes 2049, while 50 becomes
                // 2050 and then 1950.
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
            // The run length is the minimum number of digits and two is the maximum: "M" takes "3"
            // or "12", "MM" needs "03". Days work the same way.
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
            // 'h' and 'H' fill the same hour. An AM or PM mark is not applied here but in Finish,
            // since it may come before or after the hour in the text.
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
            // 'f' takes exactly its digits; only 'F' may take fewer, or none.
            std::int64_t fraction = 0;
            // When an 'F' finds no digit, the cursor has not moved and the fraction stays 0, so
            // the scan simply goes on.
            if (c.Fraction(ch == 'f' ? length : 1, length, fraction)) {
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
                    // Skips the point together with the whole run: for ".FFF" that is 1 + 3 = 4
                    // pattern characters. The text can then end at the seconds or continue with
                    // whatever the pattern has next.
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
                // At the end of the text Peek gives '\0', which is neither letter, so the cursor
                // is not moved past the end.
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
            // "z" takes one or two hour digits, "zz" exactly two, and "zzz" adds two minute digits
            // with an optional colon between.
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
            // Finding no zone is still a match, because ToString writes nothing here for an
            // Unspecified value. The Z must be a capital, unlike in Zone.
            if (c.Match('Z')) {
                p.hasZone = true;
                p.zoneIsUtc = true;
            } else if (c.Offset(p.offsetTicks)) {
                p.hasZone = true;
            }
            break;
        case 'g':
            // The era is checked and then dropped; it has no field in Parsed.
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
            // A length of 0 signals an unusable quoted section. It has to stop the scan here,
            // because adding 0 to i would repeat this step forever.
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
        // Separators such as ':', '/', '-' and spaces land here and must match exactly, one
        // character at a time.
        default:
            advance = 1;
            if (!matchLiteral(ch)) {
                return kNoMatch;
            }
            break;
        }
        i += advance;
    }
    // Leftover text is a mismatch, trailing spaces included; ScanGeneral, by contrast, skips white
    // space at both ends.
    if (!c.AtEnd()) {
        return kNoMatch;
    }
    p.hour = hour < 0 ? 0 : hour;
    p.minute = minute < 0 ? 0 : minute;
    p.second = second < 0 ? 0 : second;
    return ExactResult::Match;
}

// Runs before the text is looked at, so an impossible combination throws even from TryParse and
// TryParseExact. AdjustToUniversal may go with either of the Assume flags.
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
    // With no date at all, today is used, so "HH:mm" gives that time today. A year alone means 1
    // January, a month and day take the current year, and a month without a day means the 1st. The
    // clock is read only if something is missing.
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
    // With a mark the hour must be at most 12: 12 AM becomes 0, 3 PM becomes 15, and 12 PM stays
    // 12. This has to precede the range check below.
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
    // Must come before DateTicks, which uses the month as an index into the day tables. It also
    // stops the INT_MAX that Digits gives for an oversized number.
    if (!ValidDate(p.year, p.month, p.day) || p.hour > 23 || p.minute > 59 || p.second > 59) {
        return false;
    }
    std::int64_t ticks =
        DateTicks(p.year, p.month, p.day) +
        (static_cast<std::int64_t>(p.hour) * 3600 + p.minute * 60 + p.second) * TimeSpan::TicksPerSecond +
        p.fraction;
    // Only a rounded fraction can push a valid date past the limit, in the last second of year
    // 9999. On other days the carry just moves on to the next second or day.
    if (ticks > DateTime::MaxTicks) {
        return false;
    }
    // Tick 0 falls on a Monday, hence the 1 added to count from Sunday as 0. For 2 January 2024,
    // 738886 days have passed, and 738887 % 7 is 2, Tuesday. The day is compared with the date as
    // written, before any zone conversion.
    if (p.dayOfWeek != -1 && static_cast<int>((ticks / kTicksPerDay + 1) % 7) != p.dayOfWeek) {
        return false;
    }
    const bool adjustToUniversal = HasFlag(styles, DateTimeStyles::AdjustToUniversal);
    // A text without a zone gets one from the Assume flags. If the requested kind already fits the
    // reading, it is returned as it is; otherwise an offset is filled in and the conversion below
    // does the rest. Without an Assume flag the value stays Unspecified, even under
    // AdjustToUniversal.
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
    // The offset is local time minus UTC, so it is subtracted: 03:00 at +02:00 is 01:00 UTC. Near
    // either end of the calendar this can leave the valid range, for example midnight on 1 January
    // of year 1 at +01:00.
    const std::int64_t utc = ticks - p.offsetTicks;
    if (utc < 0 || utc > DateTime::MaxTicks) {
        return false;
    }
    if (adjustToUniversal) {
        result = DateTime(utc, DateTimeKind::Utc);
        return true;
    }
    // The offset is looked up for the UTC instant, not for the clock reading in the text, which
    // may belong to another zone.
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
    // A single character is taken as a standard letter, as in ToString, so a lone custom specifier
    // has to be written like "%d".
    if (format.size() == 1) {
        pattern = StandardPattern(format[0]);
        if (pattern.empty()) {
            return ExactResult::BadFormat;
        }
    }
    if (ExactResult scanned = ScanExact(text, pattern, p); scanned != ExactResult::Match) {
        return scanned;
    }
    // The pattern holds no zone, so it is marked by hand with the offset left at 0. Finish then
    // treats the reading as a UTC instant, which the styles may still turn into local time.
    if (format == "U") {
        // Written in UTC: read back as UTC.
        p.hasZone = true;
        p.zoneIsUtc = true;
    }
    return Finish(p, styles, result) ? ExactResult::Match : ExactResult::NoMatch;
}

} // namespace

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
    // Finish runs only on a completed scan. It writes to a separate value, and a failure sets
    // result to a default DateTime, so the caller's old value does not survive.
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
    // ThrowNotADate does not return, so the function needs no return statement after it.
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
    // The strict scan has set a UTC zone with offset 0, so AdjustToUniversal returns the clock
    // reading unchanged with kind Utc. White space around the text is allowed, but nothing else
    // may follow GMT.
    if (!c.AtEnd() || !Finish(p, DateTimeStyles::AdjustToUniversal, parsed)) {
        result = DateTime();
        return false;
    }
    result = parsed;
    return true;
}

} // namespace Platform
