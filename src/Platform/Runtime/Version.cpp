/*
 * Builds, parses, compares and prints version numbers of two to four parts. Parse and TryParse
 * share one parser that reports a Failure code instead of throwing; Parse turns the code into an
 * exception, while TryParse returns false. Both then go through the numeric constructors, which
 * refuse negative parts. That leaves a negative build or revision free to mean that the part was
 * not given, which printing relies on.
 */
#include "Platform/Runtime/Version.h"

#include "Platform/Runtime/Text.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/RangeExceptions.h"

namespace Platform {

namespace {

const char* const kNegative = "Version's parameters must be greater than or equal to zero.";

// Returns the value it checked, so the constructors can validate inside their initializer lists.
int CheckPart(int value, const char* name) {
    if (value < 0) {
        throw ArgumentOutOfRangeException(name, kNegative);
    }
    return value;
}

enum class Failure { None, Argument, Range, Format, Overflow };

// An invariant Int32 text as NumberStyles.Integer reads it: whitespace around, an optional sign.
Failure ParsePart(std::string_view text, int& value) {
    text = Text::Trim(text);
    std::size_t b = 0;
    std::size_t e = text.size();
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) {
        negative = text[b] == '-';
        ++b;
    }
    // An empty part, as in "1..2", or a lone sign ends here.
    if (b == e) {
        return Failure::Format;
    }
    long long result = 0;
    for (std::size_t i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return Failure::Format;
        }
        // Growth stops once the value is past the Int32 range, so long digit runs cannot overflow
        // long long. The loop still goes on, so a later non-digit is reported as Format rather
        // than Overflow.
        if (result <= 2147483648LL) {
            result = result * 10 + (text[i] - '0');
        }
    }
    if (negative) {
        result = -result;
    }
    // Checked before the sign test below: "-2147483649" is Overflow, while "-5" fits an Int32 and
    // is Range. "-0" passes as 0.
    if (result > 2147483647LL || result < -2147483648LL) {
        return Failure::Overflow;
    }
    if (result < 0) {
        return Failure::Range;
    }
    value = static_cast<int>(result);
    return Failure::None;
}

// The number of dots decides first (1 to 3), then each part is read in turn.
Failure ParseVersion(std::string_view text, int parts[4], int& count) {
    std::size_t dots = 0;
    for (char c : text) {
        dots += c == '.' ? 1 : 0;
    }
    // This limit also protects the four-element parts array, since three dots make at most four
    // parts. "5" and "1.2.3.4.5" both fail here, before any digit is read.
    if (dots < 1 || dots > 3) {
        return Failure::Argument;
    }
    count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::size_t length = dot == std::string_view::npos ? std::string_view::npos : dot - start;
        // The first bad part from the left decides the failure; parts and count may be half filled
        // by then, so callers use them only on None.
        if (Failure f = ParsePart(text.substr(start, length), parts[count]); f != Failure::None) {
            return f;
        }
        ++count;
        if (dot == std::string_view::npos) {
            return Failure::None;
        }
        start = dot + 1;
    }
}

} // namespace

Version::Version(int major, int minor)
    : _major(CheckPart(major, "major")), _minor(CheckPart(minor, "minor")) {}

Version::Version(int major, int minor, int build)
    : _major(CheckPart(major, "major")), _minor(CheckPart(minor, "minor")),
      _build(CheckPart(build, "build")) {}

Version::Version(int major, int minor, int build, int revision)
    : _major(CheckPart(major, "major")), _minor(CheckPart(minor, "minor")), _build(CheckPart(build, "build")),
      _revision(CheckPart(revision, "revision")) {}

// Delegates to Parse, so bad text throws the same exceptions from this constructor.
Version::Version(std::string_view text) : Version(Parse(text)) {}

Version Version::Parse(std::string_view text) {
    int parts[4] = {};
    int count = 0;
    switch (ParseVersion(text, parts, count)) {
    case Failure::None:
        break;
    case Failure::Argument:
        throw ArgumentException("Version string portion was too short or too long. (Parameter 'input')");
    case Failure::Range:
        throw ArgumentOutOfRangeException("version", kNegative);
    case Failure::Format:
        throw FormatException("Input string was not in a correct format.");
    case Failure::Overflow:
        throw OverflowException("Value was either too large or too small for an Int32.");
    }
    // The count picks the constructor, so "1.2" keeps its build and revision absent instead of
    // storing them as 0.
    switch (count) {
    case 2:
        return Version(parts[0], parts[1]);
    case 3:
        return Version(parts[0], parts[1], parts[2]);
    default:
        return Version(parts[0], parts[1], parts[2], parts[3]);
    }
}

bool Version::TryParse(std::string_view text, Version& result) {
    int parts[4] = {};
    int count = 0;
    if (ParseVersion(text, parts, count) != Failure::None) {
        // The result is overwritten on failure too, so a caller's earlier value does not survive a
        // failed call.
        result = Version();
        return false;
    }
    result = count == 2 ? Version(parts[0], parts[1])
                        : (count == 3 ? Version(parts[0], parts[1], parts[2])
                                      : Version(parts[0], parts[1], parts[2], parts[3]));
    return true;
}

// The first differing part decides, from major down to revision. An absent part is negative and so
// sorts below 0: 1.2 comes before 1.2.0.
int Version::CompareTo(const Version& other) const noexcept {
    auto cmp = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
    if (int c = cmp(_major, other._major); c != 0) {
        return c;
    }
    if (int c = cmp(_minor, other._minor); c != 0) {
        return c;
    }
    if (int c = cmp(_build, other._build); c != 0) {
        return c;
    }
    return cmp(_revision, other._revision);
}

std::string Version::ToString() const {
    return ToString(_build < 0 ? 2 : (_revision < 0 ? 3 : 4));
}

std::string Version::ToString(int fieldCount) const {
    // Asking for an absent part is refused rather than printed as a negative number; for 1.2.3 the
    // limit is 3. Zero fields is allowed and gives an empty string.
    const int present = _build < 0 ? 2 : (_revision < 0 ? 3 : 4);
    if (fieldCount < 0 || fieldCount > present) {
        throw ArgumentException("Argument must be between 0 and " + std::to_string(present) +
                                ". (Parameter 'fieldCount')");
    }
    const int parts[4] = {_major, _minor, _build, _revision};
    std::string out;
    for (int i = 0; i < fieldCount; ++i) {
        if (i > 0) {
            out.push_back('.');
        }
        out += std::to_string(parts[i]);
    }
    return out;
}

std::size_t Version::GetHashCode() const noexcept {
    // The managed runtime's packing: 4 bits of major, 8 of minor, 8 of build, 12 of revision.
    unsigned accumulator = 0;
    // Bits above each field's width are dropped, so different versions can share a hash: major 17
    // packs like major 1. Equal hashes do not prove equal versions.
    accumulator |= (static_cast<unsigned>(_major) & 0xF) << 28;
    accumulator |= (static_cast<unsigned>(_minor) & 0xFF) << 20;
    accumulator |= (static_cast<unsigned>(_build) & 0xFF) << 12;
    accumulator |= static_cast<unsigned>(_revision) & 0xFFF;
    return accumulator;
}

} // namespace Platform
