/*
 * Checks what Instantiate carries over when it copies UI objects. Settings are copied, and
 * references to components inside the copied tree must point to their counterparts in the copy,
 * while listeners added at run time stay with the original. Each test builds and wires an original
 * under the canvas, copies it, then acts on one of the two and looks at both. A shared trace of
 * strings records which listeners answered and in what order.
 */
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Scrollbar.h"
#include "UITestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace UITest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Owns listeners from outside or inside a copied tree.
struct Panel : Cloneable<Panel> {
    // Points to a list owned elsewhere and must be set before OnClose runs, which uses it
    // unchecked.
    std::vector<std::string>* trace = nullptr;
    void OnClose() { trace->push_back("close"); }
};

class UICloneTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Canvas");
    }

    std::shared_ptr<Canvas> canvas;
    // Filled by the listeners. A test that looks at several presses clears it in between.
    std::vector<std::string> trace;
};

TEST_F(UICloneTest, AButtonCopyKeepsTheTemplatesWiringAndItsOwnGraphicButNotRunTimeListeners) {
    auto rect = MakeScreenRect("Close", RectOf(canvas), {10, 20, 80, 40});
    auto image = rect->gameObject().AddComponent<Image>();
    image->SetSprite("btn_close");
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0.25f);
    auto button = rect->gameObject().AddComponent<Button>();
    // The graphic sits on the same object as the button, so the copy has to point to its own
    // Image.
    button->SetTargetGraphic(image);
    ColorBlock colors;
    colors.pressedColor = Color(1, 0, 0, 1);
    button->SetColors(colors);
    // Created outside the button's tree, so it is not copied, and the copied button's listener can
    // go on referring to this one.
    auto screen = SceneObject::Create("Screen")->AddComponent<Panel>();
    screen->trace = &trace;
    button->onClick().AddPersistentListener(UIEvent<>::Listener::Bind(screen.get(), &Panel::OnClose));
    // A run-time listener is a plain closure, here holding the fixture; the copy must not take it.
    button->onClick().AddListener([this] { trace.push_back("original only"); });
    PointerEventData press;
    // Leaves the original pressed while it is copied, to show that the momentary state is not
    // copied with the settings.
    button->OnPointerDown(press);

    auto copy = Instantiate(*rect->gameObjectPtr(), &RectOf(canvas)->transform());
    // Instantiate returns null when it refuses a copy, so this has to stop the test before the
    // copy is used; the log tells the reason.
    ASSERT_NE(copy, nullptr) << Log().Dump();
    auto copiedButton = copy->GetComponent<Button>();
    auto copiedImage = copy->GetComponent<Image>();
    auto copiedRect = RectTransform::Of(*copy);
    // Had the reference been copied as it was, the copy would tint the original's image.
    EXPECT_EQ(copiedButton->targetGraphic(), copiedImage);
    EXPECT_EQ(copiedButton->colors().pressedColor, Color(1, 0, 0, 1));
    EXPECT_EQ(copiedButton->currentSelectionState(), SelectionState::Normal) << "a copy is not held down";
    EXPECT_EQ(copiedImage->sprite(), "btn_close");
    EXPECT_EQ(copiedImage->type(), ImageType::Filled);
    EXPECT_FLOAT_EQ(copiedImage->fillAmount(), 0.25f);
    EXPECT_EQ(copiedRect->sizeDelta(), Vector2(80, 40));
    // The copy hangs under the same parent as the original, so the same anchored position applies
    // to it.
    EXPECT_EQ(copiedRect->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(copiedRect->pivot(), Vector2::zero());
    EXPECT_EQ(copiedButton->onClick().GetRuntimeListenerCount(), 0u);

    copiedButton->Press();
    EXPECT_THAT(trace, ElementsAre("close")) << "the persistent listener outside the copy still answers";
    trace.clear();
    button->Press();
    // The original still has both listeners, and the persistent one answers first.
    EXPECT_THAT(trace, ElementsAre("close", "original only"));
}

TEST_F(UICloneTest, APersistentListenerInsideTheCopyRefusesItRatherThanCallTheOriginal) {
    auto popup = MakeRect("Popup", RectOf(canvas));
    // The listener's target now lies inside the tree to be copied. A copied button that kept it
    // would close the original popup, not its own.
    auto screen = popup->gameObject().AddComponent<Panel>();
    screen->trace = &trace;
    auto close = MakeRect("Close", popup);
    auto button = close->gameObject().AddComponent<Button>();
    button->onClick().AddPersistentListener(UIEvent<>::Listener::Bind(screen.get(), &Panel::OnClose));
    // A frame passes before the count is taken and again before it is compared, so both counts are
    // read in the same state.
    RunFrames(1);
    std::size_t registered = Scene::Active().registeredCount();

    EXPECT_EQ(Instantiate(popup->gameObject(), &RectOf(canvas)->transform()), nullptr);
    // The error must name both the component type and the event, so that the listener in question
    // can be found.
    EXPECT_TRUE(Log().Contains(LogType::Error, "Platform.UI.Button")) << Log().Dump();
    EXPECT_TRUE(Log().Contains(LogType::Error, "onClick")) << Log().Dump();
    // Only the original popup is left under the canvas: a refused copy must not leave a half-built
    // object behind.
    EXPECT_EQ(RectOf(canvas)->transform().childCount(), 1u);
    RunFrames(1);
    // Components of the refused copy must not stay registered with the scene either.
    EXPECT_EQ(Scene::Active().registeredCount(), registered);
}

