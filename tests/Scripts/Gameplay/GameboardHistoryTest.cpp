#include "BoardFixture.h"

#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/GameboardHistory.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <map>
#include <optional>
#include <string>

using namespace GameplayTests;
using Platform::Physics2D;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using ZiBPlatform::Events::ZibGameplayEvents;

namespace {

// Boards played on the real simulation with the manual clock. The fixture does what the gameplay manager
// does around the history: a snapshot before every placement, and plates that leave the screen taken out
// of play (deactivated, not simulated, out of the active list).
class GameboardHistoryTest : public BoardFixture {
protected:
    static constexpr float OffScreenY = -8.0f;

    void SetUp() override {
        BoardFixture::SetUp();
        SnowBlocker::RegisterTemplate();
        IceBlocker::RegisterTemplate();
        // As the game's physics settings have it: blockers lie in front of the plates, never against them.
        Physics2D::IgnoreLayerCollision(PhysicsPiece::PhysicsLayer, FrontBlockerBase::PhysicsLayer, true);
        EventManager::Instance().AddEventListener(ZibGameplayEvents::Trigger_BeforeScrewPlaced,
                                                  EventListener([this](const Platform::ArgsPtr&) {
                                                      if (history) {
                                                          history->SaveState();
                                                          before.push_back(Describe());
                                                      }
                                                  }));
    }
    void TearDown() override {
        history.reset();
        Physics2D::IgnoreLayerCollision(PhysicsPiece::PhysicsLayer, FrontBlockerBase::PhysicsLayer, false);
        for (const char* key : {SnowBlocker::TemplateKey, SnowBlocker::AddressableKey,
                                IceBlocker::TemplateKey, IceBlocker::AddressableKey}) {
            Platform::Templates::Unregister(key);
        }
        BoardFixture::TearDown();
    }

    // The board's set-up and show (which also sets the layer rule and shows the blockers), then the
    // history over it.
    void Play() {
        Start();
        history = std::make_unique<GameboardHistory>(board);
        start = Describe();
    }

    void Move(const std::shared_ptr<Screw>& screw, const std::shared_ptr<GameboardHole>& hole) {
        screw->HandleOnMouseDown();
        ASSERT_EQ(screw, board->ActiveScrew());
        hole->HandleOnMouseDown();
        ASSERT_EQ(hole, screw->CurrentGameboardHole());
    }

    // Runs the simulation and takes out the plates that fell off the screen.
    void Run(double seconds) {
        AdvanceSeconds(seconds);
        auto plates = board->ActivePhysicsPieces;
        for (const auto& piece : plates) {
            if (piece->transform().position().y < OffScreenY) {
                std::erase(board->ActivePhysicsPieces, piece);
                piece->gameObject().SetActive(false);
                piece->SetIsSimulated(false);
                for (const auto& blocker : board->SnowBlockers) {
                    if (blocker->TargetLayer() == piece->Layer()) {
                        blocker->DecreaseCounter();
                    }
                }
            }
        }
    }

    template <class T>
    static std::string Name(const std::shared_ptr<T>& element) {
        return element ? element->name() : "none";
    }

