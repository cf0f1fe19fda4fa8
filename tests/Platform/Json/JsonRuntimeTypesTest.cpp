/*
 * Checks how decimals, dates, time spans, identifiers and versions pass through JSON as members of
 * one record. The fixture pins the process-wide clock before each test and resets it afterwards,
 * so date results do not depend on the machine's zone. The decimal and date tests run tables of
 * cases that read a whole record, then write just the member concerned and compare the text. The
 * last test sends a filled record out and back.
 */
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace JsonTimeSamples {

// The initial values are what a member keeps when the JSON does not name it, so a case such as
// {"Price":2} can leave the other four out.
struct Stamped {
    Decimal Price = Decimal(1);
    DateTime When = DateTime::MinValue;
    TimeSpan Span;
    Guid Id;
    Version Build = Version(1, 0);
    JSON_FIELDS(Stamped, Price, When, Span, Id, Build)
};

} // namespace JsonTimeSamples

using JsonTimeSamples::Stamped;

namespace {

class JsonRuntimeTypesTest : public ::testing::Test {
protected:
    // The two-hour offset makes local time differ from UTC. A reader that turned 03:04:05+02:00
    // into device time would give 03:04:05, while the date cases expect 01:04:05.
    void SetUp() override {
        ClockSource::SetCurrent(std::make_shared<FixedClockSource>(
            DateTime(2025, 6, 3, 10, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(2)));
    }
    // The clock source is shared state, so without this reset later tests in the same process
    // would run with the fixed time.
    void TearDown() override { ClockSource::Reset(); }
};

} // namespace

TEST_F(JsonRuntimeTypesTest, DecimalsKeepEveryDigitBothWays) {
    struct Case {
        const char* json;
        const char* written;
    };
    // Trailing zeros survive (1.50), a whole number gains a fraction (2 becomes 2.0) and an
    // exponent is written out (1.5E-3 becomes 0.0015). The long case has more digits than a double
    // can hold, so it passes only if the value never goes through one.
    const std::vector<Case> cases = {
        {R"({"Price":1.50})", "1.50"},
        {R"({"Price":2})", "2.0"},
        {R"({"Price":"4.99"})", "4.99"},
        {R"({"Price":1234567.8901234567890123456})", "1234567.8901234567890123456"},
        {R"({"Price":-0.000001})", "-0.000001"},
        {R"({"Price":1.5E-3})", "0.0015"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto value = JsonSerializer::Deserialize<Stamped>(c.json);
        EXPECT_EQ(c.written, JsonSerializer::ToJsonValue(value.Price).Dump());
    }
    EXPECT_THROW(JsonSerializer::Deserialize<Stamped>(R"({"Price":"abc"})"), JsonSerializationException);
}

TEST_F(JsonRuntimeTypesTest, DatesKeepTheirKindOrBecomeTheirUtcInstantAndOnlyTheFractionTheyNeed) {
    struct Case {
        const char* json;
        DateTimeKind kind;
        const char* written;
    };
    // Subtracting the offset gives the instant, and the date may move with it: 23:30 on 1 January
    // at -05:30 is 05:00 on 2 January. Text with neither Z nor offset stays Unspecified and is
    // written without a suffix.
    const std::vector<Case> cases = {
        {"\"2024-01-02T03:04:05.1234567Z\"", DateTimeKind::Utc, "\"2024-01-02T03:04:05.1234567Z\""},
        {"\"2024-01-02T03:04:05.5Z\"", DateTimeKind::Utc, "\"2024-01-02T03:04:05.5Z\""},
        {"\"2024-01-02T03:04:05Z\"", DateTimeKind::Utc, "\"2024-01-02T03:04:05Z\""},
        {"\"2024-01-02T03:04:05\"", DateTimeKind::Unspecified, "\"2024-01-02T03:04:05\""},
        // An offset gives the UTC instant it names, whatever the device's zone (here UTC+2).
        {"\"2024-01-02T03:04:05+02:00\"", DateTimeKind::Utc, "\"2024-01-02T01:04:05Z\""},
        {"\"2024-01-02T01:04:05+00:00\"", DateTimeKind::Utc, "\"2024-01-02T01:04:05Z\""},
        {"\"2024-01-02T03:04:05-05:00\"", DateTimeKind::Utc, "\"2024-01-02T08:04:05Z\""},
        {"\"2024-01-01T23:30:00-05:30\"", DateTimeKind::Utc, "\"2024-01-02T05:00:00Z\""},
        {"\"2024-03-31T02:30:00+02:00\"", DateTimeKind::Utc, "\"2024-03-31T00:30:00Z\""},
        {"\"0001-01-01T00:00:00\"", DateTimeKind::Unspecified, "\"0001-01-01T00:00:00\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto json = std::string(R"({"When":)") + c.json + "}";
        auto value = JsonSerializer::Deserialize<Stamped>(json);
        EXPECT_EQ(c.kind, value.When.Kind());
        EXPECT_EQ(c.written, JsonSerializer::ToJsonValue(value.When).Dump());
    }
    EXPECT_THROW(JsonSerializer::Deserialize<Stamped>(R"({"When":"yesterday"})"), JsonSerializationException);
    // A bare number is refused too; it is not taken as a count of ticks or seconds.
    EXPECT_THROW(JsonSerializer::Deserialize<Stamped>(R"({"When":5})"), JsonSerializationException);
}

TEST_F(JsonRuntimeTypesTest, SpansGuidsAndVersionsTravelAsText) {
    Stamped value;
    value.Span = TimeSpan(1, 2, 3, 4, 500);
    value.Id = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    value.Build = Version::Parse("2.3.4");
    const auto text = JsonSerializer::Serialize(value);
    // One day, 2 h, 3 min, 4 s and 500 ms. Unlike dates, a span's fraction is written with all
    // seven digits.
    EXPECT_NE(std::string::npos, text.find(R"("Span":"1.02:03:04.5000000")"));
    EXPECT_NE(std::string::npos, text.find(R"("Id":"0f8fad5b-d9cb-469f-a165-70867728950e")"));
    EXPECT_NE(std::string::npos, text.find(R"("Build":"2.3.4")"));
    auto back = JsonSerializer::Deserialize<Stamped>(text);
    EXPECT_EQ(value.Span, back.Span);
    EXPECT_EQ(value.Id, back.Id);
    EXPECT_EQ(value.Build, back.Build);
}
