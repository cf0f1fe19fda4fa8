#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Well-formedness of UTF-8 texts from outside (bodies, names, server texts) where they are cut, written
// into JSON or logged: a malformed byte is told apart from U+FFFD itself, which is a well-formed character.
namespace Platform::Utf8 {

// Where the next code point starts and whether the bytes from `at` up to there are well-formed.
struct Step {
    std::size_t length = 1;
    bool valid = true;
};
Step StepAt(std::string_view text, std::size_t at) noexcept;

// The longest start of the text of at most maxBytes bytes that does not end inside a well-formed sequence:
// a cut never makes a character of the text malformed.
std::string_view Truncate(std::string_view text, std::size_t maxBytes) noexcept;
// True when the text is well-formed UTF-8 throughout.
bool IsValid(std::string_view text) noexcept;
// Appends the text with each malformed byte replaced by U+FFFD, so what is appended is well-formed.
void AppendValid(std::string& out, std::string_view text);

} // namespace Platform::Utf8

namespace Platform::Text {

// The text as a log line may carry it: every control character but tab and line feed (C0, DEL and the C1
// range, which terminals read as escape sequences, bells and cursor moves) becomes '?', and malformed UTF-8
// becomes U+FFFD. Text without any is returned as it is.
std::string ForLog(std::string text);

} // namespace Platform::Text
