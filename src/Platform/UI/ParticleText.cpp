/*
 * Shows a text on a label, restarts the label's growth from zero scale and emits sparks in
 * proportion to the letters.
 */
#include "Platform/UI/ParticleText.h"

#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Text.h"

namespace Platform::UI {

void ParticleText::Render(const std::string& text) {
    // Recorded before the label check, so RenderedText is current even when there is no label to
    // show it.
    _rendered = text;
    auto held = label.lock();
    if (!held || held->IsDestroyed()) {
        return;
    }
    held->SetText(text);
    auto& grown = held->transform();
    // Ends a growth still running from an earlier Render, which would otherwise write the same
    // scale.
    Tweens::Kill(&grown);
    grown.SetLocalScale(Vector3::zero());
    Tweens::LocalScale(grown, Vector3::one(), GrowSeconds)->SetEase(Ease::OutBack)->SetTarget(&grown);
    if (auto emitter = sparks.lock(); emitter && !emitter->IsDestroyed()) {
        int letters = 0;
        for (const char c : text) {
            // Counts letters of UTF-8 text, not its continuation bytes.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != ' ') {
                ++letters;
            }
        }
        emitter->Emit(letters * SparksPerLetter);
    }
}

} // namespace Platform::UI
