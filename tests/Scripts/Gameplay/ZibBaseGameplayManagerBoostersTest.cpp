/*
 * Runs the gameplay manager on small JSON boards and checks its boosters: undo, remove screw,
 * hammer, lightning, replay and unlocking a hole. A test may set limits or weights, then calls
 * Start with a board and triggers a booster on the event bus with a correlation id. Remove screw
 * and hammer open a selection that a tap or the manager itself ends, while the others act on the
 * trigger. The outcome is read from the board's active lists, the usage counts, the recorded
 * analytics and the error log. Limits and weights have to be in place before the board is started,
 * and cases that loop stop the engine before the next one.
 */
#include "GameplayManagerFixture.h"

#include "Platform/Runtime/GuidSource.h"
#include "Scripts/UIScripts/Popups/UnlockGameboardHolePopupDTO.h"

using namespace GameplayTests;
using Platform::Physics2D;
using Platform::SimulationMode2D;

namespace {

// A long plate on three screws and three free holes well below it, so the screws can move about while
// the plate hangs; one more hole, locked, to the side.
constexpr const char* MovesBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -1, "y": 2}}, {"Id": 1, "Position": {"x": 0, "y": 2}},
    {"Id": 2, "Position": {"x": 1, "y": 2}},
    {"Id": 3, "Position": {"x": -2, "y": -3}}, {"Id": 4, "Position": {"x": 0, "y": -3}},
    {"Id": 5, "Position": {"x": 2, "y": -3}},
    {"Id": 6, "Position": {"x": -2.2, "y": 4}, "IsLockedAtStart": true}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 2}, "Size": {"x": 2.6, "y": 0.6},
     "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -1, "y": 0}}, {"Position": {"x": 0, "y": 0}},
                           {"Position": {"x": 1, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -1, "y": 2}}, {"Position": {"x": 0, "y": 2}}, {"Position": {"x": 1, "y": 2}}]
})";

// A plate held by two screws (layer 0) and a plate swinging on one screw (layer 1), apart.
constexpr const char* HammerBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -0.7, "y": 3}}, {"Id": 1, "Position": {"x": 0.7, "y": 3}},
    {"Id": 2, "Position": {"x": 0, "y": 0}}, {"Id": 3, "Position": {"x": 2, "y": -4}}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 3}, "LayerIndex": 0, "Size": {"x": 2, "y": 0.6},
     "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.7, "y": 0}}, {"Position": {"x": 0.7, "y": 0}}]},
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 0}, "LayerIndex": 1, "Size": {"x": 0.6, "y": 0.6},
     "FreeTorqueDirection": 1, "PhysicsPieceHoles": [{"Position": {"x": 0, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -0.7, "y": 3}}, {"Position": {"x": 0.7, "y": 3}}, {"Position": {"x": 0, "y": 0}}]
})";

// One small plate swinging on one screw: the last plate of its puzzle.
constexpr const char* LonePlateBoard = R"({
  "ScrewHoles": [{"Id": 0, "Position": {"x": 0, "y": 0}}, {"Id": 1, "Position": {"x": 2, "y": -4}}],
  "PhysicsPieces": [{"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 0}, "Size": {"x": 0.6, "y": 0.6},
                     "FreeTorqueDirection": 1, "PhysicsPieceHoles": [{"Position": {"x": 0, "y": 0}}]}],
  "Screws": [{"Position": {"x": 0, "y": 0}}]
})";

// A loose plate falling from the start and a held one.
constexpr const char* LooseBoard = R"({
  "ScrewHoles": [{"Id": 0, "Position": {"x": -0.7, "y": 3}}, {"Id": 1, "Position": {"x": 0.7, "y": 3}}],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 3}, "LayerIndex": 0, "Size": {"x": 2, "y": 0.6},
     "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.7, "y": 0}}, {"Position": {"x": 0.7, "y": 0}}]},
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 0}, "LayerIndex": 1, "Size": {"x": 0.6, "y": 0.6},
     "FreeTorqueDirection": 1, "PhysicsPieceHoles": []}
  ],
  "Screws": [{"Position": {"x": -0.7, "y": 3}}, {"Position": {"x": 0.7, "y": 3}}]
})";

