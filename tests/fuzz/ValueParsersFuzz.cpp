// The value-type parsers that read outside text: dates (free, exact and RFC 1123), time spans, decimals
// under any number styles, GUIDs (free and exact) and versions. The first byte picks the parser; exact
// parsers take the next byte as the format's length, the format, then the text. Each TryParse answers
// without raising; Parse agrees with it, raising only the documented errors; and a value read writes back
// to a text that reads to the same value.
#include "FuzzCheck.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/Version.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace {

using FuzzSupport::Check;

// The entry point cuts the input into a selector, an option byte and text, and hands them to one
// function per value type. That function calls TryParse, calls Parse through ParseOrNone, which
// turns the accepted errors into an empty optional, and lets Agree compare the two; most then
// write the value out and read it back. Shown serves the failure messages: it quotes at most the
// first 80 bytes, with unprintable bytes and backslashes as hex, so that arbitrary input stays
// readable.
std::string Shown(std::string_view text) {
    std::string shown;
    // The byte must be unsigned: 0xE9 gives digits[14] and digits[9], shown as \xe9, while a
    // negative char would index before the table. A backslash becomes \x5c, so it can't be
    // mistaken for the start of an escape.
    for (unsigned char c : text.substr(0, 80)) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            static const char* digits = "0123456789abcdef";
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 15];
        }
    }
    return "\"" + shown + "\"";
}

// Parse's value, or none when it raised one of the errors a parser may raise for bad text.
template <class F>
auto ParseOrNone(F parse, const char* name) -> std::optional<decltype(parse())> {
    try {
        return parse();
    } catch (const Platform::FormatException&) {
    } catch (const Platform::OverflowException&) {
    } catch (const Platform::ArgumentException&) {
    } catch (...) {
        FuzzSupport::FailUnexpected(name);
    }
    return std::nullopt;
}

// Parse and TryParse agree on whether the text reads and on its value.
template <class T, class Same>
void Agree(bool tried, const T& triedValue, const std::optional<T>& parsed, Same same, const char* name,
           std::string_view text) {
    // Comes before the value comparison because *parsed may be read only when Parse gave a value.
    // When both refuse the text, whatever TryParse left in triedValue is not looked at.
    Check(tried == parsed.has_value(), std::string(name) + ": TryParse and Parse disagree on " + Shown(text));
    if (tried) {
        Check(same(triedValue, *parsed),
              std::string(name) + ": TryParse and Parse read other values from " + Shown(text));
    }
}

// Ticks alone are not enough: noon UTC and noon local time have the same ticks but are different
// dates.
bool SameDate(const Platform::DateTime& a, const Platform::DateTime& b) {
    return a.Ticks() == b.Ticks() && a.Kind() == b.Kind();
}

// The style combinations a caller may pass; the others are the caller's error (ArgumentException), not
// the text's.
Platform::DateTimeStyles DateStyles(std::uint8_t bits) {
    using Platform::DateTimeStyles;
    static constexpr DateTimeStyles kValid[] = {
        DateTimeStyles::None,
        DateTimeStyles::AdjustToUniversal,
        DateTimeStyles::AssumeLocal,
        DateTimeStyles::AssumeUniversal,
        DateTimeStyles::AdjustToUniversal | DateTimeStyles::AssumeLocal,
        DateTimeStyles::AdjustToUniversal | DateTimeStyles::AssumeUniversal,
        DateTimeStyles::RoundtripKind,
    };
    // The remainder maps any byte onto the seven entries: 9 % 7 is 2, which picks AssumeLocal.
    // Adding or reordering entries changes what existing inputs test.
    return kValid[bits % std::size(kValid)];
}

// A date read writes in the round-trip form and reads back to the same instant and kind.
void DateRoundTrips(const Platform::DateTime& value, std::string_view from) {
    const std::string written = value.ToString("o");
    Platform::DateTime again;
    Check(Platform::DateTime::TryParseRoundtrip(written, again),
          "the round-trip text " + written + " of a date read from " + Shown(from) + " does not read");
    // Both sides are converted to UTC, so the instant is compared rather than the clock reading.
    // The kind is checked separately, because a local and a UTC date can name the same instant.
    Check(again.ToUniversalTime().Ticks() == value.ToUniversalTime().Ticks() && again.Kind() == value.Kind(),
          "the date read from " + Shown(from) + " reads back from " + written + " as another date");
}

