/*
 * Checks the gameplay configuration in three ways: the radii derived from the placement
 * percentage, the contents of the packaged asset, and the refusal of malformed JSON. Loaded
 * configurations and the sorting layer table are static state shared by the tests, so the fixture
 * unloads and resets both after each one. The first test works on local objects and loads nothing;
 * the other two go through LoadPackaged and FromJson.
 */
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include "Platform/Json/JsonException.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace ZiBPlatform::Gameplay;
using Platform::SortingLayer;

namespace {

class ZibGameplayLocalConfigurationTest : public ::testing::Test {
protected:
    void TearDown() override {
        Platform::ScriptableObject::UnloadAll();
        SortingLayer::Reset();
    }
};

// With hole radius r and percentage p, the detect radius is r * (1 - p) and the snap distance 2 *
// r * p. For p 0.25 and r 0.4 that gives 0.3 and 0.2; p 0 leaves the whole radius for detection
// and a snap distance of 0.
TEST_F(ZibGameplayLocalConfigurationTest, PlacementPercentageDerivesTheRadii) {
    struct Case {
        float p, real, detect, snap;
    };
    for (const auto& c :
         {Case{0.25f, 0.4f, 0.3f, 0.2f}, Case{0.0f, 0.4f, 0.4f, 0.0f}, Case{0.5f, 0.2f, 0.1f, 0.2f}}) {
        ZibGameplayLocalConfiguration config;
        // The real radius has to be set before the percentage, because the setter derives the
        // other two values from it.
        config.GameboardHoleRealRadius = c.real;
        config.SetGameboardHolePlacementPercentage(c.p);
        EXPECT_FLOAT_EQ(c.p, config.GameboardHolePlacementPercentage());
        EXPECT_FLOAT_EQ(c.detect, config.GameboardHolePhysicsPieceDetectRadius);
        EXPECT_FLOAT_EQ(c.snap, config.PhysicsPieceHoleSnapDistance);
        EXPECT_FLOAT_EQ(c.detect - ZibGameplayLocalConfiguration::DefaultContactOffset,
                        config.RealGameboardHolePhysicsPieceDetectRadius());
    }
}

TEST_F(ZibGameplayLocalConfigurationTest, ThePackagedAssetLoadsAsTheOneInstance) {
    TestSupport::LogCapture log;
    auto config = ZibGameplayLocalConfiguration::LoadPackaged();
    EXPECT_EQ(config, ZibGameplayLocalConfiguration::Instance());
    EXPECT_TRUE(log.Empty()) << log.Dump();

    // Plate layer n draws n sorting layers after the first plate layer, and each of them has a colour.
    int first = SortingLayer::GetLayerValueFromID(config->FirstPhysicsPieceSortingLayer);
    auto layers = SortingLayer::layers();
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE(index);
        ASSERT_LT(static_cast<size_t>(first + index), layers.size());
        EXPECT_EQ("Piece" + std::to_string(index), layers[first + index].name());
        ASSERT_TRUE(config->PhysicsPieceLayerColors.contains(index));
        EXPECT_EQ(255, config->PhysicsPieceLayerColors.at(index).a);
    }
    EXPECT_EQ(SortingLayer::NameToID("UI Screen"), config->DefaultUIScreenSortingLayer);
    // The popup dimmer draws over the screens and the covered popups (moved to "UI Toast"), and under the
    // popup in focus, which must stay tappable.
    EXPECT_LT(SortingLayer::GetLayerValueFromName("UI Screen"),
              SortingLayer::GetLayerValueFromName("UI Toast"));
    EXPECT_LT(SortingLayer::GetLayerValueFromName("UI Toast"),
              SortingLayer::GetLayerValueFromName("PopupsBlocker"));
    EXPECT_LT(SortingLayer::GetLayerValueFromName("PopupsBlocker"),
              SortingLayer::GetLayerValueFromName("UI Popups"));
    EXPECT_NE(0, config->PhysicsPieceLayerMask);
    // The two masks share no bit, so no layer counts both as a piece and as a blocker.
    EXPECT_EQ(0, config->PhysicsPieceLayerMask & config->PhysicsPieceBlockersLayerMask);
    // Holds only while the detect radius is larger than the contact offset taken off it.
    EXPECT_GT(config->RealGameboardHolePhysicsPieceDetectRadius(), 0.0f);
    EXPECT_GT(config->PhysicsPieceHoleSnapDistance, 0.0f);
    ASSERT_NE(nullptr, config->HighlightedPhysicsPieceMaterial);
    EXPECT_NE(config->HighlightedPhysicsPieceMaterial->name(), config->DisabledPhysicsPieceMaterial->name());
    EXPECT_TRUE(config->FreezePhysicsPiecesBehindIceBlockers);

    // Loading again replaces it rather than leaving two.
    auto again = ZibGameplayLocalConfiguration::LoadPackaged();
    EXPECT_EQ(1u, Platform::ScriptableObject::FindObjectsOfTypeAll<ZibGameplayLocalConfiguration>().size());
}

TEST_F(ZibGameplayLocalConfigurationTest, ABadAssetIsRefusedAndLeavesTheSortingLayers) {
    // Kept is a marker: the first three texts carry a well-formed first layer of their own, so
    // finding id 5 after each refusal shows that a rejected asset has not replaced the layer
    // table.
    SortingLayer::SetLayers({{0, "Default"}, {5, "Kept"}});
    // Each text breaks a different rule: a layer name not in the list, a colour channel above 255,
    // a repeated id, text where a number belongs, and an array at the top.
    const char* bad[] = {
        R"({"SortingLayers":[{"Id":1,"Name":"A"}],"FirstPhysicsPieceSortingLayer":"Missing"})",
        R"({"SortingLayers":[{"Id":1,"Name":"A"}],"PhysicsPieceLayerColors":{"0":{"r":300}}})",
        R"({"SortingLayers":[{"Id":1,"Name":"A"},{"Id":1,"Name":"B"}]})",
        R"({"GameboardHoleRealRadius":"wide"})",
        R"([1,2])",
    };
    for (const char* text : bad) {
        EXPECT_ANY_THROW(ZibGameplayLocalConfiguration::FromJson(text)) << text;
        EXPECT_EQ(5, SortingLayer::NameToID("Kept")) << text;
    }
    // Without a loaded asset the instance is absent, with an error line.
    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, ZibGameplayLocalConfiguration::Instance());
    EXPECT_EQ(1u, log.Count(Platform::LogType::Error, "No asset of type \"ZibGameplayLocalConfiguration\""));
}

} // namespace