    // Everything undo promises to restore, as readable lines: plates (place, turn, activity, simulation,
    // hinges with anchors, ignored colliders and the pairs the physics engine ignores), holes with their
    // screws and pinned plate holes, screws with their shaft pairs, and the active lists.
    std::vector<std::string> Describe() const {
        std::vector<std::string> lines;
        const auto v = [](Vector2 p) { return fmt::format("({:.5f},{:.5f})", p.x, p.y); };
        for (const auto& piece : board->AllPhysicsPieces) {
            const auto& t = piece->transform();
            const auto p = t.localPosition();
            const auto q = t.localRotation();
            lines.push_back(
                fmt::format("{} at ({:.5f},{:.5f},{:.5f}) q({:.5f},{:.5f},{:.5f},{:.5f}) active {} "
                            "simulated {} frozen {}",
                            piece->name(), p.x, p.y, p.z, q.x, q.y, q.z, q.w,
                            piece->gameObject().activeSelf(), piece->IsSimulated(), piece->IsFrozen()));
            for (const auto& hole : piece->PhysicsPieceHoles()) {
                const auto& hinge = hole->Hinge;
                lines.push_back(fmt::format("  {} pinned {} hinge {} in world {} anchor {} to {}",
                                            hole->name(), hole->State(), hinge->enabled(), hinge->IsInWorld(),
                                            v(hinge->anchor()), v(hinge->connectedAnchor())));
            }
            std::vector<std::string> ignored;
            for (const auto& other : board->AllPhysicsPieces) {
                if (piece->IgnoredColliders.contains(other->Collider)) {
                    ignored.push_back(other->name());
                }
                if (other != piece && piece->isActiveAndEnabled() && other->isActiveAndEnabled() &&
                    Physics2D::GetIgnoreCollision(piece->Collider, other->Collider)) {
                    ignored.push_back("pair:" + other->name());
                }
            }
            lines.push_back(fmt::format("  ignores {}", fmt::join(ignored, ",")));
        }
        for (const auto& hole : board->GameboardHoles) {
            std::vector<std::string> pinned;
            for (const auto& pieceHole : hole->PhysicsPieceHoles) {
                pinned.push_back(Name(pieceHole->PhysicsPiece()) + "/" + pieceHole->name());
            }
            lines.push_back(fmt::format("{} screw {} pins {}", hole->name(), Name(hole->CurrentScrew()),
                                        fmt::join(pinned, ",")));
        }
        for (const auto& screw : board->AllScrews) {
            std::vector<std::string> shaft;
            for (const auto& piece : screw->IgnoredCollisionBlocks()) {
                shaft.push_back(piece->name());
            }
            for (const auto& piece : board->AllPhysicsPieces) {
                if (piece->isActiveAndEnabled() && screw->isActiveAndEnabled() &&
                    Physics2D::GetIgnoreCollision(screw->PhysicsPieceCollider(), piece->Collider)) {
                    shaft.push_back("pair:" + piece->name());
                }
            }
            lines.push_back(fmt::format("{} in {} active {} shaft {}", screw->name(),
                                        Name(screw->CurrentGameboardHole()), screw->gameObject().activeSelf(),
                                        fmt::join(shaft, ",")));
        }
        // Which elements are in play; undo appends the ones it brings back, so the order may change.
        std::vector<std::string> plates;
        for (const auto& piece : board->ActivePhysicsPieces) {
            plates.push_back(piece->name());
        }
        std::vector<std::string> screws;
        for (const auto& screw : board->ActiveScrews) {
            screws.push_back(screw->name());
        }
        std::sort(plates.begin(), plates.end());
        std::sort(screws.begin(), screws.end());
        lines.push_back(
            fmt::format("active plates {} screws {}", fmt::join(plates, ","), fmt::join(screws, ",")));
        return lines;
    }

    template <class T>
    static std::shared_ptr<T> Named(std::shared_ptr<T> element, const std::string& name) {
        element->gameObject().SetName(name);
        return element;
    }
    std::shared_ptr<PhysicsPiece> Plate(const std::string& name, Vector2 at, int layer) {
        auto plate = Named(MakePlate(at, {{-0.8f, 0.0f}, {0.8f, 0.0f}}, layer), name);
        plate->SetFreeTorqueDirection(FreeTorqueDirection::Clockwise);
        const auto& holes = plate->PhysicsPieceHoles();
        holes[0]->gameObject().SetName("left");
        holes[1]->gameObject().SetName("right");
        return plate;
    }
    std::shared_ptr<Screw> ScrewedHole(const std::string& name, Vector2 at) {
        Named(MakeHole(at), name);
        return Named(MakeScrew(at), "Screw" + name);
    }
    std::shared_ptr<GameboardHole> Hole(const std::string& name, Vector2 at) {
        return Named(MakeHole(at), name);
    }

