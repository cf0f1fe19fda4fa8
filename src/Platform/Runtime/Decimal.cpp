/*
 * Implements decimal numbers as a 96-bit magnitude, a scale of 0 to 28 and a sign, the value being
 * magnitude / 10^scale. Sums, products and most remainders are computed exactly in the 256-bit
 * Wide and then go through FromWide, which rounds them into range or throws; division works in 128
 * bits and rounds on its remainder. Text passes through ParseText and then DigitsToDecimal, and
 * floating-point input through FromBinary. Trailing zeros belong to a value's form, so 1.0 and
 * 1.00 print differently but compare equal and share a hash.
 */
#include "Platform/Runtime/Decimal.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/NumberFormat.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Platform/Runtime/Text.h"

#include <bit>
#include <cstring>
#include <functional>

namespace Platform {

namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr UInt128 MaxMantissa = (UInt128(1) << 96) - 1;

// Exact up to n = 38, the largest power of ten that fits 128 bits; zero or a negative n gives 1.
constexpr UInt128 Pow10(int n) {
    UInt128 result = 1;
    for (int i = 0; i < n; ++i) {
        result *= 10;
    }
    return result;
}

// 256 bits, least significant limb first: enough for a 96-bit magnitude times 10^56.
struct Wide {
    std::uint64_t w[4] = {0, 0, 0, 0};

    static Wide From(UInt128 v) {
        Wide r;
        r.w[0] = static_cast<std::uint64_t>(v);
        r.w[1] = static_cast<std::uint64_t>(v >> 64);
        return r;
    }
    bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    // True when bits 96 and up are all zero, which is what Make needs to keep the whole magnitude.
    bool FitsMantissa() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
    UInt128 Low128() const { return (UInt128(w[1]) << 64) | w[0]; }
    bool IsOdd() const { return (w[0] & 1) != 0; }

    void MulSmall(std::uint64_t m) {
        UInt128 carry = 0;
        for (auto& limb : w) {
            // A 64-bit limb times a 64-bit factor plus a 64-bit carry stays below 2^128, so the
            // sum can't wrap. A carry out of the top limb is dropped, so callers must stay within
            // 256 bits.
            UInt128 p = UInt128(limb) * m + carry;
            limb = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
    }
    void MulPow10(int n) {
        while (n > 0) {
            // 10^19 is the largest power of ten that fits 64 bits, so bigger powers are applied in
            // steps: 10^28 is multiplied in as 10^19 and then 10^9.
            int step = n > 19 ? 19 : n;
            MulSmall(static_cast<std::uint64_t>(Pow10(step)));
            n -= step;
        }
    }
    // Divides in place, returns the remainder.
    std::uint64_t DivSmall(std::uint64_t d) {
        UInt128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            // Long division from the top limb down. The remainder is below d, so the quotient of
            // the two joined limbs fits back into one; d must not be zero.
            UInt128 cur = (rem << 64) | w[i];
            w[i] = static_cast<std::uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<std::uint64_t>(rem);
    }
    void AddSmall(std::uint64_t v) {
        for (auto& limb : w) {
            std::uint64_t before = limb;
            limb += v;
            // A sum that is not smaller than the old limb did not wrap, so the carry ends here;
            // otherwise 1 moves on to the next limb.
            if (limb >= before) {
                return;
            }
            v = 1;
        }
    }
    void Add(const Wide& o) {
        unsigned carry = 0;
        for (int i = 0; i < 4; ++i) {
            UInt128 s = UInt128(w[i]) + o.w[i] + carry;
            w[i] = static_cast<std::uint64_t>(s);
            carry = static_cast<unsigned>(s >> 64);
        }
    }
    // Requires *this >= o.
    void Sub(const Wide& o) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            UInt128 d = UInt128(w[i]) - o.w[i] - borrow;
            w[i] = static_cast<std::uint64_t>(d);
            // When the limb difference goes below zero the unsigned 128-bit value wraps and its
            // high half becomes non-zero, which signals a borrow from the next limb.
            borrow = (d >> 64) != 0 ? 1 : 0;
        }
    }
    static int Compare(const Wide& a, const Wide& b) {
        for (int i = 3; i >= 0; --i) {
            if (a.w[i] != b.w[i]) {
                return a.w[i] < b.w[i] ? -1 : 1;
            }
        }
        return 0;
    }
    void ShiftLeft1() {
        // Goes from the top limb down so that each limb takes the highest bit of its lower
        // neighbour before that neighbour is shifted.
        for (int i = 3; i > 0; --i) {
            w[i] = (w[i] << 1) | (w[i - 1] >> 63);
        }
        w[0] <<= 1;
    }
    bool Bit(int i) const { return ((w[i / 64] >> (i % 64)) & 1) != 0; }
    void SetBit0() { w[0] |= 1; }
};

