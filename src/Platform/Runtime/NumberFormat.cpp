#include "Platform/Runtime/NumberFormat.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/FormatText.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/Version.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <vector>

namespace Platform {

namespace {

const char* const kBadFormat = "Format specifier was invalid.";
// A format's precision above this is refused rather than allocated: format strings can come from texts.
constexpr int kMaxPrecision = 999;

enum class Kind { Integer, Decimal, FloatingPoint };

// A number as its significant digits: value = 0.d1d2d3... x 10^scale. Decimals keep their trailing
// zeros; zero has no digits.
struct NumberBuffer {
    std::string digits;
    int scale = 0;
    bool negative = false;
    Kind kind = Kind::Integer;
};

NumberBuffer FromUnsigned(std::uint64_t magnitude, bool negative) {
    NumberBuffer n;
    n.negative = negative;
    if (magnitude != 0) {
        n.digits = std::to_string(magnitude);
        n.scale = static_cast<int>(n.digits.size());
    }
    return n;
}

NumberBuffer FromDecimal(const Decimal& d) {
    NumberBuffer n;
    n.kind = Kind::Decimal;
    n.negative = d.IsNegative();
    // 96-bit magnitude to digits by 10^9 chunks.
    std::uint32_t parts[3] = {d.High(), d.Mid(), d.Low()};
    std::string reversed;
    while ((parts[0] | parts[1] | parts[2]) != 0) {
        std::uint64_t rem = 0;
        for (auto& part : parts) {
            std::uint64_t cur = (rem << 32) | part;
            part = static_cast<std::uint32_t>(cur / 1000000000u);
            rem = cur % 1000000000u;
        }
        bool last = (parts[0] | parts[1] | parts[2]) == 0;
        for (int i = 0; i < 9 && (!last || rem != 0); ++i) {
            reversed.push_back(static_cast<char>('0' + rem % 10));
            rem /= 10;
        }
    }
    n.digits.assign(reversed.rbegin(), reversed.rend());
    n.scale = static_cast<int>(n.digits.size()) - d.Scale();
    return n;
}

// Little-endian base 2^32 magnitude, just enough for the exact expansion of a double.
struct BigNum {
    std::vector<std::uint32_t> limbs;

    void MulSmall(std::uint32_t m) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            std::uint64_t p = static_cast<std::uint64_t>(limb) * m + carry;
            limb = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        if (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry));
        }
    }
    void ShiftLeft(int bits) {
        int words = bits / 32;
        int rest = bits % 32;
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : limbs) {
                std::uint32_t next = limb >> (32 - rest);
                limb = (limb << rest) | carry;
                carry = next;
            }
            if (carry != 0) {
                limbs.push_back(carry);
            }
        }
        limbs.insert(limbs.begin(), static_cast<std::size_t>(words), 0u);
    }
    std::string ToDecimal() const {
        std::vector<std::uint32_t> work = limbs;
        std::string reversed;
        while (!work.empty()) {
            std::uint64_t rem = 0;
            for (std::size_t i = work.size(); i-- > 0;) {
                std::uint64_t cur = (rem << 32) | work[i];
                work[i] = static_cast<std::uint32_t>(cur / 1000000000u);
                rem = cur % 1000000000u;
            }
            while (!work.empty() && work.back() == 0) {
                work.pop_back();
            }
            for (int i = 0; i < 9 && (!work.empty() || rem != 0); ++i) {
                reversed.push_back(static_cast<char>('0' + rem % 10));
                rem /= 10;
            }
        }
        return std::string(reversed.rbegin(), reversed.rend());
    }
};

void StripTrailingZeros(NumberBuffer& n) {
    while (!n.digits.empty() && n.digits.back() == '0') {
        n.digits.pop_back();
    }
    if (n.digits.empty()) {
        n.scale = 0;
    }
}

// Every digit of a finite positive double: m x 2^e is m x 5^-e / 10^-e.
void ExactDigits(double value, NumberBuffer& n) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = biased == 0 ? -1074 : biased - 1075;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
    }
    if (mantissa == 0) {
        return;
    }
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++exponent;
    }
    BigNum big;
    big.limbs = {static_cast<std::uint32_t>(mantissa), static_cast<std::uint32_t>(mantissa >> 32)};
    if (big.limbs.back() == 0) {
        big.limbs.pop_back();
    }
    int decimalExponent = 0;
    if (exponent >= 0) {
        big.ShiftLeft(exponent);
    } else {
        for (int i = -exponent; i > 0;) {
            int step = i > 13 ? 13 : i; // 5^13 fits 32 bits
            std::uint32_t factor = 1;
            for (int k = 0; k < step; ++k) {
                factor *= 5;
            }
            big.MulSmall(factor);
            i -= step;
        }
        decimalExponent = exponent;
    }
    n.digits = big.ToDecimal();
    n.scale = static_cast<int>(n.digits.size()) + decimalExponent;
    StripTrailingZeros(n);
}

