/*
 * Clones scene objects with Instantiate and checks what the copy takes over and what it starts
 * anew. Settings come along, for child objects too. Running state does not: a copied particle
 * system has no particles and begins its own cycle. References depend on their target: a camera
 * inside the cloned object is swapped for its counterpart in the copy, one outside stays the same.
 * After cloning, the original is checked again, because it must be left as it was.
 */
#include "Platform/Render/AdditionalCameraData.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class RenderCloneTest : public TestSupport::LoopFixture {};

TEST_F(RenderCloneTest, ASpriteCopyDrawsTheSameWayButMakesItsOwnMaterialInstance) {
    auto plate = SceneObject::Create("Plate");
    auto sprite = plate->AddComponent<SpriteRenderer>();
    sprite->SetSprite("plate_blue");
    sprite->SetColor(Color(0.5f, 0.25f, 1.0f, 0.75f));
    sprite->SetSortingOrder(3);
    sprite->SetFlipX(true);
    sprite->SetDrawMode(SpriteDrawMode::Sliced);
    sprite->SetSize({2, 3});
    sprite->SetSharedMaterial(Material::Create("Disabled"));
    // Gives the original its own instance with a value that differs from the shared material, so
    // the copy can be seen to start from the instance.
    auto own = sprite->material();
    own->SetFloat("_threshold", 0.5f);
    auto label = SceneObject::Create("Label", &plate->transform())->AddComponent<TextLabel>();
    label->SetText("12");
    label->SetFontSize(0.8f);

    auto copy = Instantiate(*plate);
    ASSERT_NE(copy, nullptr);
    auto copied = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sprite(), "plate_blue");
    EXPECT_EQ(copied->color(), Color(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_EQ(copied->sortingOrder(), 3);
    EXPECT_TRUE(copied->flipX());
    EXPECT_EQ(copied->drawMode(), SpriteDrawMode::Sliced);
    EXPECT_EQ(copied->size(), Vector2(2, 3));
    auto copiedLabel = copy->transform().GetChild(0)->gameObject().GetComponent<TextLabel>();
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_EQ(copiedLabel->text(), "12");
    EXPECT_FLOAT_EQ(copiedLabel->fontSize(), 0.8f);

    // Has to be checked before material() is called on the copy, since that call swaps the shared
    // object for a new instance.
    EXPECT_EQ(copied->sharedMaterial(), own) << "drawn with the original's material as it is";
    auto copyOwn = copied->material();
    EXPECT_NE(copyOwn, own) << "asking for its own material gives the copy an instance of its own";
    EXPECT_FLOAT_EQ(copyOwn->GetFloat("_threshold"), 0.5f);
    // Changing the copy's instance must leave the original's value at 0.5, which shows that the
    // two are separate objects.
    copyOwn->SetFloat("_threshold", 1.0f);
    EXPECT_FLOAT_EQ(sprite->material()->GetFloat("_threshold"), 0.5f);
    EXPECT_EQ(sprite->material(), own);
}

TEST_F(RenderCloneTest, AParticleCopyStartsWithoutParticlesAndPlaysOnAwakeAsANewSystem) {
    auto burst = SceneObject::Create("Burst");
    auto particles = burst->AddComponent<ParticleSystem>();
    particles->main.duration = 2.0f;
    particles->main.loop = true;
    particles->main.startLifetime = 3.0f;
    particles->rateOverTime = 20.0f;
    particles->burstCount = 4;
    particles->Play();
    particles->Emit(5);
    RunFrames(3);
    // Without live particles here, the copy's count of zero would prove nothing.
    ASSERT_GT(particles->particleCount(), 0);
    int before = particles->particleCount();

    auto copy = Instantiate(*burst)->GetComponent<ParticleSystem>();
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_FALSE(copy->isPlaying()) << "playOnAwake is off";
    EXPECT_FLOAT_EQ(copy->main.duration, 2.0f);
    EXPECT_TRUE(copy->main.loop);
    EXPECT_FLOAT_EQ(copy->main.startLifetime, 3.0f);
    EXPECT_FLOAT_EQ(copy->rateOverTime, 20.0f);
    EXPECT_EQ(copy->burstCount, 4);
    // No frame has run since the count was taken, so a difference could come from the cloning
    // alone.
    EXPECT_EQ(particles->particleCount(), before) << "the original goes on as it was";
    EXPECT_TRUE(particles->isEmitting());

    // Set on the original and carried over by the clone, which then starts by itself. Its time is
    // read before a frame runs, so it must be exactly zero.
    particles->main.playOnAwake = true;
    auto playing = Instantiate(*burst)->GetComponent<ParticleSystem>();
    EXPECT_TRUE(playing->isEmitting());
    EXPECT_FLOAT_EQ(playing->time(), 0.0f) << "from the start of a cycle, not where the original is";
}

TEST_F(RenderCloneTest, ACameraStackKeepsOutsideCamerasAndTakesTheCopysOwn) {
    auto rig = SceneObject::Create("Rig");
    auto mainCamera = rig->AddComponent<Camera>();
    mainCamera->SetOrthographicSize(7.5f);
    auto data = rig->AddComponent<AdditionalCameraData>();
    data->SetRenderPostProcessing(true);
    // This camera is a child of the rig and is cloned with it; the UI camera below stands outside
    // and is not.
    auto overlay = SceneObject::Create("Overlay", &rig->transform())->AddComponent<Camera>();
    auto ui = SceneObject::Create("UI Camera")->AddComponent<Camera>();
    data->AddToCameraStack(overlay);
    data->AddToCameraStack(ui);

    auto copy = Instantiate(*rig);
    auto copiedData = copy->GetComponent<AdditionalCameraData>();
    auto copiedOverlay = copy->transform().GetChild(0)->gameObject().GetComponent<Camera>();
    EXPECT_TRUE(copiedData->renderPostProcessing());
    EXPECT_FLOAT_EQ(copy->GetComponent<Camera>()->orthographicSize(), 7.5f);
    auto stack = copiedData->cameraStack();
    ASSERT_EQ(stack.size(), 2u);
    // The order of the stack is kept: first the copy's own overlay, then the very same UI camera
    // that the original uses.
    EXPECT_EQ(stack[0], copiedOverlay);
    EXPECT_EQ(stack[1], ui);
    // Swapping the reference in the copy must not reach back into the original's stack.
    EXPECT_EQ(data->cameraStack()[0], overlay);
}

} // namespace
