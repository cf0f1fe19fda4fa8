/*
 * Checks the life of a UI element and its DTO: how ids are given and copied, what an element
 * reports without data, and how often closing disposes it. Most cases work on bare objects. The
 * last one goes through a manager, where a push needs a frame to load and destruction is checked a
 * frame after the close.
 */
#include "Core/Managers/UI/UITestFamily.h"

#include <gtest/gtest.h>

using namespace UITests;

namespace {

class UIElementModelTest : public UIFixture {};

TEST_F(UIElementModelTest, DTOIdsFollowCreationAndCopyFromTakesIdAndContext) {
    auto a = std::make_shared<TestDTO>();
    auto b = std::make_shared<TestDTO>();
    auto c = std::make_shared<TestDTO>();
    // The step of one holds because the three DTOs are made back to back; another DTO created in
    // between would use up an id.
    EXPECT_EQ(a->UniqueID() + 1, b->UniqueID());
    EXPECT_EQ(b->UniqueID() + 1, c->UniqueID());
    a->ContextId = "WeeklyLeague";
    c->CopyFrom(*a);
    EXPECT_EQ(a->UniqueID(), c->UniqueID());
    EXPECT_EQ("WeeklyLeague", c->ContextId);
    EXPECT_EQ(nullptr, UIElementDTO().UIElementDisplayCondition());
}

TEST_F(UIElementModelTest, AnElementWithoutManagerOrDTOHasNoIdentityAndClosesOnlyOnce) {
    auto object = Platform::SceneObject::Create("Loose");
    auto element = object->AddComponent<TestElement>();
    EXPECT_EQ(-1, element->UniqueID());
    EXPECT_EQ("", element->ContextId());
    EXPECT_EQ(0, element->PriorityLayer());

    element->CloseUIElement();
    EXPECT_EQ(0, element->DisposeCount) << "never initialised";

    // The wrong argument type leaves dto() null, yet the element now counts as initialised, so the
    // next close disposes it and the one after does nothing.
    element->Initialize(Platform::Args::Of(std::string("not a DTO")));
    EXPECT_EQ(nullptr, element->dto());
    element->CloseUIElement();
    element->CloseUIElement();
    EXPECT_EQ(1, element->DisposeCount);
    EXPECT_TRUE(element->IsOn()) << "without a manager nothing pops it";
    // Without a manager focus stays untouched.
    element->OnGainFocus();
    EXPECT_FALSE(element->InFocus());
}

TEST_F(UIElementModelTest, ClosingThroughTheManagerPopsAndDisposesOnce) {
    RegisterTestTemplate("AlphaPopup");
    MakeManager();
    PushPopup("AlphaPopup");
    RunFrames(1);
    auto element = Showing("AlphaPopup");
    ASSERT_NE(nullptr, element);
    element->CloseUIElement();
    element->CloseUIElement();
    EXPECT_FALSE(element->IsOn());
    EXPECT_FALSE(element->IsInitialised());
    EXPECT_EQ(1, element->DisposeCount);
    RunFrames(1);
    EXPECT_TRUE(element->IsDestroyed());
    EXPECT_TRUE(manager->InstantiatedElements().empty());
}

} // namespace
