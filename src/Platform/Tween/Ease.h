#pragma once

namespace Platform {

// Easing curves of the tween library (the usual Penner set); Back overshoots by 1.70158.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// The eased fraction for a time fraction t in 0..1.
float Evaluate(Ease ease, float t);

} // namespace Platform
