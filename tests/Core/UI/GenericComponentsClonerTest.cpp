/*
 * Builds rows of scene objects from lists of data and checks what the next call keeps, hides or
 * destroys. One builder binds each model to a cell made from a template, the other sets up one
 * view for each data item. The fixture supplies a scroll view whose container already holds a
 * header, so the tests also see that children made by others stay in place. A test sets the
 * template and container first, then passes in data and compares the container's children. The
 * last test copies a whole view and checks that copy and original do not share cells.
 */
#include "Core/UI/GenericComponentsCloner.h"

#include "Core/UI/Handlers/HandlerCollectionBase.h"
#include "Core/UI/TessorScroller/BaseModel.h"
#include "Core/UI/TessorScroller/CustomTessorScrollerCellView.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::SceneObject;

class ItemModel : public VIDazedize::UI::BaseModel {
public:
    explicit ItemModel(std::string name) : Name(std::move(name)) {}
    // Compares by name, not by address. The pointer form of dynamic_cast gives null for another
    // kind of model, so that case is unequal and does not throw.
    bool Equals(const BaseModel& other) const override {
        auto* item = dynamic_cast<const ItemModel*>(&other);
        return item && item->Name == Name;
    }
    std::string Name;
};

class ItemCell
    : public Platform::Cloneable<ItemCell, VIDazedize::UI::CustomTessorScrollerCellView<ItemModel>> {
public:
    ItemCell() = default;
    // Keeps the text of the last refresh. A cell without a model shows "", the same as one never
    // refreshed, which is how a test tells that an outside template was left alone.
    void RefreshCellView() override { shown = Model() ? Model()->Name : ""; }
    std::string shown;
};

class ItemCloner : public VIDazedize::UI::GenericComponentsCloner<ItemCell, ItemModel> {
public:
    ItemCloner() = default;
};

std::vector<std::shared_ptr<ItemModel>> Items(std::initializer_list<const char*> names) {
    std::vector<std::shared_ptr<ItemModel>> items;
    for (const char* name : names) {
        items.push_back(std::make_shared<ItemModel>(name));
    }
    return items;
}

class GenericComponentsClonerTest : public TestSupport::LoopFixture {
protected:
    // The content is 1000 high in a view of 300, which leaves 700 to scroll. If it fitted the
    // view, the scroll position tests would have nothing to move.
    void SetUp() override {
        LoopFixture::SetUp();
        view = SceneObject::Create("View");
        view->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({400, 300});
        scroll = view->AddComponent<Platform::UI::ScrollRect>();
        container = SceneObject::Create("Content", &view->transform());
        auto rect = container->AddComponent<Platform::UI::RectTransform>();
        rect->SetSizeDelta({400, 1000});
        container->AddComponent<Platform::UI::VerticalLayoutGroup>();
        scroll->SetContent(rect);
        SceneObject::Create("Header", &container->transform())->AddComponent<Platform::UI::RectTransform>();
    }

    // The parent decides which case is tested: inside the container the template serves as the
    // first cell, and with a null parent it is only a pattern to copy from.
    std::shared_ptr<ItemCell> MakeTemplate(Platform::Transform* parent) {
        auto object = SceneObject::Create("Row", parent);
        object->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({400, 80});
        return object->AddComponent<ItemCell>();
    }

    std::shared_ptr<ItemCloner> MakeCloner(const std::shared_ptr<ItemCell>& cell) {
        auto cloner = view->AddComponent<ItemCloner>();
        cloner->_templateComponent = cell;
        cloner->SetContainerSceneObject(container);
        return cloner;
    }

    // Lists the container's children in order. Destroyed objects can still be among them and are
    // skipped; hidden ones are listed, so a name here does not mean that the row is visible.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < container->transform().childCount(); ++i) {
            const auto& child = container->transform().GetChild(i)->gameObject();
            if (!child.IsDestroyed()) {
                names.push_back(child.name());
            }
        }
        return names;
    }

    std::shared_ptr<SceneObject> view;
    std::shared_ptr<Platform::UI::ScrollRect> scroll;
    std::shared_ptr<SceneObject> container;
};

