#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

// Arithmetic on numbers that come from outside (server data, saved files, callers of a public interface):
// each operation gives the exact result or says that there is none, so nothing wraps and no conversion is
// undefined. The caller decides what "none" means: refuse the value, or Clamp it. Header-only, no state;
// any thread.
namespace Platform::Checked {

template <std::integral T>
constexpr std::optional<T> Add(T a, T b) noexcept {
    T result{};
    if (__builtin_add_overflow(a, b, &result)) {
        return std::nullopt;
    }
    return result;
}

template <std::integral T>
constexpr std::optional<T> Subtract(T a, T b) noexcept {
    T result{};
    if (__builtin_sub_overflow(a, b, &result)) {
        return std::nullopt;
    }
    return result;
}

template <std::integral T>
constexpr std::optional<T> Multiply(T a, T b) noexcept {
    T result{};
    if (__builtin_mul_overflow(a, b, &result)) {
        return std::nullopt;
    }
    return result;
}

// The value as To when To can hold it: an integer exactly; a floating value into an integer truncated toward
// zero, when that fits (NaN and the infinities never do); a floating value into a narrower floating type
// when it lies within that type's range (NaN and the infinities carry over).
template <class To, class From>
requires std::is_arithmetic_v<To> && std::is_arithmetic_v<From>
constexpr std::optional<To> Convert(From value) noexcept {
    if constexpr (std::is_integral_v<To> && std::is_integral_v<From>) {
        if (!std::in_range<To>(value)) {
            return std::nullopt;
        }
        return static_cast<To>(value);
    } else if constexpr (std::is_integral_v<To>) {
        const auto wide = static_cast<long double>(value);
        // Both bounds are powers of two (or zero), so they are exact in a long double.
        const long double low = static_cast<long double>(std::numeric_limits<To>::min());
        const long double high = static_cast<long double>(std::numeric_limits<To>::max()) + 1.0L;
        if (!(wide > low - 1.0L && wide < high)) {
            return std::nullopt;
        }
        return static_cast<To>(value);
    } else {
        const auto wide = static_cast<long double>(value);
        if (std::isfinite(wide) &&
            std::fabs(wide) > static_cast<long double>(std::numeric_limits<To>::max())) {
            return std::nullopt;
        }
        return static_cast<To>(value);
    }
}

// The integer nearest to the value within To's range: the value when it fits, else the bound on its side;
// a floating value truncated toward zero first, NaN as 0.
template <std::integral To, class From>
requires std::is_arithmetic_v<From>
constexpr To Clamp(From value) noexcept {
    if (auto exact = Convert<To>(value)) {
        return *exact;
    }
    if constexpr (std::is_floating_point_v<From>) {
        if (std::isnan(value)) {
            return To{};
        }
    }
    return value < From{} ? std::numeric_limits<To>::min() : std::numeric_limits<To>::max();
}

} // namespace Platform::Checked