// The shortest digits that read back to the same value.
template <class F>
void ShortestDigits(F value, NumberBuffer& n) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            n.digits.push_back(text[i]);
        }
    }
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    n.scale = exponent + 1;
    StripTrailingZeros(n);
}

// Correct rounding of exact digits at digit position pos; an exact tie goes to the even digit.
void RoundHalfEven(NumberBuffer& n, int pos) {
    if (pos >= static_cast<int>(n.digits.size())) {
        return;
    }
    if (pos < 0) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    const auto at = static_cast<std::size_t>(pos);
    char d = n.digits[at];
    bool up = d > '5';
    if (d == '5') {
        bool beyond = n.digits.find_first_not_of('0', at + 1) != std::string::npos;
        bool odd = at > 0 && ((n.digits[at - 1] - '0') & 1) != 0;
        up = beyond || odd;
    }
    n.digits.resize(at);
    if (up) {
        std::size_t i = at;
        while (i > 0 && n.digits[i - 1] == '9') {
            --i;
        }
        if (i == 0) {
            n.digits = "1";
            ++n.scale;
        } else {
            n.digits.resize(i);
            ++n.digits[i - 1];
        }
    }
    StripTrailingZeros(n);
}

// The managed runtime's RoundNumber: cut at pos, a dropped '5' or more rounds up, trailing zeros go; a
// result of zero loses its sign unless it is floating point.
void RoundNumber(NumberBuffer& n, int pos) {
    int i = 0;
    const int count = static_cast<int>(n.digits.size());
    while (i < pos && i < count) {
        ++i;
    }
    if (i == pos && i < count && n.digits[static_cast<std::size_t>(i)] >= '5') {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') {
            --i;
        }
        if (i > 0) {
            ++n.digits[static_cast<std::size_t>(i - 1)];
        } else {
            ++n.scale;
            n.digits = "1";
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '0') {
            --i;
        }
    }
    if (i == 0) {
        if (n.kind != Kind::FloatingPoint) {
            n.negative = false;
        }
        n.scale = 0;
    }
    n.digits.resize(static_cast<std::size_t>(i));
}

// A standard format letter with its precision (-1 when absent), or '\0' for a custom format.
char ParseFormatSpecifier(std::string_view format, int& precision) {
    precision = -1;
    if (format.empty()) {
        return 'G';
    }
    char c = format[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        std::size_t i = 1;
        long long n = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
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

char DigitAt(const NumberBuffer& n, std::size_t& cursor) {
    return cursor < n.digits.size() ? n.digits[cursor++] : '0';
}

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
            int zeros = -digPos < nMaxDigits ? -digPos : nMaxDigits;
            out.append(static_cast<std::size_t>(zeros), '0');
            nMaxDigits -= zeros;
        }
        while (nMaxDigits-- > 0) {
            out.push_back(DigitAt(n, cursor));
        }
    }
}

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

void FormatScientific(std::string& out, const NumberBuffer& n, int nMaxDigits, char expChar) {
    std::size_t cursor = 0;
    out.push_back(DigitAt(n, cursor));
    if (nMaxDigits != 1) {
        out.push_back('.');
    }
    while (--nMaxDigits > 0) {
        out.push_back(DigitAt(n, cursor));
    }
    FormatExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

void FormatGeneral(std::string& out, const NumberBuffer& n, int nMaxDigits, char expChar,
                   bool suppressScientific) {
    int digPos = n.scale;
    bool scientific = false;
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
        FormatExponent(out, n.scale - 1, expChar, 2, true);
    }
}

// The F, N and P forms: rounded to the precision (2 when absent), a leading '-' when negative.
void AppendSignedFixed(std::string& out, NumberBuffer& n, int nMaxDigits, bool grouped) {
    if (nMaxDigits < 0) {
        nMaxDigits = 2;
    }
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
            if (n.kind == Kind::Decimal && nMaxDigits == -1) {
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
        n.scale += 2;
        AppendSignedFixed(out, n, nMaxDigits, true);
        out += " %";
        return out;
    default:
        throw FormatException(kBadFormat);
    }
}

bool IsPerMille(std::string_view f, std::size_t i) {
    return f.substr(i, 3) == "\xE2\x80\xB0";
}

// Steps over the rest of a quoted literal or an escaped character, ch being its opening character just
// read. Splitting into sections and measuring a section must agree on what is literal text.
void SkipLiteral(std::string_view format, std::size_t& src, char ch) {
    if (ch == '\\') {
        if (src < format.size()) {
            ++src;
        }
        return;
    }
    while (src < format.size() && format[src++] != ch) {
    }
}