// Four held plates on the layers 5, 4, 3 and 2, one above the other.
std::string LayersBoard(const std::string& snowBlockers = "[]") {
    std::string holes, pieces, screws;
    // Listed front to back, as the higher layer number is the one in front.
    const int layers[] = {5, 4, 3, 2};
    for (int i = 0; i < 4; ++i) {
        // The rows lie at y 3, 1, -1 and -3, far enough apart for plates 0.6 high not to touch.
        const std::string y = std::to_string(3 - 2 * i);
        // Each row has two holes, numbered 2i and 2i + 1, so the ids run from 0 to 7 without a
        // gap.
        const std::string id = std::to_string(2 * i);
        const std::string id2 = std::to_string(2 * i + 1);
        // The comma goes before each entry but the first, because JSON allows none after the last.
        holes += (i ? "," : "") + std::string(R"({"Id": )") + id + R"(, "Position": {"x": -0.7, "y": )" + y +
                 R"(}}, {"Id": )" + id2 + R"(, "Position": {"x": 0.7, "y": )" + y + "}}";
        pieces += (i ? "," : "") +
                  std::string(R"({"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": )") + y +
                  R"(}, "LayerIndex": )" + std::to_string(layers[i]) +
                  R"(, "Size": {"x": 2, "y": 0.6}, "FreeTorqueDirection": 1, "PhysicsPieceHoles": )"
                  R"([{"Position": {"x": -0.7, "y": 0}}, {"Position": {"x": 0.7, "y": 0}}]})";
        // Screws carry only a position and have to sit exactly on the holes above to be seated in
        // them.
        screws += (i ? "," : "") + std::string(R"({"Position": {"x": -0.7, "y": )") + y +
                  R"(}}, {"Position": {"x": 0.7, "y": )" + y + "}}";
    }
    // The snow text is inserted as it is, so the caller must pass a complete JSON array.
    return R"({"ScrewHoles": [)" + holes + R"(], "PhysicsPieces": [)" + pieces + R"(], "Screws": [)" +
           screws + R"(], "SnowBlockers": )" + snowBlockers + "}";
}

// Adds tap-made moves and a view of the layers in play to the manager fixture.
class ZibBaseGameplayManagerBoostersTest : public GameplayManagerFixture {
protected:
    // A move made the way a tap makes it.
    void Move(std::size_t screw, std::size_t hole) {
        // The screw has to be tapped first, since holes take taps only while a screw is lifted. An
        // index out of range throws.
        board()->AllScrews.at(screw)->HandleOnMouseDown();
        board()->GameboardHoles.at(hole)->HandleOnMouseDown();
    }
    // Turns a literal into a std::string, so that the bus is handed a string object and not a
    // character pointer.
    static std::string Id(std::string text) { return text; }

    // The layers of the active plates, front first.
    std::vector<int> ActiveLayers() const {
        std::vector<int> layers;
        for (const auto& piece : board()->ActivePhysicsPieces) {
            layers.push_back(piece->LayerIndex());
        }
        // Sorted, so the result does not depend on the order in which the board keeps its plates.
        std::sort(layers.begin(), layers.end(), std::greater<>());
        return layers;
    }
};

