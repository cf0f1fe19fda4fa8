/*
 * Changes the case of whole texts byte by byte, without altering their length, and tests for blank
 * ones.
 */
#include "Platform/Runtime/TextCase.h"

namespace Platform::Text {

std::string ToLowerAscii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        // Calls the single-character overload from Text.h, so both follow one rule.
        c = ToLowerAscii(c);
    }
    return lowered;
}

std::string ToUpperAscii(std::string_view text) {
    std::string raised(text);
    for (char& c : raised) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return raised;
}

bool IsBlank(std::string_view text, std::string_view whiteSpace) noexcept {
    return text.find_first_not_of(whiteSpace) == std::string_view::npos;
}

} // namespace Platform::Text
