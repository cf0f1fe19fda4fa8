#pragma once

#include <cstddef>
#include <vector>

namespace Platform {

// One point of an animation curve: a value at a time, and the slopes the curve has arriving at it
// (inTangent) and leaving it (outTangent). An infinite tangent makes the segment on that side a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keyframes kept in time order, evaluated as the engine does: cubic Hermite between two
// neighbouring keys (from the first one's out-tangent to the second one's in-tangent), a step when either
// tangent is infinite, and the end keys' values held beyond the ends. No keys: 0 everywhere. A value type,
// copied with its keys; not thread-safe.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); flat when both times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The same value from timeStart to timeEnd (and, held, beyond them).
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts the key in time order; -1, and nothing added, when a key already has that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);
    void RemoveKey(std::size_t index);
    const std::vector<Keyframe>& keys() const noexcept { return _keys; }
    std::size_t length() const noexcept { return _keys.size(); }

private:
    std::vector<Keyframe> _keys;
};

} // namespace Platform
