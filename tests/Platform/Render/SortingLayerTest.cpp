/*
 * Tests the global list of sorting layers: its start-up state, the lookups between id, name and
 * value, and the checks on a new list. A layer's value is its position relative to the default
 * layer, not its id. SetLayers replaces the list for the whole process, so the fixture resets it
 * after each test.
 */
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Platform::SortingLayer;

namespace {

class SortingLayerTest : public ::testing::Test {
protected:
    void TearDown() override { SortingLayer::Reset(); }

    // Flattens the list into id and name pairs, so that one comparison checks content and order
    // together.
    static std::vector<std::pair<int, std::string>> Names() {
        std::vector<std::pair<int, std::string>> names;
        for (const auto& layer : SortingLayer::layers()) {
            names.emplace_back(layer.id(), layer.name());
        }
        return names;
    }
};

} // namespace

TEST_F(SortingLayerTest, TheStartUpListHoldsOnlyTheDefaultLayer) {
    // Reset is called here as well, so the result doesn't depend on what ran earlier in the
    // process.
    SortingLayer::Reset();
    auto layers = SortingLayer::layers();
    ASSERT_EQ(1u, layers.size());
    EXPECT_EQ(0, layers[0].id());
    EXPECT_EQ("Default", layers[0].name());
    EXPECT_EQ(0, layers[0].value());
    EXPECT_TRUE(SortingLayer::IsValid(0));
}

TEST_F(SortingLayerTest, ValuesCountFromTheDefaultLayerAndLookupsGoBothWays) {
    SortingLayer::SetLayers({{5, "Background"}, {0, "Default"}, {7, "Board"}, {9, "UI"}});

    // Default is second in the list and counts as 0, so Background before it gets -1, Board 1 and
    // UI 2.
    EXPECT_EQ(-1, SortingLayer::GetLayerValueFromID(5));
    EXPECT_EQ(0, SortingLayer::GetLayerValueFromName("Default"));
    EXPECT_EQ(1, SortingLayer::GetLayerValueFromName("Board"));
    EXPECT_EQ(2, SortingLayer::GetLayerValueFromID(9));
    EXPECT_EQ(7, SortingLayer::NameToID("Board"));
    EXPECT_EQ("UI", SortingLayer::IDToName(9));
    EXPECT_TRUE(SortingLayer::IsValid(7));

    // Unknown layers: the default layer's id, the engine's unknown name, value 0.
    EXPECT_EQ(0, SortingLayer::NameToID("board")) << "names match exactly";
    EXPECT_EQ("<unknown layer>", SortingLayer::IDToName(42));
    EXPECT_EQ(0, SortingLayer::GetLayerValueFromID(42));
    // An unknown layer gets the same 0 as the default one, so IsValid is what tells them apart.
    EXPECT_EQ(0, SortingLayer::GetLayerValueFromName("Nope"));
    EXPECT_FALSE(SortingLayer::IsValid(42));
}

TEST_F(SortingLayerTest, AListWithoutTheDefaultLayerGetsItFirst) {
    SortingLayer::SetLayers({{3, "Board"}, {4, "UI"}});
    std::vector<std::pair<int, std::string>> expected{{0, "Default"}, {3, "Board"}, {4, "UI"}};
    EXPECT_EQ(expected, Names());
    // The inserted default layer takes value 0, which moves Board to 1 and UI to 2.
    EXPECT_EQ(2, SortingLayer::GetLayerValueFromID(4));
}

TEST_F(SortingLayerTest, AnInvalidListIsRefusedAndTheCurrentOneKept) {
    SortingLayer::SetLayers({{0, "Default"}, {3, "Board"}});
    // Taken before the bad lists are tried and compared after each one, so a list that was applied
    // halfway before the exception would show.
    auto before = Names();
    // The first three lists lack id 0, which is allowed by itself, as the test above shows; the
    // labelled fault is what has to be refused.
    const std::vector<std::pair<const char*, std::vector<std::pair<int, std::string>>>> cases{
        {"repeated id", {{3, "Board"}, {3, "UI"}}},
        {"repeated name", {{3, "Board"}, {4, "Board"}}},
        {"empty name", {{3, ""}}},
        {"id 0 under another name", {{0, "Base"}}},
    };
    for (const auto& [label, layers] : cases) {
        EXPECT_THROW(SortingLayer::SetLayers(layers), Platform::ArgumentException) << label;
        EXPECT_EQ(before, Names()) << label;
    }
}
