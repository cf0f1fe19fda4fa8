/*
 * Builds curves from keys and samples them by cubic Hermite interpolation. Insertion goes through
 * AddKey, which keeps _keys sorted by time with no two times equal; Evaluate relies on both for
 * its search and its division.
 */
#include "Platform/Tween/AnimationCurve.h"

#include "Platform/Runtime/RangeExceptions.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Platform {

// Keys may come in any order; of several with the same time, the first one stays.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const auto& key : keys) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so one key holding valueStart stands for the line.
    if (timeStart == timeEnd) {
        return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}});
    }
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != _keys.end() && at->time == key.time) {
        return -1;
    }
    at = _keys.insert(at, key);
    return static_cast<int>(at - _keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

void AnimationCurve::RemoveKey(std::size_t index) {
    if (index >= _keys.size()) {
        throw ArgumentOutOfRangeException("index", "Index " + std::to_string(index) + " is out of bounds.");
    }
    _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // NaN compares false everywhere; it gets the first key's value rather than poisoning the caller.
    if (!(time > _keys.front().time)) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The two returns above leave time strictly between the end keys, so next is neither begin()
    // nor end(). For keys at 0, 1 and 3 and time 1, it is the key at 3.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    float dt = b.time - a.time;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    // The tangents are slopes per unit of time while s runs 0..1, so dt scales them to the
    // segment's length.
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace Platform
