#include "Platform/UI/UIInput.h"

#include "Platform/Console/Console.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/DragHandler.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/PointerEvents.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/ScrollRect.h"

#include <algorithm>
#include <tuple>

namespace Platform::UI {

namespace {

auto SortKey(const RaycastResult& hit) {
    const Canvas* root = hit.sortingCanvas->rootCanvas();
    int overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    return std::make_tuple(overlay, hit.sortingCanvas->sortingLayerValue(), hit.sortingCanvas->sortingOrder(),
                           hit.depth);
}

// The first live component implementing I on the object.
template <class I>
std::shared_ptr<Component> HandlerOn(const SceneObject& object) {
    for (const auto& component : object.GetComponents<Component>()) {
        if (dynamic_cast<I*>(component.get()) && component->isActiveAndEnabled()) {
            return component;
        }
    }
    return nullptr;
}

// The object nearest the hit, at it or above, with a live component implementing I.
template <class I>
std::shared_ptr<SceneObject> HandlerObject(const std::shared_ptr<SceneObject>& hit) {
    for (const Transform* t = &hit->transform(); t; t = t->parent()) {
        if (HandlerOn<I>(t->gameObject())) {
            return t->gameObject().shared_from_this();
        }
    }
    return nullptr;
}

// Runs the handler on every live component of the object that implements I.
template <class I, class Call>
void Execute(const std::shared_ptr<SceneObject>& object, Call call) {
    for (const auto& component : object->GetComponents<Component>()) {
        if (auto* handler = dynamic_cast<I*>(component.get()); handler && component->isActiveAndEnabled()) {
            call(*handler);
        }
    }
}

} // namespace

std::vector<RaycastResult> UIInput::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> hits;
    Scene* scene = Scene::TryGetActive();
    if (!scene) {
        return hits;
    }
    // A graphic under a clipping rectangle (a mask, a scroll view's viewport) takes taps only inside it.
    const ClipAreas clips = ClipAreas::Of(*scene);
    int depth = 0;
    for (const auto& graphic : scene->FindObjectsOfType<Graphic>()) {
        ++depth;
        if (!graphic->isActiveAndEnabled() || !graphic->raycastTarget()) {
            continue;
        }
        Canvas* canvas = graphic->canvas();
        if (!canvas || !graphic->ContainsScreenPoint(screenPosition) ||
            !CanvasGroup::AllowsRaycasts(graphic->gameObject()) ||
            !clips.Shows(graphic->gameObject(), *canvas, screenPosition)) {
            continue;
        }
        hits.push_back({graphic, graphic->gameObjectPtr(), canvas->sortingCanvas(), depth});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return SortKey(a) > SortKey(b); });
    return hits;
}

namespace {

bool Live(const std::shared_ptr<SceneObject>& object) {
    return object && !object->IsDestroyed();
}

// One pointer from down to up: what the press and the drag reached, as the engine's input module keeps it.
// A drag handler (a slider) met before any scroll view on the way up from the hit takes every move at once
// instead of the scroll view; a press anywhere but on the focused text field takes the focus from it.
struct Pointer {
    bool down = false;
    PointerEventData data;
    Vector2 pressPosition;
    // The scroll view the press lies in takes the drag.
    std::weak_ptr<SceneObject> pointerDrag;
    // A control nearer the hit than any scroll view that follows every move (a slider).
    std::weak_ptr<SceneObject> follower;
    bool dragging = false;
    bool eligibleForClick = false;

    std::shared_ptr<SceneObject> press() const { return data.pointerPress.lock(); }
    std::shared_ptr<SceneObject> drag() const { return pointerDrag.lock(); }

    // The press: the object that took it, or null when nothing handles it.
    std::shared_ptr<SceneObject> Down(Vector2 position) {
        *this = Pointer{};
        down = true;
        data.position = position;
        pressPosition = position;
        auto hits = UIInput::RaycastAll(position);
        if (hits.empty()) {
            InputField::PressedOn(nullptr);
            return nullptr;
        }
        std::shared_ptr<SceneObject> hit = hits.front().gameObject;
        data.pointerCurrentRaycast = hit;
        InputField::PressedOn(hit);
        for (const Transform* t = &hit->transform(); t; t = t->parent()) {
            if (HandlerOn<IDragHandler>(t->gameObject())) {
                follower = t->gameObject().shared_from_this();
                break;
            }
            if (HandlerOn<ScrollRect>(t->gameObject())) {
                pointerDrag = t->gameObject().shared_from_this();
                break;
            }
        }
        std::shared_ptr<SceneObject> pressed = HandlerObject<IPointerDownHandler>(hit);
        if (pressed) {
            Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        } else {
            pressed = HandlerObject<IPointerClickHandler>(hit);
        }
        data.pointerPress = pressed;
        eligibleForClick = pressed != nullptr;
        return pressed;
    }

