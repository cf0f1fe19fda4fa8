/*
 * Builds a drop-down from a caption button and a list object, and keeps the chosen index in step
 * with the caption. Add creates the caption and a hidden list, SetOptions fills the list with one
 * button per option, and a tap on an option goes through Choose, which stores the index and raises
 * onValueChanged. Whether it is open is not stored apart: the list's active flag is the state.
 */
#include "Scripts/UIScripts/Popups/SupportDropdown.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

#include <utility>

namespace ZiBPlatform::UI::Popups {

namespace {
constexpr Platform::Color CaptionColor{0.2f, 0.24f, 0.38f, 1.0f};
constexpr Platform::Color OptionColor{0.28f, 0.33f, 0.5f, 1.0f};
} // namespace

std::shared_ptr<SupportDropdown> SupportDropdown::Add(const std::shared_ptr<Platform::SceneObject>& parent,
                                                      const std::string& name, const std::string& placeholder,
                                                      Platform::Vector2 offset, Platform::Vector2 size) {
    auto root = PopupLayout::AddRect(parent, name, offset, size);
    auto dropdown = root->AddComponent<SupportDropdown>();
    dropdown->_placeholder = placeholder;
    dropdown->_size = size;
    dropdown->_caption =
        PopupLayout::AddButton(root, "Caption", placeholder, {0.0f, 0.0f}, size, CaptionColor);
    // Built under the form's inactive root: an active-only search would find no caption text, and the
    // header would keep its placeholder after a choice.
    dropdown->_captionText = dropdown->_caption->GetComponentInChildren<Platform::UI::Text>(true);
    // The list opens below the caption, over what follows it.
    dropdown->_list = PopupLayout::AddRect(root, "List", {0.0f, -size.y}, {size.x, size.y});
    dropdown->_list->SetActive(false);
    // The listener holds a raw pointer because the drop-down owns the caption button; a shared
    // pointer here would form a cycle. OnDestroy removes the listener.
    dropdown->_caption->onClick().AddListener(
        Platform::UI::UIEvent<>::Listener(dropdown.get(), "toggle", [raw = dropdown.get()] {
            if (raw->IsOpen()) {
                raw->Close();
            } else {
                raw->Open();
            }
        }));
    return dropdown;
}

void SupportDropdown::SetOptions(std::vector<std::string> options) {
    // Old listeners go before the new options arrive, so a replaced button can no longer call
    // Choose with an index into the previous list.
    for (const auto& button : _optionButtons) {
        button->onClick().RemoveAllListeners();
        Platform::Destroy(button->gameObject());
    }
    _optionButtons.clear();
    _options = std::move(options);
    // The reset raises no onValueChanged; a caller that mirrors the value must clear its own copy.
    _value = -1;
    if (_captionText) {
        _captionText->SetText(_placeholder);
    }
    for (std::size_t i = 0; i < _options.size(); ++i) {
        // Rows step down by OptionHeight: option 0 sits at 0, option 1 at -110, option 2 at -220.
        // Each button is 104 high, which leaves a gap of 6.
        const float y = -static_cast<float>(i) * OptionHeight;
        auto button = PopupLayout::AddButton(_list, "Option" + std::to_string(i), _options[i], {0.0f, y},
                                             {_size.x, OptionHeight - 6.0f}, OptionColor);
        button->onClick().AddListener(Platform::UI::UIEvent<>::Listener(
            this, "choose", [this, index = static_cast<int>(i)] { Choose(index); }));
        _optionButtons.push_back(std::move(button));
    }
    Close();
}

std::shared_ptr<Platform::UI::Button> SupportDropdown::OptionButton(std::size_t index) const {
    return index < _optionButtons.size() ? _optionButtons[index] : nullptr;
}

bool SupportDropdown::IsOpen() const {
    return _list && _list->activeSelf();
}

void SupportDropdown::Open() {
    // With no options the list stays closed, so a tap on the caption changes nothing.
    if (_list && !_options.empty()) {
        _list->SetActive(true);
    }
}

void SupportDropdown::Close() {
    if (_list) {
        _list->SetActive(false);
    }
}

void SupportDropdown::Choose(int index) {
    // Value, caption and list are all updated before the event, so listeners see the final state.
    // Choosing the current option again raises the event again.
    _value = index;
    if (_captionText) {
        _captionText->SetText(_options.at(static_cast<std::size_t>(index)));
    }
    Close();
    _onValueChanged.Invoke(index);
}

void SupportDropdown::OnDestroy() {
    // These listeners point at this component without owning it, so they must go before it does.
    if (_caption) {
        _caption->onClick().RemoveAllListeners();
    }
    for (const auto& button : _optionButtons) {
        button->onClick().RemoveAllListeners();
    }
    Platform::Component::OnDestroy();
}

} // namespace ZiBPlatform::UI::Popups