// Three moves are followed by three undos. Only a positive maximum outside the level editor may
// stop one of them; a maximum of 0, -1 or none at all lets all three through.
TEST_F(ZibBaseGameplayManagerBoostersTest, UndoIsLimitedPerPuzzleOnlyByAPositiveMaximumOutsideTheEditor) {
    struct Case {
        const char* name;
        std::optional<int> maxAllowed; // none: no configuration at all
        bool levelEditor;
        int undone;
    };
    const Case cases[] = {
        {"at most two", 2, false, 2},
        {"-1 means no limit", -1, false, 3},
        {"0 means no limit", 0, false, 3},
        {"the level editor has no limits", 2, true, 3},
        // No configuration for the type: no limit, and play goes on.
        {"no configuration", std::nullopt, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the limit of the previous case, otherwise the case without a configuration would
        // inherit one.
        powerups.clear();
        if (c.maxAllowed) {
            SetMaxAllowed(PowerupType::Undo, *c.maxAllowed);
        }
        MakeManager({Model(MovesBoard)});
        // Set before the wait, so that the flag is in place while the manager initializes.
        manager->levelEditor = c.levelEditor;
        ASSERT_TRUE(RunUntil([this] { return manager->IsInitialized(); }, 3000));
        const auto& screws = board()->AllScrews;
        const auto& holes = board()->GameboardHoles;
        // Screw 0 goes from hole 0 to 3, screw 1 from 1 to 4, then screw 0 from 3 to 5. Undone in
        // reverse, two steps leave screw 0 in hole 3 and screw 1 in hole 1; the third takes screw
        // 0 back to hole 0.
        Move(0, 3);
        Move(1, 4);
        Move(0, 5);
        ASSERT_EQ(holes[5], screws[0]->CurrentGameboardHole());
        EXPECT_TRUE(manager->UndoEnabled());

        for (int i = 0; i < 3; ++i) {
            Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_UndoStart, Id("undo-" + std::to_string(i)));
        }
        // The direct call and the bus request have to give the same count.
        EXPECT_EQ(c.undone, manager->RequestPowerupUsageCount(PowerupType::Undo));
        EXPECT_EQ(c.undone, Bus().Request<int>(ZibGameplayEvents::Boosters::Request_UsageCountForpowerup,
                                               PowerupType::Undo));
        EXPECT_EQ(static_cast<std::size_t>(c.undone), manager->usedAnalytics.size());
        if (c.undone == 3) {
            EXPECT_EQ(holes[0], screws[0]->CurrentGameboardHole()); // back to the start
            EXPECT_EQ(holes[1], screws[1]->CurrentGameboardHole());
            EXPECT_FALSE(manager->UndoEnabled()); // nothing left to revert
        } else {
            EXPECT_EQ(holes[3], screws[0]->CurrentGameboardHole()); // the third undo was refused
            EXPECT_EQ(holes[1], screws[1]->CurrentGameboardHole());
            // The history still holds the first move, so it is the limit and not an empty history
            // that disables undo here.
            EXPECT_TRUE(manager->History()->CanRevert());
            EXPECT_FALSE(manager->UndoEnabled()); // disabled by the limit after the second
        }
        StopEngine();
    }

    // Nothing to revert: refused with an error.
    Start(MovesBoard);
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_UndoStart, Id("undo"));
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "Cannot revert gameboard state. This should not happen."));
    // A refused undo is not counted as a use.
    EXPECT_TRUE(manager->PowerupCounts().empty());
}

// The start event only opens the selection. The use is counted, and reported as used, when a screw
// is touched and the selection ends.
TEST_F(ZibBaseGameplayManagerBoostersTest, RemoveScrewSelectsTouchesAScrewAwayAndCountsOnceItEnds) {
    SetMaxAllowed(PowerupType::RemoveScrew, 1);
    Record(CoreEvents::Audio::Trigger_AudioPlay, "Audio");
    Start(MovesBoard);
    // A copy of the list, so the screws keep their indices here whatever happens to the board's
    // own list.
    const auto screws = board()->AllScrews;
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart, Id("rs-1"));
    EXPECT_TRUE(manager->IsRemovingScrew());
    EXPECT_TRUE(Bus().Request<bool>(ZibGameplayEvents::Boosters::Request_IsRemoveScrewOn));
    // The booster cannot be started again while its selection is open.
    EXPECT_FALSE(manager->RemoveScrewEnabled());
    EXPECT_TRUE(manager->UndoEnabled()); // a snapshot to undo the removal
    for (const auto& screw : screws) {
        EXPECT_TRUE(screw->GetHighlight());
    }
    // The start event's correlation id is carried into the analytics entry, here for the selection
    // and further down for the use.
    EXPECT_EQ(std::vector<std::string>{"11:rs-1"}, manager->selectionAnalytics);
    // The countdown stands while the player chooses.
    const float time = manager->BoardTime();
    RunFrames(20);
    // Twenty frames without any change show that the clock is stopped and not merely slow.
    EXPECT_FLOAT_EQ(time, manager->BoardTime());

    Tap(*screws[1]);
    EXPECT_FALSE(screws[1]->gameObject().activeSelf());
    EXPECT_EQ(2u, board()->ActiveScrews.size());
    EXPECT_FALSE(manager->IsRemovingScrew());
    EXPECT_EQ(1, manager->RequestPowerupUsageCount(PowerupType::RemoveScrew));
    EXPECT_EQ(std::vector<std::string>{"11:rs-1"}, manager->usedAnalytics);
    EXPECT_FALSE(screws[0]->GetHighlight());
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "Audio:sfx14"));
    EXPECT_FALSE(manager->RemoveScrewEnabled()); // its one use is spent
    RunFrames(1);
    // The countdown runs again after the selection, so one frame is enough to lower the time.
    EXPECT_LT(manager->BoardTime(), time);

    // The limit refuses a second selection; an end without a start is an error.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart, Id("rs-2"));
    EXPECT_FALSE(manager->IsRemovingScrew());
    EXPECT_EQ(1u, manager->selectionAnalytics.size());
    // The refused start opened nothing, so this end has no selection to close. It is logged and
    // leaves the count at 1.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_RemoveScrewEnd);
    EXPECT_TRUE(Log().Contains(
        Platform::LogType::Error,
        "Remove screw end called without remove screw start or twice. This should not happen."));
    EXPECT_EQ(1, manager->RequestPowerupUsageCount(PowerupType::RemoveScrew));

    // Undo brings the screw back.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_UndoStart, Id("undo"));
    EXPECT_EQ(3u, board()->ActiveScrews.size());
}

