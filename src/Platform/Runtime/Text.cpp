/*
 * Classifies, trims and compares text byte by byte by ASCII rules, and cleans text for logging.
 * ForLog first scans with NeedsCleaning and rebuilds the text only if something must be replaced;
 * both walk it through Utf8::StepAt.
 */
#include "Platform/Runtime/Text.h"

#include "Platform/Runtime/Utf8.h"
#include "Platform/Runtime/Utf8Checks.h"

namespace Platform::Text {

int HexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsWhiteSpace(char c) noexcept {
    // Tab, line feed, vertical tab, form feed and carriage return are the consecutive codes 9 to
    // 13.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text, std::string_view whiteSpace) noexcept {
    const auto first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos) {
        // Nothing is left: an empty view at the end of the same text.
        return text.substr(text.size());
    }
    const auto last = text.find_last_not_of(whiteSpace);
    // Both ends are inclusive positions: two spaces, "ab" and a space give first 2, last 3 and
    // length 2.
    return text.substr(first, last - first + 1);
}

char ToLowerAscii(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

namespace {

bool IsControlByte(unsigned char c) noexcept {
    // Carriage return counts as a control byte; tab and line feed are kept.
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
}

// U+0080..U+009F: C2 80 .. C2 9F.
bool IsC1At(std::string_view text, std::size_t i) noexcept {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

// Must look for the same cases that ForLog replaces, or such text would be returned unchanged.
bool NeedsCleaning(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (IsControlByte(c)) {
                return true;
            }
            ++i;
            continue;
        }
        const Utf8::Step step = Utf8::StepAt(text, i);
        if (!step.valid || IsC1At(text, i)) {
            return true;
        }
        i += step.length;
    }
    return false;
}

} // namespace

std::string ForLog(std::string text) {
    if (!NeedsCleaning(text)) {
        return text;
    }
    std::string out;
    // Only a starting size: U+FFFD takes three bytes, so replacing bad bytes can make the text
    // longer.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += IsControlByte(c) ? '?' : static_cast<char>(c);
            ++i;
            continue;
        }
        const Utf8::Step step = Utf8::StepAt(text, i);
        if (!step.valid) {
            Utf8::Append(out, 0xFFFD);
        } else if (IsC1At(text, i)) {
            // One mark stands for the whole two-byte character: C2 85 becomes a single '?'.
            out += '?';
        } else {
            out.append(text, i, step.length);
        }
        i += step.length;
    }
    return out;
}

} // namespace Platform::Text
