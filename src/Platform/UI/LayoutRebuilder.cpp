#include "Platform/UI/LayoutRebuilder.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/LayoutUtility.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"

#include <memory>
#include <vector>

namespace Platform::UI {

namespace {

// Main thread only, like the pass.
std::vector<std::weak_ptr<RectTransform>>& Marked() {
    static std::vector<std::weak_ptr<RectTransform>> marked;
    return marked;
}

template <class I>
std::vector<I*> LiveOn(const SceneObject& object) {
    std::vector<I*> found;
    for (const auto& component : object.GetComponents<Component>()) {
        if (auto* typed = dynamic_cast<I*>(component.get()); typed && component->isActiveAndEnabled()) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class F>
void ForEachChildRect(RectTransform& rect, F&& visit) {
    Transform& self = rect.transform();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = self.GetChild(i)->gameObject();
        if (!child.activeInHierarchy() || child.IsDestroyed()) {
            continue;
        }
        if (auto childRect = RectTransform::Of(child)) {
            visit(*childRect);
        }
    }
}

void Calculate(RectTransform& rect, bool horizontal) {
    ForEachChildRect(rect, [&](RectTransform& child) { Calculate(child, horizontal); });
    for (auto* element : LiveOn<ILayoutElement>(rect.gameObject())) {
        if (horizontal) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

void Control(RectTransform& rect, bool horizontal) {
    auto controllers = LiveOn<ILayoutController>(rect.gameObject());
    auto run = [&](ILayoutController* controller) {
        if (horizontal) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
    };
    for (auto* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller)) {
            run(controller);
        }
    }
    for (auto* controller : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(controller)) {
            run(controller);
        }
    }
    ForEachChildRect(rect, [&](RectTransform& child) { Control(child, horizontal); });
}

template <class T>
void ForEachLive(RectTransform& rect, void (T::*work)()) {
    for (auto* component : LiveOn<T>(rect.gameObject())) {
        (component->*work)();
    }
    ForEachChildRect(rect, [&](RectTransform& child) { ForEachLive(child, work); });
}

void PostLayout(RectTransform& root) {
    ForEachLive<Text>(root, &Text::ApplyAutoSize);
    ForEachLive<ScrollRect>(root, &ScrollRect::Rebuild);
    ForEachLive<Selectable>(root, &Selectable::UpdateVisualState);
}

// The top of the tree a rectangle belongs to.
RectTransform& TreeRoot(RectTransform& rect) {
    RectTransform* top = &rect;
    while (auto parent = top->parentRect()) {
        top = parent.get();
    }
    return *top;
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    if (root.IsDestroyed()) {
        return;
    }
    root.ForceUpdateRectTransforms();
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    auto& marked = Marked();
    for (const auto& weak : marked) {
        if (weak.lock().get() == &rect) {
            return;
        }
    }
    auto self = std::dynamic_pointer_cast<RectTransform>(rect.SharedFromThis());
    if (self) {
        marked.push_back(self);
    }
}

std::size_t LayoutRebuilder::PendingCount() {
    return Marked().size();
}

void LayoutRebuilder::Reset() {
    Marked().clear();
}

void LayoutRebuilder::RebuildScene(Scene& scene) {
    std::vector<std::shared_ptr<RectTransform>> roots;
    for (const auto& canvas : scene.FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
            canvas->UpdateRootPlacement();
            if (auto rect = RectTransform::Of(canvas->gameObject())) {
                roots.push_back(std::move(rect));
            }
        }
    }
    auto marked = std::move(Marked());
    Marked().clear();
    for (const auto& weak : marked) {
        auto rect = weak.lock();
        if (!rect || rect->IsDestroyed() || !rect->gameObject().activeInHierarchy()) {
            continue;
        }
        auto top = std::dynamic_pointer_cast<RectTransform>(TreeRoot(*rect).SharedFromThis());
        if (top && std::find(roots.begin(), roots.end(), top) == roots.end()) {
            roots.push_back(std::move(top));
        }
    }
    for (const auto& root : roots) {
        ForceRebuildLayoutImmediate(*root);
        PostLayout(*root);
    }
}

} // namespace Platform::UI
