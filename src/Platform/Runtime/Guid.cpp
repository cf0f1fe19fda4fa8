/*
 * Converts a Guid between its fields, a 16-byte array and text. Parsing trims the text, settles on
 * a form letter, checks the punctuation, collects sixteen bytes and assembles the fields from
 * them; the throwing parsers wrap the Try ones. Two byte orders are in play: text puts the most
 * significant byte of the first three fields first, the byte array puts it last, so bytes gathered
 * from text must not go through the array constructor.
 */
#include "Platform/Runtime/Guid.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/GuidSource.h"
#include "Platform/Runtime/Text.h"

namespace Platform {

namespace {

const char* const kHex = "0123456789abcdef";

// Goes from the highest nibble down, which keeps leading zeros: 0x1F with 4 digits gives "001f".
// Bits above the requested digits are dropped.
void AppendHex(std::string& out, std::uint64_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out.push_back(kHex[(value >> shift) & 0xF]);
    }
}

// 32 hex digits, hyphens after the 8th, 12th, 16th and 20th when hyphens is set.
bool ParseDigits(std::string_view text, bool hyphens, std::array<std::uint8_t, 16>& out) {
    const std::size_t expected = hyphens ? 36 : 32;
    if (text.size() != expected) {
        return false;
    }
    int nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // These indexes count the earlier hyphens too: the one after the 12th digit sits at 12 + 1
        // = 13, the next at 16 + 2 = 18, the last at 20 + 3 = 23.
        if (hyphens && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-') {
                return false;
            }
            continue;
        }
        int v = Text::HexDigitValue(text[i]);
        if (v < 0) {
            return false;
        }
        auto& byte = out[static_cast<std::size_t>(nibble / 2)];
        // The first digit of a pair assigns the byte and the second is ORed in: "a7" gives 0xa0,
        // then 0xa7. nibble counts digits only, so hyphens do not shift the pairing.
        byte = static_cast<std::uint8_t>(nibble % 2 == 0 ? v << 4 : byte | v);
        ++nibble;
    }
    return true;
}

// Text order (a, b, c big-endian) to a Guid.
Guid FromTextOrder(const std::array<std::uint8_t, 16>& t) {
    // Widened before the shift because a byte promotes to signed int, where 0x80 or more shifted
    // by 24 would reach the sign bit. The 16-bit fields have room to spare.
    return Guid(static_cast<std::uint32_t>(t[0]) << 24 | static_cast<std::uint32_t>(t[1]) << 16 |
                    static_cast<std::uint32_t>(t[2]) << 8 | t[3],
                static_cast<std::uint16_t>(t[4] << 8 | t[5]), static_cast<std::uint16_t>(t[6] << 8 | t[7]),
                t[8], t[9], t[10], t[11], t[12], t[13], t[14], t[15]);
}

bool ParseForm(std::string_view text, char form, Guid& result) {
    std::array<std::uint8_t, 16> bytes{};
    bool ok = false;
    switch (form) {
    case 'D':
        ok = ParseDigits(text, true, bytes);
        break;
    case 'N':
        ok = ParseDigits(text, false, bytes);
        break;
    case 'B':
        // The length test must stay first: front and back are undefined on an empty view.
        ok = text.size() == 38 && text.front() == '{' && text.back() == '}' &&
             ParseDigits(text.substr(1, 36), true, bytes);
        break;
    case 'P':
        ok = text.size() == 38 && text.front() == '(' && text.back() == ')' &&
             ParseDigits(text.substr(1, 36), true, bytes);
        break;
    // Any other letter, and the '\0' FormOf gives for a bad format, leaves ok false.
    default:
        break;
    }
    // result is written only on success; the Try methods reset it themselves on failure.
    if (ok) {
        result = FromTextOrder(bytes);
    }
    return ok;
}