// The plate on two screws cannot move and the one on a single screw can swing, so only the second
// is a target for the hammer.
TEST_F(ZibBaseGameplayManagerBoostersTest, HammerRemovesOnlyAFreeMovingPlateAndCountsTheUse) {
    Record(ZibGameplayEvents::Trigger_AfterPhysicsPieceRemoved, "Removed");
    Start(HammerBoard);
    auto held = board()->AllPhysicsPieces.at(0);
    auto swinging = board()->AllPhysicsPieces.at(1);
    ASSERT_FALSE(held->IsFreeMoving());
    ASSERT_TRUE(swinging->IsFreeMoving());
    ASSERT_TRUE(manager->HammerEnabled());

    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerStart, Id("h-1"));
    EXPECT_TRUE(manager->IsRemovingPhysicsPiece());
    EXPECT_FALSE(manager->HammerEnabled());
    // The materials tell the player which plates can be hit: highlighted for the free one,
    // disabled for the held one.
    EXPECT_EQ(config->HighlightedPhysicsPieceMaterial,
              swinging->BackgroundSpriteRenderer()->sharedMaterial());
    EXPECT_EQ(config->DisabledPhysicsPieceMaterial, held->BackgroundSpriteRenderer()->sharedMaterial());
    EXPECT_EQ(std::vector<std::string>{"12:h-1"}, manager->selectionAnalytics);

    // A held plate does not give way; the mode stays on.
    Tap(Vector3(-0.3f, 3.0f, 0.0f));
    EXPECT_TRUE(manager->IsRemovingPhysicsPiece());
    EXPECT_EQ(2u, board()->ActivePhysicsPieces.size());

    Tap(*swinging);
    // The plate leaves the active list at once, while its object stays visible for a fade and goes
    // inactive later.
    EXPECT_EQ(std::vector<std::shared_ptr<PhysicsPiece>>{held}, board()->ActivePhysicsPieces);
    EXPECT_FALSE(manager->IsRemovingPhysicsPiece());
    EXPECT_EQ(1, manager->RequestPowerupUsageCount(PowerupType::Hammer));
    EXPECT_EQ(std::vector<std::string>{"12:h-1"}, manager->usedAnalytics);
    // Ending the selection takes the disabled look off the plates that remain.
    EXPECT_NE(config->DisabledPhysicsPieceMaterial, held->BackgroundSpriteRenderer()->sharedMaterial());
    ASSERT_TRUE(RunUntil([&] { return !swinging->gameObject().activeSelf(); }, 200));
    EXPECT_EQ(std::vector<std::string>{"Removed"}, events);
    // The held plate is still in play, so the puzzle is not solved.
    EXPECT_EQ(0, manager->completions);

    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerEnd);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "Hammer end called without hammer start or twice. This should not happen."));
    // An end without a start must not count a second use.
    EXPECT_EQ(1, manager->RequestPowerupUsageCount(PowerupType::Hammer));
}

