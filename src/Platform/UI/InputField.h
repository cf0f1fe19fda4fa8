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
// The caret and the selection count code points. A selection runs from its anchor (where a mouse drag or a
// shift-move began) to the caret; typing replaces it, Backspace deletes it. onTextSelection tells the text
// and the selection's start and end whenever the platform input leaves a selection that is not empty.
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
    UIEvent<std::string, int, int>& onTextSelection() noexcept { return _onTextSelection; }

    int caretPosition() const noexcept { return _caret; }
    // Clamped to the text; leaves no selection.
    void SetCaretPosition(int position);
    int selectionStart() const noexcept { return _anchor < _caret ? _anchor : _caret; }
    int selectionEnd() const noexcept { return _anchor < _caret ? _caret : _anchor; }
    bool hasSelection() const noexcept { return _anchor != _caret; }
    // What a mouse drag from `anchor` to `caret` selects (both clamped to the text).
    void SelectRange(int anchor, int caret);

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
    // Left (-1) or Right (+1) on the focused field: with Shift held the selection grows or shrinks from its
    // anchor, else the caret moves and the selection goes.
    static void ReceiveCaretMove(int delta, bool shift);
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
    int CodePoints() const;
    // The focused field's edit: the selection (or nothing) replaced by `typed`, or with `typed` empty and
    // no selection, the code point before the caret deleted when `erase`.
    void Edit(const std::u32string& typed, bool erase);
    void Selected();

    std::string _text;
    std::weak_ptr<Text> _textComponent;
    std::weak_ptr<Graphic> _placeholder;
    UIEvent<std::string> _onValueChanged;
    UIEvent<std::string, int, int> _onTextSelection;
    int _anchor = 0;
    int _caret = 0;
};

} // namespace Platform::UI