    // Made after the plates, since its start counter is capped by the plates of its layer.
    std::shared_ptr<SnowBlocker> Snow(Vector2 at, int layer, int startCounter) {
        auto object = Platform::Templates::Instantiate(SnowBlocker::TemplateKey, &boardObject->transform());
        object->transform().SetPosition(At(at));
        auto blocker = object->GetComponent<SnowBlocker>();
        blocker->SetStartCounterValue(startCounter);
        blocker->SetTargetLayerIndex(layer);
        board->SnowBlockers.push_back(blocker);
        blocker->Initialize(board);
        return blocker;
    }
    std::shared_ptr<IceBlocker> Ice(Vector2 at, Vector2 size,
                                    std::vector<std::shared_ptr<GameboardHole>> holes) {
        auto object = Platform::Templates::Instantiate(IceBlocker::TemplateKey, &boardObject->transform());
        object->transform().SetPosition(At(at));
        auto blocker = object->GetComponent<IceBlocker>();
        blocker->Background->transform().SetLocalScale({size.x, size.y, 1.0f});
        blocker->TargetGameboardHoles = std::move(holes);
        board->IceBlockers.push_back(blocker);
        blocker->Initialize(board);
        return blocker;
    }

    // Whole: in play, its picture showing, and its colliders taking the taps it swallows. Never one of
    // these without the others.
    static void ExpectWhole(const FrontBlockerBase& blocker,
                            const std::shared_ptr<Platform::SceneObject>& picture) {
        EXPECT_TRUE(blocker.gameObject().activeInHierarchy());
        EXPECT_TRUE(picture->activeInHierarchy());
        Physics2D::SyncTransforms();
        const Vector2 at = picture->transform().position();
        auto hit = Physics2D::OverlapPoint(at, 1 << FrontBlockerBase::PhysicsLayer);
        ASSERT_NE(nullptr, hit);
        EXPECT_EQ(picture.get(), &hit->gameObject());
    }

    // Undo leaves every plate in play at rest and every screw seated, whatever was moving when the
    // snapshot was taken.
    void ExpectAtRest() const {
        for (const auto& piece : board->ActivePhysicsPieces) {
            EXPECT_EQ(Vector2::zero(), piece->Rigidbody()->velocity()) << piece->name();
            EXPECT_EQ(0.0f, piece->Rigidbody()->angularVelocity()) << piece->name();
        }
        for (const auto& screw : board->ActiveScrews) {
            EXPECT_EQ(Screw::State::In, screw->CurrentState()) << screw->name();
        }
    }

