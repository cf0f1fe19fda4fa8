/*
 * Holds a line of editable text with its caret and selection, and routes the window's input to the
 * one field that has the focus. The static Receive functions look up that field through Focused,
 * and typing and Backspace then go through Edit, which rebuilds the text and hands it to SetText.
 * Set is where the text changes, so the label, the placeholder and onValueChanged follow from
 * there. Caret and anchor are code point indexes, while the text itself is stored as UTF-8.
 */
#include "Platform/UI/InputField.h"

#include "Platform/Runtime/Utf8.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"

#include <algorithm>

namespace Platform::UI {

namespace {

// Held weakly, so the focus never keeps a field alive; an expired reference reads as no focus.
std::weak_ptr<InputField>& FocusedField() {
    static std::weak_ptr<InputField> field;
    return field;
}

// Covers line breaks and tabs too, which keeps typed input on one line; text given to SetText is
// not filtered.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify) {
    // An equal text only refreshes the display: the caret and selection stay and no event is
    // raised.
    if (text == _text) {
        Show();
        return;
    }
    _text = std::move(text);
    // Caret and label are brought up to date before the event, so a listener that reads or sets
    // the text finds the field consistent.
    _caret = _anchor = CodePoints();
    Show();
    if (notify) {
        _onValueChanged.Invoke(_text);
    }
}

int InputField::textLength() const {
    // This can exceed the caret's range: a character outside the basic plane counts as 2 here but
    // as 1 code point.
    return Utf8::Utf16Length(_text);
}

void InputField::Show() const {
    if (auto label = _textComponent.lock()) {
        label->SetText(_text);
    }
    if (auto placeholder = _placeholder.lock()) {
        placeholder->SetEnabled(_text.empty());
    }
}

void InputField::SetTextComponent(const std::shared_ptr<Text>& text) {
    _textComponent = text;
    if (text) {
        text->SetRichText(false);
    }
    Show();
}

void InputField::SetPlaceholder(const std::shared_ptr<Graphic>& placeholder) {
    _placeholder = placeholder;
    Show();
}

bool InputField::isFocused() const {
    return FocusedField().lock().get() == this;
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    FocusedField() = std::static_pointer_cast<InputField>(SharedFromThis());
}

void InputField::DeactivateInputField() {
    if (isFocused()) {
        FocusedField().reset();
    }
}

std::shared_ptr<InputField> InputField::Focused() {
    auto field = FocusedField().lock();
    // A field that can no longer take input loses the focus here, when it is next asked for;
    // isFocused does not make this check.
    if (field && (field->IsDestroyed() || !field->isActiveAndEnabled() || !field->IsInteractable())) {
        FocusedField().reset();
        return nullptr;
    }
    return field;
}

int InputField::CodePoints() const {
    return static_cast<int>(Utf8::Decode(_text).size());
}

void InputField::SetCaretPosition(int position) {
    _caret = _anchor = std::clamp(position, 0, CodePoints());
}

void InputField::SelectRange(int anchor, int caret) {
    const int length = CodePoints();
    _anchor = std::clamp(anchor, 0, length);
    _caret = std::clamp(caret, 0, length);
    Selected();
}

void InputField::Selected() {
    if (hasSelection()) {
        _onTextSelection.Invoke(_text, selectionStart(), selectionEnd());
    }
}

void InputField::Edit(const std::u32string& typed, bool erase) {
    const auto points = Utf8::Decode(_text);
    int from = selectionStart();
    const int to = selectionEnd();
    if (typed.empty() && from == to) {
        if (!erase || from == 0) {
            return;
        }
        // Backspace without a selection widens the empty range by one to the left: with the caret
        // at 2 in "abc", 1..2 is removed, leaving "ac" and the caret at 1.
        --from;
    }
    std::string text;
    for (int i = 0; i < from; ++i) {
        Utf8::Append(text, points[static_cast<std::size_t>(i)]);
    }
    for (char32_t c : typed) {
        Utf8::Append(text, c);
    }
    for (std::size_t i = static_cast<std::size_t>(to); i < points.size(); ++i) {
        Utf8::Append(text, points[i]);
    }
    // The caret must be set after the text, because a changed text sends it to the end. Typing "x"
    // over 1..3 of "abcd" gives "axd" with the caret at 2. The clamp also covers a listener that
    // shortened the text meanwhile.
    SetText(std::move(text));
    SetCaretPosition(from + static_cast<int>(typed.size()));
}

void InputField::ReceiveText(std::string_view utf8) {
    auto field = Focused();
    if (!field) {
        return;
    }
    std::u32string typed;
    for (char32_t c : Utf8::Decode(utf8)) {
        if (!IsControl(c)) {
            typed.push_back(c);
        }
    }
    if (!typed.empty()) {
        field->Edit(typed, false);
    }
}

void InputField::ReceiveBackspace() {
    if (auto field = Focused()) {
        field->Edit({}, true);
    }
}

void InputField::ReceiveCaretMove(int delta, bool shift) {
    auto field = Focused();
    if (!field) {
        return;
    }
    const int caret = std::clamp(field->_caret + delta, 0, field->CodePoints());
    if (shift) {
        // The anchor stays put: from anchor and caret 2, a shift-move of -1 selects 1..2.
        field->_caret = caret;
        field->Selected();
    } else {
        field->SetCaretPosition(caret);
    }
}

void InputField::ReceiveReturn() {
    if (auto field = Focused()) {
        field->DeactivateInputField();
    }
}

void InputField::PressedOn(const std::shared_ptr<SceneObject>& hit) {
    auto field = FocusedField().lock();
    if (!field) {
        return;
    }
    // Walks up from the hit object, so a press on a child of the field, such as its label, keeps
    // the focus; a null hit drops it.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &field->gameObject()) {
            return;
        }
    }
    FocusedField().reset();
}

void InputField::ResetFocus() {
    FocusedField().reset();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::AfterClone(const CloneMap& map) {
    Selectable::AfterClone(map);
    map.Remap(_textComponent);
    map.Remap(_placeholder);
    map.RemapEvent(_onValueChanged, *this, "onValueChanged");
    map.RemapEvent(_onTextSelection, *this, "onTextSelection");
}

} // namespace Platform::UI
