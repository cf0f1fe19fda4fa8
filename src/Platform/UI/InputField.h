#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class SceneObject;
}

namespace Platform::UI {

class Graphic;
class Text;

// A one-line text field. A tap (or ActivateInputField) gives it the focus; the window's text input then
// reaches the focused field only (ReceiveText, ReceiveBackspace, ReceiveReturn; headless tests call them
// directly). A press anywhere else, or Return, takes the focus away. onValueChanged tells every new text.
// Its text component shows the text as typed: rich text is switched off on it, so tags in a name stay
// letters. The placeholder is drawn only while the text is empty.
//
// Owned by its scene object; main thread only. The text component and the placeholder are held weakly;
// the focus is one process-wide weak reference.
class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler {
public:
    InputField() = default;

    const std::string& text() const noexcept { return _text; }
    // Raises onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // The text's length in 16-bit units, as the managed runtime's strings count it.
    int textLength() const;

    std::shared_ptr<Text> textComponent() const { return _textComponent.lock(); }
    void SetTextComponent(const std::shared_ptr<Text>& text);
    std::shared_ptr<Graphic> placeholder() const { return _placeholder.lock(); }
    void SetPlaceholder(const std::shared_ptr<Graphic>& placeholder);

    UIEvent<std::string>& onValueChanged() noexcept { return _onValueChanged; }

    bool isFocused() const;
    // Only while active and interactable.
    void ActivateInputField();
    void DeactivateInputField();
    static std::shared_ptr<InputField> Focused();

    // The window's text input, for the focused field: typed text is appended without its control
    // characters; Backspace drops the last character; Return ends the editing.
    static void ReceiveText(std::string_view utf8);
    static void ReceiveBackspace();
    static void ReceiveReturn();
    // The hit test's press: the focused field keeps the focus only when the press is on it.
    static void PressedOn(const std::shared_ptr<SceneObject>& hit);
    // Forgets the focus (tests).
    static void ResetFocus();

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void AfterClone(const CloneMap& map) override;

private:
    void Set(std::string text, bool notify);
    void Show() const;

    std::string _text;
    std::weak_ptr<Text> _textComponent;
    std::weak_ptr<Graphic> _placeholder;
    UIEvent<std::string> _onValueChanged;
};

} // namespace Platform::UI
