/*
 * Scans custom format strings and appends literal or digit text to the caller's string.
 * RepeatCount and the quoted-literal helpers return the length they consumed, by which the caller
 * can advance its own position; nothing is kept between calls.
 */
#include "Platform/Runtime/FormatText.h"

#include "Platform/Runtime/ArithmeticExceptions.h"

namespace Platform::Detail {

void AppendDigits(std::string& out, std::int64_t value, int minDigits) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos + 1;
    while (end < format.size() && format[end] == format[pos]) {
        ++end;
    }
    return static_cast<int>(end - pos);
}

// On failure the characters read so far stay in out.
std::size_t TryAppendQuoted(std::string& out, std::string_view format, std::size_t pos) {
    const char quote = format[pos];
    std::size_t i = pos + 1;
    while (i < format.size()) {
        char ch = format[i++];
        if (ch == quote) {
            // i is already past the closing quote, so 'ab' returns 4 and an empty literal 2; 0 can
            // therefore only mean failure.
            return i - pos;
        }
        if (ch == '\\') {
            if (i >= format.size()) {
                return 0;
            }
            out.push_back(format[i++]);
        } else {
            out.push_back(ch);
        }
    }
    return 0;
}

std::size_t AppendQuoted(std::string& out, std::string_view format, std::size_t pos) {
    if (std::size_t length = TryAppendQuoted(out, format, pos); length != 0) {
        return length;
    }
    throw FormatException("Cannot find a matching quote character for the character '" +
                          std::string(1, format[pos]) + "'.");
}

char EscapedChar(std::string_view format, std::size_t pos) {
    if (pos + 1 >= format.size()) {
        throw FormatException();
    }
    return format[pos + 1];
}

std::string_view PercentFormat(std::string_view format, std::size_t pos) {
    if (pos + 1 >= format.size() || format[pos + 1] == '%') {
        throw FormatException();
    }
    return format.substr(pos + 1, 1);
}

int AppendFraction(std::string& out, std::int64_t fractionTicks, int count, bool trimZeros) {
    if (count > 7) {
        throw FormatException();
    }
    std::int64_t value = fractionTicks;
    // Cuts without rounding: 1239999 with count 3 becomes 123.
    for (int k = count; k < 7; ++k) {
        value /= 10;
    }
    int digits = count;
    if (trimZeros) {
        // 1200000 with count 4 is 1200 here and ends as 12 with two digits; a zero fraction writes
        // nothing.
        while (digits > 0 && value % 10 == 0) {
            value /= 10;
            --digits;
        }
    }
    if (digits > 0) {
        // Padding restores leading zeros lost in the integer: 0050000 with count 3 gives "005".
        AppendDigits(out, value, digits);
    }
    return digits;
}

} // namespace Platform::Detail