TEST_F(ZibBaseGameplayManagerBoostersTest,
       HammerOnTheLastPlateEndsTheSelectionThenSolvesThePuzzleInTheSameTouch) {
    // Notes how many completions there were each time the hammer's end was announced, which makes
    // the order of the two events testable.
    std::vector<int> completionsAtEnd;
    Bus().AddEventListener(
        ZibGameplayEvents::Boosters::Trigger_HammerEnd,
        EventListener([&](const Platform::ArgsPtr&) { completionsAtEnd.push_back(manager->completions); }));
    Start(LonePlateBoard);
    auto plate = board()->AllPhysicsPieces.at(0);
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerStart, Id("h"));
    const auto screenPoint = camera->WorldToScreenPoint(plate->transform().position());
    // A raw press followed by a single frame keeps the removal, the end of the selection and the
    // completion within one touch.
    Platform::Touchscreen::Press({screenPoint.x, screenPoint.y});
    RunFrames(1);
    // One entry with the value 0: the end was announced exactly once, and before the puzzle
    // counted as solved.
    EXPECT_EQ(std::vector<int>{0}, completionsAtEnd);
    EXPECT_EQ(1, manager->completions);
    EXPECT_EQ(1, manager->RequestPowerupUsageCount(PowerupType::Hammer));
}

// The loose plate has no holes and falls out of play during the selection. What remains hangs on
// two screws, so no plate is left to hit and the manager closes the mode itself.
TEST_F(ZibBaseGameplayManagerBoostersTest, HammerEndsByItselfWhenAFallLeavesNoFreeMovingPlate) {
    Start(LooseBoard);
    auto loose = board()->AllPhysicsPieces.at(1);
    ASSERT_TRUE(loose->IsSimulated());
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerStart, Id("h"));
    ASSERT_TRUE(manager->IsRemovingPhysicsPiece());
    ASSERT_TRUE(RunUntil([&] { return !loose->gameObject().activeSelf(); }, 400));
    EXPECT_FALSE(manager->IsRemovingPhysicsPiece());
    // The use counts even though no plate was tapped.
    EXPECT_EQ(1, manager->RequestPowerupUsageCount(PowerupType::Hammer));
    EXPECT_FALSE(manager->HammerEnabled()); // no free-moving plate left
}

// The hammer takes the plate out of the active list first and fades it afterwards. An undo in
// between puts it back in the list, so the running fade must neither hide it nor report it as
// removed.
TEST_F(ZibBaseGameplayManagerBoostersTest, AnUndoDuringTheHammersRemovalKeepsThePlateInPlayAndVisible) {
    Record(ZibGameplayEvents::Trigger_AfterPhysicsPieceRemoved, "Removed");
    Start(HammerBoard);
    auto swinging = board()->AllPhysicsPieces.at(1);
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerStart, Id("h"));
    Tap(*swinging);
    ASSERT_EQ(1u, board()->ActivePhysicsPieces.size());
    // Well inside the 0.35 s fade.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_UndoStart, Id("u"));
    ASSERT_EQ(2u, board()->ActivePhysicsPieces.size());

    // Well past the end of the fade, so a fade that was still running would have switched the
    // plate off by now.
    AdvanceSeconds(1.0);
    EXPECT_TRUE(swinging->gameObject().activeSelf());
    EXPECT_EQ(2u, board()->ActivePhysicsPieces.size());
    // Full opacity again, although the fade had already begun when the undo came.
    EXPECT_FLOAT_EQ(1.0f, swinging->BackgroundSpriteRenderer()->color().a);
    EXPECT_TRUE(events.empty()) << "nothing was removed";
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "Fade animation"));

    // Still a plate to play: the hammer takes it out for good.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerStart, Id("h2"));
    Tap(*swinging);
    ASSERT_TRUE(RunUntil([&] { return !swinging->gameObject().activeSelf(); }, 200));
    // One entry in all: the first, undone removal reported nothing and the second one did.
    EXPECT_EQ(std::vector<std::string>{"Removed"}, events);
}

