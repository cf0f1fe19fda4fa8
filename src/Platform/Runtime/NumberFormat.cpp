/*
 * Formats integers, floating values and Decimals by first splitting the format into a letter and a
 * precision, then turning the value into a NumberBuffer: decimal digits, a sign and a scale that
 * places the point. NumberToString rounds the buffer and lays it out for a standard letter, while
 * a custom format goes to NumberToStringFormat. Plain integers, hexadecimal and a Decimal's bare
 * "G" bypass the buffer. Floating values are rounded by RoundHalfEven before NumberToString sees
 * them, except in their shortest form.
 */
#include "Platform/Runtime/NumberFormat.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/FormatText.h"
#include "Platform/Runtime/NumberFormatInternal.h"

#include <charconv>
#include <cmath>

// The public entry points and the standard formats ("D2", "F1", "N0", "P", "E", "G", "R", "X", "C").
// Custom formats are in NumberFormatCustom.cpp, composite texts in NumberFormatComposite.cpp, the digits
// of a value and their rounding in NumberFormatDigits.cpp.
namespace Platform {

namespace Detail {

void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.push_back('-');
        value = -value;
    } else if (positiveSign) {
        out.push_back('+');
    }
    Detail::AppendDigits(out, value, minDigits);
}

} // namespace Detail

namespace {

using Detail::ExactDigits;
using Detail::FromDecimal;
using Detail::FromUnsigned;
using Detail::NumberBuffer;
using Detail::NumberKind;
using Detail::NumberToStringFormat;
using Detail::RoundHalfEven;
using Detail::RoundNumber;
using Detail::ShortestDigits;

const char* const kBadFormat = "Format specifier was invalid.";
// A format's precision above this is refused rather than allocated: format strings can come from texts.
constexpr int kMaxPrecision = 999;

// A standard format letter with its precision (-1 when absent), or '\0' for a custom format.
char ParseFormatSpecifier(std::string_view format, int& precision) {
    // "F2" gives 'F' and 2, "F" gives 'F' and -1, and an empty format counts as a bare "G". "0.00"
    // and "F2x" are custom and give '\0'.
    precision = -1;
    if (format.empty()) {
        return 'G';
    }
    char c = format[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        std::size_t i = 1;
        long long n = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            // Checked before multiplying, so n stays below 10^9 however long the run of digits is.
            if (n >= 100000000) {
                throw FormatException(kBadFormat);
            }
            n = n * 10 + (format[i] - '0');
            ++i;
        }
        if (i == format.size()) {
            if (format.size() > 1) {
                if (n > kMaxPrecision) {
                    throw FormatException(kBadFormat);
                }
                precision = static_cast<int>(n);
            }
            return c;
        }
    }
    return '\0';
}

// Past the last stored digit it yields '0' and leaves the cursor alone, so callers can ask for
// more places than the buffer holds.
char DigitAt(const NumberBuffer& n, std::size_t& cursor) {
    return cursor < n.digits.size() ? n.digits[cursor++] : '0';
}

// A comma follows a digit when a positive multiple of three digits is still to come: 1234567 has
// six left after the 1, giving 1,234,567.
void AppendGrouped(std::string& out, const std::string& integerPart) {
    const std::size_t len = integerPart.size();
    for (std::size_t i = 0; i < len; ++i) {
        out.push_back(integerPart[i]);
        std::size_t left = len - i - 1;
        if (left > 0 && left % 3 == 0) {
            out.push_back(',');
        }
    }
}