// Where section 0 (positive), 1 (negative) or 2 (zero) of a ';'-separated custom format starts; 0 when
// the format has no such section.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) {
        return 0;
    }
    std::size_t src = 0;
    while (src < format.size()) {
        char ch = format[src++];
        switch (ch) {
        case '\'':
        case '"':
        case '\\':
            SkipLiteral(format, src, ch);
            break;
        case ';':
            if (--section != 0) {
                break;
            }
            if (src < format.size() && format[src] != ';') {
                return src;
            }
            return 0;
        default:
            break;
        }
    }
    return 0;
}

// The managed runtime's custom numeric format, step for step.
std::string NumberToStringFormat(NumberBuffer& n, std::string_view format) {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;
    std::size_t section = FindSection(format, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size() && format[src] != ';') {
            if (IsPerMille(format, src)) {
                scaleAdjust += 3;
                src += 3;
                continue;
            }
            char ch = format[src++];
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == 0x7FFFFFFF) {
                    firstDigit = digitCount;
                }
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) {
                    decimalPos = digitCount;
                }
                break;
            case ',':
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
            case '\\':
                SkipLiteral(format, src, ch);
                break;
            case 'E':
            case 'e':
                if ((src < format.size() && format[src] == '0') ||
                    (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                     format[src + 1] == '0')) {
                    while (++src < format.size() && format[src] == '0') {
                    }
                    scientific = true;
                }
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0) {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos);
            if (n.digits.empty()) {
                std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (n.kind != Kind::FloatingPoint) {
                n.negative = false;
            }
            n.scale = 0;
        }
        break;
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        adjust = n.scale - decimalPos;
    }
    std::size_t src = section;

    // Where group separators go, counted in digits left of the point.
    std::vector<int> thousandsSepPos;
    if (thousandSeps) {
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int groupTotal = 3; numDigits > groupTotal; groupTotal += 3) {
            thousandsSepPos.push_back(groupTotal);
        }
    }
    int thousandsSepCtr = static_cast<int>(thousandsSepPos.size()) - 1;
    auto maybeSeparator = [&](std::string& out) {
        if (thousandSeps && digPos > 1 && thousandsSepCtr >= 0 &&
            digPos == thousandsSepPos[static_cast<std::size_t>(thousandsSepCtr)] + 1) {
            out.push_back(',');
            --thousandsSepCtr;
        }
    };

    std::string out;
    if (n.negative && section == 0 && n.scale != 0) {
        out.push_back('-');
    }
    bool decimalWritten = false;
    std::size_t cur = 0;
    auto curDigit = [&]() -> char { return cur < n.digits.size() ? n.digits[cur] : '\0'; };
    while (src < format.size() && format[src] != ';') {
        if (IsPerMille(format, src)) {
            out += "\xE2\x80\xB0";
            src += 3;
            continue;
        }
        char ch = format[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                char d = curDigit();
                out.push_back(d != '\0' ? d : '0');
                if (d != '\0') {
                    ++cur;
                }
                maybeSeparator(out);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char d;
            if (adjust < 0) {
                ++adjust;
                d = digPos <= firstDigit ? '0' : '\0';
            } else {
                d = curDigit();
                if (d != '\0') {
                    ++cur;
                } else {
                    d = digPos > lastDigit ? '0' : '\0';
                }
            }
            if (d != '\0') {
                out.push_back(d);
                maybeSeparator(out);
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) {
                break;
            }
            if (lastDigit < 0 || (decimalPos < digitCount && curDigit() != '\0')) {
                out.push_back('.');
                decimalWritten = true;
            }
            break;
        case '%':
            out.push_back('%');
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < format.size() && format[src] != ch) {
                out.push_back(format[src++]);
            }
            if (src < format.size()) {
                ++src;
            }
            break;
        case '\\':
            if (src < format.size()) {
                out.push_back(format[src++]);
            }
            break;
        case 'E':
        case 'e': {
            bool positiveSign = false;
            int i = 0;
            if (scientific) {
                if (src < format.size() && format[src] == '0') {
                    ++i;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                } else {
                    out.push_back(ch);
                    break;
                }
                while (++src < format.size() && format[src] == '0') {
                    ++i;
                }
                if (i > 10) {
                    i = 10;
                }
                int exp = n.digits.empty() ? 0 : n.scale - decimalPos;
                FormatExponent(out, exp, ch, i, positiveSign);
                scientific = false;
            } else {
                out.push_back(ch);
                if (src < format.size()) {
                    if (format[src] == '+' || format[src] == '-') {
                        out.push_back(format[src++]);
                    }
                    while (src < format.size() && format[src] == '0') {
                        out.push_back(format[src++]);
                    }
                }
            }
            break;
        }
        default:
            out.push_back(ch);
            break;
        }
    }
    if (n.negative && section == 0 && n.scale == 0 && !out.empty()) {
        out.insert(out.begin(), '-');
    }
    return out;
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
    n.kind = Kind::FloatingPoint;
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
        RoundHalfEven(n, n.scale + (precision < 0 ? 2 : precision));
        return NumberToString(n, fmt, precision);
    case 'P':
    case 'p':
        exact();
        RoundHalfEven(n, n.scale + 2 + (precision < 0 ? 2 : precision));
        return NumberToString(n, fmt, precision);
    default:
        throw FormatException(kBadFormat);
    }
}