// Folds a format to one upper-case letter, so "d" and "D" are the same form. A longer format
// becomes '\0', which matches no form and sends the caller down its error path.
char FormOf(std::string_view format) {
    if (format.empty()) {
        return 'D';
    }
    if (format.size() != 1) {
        return '\0';
    }
    char c = format[0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

[[noreturn]] void ThrowBadGuid(std::string_view text) {
    throw FormatException("Unrecognized Guid format: '" + std::string(text) + "'.");
}

} // namespace

// Least significant byte first for the three leading fields: bytes 33 22 11 00 (hex) make _a
// 0x00112233. ToByteArray is the exact inverse, so the two must change together.
Guid::Guid(const std::array<std::uint8_t, 16>& b) noexcept
    : _a(static_cast<std::uint32_t>(b[3]) << 24 | static_cast<std::uint32_t>(b[2]) << 16 |
         static_cast<std::uint32_t>(b[1]) << 8 | b[0]),
      _b(static_cast<std::uint16_t>(b[5] << 8 | b[4])),
      _c(static_cast<std::uint16_t>(b[7] << 8 | b[6])), _d{b[8],  b[9],  b[10], b[11],
                                                           b[12], b[13], b[14], b[15]} {}

Guid::Guid(std::string_view text) : Guid(Parse(text)) {}

Guid Guid::NewGuid() {
    return GuidSource::Current()->NewGuid();
}

std::array<std::uint8_t, 16> Guid::ToByteArray() const noexcept {
    return {static_cast<std::uint8_t>(_a),
            static_cast<std::uint8_t>(_a >> 8),
            static_cast<std::uint8_t>(_a >> 16),
            static_cast<std::uint8_t>(_a >> 24),
            static_cast<std::uint8_t>(_b),
            static_cast<std::uint8_t>(_b >> 8),
            static_cast<std::uint8_t>(_c),
            static_cast<std::uint8_t>(_c >> 8),
            _d[0],
            _d[1],
            _d[2],
            _d[3],
            _d[4],
            _d[5],
            _d[6],
            _d[7]};
}

std::string Guid::ToString() const {
    return ToString("D");
}

std::string Guid::ToString(std::string_view format) const {
    const char form = FormOf(format);
    std::string out;
    // 68 is the exact length of the X form, the longest: 11 + 7 + 7 for the fields, 2 for ",{", 39
    // for the eight bytes and 2 for the closing braces.
    out.reserve(68);
    if (form == 'X') {
        out += "{0x";
        AppendHex(out, _a, 8);
        out += ",0x";
        AppendHex(out, _b, 4);
        out += ",0x";
        AppendHex(out, _c, 4);
        out += ",{";
        for (std::size_t i = 0; i < 8; ++i) {
            out += i == 0 ? "0x" : ",0x";
            AppendHex(out, _d[i], 2);
        }
        out += "}}";
        return out;
    }
    if (form != 'D' && form != 'N' && form != 'B' && form != 'P') {
        throw FormatException(
            "Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", \"b\", "
            "\"X\" or \"x\".");
    }
    const bool hyphens = form != 'N';
    if (form == 'B') {
        out.push_back('{');
    } else if (form == 'P') {
        out.push_back('(');
    }
    AppendHex(out, _a, 8);
    if (hyphens) {
        out.push_back('-');
    }
    AppendHex(out, _b, 4);
    if (hyphens) {
        out.push_back('-');
    }
    AppendHex(out, _c, 4);
    if (hyphens) {
        out.push_back('-');
    }
    // The fourth group is the first two bytes of _d; the other six follow the last hyphen as
    // twelve digits.
    AppendHex(out, _d[0], 2);
    AppendHex(out, _d[1], 2);
    if (hyphens) {
        out.push_back('-');
    }
    for (std::size_t i = 2; i < 8; ++i) {
        AppendHex(out, _d[i], 2);
    }
    if (form == 'B') {
        out.push_back('}');
    } else if (form == 'P') {
        out.push_back(')');
    }
    return out;
}

Guid Guid::Parse(std::string_view text) {
    Guid result;
    if (!TryParse(text, result)) {
        ThrowBadGuid(text);
    }
    return result;
}

bool Guid::TryParse(std::string_view text, Guid& result) {
    std::string_view trimmed = Text::Trim(text);
    // The form is guessed from the first character or the length, then checked in full by
    // ParseForm. Empty text, or text of an unexpected length, stays 'N' and fails the 32-digit
    // test there.
    char form = 'N';
    if (!trimmed.empty()) {
        if (trimmed.front() == '{') {
            form = 'B';
        } else if (trimmed.front() == '(') {
            form = 'P';
        } else if (trimmed.size() == 36) {
            form = 'D';
        }
    }
    Guid parsed;
    if (!ParseForm(trimmed, form, parsed)) {
        result = Guid();
        return false;
    }
    result = parsed;
    return true;
}

Guid Guid::ParseExact(std::string_view text, std::string_view format) {
    Guid result;
    if (!TryParseExact(text, format, result)) {
        ThrowBadGuid(text);
    }
    return result;
}

bool Guid::TryParseExact(std::string_view text, std::string_view format, Guid& result) {
    Guid parsed;
    // The size test refuses an empty format, which FormOf would otherwise read as 'D'; an exact
    // parse needs its form named.
    if (format.size() != 1 || !ParseForm(Text::Trim(text), FormOf(format), parsed)) {
        result = Guid();
        return false;
    }
    result = parsed;
    return true;
}

std::size_t Guid::GetHashCode() const noexcept {
    auto word = [this](std::size_t i) {
        return static_cast<std::uint32_t>(_d[i]) << 24 | static_cast<std::uint32_t>(_d[i + 1]) << 16 |
               static_cast<std::uint32_t>(_d[i + 2]) << 8 | _d[i + 3];
    };
    // Folds all 128 bits into 32 by XOR, taking _d as two big-endian words. The multiplier is odd,
    // so the wrapping product spreads the bits without merging different folds.
    std::uint32_t h = _a ^ ((static_cast<std::uint32_t>(_c) << 16) | _b) ^ word(0) ^ word(4);
    return static_cast<std::size_t>(h) * 0x9E3779B97F4A7C15ull;
}

} // namespace Platform
