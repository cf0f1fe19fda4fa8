#pragma once

#include "Platform/Runtime/Color.h"

#include <memory>

namespace Platform {
class Object;
class Sequence;
class Tween;
} // namespace Platform
namespace Platform::UI {
class Graphic;
class RectTransform;
class Text;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {

// Ready-made sequences over UI graphics. Stateless; main thread only. The sequences play at once and end
// when the graphic is destroyed.
class Tweeners {
public:
    // A wave over the visible letters of the label: each hops by heightY and back over duration / count
    // (count = the characters of its laid-out text), a quarter of that after the previous letter. With loops
    // above 0 the sequence repeats that often; loopDelay above 0 adds that pause at the end once per visible
    // letter. Returned paused, with target as its target when given.
    static std::shared_ptr<Platform::Sequence> TextWave(Platform::UI::Text& label, float heightY,
                                                        float duration, int loops, float loopDelay,
                                                        const Platform::Object* target);

    // Fades to endAlpha over fadeIn, holds delayOn, fades back to startAlpha over fadeOut, holds delayOff;
    // repeated loops times when loops is above 1 (0 and 1 play once).
    static std::shared_ptr<Platform::Sequence> Blink(Platform::UI::Graphic& graphic, float startAlpha,
                                                     float endAlpha, float delayOff, float delayOn,
                                                     float fadeIn, float fadeOut, int loops);
    // The same with whole colours.
    static std::shared_ptr<Platform::Sequence> Blink(Platform::UI::Graphic& graphic,
                                                     Platform::Color startColor, Platform::Color endColor,
                                                     float delayOff, float delayOn, float fadeIn,
                                                     float fadeOut, int loops);

    // The graphic's alpha to `alpha` over `duration`, its colour kept.
    static std::shared_ptr<Platform::Tween> Fade(Platform::UI::Graphic& graphic, float alpha, float duration);
    static std::shared_ptr<Platform::Tween> ColorTo(Platform::UI::Graphic& graphic, Platform::Color color,
                                                    float duration);
    // Shakes the anchored position about where it starts: a fresh direction for each of `vibrato`
    // steps, `strength` fading out to nothing, back at the start at the end.
    static std::shared_ptr<Platform::Tween>
    ShakeAnchorPos(const std::shared_ptr<Platform::UI::RectTransform>& rect, float duration, float strength,
                   int vibrato);
};

} // namespace ZiBPlatform::UI::Utils
