#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-8 helpers for texts typed by the player. Malformed bytes (a stray continuation byte, a cut sequence, an
// overlong form, a surrogate or a value past U+10FFFF) are read as U+FFFD each, so no input is refused.
namespace Platform::Utf8 {

std::vector<char32_t> Decode(std::string_view text);
void Append(std::string& text, char32_t codePoint);
// The length the managed runtime's strings give: 16-bit units, two for a code point past U+FFFF.
int Utf16Length(std::string_view text);
// Empty, or only of Unicode white space (the managed runtime's IsNullOrWhiteSpace).
bool IsNullOrWhiteSpace(std::string_view text);
bool IsWhiteSpace(char32_t codePoint) noexcept;
// The text without its last code point.
std::string WithoutLastCodePoint(std::string_view text);

} // namespace Platform::Utf8