// Lays out an already rounded buffer with exactly nMaxDigits decimals; the callers write the sign.
// The scale counts the digits before the point: "12345" with scale 3 is 123.45.
void FormatFixed(std::string& out, const NumberBuffer& n, int nMaxDigits, bool grouped) {
    int digPos = n.scale;
    std::size_t cursor = 0;
    if (digPos > 0) {
        std::string integerPart;
        integerPart.reserve(static_cast<std::size_t>(digPos));
        for (int i = 0; i < digPos; ++i) {
            integerPart.push_back(DigitAt(n, cursor));
        }
        if (grouped) {
            AppendGrouped(out, integerPart);
        } else {
            out += integerPart;
        }
        digPos = 0;
    } else {
        out.push_back('0');
    }
    if (nMaxDigits > 0) {
        out.push_back('.');
        if (digPos < 0) {
            // A negative scale means zeros between the point and the first digit: "12" with scale
            // -2 and four decimals gives 0.0012. They are capped at the decimals wanted.
            int zeros = -digPos < nMaxDigits ? -digPos : nMaxDigits;
            out.append(static_cast<std::size_t>(zeros), '0');
            nMaxDigits -= zeros;
        }
        while (nMaxDigits-- > 0) {
            out.push_back(DigitAt(n, cursor));
        }
    }
}

