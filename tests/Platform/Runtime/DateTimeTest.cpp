/*
 * Tests the date and time type: calendar arithmetic, the clock and zone conversions, the 64-bit
 * binary form, formatting and parsing. The fixture installs a fixed clock and a fixed local
 * offset, which now, conversions, formatting and parsing all read, so expected values can be
 * written as constants. Equality compares ticks and ignores the kind, so wherever the kind matters
 * it is checked in a line of its own. Most of the later tests are tables of inputs and results,
 * run through one loop. Failing input is expected to throw, or to make the Try variants return
 * false and set the result to the minimum.
 */
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/RangeExceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

using namespace Platform;

namespace {

// 2024-01-02T03:04:05Z with the local zone fourteen hours east of UTC (as on Kiritimati), whatever
// the machine's zone: a stray shift into or out of local time shows in every result it touches.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        _clock = std::make_shared<FixedClockSource>(DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc),
                                                    TimeSpan(14, 0, 0));
        // The clock source is shared by the whole process, so TearDown has to put the usual one
        // back even for tests that never move the clock.
        ClockSource::SetCurrent(_clock);
    }
    void TearDown() override { ClockSource::Reset(); }

    // Kept so that a test can advance the time or change the local offset after setup.
    std::shared_ptr<FixedClockSource> _clock;
};

// Builds a time with a fraction finer than a millisecond. One tick is 100 nanoseconds, so 1234567
// extra ticks are 0.1234567 seconds. AddTicks keeps the kind.
DateTime At(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind, long long extraTicks = 0) {
    return DateTime(y, mo, d, h, mi, s, kind).AddTicks(extraTicks);
}

// ---- calendar ----

TEST_F(DateTimeTest, PropertiesOfADate) {
    // A leap day, so the day of the year is 31 + 29 = 60.
    DateTime d(2024, 2, 29, 13, 45, 30, 123, DateTimeKind::Local);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.Kind(), DateTimeKind::Local);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    // Cutting off the time must not lose the kind; the comparison above can't notice that.
    EXPECT_EQ(d.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 30, 123));
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::UnixEpoch.Kind(), DateTimeKind::Utc);
    // The constructor stops at milliseconds, so 9999 more ticks are needed to reach the last tick
    // of the year 9999.
    EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999);
    EXPECT_EQ(DateTime::MinValue.Kind(), DateTimeKind::Unspecified);

    struct Case {
        int y, m, d;
        DayOfWeek dow;
        int dayOfYear;
    };
    // The rows cover both ends of the range and the leap rules: 1900 has no leap day, so 1 March
    // is day 31 + 28 + 1 = 60, while the leap year 2000 ends on day 366.
    for (const Case& c :
         {Case{1, 1, 1, DayOfWeek::Monday, 1}, Case{2000, 12, 31, DayOfWeek::Sunday, 366},
          Case{1900, 3, 1, DayOfWeek::Thursday, 60}, Case{9999, 12, 31, DayOfWeek::Friday, 365},
          Case{2023, 12, 31, DayOfWeek::Sunday, 365}}) {
        DateTime date(c.y, c.m, c.d);
        EXPECT_EQ(date.DayOfWeek(), c.dow) << c.y;
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear) << c.y;
    }
}

