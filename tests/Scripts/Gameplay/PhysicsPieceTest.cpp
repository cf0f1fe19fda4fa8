/*
 * Runs plates through the physics simulation and checks how pins, freezing, torque kicks and
 * explosions move them, along with their views, layers, joints and removal. A test first places
 * plates and screwed holes with the fixture's helpers, then calls Start, which shows the plates
 * and lets them move. A plate's hole is pinned when a screwed hole lies at the same world
 * position, so the coordinates given to the two helpers have to agree. Time then passes either
 * through AdvanceSeconds or, in Script mode, one physics step at a time through Tick. Plates that
 * share a test are placed well apart so that they do not touch.
 */
#include "BoardFixture.h"

#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Runtime/RandomSource.h"

#include <cmath>
#include <limits>
#include <string>

using namespace GameplayTests;
using Platform::Physics2D;
using Platform::SimulationMode2D;

namespace {

class PhysicsPieceTest : public BoardFixture {
protected:
    // One physics step of 0.02 s. The tests that use it select Script mode first, so that no other
    // step runs between two looks at a body.
    static void Tick() { Physics2D::Simulate(0.02f); }
    // Angles of the body in degrees, taken as -180..180.
    static float Angle(const std::shared_ptr<PhysicsPiece>& piece) {
        // The body's rotation can run past a full turn. fmod drops whole turns but keeps the sign,
        // leaving a value between -360 and 360, so one fold each way is enough: 710 becomes 350
        // and then -10, and -200 becomes 160.
        float angle = std::fmod(piece->Rigidbody()->rotation(), 360.0f);
        if (angle > 180.0f) {
            angle -= 360.0f;
        }
        if (angle < -180.0f) {
            angle += 360.0f;
        }
        return angle;
    }
    static Vector2 Centre(const std::shared_ptr<PhysicsPiece>& piece) {
        return piece->Rigidbody()->worldCenterOfMass();
    }
};

TEST_F(PhysicsPieceTest, TwoPinnedHolesHoldThePlateStillOverFiveSeconds) {
    auto plate = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}, {0.8f, 0.0f}});
    // Set on purpose: two pins leave no freedom for a kick, so the plate must stay level although
    // it has a direction.
    plate->SetFreeTorqueDirection(FreeTorqueDirection::Clockwise);
    MakeScrewedHole({-0.8f, 0.0f});
    MakeScrewedHole({0.8f, 0.0f});
    Start();
    EXPECT_FALSE(plate->IsFreeMoving());
    AdvanceSeconds(5.0);
    EXPECT_NEAR(0.0f, Centre(plate).x, 1e-3f);
    EXPECT_NEAR(0.0f, Centre(plate).y, 1e-3f);
    EXPECT_NEAR(0.0f, Angle(plate), 0.05f);
}

TEST_F(PhysicsPieceTest, OnePinnedHoleSwingsAboutItsScrewAndComesToRestBelowIt) {
    auto plate = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}, {0.8f, 0.0f}});
    // Counterclockwise lifts the free end, so the drop seen after half a second is the work of
    // gravity and not of the kick.
    plate->SetFreeTorqueDirection(FreeTorqueDirection::CounterClockwise);
    MakeScrewedHole({-0.8f, 0.0f});
    Start();
    EXPECT_TRUE(plate->IsFreeMoving());
    AdvanceSeconds(0.5);
    // Caught in mid-swing, to show that the plate really moves before it settles. Angular velocity
    // is in degrees per second.
    EXPECT_GT(std::abs(plate->Rigidbody()->angularVelocity()), 20.0f);
    EXPECT_LT(Centre(plate).y, -0.1f);
    // Thirty seconds in all, long enough for the swing to die out.
    AdvanceSeconds(29.5);
    // Hanging straight down from the screw, the pinned hole still on it.
    EXPECT_NEAR(-0.8f, Centre(plate).x, 0.02f);
    // The centre starts 0.8 to the right of the screw, so hanging straight down puts it 0.8 below,
    // at (-0.8, -0.8).
    EXPECT_NEAR(-0.8f, Centre(plate).y, 0.02f);
    EXPECT_NEAR(-0.8f, HoleAt(plate, 0).x, 0.01f);
    // The joint may give a little while the plate swings; this bounds how far the hole has drifted
    // off its screw.
    EXPECT_NEAR(0.0f, HoleAt(plate, 0).y, 0.01f);
    EXPECT_LT(std::abs(plate->Rigidbody()->angularVelocity()), 1.0f);
}