// a mod b by shift and subtract; b must not be zero.
inline Wide Mod(const Wide& a, const Wide& b) {
    Wide rem;
    for (int i = 255; i >= 0; --i) {
        // Brings down one bit of a at a time. The remainder is below b before the shift, so
        // afterwards it is below 2b and a single subtraction is enough. This relies on b leaving
        // the top bit free, which holds for a 96-bit magnitude times at most 10^28.
        rem.ShiftLeft1();
        if (a.Bit(i)) {
            rem.SetBit0();
        }
        if (Wide::Compare(rem, b) >= 0) {
            rem.Sub(b);
        }
    }
    return rem;
}

inline Wide Mul(UInt128 a, UInt128 b) {
    const std::uint64_t x[2] = {static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(a >> 64)};
    const std::uint64_t y[2] = {static_cast<std::uint64_t>(b), static_cast<std::uint64_t>(b >> 64)};
    Wide r;
    for (int i = 0; i < 2; ++i) {
        UInt128 carry = 0;
        for (int j = 0; j < 2; ++j) {
            // Product, earlier partial sum and carry together reach at most 2^128 - 1, so no bit
            // is lost. The final carry of a row can be assigned to limb i + 2 because no earlier
            // row has written there.
            UInt128 t = UInt128(x[i]) * y[j] + r.w[i + j] + carry;
            r.w[i + j] = static_cast<std::uint64_t>(t);
            carry = t >> 64;
        }
        r.w[i + 2] = static_cast<std::uint64_t>(carry);
    }
    return r;
}

const char* const kOverflow = "Value was either too large or too small for a Decimal.";

UInt128 MantissaOf(const Decimal& d) {
    return (UInt128(d.High()) << 64) | (UInt128(d.Mid()) << 32) | d.Low();
}

// The caller must have brought the magnitude within 96 bits, since higher bits are cut off
// silently. The constructor checks the scale; a scale of -1 becomes 255 in the cast and is
// rejected there.
Decimal Make(UInt128 mantissa, int scale, bool negative) {
    return Decimal(static_cast<std::uint32_t>(mantissa), static_cast<std::uint32_t>(mantissa >> 32),
                   static_cast<std::uint32_t>(mantissa >> 64), negative, static_cast<std::uint8_t>(scale));
}

// Brings an exact intermediate result into range: drops the fewest low digits that make the magnitude fit
// 96 bits and the scale at most 28, rounding half to even; overflow when the integer part does not fit.
Decimal FromWide(Wide v, int scale, bool negative) {
    bool dropped = false;
    bool sticky = false;
    std::uint64_t last = 0;
    while (scale > Decimal::MaxScale || !v.FitsMantissa()) {
        // At scale 0 the remaining digits are all integer digits, and dropping one would change
        // the size of the number rather than its precision.
        if (scale == 0) {
            throw OverflowException(kOverflow);
        }
        // last holds the newest dropped digit and sticky records whether an older one was
        // non-zero, so a 5 counts as a tie only if nothing followed it. At scale 30, 251 drops 1
        // and then 5, leaving 2 with sticky set, and rounds up to 3. At scale 29, 25 is a true tie
        // and stays at the even 2.
        sticky = sticky || last != 0;
        last = v.DivSmall(10);
        dropped = true;
        --scale;
    }
    if (dropped && (last > 5 || (last == 5 && (sticky || v.IsOdd())))) {
        v.AddSmall(1);
        if (!v.FitsMantissa()) {
            // Rounded up to exactly 2^96: one more digit goes (2^96 / 10 leaves 6, so it rounds up).
            if (scale == 0) {
                throw OverflowException(kOverflow);
            }
            std::uint64_t r = v.DivSmall(10);
            --scale;
            if (r >= 5) {
                v.AddSmall(1);
            }
        }
    }
    return Make(v.Low128(), scale, negative);
}

