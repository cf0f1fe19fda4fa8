#pragma once

#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <vector>

namespace Platform {
class Scene;
}

namespace Platform::UI {

class Canvas;
class RectTransform;

// Clips what lies below its object to the object's rectangle: the graphics there are drawn and take taps only
// inside it. A scroll view's viewport clips the same way without one (its list never draws over what
// surrounds it). Owned by its scene object; main thread only.
class RectMask2D : public Cloneable<RectMask2D> {
public:
    RectMask2D() = default;
};

// The clipping rectangles of a scene at one moment: every active RectMask2D's and every active scroll view's
// viewport. Holds plain pointers, valid while the scene is not changed (one frame's drawing, one hit test).
// Main thread only.
class ClipAreas {
public:
    // The scene's clipping rectangles now.
    static ClipAreas Of(Scene& scene);

    void Clear() noexcept { _rects.clear(); }
    // Takes the component's rectangle when it clips (an active RectMask2D or scroll view); false otherwise.
    bool Consider(const Component& component);
    bool empty() const noexcept { return _rects.empty(); }

    // Calls visit(const RectTransform&) for each clipping rectangle on the object or above it, nearest first.
    template <class Visit>
    void ForEachAbove(const SceneObject& object, Visit&& visit) const {
        if (_rects.empty()) {
            return;
        }
        for (const Transform* t = &object.transform(); t; t = t->parent()) {
            for (const RectTransform* rect : _rects) {
                if (IsOn(*rect, t->gameObject())) {
                    visit(*rect);
                    break;
                }
            }
        }
    }

    // Whether a screen point on the object's canvas lies inside every clipping rectangle above the object.
    bool Shows(const SceneObject& object, const Canvas& canvas, Vector2 screen) const;

private:
    static bool IsOn(const RectTransform& rect, const SceneObject& object) noexcept;
    void Add(const RectTransform* rect);

    std::vector<const RectTransform*> _rects;
};

} // namespace Platform::UI
