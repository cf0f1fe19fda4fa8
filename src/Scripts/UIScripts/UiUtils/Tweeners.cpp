/*
 * Builds tweens and sequences that animate letters, colours and positions, and hands them to the
 * caller. Fade and ColorTo are single tweens that both Blink overloads chain through BlinkWith,
 * while TextWave places one punch per visible letter on a timeline. ShakeAnchorPos tweens a plain
 * progress from 0 to 1 and works out the position itself.
 */
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

#include "Platform/Tween/TextAnimator.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <cmath>

namespace ZiBPlatform::UI::Utils {

std::shared_ptr<Platform::Sequence> Tweeners::TextWave(Platform::UI::Text& label, float heightY,
                                                       float duration, int loops, float loopDelay,
                                                       const Platform::Object* target) {
    Platform::TextAnimator animator(label);
    auto sequence = Platform::Tweens::Sequence();
    const int count = animator.characterCount();
    // Guards the division for an empty label, which gives a sequence without hops. With duration 2
    // and 10 visible characters a hop lasts 0.2 and starts come 0.05 apart, so the last one starts
    // at 0.45 and ends at 0.65.
    const float hop = count > 0 ? duration / static_cast<float>(count) : 0.0f;
    for (int c = 0; c < count; ++c) {
        // A skipped character still uses up its index, so the wave pauses for its slot instead of
        // closing the gap.
        if (!animator.IsCharVisible(c)) {
            continue;
        }
        auto punch = animator.PunchCharOffset(c, {0.0f, heightY, 0.0f}, hop, 1, 0.0f);
        punch->SetEase(Platform::Ease::InOutBack);
        sequence->Insert(hop * 0.25f * static_cast<float>(c), punch);
        if (loops > 0) {
            sequence->SetLoops(loops);
        }
        if (loopDelay > 0.0f) {
            sequence->AppendInterval(loopDelay);
        }
    }
    sequence->Pause();
    if (target) {
        sequence->SetTarget(target);
    }
    return sequence;
}

std::shared_ptr<Platform::Tween> Tweeners::Fade(Platform::UI::Graphic& graphic, float alpha, float duration) {
    // The lambdas hold a bare pointer and do not keep the graphic alive; passing the graphic to To
    // is what ties the tween to it.
    Platform::UI::Graphic* g = &graphic;
    return Platform::Tweens::To<float>(
        graphic, [g] { return g->color().a; },
        [g](float a) {
            // The colour is read afresh at each step, so a change of red, green or blue made
            // during the fade survives.
            Platform::Color c = g->color();
            c.a = a;
            g->SetColor(c);
        },
        alpha, duration);
}

// Writes the whole colour at each step, alpha included, so it competes with a Fade running on the
// same graphic.
std::shared_ptr<Platform::Tween> Tweeners::ColorTo(Platform::UI::Graphic& graphic, Platform::Color color,
                                                   float duration) {
    Platform::UI::Graphic* g = &graphic;
    return Platform::Tweens::To<Platform::Color>(
        graphic, [g] { return g->color(); }, [g](Platform::Color c) { g->SetColor(c); }, color, duration);
}

namespace {

// Takes factories so that one routine serves both alpha and colour blinks; each is called once,
// before this returns. With fades of 0.2, delayOn 0.5 and delayOff 0.1 a round lasts 1.0. A delay
// of zero or less adds no interval.
template <class MakeIn, class MakeOut>
std::shared_ptr<Platform::Sequence> BlinkWith(MakeIn in, MakeOut out, float delayOff, float delayOn,
                                              int loops) {
    auto sequence = Platform::Tweens::Sequence();
    sequence->Append(in());
    if (delayOn > 0.0f) {
        sequence->AppendInterval(delayOn);
    }
    sequence->Append(out());
    if (delayOff > 0.0f) {
        sequence->AppendInterval(delayOff);
    }
    if (loops > 1) {
        sequence->SetLoops(loops);
    }
    return sequence;
}

} // namespace

std::shared_ptr<Platform::Sequence> Tweeners::Blink(Platform::UI::Graphic& graphic, float startAlpha,
                                                    float endAlpha, float delayOff, float delayOn,
                                                    float fadeIn, float fadeOut, int loops) {
    // The start value is not applied up front: the first fade leaves from the graphic's current
    // alpha, and startAlpha is first reached by the fade out.
    return BlinkWith([&] { return Fade(graphic, endAlpha, fadeIn); },
                     [&] { return Fade(graphic, startAlpha, fadeOut); }, delayOff, delayOn, loops);
}

std::shared_ptr<Platform::Sequence> Tweeners::Blink(Platform::UI::Graphic& graphic,
                                                    Platform::Color startColor, Platform::Color endColor,
                                                    float delayOff, float delayOn, float fadeIn,
                                                    float fadeOut, int loops) {
    return BlinkWith([&] { return ColorTo(graphic, endColor, fadeIn); },
                     [&] { return ColorTo(graphic, startColor, fadeOut); }, delayOff, delayOn, loops);
}

std::shared_ptr<Platform::Tween>
Tweeners::ShakeAnchorPos(const std::shared_ptr<Platform::UI::RectTransform>& rect, float duration,
                         float strength, int vibrato) {
    // Read when the shake is created, so the rect should be at rest then; a position taken in the
    // middle of another shake would become the one it returns to.
    const Platform::Vector2 start = rect->anchoredPosition();
    return Platform::Tweens::To<float>(
        *rect, [] { return 0.0f; },
        [rect, start, strength, vibrato](float t) {
            // Ends exactly on the start position, even if the progress runs past 1.
            if (t >= 1.0f) {
                rect->SetAnchoredPosition(start);
                return;
            }
            // The same direction for every frame inside one step.
            const int step = static_cast<int>(t * static_cast<float>(vibrato));
            // Hashes the step into a whole degree instead of drawing a random number, so equal
            // steps always point the same way. The unsigned product wraps by design: steps 0, 1
            // and 2 give 0, 241 and 226 degrees.
            const float angle =
                static_cast<float>((static_cast<unsigned>(step) * 2654435761u) % 360u) * 3.14159265f / 180.0f;
            // The reach shrinks linearly: strength 10 at t = 0.25 moves the rect 7.5 from the
            // start.
            const float reach = strength * (1.0f - t);
            rect->SetAnchoredPosition({start.x + std::cos(angle) * reach, start.y + std::sin(angle) * reach});
        },
        1.0f, duration);
}

} // namespace ZiBPlatform::UI::Utils
