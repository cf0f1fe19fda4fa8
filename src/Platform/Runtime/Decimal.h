#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// How Round settles a value that lies exactly between two candidates (and the directed modes).
enum class MidpointRounding {
    ToEven = 0,
    AwayFromZero = 1,
    ToZero = 2,
    ToNegativeInfinity = 3,
    ToPositiveInfinity = 4,
};

// Which parts of a number text a parser accepts; the values are the managed runtime's flags.
enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    Integer = 7,
    // The default for decimals: signs, a point and group separators, no exponent.
    Number = 111,
    // What JSON numbers need: a point and an exponent, no group separators.
    Float = 167,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(NumberStyles styles, NumberStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

// The managed runtime's 128-bit decimal: a 96-bit unsigned magnitude, a scale of 0 to 28 decimal places
// and a sign. The scale is part of the value's text ("1.50" stays "1.50") but not of its identity:
// 1.5 == 1.50, and negative zero equals zero.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    static const Decimal Zero;
    static const Decimal One;
    static const Decimal MinusOne;
    static const Decimal MaxValue;
    static const Decimal MinValue;

    constexpr Decimal() = default;
    Decimal(int value) : Decimal(static_cast<long long>(value)) {}
    Decimal(long value) : Decimal(static_cast<long long>(value)) {}
    Decimal(long long value);
    Decimal(unsigned value) : Decimal(static_cast<unsigned long long>(value)) {}
    Decimal(unsigned long value) : Decimal(static_cast<unsigned long long>(value)) {}
    Decimal(unsigned long long value);
    // Rounded to 15 significant digits, trailing zeros dropped (1.5 -> 1.5, 0.1 + 0.2 -> 0.3).
    explicit Decimal(double value);
    // Rounded to 7 significant digits.
    explicit Decimal(float value);
    // The raw parts; a scale above 28 throws ArgumentOutOfRangeException.
    Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool isNegative, std::uint8_t scale);

    std::uint32_t Low() const noexcept { return _lo; }
    std::uint32_t Mid() const noexcept { return _mid; }
    std::uint32_t High() const noexcept { return _hi; }
    int Scale() const noexcept { return _scale; }
    // The sign bit, which negative zero also has.
    bool IsNegative() const noexcept { return _negative; }
    bool IsZero() const noexcept { return (_lo | _mid | _hi) == 0; }
    // lo, mid, hi and the flags word (scale in bits 16..23, sign in bit 31), as the managed runtime's
    // GetBits.
    std::array<std::int32_t, 4> GetBits() const noexcept;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Up to 28-29 significant digits, rounded half to even; trailing zeros of an inexact quotient dropped.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // a - b * Truncate(a / b), exact, with the sign of a.
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal operator-() const noexcept;
    Decimal operator+() const noexcept { return *this; }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }
    Decimal& operator%=(const Decimal& other) { return *this = *this % other; }
    Decimal& operator++() { return *this += One; }
    Decimal& operator--() { return *this -= One; }

    friend bool operator==(const Decimal& a, const Decimal& b) noexcept { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
        return Compare(a, b) <=> 0;
    }
    // -1, 0 or 1.
    static int Compare(const Decimal& a, const Decimal& b) noexcept;

    static Decimal Round(const Decimal& d, int decimals = 0,
                         MidpointRounding mode = MidpointRounding::ToEven);
    static Decimal Round(const Decimal& d, MidpointRounding mode) { return Round(d, 0, mode); }
    static Decimal Truncate(const Decimal& d) { return Round(d, 0, MidpointRounding::ToZero); }
    static Decimal Floor(const Decimal& d) { return Round(d, 0, MidpointRounding::ToNegativeInfinity); }
    static Decimal Ceiling(const Decimal& d) { return Round(d, 0, MidpointRounding::ToPositiveInfinity); }
    static Decimal Abs(const Decimal& d) noexcept;
    static Decimal Max(const Decimal& a, const Decimal& b) noexcept { return a < b ? b : a; }
    static Decimal Min(const Decimal& a, const Decimal& b) noexcept { return b < a ? b : a; }

    // The managed runtime's conversion: (low 64 bits + high 32 bits * 2^64) / 10^scale in doubles.
    double ToDouble() const noexcept;
    float ToSingle() const noexcept { return static_cast<float>(ToDouble()); }
    // Truncated toward zero; OverflowException when out of range.
    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;
    std::uint64_t ToUInt64() const;
    explicit operator double() const noexcept { return ToDouble(); }
    explicit operator float() const noexcept { return ToSingle(); }
    explicit operator std::int32_t() const { return ToInt32(); }
    explicit operator std::int64_t() const { return ToInt64(); }

    // Invariant text: whitespace around, a leading (or, with Number, trailing) sign, '.' and, with
    // Number, ',' group separators; Float also takes an exponent ("1.5E-3"). The digits' scale is kept
    // ("-12.340" has scale 3). Parse throws FormatException or OverflowException.
    static Decimal Parse(std::string_view text, NumberStyles styles = NumberStyles::Number);
    static bool TryParse(std::string_view text, Decimal& result, NumberStyles styles = NumberStyles::Number);

    // Invariant, every digit of the scale kept ("1.50", "-0.001", "0.00").
    std::string ToString() const;
    // A numeric format string ("F2", "N0", "0.##", ...), see NumberFormat.
    std::string ToString(std::string_view format) const;

    // Equal values (1.0 and 1.00, 0 and -0) hash alike.
    std::size_t GetHashCode() const noexcept;

private:
    struct RawTag {};
    constexpr Decimal(RawTag, std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative,
                      std::uint8_t scale) noexcept
        : _lo(lo), _mid(mid), _hi(hi), _scale(scale), _negative(negative) {}

    std::uint32_t _lo = 0;
    std::uint32_t _mid = 0;
    std::uint32_t _hi = 0;
    std::uint8_t _scale = 0;
    bool _negative = false;
};

inline constexpr Decimal Decimal::Zero{};
inline constexpr Decimal Decimal::One{RawTag{}, 1, 0, 0, false, 0};
inline constexpr Decimal Decimal::MinusOne{RawTag{}, 1, 0, 0, true, 0};
inline constexpr Decimal Decimal::MaxValue{RawTag{}, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0};
inline constexpr Decimal Decimal::MinValue{RawTag{}, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 0};

} // namespace Platform

template <>
struct std::hash<Platform::Decimal> {
    std::size_t operator()(const Platform::Decimal& d) const noexcept { return d.GetHashCode(); }
};
