/*
 * Checks the plain value conversions of CustomGameUtils and its off-screen test for colliders. The
 * conversions are pure calls, while the off-screen test needs a scene object with a real box
 * collider, hence the loop fixture.
 */
#include "Scripts/Gameplay/CustomGameUtils.h"

#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/LoopFixture.h"

#include <cmath>

using namespace Platform;
using namespace ZiBPlatform::Gameplay;

namespace {

class CustomGameUtilsTest : public TestSupport::LoopFixture {};

TEST_F(CustomGameUtilsTest, Conversions) {
    // Inputs with more decimals come back rounded to four, so 1.23456 gives 1.2346; z has no place
    // in the two-part result.
    auto local = CustomGameUtils::ToLocalVector2(Vector3{1.23456f, 3.0f, 7.0f});
    EXPECT_FLOAT_EQ(1.2346f, local.X);
    EXPECT_FLOAT_EQ(3.0f, local.Y);
    // A scale gets z = 1 so that depth is left unscaled, while a position gets z = 0.
    auto scale = CustomGameUtils::ToVector3Scale(LocalVector2(2, 0.5f));
    EXPECT_FLOAT_EQ(2, scale.x);
    EXPECT_FLOAT_EQ(0.5f, scale.y);
    EXPECT_FLOAT_EQ(1, scale.z);
    EXPECT_FLOAT_EQ(0, CustomGameUtils::ToVector3(LocalVector2(2, 0.5f)).z);
    auto euler = CustomGameUtils::ToLocalVector3(Vector3{0, 0, 45.123456f});
    EXPECT_FLOAT_EQ(45.1235f, euler.Z);
    EXPECT_FLOAT_EQ(45.1235f, CustomGameUtils::ToVector3(euler).z);
    EXPECT_EQ(Color32(1, 2, 3, 4),
              CustomGameUtils::ToColor32(CustomGameUtils::ToLocalColor32(Color32(1, 2, 3, 4))));
}

TEST_F(CustomGameUtilsTest, OffScreenTestCountsTouchingEdgesAsOutside) {
    auto object = SceneObject::Create("Plate");
    auto box = object->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    Rect screen(-5, -10, 10, 20); // x from -5 to 5, y from -10 to 10
    struct Case {
        Vector3 position;
        bool outside;
    };
    // The box reaches 1 unit from its centre: at x = -6 it spans -7 to -5 and only touches the
    // edge, at -5.9 it ends at -4.9 and overlaps.
    const Case cases[] = {
        {{0, 0, 0}, false},     // inside
        {{-6, 0, 0}, true},     // bounds end exactly on the left edge
        {{-5.9f, 0, 0}, false}, // overlapping the left edge
        {{6, 0, 0}, true},      // starts exactly on the right edge
        {{0, -11, 0}, true},    // below, touching
        {{0, -15, 0}, true},    // far below
        {{0, 10.5f, 0}, false}, // half over the top
    };
    for (const auto& c : cases) {
        object->transform().SetPosition(c.position);
        EXPECT_EQ(c.outside, CustomGameUtils::IsColliderOutsideScreen(*box, screen))
            << c.position.x << "," << c.position.y;
    }
}

} // namespace