TEST_F(DateTimeTest, EveryDayFollowsTheOneBefore) {
    // Walking day by day over whole 400-year cycles checks the calendar split against DaysInMonth.
    int y = 1599, m = 12, d = 31;
    for (long long ticks = DateTime(1599, 12, 31).Ticks(); ticks <= DateTime(2401, 1, 1).Ticks();
         ticks += TimeSpan::TicksPerDay) {
        DateTime date(ticks);
        // ASSERT ends the test at the first wrong day; with EXPECT one slip could be reported for
        // each of the roughly 292,000 days that are walked.
        ASSERT_EQ(date.Year(), y);
        ASSERT_EQ(date.Month(), m);
        ASSERT_EQ(date.Day(), d);
        // The expected date moves on after the checks: past the end of the month the day restarts
        // at 1, and past December the year goes up.
        if (++d > DateTime::DaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    // The walk ends in 2401, so the last representable tick is checked separately.
    EXPECT_EQ(DateTime(DateTime::MaxTicks).Year(), 9999);
    EXPECT_EQ(DateTime(DateTime::MaxTicks).Day(), 31);
}

TEST_F(DateTimeTest, DatesThatDoNotExistThrow) {
    // Years run from 1 to 9999, and these two lie just outside. The lines below do the same for
    // days, months, hours, minutes, milliseconds and raw ticks.
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(10000, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 4, 31), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue.AddDays(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue + TimeSpan(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), ArgumentOutOfRangeException);
    // Subtracting a negative span moves forwards, so this leaves the range at its upper end
    // although it starts from the minimum.
    EXPECT_THROW(DateTime::MinValue - TimeSpan::MinValue, ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue.AddYears(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue.AddMonths(-1), ArgumentOutOfRangeException);
    // 120001 months are more than 10000 years, further than the whole calendar reaches.
    EXPECT_THROW(DateTime::MinValue.AddMonths(120001), ArgumentOutOfRangeException);
    // NaN has no tick count, and it must be reported like any other value out of range.
    EXPECT_THROW(DateTime::MinValue.AddSeconds(std::nan("")), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::DaysInMonth(2024, 13), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::IsLeapYear(0), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, MonthAndYearArithmeticClampsTheDay) {
    struct Case {
        DateTime from;
        int months;
        DateTime to;
    };
    // When the target month is too short, the day drops to its last one: 31 January plus one month
    // gives 29 February in 2024 and 28 February in 2023. Going back 13 months from January 2024
    // crosses two year boundaries and lands in December 2022.
    for (const Case& c : {
             Case{DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
             Case{DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
             Case{DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
             Case{DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
             Case{DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
             Case{DateTime(2024, 1, 15), -12, DateTime(2023, 1, 15)},
         }) {
        EXPECT_EQ(c.from.AddMonths(c.months), c.to) << c.months;
    }
    // Adding months replaces the date part; the time of day and the kind have to come through
    // unchanged.
    DateTime withTime(2024, 1, 31, 10, 20, 30, DateTimeKind::Utc);
    EXPECT_EQ(withTime.AddMonths(1), DateTime(2024, 2, 29, 10, 20, 30));
    EXPECT_EQ(withTime.AddMonths(1).Kind(), DateTimeKind::Utc);
    // The leap day clamps to the 28th in an ordinary year and stays the 29th when the target year
    // has one too.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    // A century year is a leap year only when 400 divides it, so 2000 is one, while 1900 and 2100
    // are not.
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
}

TEST_F(DateTimeTest, FractionalAddsRoundToTheMillisecond) {
    const DateTime base(2024, 1, 1);
    // 1.0004 seconds are 1000.4 milliseconds, and the 0.4 is rounded away.
    EXPECT_EQ((base.AddSeconds(1.0004) - base).Ticks(), 1000 * TimeSpan::TicksPerMillisecond);
    // Halves round away from zero: 0.5 becomes 1 here and -0.5 becomes -1 below.
    EXPECT_EQ((base.AddMilliseconds(0.5) - base).Ticks(), TimeSpan::TicksPerMillisecond);
    EXPECT_EQ((base.AddMilliseconds(1.4) - base).Ticks(), TimeSpan::TicksPerMillisecond);
    EXPECT_EQ((base.AddMilliseconds(-0.5) - base).Ticks(), -TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(base.AddDays(1.5), DateTime(2024, 1, 2, 12, 0, 0));
    EXPECT_EQ(base.AddHours(-1), DateTime(2023, 12, 31, 23, 0, 0));
    EXPECT_EQ(base.AddMinutes(90), DateTime(2024, 1, 1, 1, 30, 0));
    // Ticks are whole numbers already, so AddTicks doesn't round; 7 ticks remain 7.
    EXPECT_EQ((base.AddTicks(7) - base).Ticks(), 7);
}

TEST_F(DateTimeTest, ComparisonIgnoresTheKind) {
    DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime local(2024, 1, 1, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    // Times that compare equal must hash alike, or a hashed container could hold both. The kind
    // therefore stays out of the hash as well.
    EXPECT_EQ(utc.GetHashCode(), local.GetHashCode());
    EXPECT_LT(utc, local.AddTicks(1));
    EXPECT_EQ(DateTime(2024, 1, 2) - DateTime(2024, 1, 1), TimeSpan(1, 0, 0, 0));
    // SpecifyKind relabels the value without converting it: the kind changes, the ticks stay.
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Ticks(), utc.Ticks());
    DateTime moved = utc;
    // Midnight plus one hour minus half an hour is 00:30, and both compound operators keep the
    // kind of the value they change.
    moved += TimeSpan(1, 0, 0);
    moved -= TimeSpan(0, 30, 0);
    EXPECT_EQ(moved, DateTime(2024, 1, 1, 0, 30, 0));
    EXPECT_EQ(moved.Kind(), DateTimeKind::Utc);
}

// ---- clock and zones ----

TEST_F(DateTimeTest, NowAndConversionsUseTheClockSource) {
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // 03:04:05 UTC plus 14 hours is 17:04:05, still on the same day.
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 2, 17, 4, 5));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 2));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);

    DateTime local(2024, 6, 1, 12, 0, 0, DateTimeKind::Local);
    // Noon less 14 hours is 22:00 on the day before, so the conversion also crosses from June back
    // into May.
    EXPECT_EQ(local.ToUniversalTime(), DateTime(2024, 5, 31, 22, 0, 0));
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    DateTime utc(2024, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    // The other way, noon plus 14 hours is 02:00 on the next day.
    EXPECT_EQ(utc.ToLocalTime(), DateTime(2024, 6, 2, 2, 0, 0));
    EXPECT_EQ(utc.ToLocalTime().Kind(), DateTimeKind::Local);
    // A value that already has the wanted kind comes back unshifted.
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToLocalTime(), local);
    // Unspecified is local time on the way to UTC and UTC on the way to local time.
    DateTime unspecified(2024, 6, 1, 12, 0, 0);
    EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2024, 5, 31, 22, 0, 0));
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2024, 6, 2, 2, 0, 0));
    // Results past the range clamp.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MinValue, DateTimeKind::Local).ToUniversalTime(),
              DateTime::MinValue);
    // The upper end, where adding 14 hours would pass the last tick; the case above is its mirror
    // image, 14 hours before the first one.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue, DateTimeKind::Utc).ToLocalTime(), DateTime::MaxValue);

    // The fixed clock moves when told to, and a later call to UtcNow has to see the new time.
    _clock->Advance(TimeSpan(0, 0, 10));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 1, 2, 3, 4, 15));
}

