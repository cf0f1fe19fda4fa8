#include "Platform/UI/LayoutRebuilder.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasRegistry.h"
#include "Platform/UI/ComponentWalk.h"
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

// Runs visit on each live component of the object implementing I, walking the object's list in place: the
// pass runs every frame and copies nothing.
template <class I, class Visit>
void ForEachLiveOn(const SceneObject& object, Visit&& visit) {
    Detail::ForEachComponent<I>(object, [&visit](I& typed) {
        if (const auto* component = dynamic_cast<const Component*>(&typed);
            component && component->isActiveAndEnabled()) {
            visit(typed);
        }
    });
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
    ForEachLiveOn<ILayoutElement>(rect.gameObject(), [horizontal](ILayoutElement& element) {
        if (horizontal) {
            element.CalculateLayoutInputHorizontal();
        } else {
            element.CalculateLayoutInputVertical();
        }
    });
}

void Control(RectTransform& rect, bool horizontal) {
    // A self controller sizes its own rectangle before the object's other controllers place its children.
    for (const bool selfControllers : {true, false}) {
        ForEachLiveOn<ILayoutController>(rect.gameObject(), [&](ILayoutController& controller) {
            if ((dynamic_cast<ILayoutSelfController*>(&controller) != nullptr) != selfControllers) {
                return;
            }
            if (horizontal) {
                controller.SetLayoutHorizontal();
            } else {
                controller.SetLayoutVertical();
            }
        });
    }
    ForEachChildRect(rect, [&](RectTransform& child) { Control(child, horizontal); });
}

template <class T>
void ForEachLive(RectTransform& rect, void (T::*work)()) {
    ForEachLiveOn<T>(rect.gameObject(), [work](T& component) { (component.*work)(); });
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
    // Kept between passes so a pass over an unchanged tree allocates nothing; a pass started from inside
    // one finds the lists taken and makes its own.
    static std::vector<std::shared_ptr<RectTransform>> kept;
    static std::vector<std::weak_ptr<RectTransform>> keptMarks;
    std::vector<std::shared_ptr<RectTransform>> roots = std::move(kept);
    roots.clear();
    auto& canvases = Detail::EnabledCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        auto canvas = canvases[i].lock();
        if (!canvas || canvas->IsDestroyed() || canvas->gameObject().scene() != &scene ||
            !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) {
            continue;
        }
        canvas->UpdateRootPlacement();
        if (auto rect = RectTransform::Of(canvas->gameObject())) {
            roots.push_back(std::move(rect));
        }
    }
    std::erase_if(canvases, [](const std::weak_ptr<Canvas>& canvas) { return canvas.expired(); });
    std::vector<std::weak_ptr<RectTransform>> marked = std::move(keptMarks);
    marked.clear();
    std::swap(marked, Marked());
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
    marked.clear();
    keptMarks = std::move(marked);
    roots.clear();
    kept = std::move(roots);
}

} // namespace Platform::UI
