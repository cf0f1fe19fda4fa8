#pragma once

#include <string_view>

// ASCII text helpers for the parsers and the settings readers. None of them looks at the locale, so a
// program that sets one reads its texts the same way.
namespace Platform::Text {

// The white space of std::isspace in the "C" locale: space, tab, line feed, vertical tab, form feed and
// carriage return.
inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
// Space, tab and the line ends only: the settings and request texts have never trimmed \v or \f.
inline constexpr std::string_view LineWhiteSpace = " \t\r\n";

// 0..15 for a hex digit of either case, -1 for anything else.
int HexDigitValue(char c) noexcept;

// True for a character of WhiteSpace.
bool IsWhiteSpace(char c) noexcept;

// The text without the leading and trailing characters that belong to the set.
std::string_view Trim(std::string_view text, std::string_view whiteSpace = WhiteSpace) noexcept;

// 'A'..'Z' lowered; every other byte as it is.
char ToLowerAscii(char c) noexcept;

// Equal texts when ASCII letters are compared without their case; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

} // namespace Platform::Text
