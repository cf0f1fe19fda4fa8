/*
 * Tests a queue shared between threads: four producers add numbers at once, and after they have
 * finished one thread takes everything out again. Each number encodes its producer, so loss and
 * wrong order within one producer can both be detected.
 */
#include "Platform/Runtime/ConcurrentQueue.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace Platform;

TEST(ConcurrentQueueTest, KeepsOrderAndLosesNothingWhileSeveralThreadsAdd) {
    ConcurrentQueue<int> queue;
    int out = -1;
    EXPECT_FALSE(queue.TryDequeue(out));
    // A failed TryDequeue must leave the output as it was.
    EXPECT_EQ(-1, out);

    constexpr int perThread = 2000;
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        // The producer number is captured by value because the loop goes on changing t while the
        // threads run.
        producers.emplace_back([&queue, t] {
            for (int i = 0; i < perThread; ++i) {
                // Producer 2 adds 4000 to 5999, so the numbers are unique and dividing by 2000
                // gives the producer back.
                queue.Enqueue(t * perThread + i);
            }
        });
    }
    for (auto& producer : producers) {
        producer.join();
    }
    EXPECT_EQ(4u * perThread, queue.Count());

    // Each producer's items come out in the order it added them.
    std::vector<int> lastOf(4, -1);
    size_t taken = 0;
    while (queue.TryDequeue(out)) {
        const int producer = out / perThread;
        EXPECT_GT(out, lastOf[producer]);
        lastOf[producer] = out;
        ++taken;
    }
    EXPECT_EQ(4u * perThread, taken);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(ConcurrentQueueTest, ClearDropsWhatWaits) {
    ConcurrentQueue<int> queue;
    queue.Enqueue(1);
    queue.Enqueue(2);
    queue.Clear();
    int out = 0;
    EXPECT_FALSE(queue.TryDequeue(out));
    EXPECT_EQ(0u, queue.Count());
}