TEST_F(PhysicsPieceTest, UntilShownAPlateStandsStillThenWithNoPinnedHoleItFalls) {
    auto plate = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}, {0.8f, 0.0f}});
    // Both the body and the collider are off before Start, so a plate that is not yet shown
    // neither falls nor gets in the way of others.
    EXPECT_FALSE(plate->IsSimulated());
    EXPECT_FALSE(plate->Collider->enabled());
    AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(0.0f, plate->transform().position().y);

    Start();
    EXPECT_TRUE(plate->IsSimulated());
    EXPECT_TRUE(plate->Collider->enabled());
    AdvanceSeconds(1.0);
    EXPECT_LT(plate->transform().position().y, -4.0f); // about g / 2
    // The plate drops straight down, so its release adds no sideways push.
    EXPECT_NEAR(0.0f, plate->transform().position().x, 1e-3f);

    plate->StopMovement();
    // Read with no step in between: StopMovement clears linear and angular velocity at once.
    EXPECT_FLOAT_EQ(0.0f, plate->Rigidbody()->velocity().magnitude());
    EXPECT_FLOAT_EQ(0.0f, plate->Rigidbody()->angularVelocity());
}

TEST_F(PhysicsPieceTest, AFrozenPlateKeepsAllItsJointsUntilThawed) {
    auto plate = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}, {0.8f, 0.0f}});
    // Without a kick, the drop after thawing comes from gravity alone.
    plate->SetFreeTorqueDirection(FreeTorqueDirection::None);
    MakeScrewedHole({-0.8f, 0.0f});
    // Frozen before Start, so the plate is held from its first moment and never gets a chance to
    // swing.
    plate->SetIsFrozen(true);
    Start();
    const auto& holes = plate->PhysicsPieceHoles();
    EXPECT_TRUE(holes[0]->Hinge->enabled());
    EXPECT_TRUE(holes[1]->Hinge->enabled()); // unpinned, held all the same
    AdvanceSeconds(5.0);
    EXPECT_NEAR(0.0f, Centre(plate).y, 1e-3f);
    EXPECT_NEAR(0.0f, Angle(plate), 0.05f);

    plate->SetIsFrozen(false);
    // Thawing sorts out the joints at once, before another step runs: the pinned hole keeps its
    // hinge and the unpinned one lets go.
    EXPECT_TRUE(holes[0]->Hinge->enabled());
    EXPECT_FALSE(holes[1]->Hinge->enabled());
    AdvanceSeconds(3.0);
    // The plate now swings about its left hole, so its centre has to drop.
    EXPECT_LT(Centre(plate).y, -0.3f);
}

// A plate pinned at its centre feels no gravity torque: after one tick its spin is the kick's alone.
TEST_F(PhysicsPieceTest, TheFreeTorqueKickLastsOneTickWithTheDirectionsSign) {
    // Script mode must be on before Start, or steps run by the frame loop could use up the kick
    // before it is measured.
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    struct Case {
        FreeTorqueDirection direction;
        float sign;
    };
    const Case cases[] = {{FreeTorqueDirection::None, 0.0f},
                          {FreeTorqueDirection::Clockwise, -1.0f},
                          {FreeTorqueDirection::CounterClockwise, 1.0f}};
    std::vector<std::shared_ptr<PhysicsPiece>> plates;
    float x = 0.0f;
    for (const auto& c : cases) {
        auto plate = MakePlate({x, 0.0f}, {{0.0f, 0.0f}});
        plate->SetFreeTorqueDirection(c.direction);
        MakeScrewedHole({x, 0.0f});
        plates.push_back(plate);
        x += 10.0f;
    }
    Start();
    Tick();
    // 500 degrees per second squared for 0.02 s, less the angular drag of that tick.
    const float kick = 10.0f / (1.0f + 0.02f * plates[0]->Rigidbody()->angularDrag());
    // The spins after the first tick are kept as the measure for the second.
    std::vector<float> spins;
    for (std::size_t i = 0; i < plates.size(); ++i) {
        SCOPED_TRACE(i);
        spins.push_back(plates[i]->Rigidbody()->angularVelocity());
        // Positive spin is counterclockwise, so the clockwise plate must show the negative of the
        // kick and the one without a direction must show zero.
        EXPECT_NEAR(cases[i].sign * kick, spins.back(), 0.05f);
    }
    Tick();
    for (std::size_t i = 0; i < plates.size(); ++i) {
        SCOPED_TRACE(i);
        // No second push: the next tick only slows it.
        EXPECT_LE(std::abs(plates[i]->Rigidbody()->angularVelocity()), std::abs(spins[i]) + 1e-4f);
    }
}

