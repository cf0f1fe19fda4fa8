/*
 * Checks zone lookup by id, UTC offsets, conversion both ways between UTC and local time, and the
 * start of local days. Most tests run a table of literal cases through a zone from
 * TimeZone::FindById, with SCOPED_TRACE naming the row that fails. The last test builds a zone
 * from explicit rules and compares its answers with the database zone.
 */
#include "Platform/Runtime/TimeZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s);
}

// Uses EXPECT because gtest's fatal assertions only compile in functions returning void, so a
// missing zone is reported here and the null pointer still goes back to the caller.
std::shared_ptr<const TimeZone> LosAngeles() {
    auto zone = TimeZone::FindById("America/Los_Angeles");
    EXPECT_NE(nullptr, zone);
    return zone;
}

TEST(TimeZoneTest, FindsDatabaseZonesOnceAndRefusesUnknownIds) {
    for (const char* id : {"America/Los_Angeles", "Europe/London", "Asia/Tokyo", "Australia/Sydney", "UTC"}) {
        SCOPED_TRACE(id);
        const auto zone = TimeZone::FindById(id);
        ASSERT_NE(nullptr, zone);
        EXPECT_EQ(id, zone->Id());
        // Compares pointers, not contents: a repeated lookup must hand back the same zone
        // instance.
        EXPECT_EQ(zone, TimeZone::FindById(id));
    }
    // Each refused id yields null, not an exception. The last one differs from a valid id only in
    // letter case, so matching is case-sensitive.
    for (const char* id : {"", "Mars/Olympus", "../../etc/passwd", "america/los_angeles"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(nullptr, TimeZone::FindById(id));
    }
}

// The offsets around both clock changes of a year, in zones with opposite seasons and with none.
TEST(TimeZoneTest, OffsetsFollowTheDatabaseAcrossClockChanges) {
    struct Case {
        const char* zone;
        DateTime utc;
        int offsetMinutes;
    };
    // Rows around a change sit a second or a minute apart, so the new offset must apply from the
    // exact instant. In autumn 02:00 PDT is 09:00 UTC, hence -7 hours at 08:59:59 and -8 at
    // 09:00:00. The March 2006 row would give -7 if today's rules were applied to past years.
    const std::vector<Case> cases = {
        // 2025: spring forward on 9 March at 02:00 PST (10:00 UTC), fall back on 2 November at 02:00 PDT.
        {"America/Los_Angeles", Utc(2025, 3, 9, 9, 59, 59), -8 * 60},
        {"America/Los_Angeles", Utc(2025, 3, 9, 10), -7 * 60},
        {"America/Los_Angeles", Utc(2025, 11, 2, 8, 59, 59), -7 * 60},
        {"America/Los_Angeles", Utc(2025, 11, 2, 9), -8 * 60},
        // Before 2007 the United States changed in April and October.
        {"America/Los_Angeles", Utc(2006, 3, 20), -8 * 60},
        {"America/Los_Angeles", Utc(2006, 10, 20), -7 * 60},
        {"Europe/London", Utc(2025, 3, 30, 0, 59), 0},
        {"Europe/London", Utc(2025, 3, 30, 1), 60},
        {"Australia/Sydney", Utc(2025, 1, 15), 11 * 60},
        {"Australia/Sydney", Utc(2025, 7, 15), 10 * 60},
        {"Asia/Kolkata", Utc(2025, 7, 15), 5 * 60 + 30},
        {"UTC", Utc(2025, 7, 15), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.utc.ToString("o"));
        const auto zone = TimeZone::FindById(c.zone);
        ASSERT_NE(nullptr, zone);
        EXPECT_EQ(TimeSpan::FromMinutes(c.offsetMinutes), zone->GetUtcOffset(c.utc));
        const DateTime local = zone->ToLocal(c.utc);
        EXPECT_EQ(DateTimeKind::Unspecified, local.Kind());
        // Relabels the local reading as UTC without shifting it, so both sides have the same kind.
        // For example, 10:00 UTC on 9 March less 7 hours must read 03:00.
        EXPECT_EQ(c.utc + TimeSpan::FromMinutes(c.offsetMinutes),
                  DateTime::SpecifyKind(local, DateTimeKind::Utc));
    }
}

// Local times in the skipped and the repeated hour, and ordinary ones on either side.
TEST(TimeZoneTest, LocalToUtcTakesTheEarlierReadingAndTheEndOfAGap) {
    const auto zone = LosAngeles();
    struct Case {
        const char* name;
        DateTime local;
        DateTime utc;
    };
    // 02:30 on 9 March never occurs, so it maps to the end of the gap, 03:00 PDT or 10:00 UTC.
    // 01:30 on 2 November occurs twice, at 08:30 UTC in PDT and 09:30 UTC in PST, and the first is
    // taken.
    const std::vector<Case> cases = {
        {"before the spring gap", Local(2025, 3, 9, 1, 59, 59), Utc(2025, 3, 9, 9, 59, 59)},
        {"inside the spring gap", Local(2025, 3, 9, 2, 30), Utc(2025, 3, 9, 10)},
        {"after the spring gap", Local(2025, 3, 9, 3), Utc(2025, 3, 9, 10)},
        {"repeated autumn hour", Local(2025, 11, 2, 1, 30), Utc(2025, 11, 2, 8, 30)},
        {"after the autumn change", Local(2025, 11, 2, 2), Utc(2025, 11, 2, 10)},
        {"winter", Local(2025, 1, 15, 12), Utc(2025, 1, 15, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime utc = zone->LocalToUtc(c.local);
        EXPECT_EQ(c.utc, utc);
        EXPECT_EQ(DateTimeKind::Utc, utc.Kind());
    }
    // Sub-second parts pass through unchanged.
    EXPECT_EQ(Utc(2025, 1, 15, 20).AddMilliseconds(250),
              zone->LocalToUtc(Local(2025, 1, 15, 12).AddMilliseconds(250)));
}

// The league weeks that hold a clock change: Monday 00:00 to Monday 00:00 is 167 or 169 hours, and the start
// of each day of those weeks is found whatever the change.
TEST(TimeZoneTest, ChangeWeeksStartAndEndAtLocalMidnight) {
    const auto zone = LosAngeles();
    struct Case {
        const char* name;
        DateTime monday;
        DateTime nextMonday;
        double hours;
    };
    // Both changes fall on a Sunday, the last day of these weeks, so the lost or gained hour lies
    // inside the span: 7 * 24 = 168, less or plus one.
    const std::vector<Case> cases = {
        {"spring change week", Local(2025, 3, 3), Local(2025, 3, 10), 167},
        {"autumn change week", Local(2025, 10, 27), Local(2025, 11, 3), 169},
        {"ordinary week", Local(2025, 1, 13), Local(2025, 1, 20), 168},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Passes 15:00 so that the time of day has to be dropped.
        const DateTime start = zone->AtStartOfDay(c.monday.AddHours(15));
        const DateTime end = zone->AtStartOfDay(c.nextMonday);
        EXPECT_DOUBLE_EQ(c.hours, (end - start).TotalHours());
        EXPECT_EQ(c.monday, zone->ToLocal(start));
        EXPECT_EQ(c.nextMonday, zone->ToLocal(end));
        for (int day = 0; day < 7; ++day) {
            const DateTime date = c.monday.AddDays(day);
            EXPECT_EQ(date, zone->ToLocal(zone->AtStartOfDay(date))) << day;
        }
    }
}

// A zone of fixed rules still answers like the database for the years those rules hold.
TEST(TimeZoneTest, FixedRulesZoneMatchesTheDatabaseInCurrentYears) {
    // The rules read as the second Sunday of March and the first Sunday of November, each at 02:00
    // local time.
    const TimeZone rules("Rules/Pacific", TimeSpan::FromHours(-8), TimeSpan::FromHours(-7),
                         {3, 2, DayOfWeek::Sunday, TimeSpan::FromHours(2)},
                         {11, 1, DayOfWeek::Sunday, TimeSpan::FromHours(2)});
    const auto zone = LosAngeles();
    // 2024 is a leap year, hence 366 days. A step of 7 shares no factor with 24, so the samples
    // drift through every hour of the day.
    for (int hour = 0; hour < 24 * 366; hour += 7) {
        const DateTime utc = Utc(2024, 1, 1).AddHours(hour);
        ASSERT_EQ(zone->GetUtcOffset(utc), rules.GetUtcOffset(utc)) << utc.ToString("o");
    }
    EXPECT_EQ(zone->LocalToUtc(Local(2025, 3, 9, 2, 30)), rules.LocalToUtc(Local(2025, 3, 9, 2, 30)));
    EXPECT_EQ(zone->LocalToUtc(Local(2025, 11, 2, 1, 30)), rules.LocalToUtc(Local(2025, 11, 2, 1, 30)));
}

} // namespace