TEST_F(DateTimeTest, BinaryFormKeepsKindAndStoresLocalTimesAsUtc) {
    DateTime utc = At(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc, 1234567);
    // The kind sits in the top two bits above the ticks: bit 62 marks UTC, and an unspecified
    // value has neither bit set.
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | (1LL << 62));
    DateTime unspecified = At(2024, 1, 2, 3, 4, 5, DateTimeKind::Unspecified, 1);
    EXPECT_EQ(unspecified.ToBinary(), unspecified.Ticks());
    DateTime local = At(2024, 1, 2, 17, 4, 5, DateTimeKind::Local);
    // A local time is stored as its UTC ticks with the highest bit set. That bit makes the signed
    // number negative, so both sides are compared as unsigned.
    EXPECT_EQ(static_cast<unsigned long long>(local.ToBinary()),
              static_cast<unsigned long long>(DateTime(2024, 1, 2, 3, 4, 5).Ticks()) | 0x8000000000000000ull);
    // Value and kind are checked separately, since equality would hide a lost kind.
    for (DateTime value : {utc, unspecified, local, DateTime::MinValue, DateTime::MaxValue}) {
        DateTime back = DateTime::FromBinary(value.ToBinary());
        EXPECT_EQ(back, value);
        EXPECT_EQ(back.Kind(), value.Kind());
    }
    // A stored local time follows the zone it is read back in.
    const std::int64_t stored = local.ToBinary();
    // The binary form was taken under +14 hours and is read under -5: the stored 03:04:05 UTC
    // becomes 22:04:05 on the previous day.
    _clock->SetLocalUtcOffset(TimeSpan(-5, 0, 0));
    EXPECT_EQ(DateTime::FromBinary(stored), DateTime(2024, 1, 1, 22, 4, 5));
    // The largest tick count is below 2^62, so one more leaves the kind bits clear and is rejected
    // as a tick count out of range.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), ArgumentException);
}

// ---- text ----

TEST_F(DateTimeTest, RoundTripAndSortableTexts) {
    const DateTime utc = At(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc, 1234567);
    // These two carry the same ticks as the UTC value and differ only in kind, so any difference
    // in the texts comes from the zone suffix: Z, the offset, or nothing.
    const DateTime local = DateTime::SpecifyKind(utc, DateTimeKind::Local);
    const DateTime unspecified = DateTime::SpecifyKind(utc, DateTimeKind::Unspecified);
    EXPECT_EQ(utc.ToString("O"), "2024-01-02T03:04:05.1234567Z");
    EXPECT_EQ(local.ToString("o"), "2024-01-02T03:04:05.1234567+14:00");
    EXPECT_EQ(unspecified.ToString("O"), "2024-01-02T03:04:05.1234567");
    EXPECT_EQ(DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc).ToString("O"), "2024-01-02T03:04:05.0000000Z");
    EXPECT_EQ(utc.ToString("s"), "2024-01-02T03:04:05");
    EXPECT_EQ(utc.ToString("u"), "2024-01-02 03:04:05Z");
    EXPECT_EQ(utc.ToString("R"), "Tue, 02 Jan 2024 03:04:05 GMT");
    // The RFC 1123 text is written in GMT, so a local 17:04:05 is first converted back to
    // 03:04:05.
    EXPECT_EQ(At(2024, 1, 2, 17, 4, 5, DateTimeKind::Local).ToString("r"), "Tue, 02 Jan 2024 03:04:05 GMT");
    EXPECT_EQ(utc.ToString(), "01/02/2024 03:04:05");

    // The JSON writer's format.
    const char* json = "yyyy-MM-ddTHH:mm:ss.FFFFFFFK";
    EXPECT_EQ(utc.ToString(json), "2024-01-02T03:04:05.1234567Z");
    // The F letters drop trailing zeros, and the decimal point goes too when no digit is left. K
    // still writes the zone.
    EXPECT_EQ(DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc).ToString(json), "2024-01-02T03:04:05Z");
    EXPECT_EQ(At(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc, 5000000).ToString(json), "2024-01-02T03:04:05.5Z");
    // 1200 ticks are 0.0001200 seconds; the leading zeros count and the two trailing ones are
    // dropped.
    EXPECT_EQ(At(2024, 1, 2, 3, 4, 5, DateTimeKind::Local, 1200).ToString(json),
              "2024-01-02T03:04:05.00012+14:00");
    EXPECT_EQ(DateTime(2024, 1, 2, 3, 4, 5).ToString(json), "2024-01-02T03:04:05");

    // The offset is looked up when the text is made, not stored in the value, so the same local
    // time now prints with another one. The half hour checks that the sign isn't applied to the
    // minutes a second time.
    _clock->SetLocalUtcOffset(-TimeSpan(5, 30, 0));
    EXPECT_EQ(local.ToString("O"), "2024-01-02T03:04:05.1234567-05:30");
    EXPECT_EQ(local.ToString("zzz"), "-05:30");
}