TEST_F(PhysicsPieceTest, ARandomKickTurnsEitherWay) {
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    // A fixed seed makes the draws, and with them the outcome, the same on each run.
    Platform::RandomSource::SetSeed(7);
    std::vector<std::shared_ptr<PhysicsPiece>> plates;
    // If both directions are equally likely, sixteen plates all turning the same way has a chance
    // of 2 in 65536, so a seed that fails the counts below is very unlikely.
    for (int i = 0; i < 16; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        // No direction is set, so the plate keeps the one it was made with, and the counts below
        // show that this one is random.
        plates.push_back(MakePlate({x, 0.0f}, {{0.0f, 0.0f}}));
        MakeScrewedHole({x, 0.0f});
    }
    Start();
    Tick();
    int clockwise = 0, counter = 0;
    for (const auto& plate : plates) {
        const float spin = plate->Rigidbody()->angularVelocity();
        // Random chooses the sign only: each plate still gets a full kick of nearly 10, never a
        // weak one or none.
        EXPECT_GT(std::abs(spin), 9.0f);
        (spin < 0.0f ? clockwise : counter)++;
    }
    EXPECT_GT(clockwise, 0);
    EXPECT_GT(counter, 0);
}

TEST_F(PhysicsPieceTest, ReleasingOneOfTwoPinsKicksAndFreezingToTheSameValueChecksNothing) {
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    auto kicked = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}, {0.8f, 0.0f}});
    kicked->SetFreeTorqueDirection(FreeTorqueDirection::Clockwise);
    // The control: the same plate 10 units away without a kick. Gravity acts alike on both, so any
    // difference in spin is the kick.
    auto plain = MakePlate({10.0f, 0.0f}, {{-0.8f, 0.0f}, {0.8f, 0.0f}});
    plain->SetFreeTorqueDirection(FreeTorqueDirection::None);
    MakeScrewedHole({-0.8f, 0.0f});
    auto kickedRight = MakeScrewedHole({0.8f, 0.0f});
    MakeScrewedHole({9.2f, 0.0f});
    auto plainRight = MakeScrewedHole({10.8f, 0.0f});
    Start();
    Tick();
    EXPECT_NEAR(0.0f, kicked->Rigidbody()->angularVelocity(), 1e-4f); // two pins: no kick

    // Setting a null screw takes the pin out. Each plate goes from two pins to one and becomes
    // free, which is the moment a kick is due.
    kickedRight->CurrentGameboardHole()->ChangeCurrentScrew(nullptr, {});
    plainRight->CurrentGameboardHole()->ChangeCurrentScrew(nullptr, {});
    Tick();
    // Both swing down under gravity; the kicked one turns clockwise faster.
    EXPECT_LT(kicked->Rigidbody()->angularVelocity(), plain->Rigidbody()->angularVelocity() - 1.0f);

    // Pinned at its centre, this plate gets no torque from gravity, so any spin must come from a
    // kick.
    auto centred = MakePlate({20.0f, 0.0f}, {{0.0f, 0.0f}});
    centred->SetFreeTorqueDirection(FreeTorqueDirection::CounterClockwise);
    MakeScrewedHole({20.0f, 0.0f});
    // Called again because this plate was added after the first Start.
    Start();
    Tick(); // the kick of the start
    // Clears the spin left by the first kick, so that whatever appears later must come from a new
    // one.
    centred->StopMovement();
    centred->SetIsFrozen(false); // unchanged: no check, no kick
    Tick();
    EXPECT_NEAR(0.0f, centred->Rigidbody()->angularVelocity(), 1e-3f);
    centred->SetIsFrozen(true); // frozen: no kick
    Tick();
    EXPECT_NEAR(0.0f, centred->Rigidbody()->angularVelocity(), 1e-3f);
    // A real change this time. The check runs, finds a single pin, and kicks the resting plate
    // again to nearly 10 degrees per second.
    centred->SetIsFrozen(false);
    Tick();
    EXPECT_GT(centred->Rigidbody()->angularVelocity(), 9.0f);
}

