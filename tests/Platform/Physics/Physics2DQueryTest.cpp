/*
 * Puts point, circle and ray queries to one small board, built anew for each test, and checks
 * which colliders answer and in what order. Overlaps come lowest z first and rays nearest first,
 * while a ray without direction falls back to the overlap order. Layer masks, the trigger switch
 * and the state of a body, collider or object decide who is left out. No test here runs a step, so
 * the queries themselves have to pick up whatever was just created, moved or switched.
 */
#include "PhysicsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace Platform;
using namespace PhysicsTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The order of the colliders is kept, so comparing the names checks the sorting as well as the
// members.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Collider2D>>& colliders) {
    std::vector<std::string> names;
    for (const auto& collider : colliders) {
        names.push_back(collider->gameObject().name());
    }
    return names;
}

// A mask has one bit per layer: Layer(8) is 256, and ~Layer(8) is every layer but that one.
constexpr int Layer(int layer) {
    return 1 << layer;
}

// A small board: a plate-layer box and circle over the origin at different depths, a trigger to the
// right, something on the ignore-raycast layer, and a plate on a body.
class Physics2DQueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        auto box = SceneObject::Create("Box");
        box->SetLayer(8);
        box->transform().SetPosition({0.0f, 0.0f, 0.0f});
        // No size is set: the expected values count on the default 1 by 1 box, with its faces half
        // a unit from the centre.
        box->AddComponent<BoxCollider2D>();
        // Box, Circle and Front are made in that order but stand at z 0, 1 and -1, so an answer in
        // order of creation cannot pass for one sorted by z.
        MakeCircle("Circle", {0.0f, 0.0f}, 0.5f, 0, 1.0f);
        MakeCircle("Front", {0.0f, 0.0f}, 0.25f, 0, -1.0f);
        MakeCircle("Trigger", {3.0f, 0.0f}, 0.5f, 9)->SetIsTrigger(true);
        MakeCircle("Hidden", {-3.0f, 0.0f}, 0.5f, 2);
        plate = MakePlate("Plate", {6.0f, 0.0f}, {1.0f, 1.0f});
        // At z 0.5 the plate lies behind the trigger at z 0, which settles their order when one
        // circle reaches both.
        plate.transform().SetPosition({6.0f, 0.0f, 0.5f});
        plate.body->SetBodyType(RigidbodyType2D::Kinematic);
    }

    Plate plate;
};

struct OverlapCase {
    const char* name;
    Vector2 point;
    float radius; // 0: a point query
    int layerMask;
    // In the order the query must give them. When it is empty, the single-result form has to
    // return null.
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class Overlaps : public Physics2DQueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlaps, FindTheCollidersOnTheMaskLowestZFirst) {
    const auto& c = GetParam();
    auto found = c.radius > 0 ? Physics2D::OverlapCircleAll(c.point, c.radius, c.layerMask)
                              : Physics2D::OverlapPointAll(c.point, c.layerMask);
    EXPECT_THAT(Names(found), ElementsAreArray(c.expected));
    // The single-result form must agree with the first entry of the list form for the same
    // arguments.
    auto first = c.radius > 0 ? Physics2D::OverlapCircle(c.point, c.radius, c.layerMask)
                              : Physics2D::OverlapPoint(c.point, c.layerMask);
    if (c.expected.empty()) {
        EXPECT_EQ(nullptr, first);
    } else {
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(c.expected.front(), first->gameObject().name());
    }
}

