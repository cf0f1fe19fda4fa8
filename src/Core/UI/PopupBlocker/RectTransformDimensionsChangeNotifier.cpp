/*
 * Subscribes to the size event of its object's rectangle on waking, passes each report on through
 * its own event and unsubscribes when destroyed.
 */
#include "Core/UI/PopupBlocker/RectTransformDimensionsChangeNotifier.h"

#include "Platform/UI/RectTransform.h"

namespace VIDazedize::UI {

void RectTransformDimensionsChangeNotifier::Awake() {
    _rectTransform = GetComponent<Platform::UI::RectTransform>();
    if (_rectTransform) {
        _rectTransform->dimensionsChanged().Subscribe(Forwarder());
    }
}

void RectTransformDimensionsChangeNotifier::OnDestroy() {
    if (_rectTransform) {
        _rectTransform->dimensionsChanged().Unsubscribe(Forwarder());
    }
}

// Builds the handler from the same object and method each time, so Unsubscribe can match the one
// Awake subscribed without it being stored.
Platform::Event<Platform::UI::RectTransform*>::Handler RectTransformDimensionsChangeNotifier::Forwarder() {
    return Platform::Event<Platform::UI::RectTransform*>::Handler::Bind(
        this, &RectTransformDimensionsChangeNotifier::OnRectTransformDimensionsChange);
}

void RectTransformDimensionsChangeNotifier::OnRectTransformDimensionsChange(
    Platform::UI::RectTransform* rect) {
    DimensionsChanged.Invoke(rect);
}

} // namespace VIDazedize::UI
