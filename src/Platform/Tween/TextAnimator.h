#pragma once

#include "Platform/Runtime/Vector3.h"

#include <memory>

namespace Platform {

class Tween;
namespace UI {
class Text;
}

// Per-character animation of a UI text: reads and moves single characters of its laid-out text (see
// UI::Text::characterCount) and makes tweens that do. Offsets are in the text's units, y up; z is kept for
// the tween library's vectors and not drawn. The tweens target the text and end when it is destroyed.
// A light handle over the text, which must outlive it; main thread only.
class TextAnimator {
public:
    explicit TextAnimator(UI::Text& text) noexcept : _text(&text) {}

    UI::Text& text() const noexcept { return *_text; }
    int characterCount() const;
    bool IsCharVisible(int index) const;
    Vector3 GetCharOffset(int index) const;
    void SetCharOffset(int index, Vector3 offset);
    // Swings the character's offset about its current one by up to `punch` and back (Tweens::PunchScale).
    std::shared_ptr<Tween> PunchCharOffset(int index, Vector3 punch, float duration, int vibrato = 10,
                                           float elasticity = 1.0f);
    // Every character back to its place and its run's colour.
    void Reset();

private:
    UI::Text* _text;
};

} // namespace Platform
