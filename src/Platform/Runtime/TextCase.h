#pragma once

#include "Platform/Runtime/Text.h"

#include <string>
#include <string_view>

// Whole-text companions of Text.h's character helpers, kept apart so that the header nearly every file
// includes stays small. ASCII only; never looks at the locale.
namespace Platform::Text {

// The text with 'A'..'Z' lowered (or 'a'..'z' raised); every other byte as it is.
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
// Nothing but characters of the set, the empty text included.
bool IsBlank(std::string_view text, std::string_view whiteSpace = WhiteSpace) noexcept;

} // namespace Platform::Text