// The box corner case works because (0.45, 0.45) is about 0.64 from the origin, outside both
// circles, yet within the box's half size of 0.5. For the circle at x = 0.8, radius 0.31 reaches
// 0.49, past the face at 0.5; 0.295 leaves a gap of 0.005, under the contact offset; 0.285 leaves
// 0.015 and misses. The last circle spans 3.4 to 5.6, just over the trigger's edge at 3.5 and the
// plate's at 5.5.
INSTANTIATE_TEST_SUITE_P(
    Board, Overlaps,
    ::testing::Values(
        OverlapCase{"EverythingAtTheOrigin", {0, 0}, 0, Physics2D::AllLayers, {"Front", "Box", "Circle"}},
        OverlapCase{"OnlyThePlateLayer", {0, 0}, 0, Layer(8), {"Box"}},
        OverlapCase{"AllButThePlateLayer", {0, 0}, 0, ~Layer(8), {"Front", "Circle"}},
        OverlapCase{"NoLayers", {0, 0}, 0, 0, {}},
        OverlapCase{"BoxCornerOutsideTheCircles", {0.45f, 0.45f}, 0, Physics2D::AllLayers, {"Box"}},
        OverlapCase{"TriggersCount", {3.2f, 0}, 0, Physics2D::AllLayers, {"Trigger"}},
        OverlapCase{"IgnoreRaycastLayerLeftOutByDefault", {-3, 0}, 0, Physics2D::DefaultRaycastLayers, {}},
        OverlapCase{"IgnoreRaycastLayerAskedFor", {-3, 0}, 0, Layer(2), {"Hidden"}},
        OverlapCase{"ABodysCollider", {6.4f, 0.4f}, 0, Physics2D::AllLayers, {"Plate"}},
        OverlapCase{"EmptySpace", {1.5f, 1.5f}, 0, Physics2D::AllLayers, {}},
        OverlapCase{"CircleReachingTheBoxFace", {0.8f, 0}, 0.31f, Layer(8), {"Box"}},
        // Circle queries reach boxes a contact offset (0.01) early.
        OverlapCase{"CircleWithinTheContactOffset", {0.8f, 0}, 0.295f, Layer(8), {"Box"}},
        OverlapCase{"CircleShortOfTheContactOffset", {0.8f, 0}, 0.285f, Layer(8), {}},
        OverlapCase{
            "CircleOverTheTriggerAndPlate", {4.5f, 0}, 1.1f, Physics2D::AllLayers, {"Trigger", "Plate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DQueryTest, TriggersCanBeLeftOut) {
    // The switch is shared by all queries; the fixture's Reset puts it back to its default around
    // each test.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(nullptr, Physics2D::OverlapPoint({3.0f, 0.0f}));
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_NE(nullptr, Physics2D::OverlapPoint({3.0f, 0.0f}));
}

TEST_F(Physics2DQueryTest, NonAllocFormsFillTheBufferAndStopThere) {
    for (int i = 0; i < 12; ++i) {
        MakeCircle("Stack" + std::to_string(i), {10.0f, 0.0f}, 1.0f, 4, static_cast<float>(i));
    }
    std::array<std::shared_ptr<Collider2D>, 10> buffer;
    // Twelve circles match but the buffer holds ten, so the count is the number written, not the
    // number there are. With room for 100, the same stack gives 12.
    EXPECT_EQ(10, Physics2D::OverlapCircleNonAlloc({10.0f, 0.0f}, 0.5f, buffer, Layer(4)));
    EXPECT_EQ("Stack0", buffer[0]->gameObject().name());
    EXPECT_EQ("Stack9", buffer[9]->gameObject().name());
    EXPECT_EQ(10, Physics2D::OverlapPointNonAlloc({10.0f, 0.0f}, buffer, Layer(4)));
    std::array<std::shared_ptr<Collider2D>, 100> large;
    EXPECT_EQ(12, Physics2D::OverlapPointNonAlloc({10.0f, 0.0f}, large, Layer(4)));
    EXPECT_EQ(0, Physics2D::OverlapPointNonAlloc({10.0f, 0.0f}, large, Layer(5)));
}

TEST_F(Physics2DQueryTest, CollidersOutOfTheWorldAreNotFound) {
    auto probe = [] { return Names(Physics2D::OverlapPointAll({6.0f, 0.0f})); };
    ASSERT_THAT(probe(), ElementsAre("Plate"));
    // Each switch is turned back on before the next goes off, so an empty answer has one cause;
    // the last probe shows that the plate came back from all three.
    plate.body->SetSimulated(false);
    EXPECT_TRUE(probe().empty());
    plate.body->SetSimulated(true);
    plate.collider->SetEnabled(false);
    EXPECT_TRUE(probe().empty());
    plate.collider->SetEnabled(true);
    plate.object->SetActive(false);
    EXPECT_TRUE(probe().empty());
    plate.object->SetActive(true);
    EXPECT_THAT(probe(), ElementsAre("Plate"));
}

TEST_F(Physics2DQueryTest, QueriesSeeTransformMovesAtOnce) {
    auto trigger = Physics2D::OverlapPoint({3.0f, 0.0f});
    ASSERT_NE(nullptr, trigger);
    trigger->transform().SetPosition({3.0f, 5.0f, 0.0f});
    EXPECT_EQ(nullptr, Physics2D::OverlapPoint({3.0f, 0.0f}));
    EXPECT_EQ(trigger, Physics2D::OverlapPoint({3.0f, 5.0f}));
    plate.transform().SetPosition({6.0f, 5.0f, 0.0f});
    EXPECT_EQ(plate.collider, Physics2D::OverlapPoint({6.0f, 5.0f}));
    // The body reports the new height too, although no step has run since the move.
    EXPECT_NEAR(plate.body->position().y, 5.0f, 1e-6f);
}

TEST_F(Physics2DQueryTest, AZeroDirectionRayIsAPointQuery) {
    std::array<RaycastHit2D, 100> hits;
    // Every hit has distance 0, which leaves nothing to sort by along a ray, so the order is by z:
    // -1, 0, 1.
    int count = Physics2D::RaycastNonAlloc({0.0f, 0.0f}, Vector2::zero(), hits);
    ASSERT_EQ(3, count);
    EXPECT_EQ("Front", hits[0].collider->gameObject().name());
    EXPECT_EQ("Box", hits[1].collider->gameObject().name());
    EXPECT_EQ("Circle", hits[2].collider->gameObject().name());
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(0.0f, hits[i].distance);
    }
    EXPECT_FALSE(Physics2D::Raycast({1.5f, 1.5f}, Vector2::zero()));
    auto hit = Physics2D::Raycast({6.2f, 0.0f}, Vector2::zero());
    ASSERT_TRUE(hit);
    EXPECT_EQ(plate.body, hit.rigidbody());
    EXPECT_EQ(&plate.transform(), hit.transform());
}

TEST_F(Physics2DQueryTest, RaysReportHitsNearestFirst) {
    std::array<RaycastHit2D, 10> hits;
    // Along y = 0.1: the box face at x = -0.5, then the circles where that line enters them.
    int count = Physics2D::RaycastNonAlloc({-1.5f, 0.1f}, {1.0f, 0.0f}, hits, 10.0f, Physics2D::AllLayers);
    // Hidden is on the mask but ends at x = -2.5, behind the start of the ray at -1.5, so it is
    // not among the five.
    ASSERT_EQ(5, count);
    EXPECT_EQ("Box", hits[0].collider->gameObject().name());
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_EQ("Circle", hits[1].collider->gameObject().name());
    // At height 0.1 a circle of radius 0.5 is entered at x = -sqrt(0.25 - 0.01), which is 1.5 -
    // 0.49 = 1.01 from the start. For Front, with radius 0.25, the root is of 0.0625 - 0.01.
    EXPECT_NEAR(hits[1].distance, 1.5f - std::sqrt(0.24f), 1e-4f);
    EXPECT_EQ("Front", hits[2].collider->gameObject().name());
    EXPECT_NEAR(hits[2].distance, 1.5f - std::sqrt(0.0525f), 1e-4f);
    EXPECT_EQ("Trigger", hits[3].collider->gameObject().name());
    EXPECT_EQ("Plate", hits[4].collider->gameObject().name());
    // The plate's near face is at 5.5, so 5.5 + 1.5 = 7, and the fraction is 7 of the ray's length
    // of 10.
    EXPECT_NEAR(hits[4].distance, 7.0f, 1e-3f);
    EXPECT_NEAR(hits[4].fraction, 0.7f, 1e-4f);

    // Short of the plate, and only the plate layer.
    EXPECT_EQ(4, Physics2D::RaycastNonAlloc({-1.5f, 0.1f}, {1.0f, 0.0f}, hits, 6.0f, Physics2D::AllLayers));
    EXPECT_EQ(1, Physics2D::RaycastNonAlloc({-1.5f, 0.1f}, {1.0f, 0.0f}, hits, 10.0f, Layer(8)));

    // Started inside, the box is hit at once at the origin.
    auto inside = Physics2D::Raycast({0.2f, 0.2f}, {0.0f, 1.0f}, 5.0f, Layer(8));
    ASSERT_TRUE(inside);
    EXPECT_EQ(0.0f, inside.distance);
    EXPECT_NEAR(inside.point.y, 0.2f, 1e-6f);
}

} // namespace