void FormatScientific(std::string& out, const NumberBuffer& n, int nMaxDigits, char expChar) {
    std::size_t cursor = 0;
    out.push_back(DigitAt(n, cursor));
    if (nMaxDigits != 1) {
        out.push_back('.');
    }
    while (--nMaxDigits > 0) {
        out.push_back(DigitAt(n, cursor));
    }
    // The buffer's point stands before the first digit, the printed one after it, hence scale - 1:
    // "12345" with scale 4 is 1.2345E+003. Zero has no digits and takes exponent 0.
    Detail::FormatExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

void FormatGeneral(std::string& out, const NumberBuffer& n, int nMaxDigits, char expChar,
                   bool suppressScientific) {
    int digPos = n.scale;
    bool scientific = false;
    // Scale -3 is still written in full, as in 0.0001, but 0.00001 has scale -4 and gives 1E-05.
    // At the upper end, 123456 rounded to three digits has scale 6 and gives 1.23E+05.
    if (!suppressScientific && (digPos > nMaxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    std::size_t cursor = 0;
    if (digPos > 0) {
        do {
            out.push_back(DigitAt(n, cursor));
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    if (cursor < n.digits.size() || digPos < 0) {
        out.push_back('.');
        while (digPos < 0) {
            out.push_back('0');
            ++digPos;
        }
        out.append(n.digits, cursor);
    }
    if (scientific) {
        Detail::FormatExponent(out, n.scale - 1, expChar, 2, true);
    }
}

// The F, N and P forms: rounded to the precision (2 when absent), a leading '-' when negative.
void AppendSignedFixed(std::string& out, NumberBuffer& n, int nMaxDigits, bool grouped) {
    if (nMaxDigits < 0) {
        nMaxDigits = 2;
    }
    // The count to keep starts at the first digit, so it is the scale plus the decimals. Rounding
    // can raise the scale: 9.99 to one decimal becomes "1" with scale 2, printed as 10.0, so
    // FormatFixed must run afterwards.
    RoundNumber(n, n.scale + nMaxDigits);
    if (n.negative) {
        out.push_back('-');
    }
    FormatFixed(out, n, nMaxDigits, grouped);
}

std::string NumberToString(NumberBuffer& n, char format, int nMaxDigits) {
    std::string out;
    switch (format) {
    case 'C':
    case 'c': {
        if (nMaxDigits < 0) {
            nMaxDigits = 2;
        }
        RoundNumber(n, n.scale + nMaxDigits);
        // The invariant currency: "¤n" and "(¤n)".
        if (n.negative) {
            out.push_back('(');
        }
        out += "\xC2\xA4";
        FormatFixed(out, n, nMaxDigits, true);
        if (n.negative) {
            out.push_back(')');
        }
        return out;
    }
    case 'F':
    case 'f':
        AppendSignedFixed(out, n, nMaxDigits, false);
        return out;
    case 'N':
    case 'n':
        AppendSignedFixed(out, n, nMaxDigits, true);
        return out;
    case 'E':
    case 'e':
        if (nMaxDigits < 0) {
            nMaxDigits = 6;
        }
        // The precision counts decimals but rounding counts all digits, so the one before the
        // point is added: "E2" keeps three.
        ++nMaxDigits;
        RoundNumber(n, nMaxDigits);
        if (n.negative) {
            out.push_back('-');
        }
        FormatScientific(out, n, nMaxDigits, format);
        return out;
    case 'G':
    case 'g': {
        bool noRounding = false;
        bool skipSign = false;
        if (nMaxDigits < 1) {
            if (n.kind == NumberKind::Decimal && nMaxDigits == -1) {
                // Every digit of a decimal, its trailing zeros included; never scientific.
                noRounding = true;
                skipSign = n.digits.empty();
            } else {
                nMaxDigits = static_cast<int>(n.digits.size());
            }
        }
        if (!noRounding) {
            RoundNumber(n, nMaxDigits);
        }
        if (n.negative && !skipSign) {
            out.push_back('-');
        }
        FormatGeneral(out, n, nMaxDigits, format == 'G' ? 'E' : 'e', noRounding);
        return out;
    }
    case 'P':
    case 'p':
        // Multiplies by 100 by moving the point: "1234" with scale 0 is 0.1234 and becomes 12.34
        // %.
        n.scale += 2;
        AppendSignedFixed(out, n, nMaxDigits, true);
        out += " %";
        return out;
    default:
        throw FormatException(kBadFormat);
    }
}

std::string FormatFloating(double value, bool single, std::string_view format) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    int precision = -1;
    char fmt = ParseFormatSpecifier(format, precision);
    NumberBuffer n;
    n.kind = NumberKind::FloatingPoint;
    // signbit also sees the sign of -0.0, which value < 0 would miss.
    n.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const bool zero = magnitude == 0.0;
    auto exact = [&] {
        if (!zero) {
            ExactDigits(magnitude, n);
        }
    };
    auto shortest = [&] {
        if (!zero) {
            if (single) {
                ShortestDigits(static_cast<float>(magnitude), n);
            } else {
                ShortestDigits(magnitude, n);
            }
        }
    };
    if (fmt == '\0') {
        exact();
        RoundHalfEven(n, single ? 7 : 15);
        return NumberToStringFormat(n, format);
    }
    switch (fmt) {
    case 'R':
    case 'r':
    case 'G':
    case 'g': {
        if (precision <= 0 || fmt == 'R' || fmt == 'r') {
            shortest();
            // A shortest double has at most 17 digits and a float 9, so nothing is rounded away;
            // the limit just sets where FormatGeneral turns scientific: the double 1e16 prints in
            // full, 1e17 as 1E+17.
            int roundTrip = single ? 9 : 17;
            int nMaxDigits =
                static_cast<int>(n.digits.size()) > roundTrip ? static_cast<int>(n.digits.size()) : roundTrip;
            return NumberToString(n, (fmt == 'R' || fmt == 'G') ? 'G' : 'g', nMaxDigits);
        }
        exact();
        RoundHalfEven(n, precision);
        return NumberToString(n, fmt, precision);
    }
    case 'E':
    case 'e':
        exact();
        RoundHalfEven(n, (precision < 0 ? 6 : precision) + 1);
        return NumberToString(n, fmt, precision);
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case 'C':
    case 'c':
        exact();
        // Ties are settled here: 0.125 with "F2" keeps two digits and gives 0.12, and 2.5 with
        // "F0" gives 2. NumberToString then rounds at the same place and finds nothing to drop.
        RoundHalfEven(n, n.scale + (precision < 0 ? 2 : precision));
        return NumberToString(n, fmt, precision);
    case 'P':
    case 'p':
        exact();
        // NumberToString later moves the point two places for the percent, so two more digits are
        // kept: 0.1234 with "P1" keeps 123, giving 12.3 %.
        RoundHalfEven(n, n.scale + 2 + (precision < 0 ? 2 : precision));
        return NumberToString(n, fmt, precision);
    default:
        throw FormatException(kBadFormat);
    }
}

// magnitude is the absolute value, used for decimal output; bits is the raw 64-bit pattern, which
// hexadecimal output cuts down to the given number of bytes.
std::string FormatInteger(std::uint64_t magnitude, bool negative, std::uint64_t bits, std::size_t bytes,
                          std::string_view format) {
    int precision = -1;
    char fmt = ParseFormatSpecifier(format, precision);
    auto padded = [&](std::string digits) {
        std::string out = negative && magnitude != 0 ? "-" : "";
        // The cast keeps the comparison signed; against an unsigned size, the absent precision -1
        // would turn into a huge number. The '-' is not counted: -5 with "D3" gives -005.
        if (static_cast<int>(digits.size()) < precision) {
            out.append(static_cast<std::size_t>(precision) - digits.size(), '0');
        }
        return out + digits;
    };
    switch (fmt) {
    case 'D':
    case 'd':
        return padded(std::to_string(magnitude));
    case 'G':
    case 'g':
        if (precision <= 0) {
            return padded(std::to_string(magnitude));
        }
        break;
    case 'X':
    case 'x': {
        // Cut to the type's own width, so a one-byte -1 prints as FF rather than sixteen Fs. Eight
        // bytes are handled apart because shifting a 64-bit value by 64 is undefined.
        std::uint64_t masked = bytes >= 8 ? bits : bits & ((std::uint64_t{1} << (bytes * 8)) - 1);
        char buffer[20];
        auto result = std::to_chars(buffer, buffer + sizeof(buffer), masked, 16);
        std::string digits(buffer, result.ptr);
        if (fmt == 'X') {
            for (auto& c : digits) {
                if (c >= 'a' && c <= 'f') {
                    c = static_cast<char>(c - 'a' + 'A');
                }
            }
        }
        if (static_cast<int>(digits.size()) < precision) {
            digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        }
        return digits;
    }
    case 'R':
    case 'r':
        throw FormatException(kBadFormat);
    default:
        break;
    }
    NumberBuffer n = FromUnsigned(magnitude, negative);
    if (fmt == '\0') {
        return NumberToStringFormat(n, format);
    }
    return NumberToString(n, fmt, precision);
}

} // namespace

std::string NumberFormat::FormatSigned(std::int64_t value, std::string_view format, std::size_t bytes) {
    const bool negative = value < 0;
    const std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude 2^63 does
    // not fit the signed type.
    const std::uint64_t magnitude = negative ? ~bits + 1 : bits;
    return FormatInteger(magnitude, negative, bits, bytes, format);
}

std::string NumberFormat::FormatUnsigned(std::uint64_t value, std::string_view format, std::size_t bytes) {
    return FormatInteger(value, false, value, bytes, format);
}

std::string NumberFormat::Format(double value, std::string_view format) {
    return FormatFloating(value, false, format);
}

std::string NumberFormat::Format(float value, std::string_view format) {
    // Widening is exact; the flag makes the shortest digits those of a float, so 0.1f gives 0.1
    // instead of 0.10000000149011612.
    return FormatFloating(static_cast<double>(value), true, format);
}

std::string NumberFormat::Format(const Decimal& value, std::string_view format) {
    int precision = -1;
    char fmt = ParseFormatSpecifier(format, precision);
    // Only the bare letter takes this way; "G0" or "G5" has an explicit precision and goes through
    // the buffer.
    if ((fmt == 'G' || fmt == 'g') && precision == -1) {
        return value.ToString();
    }
    NumberBuffer n = FromDecimal(value);
    if (fmt == '\0') {
        return NumberToStringFormat(n, format);
    }
    switch (fmt) {
    case 'D':
    case 'd':
    case 'X':
    case 'x':
    case 'R':
    case 'r':
        throw FormatException(kBadFormat);
    default:
        return NumberToString(n, fmt, precision);
    }
}

namespace {

template <class F>
std::string RoundTrip(F value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same value of
    // type F, so a float must not be widened first.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
    // A whole number gets ".0" so that it still reads as floating point: 5 becomes 5.0, while
    // 1e+20 already shows it by its exponent.
    if (text.find_first_of(".eE") == std::string::npos) {
        text += ".0";
    }
    return text;
}

} // namespace

std::string NumberFormat::ToRoundTripString(double value) {
    return RoundTrip(value);
}

std::string NumberFormat::ToRoundTripString(float value) {
    return RoundTrip(value);
}

} // namespace Platform
