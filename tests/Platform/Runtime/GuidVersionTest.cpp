/*
 * Pins down the text, byte, ordering and error behaviour of Guid and Version. Many tests walk a
 * table of inputs with expected results, so a new case is usually one more row. Two error styles
 * are covered: Parse throws an exception whose type depends on the fault, while TryParse returns
 * false and overwrites its result with the default value. Formatted text is also parsed again, so
 * the two directions have to agree.
 */
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/GuidSource.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Platform/Runtime/Version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

using namespace Platform;

namespace {

// All sixteen bytes differ, so a swapped or misplaced byte shows up in both the byte array and the
// text.
const Guid kSample(0x00112233, 0x4455, 0x6677, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF);

// ---- Guid ----

TEST(GuidTest, ByteLayoutPutsTheFirstThreeFieldsLittleEndian) {
    // 0x00112233 is stored as 33 22 11 00 and the two shorts as 55 44 and 77 66, while the last
    // eight bytes keep their written order. Text prints the fields as numbers, so it reads
    // 00112233 again.
    const std::array<std::uint8_t, 16> bytes = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                                0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    EXPECT_EQ(kSample.ToByteArray(), bytes);
    EXPECT_EQ(Guid(bytes), kSample);
    EXPECT_EQ(Guid(bytes).ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(Guid(), Guid::Empty);
}

TEST(GuidTest, TextForms) {
    struct Case {
        const char* format;
        const char* text;
    };
    // An empty format means D, and the d and p rows show that a lower-case letter selects the same
    // form.
    for (const Case& c : {
             Case{"", "00112233-4455-6677-8899-aabbccddeeff"},
             Case{"D", "00112233-4455-6677-8899-aabbccddeeff"},
             Case{"d", "00112233-4455-6677-8899-aabbccddeeff"},
             Case{"N", "00112233445566778899aabbccddeeff"},
             Case{"B", "{00112233-4455-6677-8899-aabbccddeeff}"},
             Case{"p", "(00112233-4455-6677-8899-aabbccddeeff)"},
             Case{"X", "{0x00112233,0x4455,0x6677,{0x88,0x99,0xaa,0xbb,0xcc,0xdd,0xee,0xff}}"},
         }) {
        EXPECT_EQ(kSample.ToString(c.format), c.text) << c.format;
    }
    EXPECT_THROW(kSample.ToString("Q"), FormatException);
    EXPECT_THROW(kSample.ToString("DD"), FormatException);
}

TEST(GuidTest, ParseTakesEveryFormInAnyCase) {
    // The last row has leading spaces and a trailing newline, which parsing skips.
    for (const char* text :
         {"00112233-4455-6677-8899-aabbccddeeff", "00112233-4455-6677-8899-AABBCCDDEEFF",
          "00112233445566778899aabbccddeeff", "{00112233-4455-6677-8899-aabbccddeeff}",
          "(00112233-4455-6677-8899-AABBCCDDEEFF)", "  00112233-4455-6677-8899-aabbccddeeff\n"}) {
        EXPECT_EQ(Guid::Parse(text), kSample) << text;
        EXPECT_EQ(Guid(std::string_view(text)), kSample) << text;
    }
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length, so a \0 at the end is part of the input and must be
    // rejected rather than end the text early. Other rows drop a digit, move a hyphen, mix
    // brackets or put a plus sign where a hex digit belongs, which a general number parser might
    // let through.
    for (std::string_view bad :
         {""sv, "0"sv, "00112233-4455-6677-8899-aabbccddeef"sv, "00112233-4455-6677-8899-aabbccddeefg"sv,
          "001122334-455-6677-8899-aabbccddeeff"sv, "{00112233-4455-6677-8899-aabbccddeeff)"sv,
          "00112233-4455-6677-8899-aabbccddeeff}"sv, "0011223344556677-8899aabbccddeeff"sv,
          "+0112233-4455-6677-8899-aabbccddeeff"sv, "00112233-4455-6677-8899-aabbccddeef\0"sv,
          "{00112233-4455-6677-8899-aabbccddeeff\0"sv, "{"sv, "("sv, "{}"sv}) {
        const std::string shown(bad);
        // Starting from a non-default value makes the Empty check below prove that a failed
        // TryParse overwrites the result.
        Guid result = kSample;
        EXPECT_FALSE(Guid::TryParse(bad, result)) << shown;
        EXPECT_EQ(result, Guid::Empty);
        EXPECT_THROW(Guid::Parse(bad), FormatException) << shown;
    }
    EXPECT_EQ(Guid::ParseExact("00112233445566778899aabbccddeeff", "N"), kSample);
    Guid result;
    // The exact form takes no other layout: hyphens fail N, and braces fail P, which stands for
    // parentheses.
    EXPECT_FALSE(Guid::TryParseExact("00112233-4455-6677-8899-aabbccddeeff", "N", result));
    EXPECT_FALSE(Guid::TryParseExact("{00112233-4455-6677-8899-aabbccddeeff}", "P", result));
}

TEST(GuidTest, OrderIsTheOrderOfTheTextsAndEqualGuidsHashAlike) {
    // The values with a leading 8 catch signed comparison: read as signed, 80000000 would be
    // negative and sort before 7fffffff, and the 8000 fields would sort before Empty.
    std::vector<Guid> guids = {Guid::Parse("80000000-0000-0000-0000-000000000000"),
                               Guid::Parse("7fffffff-ffff-ffff-ffff-ffffffffffff"),
                               Guid::Parse("00000000-8000-0000-0000-000000000000"),
                               Guid::Parse("00000000-0000-8000-0000-000000000000"),
                               Guid::Parse("00000000-0000-0000-0000-000000000001"),
                               Guid::Parse("00000000-0000-0000-ff00-000000000000"),
                               Guid::Empty,
                               kSample};
    std::vector<Guid> byValue = guids;
    std::sort(byValue.begin(), byValue.end());
    std::vector<Guid> byText = guids;
    // The text has fixed width and lower-case hex digits, so string order equals the unsigned
    // order of the fields.
    std::sort(byText.begin(), byText.end(),
              [](const Guid& a, const Guid& b) { return a.ToString() < b.ToString(); });
    EXPECT_EQ(byValue, byText);
    EXPECT_EQ(Guid::Parse(kSample.ToString("N")).GetHashCode(), kSample.GetHashCode());
    std::unordered_set<Guid> set(guids.begin(), guids.end());
    // An equal value is already in the set, so the size must not change; this needs equal hashes
    // as well as ==.
    set.insert(Guid::Parse(kSample.ToString()));
    EXPECT_EQ(set.size(), guids.size());
}

TEST(GuidTest, NewGuidIsRandomVersionFour) {
    GuidSource::Reset();
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 100; ++i) {
        Guid g = Guid::NewGuid();
        std::string text = g.ToString();
        // Index 14 starts the third group (8 + 1 + 4 + 1) and holds the version digit. Index 19
        // starts the fourth, whose top two bits are the variant 10, leaving 8, 9, a or b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 100u);
}

// ---- Version ----

TEST(VersionTest, ParseTakesTwoToFourParts) {
    struct Case {
        const char* text;
        int major, minor, build, revision;
    };
    // An absent build or revision reads as -1, which keeps 1.2 apart from 1.2.0. Spaces around a
    // part, a plus sign and leading zeros are accepted, so +1.02 gives 1 and 2.
    for (const Case& c : {
             Case{"1.2", 1, 2, -1, -1},
             Case{"1.2.3", 1, 2, 3, -1},
             Case{"1.2.3.4", 1, 2, 3, 4},
             Case{" 1 . 2 ", 1, 2, -1, -1},
             Case{"0.0.0.0", 0, 0, 0, 0},
             Case{"+1.02", 1, 2, -1, -1},
             Case{"2147483647.0", 2147483647, 0, -1, -1},
         }) {
        Version v = Version::Parse(c.text);
        EXPECT_EQ(v.Major(), c.major) << c.text;
        EXPECT_EQ(v.Minor(), c.minor) << c.text;
        EXPECT_EQ(v.Build(), c.build) << c.text;
        EXPECT_EQ(v.Revision(), c.revision) << c.text;
    }
    // The revision splits into two 16-bit halves: 0x00050006 gives 5 from the high half and 6 from
    // the low one.
    EXPECT_EQ(Version(1, 2, 3, 0x00050006).MajorRevision(), 5);
    EXPECT_EQ(Version(1, 2, 3, 0x00050006).MinorRevision(), 6);
}

TEST(VersionTest, ParseErrorsHaveTheManagedRuntimesKinds) {
    // A wrong number of parts is an ArgumentException; a negative, non-numeric or too large part
    // has its own type below.
    for (const char* bad : {"1", "", "1.2.3.4.5"}) {
        EXPECT_THROW(Version::Parse(bad), ArgumentException) << bad;
    }
    EXPECT_THROW(Version::Parse("1.-2"), ArgumentOutOfRangeException);
    EXPECT_THROW(Version::Parse("1.a"), FormatException);
    EXPECT_THROW(Version::Parse("1..2"), FormatException);
    EXPECT_THROW(Version::Parse("1.99999999999"), OverflowException);
    using namespace std::string_view_literals;
    // The last two rows have 26 digits, more than 64 bits can hold, so a wider integer alone would
    // not catch them. In the \0 rows the zero byte counts as a character of the part.
    for (std::string_view bad : {"1"sv, "1.-2"sv, "1.a"sv, "1.99999999999"sv, "1.2."sv, "1.2\0"sv, "1\0.2"sv,
                                 "1.99999999999999999999999999"sv, "1.-99999999999999999999999999"sv}) {
        Version result(9, 9);
        EXPECT_FALSE(Version::TryParse(bad, result)) << std::string(bad);
        EXPECT_EQ(result, Version());
    }
    // Negative parts are refused here too, even though -1 is what an absent part reads as.
    EXPECT_THROW(Version(1, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(Version(1, 2, 3, -4), ArgumentOutOfRangeException);
}

TEST(VersionTest, AbsentPartsCompareBeforeZero) {
    const std::vector<Version> ordered = {Version(1, 2),       Version(1, 2, 0),    Version(1, 2, 0, 0),
                                          Version(1, 2, 0, 1), Version(1, 2, 10),   Version(1, 10),
                                          Version(2, 0),       Version(10, 0, 0, 0)};
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1]) << ordered[i].ToString() << " < " << ordered[i + 1].ToString();
        EXPECT_EQ(ordered[i].CompareTo(ordered[i + 1]), -1);
    }
    EXPECT_EQ(Version::Parse("1.2.3"), Version(1, 2, 3));
    EXPECT_NE(Version(1, 2), Version(1, 2, 0));
    EXPECT_EQ(Version(1, 2, 3).GetHashCode(), Version::Parse("1.2.3").GetHashCode());
}

TEST(VersionTest, TextShowsThePartsPresent) {
    EXPECT_EQ(Version().ToString(), "0.0");
    EXPECT_EQ(Version(1, 2).ToString(), "1.2");
    EXPECT_EQ(Version(1, 2, 3).ToString(), "1.2.3");
    EXPECT_EQ(Version(1, 2, 3, 4).ToString(), "1.2.3.4");
    // The argument is the number of leading parts to print, so 2 gives 1.2 and 0 gives empty text.
    // Asking for more parts than are present throws instead of padding: 1.2 has two, so 3 fails.
    EXPECT_EQ(Version(1, 2, 3, 4).ToString(2), "1.2");
    EXPECT_EQ(Version(1, 2, 3, 4).ToString(0), "");
    EXPECT_EQ(Version(1, 2, 3).ToString(1), "1");
    EXPECT_THROW(Version(1, 2).ToString(3), ArgumentException);
    EXPECT_THROW(Version(1, 2).ToString(-1), ArgumentException);
    EXPECT_EQ(Version(Version(7, 8, 9).ToString()), Version(7, 8, 9));
}

} // namespace
