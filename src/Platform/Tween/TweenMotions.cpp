// The shake and jump tweens: motions that are not a straight way from a start to an end value.
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TweenDriver.h"
#include "Platform/Tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace Platform {

namespace {

// Calls both functions without a null check, so both must be set. The relative flag is ignored,
// and From keeps the base answer of false, as these motions have no end value to turn around.
class CallbackDriver final : public TweenDriver {
public:
    CallbackDriver(std::function<void()> start, std::function<void(float)> apply)
        : _start(std::move(start)), _apply(std::move(apply)) {}
    void Start(bool) override { _start(); }
    void Apply(float k) override { _apply(k); }

private:
    std::function<void()> _start;
    std::function<void(float)> _apply;
};

// The swing offsets of a shake, the last one zero, made once when the tween starts.
std::vector<Vector3> ShakePoints(float duration, Vector3 strength, int vibrato, float randomness,
                                 bool fadeOut, bool harmonic) {
    // Here `vibrato` counts swings per second: 10 over 0.5 seconds gives 5 swings, and at least
    // one is always made. The closing rest point comes on top, so 6 points are stored.
    const int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    // Maps 0 to 180 onto 0 to 1; 90 gives 0.5, which lets a swing lose up to half its strength.
    const float spread = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    auto random = RandomSource::Current();
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        // With 5 swings the fading sizes are 1, 0.8, 0.6, 0.4 and 0.2.
        const float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        auto axis = [&](float s) {
            // Drawn anew for each axis, so the axes differ in size within one swing. Without
            // `harmonic` a second draw picks the side, so the two modes use up the random source
            // at different rates.
            const float jitter = random->Range(-spread, spread);
            float side = harmonic ? (i % 2 == 0 ? 1.0f : -1.0f) : (random->value() < 0.5f ? -1.0f : 1.0f);
            // Harmonic swings vary their size, never their side.
            return s * size * side * std::clamp(1.0f - std::abs(jitter), 0.0f, 1.0f);
        };
        // Braces evaluate from left to right, which fixes the order of the random draws as x, y,
        // z.
        points.push_back({axis(strength.x), axis(strength.y), axis(strength.z)});
    }
    points.push_back(Vector3::zero());
    return points;
}

} // namespace

std::shared_ptr<Tween> Tweens::ShakeRotation(Transform& transform, float duration, Vector3 strength,
                                             int vibrato, float randomness, bool fadeOut, bool harmonic) {
    Transform* t = &transform;
    struct State {
        Vector3 from;
        std::vector<Vector3> points;
    };
    // Shared by the two functions below: the start step fills it and the apply step reads it.
    auto state = std::make_shared<State>();
    auto tween =
        Add(duration, transform.Life(), t,
            std::make_unique<CallbackDriver>(
                [t, state, duration, strength, vibrato, randomness, fadeOut, harmonic] {
                    // Read and drawn when the delay is over, not when the tween is made. Drawing
                    // the points once lets playing backwards pass through the same swings.
                    state->from = t->localEulerAngles();
                    state->points = ShakePoints(duration, strength, vibrato, randomness, fadeOut, harmonic);
                },
                [t, state](float k) {
                    const auto& points = state->points;
                    // Both ends write the start angles themselves, so no rounding remainder is
                    // left behind.
                    if (points.empty() || k >= 1.0f || k <= 0.0f) {
                        t->SetLocalEulerAngles(state->from);
                        return;
                    }
                    // From the rest to the first swing, then swing to swing, ending at rest.
                    const float at = k * static_cast<float>(points.size());
                    const size_t index = std::min(static_cast<size_t>(at), points.size() - 1);
                    const float part = at - static_cast<float>(index);
                    const Vector3 previous = index == 0 ? Vector3::zero() : points[index - 1];
                    t->SetLocalEulerAngles(state->from + previous + (points[index] - previous) * part);
                }));
    // Replaces the default OutQuad, which would crowd the swings into the first part of the
    // duration.
    tween->SetEase(Ease::Linear);
    return tween;
}

std::shared_ptr<Tween> Tweens::LocalJump(Transform& transform, Vector3 end, float jumpPower, int numJumps,
                                         float duration) {
    Transform* t = &transform;
    auto from = std::make_shared<Vector3>();
    // Zero or negative counts still give one hop.
    const int jumps = std::max(1, numJumps);
    // The tween keeps the default ease unless the caller sets another, so the hops follow eased
    // progress and are not evenly spaced in time.
    return Add(duration, transform.Life(), t,
               std::make_unique<CallbackDriver>([t, from] { *from = t->localPosition(); },
                                                [t, from, end, jumpPower, jumps](float k) {
                                                    // The straight way to `end`, an absolute local
                                                    // position; the hop is added to its height only.
                                                    Vector3 at = *from + (end - *from) * k;
                                                    // The sine of a multiple of pi is not exactly zero
                                                    // in floats, so the ends skip it and land exactly on
                                                    // the line.
                                                    if (k > 0.0f && k < 1.0f) {
                                                        // The absolute value turns each half wave into a
                                                        // hop. Two jumps peak at k = 0.25 and 0.75 with the
                                                        // full `jumpPower` and touch the line at 0.5.
                                                        at.y +=
                                                            jumpPower *
                                                            std::abs(std::sin(k * std::numbers::pi_v<float> *
                                                                              static_cast<float>(jumps)));
                                                    }
                                                    t->SetLocalPosition(at);
                                                }));
}

} // namespace Platform
