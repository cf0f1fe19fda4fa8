/*
 * Start builds a single sequence with one hop per visible letter and loops it as a whole;
 * OnDisable only pauses that sequence.
 */
#include "Scripts/UIScripts/FX/TextAnimate.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Text.h"

namespace ZiBPlatform::UI::FX {

void TextAnimate::Start() {
    if (!_textField) {
        return;
    }
    _textAnimator.emplace(*_textField);
    _sequence = Platform::Tweens::Sequence();
    const int count = _textAnimator->characterCount();
    for (int i = 0; i < count; ++i) {
        if (!_textAnimator->IsCharVisible(i)) {
            continue;
        }
        // The start time uses the letter's index in the whole text, so a space keeps its beat: in
        // "A B" the hops start at 0 and 0.4 s.
        _sequence->Insert(_delay * static_cast<float>(i),
                          _textAnimator->PunchCharOffset(i, {0.0f, _offset, 0.0f}, 1.0f, 1, 1.0f));
    }
    // An endless sequence would outlive the label's object otherwise.
    _sequence->SetLoops(-1)->SetLink(gameObject());
}

void TextAnimate::OnDisable() {
    if (_sequence) {
        _sequence->Pause();
    }
}

} // namespace ZiBPlatform::UI::FX
