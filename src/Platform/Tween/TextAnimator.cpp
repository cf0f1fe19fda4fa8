/*
 * Passes character queries and moves on to the text, turning its two-dimensional offsets into
 * Vector3 and back; only PunchCharOffset makes a tween.
 */
#include "Platform/Tween/TextAnimator.h"

#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Text.h"

namespace Platform {

int TextAnimator::characterCount() const {
    return _text->characterCount();
}

bool TextAnimator::IsCharVisible(int index) const {
    return _text->IsCharacterVisible(index);
}

Vector3 TextAnimator::GetCharOffset(int index) const {
    const Vector2 offset = _text->characterOffset(index);
    return {offset.x, offset.y, 0.0f};
}

void TextAnimator::SetCharOffset(int index, Vector3 offset) {
    // z is dropped here and reads back as 0.
    _text->SetCharacterOffset(index, {offset.x, offset.y});
}

std::shared_ptr<Tween> TextAnimator::PunchCharOffset(int index, Vector3 punch, float duration, int vibrato,
                                                     float elasticity) {
    // The lambdas capture this local pointer and not the animator, so the tween may outlive the
    // handle that made it.
    UI::Text* text = _text;
    return Tweens::Punch(
        *text,
        [text, index] { return Vector3(text->characterOffset(index).x, text->characterOffset(index).y, 0); },
        [text, index](Vector3 offset) {
            text->SetCharacterOffset(index, {offset.x, offset.y});
        },
        punch, duration, vibrato, elasticity);
}

void TextAnimator::Reset() {
    _text->ResetCharacterStyles();
}

} // namespace Platform
