#include "Platform/UI/InputField.h"

#include "Platform/Runtime/Utf8.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"

namespace Platform::UI {

namespace {

std::weak_ptr<InputField>& FocusedField() {
    static std::weak_ptr<InputField> field;
    return field;
}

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
    if (text == _text) {
        Show();
        return;
    }
    _text = std::move(text);
    Show();
    if (notify) {
        _onValueChanged.Invoke(_text);
    }
}

int InputField::textLength() const {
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
    if (field && (field->IsDestroyed() || !field->isActiveAndEnabled() || !field->IsInteractable())) {
        FocusedField().reset();
        return nullptr;
    }
    return field;
}

void InputField::ReceiveText(std::string_view utf8) {
    auto field = Focused();
    if (!field) {
        return;
    }
    std::string text = field->_text;
    bool typed = false;
    for (char32_t c : Utf8::Decode(utf8)) {
        if (!IsControl(c)) {
            Utf8::Append(text, c);
            typed = true;
        }
    }
    if (typed) {
        field->SetText(std::move(text));
    }
}

void InputField::ReceiveBackspace() {
    if (auto field = Focused(); field && !field->_text.empty()) {
        field->SetText(Utf8::WithoutLastCodePoint(field->_text));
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
}

} // namespace Platform::UI