TEST_F(PhysicsPieceTest, IsFreeMovingBelowTwoPins) {
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    const std::vector<Vector2> holes = {{-0.8f, 0.0f}, {0.0f, 0.0f}, {0.8f, 0.0f}};
    std::vector<std::shared_ptr<PhysicsPiece>> plates;
    for (int pins = 0; pins <= 3; ++pins) {
        const float x = 10.0f * static_cast<float>(pins);
        plates.push_back(MakePlate({x, 0.0f}, holes));
        for (int i = 0; i < pins; ++i) {
            // Plate holes are given relative to the plate and board holes in world space, hence
            // the added x. The plate at 20 with two pins gets them at 19.2 and 20.
            MakeScrewedHole({x + holes[static_cast<std::size_t>(i)].x, 0.0f});
        }
    }
    Start();
    // A plate's index equals its number of pins, so the boundary lies between one and two.
    EXPECT_TRUE(plates[0]->IsFreeMoving());
    EXPECT_TRUE(plates[1]->IsFreeMoving());
    EXPECT_FALSE(plates[2]->IsFreeMoving());
    EXPECT_FALSE(plates[3]->IsFreeMoving());
}

TEST_F(PhysicsPieceTest, TheExplosionFadesToNothingAtItsRadius) {
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    const float radius = config->PhysicsPieceExplosionRadius;
    const float force = config->PhysicsPieceExplosionForce;
    struct Case {
        float distance;
        float speed; // the plate's mass is 1
    };
    // The push fades linearly as force * (1 - distance / radius): a quarter of the way out, three
    // quarters of the force are left. Past the edge the result must stay at zero and not turn into
    // a pull, which is what the last entry checks.
    const Case cases[] = {{0.0f, 0.0f}, // at the centre: no direction
                          {radius * 0.5f, force * 0.5f},
                          {radius * 0.25f, force * 0.75f},
                          {radius, 0.0f},
                          {radius + 0.5f, 0.0f}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        auto plate = MakePlate({x, 0.0f}, {});
        // Called in each round, so that the plate just added is simulated before it is pushed.
        Start();
        // The origin lies to the left of the plate, so a push away from it points along positive
        // x.
        plate->ApplyExplosionForce({x - c.distance, 0.0f});
        // Read without a tick: the impulse changes the velocity at once, and gravity has had no
        // step to add to y.
        const Vector2 velocity = plate->Rigidbody()->velocity();
        EXPECT_NEAR(c.speed, velocity.x, 1e-4f); // away from the origin
        EXPECT_NEAR(0.0f, velocity.y, 1e-4f);
        x += 20.0f;
    }
}

TEST_F(PhysicsPieceTest, AnExplosionOfRadiusZeroPushesNothing) {
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    // With a radius of zero, distance over radius would be 0/0 at the centre and infinite half a
    // unit away. Both spots are tried because they would go wrong in different ways.
    config->PhysicsPieceExplosionRadius = 0.0f;
    auto centred = MakePlate({0.0f, 0.0f}, {});
    auto beside = MakePlate({20.0f, 0.0f}, {});
    Start();
    centred->ApplyExplosionForce({0.0f, 0.0f});
    beside->ApplyExplosionForce({19.5f, 0.0f});
    for (const auto& plate : {centred, beside}) {
        const Vector2 velocity = plate->Rigidbody()->velocity();
        // Compared exactly, since nothing at all may have been added; a NaN would fail here too.
        EXPECT_EQ(0.0f, velocity.x);
        EXPECT_EQ(0.0f, velocity.y);
    }
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "non-finite")) << "no impulse was even tried";
}

