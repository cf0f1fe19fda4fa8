/*
 * Drives toggles, toggle groups, sliders and input fields with simulated taps, drags and typed
 * text, and checks their state, their graphics and the notices they send. A test builds a canvas,
 * adds controls at fixed pixel rectangles, records notices in a vector, rebuilds the layout where
 * pointer input follows, and then feeds input. Pointer input finds a control by position, while
 * text goes through static InputField functions to the field that has the focus. The last test
 * checks the UTF-8 helpers and needs no scene.
 */
#include "Platform/Runtime/Utf8.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "UITestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace UITest;

namespace {

class ControlsTest : public UIFixture {
protected:
    // The image sits on the same object as the control and serves as its target graphic, so the
    // rectangle given in pixels is also the area that takes the press.
    template <class C>
    std::shared_ptr<C> MakeControl(const std::string& name, const std::shared_ptr<RectTransform>& parent,
                                   Rect pixels) {
        auto rect = MakeScreenRect(name, parent, pixels);
        auto image = rect->gameObject().AddComponent<Image>();
        auto control = rect->gameObject().template AddComponent<C>();
        control->SetTargetGraphic(image);
        return control;
    }

    // A slider over screen x 100..500 with a fill and a handle.
    std::shared_ptr<Slider> MakeSlider(const std::shared_ptr<RectTransform>& parent) {
        // With the left edge at 100 and a width of 400, a press at x gives (x - 100) / 400, the
        // arithmetic behind the values expected in the slider test.
        auto slider = MakeControl<Slider>("Slider", parent, {100, 100, 400, 40});
        auto rect = RectTransform::Of(slider->gameObject());
        auto fill = MakeRect("Fill", rect);
        // Fill and handle lie over the slider, so they are taken out of hit testing and presses
        // land on the slider's own image.
        fill->gameObject().AddComponent<Image>()->SetRaycastTarget(false);
        auto handle = MakeRect("Handle", rect);
        handle->gameObject().AddComponent<Image>()->SetRaycastTarget(false);
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        return slider;
    }

    // Call this after the hierarchy is built and before any pointer input, since taps are matched
    // against the rectangles the layout computes.
    static void Rebuild() { LayoutRebuilder::RebuildScene(Scene::Active()); }
};

} // namespace

