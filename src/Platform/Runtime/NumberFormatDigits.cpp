#include "Platform/Runtime/NumberFormatInternal.h"

#include "Platform/Runtime/Decimal.h"

#include <bit>
#include <charconv>
#include <vector>

// A value's significant digits: from integers and decimals as they are, from doubles exactly or as the
// shortest text that reads back; and the two ways of rounding them.
namespace Platform::Detail {

namespace {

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

template <class F>
void ShortestOf(F value, NumberBuffer& n) {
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

} // namespace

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
    n.kind = NumberKind::Decimal;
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

void ShortestDigits(double value, NumberBuffer& n) {
    ShortestOf(value, n);
}

void ShortestDigits(float value, NumberBuffer& n) {
    ShortestOf(value, n);
}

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
        if (n.kind != NumberKind::FloatingPoint) {
            n.negative = false;
        }
        n.scale = 0;
    }
    n.digits.resize(static_cast<std::size_t>(i));
}

} // namespace Platform::Detail
