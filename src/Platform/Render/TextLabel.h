#pragma once

#include "Platform/Render/Renderer.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Cloneable.h"

#include <string>

namespace Platform {

// A text drawn in the world (a counter on a blocker, a label on the board), sorted like a sprite.
class TextLabel : public Cloneable<TextLabel, Renderer> {
public:
    TextLabel() = default;

    const std::string& text() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color color() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }
    float fontSize() const noexcept { return _fontSize; }
    void SetFontSize(float size) noexcept { _fontSize = size; }

private:
    std::string _text;
    Color _color = Color::white();
    float _fontSize = 0.5f; // world units
};

} // namespace Platform
