#pragma once

#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/UIEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Popups {

// A drop-down: a caption button that opens a list of option buttons under it; tapping an option chooses it
// (onValueChanged with its index), shows it in the caption and closes the list. The taps reach the buttons
// through the canvas hit test; the caption and the options draw as buttons. Main thread only.
class SupportDropdown : public Platform::Component {
public:
    static constexpr float OptionHeight = 110.0f;

    // A drop-down of that size under the parent, its centre `offset` from the parent's centre.
    static std::shared_ptr<SupportDropdown> Add(const std::shared_ptr<Platform::SceneObject>& parent,
                                                const std::string& name, const std::string& placeholder,
                                                Platform::Vector2 offset, Platform::Vector2 size);

    // Replaces the options (none chosen afterwards) and closes the list.
    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& Options() const noexcept { return _options; }
    // The chosen index; -1 when none is.
    int value() const noexcept { return _value; }
    bool IsOpen() const;
    void Open();
    void Close();

    const std::shared_ptr<Platform::UI::Button>& CaptionButton() const noexcept { return _caption; }
    std::shared_ptr<Platform::UI::Button> OptionButton(std::size_t index) const;

    Platform::UI::UIEvent<int>& onValueChanged() noexcept { return _onValueChanged; }

protected:
    void OnDestroy() override;

private:
    void Choose(int index);

    std::shared_ptr<Platform::UI::Button> _caption;
    std::shared_ptr<Platform::UI::Text> _captionText;
    std::shared_ptr<Platform::SceneObject> _list;
    std::vector<std::shared_ptr<Platform::UI::Button>> _optionButtons;
    std::vector<std::string> _options;
    std::string _placeholder;
    Platform::Vector2 _size;
    int _value = -1;
    Platform::UI::UIEvent<int> _onValueChanged;
};

} // namespace ZiBPlatform::UI::Popups
