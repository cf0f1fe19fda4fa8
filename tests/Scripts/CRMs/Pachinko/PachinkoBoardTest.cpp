/*
 * Drives the Pachinko board through spawning, falling, hitting nails, landing and batched
 * releases. The fixture builds a board from a layout and counts two bus events, so a test can
 * compare landings and ended simulations with what it released. Some tests step the board or a
 * single ball by hand for exact numbers, while the release and glow tests run the application
 * loop, because pauses and fades need its time. Random draws are seeded, which keeps the paths
 * repeatable.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Settings/PachinkoSettingsBase.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/CRMs/Pachinko/PachinkoBoardLayout.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayBall.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"
#include "Scripts/CRMs/Pachinko/PachinkoNail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace {

using TGDataAccess::Models::PachinkoGameBucket;
using TGDataAccess::Models::PachinkoGameMode;
using VIDazedize::Events::CoreEvents;
using ZiBPlatform::CRM::Pachinko::BallDirection;
using ZiBPlatform::CRM::Pachinko::PachinkoBoardLayout;
using ZiBPlatform::CRM::Pachinko::PachinkoGameplayBall;
using ZiBPlatform::Managers::PachinkoGameplayContainerManager;

class PachinkoBoardTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // A fixed seed gives each test the same draws whatever ran before it; TearDown resets the
        // source so the seed does not leak into other tests.
        Platform::RandomSource::SetSeed(7);
        settings = std::make_shared<VIDazedize::Settings::PachinkoSettingsBase>();
        Bus().AddEventListener(
            CoreEvents::Pachinko::Trigger_SimulationEnded,
            VIDazedize::Managers::EventListener([this](const Platform::ArgsPtr&) { ++ended; }));
        Bus().AddEventListener(
            CoreEvents::Pachinko::Trigger_SetPachinkoLandingZoneProgress,
            VIDazedize::Managers::EventListener([this](const Platform::ArgsPtr&) { ++counted; }));
    }
    void TearDown() override {
        if (root) {
            Platform::Destroy(root);
        }
        // Runs a frame between the destroy request and the base teardown, while the loop is still
        // there to act on it.
        RunFrames(1);
        Platform::RandomSource::Reset();
        CoreTestFixture::TearDown();
    }
    // Every bucket equally likely, one per zone.
    static std::shared_ptr<PachinkoGameMode> Machine(size_t zones) {
        auto machine = std::make_shared<PachinkoGameMode>();
        machine->Id = "machine";
        for (size_t i = 0; i < zones; ++i) {
            PachinkoGameBucket bucket;
            // The index is what ties a bucket to a landing zone, so five zones get buckets 0 to 4.
            // Tests that want a bucket without a zone overwrite it with 9.
            bucket.BucketIndex = static_cast<int>(i);
            bucket.Weight = 1;
            machine->PachinkoBuckets.push_back(bucket);
        }
        return machine;
    }
    // Builds the layout's components onto a new root, then initializes the manager found there
    // with one bucket for each zone. It overwrites root, and TearDown destroys only the latest
    // one, so a test that builds several boards must destroy each before the next.
    PachinkoGameplayContainerManager& Build(const PachinkoBoardLayout& layout) {
        root = Platform::SceneObject::Create("Board");
        layout.Build(root);
        board = root->GetComponent<PachinkoGameplayContainerManager>();
        board->Initialize(settings, nullptr, nullptr, Machine(layout.Zones.size()));
        return *board;
    }
    PachinkoGameplayContainerManager& Authored(const std::string& path) {
        return Build(PachinkoBoardLayout::Load(path));
    }
    // Runs the board's frames of dt until no ball is left; each ball's last position by ball.
    std::map<const PachinkoGameplayBall*, Platform::Vector3> RunOut(float dt = 1.0f / 60) {
        std::map<const PachinkoGameplayBall*, Platform::Vector3> last;
        // The cap of 2000 frames, about 33 seconds at the default dt, turns a stuck ball into a
        // failed check by the caller instead of an endless loop.
        for (int frame = 0; frame < 2000 && !board->ActiveBalls.empty(); ++frame) {
            for (const auto& ball : board->ActiveBalls) {
                // Recorded before the step, because a ball that lands leaves ActiveBalls during
                // Simulate. The result is therefore its position one step before it was removed.
                // The raw pointer serves only as a key and may outlive its ball.
                last[ball.get()] = ball->transform().localPosition();
            }
            board->Simulate(dt);
        }
        return last;
    }

    std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase> settings;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<PachinkoGameplayContainerManager> board;
    // Simulations reported as ended, and balls reported as landed. The handlers only add to them,
    // so a test that checks several releases must reset them itself.
    int ended = 0;
    int counted = 0;
};

// One nail at (0, 0) under a zone that is reached through it from either side.
PachinkoBoardLayout OneNail() {
    PachinkoBoardLayout layout;
    layout.Name = "one nail";
    layout.Nails.push_back(PachinkoBoardLayout::Nail{0.0f, 0.0f, 0.1f, {}, {}});
    // Both top-nail lists name nail 0, the one just added, so a path exists from the left and from
    // the right. Clearing both lists leaves the zone unreachable.
    layout.Zones.push_back(PachinkoBoardLayout::Zone{-2.0f, 2.0f, -0.05f, 0.05f, {0}, {0}});
    return layout;
}

TEST_F(PachinkoBoardTest, SeededBallsBoundForEveryZoneOfBothBoardsLandThere) {
    for (const std::uint64_t seed : {7u, 123u, 2026u}) {
        Platform::RandomSource::SetSeed(seed);
        for (const char* path : {PachinkoBoardLayout::SilverBoardPath, PachinkoBoardLayout::GoldBoardPath}) {
            SCOPED_TRACE(std::string(path) + " seed " + std::to_string(seed));
            auto& authored = Authored(path);
            ASSERT_EQ(5u, authored.LandingZones().size());
            for (size_t zone = 0; zone < authored.LandingZones().size(); ++zone) {
                SCOPED_TRACE(zone);
                std::vector<const PachinkoGameplayBall*> balls;
                for (int i = 0; i < 24; ++i) {
                    // Names the zone directly instead of drawing a bucket, so all 24 balls are
                    // bound for the zone under test.
                    auto ball = authored.SpawnBall(zone);
                    ASSERT_TRUE(ball && ball->Initialized);
                    balls.push_back(ball.get());
                }
                const auto last = RunOut();
                ASSERT_TRUE(authored.ActiveBalls.empty());
                const auto extent = authored.LandingZones()[zone]->Extent;
                for (const auto* ball : balls) {
                    const auto position = last.at(ball);
                    EXPECT_GE(position.x, extent.first);
                    EXPECT_LE(position.x, extent.second);
                }
                EXPECT_EQ(24, authored.LandingZones()[zone]->LandedBalls());
            }
            // The old board goes, with a frame to process it, before the next is built. The reset
            // also leaves root null after the last round, so TearDown does not destroy it again.
            Platform::Destroy(root);
            root.reset();
            RunFrames(1);
        }
    }
    // Three seeds, two boards, five zones and 24 balls make 720 landings, each announced exactly
    // once.
    EXPECT_EQ(3 * 2 * 5 * 24, counted);
}

TEST_F(PachinkoBoardTest, MotionSubstepsTheBoundAndPathNails) {
    auto& one = Build(OneNail());
    auto ball = one.SpawnBall(0);
    ASSERT_TRUE(ball && ball->Initialized);
    struct Case {
        const char* name;
        float dt;
        float fall; // expected drop of a free fall from rest
    };
    // h = 0.01 per substep: v grows by 0.098 each; 0.5 s runs 20 substeps and drops the rest.
    const Case cases[] = {{"0.05 s gives 5 substeps", 0.05f, 0.00098f * 15},
                          {"0.5 s gives 20", 0.5f, 0.00098f * 210}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases reuse one ball, so position and velocity start afresh. At x 1.5 it is well
        // clear of the nail at 0 and falls freely.
        ball->transform().SetLocalPosition({1.5f, 2.0f, 0.0f});
        ball->Velocity = {};
        ball->Step(c.dt);
        EXPECT_NEAR(2.0f - c.fall, ball->transform().localPosition().y, 1e-4f);
        EXPECT_NEAR(1.5f, ball->transform().localPosition().x, 1e-6f);
    }
    // One substep at speed 5 would carry the ball from 1.99 to 2.04, past the bound at 2. It must
    // stop there and lose its sideways speed.
    ball->transform().SetLocalPosition({1.99f, 2.0f, 0.0f});
    ball->Velocity = {5.0f, 0.0f, 0.0f};
    ball->Step(0.01f);
    EXPECT_FLOAT_EQ(2.0f, ball->transform().localPosition().x) << "put back at the bound";
    EXPECT_FLOAT_EQ(0.0f, ball->Velocity.x);
}

TEST_F(PachinkoBoardTest, TheStartSideAndPassingNailsOffThePath) {
    auto layout = OneNail();
    // A second nail at the same height far right, on no path.
    layout.Nails.push_back(PachinkoBoardLayout::Nail{1.0f, 0.0f, 0.1f, {}, {}});
    auto& one = Build(layout);
    auto ball = one.SpawnBall(0);
    ASSERT_TRUE(ball);
    // A ball exactly above the nail counts as right; only an x below the nail's gives left. The
    // last case leaves Right stored, which the final part of this test relies on.
    const std::pair<float, BallDirection> sides[] = {
        {-0.05f, BallDirection::Left}, {0.0f, BallDirection::Right}, {0.05f, BallDirection::Right}};
    for (const auto& [x, side] : sides) {
        ball->transform().SetLocalPosition({x, 2.47f, 0.0f});
        ASSERT_TRUE(ball->ComputePath());
        EXPECT_EQ(side, ball->StartNailDirection) << x;
        EXPECT_EQ(one.Nails[0], ball->StartNail);
    }
    EXPECT_EQ(nullptr, ball->DirectionOf(one.Nails[1]));
    // Falling straight through the off-path nail keeps it straight.
    ball->transform().SetLocalPosition({1.0f, 0.2f, 0.0f});
    // In 0.2 s the ball falls 0.2 from its own speed and about 0.21 from gravity, ending near y
    // -0.21. It thus crosses the nail's height, and a hit would show in x or in HitNails.
    ball->Velocity = {0.0f, -1.0f, 0.0f};
    ball->Step(0.2f);
    EXPECT_FLOAT_EQ(1.0f, ball->transform().localPosition().x);
    EXPECT_TRUE(ball->HitNails.empty());
    // Onto its path's nail: it leaves to the stored side and touches the nail once.
    ball->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    ball->Velocity = {};
    // The first step falls only about 0.21 from y 0.5, so it takes the second to carry the ball
    // down to the nail at y 0.
    ball->Step(0.2f);
    ball->Step(0.2f);
    EXPECT_GT(ball->transform().localPosition().x, 0.0f);
    EXPECT_EQ(1u, ball->HitNails.size());
}

TEST_F(PachinkoBoardTest, ABallWithoutAPathIsRemovedNextFrameAndStillCounted) {
    auto layout = OneNail();
    layout.Zones[0].LeftTopNails.clear();
    layout.Zones[0].RightTopNails.clear();
    auto& one = Build(layout);
    auto ball = one.SpawnBall(0);
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->Initialized);
    // A single spawn logs the error five times before it hands back the uninitialized ball.
    EXPECT_EQ(5u, Log().Count(Platform::LogType::Error, "No path found for ball"));
    one.Simulate(1.0f / 60);
    EXPECT_TRUE(one.ActiveBalls.empty());
    // The removed ball still counts as landed; otherwise a release waiting for its balls could not
    // end.
    EXPECT_EQ(1, one.LandingZones()[0]->LandedBalls());
    EXPECT_EQ(1, counted);
    EXPECT_EQ(1, ended);
}

TEST_F(PachinkoBoardTest, ReleasesInBatchesAndEndsOnceAfterTheLastBatch) {
    settings->GameplayDelayBetweenBatchesSeconds = 10.0f; // every batch lands before the next one
    auto& silver = Authored(PachinkoBoardLayout::SilverBoardPath);
    RunFrames(2);
    EXPECT_EQ(0, ended) << "an idle board fires nothing";
    // Taken before the release, so the check below measures the pause from the first batch to the
    // second.
    const float start = Platform::Time::time();
    silver.ReleaseBalls(12);
    EXPECT_EQ(5u, silver.ActiveBalls.size()) << "a batch appears in one frame";
    ASSERT_TRUE(App().RunUntil([&] { return silver.ActiveBalls.empty(); }));
    EXPECT_EQ(5, counted);
    EXPECT_EQ(0, ended) << "not between two batches";
    ASSERT_TRUE(App().RunUntil([&] { return !silver.ActiveBalls.empty(); }));
    EXPECT_EQ(5u, silver.ActiveBalls.size());
    EXPECT_GE(Platform::Time::time() - start, 9.99f);
    ASSERT_TRUE(App().RunUntil([&] { return silver.ActiveBalls.empty(); }));
    EXPECT_EQ(0, ended);
    // Twelve balls go out as 5, 5 and 2, so a board holding exactly two marks the last batch.
    ASSERT_TRUE(App().RunUntil([&] { return silver.ActiveBalls.size() == 2; }));
    ASSERT_TRUE(App().RunUntil([&] { return silver.ActiveBalls.empty(); }));
    EXPECT_EQ(1, ended);
    EXPECT_EQ(12, counted);
    EXPECT_EQ(0, silver.ReleasesUnderWay());
}

TEST_F(PachinkoBoardTest, ABatchBelowOneCountsAsOneAndABucketWithoutAZoneDropsItsBall) {
    settings->GameplayReleaseBallsBatchSize = 0;
    auto& silver = Authored(PachinkoBoardLayout::SilverBoardPath);
    silver.ReleaseBalls(2);
    // A batch size of 0 is raised to 1: one ball appears at once and the second comes in a later
    // batch.
    EXPECT_EQ(1u, silver.ActiveBalls.size());
    ASSERT_TRUE(App().RunUntil([&] { return counted == 2; }));
    RunFrames(1);
    EXPECT_EQ(1, ended);

    auto stray = Machine(1);
    // The board has five zones, 0 to 4, so bucket 9 matches none. As the machine's only bucket it
    // is certain to be drawn.
    stray->PachinkoBuckets[0].BucketIndex = 9;
    silver.Initialize(settings, nullptr, nullptr, stray);
    silver.ReleaseBalls(1);
    EXPECT_TRUE(silver.ActiveBalls.empty());
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "Drawn bucket 9 has no landing zone; the ball is dropped"));
}

// A release that puts no ball in play (every drawn bucket without a landing zone) ends once its last batch
// is out, in one batch or after the pauses between several; before, no landing ever ended it.
TEST_F(PachinkoBoardTest, AReleaseThatPutsNoBallInPlayEndsOnceAfterItsLastBatch) {
    settings->GameplayDelayBetweenBatchesSeconds = 0.5f;
    auto& silver = Authored(PachinkoBoardLayout::SilverBoardPath);
    auto stray = Machine(1);
    stray->PachinkoBuckets[0].BucketIndex = 9;
    silver.Initialize(settings, nullptr, nullptr, stray);
    // Three balls fit in one batch of five, while twelve need three batches with two pauses
    // between them.
    for (const int balls : {3, 12}) {
        SCOPED_TRACE(balls);
        ended = 0;
        silver.ReleaseBalls(balls);
        ASSERT_TRUE(App().RunUntil([&] { return silver.ReleasesUnderWay() == 0; }));
        // The extra frames would let a second end event show up if one were fired.
        RunFrames(3);
        EXPECT_EQ(1, ended);
        EXPECT_TRUE(silver.ActiveBalls.empty());
    }
}

} // namespace

TEST_F(PachinkoBoardTest, ANailsGlowFlashesOnEachHitFromItsBrightnessWithoutANewTween) {
    Build(OneNail());
    RunFrames(1);
    auto nail = root->GetComponentInChildren<ZiBPlatform::CRM::Pachinko::PachinkoNail>();
    ASSERT_TRUE(nail && nail->_glow);
    auto ballObject = Platform::SceneObject::Create("Ball");
    // This ball is not spawned by the board, so the board never moves it and the only hits are
    // those the test makes.
    auto ball = ballObject->AddComponent<PachinkoGameplayBall>();
    const auto brightness = [&] { return nail->_glow->color().a; };
    // Counted before the first hit; the same count at the end, with the glow lit again, shows that
    // hits add no tweens.
    const int tweens = Platform::Tweens::ActiveCount();

    nail->OnBallHit(*ball);
    ASSERT_TRUE(RunUntil([&] { return brightness() >= 0.5f; }));
    const float lit = brightness();
    // A hit while it glows goes on up from there, not from dark.
    nail->OnBallHit(*ball);
    RunFrames(1);
    EXPECT_GE(brightness(), lit);
    // Dark again (the eased end leaves a trace below a 256th), and a later hit lights it again.
    ASSERT_TRUE(RunUntil([&] { return brightness() < 1.0f / 256; }));
    RunFrames(5);
    nail->OnBallHit(*ball);
    RunFrames(1);
    EXPECT_GT(brightness(), 0.1f);
    EXPECT_EQ(tweens, Platform::Tweens::ActiveCount());
    // The ball is not under the board's root, so TearDown would not remove it.
    Platform::Destroy(ballObject);
}
