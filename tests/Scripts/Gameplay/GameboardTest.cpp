/*
 * Checks the rules of play on a board that is set up: selecting and moving screws, refusing
 * illegal moves, sizing tap areas, removing screws, pushing plates and mapping sorting layers. The
 * fixture turns four bus events into short texts in one list, so a test can compare what was
 * announced and in which order. Most tests place their pieces first and call Start afterwards,
 * then tap elements directly through their mouse handlers. Several replace the board's public
 * lists by hand to reach a state that play would not quickly produce.
 */
#include "BoardFixture.h"

#include "Platform/Runtime/ScriptableObject.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"

#include <string>

using namespace GameplayTests;
using Platform::Physics2D;
using Platform::SimulationMode2D;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using ZiBPlatform::Events::ZibGameplayEvents;

namespace {

class GameboardTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Physics2D::SetSimulationMode(SimulationMode2D::Script);
        Record(ZibGameplayEvents::Trigger_ActiveScrewChanged, "Changed");
        Record(ZibGameplayEvents::Trigger_BeforeScrewPlaced, "Before");
        Record(ZibGameplayEvents::Trigger_AfterScrewPlaced, "After");
        Record(ZibGameplayEvents::Boosters::Trigger_RemoveScrewEnd, "Removed");
    }
    // Adds one text per firing, built from the label and the name of the first argument, such as
    // "Before:Target". An event without arguments, or one whose element is null, gives "none", as
    // when the active screw changes to no screw.
    void Record(VIDazedize::Managers::EventKey key, std::string label) {
        EventManager::Instance().AddEventListener(
            key, EventListener([this, label](const Platform::ArgsPtr& args) {
                std::shared_ptr<Platform::Component> element;
                if (args->Length() > 0) {
                    (*args)[0].TryGet(element);
                }
                events.push_back(label + ":" + (element ? element->name() : "none"));
            }));
    }
    // The recorded texts contain object names and nothing else about a hole, so a hole that a test
    // wants to recognise needs a name of its own.
    std::shared_ptr<GameboardHole> Named(std::shared_ptr<GameboardHole> hole, const char* name) {
        hole->gameObject().SetName(name);
        return hole;
    }

    std::vector<std::string> events;
};

TEST_F(GameboardTest, AMoveAnnouncesItselfInOrderAndCountsOne) {
    // The plate's two openings lie over the two screwed holes. Moving one screw away to x = 3
    // leaves the plate on a single screw, which is what makes it free moving at the end.
    auto plate = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}, {0.8f, 0.0f}});
    auto screw = MakeScrewedHole({-0.8f, 0.0f});
    MakeScrewedHole({0.8f, 0.0f});
    auto target = Named(MakeHole({3.0f, 0.0f}), "Target");
    Start();

    screw->HandleOnMouseDown();
    ASSERT_TRUE(board->ScrewIsSelected());
    target->HandleOnMouseDown();
    // The selection is cleared after the placing is announced and before it is reported as done,
    // so a listener to the last event already finds no active screw.
    EXPECT_EQ((std::vector<std::string>{"Changed:Screw", "Before:Target", "Changed:none", "After:Target"}),
              events);
    EXPECT_EQ(1, board->MovesTaken);
    EXPECT_FALSE(board->ScrewIsSelected());
    EXPECT_EQ(target, screw->CurrentGameboardHole());
    EXPECT_EQ(screw, target->CurrentScrew());
    EXPECT_FLOAT_EQ(3.0f, screw->transform().position().x);
    EXPECT_TRUE(plate->IsFreeMoving()); // one of its two screws left
    // No screw selected: holes take no taps.
    EXPECT_FLOAT_EQ(0.0f, target->TapCollider()->radius());
}

