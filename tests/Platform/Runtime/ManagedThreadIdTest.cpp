/*
 * Checks that a thread's managed id is non-zero, stable across calls, different on a second thread
 * and reachable from the native id.
 */
#include "Platform/Runtime/ManagedThreadId.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Platform;

TEST(ManagedThreadIdTest, EachThreadKeepsItsOwnNonZeroId) {
    const int mine = ManagedThreadId::Current();
    EXPECT_NE(0, mine);
    EXPECT_EQ(mine, ManagedThreadId::Current());
    EXPECT_EQ(mine, ManagedThreadId::Of(std::this_thread::get_id()));

    int workerCurrent = 0;
    std::thread::id workerNative;
    std::thread worker([&] {
        workerCurrent = ManagedThreadId::Current();
        workerNative = std::this_thread::get_id();
    });
    // After join the worker's writes can be read here, and the lookup below asks about a thread
    // that has ended.
    worker.join();
    EXPECT_NE(0, workerCurrent);
    EXPECT_NE(mine, workerCurrent);
    // Asked from another thread, the worker's native id gives the id it saw itself.
    EXPECT_EQ(workerCurrent, ManagedThreadId::Of(workerNative));
}
