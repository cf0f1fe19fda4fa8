#pragma once

#include "Platform/Runtime/Vector2.h"

#include <memory>

namespace Platform {
class SceneObject;
}

namespace Platform::UI {

// One touch as the UI sees it: where on the screen (pixels), the object the hit test reached, and the
// object that took the press. The objects are held weakly: a handler may destroy them.
struct PointerEventData {
    Vector2 position;
    std::weak_ptr<SceneObject> pointerCurrentRaycast;
    std::weak_ptr<SceneObject> pointerPress;
};

// Components that take touches implement these; the hit test looks for the nearest one from the object hit
// up through its parents (enabled components of active objects only). Main thread only.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace Platform::UI