TEST_F(GameboardTest, IllegalTargetsChangeNothing) {
    auto screw = MakeScrewedHole({0.0f, 0.0f});
    auto filled = Named(MakeHole({2.0f, 0.0f}), "Filled");
    MakeScrew({2.0f, 0.0f});
    auto blocked = Named(MakeHole({5.0f, 0.0f}), "Blocked");
    // The plate's single opening lies at 5.6 + 0.5 = 6.1, so no opening lines up with the hole at
    // 5 and a screw cannot pass through to it.
    MakePlate({5.6f, 0.0f}, {{0.5f, 0.0f}});
    auto open = Named(MakeHole({8.0f, 0.0f}), "Open");
    Start();

    open->HandleOnMouseDown(); // nothing selected
    EXPECT_TRUE(events.empty());

    screw->HandleOnMouseDown();
    // Selecting the screw was itself recorded. Clearing here means the later check for an empty
    // list speaks for the refused taps alone.
    events.clear();
    filled->HandleOnMouseDown(); // a filled hole does not pass the tap on
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "filled gameboard hole"));
    // The hole's own check stopped the tap above, so the board is called directly to reach its
    // separate check, which does log an error.
    board->HandleHoleClicked(filled);
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "You can't place a screw in a filled gameboard hole"));
    blocked->HandleOnMouseDown();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(screw, board->ActiveScrew());
    EXPECT_EQ(0, board->MovesTaken);
    // After the refusals the screw is still selected and still in its first place, so the player
    // can go on to pick another hole.
    EXPECT_FLOAT_EQ(0.0f, screw->transform().position().x);
}

TEST_F(GameboardTest, TapAreasFollowTheNeighbours) {
    auto first = MakeScrewedHole({0.0f, 0.0f});
    auto second = MakeScrewedHole({0.4f, 0.0f});
    auto far = MakeHole({1.2f, 0.0f});
    Start();
    const auto& holes = board->GameboardHoles;
    // These are the radii the colliders begin with, and they act as upper limits: a close
    // neighbour can shrink a tap area, but a distant one does not enlarge it.
    const float screwStart = 0.35f, holeStart = 0.3f;
    ASSERT_FLOAT_EQ(holeStart, far->TapCollider()->radius());

    // In this mode screws are measured against other screws and holes take no taps, so a tap can
    // select a screw but not aim at a hole.
    board->ResizeColliders(false);
    EXPECT_FLOAT_EQ(0.2f, first->ClickCollider()->radius()); // half the way to the other screw
    EXPECT_FLOAT_EQ(0.2f, second->ClickCollider()->radius());
    for (const auto& hole : holes) {
        EXPECT_FLOAT_EQ(0.0f, hole->TapCollider()->radius());
    }

    // Now the holes count as neighbours, filled ones included. The far hole is 1.2 - 0.4 = 0.8
    // from the nearest one, and half of that is 0.4, so its start radius of 0.3 stays.
    board->ResizeColliders(true);
    EXPECT_FLOAT_EQ(0.2f, first->ClickCollider()->radius()); // half the way to the nearest other hole
    EXPECT_FLOAT_EQ(0.2f, second->ClickCollider()->radius());
    EXPECT_FLOAT_EQ(0.2f, holes[0]->TapCollider()->radius());
    EXPECT_FLOAT_EQ(0.2f, holes[1]->TapCollider()->radius());
    EXPECT_FLOAT_EQ(holeStart, far->TapCollider()->radius()); // 0.4 is above its start radius

    // Alone on the board: the start radii.
    board->GameboardHoles = {far};
    board->ActiveScrews = {first};
    board->ResizeColliders(true);
    EXPECT_FLOAT_EQ(holeStart, far->TapCollider()->radius());
    board->ResizeColliders(false);
    EXPECT_FLOAT_EQ(screwStart, first->ClickCollider()->radius());
}

TEST_F(GameboardTest, RemoveScrewReleasesItsHoleOnceAndRefusesTheRest) {
    auto plate = MakePlate({0.0f, 0.0f}, {{0.0f, 0.0f}});
    auto screw = MakeScrewedHole({0.0f, 0.0f});
    auto stranger = MakeScrewedHole({5.0f, 0.0f});
    Start();
    auto hole = screw->CurrentGameboardHole();
    // Both screws are on the board, but the list now names just one. The other is a real, seated
    // screw that must still be refused, with no event raised.
    board->ActiveScrews = {screw};

    board->RemoveScrew(stranger);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "The screw is not active"));
    EXPECT_TRUE(events.empty());

    board->RemoveScrew(screw);
    EXPECT_EQ(std::vector<std::string>{"Removed:none"}, events);
    EXPECT_TRUE(board->ActiveScrews.empty());
    EXPECT_FALSE(screw->gameObject().activeSelf());
    EXPECT_FALSE(hole->IsFilled());
    // Removal frees two things, the board's hole and the plate's opening. If the opening kept its
    // state, the plate would still count as held there.
    EXPECT_FALSE(plate->PhysicsPieceHoles()[0]->State());

    Log().Clear();
    board->RemoveScrew(screw);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "There are no screws to remove"));
    // The list is no longer empty but does not contain the removed screw, so the request gets past
    // the check for emptiness and fails on membership. The event count stays at 1 through both
    // refusals.
    board->ActiveScrews = {stranger};
    board->RemoveScrew(screw);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "The screw is not active"));
    EXPECT_EQ(1u, events.size());
}

