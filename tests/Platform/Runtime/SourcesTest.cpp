/*
 * Checks the replaceable clock, random and GUID sources behind DateTime, Random and Guid. Most
 * tests install a source or a seed and then look at what the value types or the current source
 * deliver. The current sources are shared by the whole process, so the fixture resets all three
 * after each test. Random output is compared between equal seeds or against ranges, never with
 * fixed expected numbers.
 */
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/GuidSource.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Runtime/RangeExceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

// Every test leaves the shared sources as it found them.
class SourcesTest : public ::testing::Test {
protected:
    // GoogleTest runs this even after a failed ASSERT has left the test body early, so a fixed
    // clock or seed cannot leak into the next test.
    void TearDown() override {
        ClockSource::Reset();
        RandomSource::Reset();
        GuidSource::Reset();
    }
};

// ---- clock ----

TEST_F(SourcesTest, FixedClockMovesOnlyWhenTold) {
    // The half-hour offset keeps UtcNow and Now apart: 07:08:09 against 07:38:09.
    auto clock = std::make_shared<FixedClockSource>(DateTime(2024, 5, 6, 7, 8, 9), TimeSpan(0, 30, 0));
    ClockSource::SetCurrent(clock);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 5, 6, 7, 8, 9));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 6, 7, 38, 9));
    clock->Advance(TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 5, 7, 7, 8, 9));
    // The clock reports Utc even when the time it was given is marked Local.
    clock->SetUtcNow(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(clock->UtcNow().Kind(), DateTimeKind::Utc);
    // Today follows the local offset: eight hours before the start of 2030 it is still the last
    // day of 2029.
    clock->SetLocalUtcOffset(-TimeSpan(8, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2029, 12, 31));
}

TEST_F(SourcesTest, ResetPutsTheSystemClockBack) {
    ClockSource::SetCurrent(std::make_shared<FixedClockSource>(DateTime(2000, 1, 1)));
    ClockSource::Reset();
    // This counts whole seconds. The 60-second margin below allows for the time between the two
    // clock readings, while a clock still fixed at 2000 would be off by years.
    auto systemTicks =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    TimeSpan sinceEpoch = DateTime::UtcNow() - DateTime::UnixEpoch;
    EXPECT_LT(std::abs(static_cast<long long>(sinceEpoch.TotalSeconds()) - systemTicks), 60);
    // Setting null selects the default source, so Current does not return null afterwards.
    ClockSource::SetCurrent(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SystemClockSource>(ClockSource::Current()), nullptr);
}

// Puts TZ back however the test ends.
struct TimeZoneGuard {
    // An unset TZ and an empty one are different states, so presence is stored apart from the
    // text. It must stay declared before saved, whose initializer reads it.
    bool had = std::getenv("TZ") != nullptr;
    // The text is copied because a later setenv may invalidate the pointer that getenv returned.
    std::string saved = had ? std::getenv("TZ") : "";
    ~TimeZoneGuard() {
        if (had) {
            setenv("TZ", saved.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library read TZ again, so that it does not keep the test's zone.
        tzset();
    }
};

TEST_F(SourcesTest, SystemClockFollowsTheTimeZoneOfTheEnvironment) {
    // Must come before the first setenv, since it captures TZ when it is constructed.
    TimeZoneGuard guard;
    SystemClockSource clock;
    // POSIX zone strings count hours west of UTC as positive, so "-3" means three hours ahead.
    setenv("TZ", "XYZ-3", 1);
    EXPECT_EQ(clock.LocalUtcOffset(DateTime(2024, 1, 15, 0, 0, 0, DateTimeKind::Utc)), TimeSpan(3, 0, 0));
    // US Eastern rules written out, so no zone database is needed.
    setenv("TZ", "EST5EDT,M3.2.0/2,M11.1.0/2", 1);
    EXPECT_EQ(clock.LocalUtcOffset(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc)), -TimeSpan(5, 0, 0));
    EXPECT_EQ(clock.LocalUtcOffset(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc)), -TimeSpan(4, 0, 0));
    // The DateTime conversions below use the shared source and not the clock variable above.
    ClockSource::SetCurrent(std::make_shared<SystemClockSource>());
    DateTime summerLocal(2024, 7, 15, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(summerLocal.ToUniversalTime(), DateTime(2024, 7, 15, 16, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 15, 17, 0, 0, DateTimeKind::Utc).ToLocalTime(),
              DateTime(2024, 1, 15, 12, 0, 0));
    EXPECT_EQ(summerLocal.ToString("zzz"), "-04:00");
}

// ---- random ----

std::vector<std::uint64_t> Draw(RandomSource& source, int count) {
    std::vector<std::uint64_t> values;
    // Each draw moves the source on, so a second call continues where the first one stopped.
    for (int i = 0; i < count; ++i) {
        values.push_back(source.NextUInt64());
    }
    return values;
}

TEST_F(SourcesTest, SeedsRepeatTheirSequences) {
    Random a(42), b(42), c(43);
    auto first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(c, 100));