TEST_F(PhysicsPieceTest, TheFirstHoleWithinTheSnapDistanceWinsBoundIncluded) {
    const float snap = config->PhysicsPieceHoleSnapDistance;
    // With a distance of zero the found cases would collapse into a single point and prove nothing
    // about the bound.
    ASSERT_GT(snap, 0.0f);
    auto plate = MakePlate({0.0f, 0.0f}, {{0.0f, 0.0f}}, 0, true, 5.0f); // z plays no part
    auto hole = plate->PhysicsPieceHoles()[0];
    struct Case {
        Vector2 point;
        bool found;
    };
    // A point exactly at the snap distance still counts, while the next float above it does not.
    // The diagonal point lies about 1.41 times the distance away, so it shows that the distance is
    // measured straight and not per axis.
    const Case cases[] = {{{0.0f, 0.0f}, true},
                          {{snap, 0.0f}, true},
                          {{0.0f, -snap}, true},
                          {{std::nextafter(snap, 1.0f), 0.0f}, false},
                          {{snap, snap}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(c.found ? hole : nullptr, plate->GetOverlappingPhysicsPieceHole(c.point));
    }

    // The point is 0.06 from the first hole and right on the second, and both are in reach. List
    // order decides, so reordering a plate's holes can change which one is returned.
    auto pair = MakePlate({10.0f, 0.0f}, {{0.06f, 0.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(pair->PhysicsPieceHoles()[0],
              pair->GetOverlappingPhysicsPieceHole({10.0f, 0.0f})); // not the nearer
}

TEST_F(PhysicsPieceTest, ViewSwapsRestoreWhatTheLastSwapReplaced) {
    auto marked = Platform::Material::Create("Original");
    struct Case {
        std::string sequence; // H highlight, D disable, L lightning, E enable
        std::shared_ptr<Platform::Material> expected;
    };
    // Enabling undoes the last swap, not all of them. In HDE, the disable step replaces the
    // highlight, so enabling brings the highlight back and not the original. In HEDE the highlight
    // has already been undone, so the original returns.
    const Case cases[] = {{"H", config->HighlightedPhysicsPieceMaterial},
                          {"D", config->DisabledPhysicsPieceMaterial},
                          {"L", config->LightningEffectMaterial},
                          {"HE", marked},
                          {"DE", marked},
                          {"HDE", config->HighlightedPhysicsPieceMaterial},
                          {"HEDE", marked}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        auto plate = MakePlate({x, 0.0f}, {{0.5f, 0.0f}});
        x += 10.0f;
        auto sprites = plate->GetComponentsInChildren<Platform::SpriteRenderer>();
        // The count makes sure that both renderers are covered by the checks below, since a swap
        // has to reach the holes as well as the background.
        ASSERT_EQ(2u, sprites.size()); // the background and the hole's rim
        // One common marker on each sprite lets a single expected material serve them all.
        for (const auto& sprite : sprites) {
            sprite->SetSharedMaterial(marked);
        }
        for (char swap : c.sequence) {
            switch (swap) {
            case 'H':
                plate->HighlightView();
                break;
            case 'D':
                plate->DisableView();
                break;
            case 'L':
                plate->LightningView();
                break;
            default:
                plate->EnableView();
                break;
            }
        }
        for (const auto& sprite : sprites) {
            EXPECT_EQ(c.expected, sprite->sharedMaterial());
        }
    }
}

TEST_F(PhysicsPieceTest, InitializeGivesEachHoleAReleasedDisabledJointAtItsPlace) {
    auto plate = MakePlate({1.0f, 2.0f}, {{-0.8f, 0.1f}, {0.8f, 0.0f}});
    const auto& holes = plate->PhysicsPieceHoles();
    ASSERT_EQ(2u, holes.size());
    // The joints sit on the plate itself, one for each hole, and not on the hole objects.
    EXPECT_EQ(2u, plate->GetComponents<Platform::HingeJoint2D>().size());
    for (const auto& hole : holes) {
        ASSERT_TRUE(hole->Hinge);
        EXPECT_EQ(plate, hole->PhysicsPiece());
        EXPECT_FALSE(hole->State());
        // A new joint must start disabled, or it would hold the plate in place without any screw.
        EXPECT_FALSE(hole->Hinge->enabled());
        // Automatic configuration would overwrite the connected anchor that the code sets.
        EXPECT_FALSE(hole->Hinge->autoConfigureConnectedAnchor());
        // Infinite limits keep a joint from breaking under load, so a pin gives way only when it
        // is released.
        EXPECT_EQ(std::numeric_limits<float>::infinity(), hole->Hinge->breakForce());
        EXPECT_EQ(std::numeric_limits<float>::infinity(), hole->Hinge->breakTorque());
        const Vector2 world = hole->transform().position();
        // The connected anchor is in world space and the anchor in the plate's space. For the
        // first hole that is (0.2, 2.1) against (-0.8, 0.1), with the plate at (1, 2).
        EXPECT_NEAR(world.x, hole->Hinge->connectedAnchor().x, 1e-5f);
        EXPECT_NEAR(world.y, hole->Hinge->connectedAnchor().y, 1e-5f);
        const Vector2 local = hole->transform().localPosition();
        EXPECT_NEAR(local.x, hole->Hinge->anchor().x, 1e-5f);
        EXPECT_NEAR(local.y, hole->Hinge->anchor().y, 1e-5f);
    }
    // Once more: no second joint.
    plate->Initialize(board);
    EXPECT_EQ(2u, plate->GetComponents<Platform::HingeJoint2D>().size());

    // A destroyed hole has to take its joint with it, or the leftover hinge would stay on the
    // plate. The frame run afterwards gives the removal time to take effect.
    Platform::Destroy(holes[1]->gameObject());
    RunFrames(1);
    EXPECT_EQ(1u, plate->GetComponents<Platform::HingeJoint2D>().size());
}

TEST_F(PhysicsPieceTest, AnchorSpaceTakesPositionZRotationAndScaleAndRefusesAZeroScale) {
    auto object = Platform::SceneObject::Create("Anchor");
    object->transform().SetPosition({1.0f, 2.0f, 0.0f});
    object->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    object->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // Traced by hand: taking away the position leaves (0, 2), turning back by 90 degrees gives (2,
    // 0), and dividing by the scale of 2 gives (1, 0).
    const auto local = PhysicsPiece::ToAnchorSpace(object->transform(), {1.0f, 4.0f, 0.0f});
    EXPECT_NEAR(1.0f, local.x, 1e-5f);
    EXPECT_NEAR(0.0f, local.y, 1e-5f);
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "InverseTransformPoint"));

    // A scale of zero on one axis is enough to leave no inverse. The answer is then the zero
    // vector with an error in the log, so that no NaN reaches a joint's anchor.
    object->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    const auto refused = PhysicsPiece::ToAnchorSpace(object->transform(), {1.0f, 4.0f, 0.0f});
    EXPECT_EQ(Platform::Vector3::zero(), refused);
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error,
                       "InverseTransformPoint: One or more components of lossyScale are too close to zero, "
                       "matrix inversion may result in NaN."));
}

