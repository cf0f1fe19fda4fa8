#include "Platform/Json/JsonText.h"

#include "Platform/Runtime/Utf8Checks.h"

#include <cstdio>

namespace Platform {

namespace {

// The escape of a byte below 0x80, or nullptr when it is written as it is.
const char* AsciiEscape(unsigned char c, char (&buffer)[8]) {
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    default:
        if (c < 0x20) {
            std::snprintf(buffer, sizeof(buffer), "\\u%04x", c);
            return buffer;
        }
        return nullptr;
    }
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    // Runs of bytes that need nothing are appended whole.
    std::size_t run = 0;
    char buffer[8];
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (const char* escape = AsciiEscape(c, buffer)) {
                out.append(text.substr(run, i - run));
                out += escape;
                run = i + 1;
            }
            ++i;
            continue;
        }
        const Utf8::Step step = Utf8::StepAt(text, i);
        if (!step.valid) {
            out.append(text.substr(run, i - run));
            out += "\xEF\xBF\xBD";
            run = i + 1;
        } else if (c == 0xE2 && step.length == 3 && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // The line and paragraph separators break script readers of the text; escape them.
            out.append(text.substr(run, i - run));
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            run = i + 3;
        }
        i += step.length;
    }
    out.append(text.substr(run));
    out.push_back('"');
}

std::string JsonStringLiteral(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    AppendJsonString(out, text);
    return out;
}

} // namespace Platform
