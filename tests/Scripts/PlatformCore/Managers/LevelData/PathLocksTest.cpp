#include "Scripts/PlatformCore/Managers/LevelData/PathLocks.h"

#include <gtest/gtest.h>

using ZiBPlatform::Managers::PathLocks;

TEST(PathLocksTest, AWaiterKeepsThePathsLockForTheOperationsAfterIt) {
    PathLocks locks;
    auto running = locks.Take("p");
    auto waiting = locks.Take("p");
    running.Release(); // the first operation ends while the second still waits
    EXPECT_TRUE(locks.Contains("p"));
    auto later = locks.Take("p");
    // The same entry: its tickets go on, so the later operation queues behind the waiting one.
    EXPECT_EQ(waiting.Ticket(), 2u);
    EXPECT_EQ(later.Ticket(), 3u);
    {
        auto held = waiting.Lock();
        EXPECT_TRUE(waiting.IsCurrent());
    }
    waiting.Release();
    later.Release();
    EXPECT_EQ(locks.Count(), 0u);
    EXPECT_EQ(locks.Take("p").Ticket(), 1u) << "a path with no operation left starts afresh";
}

TEST(PathLocksTest, AnOperationOvertakenByALaterOneIsNotCurrent) {
    PathLocks locks;
    auto older = locks.Take("p");
    auto newer = locks.Take("p");
    auto other = locks.Take("q");
    {
        auto held = newer.Lock();
        ASSERT_TRUE(newer.IsCurrent());
        newer.MarkApplied();
    }
    {
        auto held = older.Lock();
        EXPECT_FALSE(older.IsCurrent());
    }
    auto held = other.Lock();
    EXPECT_TRUE(other.IsCurrent()) << "paths do not share tickets";
    EXPECT_EQ(locks.Count(), 2u);
}
