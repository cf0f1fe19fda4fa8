#include "Platform/UI/LayoutRebuilder.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasRegistry.h"
#include "Platform/UI/LayoutUtility.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform::UI {

namespace {

// Main thread only, like the pass.
std::vector<std::weak_ptr<RectTransform>>& Marked() {
    static std::vector<std::weak_ptr<RectTransform>> marked;
    return marked;
}

// What the pass visits on an object, found once by type and kept while the object's components stay the
// same: the pass runs every frame, and a type search of every component in each of its seven walks cost
// more than the layout itself. An entry is checked against the object's component list (the same
// components, by their shared owner, in the same order) at the start of each walk, and found again when
// they differ; the kept pointers are weak, so a freed component is never reached.
template <class I>
struct Role {
    I* typed = nullptr;
    std::weak_ptr<Component> component;
};

struct Roles {
    std::vector<std::weak_ptr<Component>> components;
    std::weak_ptr<RectTransform> rect;
    std::vector<Role<ILayoutElement>> elements;
    std::vector<Role<ILayoutController>> selfControllers;
    std::vector<Role<ILayoutController>> otherControllers;
    std::vector<Role<Text>> texts;
    std::vector<Role<ScrollRect>> scrolls;
    std::vector<Role<Selectable>> selectables;
    std::uint64_t checked = 0;
};

struct RoleTable {
    // By object; an entry keeps its place when others come and go, for walks that nest.
    std::unordered_map<const SceneObject*, std::unique_ptr<Roles>> entries;
    std::uint64_t walk = 0; // the walk running, to check each entry once in it
    int depth = 0;          // nested passes (a layout callback that runs a pass)
};

RoleTable& Table() {
    static RoleTable table;
    return table;
}

template <class I>
void Keep(std::vector<Role<I>>& roles, const std::shared_ptr<Component>& component) {
    if (auto* typed = dynamic_cast<I*>(component.get())) {
        roles.push_back({typed, component});
    }
}

// Whether the object's own components are the ones kept, in the same order.
bool SameComponents(const SceneObject& object, const Roles& roles) {
    struct Check {
        const SceneObject* object;
        const Roles* roles;
        std::size_t index = 0;
        bool same = true;
    } check{&object, &roles};
    object.VisitInParents(
        true,
        [](const std::shared_ptr<Component>& component, void* context) {
            auto& c = *static_cast<Check*>(context);
            if (&component->gameObject() != c.object) {
                return true;
            }
            if (c.index >= c.roles->components.size()) {
                c.same = false;
                return true;
            }
            const auto& kept = c.roles->components[c.index++];
            if (kept.owner_before(component) || component.owner_before(kept)) {
                c.same = false;
                return true;
            }
            return false;
        },
        &check);
    return check.same && check.index == roles.components.size();
}

void Find(const SceneObject& object, Roles& roles) {
    roles = Roles{};
    struct Finding {
        const SceneObject* object;
        Roles* roles;
    } finding{&object, &roles};
    object.VisitInParents(
        true,
        [](const std::shared_ptr<Component>& component, void* context) {
            auto& f = *static_cast<Finding*>(context);
            if (&component->gameObject() != f.object) {
                return true;
            }
            Roles& r = *f.roles;
            r.components.push_back(component);
            if (r.rect.expired()) {
                if (auto rect = std::dynamic_pointer_cast<RectTransform>(component)) {
                    r.rect = rect;
                }
            }
            Keep(r.elements, component);
            if (auto* controller = dynamic_cast<ILayoutController*>(component.get())) {
                auto& list =
                    dynamic_cast<ILayoutSelfController*>(controller) ? r.selfControllers : r.otherControllers;
                list.push_back({controller, component});
            }
            Keep(r.texts, component);
            Keep(r.scrolls, component);
            Keep(r.selectables, component);
            return false;
        },
        &finding);
}

Roles& RolesOf(const SceneObject& object) {
    RoleTable& table = Table();
    auto& entry = table.entries[&object];
    if (!entry) {
        entry = std::make_unique<Roles>();
        Find(object, *entry);
    } else if (entry->checked != table.walk && !SameComponents(object, *entry)) {
        Find(object, *entry);
    }
    entry->checked = table.walk;
    return *entry;
}

// One walk over a tree: each entry is checked again in it.
struct Walk {
    Walk() {
        ++Table().walk;
        ++Table().depth;
    }
    ~Walk() { --Table().depth; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
};

// Runs visit on each live component of the kept list, by index: a nested pass may find the list again.
template <class I, class Visit>
void ForEachLive(std::vector<Role<I>>& roles, Visit&& visit) {
    for (std::size_t i = 0; i < roles.size(); ++i) {
        I* typed = roles[i].typed;
        if (auto held = roles[i].component.lock(); held && held->isActiveAndEnabled()) {
            visit(*typed);
        }
    }
}

template <class F>
void ForEachChildRect(RectTransform& rect, F&& visit) {
    Transform& self = rect.transform();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = self.GetChild(i)->gameObject();
        if (!child.activeInHierarchy() || child.IsDestroyed()) {
            continue;
        }
        if (auto childRect = RolesOf(child).rect.lock()) {
            visit(*childRect);
        }
    }
}

void Calculate(RectTransform& rect, bool horizontal) {
    ForEachChildRect(rect, [&](RectTransform& child) { Calculate(child, horizontal); });
    ForEachLive(RolesOf(rect.gameObject()).elements, [horizontal](ILayoutElement& element) {
        if (horizontal) {
            element.CalculateLayoutInputHorizontal();
        } else {
            element.CalculateLayoutInputVertical();
        }
    });
}

void Control(RectTransform& rect, bool horizontal) {
    // A self controller sizes its own rectangle before the object's other controllers place its children.
    Roles& roles = RolesOf(rect.gameObject());
    for (auto* list : {&roles.selfControllers, &roles.otherControllers}) {
        ForEachLive(*list, [&](ILayoutController& controller) {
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
void ForEachLiveIn(RectTransform& rect, std::vector<Role<T>> Roles::*list, void (T::*work)()) {
    ForEachLive(RolesOf(rect.gameObject()).*list, [work](T& component) { (component.*work)(); });
    ForEachChildRect(rect, [&](RectTransform& child) { ForEachLiveIn(child, list, work); });
}

void PostLayout(RectTransform& root) {
    {
        Walk walk;
        ForEachLiveIn<Text>(root, &Roles::texts, &Text::ApplyAutoSize);
    }
    {
        Walk walk;
        ForEachLiveIn<ScrollRect>(root, &Roles::scrolls, &ScrollRect::Rebuild);
    }
    Walk walk;
    ForEachLiveIn<Selectable>(root, &Roles::selectables, &Selectable::UpdateVisualState);
}

// Forgets the entries no walk has met lately (objects gone, or long inactive); only outside every pass.
void Prune() {
    RoleTable& table = Table();
    constexpr std::uint64_t Unmet = 1024;
    if (table.depth != 0 || table.walk % 256 != 0) {
        return;
    }
    std::erase_if(table.entries,
                  [&](const auto& entry) { return entry.second->checked + Unmet < table.walk; });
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
    for (const bool horizontal : {true, false}) {
        {
            Walk walk;
            Calculate(root, horizontal);
        }
        Walk walk;
        Control(root, horizontal);
    }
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
    Prune();
    marked.clear();
    keptMarks = std::move(marked);
    roots.clear();
    kept = std::move(roots);
}

} // namespace Platform::UI