// Three models need only two clones, because the template takes "a" itself. Its clones are
// numbered from "01", which gives Row, Row01, Row02.
TEST_F(GenericComponentsClonerTest, ATemplateInTheContainerIsTheFirstCell) {
    auto cell = MakeTemplate(&container->transform());
    auto cloner = MakeCloner(cell);
    cloner->SetModels(Items({"a", "b", "c"}));
    EXPECT_EQ((std::vector<std::string>{"Header", "Row", "Row01", "Row02"}), Names());
    ASSERT_EQ(3u, cloner->ClonedComponents().size());
    EXPECT_EQ(cell, cloner->ClonedComponents()[0]);
    EXPECT_EQ("a", cell->shown);
    EXPECT_EQ("c", cloner->ClonedComponents()[2]->shown);

    // Holds on to the clone so that it can still be asked whether it was destroyed after the
    // cloner has dropped it.
    auto second = cloner->ClonedComponents()[1];
    cloner->SetModels(Items({"x"}));
    EXPECT_EQ((std::vector<std::string>{"Header", "Row"}), Names());
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ("x", cell->shown);

    cloner->SetModels({});
    EXPECT_FALSE(cell->gameObject().activeSelf()); // hidden, not destroyed
    EXPECT_FALSE(cell->IsDestroyed());
    EXPECT_TRUE(cloner->ClonedComponents().empty());

    // The hidden template comes back as the first cell, so only one new clone is made and
    // numbering starts again at "01".
    cloner->SetModels(Items({"again", "two"}));
    EXPECT_TRUE(cell->gameObject().activeSelf());
    EXPECT_EQ((std::vector<std::string>{"Header", "Row", "Row01"}), Names());
}

TEST_F(GenericComponentsClonerTest, AnOutsideTemplateIsClonedForEveryCell) {
    auto cell = MakeTemplate(nullptr);
    auto cloner = MakeCloner(cell);
    cloner->SetModels(Items({"a", "b", "c"}), true);
    // The first clone takes the template's exact name, the next ones the suffixes from "01".
    EXPECT_EQ((std::vector<std::string>{"Header", "Row", "Row01", "Row02"}), Names());
    EXPECT_NE(cell, cloner->ClonedComponents()[0]);
    // The template received no model: all three went to clones, so it stays reusable as a pattern.
    EXPECT_EQ("", cell->shown);
    EXPECT_EQ("b", cloner->ClonedComponents()[1]->shown);
    // Clones take the layer of the container they are placed in.
    EXPECT_EQ(container->layer(), cloner->ClonedComponents()[1]->gameObject().layer());
}

TEST_F(GenericComponentsClonerTest, ARebuildScrollsBackToTheStart) {
    auto cell = MakeTemplate(&container->transform());
    auto cloner = MakeCloner(cell);
    // 0 is the bottom and 1 the top, so a rebuild has to move the position from 0 to 1. With the
    // flag off, further down, it must stay at 0.
    scroll->SetVerticalNormalizedPosition(0.0f);
    cloner->SetModels(Items({"a", "b"}));
    EXPECT_NEAR(1.0f, scroll->verticalNormalizedPosition(), 1e-3f);

    cloner->_shouldResetScrollRect = false;
    scroll->SetVerticalNormalizedPosition(0.0f);
    cloner->SetModels(Items({"a", "b", "c"}));
    EXPECT_NEAR(0.0f, scroll->verticalNormalizedPosition(), 1e-3f);
}

TEST_F(GenericComponentsClonerTest, ADisabledLayoutLaysOutForOneFrame) {
    auto group = container->GetComponent<Platform::UI::VerticalLayoutGroup>();
    group->SetEnabled(false);
    auto cell = MakeTemplate(&container->transform());
    auto cloner = MakeCloner(cell);
    cloner->SetModels(Items({"a", "b"}));
    // The group was off before the rebuild. It is switched on just long enough to place the new
    // cells and then returns to its former state, which takes running frames; checking straight
    // after SetModels would still find it on.
    EXPECT_TRUE(group->enabled());
    RunFrames(2);
    EXPECT_FALSE(group->enabled());
}

struct Segment {
    int value;
};

