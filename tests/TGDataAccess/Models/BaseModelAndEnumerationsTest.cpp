/*
 * Checks the members that records share, their stamping from the clock, and the way enumerations
 * pass through JSON as numbers. The clock is replaced per test and reset by the fixture: a ticking
 * one to tell apart the reads during construction, a fixed one to tell a construction time from a
 * date in the JSON. The enumeration tests read a record, look at the number and write it again,
 * also for numbers without a member name.
 */
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "TGDataAccess/Models/AdUnit.h"
#include "TGDataAccess/Models/Card.h"
#include "TGDataAccess/Models/PaymentMethod.h"
#include "TGDataAccess/Models/Transaction.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::DateTime;
using Platform::JsonSerializer;
namespace M = TGDataAccess::Models;

// A clock that moves on by a second at each read, so that two reads show apart.
class TickingClock final : public Platform::ClockSource {
public:
    explicit TickingClock(DateTime start) : _now(start) {}
    // Returns the time as it stood and then moves on, so the first read gives the start itself and
    // the next one a second later.
    DateTime UtcNow() override {
        auto now = _now;
        _now = _now.AddSeconds(1);
        return now;
    }
    // A zero offset makes local time equal to UTC.
    Platform::TimeSpan LocalUtcOffset(DateTime) override { return Platform::TimeSpan::Zero; }

private:
    DateTime _now;
};

class BaseModelTest : public testing::Test {
protected:
    void TearDown() override { Platform::ClockSource::Reset(); }
};

TEST_F(BaseModelTest, ANewModelIsStampedWithTwoSeparateReadsOfTheUtcClock) {
    const DateTime start(2025, 6, 1, 12, 0, 0, Platform::DateTimeKind::Utc);
    Platform::ClockSource::SetCurrent(std::make_shared<TickingClock>(start));
    M::UserStars stars;
    EXPECT_EQ(0, stars.SchemeVer);
    EXPECT_FALSE(stars.IsDeleted);
    // Created takes the first read and LastUpdated the second, so in a new record the two need not
    // be equal.
    EXPECT_EQ(start, stars.Created);
    EXPECT_EQ(start.AddSeconds(1), stars.LastUpdated);
    EXPECT_EQ(Platform::DateTimeKind::Utc, stars.Created.Kind());
    EXPECT_TRUE(stars.Id.IsNull());

    const auto json = Platform::JsonValue::Parse(JsonSerializer::Serialize(stars));
    // Id is null here and must still appear in the JSON, so this looks for the member and not for
    // its value.
    for (const char* name : {"SchemeVer", "Created", "LastUpdated", "IsDeleted", "Id", "UserId", "Stars"}) {
        EXPECT_NE(nullptr, json.FindExact(name)) << name;
    }
}

TEST_F(BaseModelTest, ARecordReadFromJsonKeepsTheConstructionTimeOfMembersTheJsonLacks) {
    const DateTime start(2025, 6, 1, 12, 0, 0, Platform::DateTimeKind::Utc);
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(start));
    const auto entry = JsonSerializer::Deserialize<M::AdUnitUserEntry>(R"({"UserId":"u1"})");
    // The record is constructed first, which stamps it, and the JSON then overwrites just the
    // members it names.
    EXPECT_EQ(start, entry.Created);
    EXPECT_FALSE(entry.UsedForGameStart);
    EXPECT_FALSE(entry.UsedForDoubleBonusWheel);
    const auto stamped =
        JsonSerializer::Deserialize<M::AdUnitUserEntry>(R"({"Created":"2020-01-02T03:04:05Z"})");
    EXPECT_EQ(DateTime(2020, 1, 2, 3, 4, 5), stamped.Created);
}

// The shared enumerations travel as their numbers; a number that names no member passes through unchanged.
TEST(SharedEnumerationsTest, TravelAsIntegersAndKeepValuesNoMemberNames) {
    struct Case {
        const char* json;
        const char* member;
        long long value;
    };
    const Case cases[] = {
        {R"({"Platform":-1})", "Platform", -1},
        {R"({"Platform":7})", "Platform", 7},
        {R"({"CurrencyType":4})", "CurrencyType", 4},
        {R"({"CurrencyType":61})", "CurrencyType", 61},
    };
    for (const auto& c : cases) {
        // The two enumerations sit in different records, so the member name decides which type the
        // JSON is read into.
        if (std::string(c.member) == "Platform") {
            const auto unit = JsonSerializer::Deserialize<M::AdUnit>(c.json);
            EXPECT_EQ(c.value, static_cast<long long>(unit.Platform)) << c.json;
            EXPECT_EQ(
                c.value,
                Platform::JsonValue::Parse(JsonSerializer::Serialize(unit)).FindExact("Platform")->AsInt64());
        } else {
            const auto reward = JsonSerializer::Deserialize<M::CurrencyReward>(c.json);
            EXPECT_EQ(c.value, static_cast<long long>(reward.CurrencyType)) << c.json;
            EXPECT_EQ(c.value, Platform::JsonValue::Parse(JsonSerializer::Serialize(reward))
                                   .FindExact("CurrencyType")
                                   ->AsInt64());
        }
    }
    // -1 looks out of range but is the named member None.
    EXPECT_EQ(M::Platform::None, JsonSerializer::Deserialize<M::AdUnit>(R"({"Platform":-1})").Platform);
}

TEST(SharedEnumerationsTest, ExternalStatusesFourToSixPassThroughAPurchase) {
    for (int status : {4, 5, 6}) {
        const auto purchase = JsonSerializer::Deserialize<M::Purchase>(
            "{\"Status\":" + std::to_string(status) + ",\"Platform\":1}");
        EXPECT_EQ(status, static_cast<int>(purchase.Status));
        // The Platform of a purchase is a payment platform, a different enumeration from the
        // Platform of an ad unit.
        EXPECT_EQ(M::PaymentPlatform::Paypal, purchase.Platform);
        EXPECT_NE(std::string::npos,
                  JsonSerializer::Serialize(purchase).find("\"Status\":" + std::to_string(status)));
    }
}

} // namespace