void Dates(std::uint8_t styleBits, std::string_view text) {
    const auto styles = DateStyles(styleBits);
    Platform::DateTime tried;
    // Both calls get the same styles; otherwise a difference between them would say nothing about
    // the parsers.
    const bool ok = Platform::DateTime::TryParse(text, tried, styles);
    auto parsed = ParseOrNone([&] { return Platform::DateTime::Parse(text, styles); }, "DateTime::Parse");
    Agree(ok, tried, parsed, SameDate, "DateTime::Parse", text);
    if (ok) {
        DateRoundTrips(tried, text);
    }
}

void ExactDates(std::uint8_t styleBits, std::string_view format, std::string_view text) {
    const auto styles = DateStyles(styleBits);
    Platform::DateTime tried;
    const bool ok = Platform::DateTime::TryParseExact(text, format, tried, styles);
    auto parsed = ParseOrNone([&] { return Platform::DateTime::ParseExact(text, format, styles); },
                              "DateTime::ParseExact");
    Agree(ok, tried, parsed, SameDate, "DateTime::ParseExact", text);
    // The read-back uses the round-trip form, not the input's own format, which may cover only
    // part of a date, such as the year.
    if (ok) {
        DateRoundTrips(tried, text);
    }
}

void Rfc1123Dates(std::string_view text) {
    Platform::DateTime tried;
    const bool ok = Platform::DateTime::TryParseRfc1123(text, tried);
    auto parsed =
        ParseOrNone([&] { return Platform::DateTime::ParseRfc1123(text); }, "DateTime::ParseRfc1123");
    Agree(ok, tried, parsed, SameDate, "DateTime::ParseRfc1123", text);
    if (ok) {
        Check(tried.Kind() == Platform::DateTimeKind::Utc, "an RFC 1123 date is not UTC: " + Shown(text));
        Platform::DateTime again;
        // The "r" form writes whole seconds, so this equality also requires that the date was read
        // without a fraction of a second.
        Check(Platform::DateTime::TryParseRfc1123(tried.ToString("r"), again) && SameDate(again, tried),
              "the RFC 1123 date read from " + Shown(text) + " does not read back");
    }
}

void Spans(std::string_view text) {
    Platform::TimeSpan tried;
    const bool ok = Platform::TimeSpan::TryParse(text, tried);
    auto parsed = ParseOrNone([&] { return Platform::TimeSpan::Parse(text); }, "TimeSpan::Parse");
    Agree(ok, tried, parsed, std::equal_to<>(), "TimeSpan::Parse", text);
    if (ok) {
        Platform::TimeSpan again;
        // The second comparison runs only if the written text was read, so a refused text and a
        // changed value both fail the check.
        Check(Platform::TimeSpan::TryParse(tried.ToString(), again) && again == tried,
              "the span read from " + Shown(text) + " does not read back from " + tried.ToString());
    }
}

void Decimals(std::uint8_t styleBits, std::string_view text) {
    // The flags that exist, in the order of their values.
    static constexpr unsigned kFlags[] = {1, 2, 4, 8, 32, 64, 128};
    unsigned styles = 0;
    for (std::size_t i = 0; i < std::size(kFlags); ++i) {
        // Bit i of the option byte switches on kFlags[i]. For 17, bits 0 and 4 are set, giving 1 +
        // 32 = 33; the table has no 16, so bit 4 stands for 32. The top bit of the byte has no
        // entry and is ignored.
        styles |= (styleBits >> i) & 1 ? kFlags[i] : 0;
    }
    const auto numberStyles = static_cast<Platform::NumberStyles>(styles);
    Platform::Decimal tried;
    const bool ok = Platform::Decimal::TryParse(text, tried, numberStyles);
    auto parsed = ParseOrNone([&] { return Platform::Decimal::Parse(text, numberStyles); }, "Decimal::Parse");
    // Scale is compared too, because decimals such as 1.5 and 1.50 are equal in value but are
    // written differently.
    Agree(
        ok, tried, parsed, [](const auto& a, const auto& b) { return a == b && a.Scale() == b.Scale(); },
        "Decimal::Parse", text);
    if (ok) {
        const std::string written = tried.ToString();
        Platform::Decimal again;
        // Read back with the default styles, not the input's: those may forbid a sign or a decimal
        // point that ToString writes.
        Check(Platform::Decimal::TryParse(written, again) && again == tried && again.Scale() == tried.Scale(),
              "the decimal read from " + Shown(text) + " does not read back from " + written);
    }
}