TEST_F(DateTimeTest, CustomAndStandardFormats) {
    const DateTime t = At(2024, 1, 2, 15, 4, 5, DateTimeKind::Local, 1234567);
    struct Case {
        DateTime value;
        const char* format;
        const char* text;
    };
    // A single letter selects a standard format, so a percent sign is needed to use one specifier
    // alone: d gives the full short date and %d just the day. Half past midnight is 12:30 on a
    // 12-hour clock. The U format converts to UTC first, so 15:04:05 local prints as 01:04:05.
    for (const Case& c : {
             Case{t, "dddd, dd MMMM yyyy", "Tuesday, 02 January 2024"},
             Case{t, "ddd MMM d yy", "Tue Jan 2 24"},
             Case{t, "h:mm tt", "3:04 PM"},
             Case{DateTime(2024, 1, 2, 0, 30, 0), "hh:mm t", "12:30 A"},
             Case{t, "H:m:s", "15:4:5"},
             Case{t, "HH:mm:ss.fff", "15:04:05.123"},
             Case{At(2024, 1, 2, 0, 0, 0, DateTimeKind::Utc, 1200000), "ss.FFFF", "00.12"},
             Case{t, "yyyy'T'HH", "2024T15"},
             Case{t, "\\y yyyy", "y 2024"},
             Case{t, "%d", "2"},
             Case{t, "zz z", "+14 +14"},
             Case{DateTime(2024, 1, 2, 0, 0, 0, DateTimeKind::Utc), "zzz", "+00:00"},
             Case{DateTime(2024, 1, 2), "%K", ""},
             Case{t, "%K", "+14:00"},
             Case{DateTime(5, 1, 1), "yyyy yy %y", "0005 05 5"},
             Case{t, "yyyyy", "02024"},
             Case{t, "MM/dd/yyyy g", "01/02/2024 A.D."},
             Case{t, "d", "01/02/2024"},
             Case{t, "D", "Tuesday, 02 January 2024"},
             Case{t, "f", "Tuesday, 02 January 2024 15:04"},
             Case{t, "F", "Tuesday, 02 January 2024 15:04:05"},
             Case{t, "g", "01/02/2024 15:04"},
             Case{t, "G", "01/02/2024 15:04:05"},
             Case{t, "M", "January 02"},
             Case{t, "t", "15:04"},
             Case{t, "T", "15:04:05"},
             Case{t, "Y", "2024 January"},
             Case{t, "U", "Tuesday, 02 January 2024 01:04:05"},
         }) {
        EXPECT_EQ(c.value.ToString(c.format), c.text) << c.format;
    }
    // An unknown letter, a K that stands alone and is taken for a standard format, more fraction
    // digits than the seven a tick count has, an unclosed quote, a percent sign with nothing after
    // it, and a backslash with nothing to escape.
    for (const char* bad : {"Q", "K", "ffffffff", "'abc", "%", "yyyy\\"}) {
        EXPECT_THROW(t.ToString(bad), FormatException) << bad;
    }
}

// ---- parsing ----