TEST_F(PhysicsPieceTest, SizeColourAndLayersFollowTheConfiguration) {
    auto box = MakePlate({0.0f, 0.0f}, {{0.5f, 0.0f}}, 1, true, 0.0f, {3.0f, 1.0f});
    auto collider = std::dynamic_pointer_cast<Platform::BoxCollider2D>(box->Collider);
    ASSERT_TRUE(collider);
    // The configured offset is added to the plate's size for the collider only; the sprite below
    // keeps the plain 3 by 1.
    EXPECT_NEAR(3.0f + config->RectanglePhysicsPieceBoxColliderOffset.x, collider->size().x, 1e-6f);
    EXPECT_NEAR(1.0f + config->RectanglePhysicsPieceBoxColliderOffset.y, collider->size().y, 1e-6f);
    EXPECT_FLOAT_EQ(config->RectanglePhysicsPieceBoxColliderEdgeRadius, collider->edgeRadius());
    EXPECT_EQ(Vector2(3.0f, 1.0f), box->BackgroundSpriteRenderer()->size());
    EXPECT_EQ(PhysicsPiece::PhysicsLayer, box->gameObject().layer());

    // Layer index 1 goes with the sorting layer named Piece1. The plate reports both, the sorting
    // layer's id from Layer and the plain number from LayerIndex.
    const int layerId = Platform::SortingLayer::NameToID("Piece1");
    EXPECT_EQ(layerId, box->Layer());
    EXPECT_EQ(1, box->LayerIndex());
    const auto expected = config->PhysicsPieceLayerColors.at(1);
    auto background = box->BackgroundSpriteRenderer();
    EXPECT_EQ(layerId, background->sortingLayerID());
    // Configured colours use bytes from 0 to 255 and the renderer uses 0 to 1, hence the division.
    EXPECT_NEAR(expected.r / 255.0f, background->color().r, 1e-6f);
    EXPECT_NEAR(expected.b / 255.0f, background->color().b, 1e-6f);
    auto hole = box->PhysicsPieceHoles()[0];
    // With the custom range active and both ends on the plate's own layer, the mask cuts the hole
    // into that layer and leaves plates on other layers whole.
    EXPECT_EQ(layerId, hole->HoleMask->frontSortingLayerID());
    EXPECT_EQ(layerId, hole->HoleMask->backSortingLayerID());
    EXPECT_TRUE(hole->HoleMask->isCustomRangeActive());
    EXPECT_EQ(layerId, hole->GetComponentInChildren<Platform::SpriteRenderer>()->sortingLayerID());

    // Alpha kept; an overridden colour wins.
    background->SetColor(background->color().WithAlpha(0.25f));
    box->SetOverrideLayerColor(true);
    box->SetOverriddenColor({10, 20, 30, 255});
    box->UpdateColor();
    EXPECT_NEAR(10 / 255.0f, background->color().r, 1e-6f);
    // The overriding colour has full alpha, yet the 0.25 stays. Recolouring a plate therefore
    // cannot undo a fade.
    EXPECT_FLOAT_EQ(0.25f, background->color().a);

    auto circle = MakePlate({10.0f, 0.0f}, {}, 0, false, 0.0f, {1.5f, 1.5f});
    auto round = std::dynamic_pointer_cast<Platform::CircleCollider2D>(circle->Collider);
    ASSERT_TRUE(round);
    // For a round plate the configured radius is a factor on the size, not an absolute length.
    EXPECT_FLOAT_EQ(1.5f * config->CirclePhysicsPieceRadius, round->radius());

    // A layer without a colour entry stays white rather than turning black.
    auto uncoloured = MakePlate({20.0f, 0.0f}, {}, 10);
    // Guards the premise: if the configuration gains a colour for layer 10, this test needs
    // another index.
    EXPECT_EQ(0u, config->PhysicsPieceLayerColors.count(10));
    EXPECT_FLOAT_EQ(1.0f, uncoloured->BackgroundSpriteRenderer()->color().r);
}