TEST_F(UICloneTest, AScrollViewCopyScrollsItsOwnContentThroughItsOwnScrollbar) {
    auto view = MakeScreenRect("View", RectOf(canvas), {100, 100, 200, 200});
    auto content = MakeRect("Content", view);
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 600});
    // The bar is a child of the view, so it is copied along with the content and the reference to
    // it has to be redirected too.
    auto bar = SceneObject::Create("Scrollbar", &view->transform())->AddComponent<Scrollbar>();
    bar->SetDirection(ScrollbarDirection::BottomToTop);
    auto scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetVerticalScrollbar(bar);
    std::vector<Vector2> reported;
    // Added at run time and therefore not copied; it records only what the original reports.
    scroll->onValueChanged().AddListener([&](Vector2 position) { reported.push_back(position); });
    LayoutRebuilder::RebuildScene(Scene::Active());
    RunFrames(1);

    auto copy = Instantiate(view->gameObject(), &RectOf(canvas)->transform());
    ASSERT_NE(copy, nullptr) << Log().Dump();
    auto copiedScroll = copy->GetComponent<ScrollRect>();
    // The child is found by name in the copy, which gives the expected target independently of the
    // copied ScrollRect.
    auto copiedContent = RectTransform::Of(*copy->transform().Find("Content"));
    auto copiedBar = copy->transform().Find("Scrollbar")->gameObject().GetComponent<Scrollbar>();
    EXPECT_EQ(copiedScroll->content(), copiedContent);
    EXPECT_EQ(copiedScroll->verticalScrollbar(), copiedBar);
    EXPECT_FALSE(copiedScroll->horizontal());
    EXPECT_EQ(copiedScroll->movementType(), MovementType::Clamped);
    EXPECT_EQ(copiedContent->sizeDelta(), Vector2(0, 600));
    EXPECT_EQ(copiedBar->direction(), ScrollbarDirection::BottomToTop);

    // Drops what the first layout and frame reported before the copy was made.
    reported.clear();
    // Moves the copy to the bottom, 600 - 200 = 400, while the original stays at the top. The two
    // differ from here on, so a shared reference would show.
    copiedBar->SetValue(0);
    EXPECT_NEAR(400, copiedContent->anchoredPosition().y, 1e-3) << "the copy's bar moves the copy's content";
    EXPECT_NEAR(0, content->anchoredPosition().y, 1e-3) << "and not the original's";
    // (1 - 0.5) * 400 = 200. The copy has to stay at 400.
    bar->SetValue(0.5f);
    EXPECT_NEAR(200, content->anchoredPosition().y, 1e-3);
    EXPECT_NEAR(400, copiedContent->anchoredPosition().y, 1e-3);
    RunFrames(1);
    // The copy's move was to position 0, so a report from it would fail here.
    for (Vector2 position : reported) {
        EXPECT_NEAR(0.5f, position.y, 1e-4) << "the original's listener hears only the original";
    }
}

TEST_F(UICloneTest, ARectCopyTakesItsLayoutButNotTheSubscribersOfItsSizeChanges) {
    auto list = MakeRect("List", RectOf(canvas));
    auto layout = list->gameObject().AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(12);
    layout->SetPadding({1, 2, 3, 4});
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    auto group = list->gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    group->SetInteractable(false);
    auto trigger = list->gameObject().AddComponent<EventTrigger>();
    // An entry is data with a callback inside it. The copy takes the entry and its event type, but
    // not the listener that was added to the callback at run time.
    EventTrigger::Entry entry;
    entry.eventID = EventTriggerType::PointerDown;
    entry.callback.AddListener([this](const PointerEventData&) { trace.push_back("down"); });
    trigger->triggers().push_back(entry);
    list->SetAnchorMin({0.1f, 0.2f});
    list->SetAnchorMax({0.9f, 0.8f});
    list->SetSizeDelta({-10, -20});
    int changes = 0;
    // Subscribed after the size was set, so the count starts at 0 for the copy and the later
    // changes.
    list->dimensionsChanged().Subscribe([&](RectTransform*) { ++changes; });

    auto copy = Instantiate(list->gameObject(), &RectOf(canvas)->transform());
    ASSERT_NE(copy, nullptr) << Log().Dump();
    auto rect = RectTransform::Of(*copy);
    EXPECT_EQ(rect->anchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(rect->anchorMax(), Vector2(0.9f, 0.8f));
    EXPECT_EQ(rect->sizeDelta(), Vector2(-10, -20));
    auto copiedLayout = copy->GetComponent<VerticalLayoutGroup>();
    EXPECT_FLOAT_EQ(copiedLayout->spacing(), 12);
    // The bottom is the last of the four padding values.
    EXPECT_EQ(copiedLayout->padding().bottom, 4);
    EXPECT_EQ(copiedLayout->childAlignment(), TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    EXPECT_FALSE(copy->GetComponent<CanvasGroup>()->interactable());
    auto copiedTrigger = copy->GetComponent<EventTrigger>();
    ASSERT_EQ(copiedTrigger->triggers().size(), 1u) << "the entries are copied";
    EXPECT_EQ(copiedTrigger->triggers()[0].eventID, EventTriggerType::PointerDown);
    EXPECT_EQ(copiedTrigger->triggers()[0].callback.GetRuntimeListenerCount(), 0u);

    // A size different from the copied (-10, -20), so the copy's rectangle does change and would
    // notify a subscriber it had inherited.
    rect->SetSizeDelta({50, 50});
    EXPECT_EQ(changes, 0) << "the original's subscribers are not the copy's";
    list->SetSizeDelta({60, 60});
    // The original's subscription still works, so the 0 above is not due to a lost subscriber.
    EXPECT_EQ(changes, 1);
    // Copying must not fire the callbacks of the entries it copies.
    EXPECT_THAT(trace, IsEmpty());
}

} // namespace