TEST_F(DateTimeTest, ParseSettlesTheKindAsTheManagedRuntimeDoes) {
    struct Case {
        const char* text;
        DateTimeStyles styles;
        DateTime value;
        // Held apart from the value because comparing two times ignores the kind.
        DateTimeKind kind;
    };
    const auto none = DateTimeStyles::None;
    const auto roundtrip = DateTimeStyles::RoundtripKind;
    // Without a zone in the text the kind stays unspecified unless a style assumes one. With a
    // zone the result is converted to local time: 03:04:05+01:00 is 02:04:05 UTC and so 16:04:05
    // here. RoundtripKind keeps a Z or GMT as UTC, but a numeric offset still ends as local time.
    // An eighth fraction digit is rounded into the seventh, which turns .12345675 into 1234568
    // ticks.
    for (const Case& c : {
             Case{"2024-01-02", none, DateTime(2024, 1, 2), DateTimeKind::Unspecified},
             Case{"2024-01-02T03:04:05", none, DateTime(2024, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
             Case{"2024-01-02 03:04", none, DateTime(2024, 1, 2, 3, 4, 0), DateTimeKind::Unspecified},
             Case{" 2024-1-2T3:04:05.1234567 ", none,
                  At(2024, 1, 2, 3, 4, 5, DateTimeKind::Unspecified, 1234567), DateTimeKind::Unspecified},
             Case{"2024-01-02T03:04:05.12345675", none,
                  At(2024, 1, 2, 3, 4, 5, DateTimeKind::Unspecified, 1234568), DateTimeKind::Unspecified},
             Case{"2024-01-02T03:04:05Z", none, DateTime(2024, 1, 2, 17, 4, 5), DateTimeKind::Local},
             Case{"2024-01-02T03:04:05+01:00", none, DateTime(2024, 1, 2, 16, 4, 5), DateTimeKind::Local},
             Case{"2024-01-02T03:04:05-0130", none, DateTime(2024, 1, 2, 18, 34, 5), DateTimeKind::Local},
             Case{"2024-01-02T03:04:05.5Z", roundtrip, At(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc, 5000000),
                  DateTimeKind::Utc},
             Case{"2024-01-02T03:04:05+01:00", roundtrip, DateTime(2024, 1, 2, 16, 4, 5),
                  DateTimeKind::Local},
             Case{"2024-01-02T03:04:05", roundtrip, DateTime(2024, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
             Case{"2024-01-02T03:04:05+01:00", DateTimeStyles::AdjustToUniversal,
                  DateTime(2024, 1, 2, 2, 4, 5), DateTimeKind::Utc},
             Case{"2024-01-02T03:04:05", DateTimeStyles::AssumeUniversal, DateTime(2024, 1, 2, 17, 4, 5),
                  DateTimeKind::Local},
             Case{"2024-01-02T03:04:05", DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal,
                  DateTime(2024, 1, 2, 3, 4, 5), DateTimeKind::Utc},
             Case{"2024-01-02T03:04:05", DateTimeStyles::AssumeLocal, DateTime(2024, 1, 2, 3, 4, 5),
                  DateTimeKind::Local},
             Case{"2024-01-02T03:04:05", DateTimeStyles::AssumeLocal | DateTimeStyles::AdjustToUniversal,
                  DateTime(2024, 1, 1, 13, 4, 5), DateTimeKind::Utc},
             Case{"01/02/2024 03:04:05", none, DateTime(2024, 1, 2, 3, 4, 5), DateTimeKind::Unspecified},
             Case{"01/02/2024 03:04:05 PM", none, DateTime(2024, 1, 2, 15, 4, 5), DateTimeKind::Unspecified},
             Case{"1/2/2024", none, DateTime(2024, 1, 2), DateTimeKind::Unspecified},
             Case{"Tue, 02 Jan 2024 03:04:05 GMT", none, DateTime(2024, 1, 2, 17, 4, 5), DateTimeKind::Local},
             Case{"Tue, 02 Jan 2024 03:04:05 GMT", roundtrip, DateTime(2024, 1, 2, 3, 4, 5),
                  DateTimeKind::Utc},
             Case{"2 Jan 2024 03:04:05 GMT", roundtrip, DateTime(2024, 1, 2, 3, 4, 5), DateTimeKind::Utc},
         }) {
        DateTime parsed = DateTime::Parse(c.text, c.styles);
        EXPECT_EQ(parsed, c.value) << c.text;
        EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    }
}

TEST_F(DateTimeTest, RoundTripTextReadsBackToTheSameValueAndKind) {
    // The values include the last tick of a second and the last tick of the range, where any
    // rounding of the fraction would carry over into the next second.
    for (DateTime value : {At(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc, 1234567),
                           At(2024, 7, 1, 23, 59, 59, DateTimeKind::Local, 9999999),
                           At(1, 1, 1, 0, 0, 0, DateTimeKind::Unspecified), DateTime::MaxValue}) {
        DateTime back = DateTime::ParseRoundtrip(value.ToString("O"));
        EXPECT_EQ(back, value) << value.ToString("O");
        EXPECT_EQ(back.Kind(), value.Kind()) << value.ToString("O");
        // The exact parser with the same standard format has to agree with the general round-trip
        // parser.
        DateTime exact = DateTime::ParseExact(value.ToString("O"), "O", DateTimeStyles::RoundtripKind);
        EXPECT_EQ(exact, value);
        EXPECT_EQ(exact.Kind(), value.Kind());
    }
    DateTime utc = DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    // With a zero fraction the text is just the seconds and a Z; that Z is enough to bring the
    // kind back.
    EXPECT_EQ(DateTime::ParseRoundtrip(utc.ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK")).Kind(),
              DateTimeKind::Utc);
}

TEST_F(DateTimeTest, ParseRejectsWhatIsNotADate) {
    // Among the less obvious ones: an offset of 15 hours is too large, 2 January 2024 was a
    // Tuesday and not a Wednesday, a month without a day is incomplete, and a decimal point needs
    // digits after it.
    for (const char* bad : {"", "not a date", "2024-13-01", "2024-02-30", "2024-01-02T25:00",
                            "2024-01-02T03:04:05+15:00", "2024-01-02T03:04:05Zjunk", "2024-01", "2024/01/02",
                            "Wed, 02 Jan 2024 03:04:05 GMT", "2024-01-02T03:04:05."}) {
        // Starts at the maximum, so the check below proves that a failed parse really sets the
        // result to the minimum.
        DateTime result = DateTime::MaxValue;
        EXPECT_FALSE(DateTime::TryParse(bad, result)) << bad;
        EXPECT_EQ(result, DateTime::MinValue);
        EXPECT_THROW(DateTime::Parse(bad), FormatException) << bad;
    }
    DateTime result;
    // The text is a good date, so the exception comes from the styles: keeping the kind and
    // assuming one exclude each other. Such a call throws even from TryParse, which returns false
    // for bad text.
    EXPECT_THROW(
        DateTime::TryParse("2024-01-02", result, DateTimeStyles::RoundtripKind | DateTimeStyles::AssumeLocal),
        ArgumentException);
}

TEST_F(DateTimeTest, Rfc1123TextIsUtc) {
    DateTime parsed = DateTime::ParseRfc1123("Tue, 02 Jan 2024 03:04:05 GMT");
    EXPECT_EQ(parsed, DateTime(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
    // Month and day names are read in any case, and the day may have a single digit.
    EXPECT_EQ(DateTime::ParseRfc1123("tue, 2 jan 2024 03:04:05 gmt"), DateTime(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(DateTime::ParseRfc1123(parsed.ToString("R")), parsed);
    DateTime result;
    // This parser is stricter than Parse, which accepts the date without a day name: here the
    // matching day name, the seconds and the GMT are all required.
    for (const char* bad :
         {"Wed, 02 Jan 2024 03:04:05 GMT", "02 Jan 2024 03:04:05 GMT", "Tue, 02 Jan 2024 03:04:05",
          "Tue, 02 Jan 2024 03:04 GMT", "Tue, 02 Foo 2024 03:04:05 GMT"}) {
        EXPECT_FALSE(DateTime::TryParseRfc1123(bad, result)) << bad;
    }
    EXPECT_THROW(DateTime::ParseRfc1123("nope"), FormatException);
}

TEST_F(DateTimeTest, ParseExactFollowsTheFormat) {
    struct Case {
        const char* text;
        const char* format;
        DateTime value;
    };
    // What the format leaves out is filled in. A format with just a time takes the clock's local
    // date, 2 January 2024. Once any date part is given, a missing month or day becomes 1 and a
    // missing year comes from the clock, so 7 as a month is 1 July 2024. Two-digit years up to 49
    // belong to the 2000s and those from 50 to the 1900s.
    for (const Case& c : {
             Case{"2024-01-02 03:04", "yyyy-MM-dd HH:mm", DateTime(2024, 1, 2, 3, 4, 0)},
             Case{"02/01/2024", "dd/MM/yyyy", DateTime(2024, 1, 2)},
             Case{"2024-1-2", "yyyy-M-d", DateTime(2024, 1, 2)},
             Case{"20240102", "yyyyMMdd", DateTime(2024, 1, 2)},
             Case{"Tuesday, 02 January 2024", "dddd, dd MMMM yyyy", DateTime(2024, 1, 2)},
             Case{"02-JAN-2024", "dd-MMM-yyyy", DateTime(2024, 1, 2)},
             Case{"3:04 PM", "h:mm tt", DateTime(2024, 1, 2, 15, 4, 0)},
             Case{"12:04 am", "hh:mm tt", DateTime(2024, 1, 2, 0, 4, 0)},
             Case{"24", "yy", DateTime(2024, 1, 1)},
             Case{"49", "yy", DateTime(2049, 1, 1)},
             Case{"50", "yy", DateTime(1950, 1, 1)},
             Case{"2024-01-02T03:04:05", "yyyy-MM-ddTHH:mm:ss.FFFFFFF", DateTime(2024, 1, 2, 3, 4, 5)},
             Case{"2024-01-02T03:04:05.25", "yyyy-MM-ddTHH:mm:ss.FFFFFFF",
                  At(2024, 1, 2, 3, 4, 5, DateTimeKind::Unspecified, 2500000)},
             Case{"2024 'x'", "yyyy \\'x\\'", DateTime(2024, 1, 1)},
             Case{"7", "%M", DateTime(2024, 7, 1)},
         }) {
        EXPECT_EQ(DateTime::ParseExact(c.text, c.format), c.value) << c.text << " / " << c.format;
    }
    // 03:04 at +01:00 is 02:04 UTC, which is 16:04 in the fixture's zone, and the result is marked
    // as local.
    DateTime fromZ = DateTime::ParseExact("2024-01-02 03:04 +01:00", "yyyy-MM-dd HH:mm zzz");
    EXPECT_EQ(fromZ, DateTime(2024, 1, 2, 16, 4, 0));
    EXPECT_EQ(fromZ.Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, ExactZonesComeFromZoneSpecifiersNeverFromText) {
    // "r", "u" and quoted 'GMT' or 'Z' are text: the clock time stays as written, and only the styles
    // give it a kind. "K", "z" and "U" are zones and follow the zone rules.
    const auto none = DateTimeStyles::None;
    const auto roundtrip = DateTimeStyles::RoundtripKind;
    // The two styles together read the text as UTC and leave it there: the clock time doesn't move
    // and the kind becomes UTC.
    const auto asUtc = DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal;
    const DateTime written(2024, 1, 2, 3, 4, 5);
    struct Case {
        const char* text;
        const char* format;
        DateTimeStyles styles;
        DateTime value;
        DateTimeKind kind;
    };
    // The same text ending in Z appears with a quoted Z and with K. Quoted, it stays 03:04:05 with
    // no kind; with K and no style it is converted to 17:04:05 local. The U format has no zone in
    // its text but stands for UTC, so it's converted in the same way.
    for (const Case& c : {
             Case{"Tue, 02 Jan 2024 03:04:05 GMT", "r", none, written, DateTimeKind::Unspecified},
             Case{"Tue, 02 Jan 2024 03:04:05 GMT", "R", roundtrip, written, DateTimeKind::Unspecified},
             Case{"Tue, 02 Jan 2024 03:04:05 GMT", "R", asUtc, written, DateTimeKind::Utc},
             Case{"2024-01-02 03:04:05Z", "u", none, written, DateTimeKind::Unspecified},
             Case{"2024-01-02 03:04:05Z", "u", roundtrip, written, DateTimeKind::Unspecified},
             Case{"2024-01-02 03:04:05Z", "u", asUtc, written, DateTimeKind::Utc},
             Case{"2024-01-02 03:04:05Z", "yyyy-MM-dd HH:mm:ss'Z'", none, written, DateTimeKind::Unspecified},
             Case{"Tue, 02 Jan 2024 03:04:05 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", none, written,
                  DateTimeKind::Unspecified},
             Case{"2024-01-02T03:04:05Z", "yyyy-MM-ddTHH:mm:ss.FFFFFFFK", roundtrip, written,
                  DateTimeKind::Utc},
             Case{"2024-01-02T03:04:05Z", "yyyy-MM-ddTHH:mm:ss.FFFFFFFK", none,
                  DateTime(2024, 1, 2, 17, 4, 5), DateTimeKind::Local},
             Case{"2024-01-02 03:04:05 +00:00", "yyyy-MM-dd HH:mm:ss zzz", asUtc, written, DateTimeKind::Utc},
             Case{"Tuesday, 02 January 2024 03:04:05", "U", none, DateTime(2024, 1, 2, 17, 4, 5),
                  DateTimeKind::Local},
         }) {
        DateTime parsed = DateTime::ParseExact(c.text, c.format, c.styles);
        EXPECT_EQ(parsed, c.value) << c.text << " / " << c.format;
        EXPECT_EQ(parsed.Kind(), c.kind) << c.text << " / " << c.format;
    }
    // What the RFC 1123 formatter writes reads back to the same clock time.
    const DateTime utc = At(2024, 7, 1, 23, 59, 59, DateTimeKind::Utc);
    // The result has no kind while the original is UTC; they compare equal because the clock time
    // is the same.
    EXPECT_EQ(DateTime::ParseExact(utc.ToString("r"), "r"), utc);
    EXPECT_EQ(DateTime::ParseExact(utc.ToString("u"), "u"), utc);
}

TEST_F(DateTimeTest, ExactParsingAnswersFalseForEveryBadTextOrFormat) {
    using namespace std::string_view_literals;
    // Views carry their own length, so a text or format with a NUL inside reaches the parser
    // whole. A plain C string would end at the NUL, which is why those rows use the sv suffix.
    struct Case {
        std::string_view text;
        std::string_view format;
        bool badFormat; // ParseExact names the format rather than the text
    };
    // Rows marked false have a usable format and a text that doesn't fit it; rows marked true have
    // a format that is refused whatever the text. Eight f letters count as the first kind when
    // parsing. Years too long for an int must fail without overflowing, and 10000 fits an int but
    // not the calendar.
    for (const Case& c : {
             // Texts that do not match their format.
             Case{"2024-1-2", "yyyy-MM-dd", false},
             Case{"2024-01-02x", "yyyy-MM-dd", false},
             Case{"2024-01-02", "yyyy-MM-dd HH", false},
             Case{"Monday, 02 January 2024", "dddd, dd MMMM yyyy", false},
             Case{"13:00 PM", "HH:mm tt", false},
             Case{"2024-01-02T03:04:05", "yyyy-MM-ddTHH:mm:ss.fff", false},
             Case{"2024 2025", "yyyy yyyy", false},
             Case{"x", "yyyy", false},
             Case{"2024-01-02 03:04:05", "u", false},
             Case{"02 Jan 2024 03:04:05 GMT", "r", false},
             Case{"2024 12345678", "yyyy ffffffff", false},
             // 'f' takes exactly as many digits as it has letters; a space matches a space only.
             Case{"05.1", "ss.fff", false},
             Case{"05.12", "ss.fff", false},
             Case{"05.1234", "ss.fff", false},
             Case{"05.", "ss.f", false},
             Case{"2024\t01", "yyyy MM", false},
             Case{"2024\n01", "yyyy MM", false},
             Case{"2024  01", "yyyy MM", false},
             Case{"Tue,\t02 Jan 2024 03:04:05 GMT", "r", false},
             // A NUL in the format is a literal like any other: the end of the text does not match it.
             Case{"2024", "yyyy\0"sv, false},
             Case{"2024", "yyyy\0MMM"sv, false},
             Case{"2024", "yyyy\0dd"sv, false},
             Case{"2024", "yyyy\0tt"sv, false},
             Case{"2024", "yyyy\0'GMT'"sv, false},
             Case{"2024", "yyyy\0K"sv, false},
             Case{"2024\0"sv, "yyyy\0\0"sv, false},
             // Years longer than an int holds.
             Case{"99999999999", "yyyyyyyyyyy", false},
             Case{"2147483648", "yyyyyyyyyy", false},
             Case{"99999999999999999999999999999999", "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy", false},
             Case{"10000", "yyyyy", false},
             // Formats that are no format.
             Case{"2024", "", true},
             Case{"2024", "Q", true},
             Case{"2024", "K", true},
             Case{"2024", "\0"sv, true},
             Case{"2024", "%", true},
             Case{"2024", "yyyy%%", true},
             Case{"2024", "yyyy%", true},
             Case{"2024 x", "yyyy 'x", true},
             Case{"2024 x", "yyyy 'x\\", true},
             Case{"2024 x", "yyyy x\\", true},
         }) {
        // Copied with explicit sizes, so the failure messages also keep what follows a NUL.
        const std::string shown(c.text.data(), c.text.size());
        const std::string format(c.format.data(), c.format.size());
        DateTime result = DateTime::MaxValue;
        // Starts as true and result as the maximum, so a call that throws or leaves them untouched
        // can't pass for a proper refusal.
        bool parsed = true;
        EXPECT_NO_THROW(parsed = DateTime::TryParseExact(c.text, c.format, result))
            << shown << " / " << format;
        EXPECT_FALSE(parsed) << shown << " / " << format;
        EXPECT_EQ(result, DateTime::MinValue) << shown << " / " << format;
        // Written out instead of using EXPECT_THROW because the message has to be read as well. A
        // call that returns normally is reported by the ADD_FAILURE line.
        try {
            DateTime::ParseExact(c.text, c.format);
            ADD_FAILURE() << "no exception for " << shown << " / " << format;
        } catch (const FormatException& e) {
            // Compares two booleans: for a bad format the message must be exactly this one, and
            // for a bad text it must be a different one.
            EXPECT_EQ(std::string(e.what()) == "Format specifier was invalid.", c.badFormat)
                << shown << " / " << format << ": " << e.what();
        }
    }
    // The same characters where they do belong.
    struct Good {
        std::string_view text;
        std::string_view format;
        DateTime value;
    };
    // A NUL in the format matches a NUL in the text, leading zeros may fill a long year field, and
    // fff takes exactly three digits while FFF is content with one: .1 is 1000000 ticks.
    for (const Good& g : {
             Good{"2024\0"sv, "yyyy\0"sv, DateTime(2024, 1, 1)},
             Good{"0000002024", "yyyyyyyyyy", DateTime(2024, 1, 1)},
             Good{"02024", "yyyyy", DateTime(2024, 1, 1)},
             Good{"2024-01-02 03:04:05.120", "yyyy-MM-dd HH:mm:ss.fff",
                  At(2024, 1, 2, 3, 4, 5, DateTimeKind::Unspecified, 1200000)},
             Good{"2024-01-02 03:04:05.1", "yyyy-MM-dd HH:mm:ss.FFF",
                  At(2024, 1, 2, 3, 4, 5, DateTimeKind::Unspecified, 1000000)},
             Good{"2024 01", "yyyy MM", DateTime(2024, 1, 1)},
         }) {
        DateTime result;
        EXPECT_TRUE(DateTime::TryParseExact(g.text, g.format, result)) << std::string(g.format);
        EXPECT_EQ(result, g.value) << std::string(g.format);
    }
    DateTime result;
    // Text and format are both good here, so the exception can only come from the contradictory
    // styles.
    EXPECT_THROW(DateTime::TryParseExact("2024", "yyyy", result,
                                         DateTimeStyles::RoundtripKind | DateTimeStyles::AssumeUniversal),
                 ArgumentException);
}

} // namespace
