#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {
class Decimal;
}

// What the number formatting files share: NumberFormatDigits.cpp (a value's digits and their rounding),
// NumberFormat.cpp (the standard formats and the public entry points), NumberFormatCustom.cpp (custom
// formats) and NumberFormatComposite.cpp ("{0:D2}" texts). Internal to the runtime.
namespace Platform::Detail {

enum class NumberKind { Integer, Decimal, FloatingPoint };

// A number as its significant digits: value = 0.d1d2d3... x 10^scale. Decimals keep their trailing
// zeros; zero has no digits.
struct NumberBuffer {
    std::string digits;
    int scale = 0;
    bool negative = false;
    NumberKind kind = NumberKind::Integer;
};

NumberBuffer FromUnsigned(std::uint64_t magnitude, bool negative);
NumberBuffer FromDecimal(const Decimal& d);
// Every digit of a finite positive double.
void ExactDigits(double value, NumberBuffer& n);
// The shortest digits that read back to the same finite positive value.
void ShortestDigits(double value, NumberBuffer& n);
void ShortestDigits(float value, NumberBuffer& n);
void StripTrailingZeros(NumberBuffer& n);
// Correct rounding of exact digits at digit position pos; an exact tie goes to the even digit.
void RoundHalfEven(NumberBuffer& n, int pos);
// The managed runtime's RoundNumber: cut at pos, a dropped '5' or more rounds up, trailing zeros go; a
// result of zero loses its sign unless it is floating point.
void RoundNumber(NumberBuffer& n, int pos);

// expChar, then '-' or (with positiveSign) '+', then at least minDigits digits (NumberFormat.cpp).
void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign);
// A custom numeric format such as "#,##0.00;(#)" (NumberFormatCustom.cpp).
std::string NumberToStringFormat(NumberBuffer& n, std::string_view format);

} // namespace Platform::Detail