    RandomSource::SetSeed(7);
    auto shared = Draw(*RandomSource::Current(), 20);
    // A Random built without a seed depends on the state of the shared source at that moment. The
    // second round therefore repeats the seed and the 20 shared draws before building its own, or
    // the sequences could differ.
    Random fromShared;
    auto derived = Draw(fromShared, 20);
    RandomSource::SetSeed(7);
    EXPECT_EQ(Draw(*RandomSource::Current(), 20), shared);
    Random again;
    EXPECT_EQ(Draw(again, 20), derived);
}

TEST_F(SourcesTest, BoundedDrawsStayInRange) {
    Random r(1);
    for (int max : {1, 2, 3, 7, 1000, INT_MAX}) {
        for (int i = 0; i < 2000; ++i) {
            int v = r.Next(max);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, max);
        }
    }
    // The span from INT_MIN to INT_MAX is 4294967295, which does not fit in an int, and {5, 6}
    // leaves 5 as the only result.
    for (auto [lo, hi] :
         {std::pair{-10, -5}, std::pair{-3, 3}, std::pair{INT_MIN, INT_MAX}, std::pair{5, 6}}) {
        for (int i = 0; i < 2000; ++i) {
            int v = r.Next(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LT(v, hi);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        int v = r.Next();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, INT_MAX);
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        float f = r.NextSingle();
        ASSERT_GE(f, 0.0f);
        // A double just below 1 can round up to 1.0f when narrowed, so the open upper end is
        // checked for float separately.
        ASSERT_LT(f, 1.0f);
        std::int64_t l = r.NextInt64(-5, 1LL << 40);
        ASSERT_GE(l, -5);
        ASSERT_LT(l, 1LL << 40);
        ASSERT_GE(r.NextInt64(), 0);
    }
    // An empty range returns its lower bound; only a negative maximum or reversed bounds throw.
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_THROW(r.Next(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(r.Next(5, 4), ArgumentOutOfRangeException);
    EXPECT_THROW(r.NextInt64(-1), ArgumentOutOfRangeException);
}

TEST_F(SourcesTest, EngineRangesIncludeOrExcludeTheirEnds) {
    Random r(3);
    bool sawFive = false;
    bool sawOne = false;
    for (int i = 0; i < 5000; ++i) {
        float f = r.Range(-2.5f, 2.5f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 2.5f);
        float swapped = r.Range(2.0f, 1.0f);
        ASSERT_GE(swapped, 1.0f);
        ASSERT_LE(swapped, 2.0f);
        // The int form leaves out its second argument, while the float form may return both ends.
        int n = r.Range(0, 5);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 5);
        // Reversed int bounds still include the first argument and leave out the second, so the
        // results are 1 to 5. The two flags prove that both of these ends are reached.
        int reversed = r.Range(5, 0);
        ASSERT_GT(reversed, 0);
        ASSERT_LE(reversed, 5);
        sawFive = sawFive || reversed == 5;
        sawOne = sawOne || reversed == 1;
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_TRUE(sawFive);
    EXPECT_TRUE(sawOne);
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

TEST_F(SourcesTest, SmallRangesAreEvenlyFilled) {
    Random r(11);
    std::array<int, 10> buckets{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        ++buckets[static_cast<std::size_t>(r.Next(10))];
    }
    for (int count : buckets) {
        // Integer arithmetic gives limits of 9000 and 11000 around the expected 10000. The seed is
        // fixed, so the outcome does not vary between runs.
        EXPECT_GT(count, draws / 10 * 9 / 10);
        EXPECT_LT(count, draws / 10 * 11 / 10);
    }
}

TEST_F(SourcesTest, SharedSourceLosesNoDrawsAcrossThreads) {
    RandomSource::SetSeed(9);
    auto expected = Draw(*RandomSource::Current(), 4 * 5000);
    RandomSource::SetSeed(9);
    // Sized before any thread starts, so the slots never move while each thread writes to its own.
    std::vector<std::vector<std::uint64_t>> perThread(4);
    std::vector<std::thread> threads;
    for (auto& out : perThread) {
        threads.emplace_back([&out] { out = Draw(*RandomSource::Current(), 5000); });
    }
    for (auto& t : threads) {
        t.join();
    }
    std::vector<std::uint64_t> all;
    for (const auto& part : perThread) {
        all.insert(all.end(), part.begin(), part.end());
    }
    // Which thread gets which draw depends on scheduling, so only the sorted contents can be
    // compared; a lost or repeated draw would still show up.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}

// ---- GUIDs ----

TEST_F(SourcesTest, SequentialGuidsForTests) {
    GuidSource::SetCurrent(std::make_shared<SequentialGuidSource>());
    EXPECT_EQ(Guid::NewGuid().ToString(), "00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(Guid::NewGuid().ToString(), "00000000-0000-0000-0000-000000000002");
    // The given number is itself the first GUID, placed in the last eight bytes with the highest
    // byte first.
    GuidSource::SetCurrent(std::make_shared<SequentialGuidSource>(0x1122334455667788ull));
    EXPECT_EQ(Guid::NewGuid().ToString("N"), "00000000000000001122334455667788");
    GuidSource::SetCurrent(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<RandomGuidSource>(GuidSource::Current()), nullptr);
}

} // namespace
