/*
 * Decodes, encodes, measures, cuts and repairs UTF-8 text. Reading goes through Next, which checks
 * one sequence and consumes a single byte when it is malformed, so the scans always advance and
 * agree on where code points start. StepAt exposes that result as a length and a validity flag for
 * the functions that work on bytes without building a list of code points.
 */
#include "Platform/Runtime/Utf8.h"
#include "Platform/Runtime/Utf8Checks.h"

#include <algorithm>

namespace Platform::Utf8 {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point at i and the bytes it takes (at least one).
std::pair<char32_t, std::size_t> Next(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    // C0 and C1 could only start overlong forms, and leads above F4 only values past U+10FFFF, so
    // they fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {Replacement, 1};
    }
    if (i + length > text.size()) {
        return {Replacement, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(byte)) {
            // Only the lead is consumed, so the byte that broke the sequence is read again as a
            // possible start.
            return {Replacement, 1};
        }
        code = (code << 6) | (byte & 0x3F);
    }
    // The lead byte alone does not exclude every bad value: E0 80 80 decodes to 0, below the least
    // of 0x800, and ED A0 80 to the surrogate U+D800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {Replacement, 1};
    }
    return {code, length};
}

} // namespace

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> codePoints;
    // Each code point takes at least one byte, so the byte count is an upper bound.
    codePoints.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto [code, length] = Next(text, i);
        codePoints.push_back(code);
        i += length;
    }
    return codePoints;
}

// The lead byte takes the top bits and each later byte six more: U+20AC becomes E2 82 AC.
// Surrogates and values past the Unicode range are written as U+FFFD.
void Append(std::string& text, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = Replacement;
    }
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int Utf16Length(std::string_view text) {
    int units = 0;
    for (char32_t c : Decode(text)) {
        units += c >= 0x10000 ? 2 : 1;
    }
    return units;
}

bool IsWhiteSpace(char32_t c) noexcept {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Empty text counts as white space, since all_of is true for an empty range.
bool IsNullOrWhiteSpace(std::string_view text) {
    const auto codePoints = Decode(text);
    return std::all_of(codePoints.begin(), codePoints.end(), [](char32_t c) { return IsWhiteSpace(c); });
}

std::string WithoutLastCodePoint(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // The start of the last code point as Decode reads it.
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size();) {
        last = i;
        i += Next(text, i).second;
    }
    return std::string(text.substr(0, last));
}

// The position must lie inside the text, because Next reads the byte there without a check.
Step StepAt(std::string_view text, std::size_t at) noexcept {
    const auto [code, length] = Next(text, at);
    // A replacement of one byte is a malformed byte; U+FFFD itself takes three.
    return Step{length, !(code == Replacement && length == 1)};
}

std::string_view Truncate(std::string_view text, std::size_t maxBytes) noexcept {
    if (text.size() <= maxBytes) {
        return text;
    }
    // Back to the lead byte of the sequence the cut falls into (a sequence is at most four bytes).
    std::size_t start = maxBytes;
    while (start > 0 && maxBytes - start < 3 && IsContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    if (start != maxBytes) {
        const Step step = StepAt(text, start);
        // Only a valid sequence that crosses the cut is dropped whole: "a" followed by U+20AC, cut
        // at 3 bytes, gives "a". Malformed bytes are cut exactly at the limit.
        if (step.valid && start + step.length > maxBytes) {
            return text.substr(0, start);
        }
    }
    return text.substr(0, maxBytes);
}

bool IsValid(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Step step = StepAt(text, i);
        if (!step.valid) {
            return false;
        }
        i += step.length;
    }
    return true;
}

// Copies valid stretches in one piece and puts U+FFFD in place of each malformed byte; run marks
// the first byte not yet copied.
void AppendValid(std::string& out, std::string_view text) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Step step = StepAt(text, i);
        if (step.valid) {
            i += step.length;
            continue;
        }
        out.append(text.substr(run, i - run));
        Append(out, Replacement);
        i += 1;
        run = i;
    }
    out.append(text.substr(run));
}

} // namespace Platform::Utf8