    std::unique_ptr<GameboardHistory> history;
    std::vector<std::string> start;
    // The board as it stood at each snapshot before a placement, oldest first.
    std::vector<std::vector<std::string>> before;
};

TEST_F(GameboardHistoryTest, ANewHistoryCannotRevertOneMoveLetsItAndOneUndoUsesItUp) {
    ScrewedHole("A", {-0.8f, 0.0f});
    auto screw = ScrewedHole("B", {0.8f, 0.0f});
    Plate("Plate", {0.0f, 0.0f}, 0);
    auto free = Hole("Free", {3.0f, 3.0f});
    Play();
    EXPECT_FALSE(history->CanRevert());

    Move(screw, free);
    EXPECT_TRUE(history->CanRevert());
    history->RevertState();
    EXPECT_FALSE(history->CanRevert());
    EXPECT_EQ(start, Describe());

    // The starting snapshot stays and can be applied again.
    history->RevertState();
    EXPECT_EQ(1u, history->Count());
    EXPECT_EQ(start, Describe());
}

TEST_F(GameboardHistoryTest, EachUndoOfASequenceRestoresTheBoardAsItStoodBeforeThatMove) {
    auto a = ScrewedHole("A", {-0.8f, 0.0f});
    auto b = ScrewedHole("B", {0.8f, 0.0f});
    auto c = ScrewedHole("C", {-0.8f, 1.5f});
    ScrewedHole("D", {0.8f, 1.5f});
    auto low = Plate("Low", {0.0f, 0.0f}, 0);
    auto high = Plate("High", {0.0f, 1.5f}, 1);
    auto east = Hole("East", {3.0f, 3.0f});
    auto west = Hole("West", {-3.0f, 3.0f});
    Play();

    Move(b, east); // Low swings on A
    Run(0.7);
    Move(a, west); // Low falls, mid-swing when recorded
    Run(3.0);
    ASSERT_FALSE(low->gameObject().activeSelf());
    ASSERT_EQ(1u, board->ActivePhysicsPieces.size());
    Move(c, board->GameboardHoles[0]); // into A's empty hole: High swings on D
    Run(0.5);
    ASSERT_EQ(3u, before.size());
    ASSERT_NE(before[1], before[2]);
    ASSERT_EQ(3, board->MovesTaken);

    for (int undo = 2; undo >= 0; --undo) {
        SCOPED_TRACE(undo);
        ASSERT_TRUE(history->CanRevert());
        history->RevertState();
        EXPECT_EQ(before[static_cast<std::size_t>(undo)], Describe());
        ExpectAtRest();
        EXPECT_EQ(3, board->MovesTaken); // undo never gives moves back
    }
    EXPECT_FALSE(history->CanRevert());
    EXPECT_EQ(start, Describe());

    // The restored hinges really hold: both plates hang still on their two screws again.
    Run(2.0);
    EXPECT_NEAR(0.0f, low->transform().position().x, 1e-3f);
    EXPECT_NEAR(0.0f, low->transform().position().y, 1e-3f);
    EXPECT_NEAR(1.5f, high->transform().position().y, 1e-3f);
    EXPECT_FALSE(low->IsFreeMoving());
}

TEST_F(GameboardHistoryTest, AFallenPlateComesBackToItsRecordedPlacePinnedAndSwingingAsBefore) {
    auto a = ScrewedHole("A", {-0.8f, 0.0f});
    auto b = ScrewedHole("B", {0.8f, 0.0f});
    auto low = Plate("Low", {0.0f, 0.0f}, 0);
    Hole("East", {3.0f, 3.0f});
    auto west = Hole("West", {-3.0f, 3.0f});
    Play();
    Move(b, board->GameboardHoles[2]);
    Run(0.7);
    Move(a, west);
    Run(3.0);
    ASSERT_TRUE(board->ActivePhysicsPieces.empty());

    history->RevertState();
    EXPECT_EQ(before[1], Describe());
    ExpectAtRest();
    EXPECT_TRUE(low->isActiveAndEnabled());
    EXPECT_TRUE(low->IsSimulated());
    EXPECT_EQ(1u, board->ActivePhysicsPieces.size());
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Info, "Physics piece state applied. physicsPiece Low active True"));

    // It swings about screw A again and does not fall: the pinned hole stays on the screw.
    const Vector2 screw = a->transform().position();
    Run(2.0);
    EXPECT_TRUE(low->gameObject().activeSelf());
    EXPECT_NEAR(0.0f, Vector2::Distance(screw, HoleAt(low, 0)), 0.02f);
}

TEST_F(GameboardHistoryTest, UndoAfterRemoveScrewPutsTheScrewBackInItsHoleAndInPlay) {
    ScrewedHole("A", {-0.8f, 0.0f});
    auto b = ScrewedHole("B", {0.8f, 0.0f});
    auto low = Plate("Low", {0.0f, 0.0f}, 0);
    Play();
    // The remove-screw booster takes a snapshot when it starts.
    history->SaveState();
    board->RemoveScrew(b);
    ASSERT_FALSE(b->gameObject().activeSelf());
    ASSERT_TRUE(low->IsFreeMoving());
    Run(0.5);

    history->RevertState();
    EXPECT_EQ(start, Describe());
    EXPECT_EQ(board->GameboardHoles[1], b->CurrentGameboardHole());
    EXPECT_EQ(2u, board->ActiveScrews.size());
    EXPECT_FALSE(low->IsFreeMoving());
}

