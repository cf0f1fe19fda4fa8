/*
 * Checks single board holes against real physics queries: which plates cover a hole, what tapping
 * a locked one does, how its lock picture and tap radius respond, and what is left pinned once its
 * screw goes. A test places its holes, plates and screws first, and calls Start before it queries
 * or taps them. A plate's hole lies at the plate's position plus its local offset, so the
 * coordinates are chosen in pairs that either meet a board hole or miss it. Unlock requests arrive
 * through the shared event manager and are gathered by the fixture for the tap test.
 */
#include "BoardFixture.h"

#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"

#include <string>

using namespace GameplayTests;
using Platform::Physics2D;
using Platform::SimulationMode2D;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using ZiBPlatform::Events::ZibGameplayEvents;

namespace {

class GameboardHoleTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // In script mode physics steps only on request, so plates stay exactly where a test puts
        // them, even ten of one layer stacked on one spot.
        Physics2D::SetSimulationMode(SimulationMode2D::Script);
        EventManager::Instance().AddEventListener(ZibGameplayEvents::Boosters::Trigger_UnlockHoleRequested,
                                                  EventListener([this](const Platform::ArgsPtr& args) {
                                                      std::shared_ptr<GameboardHole> hole;
                                                      (*args)[0].TryGet(hole);
                                                      unlockRequests.push_back(hole);
                                                  }));
    }
    float Radius() const { return config->RealGameboardHolePhysicsPieceDetectRadius(); }

    // Holes whose tap asked for an unlock, in tap order. Repeats are kept, so the size counts the
    // requests.
    std::vector<std::shared_ptr<GameboardHole>> unlockRequests;
};

TEST_F(GameboardHoleTest, AHoleIsBlockedByAPlateWithoutAHoleOfItsOwnThere) {
    auto free = MakeHole({0.0f, 0.0f});
    // Two plates with holes over the hole.
    auto both = MakeHole({10.0f, 0.0f});
    auto first = MakePlate({10.0f, 0.0f}, {{0.0f, 0.0f}});
    // 10.5 - 0.5 = 10.0: its hole meets the board hole although the plate sits off centre.
    auto second = MakePlate({10.5f, 0.0f}, {{-0.5f, 0.0f}});
    // One of the two has none there.
    auto covered = MakeHole({20.0f, 0.0f});
    auto holed = MakePlate({20.0f, 0.0f}, {{0.0f, 0.0f}});
    // Its hole lands at 20.3 + 0.5 = 20.8, so the plate is solid at x = 20 and blocks.
    MakePlate({20.3f, 0.0f}, {{0.5f, 0.0f}});
    Start();

    struct Case {
        std::shared_ptr<GameboardHole> hole;
        bool blocked;
        std::vector<std::shared_ptr<PhysicsPieceHole>> found;
    };
    const Case cases[] = {{free, false, {}},
                          {both, false, {first->PhysicsPieceHoles()[0], second->PhysicsPieceHoles()[0]}},
                          {covered, true, {holed->PhysicsPieceHoles()[0]}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hole->transform().position().x);
        std::vector<std::shared_ptr<PhysicsPieceHole>> found = {nullptr}; // emptied first
        EXPECT_EQ(c.blocked, c.hole->CheckIsHoleBlocked(Radius(), found));
        // With equal sizes, finding each expected hole proves the same set, whatever order the
        // hits came in. A blocked hole still reports the plate holes that match.
        EXPECT_EQ(c.found.size(), found.size());
        for (const auto& hole : c.found) {
            EXPECT_NE(found.end(), std::find(found.begin(), found.end(), hole));
        }
    }
}

TEST_F(GameboardHoleTest, OnlyTheFirstTenHitsCount) {
    auto hole = MakeHole({0.0f, 0.0f});
    for (int i = 0; i < 10; ++i) {
        MakePlate({0.0f, 0.0f}, {{0.0f, 0.0f}});
    }
    // Sorted last by its z: the eleventh hit, past the buffer.
    auto holeless = MakePlate({0.6f, 0.0f}, {{0.5f, 0.0f}}, 0, true, 1.0f);
    Start();
    std::vector<std::shared_ptr<PhysicsPieceHole>> found;
    EXPECT_EQ(10u, hole->GetOverlappingPhysicsPieces(Radius()).size());
    EXPECT_FALSE(hole->CheckIsHoleBlocked(Radius(), found));
    EXPECT_EQ(10u, found.size());

    // At the front it pushes one holed plate out of the ten counted hits, which leaves nine
    // matches and a block.
    holeless->transform().SetPosition({0.6f, 0.0f, -1.0f}); // now the first hit
    // No physics step runs in between, so the query needs this to see the new position.
    Physics2D::SyncTransforms();
    EXPECT_TRUE(hole->CheckIsHoleBlocked(Radius(), found));
    EXPECT_EQ(9u, found.size());
}