TEST_F(ControlsTest, ATapFlipsAToggleAndSettingWithoutNoticeOnlyShowsTheState) {
    auto canvas = MakeCanvas("Canvas");
    auto toggle = MakeControl<Toggle>("Toggle", RectOf(canvas), {100, 100, 80, 80});
    auto check =
        MakeRect("Check", RectTransform::Of(toggle->gameObject()))->gameObject().AddComponent<Image>();
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    std::vector<bool> told;
    toggle->onValueChanged().AddListener([&](bool on) { told.push_back(on); });
    EXPECT_FALSE(check->enabled()) << "off: the check mark is not drawn";

    Rebuild();
    // The toggle covers 100 to 180 both ways, so this is its centre.
    UIInput::Tap({140, 140});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    UIInput::Tap({140, 140});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ((std::vector<bool>{true, false}), told);

    // The silent setter still updates the check mark; it leaves out just the notice.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    toggle->SetIsOn(true); // no change, no notice
    EXPECT_EQ(2u, told.size()) << "without notice, and no notice for the same state";

    toggle->SetInteractable(false);
    UIInput::Tap({140, 140});
    EXPECT_TRUE(toggle->isOn()) << "a toggle that cannot be pressed stays as it is";
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOnAndTheOneOnCannotBeTappedOff) {
    auto canvas = MakeCanvas("Canvas");
    auto group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<std::shared_ptr<Toggle>> toggles;
    std::vector<std::string> told;
    // The toggles start at x = 100, 200 and 300 and are 80 wide, so the taps at x = 240 below hit
    // the middle one.
    for (int i = 0; i < 3; ++i) {
        auto toggle =
            MakeControl<Toggle>("T" + std::to_string(i), RectOf(canvas), {100.0f + 100 * i, 100, 80, 80});
        toggle->SetGroup(group);
        // The index is captured by value because the listener outlives the loop variable; the
        // vector is captured by reference and collects the notices of all three in order.
        toggle->onValueChanged().AddListener(
            [&told, i](bool on) { told.push_back(std::to_string(i) + (on ? "on" : "off")); });
        toggles.push_back(toggle);
    }
    // Set without notice, so the record is still empty when the first tap comes.
    toggles[0]->SetIsOnWithoutNotify(true);
    Rebuild();
    UIInput::Tap({240, 140});
    EXPECT_EQ((std::vector<std::string>{"0off", "1on"}), told) << "the one on before is told first";
    EXPECT_FALSE(toggles[0]->isOn());
    UIInput::Tap({240, 140});
    EXPECT_TRUE(toggles[1]->isOn()) << "the group allows no switching off";
    // The same tap that did nothing a moment ago now turns the toggle off and leaves the group
    // with none on.
    group->SetAllowSwitchOff(true);
    UIInput::Tap({240, 140});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, ASliderTakesThePressPointAndFollowsTheDragInsideAScrollView) {
    auto canvas = MakeCanvas("Canvas");
    // The slider sits in a scroll view: the drag is the slider's, the content stays where it is.
    auto view = MakeScreenRect("View", RectOf(canvas), {0, 0, 800, 800});
    view->gameObject().AddComponent<Image>();
    auto content = MakeScreenRect("Content", view, {0, 0, 800, 800});
    auto scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    auto slider = MakeSlider(content);
    std::vector<float> told;
    slider->onValueChanged().AddListener([&](float value) { told.push_back(value); });
    Rebuild();

    // (200 - 100) / 400 = 0.25.
    UIInput::PointerDown({200, 120});
    EXPECT_NEAR(0.25f, slider->value(), 1e-5f) << "the press puts the value where the touch is";
    // Four pixels further: (204 - 100) / 400 = 0.26.
    UIInput::PointerMove({204, 120});
    EXPECT_NEAR(0.26f, slider->value(), 1e-5f) << "followed at once, below the scroll view's drag threshold";
    // This point would give (900 - 100) / 400 = 2, which is clamped to 1. It also lies below or
    // above the slider's 40-pixel band, so the drag holds on to the slider once it has begun
    // there.
    UIInput::PointerMove({900, 400});
    EXPECT_FLOAT_EQ(1.0f, slider->value()) << "past the end: clamped, and still followed off the slider";
    UIInput::PointerMove({104, 120});
    // The release is at the point of the last move, so it changes no value and adds no fifth
    // notice.
    UIInput::PointerUp({104, 120});
    EXPECT_NEAR(0.01f, slider->value(), 1e-5f);
    const std::vector<float> expected{0.25f, 0.26f, 1.0f, 0.01f};
    ASSERT_EQ(expected.size(), told.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i], told[i], 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(0.0f, content->anchoredPosition().y) << "the scroll view did not move";
    // The value is shown through anchors, as a fraction of the parent: the fill ends at it and the
    // handle stands at it.
    EXPECT_NEAR(0.01f, slider->fillRect()->anchorMax().x, 1e-5f);
    EXPECT_NEAR(0.01f, slider->handleRect()->anchorMin().x, 1e-5f);

    UIInput::PointerMove({300, 120});
    EXPECT_NEAR(0.01f, slider->value(), 1e-5f) << "after the release it follows nothing";
    // The silent 0.7 adds no notice. The 2.0 is clamped to 1 and, being a change from 0.7, adds
    // one, which makes five.
    slider->SetValueWithoutNotify(0.7f);
    slider->SetValue(2.0f);
    EXPECT_FLOAT_EQ(1.0f, slider->value());
    EXPECT_EQ(5u, told.size());
    EXPECT_FLOAT_EQ(1.0f, told.back());
}

