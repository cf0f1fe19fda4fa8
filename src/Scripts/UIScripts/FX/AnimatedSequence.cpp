/*
 * Fades a row of graphics in and out in one of four patterns, either on start from the template's
 * settings or when PlaySequence is called. PlaySequence picks a pattern method, which collects the
 * graphics afresh through Graphics and builds tweens on them. Blink and Walk put their fades into
 * one looping sequence, while Trail gives each graphic two tweens of its own. What ties them
 * together is the tween target, this component's transform, by which KillSequences finds them.
 */
#include "Scripts/UIScripts/FX/AnimatedSequence.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Graphic.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

namespace ZiBPlatform::UI::FX {

using ZiBPlatform::UI::Utils::Tweeners;

namespace {

void SetWhite(Platform::UI::Graphic& graphic, float alpha) {
    graphic.SetColor(Platform::Color(1.0f, 1.0f, 1.0f, alpha));
}

} // namespace

void AnimatedSequence::Start() {
    if (_playOnStart) {
        PlaySequence(_sequenceType, _duration, _delay, _fade, _loops);
    }
}

void AnimatedSequence::OnDisable() {
    KillSequences();
}

void AnimatedSequence::KillSequences() {
    Platform::Tweens::Kill(&transform(), false);
}

// Null entries, objects without a Graphic and, in child mode, objects without children drop out,
// so an index in this list can differ from the one in _objectArray. Trail and alternating Blink go
// by the index in this list.
std::vector<Platform::UI::Graphic*> AnimatedSequence::Graphics() const {
    std::vector<Platform::UI::Graphic*> graphics;
    for (const auto& object : _objectArray) {
        if (!object) {
            continue;
        }
        Platform::SceneObject* source = object.get();
        if (_fadeChildrenObjects) {
            source = object->transform().childCount() > 0 ? &object->transform().GetChild(0)->gameObject()
                                                          : nullptr;
        }
        if (source) {
            if (auto graphic = source->GetComponent<Platform::UI::Graphic>()) {
                graphics.push_back(graphic.get());
            }
        }
    }
    return graphics;
}

float AnimatedSequence::PlaySequence(SequenceType type, float duration, float delay, float fade, int loops) {
    float length = 0.0f;
    switch (type) {
    case SequenceType::AlternatingBlink:
        length = Blink(duration, delay, fade, loops, true);
        break;
    case SequenceType::Walk:
        length = Walk(duration, delay, fade, loops);
        break;
    case SequenceType::Trail:
        length = Trail(duration, delay, fade, loops);
        break;
    case SequenceType::Blink:
    default:
        length = Blink(duration, delay, fade, loops, false);
        break;
    }
    VIDazedize::Utils::CustomLogger::Log(this, "Sequence Playing");
    return length;
}

float AnimatedSequence::Blink(float duration, float delay, float fade, int loops, bool alternating) {
    auto graphics = Graphics();
    if (alternating) {
        // Even graphics start lit and odd ones dark, which is also how a loop ends, so repeats
        // join without a jump.
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            SetWhite(*graphics[i], i % 2 == 0 ? 1.0f : 0.0f);
        }
    }
    auto sequence = Platform::Tweens::Sequence();
    // Insert places fades at fixed times, so the intervals supply the holds. With duration 0.5,
    // delay 0.5 and fade 0.25, the first fade runs from 0 to 0.25, the second from 0.5 to 0.75,
    // and the loop ends at 1.0.
    sequence->AppendInterval(duration);
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const float off = alternating && i % 2 == 1 ? 1.0f : 0.0f;
        sequence->Insert(0.0f, Tweeners::Fade(*graphics[i], off, fade));
    }
    sequence->AppendInterval(delay);
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const float on = alternating && i % 2 == 1 ? 0.0f : 1.0f;
        sequence->Insert(duration, Tweeners::Fade(*graphics[i], on, fade));
    }
    sequence->SetLoops(loops)->SetTarget(&transform());
    return sequence->Duration(true);
}

float AnimatedSequence::Walk(float duration, float delay, float fade, int loops) {
    auto graphics = Graphics();
    auto sequence = Platform::Tweens::Sequence();
    for (auto* graphic : graphics) {
        // Runs while the sequence is being built, so the whole row is dark before the first step
        // plays. With the default times a step lasts 0.5 + 0.25 + 0.5 + 0.25 = 1.5 seconds.
        SetWhite(*graphic, 0.0f);
        sequence->AppendInterval(delay);
        sequence->Append(Tweeners::Fade(*graphic, 1.0f, fade));
        sequence->AppendInterval(duration);
        sequence->Append(Tweeners::Fade(*graphic, 0.0f, fade));
    }
    sequence->SetLoops(loops)->SetTarget(&transform());
    return sequence->Duration(true);
}

float AnimatedSequence::Trail(float duration, float delay, float fade, int loops) {
    auto graphics = Graphics();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        SetWhite(*graphics[i], 0.0f);
        const float start = static_cast<float>(i) * delay;
        // A fade of zero seconds acts as a delayed switch-on. With delay and duration at 0.5,
        // graphic 2 lights up at 1.0 and starts to fade at 1.5.
        Tweeners::Fade(*graphics[i], 1.0f, 0.0f)->SetDelay(start)->SetLoops(loops)->SetTarget(&transform());
        Tweeners::Fade(*graphics[i], 0.0f, fade)
            ->SetDelay(start + duration)
            ->SetLoops(loops)
            ->SetTarget(&transform());
    }
    return (duration + delay) * static_cast<float>(_objectArray.size()) * static_cast<float>(loops) + fade;
}

} // namespace ZiBPlatform::UI::FX
