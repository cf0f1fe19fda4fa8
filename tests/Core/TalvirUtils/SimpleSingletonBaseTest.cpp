/*
 * Races eight threads on the first Instance() call of a singleton and checks that one constructor
 * run serves them all, then that a reset lets the next call build a second object.
 */
#include "Core/TalvirUtils/SimpleSingletonBase.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

class Counted : public VIDazedize::Utils::SimpleSingletonBase<Counted> {
    friend class VIDazedize::Utils::SimpleSingletonBase<Counted>;

public:
    static inline std::atomic<int> constructed{0};

private:
    Counted() { ++constructed; }
};

} // namespace

TEST(SimpleSingletonBaseTest, ThreadsAskingAtOnceGetOneObjectBuiltOnce) {
    Counted::ResetInstanceForTests();
    Counted::constructed = 0;
    std::atomic<bool> go{false};
    std::vector<Counted*> seen(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            // Spinning on the flag holds the threads back until all are started, so their calls to
            // Instance() can overlap.
            while (!go) {
            }
            seen[i] = &Counted::Instance();
        });
    }
    go = true;
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(1, Counted::constructed.load());
    for (auto* instance : seen) {
        EXPECT_EQ(seen[0], instance);
    }
    Counted::ResetInstanceForTests();
    EXPECT_FALSE(Counted::HasInstance());
    Counted::Instance();
    EXPECT_EQ(2, Counted::constructed.load());
}
