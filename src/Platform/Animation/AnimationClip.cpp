/*
 * Keeps a clip's events ordered by time, whether they come as a whole list or one by one.
 */
#include "Platform/Animation/AnimationClip.h"

#include <algorithm>

namespace Platform {

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    _events = std::move(events);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // The first later event marks the spot, so a new one lands behind its equals.
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float time, const AnimationEvent& e) { return time < e.time; });
    _events.insert(at, std::move(event));
}

} // namespace Platform
