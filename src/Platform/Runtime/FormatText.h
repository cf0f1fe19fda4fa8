#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The pieces the custom format strings of DateTime, TimeSpan and the numbers share. Internal to the
// runtime.
namespace Platform::Detail {

// The value's decimal digits, zero-padded on the left to at least minDigits.
void AppendDigits(std::string& out, std::int64_t value, int minDigits);

// How many times the character at pos stands there in a row.
int RepeatCount(std::string_view format, std::size_t pos);
// The "f"/"F" specifier of `count` letters (at most 7; more throws FormatException) for the seven-digit
// fraction of a second in ticks: "F" drops trailing zeros. Returns how many digits were written.
int AppendFraction(std::string& out, std::int64_t fractionTicks, int count, bool trimZeros);

// Appends the quoted literal that starts at pos (its quote character is format[pos]); backslash escapes
// work inside. Returns its length with both quotes. FormatException for a missing closing quote (an
// escape at the very end leaves it missing too).
std::size_t AppendQuoted(std::string& out, std::string_view format, std::size_t pos);
// The same for the parsers' Try forms: 0 instead of the exception.
std::size_t TryAppendQuoted(std::string& out, std::string_view format, std::size_t pos);

// The character that the backslash at pos escapes. FormatException when the backslash ends the format.
char EscapedChar(std::string_view format, std::size_t pos);

// The one specifier after the '%' at pos, as a format of its own ("%d" is the custom "d", not the standard
// one). FormatException when nothing or another '%' follows.
std::string_view PercentFormat(std::string_view format, std::size_t pos);

} // namespace Platform::Detail