void Guids(std::string_view text) {
    Platform::Guid tried;
    const bool ok = Platform::Guid::TryParse(text, tried);
    auto parsed = ParseOrNone([&] { return Platform::Guid::Parse(text); }, "Guid::Parse");
    Agree(ok, tried, parsed, std::equal_to<>(), "Guid::Parse", text);
    if (ok) {
        // Each form is read back with its own exact format, so a text written in one form but
        // accepted only as another is caught.
        for (const char* format : {"D", "N", "B", "P"}) {
            Platform::Guid again;
            Check(Platform::Guid::TryParseExact(tried.ToString(format), format, again) && again == tried,
                  std::string("the GUID read from ") + Shown(text) + " does not read back in form " + format);
        }
    }
}

void ExactGuids(std::string_view format, std::string_view text) {
    Platform::Guid tried;
    const bool ok = Platform::Guid::TryParseExact(text, format, tried);
    // The format comes from the input too and is often not a valid one. A FormatException from
    // ParseExact then becomes an empty result, which must match a false from TryParseExact.
    auto parsed = ParseOrNone([&] { return Platform::Guid::ParseExact(text, format); }, "Guid::ParseExact");
    Agree(ok, tried, parsed, std::equal_to<>(), "Guid::ParseExact", text);
}

void Versions(std::string_view text) {
    Platform::Version tried;
    const bool ok = Platform::Version::TryParse(text, tried);
    auto parsed = ParseOrNone([&] { return Platform::Version::Parse(text); }, "Version::Parse");
    Agree(ok, tried, parsed, std::equal_to<>(), "Version::Parse", text);
    if (ok) {
        Platform::Version again;
        Check(Platform::Version::TryParse(tried.ToString(), again) && again == tried,
              "the version read from " + Shown(text) + " does not read back from " + tried.ToString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Two bytes are needed for the selector and the option; with fewer, size - 2 would wrap around
    // to a huge length.
    if (size < 2) {
        return 0;
    }
    const std::uint8_t selector = data[0];
    const std::uint8_t option = data[1];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    // Exact parsers: `option` is the format's length (at most what is left), then format, then text.
    const std::size_t formatLength = std::min<std::size_t>(option, rest.size());
    // With 25 bytes left, an option of 10 gives a 10-byte format and 15 bytes of text; an option
    // of 200 is cut to 25, so the format takes everything and the text is empty.
    const std::string_view format = rest.substr(0, formatLength);
    const std::string_view text = rest.substr(formatLength);
    // The low three bits of the selector pick the parser, so 11 runs Spans (11 % 8 is 3). The
    // order of the cases decides what a stored input means.
    switch (selector % 8) {
    case 0:
        Dates(option, rest);
        break;
    case 1:
        ExactDates(selector >> 3, format, text);
        // The option byte is already spent on the format's length, so the styles come from the
        // selector's upper five bits: 25 picks this case (25 % 8 is 1) and passes 3, which
        // DateStyles turns into AssumeUniversal.
        break;
    case 2:
        Rfc1123Dates(rest);
        // This parser takes no option, so the second byte is skipped and has no effect; the same
        // holds for Spans, Guids and Versions.
        break;
    case 3:
        Spans(rest);
        break;
    case 4:
        Decimals(option, rest);
        break;
    case 5:
        Guids(rest);
        break;
    case 6:
        ExactGuids(format, text);
        break;
    default:
        Versions(rest);
        break;
    }
    return 0;
}