TEST_F(ControlsTest, TypedTextReachesOnlyTheFocusedFieldAsTyped) {
    auto canvas = MakeCanvas("Canvas");
    auto field = MakeControl<InputField>("Field", RectOf(canvas), {100, 100, 400, 80});
    auto label = MakeRect("Text", RectTransform::Of(field->gameObject()))->gameObject().AddComponent<Text>();
    label->SetRaycastTarget(false);
    auto placeholder =
        MakeRect("Placeholder", RectTransform::Of(field->gameObject()))->gameObject().AddComponent<Text>();
    placeholder->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    auto other = MakeControl<Toggle>("Other", RectOf(canvas), {600, 100, 80, 80});
    std::vector<std::string> told;
    field->onValueChanged().AddListener([&](std::string text) { told.push_back(text); });
    // Attaching the label switches its rich text off, so typed tags appear as plain characters.
    EXPECT_FALSE(label->richText());
    EXPECT_TRUE(placeholder->enabled());

    // The call names no field: the text goes to whichever field has the focus, and with none it is
    // dropped.
    InputField::ReceiveText("lost");
    EXPECT_EQ("", field->text()) << "no focus, no text";
    Rebuild();
    UIInput::Tap({150, 140});
    ASSERT_TRUE(field->isFocused());
    InputField::ReceiveText("<size=500>");
    // A tab and a control character are both filtered out; nothing is left to insert, so no notice
    // is sent.
    InputField::ReceiveText("\t\x01");
    InputField::ReceiveText("\xF0\x9F\x98\x80"); // one code point past U+FFFF
    EXPECT_EQ("<size=500>\xF0\x9F\x98\x80", field->text());
    EXPECT_EQ(12, field->textLength()) << "ten units and a surrogate pair";
    EXPECT_EQ(field->text(), label->text());
    EXPECT_EQ("<size=500>\xF0\x9F\x98\x80", label->GetParsedText()) << "the tag is shown, not read";
    EXPECT_FALSE(placeholder->enabled());
    // The last character takes four bytes and two UTF-16 units, and one backspace must remove it
    // whole, or broken text would remain.
    InputField::ReceiveBackspace();
    EXPECT_EQ("<size=500>", field->text()) << "backspace takes the whole last character";
    EXPECT_EQ((std::vector<std::string>{"<size=500>", "<size=500>\xF0\x9F\x98\x80", "<size=500>"}), told)
        << "control characters alone change nothing";

    // The tap lands on the toggle at 600 to 680, which takes the focus from the field, so the "x"
    // that follows is lost.
    UIInput::Tap({640, 140});
    EXPECT_FALSE(field->isFocused()) << "a press elsewhere takes the focus";
    InputField::ReceiveText("x");
    field->ActivateInputField();
    InputField::ReceiveReturn();
    InputField::ReceiveText("y");
    EXPECT_EQ("<size=500>", field->text()) << "Return ends the editing";
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(placeholder->enabled());
    // The three notices from the first round of typing are still the whole record: the lost "x"
    // and "y" and the silent clearing added none.
    EXPECT_EQ(3u, told.size());
}