// Shared by + and -; subtraction passes the opposite of b's sign in bNegative. Both magnitudes are
// raised to the larger scale first, so 1.5 + 0.25 becomes 150 + 25 at scale 2, and the result
// keeps that scale, trailing zeros included, unless FromWide has to shorten it.
Decimal AddSigned(const Decimal& a, const Decimal& b, bool bNegative) {
    int scale = a.Scale() > b.Scale() ? a.Scale() : b.Scale();
    Wide x = Wide::From(MantissaOf(a));
    x.MulPow10(scale - a.Scale());
    Wide y = Wide::From(MantissaOf(b));
    y.MulPow10(scale - b.Scale());
    bool negative = a.IsNegative();
    // Like signs add. Unlike signs subtract the smaller magnitude from the larger, because Sub
    // can't go below zero, and the larger operand gives the sign. Equal magnitudes keep a's sign,
    // so -1 + 1 is a zero with the negative flag set, which Compare, ToString and GetHashCode
    // ignore.
    if (a.IsNegative() == bNegative) {
        x.Add(y);
    } else if (Wide::Compare(x, y) >= 0) {
        x.Sub(y);
    } else {
        y.Sub(x);
        x = y;
        negative = bNegative;
    }
    return FromWide(x, scale, negative);
}

constexpr double kDoublePowers10[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                      1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

// The managed runtime's conversion of a double or a float: round the magnitude to an integer of the type's
// significant digits (15 or 7) with a power of ten, then drop trailing zeros from the scale. exp is the
// binary exponent from the value's bits, less the bias and one.
Decimal FromBinary(double dbl, int exp, bool negative, int significantDigits) {
    // The magnitude is below 2^exp, so here it is under 2^-95, less than half of 10^-28, and
    // rounds to zero.
    if (exp < -94) {
        return Decimal();
    }
    // Infinity and NaN end here too: their all-ones exponent field gives 1025 for a double and 129
    // for a float.
    if (exp > 96) {
        throw OverflowException(kOverflow);
    }
    const int maxPower = significantDigits - 1;
    // 19728 / 65536 approximates log10(2), so this estimates the power of ten that leaves the
    // wanted number of integer digits. For 0.1, exp is -3, the shift rounds down to -1 and power
    // is 15: 0.1 becomes 10^14 and, once 14 zeros are stripped, 1 at scale 1.
    int power = maxPower - ((exp * 19728) >> 16);
    if (power >= 0) {
        if (power > Decimal::MaxScale) {
            power = Decimal::MaxScale;
        }
        // The estimate can be one off. With exp = 50 a double lies between about 5.6e14 and 1.1e15
        // and power is -1; below 1e15 it already has 15 integer digits, so the last branch leaves
        // it unscaled.
        dbl *= kDoublePowers10[power];
    } else if (power != -1 || dbl >= kDoublePowers10[significantDigits]) {
        dbl /= kDoublePowers10[-power];
    } else {
        power = 0;
    }
    // Covers the estimate falling one digit short: 0.5 gives power 14 and 5e13, which has 14
    // digits, so it becomes 5e14 with power 15.
    if (dbl < kDoublePowers10[maxPower] && power < Decimal::MaxScale) {
        dbl *= 10;
        ++power;
    }
    auto mant = static_cast<std::uint64_t>(static_cast<std::int64_t>(dbl));
    // What remains is the fraction cut off by the cast, and it decides the rounding: above one
    // half goes up, exactly one half goes to the even integer.
    dbl -= static_cast<double>(static_cast<std::int64_t>(mant));
    if (dbl > 0.5 || (dbl == 0.5 && (mant & 1) != 0)) {
        ++mant;
    }
    if (mant == 0) {
        return Decimal();
    }
    UInt128 m = mant;
    if (power < 0) {
        // A negative power means the value was divided down, so the zeros are put back and the
        // scale ends at 0. The product can pass 96 bits even though exp was within its limit,
        // hence the check.
        m *= Pow10(-power);
        if (m > MaxMantissa) {
            throw OverflowException(kOverflow);
        }
        power = 0;
    } else {
        // Capped by power as well, so that stripping zeros can't push the scale below 0.
        int lmax = power > maxPower ? maxPower : power;
        while (lmax > 0 && m % 10 == 0) {
            m /= 10;
            --power;
            --lmax;
        }
    }
    return Make(m, power, negative);
}

// Strips trailing zeros so that equal values share one form.
void Normalize(UInt128& mantissa, int& scale) {
    // Stops at scale 0, since further zeros belong to the integer part. A zero magnitude loses its
    // whole scale.
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
}

// The managed runtime's text-to-decimal step: digits (trailing zeros kept) and the decimal point's
// position; fills 96 bits and up to 28 places, then rounds half to even on the digits that are left.
enum class ParseResult { Ok, Format, Overflow };

// Reads the input as 0.digits times 10^e, with no leading zeros in digits. "1.50" arrives as "150"
// with e = 1; the loop takes three digits, leaving v = 150 and e = -2, which becomes scale 2.
ParseResult DigitsToDecimal(const std::string& digits, bool nonZeroTail, int e, bool negative, Decimal& out) {
    if (digits.empty()) {
        // Zero keeps the places it was written with, up to 28: "0.00" arrives with e = -2 and gets
        // scale 2.
        int scale = -e < 0 ? 0 : (-e > Decimal::MaxScale ? Decimal::MaxScale : -e);
        out = Decimal(0, 0, 0, negative, static_cast<std::uint8_t>(scale));
        return ParseResult::Ok;
    }
    // The first digit is not zero, so e = 30 already means at least 10^29, above the 96-bit limit
    // of about 7.9 * 10^28.
    if (e > 29) {
        return ParseResult::Overflow;
    }
    std::size_t p = 0;
    auto current = [&]() -> char { return p < digits.size() ? digits[p] : '\0'; };
    UInt128 v = 0;
    // While e is positive the integer part is incomplete, so zeros are supplied after the digits
    // run out. Past the point it goes on only while digits and decimal places are left.
    while (e > 0 || (current() != '\0' && e > -Decimal::MaxScale)) {
        char c = current();
        UInt128 next = v * 10 + (c == '\0' ? 0 : static_cast<unsigned>(c - '0'));
        if (next > MaxMantissa) {
            break;
        }
        v = next;
        if (c != '\0') {
            ++p;
        }
        --e;
    }
    char c = current();
    // This is the first digit that was not taken; the terminating zero character compares below
    // '5', so used-up input never rounds. A 5 after an even v goes up only if something non-zero
    // follows, either in digits or reported through nonZeroTail.
    if (c >= '5') {
        bool roundUp = true;
        if (c == '5' && (v & 1) == 0) {
            bool zeroTail = !nonZeroTail;
            for (std::size_t i = p + 1; zeroTail && i < digits.size(); ++i) {
                zeroTail = digits[i] == '0';
            }
            roundUp = !zeroTail;
        }
        if (roundUp && ++v > MaxMantissa) {
            // Rounding reached 2^96, so v becomes that value divided by ten and rounded up, with
            // one decimal place fewer. If no place was left, e turns positive and the check below
            // reports overflow.
            v = (MaxMantissa / 10) + 1;
            ++e;
        }
    }
    if (e > 0) {
        return ParseResult::Overflow;
    }
    // Such a value is below 10^-29, less than half of the smallest step, so it is zero whatever
    // the rounding above did to v.
    if (e <= -29) {
        out = Decimal(0, 0, 0, negative, Decimal::MaxScale);
        return ParseResult::Ok;
    }
    out = Make(v, -e, negative);
    return ParseResult::Ok;
}

// Scans sign, digits, exponent and white space as far as styles allow, and reports a format error
// if characters are left over. Range is judged only after the whole text has proved well formed.
ParseResult ParseText(std::string_view s, NumberStyles styles, Decimal& out) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (HasFlag(styles, NumberStyles::AllowLeadingWhite)) {
        while (i < n && Text::IsWhiteSpace(s[i])) {
            ++i;
        }
    }
    bool negative = false;
    bool signSeen = false;
    if (HasFlag(styles, NumberStyles::AllowLeadingSign) && i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        signSeen = true;
        ++i;
    }
    // Enough digits for 96 bits, the rounding digit and its tie check; beyond them only "non-zero" counts.
    constexpr std::size_t kMaxDigits = 64;
    std::string digits;
    bool nonZeroTail = false;
    bool anyDigit = false;
    bool nonZero = false;
    bool pointSeen = false;
    long long e = 0;
    while (i < n) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (c != '0' || nonZero) {
                if (digits.size() < kMaxDigits) {
                    digits.push_back(c);
                } else if (c != '0') {
                    nonZeroTail = true;
                }
                // e counts integer digits from the first non-zero one, including those too far
                // along to be stored, and goes down for each zero between the point and the first
                // non-zero digit. "0.05" gives "5" with e = -1.
                if (!pointSeen) {
                    ++e;
                }
                nonZero = true;
            } else if (pointSeen) {
                --e;
            }
        } else if (c == '.' && HasFlag(styles, NumberStyles::AllowDecimalPoint) && !pointSeen) {
            pointSeen = true;
        } else if (c == ',' && HasFlag(styles, NumberStyles::AllowThousands) && anyDigit && !pointSeen) {
            // Group separators are skipped wherever they stand in the integer part.
        } else {
            break;
        }
        ++i;
    }
    if (!anyDigit) {
        return ParseResult::Format;
    }
    if (HasFlag(styles, NumberStyles::AllowExponent) && i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) {
            expNegative = s[j] == '-';
            ++j;
        }
        // An 'e' without digits after it is not consumed, so i stays on it and the end check
        // reports a format error.
        if (j < n && s[j] >= '0' && s[j] <= '9') {
            long long exp = 0;
            while (j < n && s[j] >= '0' && s[j] <= '9') {
                // Stops exp below one million so that it can't overflow, while the remaining
                // exponent digits are still consumed.
                if (exp < 100000) {
                    exp = exp * 10 + (s[j] - '0');
                }
                ++j;
            }
            e += expNegative ? -exp : exp;
            i = j;
        }
    }
    if (HasFlag(styles, NumberStyles::AllowTrailingSign) && !signSeen && i < n &&
        (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (HasFlag(styles, NumberStyles::AllowTrailingWhite)) {
        while (i < n && Text::IsWhiteSpace(s[i])) {
            ++i;
        }
    }
    if (i != n) {
        return ParseResult::Format;
    }
    // Zero stays zero under a huge exponent, while other digits overflow. Limiting e to 1000
    // either way also keeps the cast to int in range.
    if (e > 1000) {
        return digits.empty() ? DigitsToDecimal(digits, false, 1000, negative, out) : ParseResult::Overflow;
    }
    if (e < -1000) {
        e = -1000;
    }
    return DigitsToDecimal(digits, nonZeroTail, static_cast<int>(e), negative, out);
}

} // namespace

