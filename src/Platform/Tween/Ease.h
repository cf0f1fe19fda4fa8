#pragma once

namespace Platform {

// Easing curves of the tween library: the usual Penner set. Back overshoots by 1.70158; Elastic swings with
// a period of 0.3 of the tween; Bounce settles in four hops.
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
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for a time fraction t in 0..1: 0 at 0 and 1 at 1 for every curve; Back and Elastic
// leave 0..1 in between.
float Evaluate(Ease ease, float t);

} // namespace Platform
