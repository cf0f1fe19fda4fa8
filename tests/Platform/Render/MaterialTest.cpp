/*
 * Checks the named values of a material and how renderers share or copy one. Setting a shared
 * material hands the same object to several renderers; the first call of material() gives that
 * renderer a copy, which it keeps until another shared material is set. Changes made through the
 * copy must not reach the other renderers.
 */
#include "Platform/Render/Material.h"
#include "Platform/Render/ParticleSystemRenderer.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class MaterialTest : public TestSupport::LoopFixture {};

TEST_F(MaterialTest, NamedValuesReadBackAndUnsetOnesReadAsNothing) {
    auto material = Material::Create("Ice");
    auto texture = Texture2D::Create("Blockers/Ice", 128, 64);
    material->SetFloat("_threshold", 0.0125f);
    material->SetInt("_ID", 2);
    material->SetTexture("_blockTex", texture);

    EXPECT_FLOAT_EQ(0.0125f, material->GetFloat("_threshold"));
    EXPECT_EQ(2, material->GetInt("_ID"));
    EXPECT_EQ(texture, material->GetTexture("_blockTex"));
    // Each kind has its own names: an int is not a float.
    EXPECT_FALSE(material->HasFloat("_ID"));
    EXPECT_FLOAT_EQ(0.0f, material->GetFloat("_missing"));
    EXPECT_EQ(0, material->GetInt("_missing"));
    EXPECT_EQ(nullptr, material->GetTexture("_missing"));
}

TEST_F(MaterialTest, ARendererCopiesTheSharedMaterialOnceAndChangesOnlyItsCopy) {
    auto shared = Material::Create("Snow");
    shared->SetFloat("_fillAmount", 1.0f);
    auto first = SceneObject::Create("First")->AddComponent<SpriteRenderer>();
    auto second = SceneObject::Create("Second")->AddComponent<SpriteRenderer>();
    // Both renderers hold the same object here, so a change to it would show on both.
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);

    auto own = first->material();
    ASSERT_NE(shared, own);
    EXPECT_EQ("Snow (Instance)", own->name());
    EXPECT_FLOAT_EQ(1.0f, own->GetFloat("_fillAmount")); // the values come along
    EXPECT_EQ(own, first->material());                   // kept, not copied again
    // The copy takes the place of the shared material, so both getters now give the same object.
    EXPECT_EQ(own, first->sharedMaterial());

    own->SetFloat("_fillAmount", 0.25f);
    EXPECT_FLOAT_EQ(1.0f, shared->GetFloat("_fillAmount"));
    EXPECT_EQ(shared, second->sharedMaterial());

    // A new shared material is copied afresh on the next use.
    auto other = Material::Create("Other");
    // Setting a material drops the earlier copy; without that, material() would go on returning
    // the instance of Snow.
    first->SetSharedMaterial(other);
    auto next = first->material();
    EXPECT_NE(own, next);
    EXPECT_NE(other, next);
    EXPECT_EQ("Other (Instance)", next->name());
}

TEST_F(MaterialTest, ARendererWithoutMaterialGetsAFreshOne) {
    auto particles = SceneObject::Create("Shards")->AddComponent<ParticleSystemRenderer>();
    ASSERT_EQ(nullptr, particles->sharedMaterial());
    // With nothing to copy, a new material is made, and it too is kept for the next call.
    auto own = particles->material();
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(own, particles->material());
}

} // namespace