std::string FormatInteger(std::uint64_t magnitude, bool negative, std::uint64_t bits, std::size_t bytes,
                          std::string_view format) {
    int precision = -1;
    char fmt = ParseFormatSpecifier(format, precision);
    auto padded = [&](std::string digits) {
        std::string out = negative && magnitude != 0 ? "-" : "";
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
    return FormatFloating(static_cast<double>(value), true, format);
}

std::string NumberFormat::Format(const Decimal& value, std::string_view format) {
    int precision = -1;
    char fmt = ParseFormatSpecifier(format, precision);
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
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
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

std::string FormatArg::Format(std::string_view format) const {
    switch (_kind) {
    case Kind::Signed:
        return NumberFormat::FormatSigned(_signed, format, _bytes);
    case Kind::Unsigned:
        return NumberFormat::FormatUnsigned(_unsigned, format, _bytes);
    case Kind::Bool:
        return _unsigned != 0 ? "True" : "False";
    case Kind::Char:
        return std::string(1, static_cast<char>(_unsigned));
    case Kind::Double:
        return NumberFormat::Format(_double, format);
    case Kind::Float:
        return NumberFormat::Format(_float, format);
    case Kind::Decimal:
        return NumberFormat::Format(*static_cast<const Decimal*>(_pointer), format);
    case Kind::TimeSpan: {
        const auto& value = *static_cast<const TimeSpan*>(_pointer);
        return format.empty() ? value.ToString() : value.ToString(format);
    }
    case Kind::DateTime: {
        const auto& value = *static_cast<const DateTime*>(_pointer);
        return format.empty() ? value.ToString() : value.ToString(format);
    }
    case Kind::Guid: {
        const auto& value = *static_cast<const Guid*>(_pointer);
        return format.empty() ? value.ToString() : value.ToString(format);
    }
    case Kind::Version:
        return static_cast<const Version*>(_pointer)->ToString();
    case Kind::String:
        break;
    }
    return std::string(_text);
}

std::string NumberFormat::CompositeArgs(std::string_view format, const FormatArg* args, std::size_t count) {
    const char* const kBadComposite = "Input string was not in a correct format.";
    constexpr long kLimit = 1000000;
    std::string out;
    std::size_t i = 0;
    const std::size_t n = format.size();
    auto skipSpaces = [&] {
        while (i < n && format[i] == ' ') {
            ++i;
        }
    };
    while (i < n) {
        char ch = format[i++];
        if (ch == '}') {
            if (i < n && format[i] == '}') {
                ++i;
                out.push_back('}');
                continue;
            }
            throw FormatException(kBadComposite);
        }
        if (ch != '{') {
            out.push_back(ch);
            continue;
        }
        if (i < n && format[i] == '{') {
            ++i;
            out.push_back('{');
            continue;
        }
        if (i >= n || format[i] < '0' || format[i] > '9') {
            throw FormatException(kBadComposite);
        }
        long index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + (format[i++] - '0');
            if (index >= kLimit) {
                throw FormatException(kBadComposite);
            }
        }
        skipSpaces();
        long width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') {
                throw FormatException(kBadComposite);
            }
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i++] - '0');
                if (width >= kLimit) {
                    throw FormatException(kBadComposite);
                }
            }
            skipSpaces();
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            std::size_t start = ++i;
            while (i < n && format[i] != '}') {
                if (format[i] == '{') {
                    throw FormatException(kBadComposite);
                }
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') {
            throw FormatException(kBadComposite);
        }
        ++i;
        if (static_cast<std::size_t>(index) >= count) {
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size "
                "of the argument list.");
        }
        std::string text = args[index].Format(itemFormat);
        auto pad =
            static_cast<std::size_t>(width) > text.size() ? static_cast<std::size_t>(width) - text.size() : 0;
        if (!leftAlign) {
            out.append(pad, ' ');
        }
        out += text;
        if (leftAlign) {
            out.append(pad, ' ');
        }
    }
    return out;
}

} // namespace Platform
