/*
 * Checks particle systems, sprite masks and sprite renderers through their own getters, without
 * drawing anything. Each test builds one scene object, adds the component under test and reads its
 * state back; the particle test also moves the fixture's loop time forward. The sorting layer list
 * is shared by the tests and is put back after each one.
 */
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/SpriteMask.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Color32.h"
#include "Platform/Scene/SceneObject.h"
#include "Support/LoopFixture.h"

using namespace Platform;

namespace {

class RenderComponentsTest : public TestSupport::LoopFixture {
protected:
    void TearDown() override {
        // The layer list is static, so a list set by one test would otherwise still hold in the
        // next.
        SortingLayer::Reset();
        LoopFixture::TearDown();
    }
};

TEST_F(RenderComponentsTest, ParticlesEmitAgeAndStopOnTheFrameLoop) {
    auto object = SceneObject::Create("Sparks");
    auto particles = object->AddComponent<ParticleSystem>();
    particles->main.duration = 1.0f;
    particles->main.startLifetime = 0.5f;
    particles->rateOverTime = 20.0f;
    particles->burstCount = 5;
    EXPECT_TRUE(particles->isStopped());

    particles->Play();
    EXPECT_TRUE(particles->isEmitting());
    EXPECT_EQ(5, particles->particleCount());

    AdvanceSeconds(0.25);
    // The burst is still alive; a quarter second of the rate came on top.
    EXPECT_NEAR(10, particles->particleCount(), 1);

    // This moves the time to 1.25 s. Emission ends at 1.0 s, and the last particles, with 0.5 s to
    // live, are gone by about 1.5 s, before the final check at 1.85 s.
    AdvanceSeconds(1.0);
    // A non-looping system stops emitting after its duration, then its last particles die out.
    EXPECT_FALSE(particles->isEmitting());
    AdvanceSeconds(0.6);
    EXPECT_EQ(0, particles->particleCount());
    EXPECT_TRUE(particles->isStopped());

    particles->main.loop = true;
    particles->Play();
    AdvanceSeconds(3.0);
    EXPECT_TRUE(particles->isEmitting());
    particles->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(particles->isStopped());

    // Emit() works on a stopped system but still respects the cap: 10 asked for, 3 made.
    particles->main.maxParticles = 3;
    particles->Emit(10);
    EXPECT_EQ(3, particles->particleCount());
}

TEST_F(RenderComponentsTest, MaskCutsOnlyTheLayersOfItsRange) {
    SortingLayer::SetLayers({{0, "Default"}, {11, "Plate0"}, {12, "Plate1"}, {13, "Plate2"}});
    auto object = SceneObject::Create("Hole");
    auto mask = object->AddComponent<SpriteMask>();
    EXPECT_TRUE(mask->Affects(12));

    // Both ends of the range count: 12 to 12 covers layer 12 alone, and raising the front to 13
    // adds that layer.
    mask->SetCustomRangeActive(true);
    mask->SetFrontSortingLayerID(12);
    mask->SetBackSortingLayerID(12);
    EXPECT_FALSE(mask->Affects(11));
    EXPECT_TRUE(mask->Affects(12));
    EXPECT_FALSE(mask->Affects(13));

    mask->SetFrontSortingLayerID(13);
    EXPECT_TRUE(mask->Affects(13));
    EXPECT_FALSE(mask->Affects(0));
}

TEST_F(RenderComponentsTest, SpriteDefaultsAndByteColours) {
    auto object = SceneObject::Create("Plate");
    auto sprite = object->AddComponent<SpriteRenderer>();
    EXPECT_TRUE(sprite->color() == Color::white());
    EXPECT_EQ(SortingLayer::DefaultLayerId, sprite->sortingLayerID());
    sprite->SetColor(Color32(255, 128, 0, 51).ToColor());
    EXPECT_EQ(Color32(255, 128, 0, 51), Color32::FromColor(sprite->color()));
    // Parts outside 0 to 1 are clamped, not wrapped: -1 gives 0 and 2 gives 255.
    EXPECT_EQ(Color32(0, 255, 0, 255), Color32::FromColor(Color(-1.0f, 2.0f, 0.0f, 1.0f)));
}

} // namespace
