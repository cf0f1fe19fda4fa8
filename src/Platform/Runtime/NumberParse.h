#pragma once

#include "Platform/Runtime/Text.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Platform::Text {

enum class NumberParse { Ok, Format, Overflow };

// A whole text as one decimal number, the way the settings, messages and configurations write them: white
// space of the set around it, one optional sign ('+' or '-'), then the digits (for a floating type also a
// fraction and an exponent), nothing else. "", "+" and "+-5" are no numbers; digits past T's range are an
// overflow. Never looks at the locale.
template <class T>
requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>)NumberParse
    ParseNumber(std::string_view text, T& out, std::string_view whiteSpace = LineWhiteSpace) {
    text = Trim(text, whiteSpace);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return NumberParse::Format;
        }
    }
    if (text.empty()) {
        return NumberParse::Format;
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range && last == end) {
        return NumberParse::Overflow;
    }
    if (error != std::errc() || last != end) {
        return NumberParse::Format;
    }
    out = value;
    return NumberParse::Ok;
}

} // namespace Platform::Text