Decimal::Decimal(long long value) {
    _negative = value < 0;
    // Negated as unsigned because the lowest 64-bit value has no positive signed counterpart; this
    // way it yields 2^63.
    std::uint64_t magnitude =
        _negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    _lo = static_cast<std::uint32_t>(magnitude);
    _mid = static_cast<std::uint32_t>(magnitude >> 32);
}

Decimal::Decimal(unsigned long long value) {
    _lo = static_cast<std::uint32_t>(value);
    _mid = static_cast<std::uint32_t>(value >> 32);
}

Decimal::Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool isNegative, std::uint8_t scale)
    : _lo(lo), _mid(mid), _hi(hi), _scale(scale), _negative(isNegative) {
    if (scale > MaxScale) {
        throw ArgumentOutOfRangeException("scale",
                                          "Decimal's scale value must be between 0 and 28, inclusive.");
    }
}

Decimal::Decimal(double value) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    // Subtracting 1022 rather than the bias of 1023 gives an exp for which a normal magnitude lies
    // in [2^(exp-1), 2^exp). Zero and subnormals give -1022 and convert to zero.
    int exp = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
    *this = FromBinary(value < 0 ? -value : value, exp, value < 0, 15);
}

Decimal::Decimal(float value) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    int exp = static_cast<int>((bits >> 23) & 0xFF) - 126;
    const double magnitude = static_cast<double>(value);
    *this = FromBinary(magnitude < 0 ? -magnitude : magnitude, exp, value < 0, 7);
}