// A selection stops the clock and redirects taps, so one carried over to a rebuilt board would
// leave it unplayable. Both kinds of selection are tried.
TEST_F(ZibBaseGameplayManagerBoostersTest, TheNextBoardsSetUpEndsASelectionLeftOpen) {
    struct Case {
        const char* name;
        VIDazedize::Managers::EventKey start;
    };
    const Case cases[] = {
        {"Remove Screw", ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart},
        {"Hammer", ZibGameplayEvents::Boosters::Trigger_HammerStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(HammerBoard);
        Bus().Trigger(c.start, Id("s"));
        // Either flag will do, as each case opens only its own kind of selection.
        ASSERT_TRUE(manager->IsRemovingScrew() || manager->IsRemovingPhysicsPiece());
        // A retry or a Replay builds the board again.
        auto next = manager->SetupNext();
        // Wait for any kind of completion first, so that a set-up that fails is reported by the
        // next check and not as a timeout.
        ASSERT_TRUE(RunUntil([&] { return next.IsCompleted(); }, 3000));
        ASSERT_TRUE(next.IsCompletedSuccessfully());
        EXPECT_FALSE(manager->IsRemovingScrew());
        EXPECT_FALSE(manager->IsRemovingPhysicsPiece());

        // The clock runs, and a tap on a screw selects it instead of removing it.
        const float time = manager->BoardTime();
        AdvanceSeconds(1.5);
        // The time counts down. After 1.5 s it must have dropped by more than 1, which leaves room
        // for frame steps.
        EXPECT_LT(manager->BoardTime(), time - 1.0f);
        // Taken from the board after the set-up, which builds the screws anew.
        auto screw = board()->AllScrews.at(2);
        Tap(*screw);
        EXPECT_EQ(3u, board()->ActiveScrews.size());
        EXPECT_EQ(screw, board()->ActiveScrew());
        StopEngine();
    }
}

// The only hole is at (2, -4) and the screw at (0, 0), so the screw finds no hole. It stays in
// AllScrews but is switched off and missing from ActiveScrews, which is why remove screw has
// nothing to offer.
TEST_F(ZibBaseGameplayManagerBoostersTest, AScrewOnNoHoleLeavesPlayAndDoesNotKeepRemoveScrewOn) {
    Start(R"({
      "ScrewHoles": [{"Id": 0, "Position": {"x": 2, "y": -4}}],
      "PhysicsPieces": [{"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 3}, "Size": {"x": 0.6, "y": 0.6},
                         "FreeTorqueDirection": 1, "PhysicsPieceHoles": []}],
      "Screws": [{"Position": {"x": 0, "y": 0}}]
    })");
    auto stray = board()->AllScrews.at(0);
    EXPECT_FALSE(stray->gameObject().activeSelf());
    EXPECT_TRUE(board()->ActiveScrews.empty());
    EXPECT_FALSE(manager->RemoveScrewEnabled());
    // An auto-touch beside it finds no screw to lift.
    Tap(Vector3(0.3f, 0.3f, 0.0f));
    EXPECT_FALSE(board()->ScrewIsSelected());
}

// A weight list with a single 1 leaves only one layer to choose, so the random pick has a known
// result. The plates lie on layers 5, 4, 3 and 2; with three front layers the candidates are 5, 4
// and 3, and the weights {0, 1, 0} strike layer 4.
TEST_F(ZibBaseGameplayManagerBoostersTest, LightningStrikesAFrontLayerChosenByTheWeights) {
    struct Case {
        const char* name;
        int targetLayers;
        std::vector<int> weights;
        std::vector<int> left; // the layers still in play after the strike
    };
    const Case cases[] = {
        {"the front layer", 3, {1, 0, 0}, {4, 3, 2}},
        {"the second layer", 3, {0, 1, 0}, {5, 3, 2}},
        {"the third layer", 3, {0, 0, 1}, {5, 4, 2}},
        // The weights are cut to the front layers: the fourth layer is out of reach.
        {"weights beyond the front layers", 3, {0, 0, 0, 1}, {5, 4, 3, 2}},
        {"four front layers", 4, {0, 0, 0, 1}, {5, 4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written before Start, so the board of this case is played with them.
        settings->PowerupLightingTargetLayers = c.targetLayers;
        settings->PowerupLightingTargetLayerRandomWeights = c.weights;
        Start(LayersBoard());
        Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_LightingZapStart, Id("z"));
        // Out of play at once, before the strike lands.
        EXPECT_EQ(c.left, ActiveLayers());
        // The struck plate leaves the list of all plates too, not only the active one.
        EXPECT_EQ(c.left.size(), board()->AllPhysicsPieces.size());
        // Counted in each case, including the one in which the weights reach no layer and all four
        // plates stay.
        EXPECT_EQ(1, manager->RequestPowerupUsageCount(PowerupType::LightningZap));
        // Gives the strike time to play out, so an exception thrown late in it would be in the log
        // by now.
        AdvanceSeconds(3);
        EXPECT_EQ(0, manager->completions);
        EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "OnBoosterLightingZapStart exception"));
        StopEngine();
    }
}

