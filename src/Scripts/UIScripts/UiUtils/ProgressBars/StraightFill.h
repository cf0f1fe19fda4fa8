#pragma once

#include "Platform/Runtime/Mathf.h"
#include "Platform/UI/Image.h"

#include <memory>

namespace ZiBPlatform::UI::Utils {

// The straight bars' fill rule, shared by the straight and the curved bar: writing a value moves the fill
// from the start (plus the start offset once the bar held a positive value) towards the end, and raises an
// end set below the start to it. Both images, when set, take the fill.
struct StraightFill {
    float& value;
    float& endValue;
    float startValue;
    float startOffsetValue;

    void Write(float newValue, const std::shared_ptr<Platform::UI::Image>& fillImage,
               const std::shared_ptr<Platform::UI::Image>& slicedImage) {
        const float start = startValue + (value > 0.0f ? startOffsetValue : 0.0f);
        if (endValue < start) {
            endValue = start;
        }
        value = newValue;
        const float fill = start + Platform::Mathf::Clamp01(newValue) * (endValue - start);
        for (const auto* image : {&fillImage, &slicedImage}) {
            if (*image && !(*image)->IsDestroyed()) {
                (*image)->SetFillAmount(fill);
            }
        }
    }
};

} // namespace ZiBPlatform::UI::Utils
