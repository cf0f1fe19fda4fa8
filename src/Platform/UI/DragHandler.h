#pragma once

#include "Platform/UI/PointerEvents.h"

namespace Platform::UI {

// A control that follows the pointer from its press (a slider): the hit test hands it every move of a press
// that began on it or below it, at once and ahead of any scroll view above it; the press keeps its release.
// Main thread only.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