std::array<std::int32_t, 4> Decimal::GetBits() const noexcept {
    // The scale sits in bits 16 to 23 and the sign in bit 31 of the fourth element, after the low,
    // middle and high words.
    std::uint32_t flags = (static_cast<std::uint32_t>(_scale) << 16) | (_negative ? 0x80000000u : 0u);
    return {static_cast<std::int32_t>(_lo), static_cast<std::int32_t>(_mid), static_cast<std::int32_t>(_hi),
            static_cast<std::int32_t>(flags)};
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, b.IsNegative());
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, !b.IsNegative());
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    // The product is exact, with up to 192 bits and a scale of up to 56, and FromWide then
    // shortens it: 1.5 * 1.5 is 15 * 15 = 225 at scale 2.
    return FromWide(Mul(MantissaOf(a), MantissaOf(b)), a.Scale() + b.Scale(),
                    a.IsNegative() != b.IsNegative());
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    const UInt128 d = MantissaOf(b);
    if (d == 0) {
        throw DivideByZeroException();
    }
    const bool negative = a.IsNegative() != b.IsNegative();
    const UInt128 n = MantissaOf(a);
    UInt128 q = n / d;
    UInt128 r = n % d;
    int scale = a.Scale() - b.Scale();
    // Removes a negative scale, which arises when b has more places than a: 5 / 0.1 starts as 5 at
    // scale -1 and becomes 50 at scale 0.
    auto scaleUpToZero = [&] {
        while (scale < 0) {
            q *= 10;
            if (q > MaxMantissa) {
                throw OverflowException(kOverflow);
            }
            ++scale;
        }
    };
    // An exact quotient returns without Normalize, so 2.50 / 1 keeps its two places.
    if (r == 0) {
        scaleUpToZero();
        return Make(q, scale, negative);
    }
    // More quotient digits while they fit, then round on the remainder.
    while (r != 0 && scale < Decimal::MaxScale) {
        // Each pass appends one quotient digit. For 1 / 8, q runs 0, 1, 12, 125 while r runs 1, 2,
        // 4, 0, ending at scale 3.
        UInt128 r10 = r * 10;
        UInt128 next = q * 10 + r10 / d;
        if (next > MaxMantissa) {
            break;
        }
        q = next;
        r = r10 % d;
        ++scale;
    }
    if (scale < 0) {
        // The loop stopped with integer digits still to come because the next one did not fit, so
        // the quotient is too large.
        if (r != 0) {
            throw OverflowException(kOverflow);
        }
        scaleUpToZero();
    }
    if (r != 0) {
        // Compares the remainder with half the divisor, rounding a tie to the even digit. If q
        // then reaches 2^96, one digit is given up, which is possible only with a decimal place
        // left.
        UInt128 twice = r * 2;
        if (twice > d || (twice == d && (q & 1) != 0)) {
            if (++q > MaxMantissa) {
                if (scale == 0) {
                    throw OverflowException(kOverflow);
                }
                UInt128 rem = q % 10;
                q /= 10;
                --scale;
                if (rem >= 5) {
                    ++q;
                }
            }
        }
    }
    Normalize(q, scale);
    return Make(q, scale, negative);
}