TEST_F(GameboardHoleTest, TheDetectionCircleGrowsWithTheHolesScale) {
    auto hole = MakeHole({0.0f, 0.0f});
    MakePlate({0.0f, 0.9f}, {}, 0, true, 0.0f, {2.0f, 1.0f}); // its box begins 0.45 above the hole
    Start();
    EXPECT_TRUE(hole->GetOverlappingPhysicsPieces(0.3f).empty());
    // Stretching y alone is enough: 0.3 * 2 = 0.6 reaches past the 0.45 gap.
    hole->transform().SetLocalScale({1.0f, 2.0f, 1.0f});
    EXPECT_EQ(1u, hole->GetOverlappingPhysicsPieces(0.3f).size());
}

TEST_F(GameboardHoleTest, TapsOnLockedHoles) {
    auto open = MakeHole({0.0f, 0.0f}, true);
    auto covered = MakeHole({10.0f, 0.0f}, true);
    MakePlate({10.6f, 0.0f}, {{0.5f, 0.0f}}); // no hole over it
    auto filled = MakeHole({20.0f, 0.0f});
    MakeScrew({20.0f, 0.0f});
    Start();
    // Locked only after Start, once the screw is seated, to force the locked and filled state.
    filled->SetIsLocked(true);

    open->HandleOnMouseDown();
    // The plate's hole is at 10.6 + 0.5 = 11.1, so this hole is blocked and its tap sends no
    // request.
    covered->HandleOnMouseDown();
    EXPECT_EQ(std::vector<std::shared_ptr<GameboardHole>>{open}, unlockRequests);

    filled->HandleOnMouseDown();
    EXPECT_EQ(1u, unlockRequests.size());
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "A locked hole is also filled! This should not happen."));

    // Unlocked by the booster, the hole takes a screw like any other.
    board->UnlockHole(open);
    EXPECT_FALSE(open->IsLocked());
    open->HandleOnMouseDown();
    // Still one: a tap on an unlocked hole no longer asks for an unlock.
    EXPECT_EQ(1u, unlockRequests.size());
}

TEST_F(GameboardHoleTest, TheLockVisualShowsWhileLockedAndFadesWithTheHole) {
    auto hole = MakeHole({0.0f, 0.0f}, true);
    auto lock = hole->LockedContainer();
    EXPECT_TRUE(hole->IsLocked());
    EXPECT_TRUE(lock->activeSelf());
    // The lock switches within the call itself, before the clock moves, so the checks need no
    // waiting.
    hole->Fade(0.0f, 0.1f).Forget();
    EXPECT_FALSE(lock->activeSelf());
    hole->Fade(1.0f, 0.1f).Forget();
    EXPECT_TRUE(lock->activeSelf());
    hole->SetIsLocked(false);
    EXPECT_FALSE(lock->activeSelf());
    // Fading in shows the lock only while the hole is locked.
    hole->Fade(1.0f, 0.1f).Forget();
    EXPECT_FALSE(lock->activeSelf());
    // Lets the 0.1 second fades run out before teardown.
    AdvanceSeconds(0.2);
}

TEST_F(GameboardHoleTest, TapRadiusIsCappedAtTheWakeUpRadius) {
    auto hole = MakeHole({0.0f, 0.0f});
    const float start = hole->TapCollider()->radius();
    hole->SetColliderRadius(start + 1.0f);
    EXPECT_FLOAT_EQ(start, hole->TapCollider()->radius());
    hole->SetColliderRadius(0.0f);
    EXPECT_FLOAT_EQ(0.0f, hole->TapCollider()->radius());
}

TEST_F(GameboardHoleTest, ReleasingAHoleSkipsPlateHolesThatAreGone) {
    auto plate = MakePlate({0.0f, 0.0f}, {{0.0f, 0.0f}});
    // Spans x from -1 to 11, so its hole at 5 - 5 = 0 shares the screw with the first plate's.
    auto other = MakePlate({5.0f, 0.0f}, {{-5.0f, 0.0f}}, 0, true, 0.0f, {12.0f, 0.6f});
    auto screw = MakeScrewedHole({0.0f, 0.0f});
    Start();
    auto hole = screw->CurrentGameboardHole();
    ASSERT_EQ(2u, hole->PhysicsPieceHoles.size());
    Platform::Destroy(plate->gameObject());
    // Destruction takes effect with the frame, so the release below meets a plate hole that is
    // already gone.
    RunFrames(1);
    hole->ChangeCurrentScrew(nullptr, {});
    EXPECT_TRUE(hole->PhysicsPieceHoles.empty());
    EXPECT_FALSE(other->PhysicsPieceHoles()[0]->State());
    EXPECT_FALSE(hole->IsFilled());
}

} // namespace