TEST_F(PhysicsPieceTest, TheHolesContainerIsFoundOrMadeFirst) {
    auto object = Platform::SceneObject::Create("Plate");
    // Built by hand and not with MakePlate, so that no container exists yet.
    object->AddComponent<Platform::RigidBody2D>();
    auto piece = object->AddComponent<PhysicsPiece>();
    // A child that is already there makes the sibling index below meaningful: the container must
    // go in front of it, not at the end.
    Platform::SceneObject::Create("Other", &object->transform());
    auto made = piece->HolesContainer();
    EXPECT_EQ(PhysicsPiece::HolesContainerName, made->name());
    EXPECT_EQ(0u, made->transform().GetSiblingIndex());
    EXPECT_EQ(&object->transform(), made->transform().parent());
    // A second call must find the container made before, or holes could end up spread over
    // several.
    EXPECT_EQ(made, piece->HolesContainer());
    EXPECT_TRUE(piece->PhysicsPieceHoles().empty());
}

TEST_F(PhysicsPieceTest, FadeReachesTheHolesAndADestroyedPlateLeavesTheBoard) {
    auto plate = MakePlate({0.0f, 0.0f}, {{0.5f, 0.0f}});
    bool done = false;
    // The lambda is a coroutine, so it captures nothing: captures would vanish with the temporary
    // lambda, while parameters are kept in the coroutine's own frame. The flag is a pointer to a
    // local, which is valid because the fade ends before the test does.
    [](Platform::Task<> fade, bool* flag) -> Platform::Task<> {
        co_await fade;
        *flag = true;
    }(plate->Fade(0.0f, 0.3f), &done)
                                                 .Forget();
    // A little longer than the 0.3 s fade, so the coroutine has finished when the flag is read.
    AdvanceSeconds(0.4);
    EXPECT_TRUE(done);
    for (const auto& sprite : plate->GetComponentsInChildren<Platform::SpriteRenderer>()) {
        EXPECT_FLOAT_EQ(0.0f, sprite->color().a);
    }

    Platform::Destroy(plate->gameObject());
    RunFrames(1);
    // The plate has to leave both lists when it is destroyed, without the test telling the board.
    EXPECT_TRUE(board->AllPhysicsPieces.empty());
    EXPECT_TRUE(board->ActivePhysicsPieces.empty());
}

} // namespace
