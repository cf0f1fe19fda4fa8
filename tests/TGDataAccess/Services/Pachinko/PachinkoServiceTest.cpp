/*
 * Tests the weighted draw of a Pachinko bucket. Machine turns a list of weights into a game mode
 * and the service draws from it, either many times with a fixed seed to check the shares, or once
 * with a source that gives 0 to check the edges. The seed is global, so the test that sets it also
 * resets it.
 */
#include "TGDataAccess/Services/Pachinko/PachinkoService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

using TGDataAccess::Models::PachinkoGameBucket;
using TGDataAccess::Models::PachinkoGameMode;
using TGDataAccess::Services::Pachinko::PachinkoService;

// Always draws the same u: its bits are chosen so that NextDouble gives exactly u (0 here).
class FixedSource final : public Platform::RandomSource {
public:
    std::uint64_t NextUInt64() override { return 0; }
};

PachinkoGameMode Machine(const std::vector<int>& weights) {
    PachinkoGameMode mode;
    for (size_t i = 0; i < weights.size(); ++i) {
        PachinkoGameBucket bucket;
        bucket.BucketIndex = static_cast<int>(i);
        bucket.Weight = weights[i];
        mode.PachinkoBuckets.push_back(bucket);
    }
    return mode;
}

// A draw without a bucket is counted under -1. Reading an index that was never drawn gives 0,
// because operator[] of std::map adds it.
std::map<int, int> Draws(PachinkoService& service, const PachinkoGameMode& mode, int count) {
    std::map<int, int> picked;
    for (int i = 0; i < count; ++i) {
        auto bucket = service.GetNextPachinkoGameBucket(mode, "1");
        picked[bucket ? bucket->BucketIndex : -1] += 1;
    }
    return picked;
}

TEST(PachinkoServiceTest, DrawsByWeight) {
    Platform::RandomSource::SetSeed(42);
    PachinkoService service;
    auto picked = Draws(service, Machine({1, 0, 3}), 4000);
    EXPECT_EQ(0, picked[1]) << "a weight-0 bucket after another is never drawn";
    // Weights 1 and 3 of a total of 4 give shares of 1000 and 3000 in 4000 draws; the standard
    // deviation is about 27, so 120 leaves room for more than four of them.
    EXPECT_NEAR(1000, picked[0], 120);
    EXPECT_NEAR(3000, picked[2], 120);
    // Weights 0 and 5: the second on every draw but the one with u exactly 0.
    EXPECT_EQ(4000, Draws(service, Machine({0, 5}), 4000)[1]);
    Platform::RandomSource::Reset();
}

TEST(PachinkoServiceTest, EdgesOfTheDraw) {
    PachinkoService zero([] { return std::make_unique<FixedSource>(); });
    struct Case {
        const char* name;
        std::vector<int> weights;
        int expected; // -1: no bucket
    };
    const Case cases[] = {
        {"u = 0 picks a weight-0 head", {0, 5}, 0},
        {"u = 0 with a weighted head", {2, 0, 3}, 0},
        {"every weight 0", {0, 0, 0}, 0},
        {"no buckets", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bucket = zero.GetNextPachinkoGameBucket(Machine(c.weights), "1");
        EXPECT_EQ(c.expected, bucket ? bucket->BucketIndex : -1);
    }
    PachinkoService seeded;
    // With every weight 0 the first bucket is picked whatever the random number is.
    EXPECT_EQ(0, seeded.GetNextPachinkoGameBucket(Machine({0, 0}), "other id")->BucketIndex);
}

} // namespace