// Shift-moves and drags of the platform input on a focused field, in code points: what each leaves
// selected, where the caret is, what typing or Backspace then makes of the text, and what the field told.
TEST_F(ControlsTest, TheSelectionRunsFromItsAnchorToTheCaretAndAnEditReplacesIt) {
    // Each case starts with the caret at the end of the text and runs its input. Start and end are
    // ordered, while the caret may stand at either of them, depending on the direction of the
    // selection. The notices cover the selection phase, before the edit.
    struct Case {
        const char* name;
        std::function<void(InputField&)> input;
        int start, end, caret;
        const char* typed; // null: Backspace
        std::string after;
        int caretAfter;
        std::vector<std::pair<int, int>> told;
    };
    // Five letters; the second, an accented e, takes two bytes.
    const std::string text = "h\xC3\xA9llo";
    // SelectRange takes the anchor first and the caret second. From 3 to 1 it covers the accented
    // letter and the first l, so Backspace leaves "hlo" with the caret at 1. Positions outside the
    // text are clamped: 40 becomes 5, and a caret at -3 becomes 0.
    const std::vector<Case> cases = {
        {"shift-left twice from the end",
         [](InputField&) {
             // The anchor stays at 5 while the caret goes to 4 and then 3, giving the notices 4 to
             // 5 and 3 to 5. Typing "p" then replaces "lo".
             InputField::ReceiveCaretMove(-1, true);
             InputField::ReceiveCaretMove(-1, true);
         },
         3,
         5,
         3,
         "p",
         "h\xC3\xA9lp",
         4,
         {{4, 5}, {3, 5}}},
        {"a drag backwards over the accented letter",
         [](InputField& f) { f.SelectRange(3, 1); },
         1,
         3,
         1,
         nullptr,
         "hlo",
         1,
         {{1, 3}}},
        {"a drag past the end is clamped",
         [](InputField& f) { f.SelectRange(2, 40); },
         2,
         5,
         5,
         "!",
         "h\xC3\xA9!",
         3,
         {{2, 5}}},
        {"a shift-move back to the anchor leaves nothing selected",
         [](InputField&) {
             // The caret goes to 4 and back to the anchor at 5. The emptied selection sends no
             // notice, and Backspace falls back to deleting the single letter before the caret.
             InputField::ReceiveCaretMove(-1, true);
             InputField::ReceiveCaretMove(1, true);
         },
         5,
         5,
         5,
         nullptr,
         "h\xC3\xA9ll",
         4,
         {{4, 5}}},
        {"a plain move drops the selection",
         [](InputField& f) {
             // The caret stands at 2 after this, and the plain move takes it to 1: it steps from
             // the caret rather than jumping to the selection's start at 0. Dropping the selection
             // sends no notice.
             f.SelectRange(0, 2);
             InputField::ReceiveCaretMove(-1, false);
         },
         1,
         1,
         1,
         "x",
         "hx\xC3\xA9llo",
         2,
         {{0, 2}}},
        {"Backspace at the start deletes nothing",
         [](InputField& f) { f.SetCaretPosition(-3); },
         0,
         0,
         0,
         nullptr,
         "h\xC3\xA9llo",
         0,
         {}},
    };
    auto canvas = MakeCanvas("Canvas");
    auto field = MakeControl<InputField>("Field", RectOf(canvas), {100, 100, 400, 80});
    std::vector<std::pair<int, int>> told;
    // The notice carries the field's whole text together with the range, not just the selected
    // part.
    field->onTextSelection().AddListener([&](std::string said, int start, int end) {
        EXPECT_EQ(field->text(), said);
        told.emplace_back(start, end);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one field, so each begins by resetting the text, which also puts the
        // caret back at the end.
        field->SetText(text);
        EXPECT_EQ(5, field->caretPosition()) << "a new text puts the caret at its end";
        field->ActivateInputField();
        ASSERT_TRUE(field->isFocused());
        // Cleared after focusing, so that notices from the setup do not count towards the case.
        told.clear();
        c.input(*field);
        EXPECT_EQ(c.start, field->selectionStart());
        EXPECT_EQ(c.end, field->selectionEnd());
        EXPECT_EQ(c.caret, field->caretPosition());
        EXPECT_EQ(c.told, told);
        if (c.typed) {
            InputField::ReceiveText(c.typed);
        } else {
            InputField::ReceiveBackspace();
        }
        EXPECT_EQ(c.after, field->text());
        EXPECT_FALSE(field->hasSelection());
        EXPECT_EQ(c.caretAfter, field->caretPosition()) << "the caret stands after the edit";
    }
}

TEST(Utf8Test, LengthsInSixteenBitUnitsAndWhiteSpace) {
    struct Case {
        const char* text;
        int units;
        bool blank;
    };
    // Units are neither bytes nor code points: the accented pair around a "t" is five bytes but
    // three units, and a four-byte character counts two. Bytes that are not valid UTF-8 count one
    // unit each and are not blank.
    for (const Case c : {Case{"", 0, true}, Case{"   ", 3, true}, Case{"\xE3\x80\x80\t", 2, true},
                         Case{"abc", 3, false}, Case{"\xC3\xA9t\xC3\xA9", 3, false},
                         Case{"\xF0\x9F\x98\x80", 2, false}, Case{"\xFF\x80", 2, false}}) {
        EXPECT_EQ(c.units, Platform::Utf8::Utf16Length(c.text)) << c.text;
        EXPECT_EQ(c.blank, Platform::Utf8::IsNullOrWhiteSpace(c.text)) << c.text;
    }
    EXPECT_EQ("a", Platform::Utf8::WithoutLastCodePoint("a\xC3\xA9"));
    // A stray invalid byte is removed by itself, without taking the "a" before it.
    EXPECT_EQ("a", Platform::Utf8::WithoutLastCodePoint("a\xFF"));
}