TEST_F(GameboardHistoryTest, UndoResizesTheTapAreasAsAMoveDoes) {
    auto a = ScrewedHole("A", {-0.8f, 0.0f});
    ScrewedHole("B", {0.8f, 0.0f});
    auto c = ScrewedHole("C", {-0.8f, 0.5f});
    Plate("Plate", {0.0f, 0.0f}, 0);
    auto free = Hole("Free", {3.0f, 3.0f});
    Play();
    Move(c, free); // A's nearest screw is now B, far enough for the full tap area
    history->RevertState();

    const auto radii = [this] {
        std::vector<float> values;
        for (const auto& screw : board->ActiveScrews) {
            values.push_back(screw->ClickCollider()->radius());
        }
        for (const auto& hole : board->GameboardHoles) {
            values.push_back(hole->TapCollider()->radius());
        }
        return values;
    };
    const auto afterUndo = radii();
    board->ResizeColliders(false);
    EXPECT_EQ(radii(), afterUndo);
    EXPECT_NEAR(0.25f, a->ClickCollider()->radius(), 1e-5f) << "half the way to C, back beside it";
}

TEST_F(GameboardHistoryTest, UndoKeepsAHoleUnlockedInBetween) {
    ScrewedHole("A", {-0.8f, 0.0f});
    auto b = ScrewedHole("B", {0.8f, 0.0f});
    Plate("Low", {0.0f, 0.0f}, 0);
    auto locked = Named(MakeHole({3.0f, 3.0f}, true), "Locked");
    Play();
    board->UnlockHole(locked);
    Move(b, locked);

    history->RevertState();
    EXPECT_EQ(start, Describe());
    EXPECT_FALSE(locked->IsLocked());
    EXPECT_FALSE(locked->LockedContainer()->activeSelf());
    EXPECT_EQ(1, board->MovesTaken);
}

TEST_F(GameboardHistoryTest, ElementsGoneFromTheBoardAreSkipped) {
    auto a = ScrewedHole("A", {-0.8f, 0.0f});
    auto b = ScrewedHole("B", {0.8f, 0.0f});
    auto low = Plate("Low", {0.0f, 0.0f}, 0);
    auto other = Plate("Other", {0.0f, -2.0f}, 1);
    auto east = Hole("East", {3.0f, 3.0f});
    Play();
    Move(b, east);
    // Destroyed elements leave the board's lists.
    Platform::Destroy(other->gameObjectPtr());
    Platform::Destroy(a->gameObjectPtr());
    RunFrames(1);
    ASSERT_EQ(1u, board->AllPhysicsPieces.size());
    ASSERT_EQ(1u, board->AllScrews.size());

    history->RevertState();
    EXPECT_EQ((std::vector<std::shared_ptr<PhysicsPiece>>{low}), board->ActivePhysicsPieces);
    EXPECT_EQ((std::vector<std::shared_ptr<Screw>>{b}), board->ActiveScrews);
    EXPECT_EQ(b, board->GameboardHoles[1]->CurrentScrew());
    EXPECT_EQ(nullptr, board->GameboardHoles[0]->CurrentScrew());
    EXPECT_EQ(nullptr, east->CurrentScrew());
    EXPECT_TRUE(low->PhysicsPieceHoles()[1]->State());
    EXPECT_FALSE(low->PhysicsPieceHoles()[0]->State());
    EXPECT_TRUE(low->IgnoredColliders.empty());
}

TEST_F(GameboardHistoryTest, AHistoryOverNoBoardHasNothingToRevert) {
    GameboardHistory empty(nullptr);
    EXPECT_FALSE(empty.CanRevert());
    empty.RevertState();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "No states to revert"));
}

} // namespace