Decimal operator%(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) {
        throw DivideByZeroException();
    }
    if (a.IsZero()) {
        return a;
    }
    int scale = a.Scale() > b.Scale() ? a.Scale() : b.Scale();
    Wide x = Wide::From(MantissaOf(a));
    x.MulPow10(scale - a.Scale());
    Wide y = Wide::From(MantissaOf(b));
    y.MulPow10(scale - b.Scale());
    int cmp = Wide::Compare(x, y);
    // A dividend smaller than the divisor is its own remainder and comes back with its own scale.
    // Otherwise the common scale is used and a gives the sign: 5.5 % 2 is 55 mod 20 = 15 at scale
    // 1, and -7 % 3 is -1.
    if (cmp < 0) {
        return a;
    }
    Wide rem = cmp == 0 ? Wide{} : Mod(x, y);
    return FromWide(rem, scale, a.IsNegative());
}

Decimal Decimal::operator-() const noexcept {
    Decimal r = *this;
    r._negative = !_negative;
    return r;
}

Decimal Decimal::Abs(const Decimal& d) noexcept {
    Decimal r = d;
    r._negative = false;
    return r;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) noexcept {
    // Zero gets sign 0 whatever its flag, so negative and positive zero are equal. Unlike signs
    // settle the order without scaling.
    int signA = a.IsZero() ? 0 : (a._negative ? -1 : 1);
    int signB = b.IsZero() ? 0 : (b._negative ? -1 : 1);
    if (signA != signB) {
        return signA < signB ? -1 : 1;
    }
    if (signA == 0) {
        return 0;
    }
    int scale = a._scale > b._scale ? a._scale : b._scale;
    Wide x = Wide::From(MantissaOf(a));
    x.MulPow10(scale - a._scale);
    Wide y = Wide::From(MantissaOf(b));
    y.MulPow10(scale - b._scale);
    int c = Wide::Compare(x, y);
    // Between two negatives the larger magnitude is the smaller number, so the result is reversed.
    return signA < 0 ? -c : c;
}