    void Move(Vector2 position) {
        if (!down) {
            return;
        }
        data.position = position;
        if (auto follows = follower.lock(); Live(follows)) {
            Execute<IDragHandler>(follows, [&](IDragHandler& h) { h.OnDrag(data); });
            return;
        }
        auto dragged = drag();
        if (!Live(dragged)) {
            return;
        }
        if (!dragging) {
            if ((position - pressPosition).sqrMagnitude() < UIInput::DragThreshold * UIInput::DragThreshold) {
                return;
            }
            dragging = true;
            Execute<ScrollRect>(dragged, [&](ScrollRect& view) { view.OnBeginDrag(position); });
            // A drag is no tap: a press on a button inside a scroll view is lifted without its click.
            auto pressed = press();
            if (pressed && pressed != dragged) {
                if (Live(pressed)) {
                    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                }
                data.pointerPress.reset();
                eligibleForClick = false;
            }
        }
        if (Live(dragged)) {
            Execute<ScrollRect>(dragged, [&](ScrollRect& view) { view.OnDrag(position); });
        }
    }

    // The release; a cancelled one (the window lost the pointer) lifts the press and ends the drag, without
    // a click.
    void Up(Vector2 position, bool cancelled = false) {
        if (!down) {
            return;
        }
        down = false;
        data.position = position;
        auto pressed = press();
        if (Live(pressed)) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // The click goes where the release is, and only to the object that took the press.
            auto hits = cancelled ? std::vector<RaycastResult>{} : UIInput::RaycastAll(position);
            std::shared_ptr<SceneObject> over = hits.empty() ? nullptr : hits.front().gameObject;
            data.pointerCurrentRaycast = over;
            if (eligibleForClick && Live(pressed) && over &&
                HandlerObject<IPointerClickHandler>(over) == pressed) {
                Execute<IPointerClickHandler>(pressed,
                                              [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            }
        }
        auto dragged = drag();
        if (dragging && Live(dragged)) {
            Execute<ScrollRect>(dragged, [](ScrollRect& view) { view.OnEndDrag(); });
        }
        *this = Pointer{};
    }
};

Pointer& WindowPointer() {
    static Pointer pointer;
    return pointer;
}

// A handler's exception ends that touch: logged against the object hit, and the pointer forgotten.
template <class Step>
bool Guarded(Pointer& pointer, Step step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        auto hit = pointer.data.pointerCurrentRaycast.lock();
        Console::LogException(error, hit.get());
        pointer = Pointer{};
        return false;
    }
}

} // namespace

std::shared_ptr<SceneObject> UIInput::Tap(Vector2 screenPosition) {
    Pointer pointer;
    std::shared_ptr<SceneObject> press;
    const bool done = Guarded(pointer, [&] {
        press = pointer.Down(screenPosition);
        pointer.Up(screenPosition);
    });
    return done ? press : nullptr;
}

void UIInput::PointerDown(Vector2 screenPosition) {
    auto& pointer = WindowPointer();
    if (!pointer.down) {
        Guarded(pointer, [&] { pointer.Down(screenPosition); });
    }
}

void UIInput::PointerMove(Vector2 screenPosition) {
    auto& pointer = WindowPointer();
    Guarded(pointer, [&] { pointer.Move(screenPosition); });
}

void UIInput::PointerUp(Vector2 screenPosition) {
    auto& pointer = WindowPointer();
    Guarded(pointer, [&] { pointer.Up(screenPosition); });
}

void UIInput::CancelPointer() {
    auto& pointer = WindowPointer();
    Guarded(pointer, [&] { pointer.Up(pointer.data.position, true); });
}

bool UIInput::IsPointerDown() {
    return WindowPointer().down;
}

// The text field's focus goes with the pointer: both are the window's input.
void UIInput::ResetPointer() {
    WindowPointer() = Pointer{};
    InputField::ResetFocus();
}

} // namespace Platform::UI
