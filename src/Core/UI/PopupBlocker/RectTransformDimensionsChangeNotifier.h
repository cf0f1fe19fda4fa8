#pragma once

#include "Platform/Runtime/Event.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform::UI {
class RectTransform;
}

namespace VIDazedize::UI {

// Tells its subscribers when the size of its object's rectangle changes: by a direct resize, through a
// parent, or in the layout pass. It keeps the rectangle it found when its object woke; an object without
// one never reports.
//
// Owned by its scene object; main thread only. A subscriber whose owner is gone is skipped.
class RectTransformDimensionsChangeNotifier : public Platform::Component {
public:
    // Raised with the rectangle whose size changed.
    Platform::Event<Platform::UI::RectTransform*> DimensionsChanged;

    const std::shared_ptr<Platform::UI::RectTransform>& rectTransform() const noexcept {
        return _rectTransform;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Event<Platform::UI::RectTransform*>::Handler Forwarder();
    void OnRectTransformDimensionsChange(Platform::UI::RectTransform* rect);

    std::shared_ptr<Platform::UI::RectTransform> _rectTransform;
};

} // namespace VIDazedize::UI