class SegmentView : public Platform::Cloneable<SegmentView> {
public:
    SegmentView() = default;
    int value = 0;
    // Starts at a value that no index in these tests reaches, so a view that was never set up
    // fails the comparison.
    std::size_t indexWhenSetUp = 99;
};

class Wheel : public VIDazedize::UI::Handlers::HandlerCollectionBase<SegmentView, Segment> {
public:
    Wheel() = default;
    // Runs before the new view joins the list, so the list's size is the view's own index: 0 for
    // the first, 1 for the second. Adding the view first would shift each index by one.
    void InitializeTemplate(const std::shared_ptr<SegmentView>& instance, const Segment& data) override {
        instance->value = data.value;
        instance->indexWhenSetUp = _instancedTemplates.size();
    }
};

TEST_F(GenericComponentsClonerTest, HandlerCollectionSpawnsOnePerItemInOrder) {
    auto segmentTemplate = SceneObject::Create("Segment")->AddComponent<SegmentView>();
    auto wheel = view->AddComponent<Wheel>();
    wheel->_template = segmentTemplate;
    wheel->_parent = &container->transform();
    wheel->Initialize({{10}, {20}, {30}});
    ASSERT_EQ(3u, wheel->InstancedTemplates().size());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(i, wheel->InstancedTemplates()[i]->indexWhenSetUp);
        // The expected values follow the input order: index 2 gives 10 * 3 = 30.
        EXPECT_EQ(static_cast<int>(10 * (i + 1)), wheel->InstancedTemplates()[i]->value);
        EXPECT_EQ(&container->transform(), wheel->InstancedTemplates()[i]->transform().parent());
    }
    auto first = wheel->InstancedTemplates()[0];
    // A second call replaces the earlier views and does not add to them.
    wheel->Initialize({{5}});
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(1u, wheel->InstancedTemplates().size());

    // Clears the stored data along with the views.
    wheel->Dispose();
    EXPECT_TRUE(wheel->InstancedTemplates().empty());
    EXPECT_TRUE(wheel->_data.empty());
}

} // namespace

namespace {

// A cloner that can be copied with its object, as a row of a virtualised list is.
class CopyableItemCloner
    : public Platform::Cloneable<CopyableItemCloner,
                                 VIDazedize::UI::GenericComponentsCloner<ItemCell, ItemModel>> {
public:
    CopyableItemCloner() = default;
};

} // namespace

// Copying the view copies its container and rows too. The copied cloner must then point at its own
// container, template and cells; if it kept the old references, giving it new models would rebuild
// the original's rows.
TEST_F(GenericComponentsClonerTest, ACopyWithItsContainerKeepsToItsOwnCells) {
    auto cell = MakeTemplate(&container->transform());
    auto cloner = view->AddComponent<CopyableItemCloner>();
    cloner->_templateComponent = cell;
    cloner->SetContainerSceneObject(container);
    cloner->SetModels(Items({"a", "b"}));

    auto copy = Platform::Instantiate(*view, nullptr, false);
    auto copied = copy->GetComponent<CopyableItemCloner>();
    ASSERT_TRUE(copied);
    // The container is the view's only child, so index 0 finds its counterpart in the copy.
    auto& copiedContainer = copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(&copiedContainer, copied->ContainerSceneObject().get());
    EXPECT_TRUE(copied->TemplateComponent()->transform().IsChildOf(copiedContainer.transform()));
    ASSERT_EQ(2u, copied->ClonedComponents().size());
    for (const auto& clone : copied->ClonedComponents()) {
        EXPECT_TRUE(clone->transform().IsChildOf(copiedContainer.transform()));
    }

    // Three models in the copy against two in the original, so a shared cell would show up as an
    // extra row or as changed text.
    copied->SetModels(Items({"x", "y", "z"}));
    EXPECT_EQ((std::vector<std::string>{"Header", "Row", "Row01"}), Names()) << "the original is untouched";
    EXPECT_EQ("a", cell->shown);
    EXPECT_EQ("z", copied->ClonedComponents()[2]->shown);
    // The fixture does not know about the copy, so the test destroys it itself.
    Platform::DestroyImmediate(copy);
}