TEST_F(GameboardTest, TheExplosionPushesOnlyFreeMovingPlates) {
    auto held = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}, {0.8f, 0.0f}});
    auto swinging = MakePlate({0.0f, 1.0f}, {{0.0f, 0.0f}});
    swinging->SetFreeTorqueDirection(FreeTorqueDirection::None);
    MakeScrewedHole({-0.8f, 0.0f});
    MakeScrewedHole({0.8f, 0.0f});
    MakeScrewedHole({0.0f, 1.0f});
    EXPECT_TRUE(board->HasFreeMovingPhysicsPieces()); // nothing pinned yet
    Start();
    EXPECT_TRUE(board->HasFreeMovingPhysicsPieces());
    // The blast starts at y = 0.5, between the plate at 0 and the one at 1, so the upper plate is
    // pushed upwards. The lower one is held by two screws and must keep a velocity of zero.
    board->ApplyExplosionForce({0.0f, 0.5f});
    EXPECT_FLOAT_EQ(0.0f, held->Rigidbody()->velocity().magnitude());
    EXPECT_GT(swinging->Rigidbody()->velocity().y, 0.0f);

    board->ActivePhysicsPieces = {held};
    EXPECT_FALSE(board->HasFreeMovingPhysicsPieces());
}

TEST_F(GameboardTest, SortingLayersMapToLocalIndicesFromTheFirstPlateLayer) {
    using Platform::SortingLayer;
    struct Case {
        const char* layer;
        int index;
    };
    // Indices count from Piece0 and are not clamped: the layer just before it gives -1 and the one
    // just after Piece9 gives 10. The loop checks both directions, so each id must come back from
    // its index.
    const Case cases[] = {{"Piece0", 0}, {"Piece3", 3}, {"Piece9", 9}, {"Gameboard", -1}, {"Screws", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        const int id = SortingLayer::NameToID(c.layer);
        EXPECT_EQ(c.index, Gameboard::GetSortingLayerLocalIndexById(id));
        EXPECT_EQ(id, Gameboard::GetSortingLayerIdByLocalIndex(c.index));
    }

    // Without a configuration there is no first plate layer to count from, so both lookups fall
    // back to 0. Each logs its own error, hence the count of two.
    Platform::ScriptableObject::Unload(config);
    config.reset();
    EXPECT_EQ(0, Gameboard::GetSortingLayerLocalIndexById(SortingLayer::NameToID("Piece3")));
    EXPECT_EQ(0, Gameboard::GetSortingLayerIdByLocalIndex(3));
    EXPECT_EQ(2u, Log().Count(Platform::LogType::Error, "Game Configuration is not set"));
}

TEST_F(GameboardTest, AnActiveScrewDestroyedIsForgotten) {
    auto screw = MakeScrewedHole({0.0f, 0.0f});
    auto other = MakeScrewedHole({2.0f, 0.0f});
    Start();
    screw->HandleOnMouseDown();
    Platform::Destroy(screw->gameObject());
    // The frame lets the destruction take effect before the board is asked about its selection. A
    // reference kept here would make the next tap work on a screw that is gone.
    RunFrames(1);
    EXPECT_FALSE(board->ScrewIsSelected());
    other->HandleOnMouseDown(); // no seating of the destroyed screw
    EXPECT_EQ(other, board->ActiveScrew());
    EXPECT_EQ(std::vector<std::shared_ptr<Screw>>{other}, board->AllScrews);
}

} // namespace