TEST_F(ZibBaseGameplayManagerBoostersTest, LightningFallsBackToEveryPlateWhenSnowCoversTheFreeLayers) {
    // Snow over the layers 5, 4, 3 and 2: every plate lies on a snow layer.
    std::string snow = "[";
    // The blockers are created in this order, so index 0 of the board's list is the snow on layer
    // 5 and index 1 that on layer 4.
    for (int layer : {5, 4, 3, 2}) {
        snow += std::string(layer == 5 ? "" : ",") +
                R"({"AddressableID": "Blockers/Snow", "Position": {"x": 2.4, "y": 4.5}, "StartCounter": 1,)"
                R"( "BackgroundScale": {"x": 0.2, "y": 0.2}, "LayerIndex": )" +
                std::to_string(layer) + "}";
    }
    snow += "]";
    // Always picks the frontmost candidate, which is layer 5 once the choice falls back to all
    // plates.
    settings->PowerupLightingTargetLayerRandomWeights = {1, 0, 0};
    Start(LayersBoard(snow));
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_LightingZapStart, Id(""));
    EXPECT_EQ((std::vector<int>{4, 3, 2}), ActiveLayers());
    // Each layer has one plate and a start value of 1, so its counter starts at 1. Taking the
    // plate of layer 5 brings that snow to 0 and leaves the next at 1.
    EXPECT_EQ(0, board()->SnowBlockers.at(0)->Counter()); // the struck plate's layer
    EXPECT_EQ(1, board()->SnowBlockers.at(1)->Counter());
    // Granted by the game (no correlation id): neither counted nor reported.
    EXPECT_TRUE(manager->PowerupCounts().empty());
    EXPECT_TRUE(manager->usedAnalytics.empty());
    StopEngine();

    // With no front layers to choose from, the strike gives up with an error and all four plates
    // stay.
    settings->PowerupLightingTargetLayers = 0;
    Start(LayersBoard());
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_LightingZapStart, Id("z"));
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "No front layers selected. This should not happen."));
    EXPECT_EQ(4u, board()->ActivePhysicsPieces.size());
}

// The plate leaves play when the strike is triggered, but its object remains until the effect is
// over. The puzzle must be solved once in that time, not again when the plate is destroyed.
TEST_F(ZibBaseGameplayManagerBoostersTest, LightningOnTheLastPlateSolvesThePuzzleOnceWhileTheStrikePlays) {
    Start(LonePlateBoard);
    auto plate = board()->AllPhysicsPieces.at(0);
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_LightingZapStart, Id("z"));
    EXPECT_TRUE(board()->ActivePhysicsPieces.empty());
    // The plate is out of the active list yet still drawn, now with the material of the strike.
    EXPECT_EQ(config->LightningEffectMaterial, plate->BackgroundSpriteRenderer()->sharedMaterial());
    RunFrames(1);
    EXPECT_EQ(1, manager->completions); // the per-frame step saw the empty board
    // Long enough for the strike to end, which must not add a second completion.
    AdvanceSeconds(3);
    EXPECT_EQ(1, manager->completions);
    // The test's own pointer keeps the object in memory, so its destroyed state can still be asked
    // for.
    EXPECT_TRUE(plate->IsDestroyed());
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "OnBoosterLightingZapStart exception"));
}

// Stopping the engine in the middle of a strike makes the waiting code end with an exception,
// which is caught and logged.
TEST_F(ZibBaseGameplayManagerBoostersTest, ALightningStrikeCutShortByTheManagersEndIsLoggedAndGoesNoFurther) {
    settings->PowerupLightingTargetLayerRandomWeights = {1, 0, 0};
    Start(LayersBoard());
    auto front = board()->AllPhysicsPieces.at(0);
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_LightingZapStart, Id("z"));
    // Five frames take the strike past its start but not to its end.
    RunFrames(5);
    StopEngine();
    // Time goes on after the stop, so any step of the strike still pending would have its chance
    // to run and show up in the completions.
    AdvanceSeconds(3);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "ZibBaseGameplayManager OnBoosterLightingZapStart exception"));
    EXPECT_EQ(0, manager->completions);
}