namespace {

// A plate of the blocker's layer is cleared off the board in two moves: its first screw goes, then its
// last one; `moves` of them are played. The undo goes back to the snapshot before the last move played,
// `wait` seconds after it (plus the fall, for snow): mid-animation, or once the blocker has gone.
struct BlockerCase {
    const char* name;
    bool ice;
    int snowStart;
    int moves;
    double wait;
};

std::ostream& operator<<(std::ostream& out, const BlockerCase& blockerCase) {
    return out << blockerCase.name;
}

class GameboardHistoryBlockerTest : public GameboardHistoryTest,
                                    public ::testing::WithParamInterface<BlockerCase> {};

TEST_P(GameboardHistoryBlockerTest, UndoBringsTheBlockerBackWholeWithItsRecordedCount) {
    const auto& param = GetParam();
    auto a = ScrewedHole("A", {-0.8f, 0.0f});
    auto b = ScrewedHole("B", {0.8f, 0.0f});
    auto low = Plate("Low", {0.0f, 0.0f}, 1);
    // Beside Low, not under it: plates of one layer collide.
    ScrewedHole("C", {5.2f, 0.0f});
    ScrewedHole("D", {6.8f, 0.0f});
    Plate("Other", {6.0f, 0.0f}, 1);
    auto west = Hole("West", {-3.0f, 3.0f});
    auto east = Hole("East", {3.0f, 3.0f});
    std::shared_ptr<SnowBlocker> snow;
    std::shared_ptr<IceBlocker> ice;
    if (param.ice) {
        ice = Ice({0.0f, 0.0f}, {2.5f, 1.0f}, {board->GameboardHoles[0], board->GameboardHoles[1]});
    } else {
        snow = Snow({-6.0f, -6.0f}, 1, param.snowStart);
    }
    Play();
    if (ice) {
        ASSERT_EQ(2, ice->Counter());
        ASSERT_TRUE(low->IsFrozen());
    }
    // The show punches the card; its resting scale is the one to come back to.
    if (snow) {
        Platform::Tweens::Kill(&snow->InfoCard()->transform(), true);
    }
    const auto cardScale = snow ? snow->InfoCard()->transform().localScale() : Platform::Vector3::one();

    Move(a, west);
    if (param.moves == 2) {
        Move(b, east);
        if (snow) {
            ASSERT_TRUE(RunUntil([&] {
                Run(0.02);
                return !low->gameObject().activeSelf();
            }));
            ASSERT_EQ(param.snowStart - 1, snow->Counter());
        } else {
            ASSERT_TRUE(ice->IsCompleted());
        }
    }
    Run(param.wait);

    history->RevertState();
    // Whatever played in between, the board is back at the last snapshot, blockers included.
    EXPECT_EQ(before.back(), Describe());
    const int screwsLeft = 3 - param.moves; // in the ice's holes, at the snapshot
    for (int check = 0; check < 2; ++check) {
        SCOPED_TRACE(check == 0 ? "right after the undo" : "after the old deactivation time");
        if (snow) {
            EXPECT_EQ(param.snowStart, snow->Counter());
            EXPECT_EQ(fmt::format("{}x", param.snowStart), snow->InfoCard()->CounterLabel()->text());
            ExpectWhole(*snow, snow->Background());
            auto material = snow->Background()->GetComponent<Platform::SpriteRenderer>()->material();
            if (param.snowStart == 1) { // it melted: the snow is filled again
                EXPECT_FLOAT_EQ(1.0f, material->GetFloat(SnowBlocker::FillAmountShaderPropertyId));
            }
            EXPECT_EQ(cardScale, snow->InfoCard()->transform().localScale());
            EXPECT_TRUE(snow->InfoCard()->gameObject().activeSelf());
            EXPECT_FALSE(snow->Particles()->activeSelf());
        } else {
            EXPECT_FALSE(ice->IsCompleted());
            EXPECT_EQ(screwsLeft, ice->Counter());
            ExpectWhole(*ice, ice->Background);
            EXPECT_FALSE(ice->BreakEffect()->activeSelf());
            // The crack stage of the count, drawn at once.
            EXPECT_EQ(screwsLeft == 2 ? 0 : 3, ice->IceMaterial()->GetInt(IceBlocker::IdProperty));
            EXPECT_FLOAT_EQ(screwsLeft == 2 ? 0.0f : 0.01875f,
                            ice->IceMaterial()->GetFloat(IceBlocker::ThresholdProperty));
            EXPECT_TRUE(low->IsFrozen());
        }
        Run(IceBlocker::DeactivateDelay + 1.0);
    }
    // Held by the ice or by its screw, the plate did not fall again.
    EXPECT_TRUE(low->gameObject().activeSelf());
    EXPECT_NEAR(0.0f, Vector2::Distance(b->transform().position(), HoleAt(low, 1)), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameboardHistoryBlockerTest,
    ::testing::Values(BlockerCase{"SnowCountedDown", false, 2, 2, 0.5},
                      BlockerCase{"SnowMelting", false, 1, 2, 0.3},
                      BlockerCase{"SnowMeltedAndGone", false, 1, 2, SnowBlocker::DeactivateDelay + 1.0},
                      BlockerCase{"IceCracked", true, 0, 1, 0.5}, BlockerCase{"IceBreaking", true, 0, 2, 0.5},
                      BlockerCase{"IceBrokenAndGone", true, 0, 2, IceBlocker::DeactivateDelay + 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameboardHistoryTest, ASnowCounterComesBackNoHigherThanThePlatesOfItsLayerInPlay) {
    auto b = ScrewedHole("B", {0.8f, 0.0f});
    ScrewedHole("A", {-0.8f, 0.0f});
    Plate("Low", {0.0f, 0.0f}, 1);
    ScrewedHole("C", {-0.8f, -2.0f});
    ScrewedHole("D", {0.8f, -2.0f});
    Plate("Other", {0.0f, -2.0f}, 1);
    ScrewedHole("E", {-0.8f, -4.0f});
    ScrewedHole("F", {0.8f, -4.0f});
    auto third = Plate("Third", {0.0f, -4.0f}, 1);
    auto east = Hole("East", {3.0f, 3.0f});
    auto snow = Snow({5.0f, -5.0f}, 1, 3);
    Play();
    Move(b, east);
    Platform::Destroy(third->gameObjectPtr());
    RunFrames(1);

    history->RevertState();
    EXPECT_EQ(2, snow->Counter());
    EXPECT_EQ("2x", snow->InfoCard()->CounterLabel()->text());
}

TEST_F(GameboardHistoryTest, ABlockerClearedBeforeTheSnapshotStaysCleared) {
    auto a = ScrewedHole("A", {-0.8f, 0.0f});
    auto b = ScrewedHole("B", {0.8f, 0.0f});
    auto low = Plate("Low", {0.0f, 0.0f}, 1);
    auto c = ScrewedHole("C", {5.2f, 0.0f});
    auto d = ScrewedHole("D", {6.8f, 0.0f});
    auto gone = Plate("Gone", {6.0f, 0.0f}, 2);
    auto ice = Ice({0.0f, 0.0f}, {2.5f, 1.0f}, {board->GameboardHoles[0], board->GameboardHoles[1]});
    auto snow = Snow({-6.0f, -6.0f}, 2, 1);
    std::vector<std::shared_ptr<GameboardHole>> free;
    for (int i = 0; i < 4; ++i) {
        free.push_back(Hole("Free" + std::to_string(i), {-3.0f + 2.0f * static_cast<float>(i), 3.0f}));
    }
    Play();
    Move(a, free[0]);
    Move(b, free[1]); // the ice breaks, Low falls
    Move(c, free[2]);
    Move(d, free[3]); // Gone falls, the snow melts
    ASSERT_TRUE(RunUntil([&] {
        Run(0.02);
        return !gone->gameObject().activeSelf() && !low->gameObject().activeSelf();
    }));
    Run(SnowBlocker::DeactivateDelay + 1.0);
    ASSERT_TRUE(ice->IsCompleted());
    ASSERT_EQ(0, snow->Counter());
    ASSERT_FALSE(ice->gameObject().activeSelf());
    ASSERT_FALSE(snow->gameObject().activeSelf());
    // A snapshot of the cleared board (as a booster start takes), then one more move.
    history->SaveState();
    Move(a, board->GameboardHoles[0]);

    history->RevertState();
    EXPECT_TRUE(ice->IsCompleted());
    EXPECT_FALSE(ice->gameObject().activeSelf());
    EXPECT_EQ(0, snow->Counter());
    EXPECT_FALSE(snow->gameObject().activeSelf());
    EXPECT_TRUE(board->ActivePhysicsPieces.empty());
}

} // namespace
