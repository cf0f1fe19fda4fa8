#include "Platform/UI/UIInput.h"

#include "Platform/Console/Console.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/PointerEvents.h"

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
    int depth = 0;
    for (const auto& graphic : scene->FindObjectsOfType<Graphic>()) {
        ++depth;
        if (!graphic->isActiveAndEnabled() || !graphic->raycastTarget()) {
            continue;
        }
        Canvas* canvas = graphic->canvas();
        if (!canvas || !graphic->ContainsScreenPoint(screenPosition) ||
            !CanvasGroup::AllowsRaycasts(graphic->gameObject())) {
            continue;
        }
        hits.push_back({graphic, graphic->gameObjectPtr(), canvas->sortingCanvas(), depth});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return SortKey(a) > SortKey(b); });
    return hits;
}

std::shared_ptr<SceneObject> UIInput::Tap(Vector2 screenPosition) {
    auto hits = RaycastAll(screenPosition);
    if (hits.empty()) {
        return nullptr;
    }
    std::shared_ptr<SceneObject> hit = hits.front().gameObject;
    PointerEventData data;
    data.position = screenPosition;
    data.pointerCurrentRaycast = hit;
    try {
        std::shared_ptr<SceneObject> press = HandlerObject<IPointerDownHandler>(hit);
        if (press) {
            Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        } else {
            press = HandlerObject<IPointerClickHandler>(hit);
        }
        if (!press) {
            return nullptr;
        }
        data.pointerPress = press;
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (!hit->IsDestroyed() && HandlerObject<IPointerClickHandler>(hit) == press) {
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        return press;
    } catch (const std::exception& error) {
        Console::LogException(error, hit.get());
        return nullptr;
    }
}

} // namespace Platform::UI