// Replay counts its use and pauses as soon as it is triggered. Simulation in Script mode means the
// physics no longer steps by itself, so the plates stand still.
TEST_F(ZibBaseGameplayManagerBoostersTest, ReplayCountsAndPausesTheBoard) {
    Start(MovesBoard);
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_ReplayStart, Id("r-1"));
    EXPECT_EQ(1, manager->RequestPowerupUsageCount(PowerupType::Replay));
    EXPECT_TRUE(manager->IsPaused());
    EXPECT_EQ(SimulationMode2D::Script, Physics2D::simulationMode());
    EXPECT_EQ(std::vector<std::string>{"13:r-1"}, manager->usedAnalytics);
}

// The tap on the locked hole only opens a popup. Unlocking takes a separate event that carries the
// hole and the correlation id from the popup's data.
TEST_F(ZibBaseGameplayManagerBoostersTest, ATapOnALockedHoleOffersTheUnlockAndItsConfirmationUnlocksIt) {
    // Replaces random ids by a sequence, which makes the first correlation id predictable. It must
    // be set before the popup creates one.
    Platform::GuidSource::SetCurrent(std::make_shared<Platform::SequentialGuidSource>());
    Start(MovesBoard);
    auto locked = board()->GameboardHoles.at(6);
    ASSERT_TRUE(locked->IsLocked());
    Tap(*board()->AllScrews.at(0)); // holes take taps while a screw is lifted
    Tap(*locked);
    ASSERT_EQ(std::vector<std::string>{"UnlockGameboardHolePopup"}, popups);
    // The popup data is recorded by its base type, so it is cast to the type of this popup; a null
    // result would mean another kind of popup.
    auto dto =
        std::dynamic_pointer_cast<ZiBPlatform::UI::Popups::UnlockGameboardHolePopupDTO>(popupDTOs.at(0));
    ASSERT_TRUE(dto);
    EXPECT_EQ(PowerupType::UnlockableHole, dto->PowerupType);
    EXPECT_EQ(3, dto->LevelID);
    EXPECT_EQ(0, dto->PuzzleIndex);
    EXPECT_EQ(0, dto->AmountUsedThisPuzzle);
    EXPECT_EQ(locked, dto->GameboardHole);
    EXPECT_EQ("00000000-0000-0000-0000-000000000001", dto->CorrelationID);
    // Offering the unlock must not change the hole.
    EXPECT_TRUE(locked->IsLocked());

    // Stands for the player's confirmation, sending back what the popup was given.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_UnlockHole, dto->GameboardHole, dto->CorrelationID);
    EXPECT_FALSE(locked->IsLocked());
    EXPECT_EQ(1, manager->RequestPowerupUsageCount(PowerupType::UnlockableHole));
    // The use is reported under the id created for the popup, which ties the offer to the unlock.
    EXPECT_EQ(std::vector<std::string>{"9:00000000-0000-0000-0000-000000000001"}, manager->usedAnalytics);

    // The screw goes into the hole it unlocked.
    Tap(*locked);
    EXPECT_EQ(locked, board()->AllScrews.at(0)->CurrentGameboardHole());
}

// Leaves two used boosters, a pause and a history behind, then sets up the next board and expects
// none of them to carry over.
TEST_F(ZibBaseGameplayManagerBoostersTest, EveryPuzzleStartsItsCountsAgain) {
    Start(MovesBoard);
    // Gives the undo something to revert, as an undo without a move is refused and would not be
    // counted.
    Move(0, 3);
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_UndoStart, Id("u"));
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_ReplayStart, Id("r"));
    // One entry for each booster type used, undo and replay.
    ASSERT_EQ(2u, manager->PowerupCounts().size());
    auto next = manager->SetupNext();
    ASSERT_TRUE(RunUntil([&] { return next.IsCompleted(); }, 3000));
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_TRUE(manager->PowerupCounts().empty());
    // The pause set by the replay is lifted by the set-up, otherwise the new board would stand
    // still.
    EXPECT_FALSE(manager->IsPaused());
    // No move has been made on the new board, so there is nothing to revert.
    EXPECT_FALSE(manager->UndoEnabled());
}

} // namespace