Decimal Decimal::Round(const Decimal& d, int decimals, MidpointRounding mode) {
    if (decimals < 0 || decimals > MaxScale) {
        throw ArgumentOutOfRangeException("decimals",
                                          "Decimal can only round to between 0 and 28 digits of precision.");
    }
    if (static_cast<int>(mode) < 0 || static_cast<int>(mode) > 4) {
        throw ArgumentException(
            "The value '" + std::to_string(static_cast<int>(mode)) +
            "' is not valid for this usage of the type MidpointRounding. (Parameter 'mode')");
    }
    // Nothing to drop, and the scale is not raised to match decimals. Both arguments are checked
    // before this, so a bad mode throws even when no rounding is needed.
    if (d._scale <= decimals) {
        return d;
    }
    const UInt128 p = Pow10(d._scale - decimals);
    const UInt128 m = MantissaOf(d);
    UInt128 q = m / p;
    const UInt128 r = m % p;
    // up means one step away from zero in magnitude, so the directed modes depend on the sign. For
    // -2.5 to 0 places q = 2 and r = 5: ToEven and ToPositiveInfinity give -2, AwayFromZero and
    // ToNegativeInfinity give -3.
    bool up = false;
    switch (mode) {
    case MidpointRounding::ToEven:
        up = r * 2 > p || (r * 2 == p && (q & 1) != 0);
        break;
    case MidpointRounding::AwayFromZero:
        up = r * 2 >= p;
        break;
    case MidpointRounding::ToZero:
        break;
    case MidpointRounding::ToNegativeInfinity:
        up = d._negative && r != 0;
        break;
    case MidpointRounding::ToPositiveInfinity:
        up = !d._negative && r != 0;
        break;
    }
    if (up) {
        ++q;
    }
    return Make(q, decimals, d._negative);
}

