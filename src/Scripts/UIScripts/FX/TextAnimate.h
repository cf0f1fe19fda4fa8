#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Tween/TextAnimator.h"

#include <memory>
#include <optional>

namespace Platform {
class Sequence;
}
namespace Platform::UI {
class Text;
}

namespace ZiBPlatform::UI::FX {

// An endless wave over the letters of a label: from Start, every letter that is not white space hops by
// _offset and back over a second, _delay after the previous one. Disabling pauses the wave where it is (it
// is not resumed when enabled again); the wave ends with the object.
// Owned by its scene object; main thread only.
class TextAnimate : public Platform::Component {
public:
    TextAnimate() = default;

    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _textField;
    float _offset = 8.0f; // hop height, text units
    float _delay = 0.2f;  // seconds between letters

    const std::shared_ptr<Platform::Sequence>& sequence() const noexcept { return _sequence; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    std::optional<Platform::TextAnimator> _textAnimator;
    std::shared_ptr<Platform::Sequence> _sequence;
};

} // namespace ZiBPlatform::UI::FX