double Decimal::ToDouble() const noexcept {
    const double low64 = static_cast<double>((static_cast<std::uint64_t>(_mid) << 32) | _lo);
    // The factor is 2^64, the weight of the high word. The table has 29 entries, matching the
    // scale limit of 28 that the constructor enforces.
    double dbl = (low64 + static_cast<double>(_hi) * 1.8446744073709552e+019) / kDoublePowers10[_scale];
    return _negative ? -dbl : dbl;
}

std::int64_t Decimal::ToInt64() const {
    // Integer division drops the fraction, so conversion truncates toward zero. The negative side
    // admits one magnitude more, 2^63, which the unsigned negation turns into the lowest value.
    UInt128 m = MantissaOf(*this) / Pow10(_scale);
    if (_negative) {
        if (m <= (UInt128(1) << 63)) {
            return static_cast<std::int64_t>(~static_cast<std::uint64_t>(m) + 1);
        }
    } else if (m < (UInt128(1) << 63)) {
        return static_cast<std::int64_t>(m);
    }
    throw OverflowException("Value was either too large or too small for an Int64.");
}

std::int32_t Decimal::ToInt32() const {
    UInt128 m = MantissaOf(*this) / Pow10(_scale);
    if (_negative) {
        if (m <= (UInt128(1) << 31)) {
            return static_cast<std::int32_t>(-static_cast<std::int64_t>(m));
        }
    } else if (m < (UInt128(1) << 31)) {
        return static_cast<std::int32_t>(m);
    }
    throw OverflowException("Value was either too large or too small for an Int32.");
}

std::uint64_t Decimal::ToUInt64() const {
    UInt128 m = MantissaOf(*this) / Pow10(_scale);
    // The sign is ignored once truncation leaves 0, so -0.5 converts to 0 while -1 throws.
    if (m == 0 || (!_negative && m <= ~std::uint64_t{0})) {
        return static_cast<std::uint64_t>(m);
    }
    throw OverflowException("Value was either too large or too small for a UInt64.");
}

Decimal Decimal::Parse(std::string_view text, NumberStyles styles) {
    Decimal result;
    switch (ParseText(text, styles, result)) {
    case ParseResult::Ok:
        return result;
    case ParseResult::Overflow:
        throw OverflowException(kOverflow);
    case ParseResult::Format:
        break;
    }
    throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
}

bool Decimal::TryParse(std::string_view text, Decimal& result, NumberStyles styles) {
    Decimal parsed;
    if (ParseText(text, styles, parsed) != ParseResult::Ok) {
        // On failure the caller's value is overwritten with a default Decimal, for bad format and
        // overflow alike.
        result = Decimal();
        return false;
    }
    result = parsed;
    return true;
}

std::string Decimal::ToString() const {
    UInt128 m = MantissaOf(*this);
    char buffer[40];
    char* end = buffer + sizeof(buffer);
    char* p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
    } while (m != 0);
    // Pads until there is one more digit than the scale, so an integer digit stands before the
    // point: 5 at scale 2 becomes "005" and prints as "0.05". At most 29 digits result, within the
    // buffer.
    while (end - p <= _scale) {
        *--p = '0';
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(end - p) + 2);
    if (_negative && !IsZero()) {
        text.push_back('-');
    }
    const std::ptrdiff_t integerDigits = (end - p) - _scale;
    text.append(p, p + integerDigits);
    if (_scale > 0) {
        text.push_back('.');
        text.append(p + integerDigits, end);
    }
    return text;
}

std::string Decimal::ToString(std::string_view format) const {
    return NumberFormat::Format(*this, format);
}

std::size_t Decimal::GetHashCode() const noexcept {
    UInt128 m = MantissaOf(*this);
    if (m == 0) {
        return 0;
    }
    int scale = _scale;
    // Equal values must hash alike, so 1.0 and 1.00 are both reduced to 1 at scale 0 first; zero
    // has already returned 0 for any scale or sign.
    Normalize(m, scale);
    std::size_t h = std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(m));
    h ^= std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(m >> 64) * 0x9E3779B97F4A7C15ull +
                                    static_cast<std::uint64_t>(scale)) +
         0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return _negative ? ~h : h;
}

} // namespace Platform
