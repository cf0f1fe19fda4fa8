#pragma once

#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/RectTransform.h"

#include <functional>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Scene;
} // namespace Platform

namespace VIDazedize::Utils {

// Helpers over the scene graph: activation, children, delayed calls on a host component, paths, scene
// queries, child search and component lookup. No state; main thread only.
class SceneObjectUtils {
public:
    // A delayed call running on a host component. It ends after calling its callback, when stopped, or
    // when the host is destroyed or its object is found inactive at a frame (the callback then never runs).
    class Routine {
    public:
        void Stop() { _stop.Cancel(); }
        bool IsRunning() const noexcept { return !_finished && !_stop.IsCancellationRequested(); }

    private:
        friend class SceneObjectUtils;
        Platform::CancellationTokenSource _stop;
        bool _finished = false;
    };
    using RoutinePtr = std::shared_ptr<Routine>;

    // ---- activation
    // Sets the active flag of the component's object; when the flag is true also enables the component
    // (false never disables it).
    static void SetActive(Platform::Component& component, bool flag);
    static void SetActive(Platform::SceneObject& object, bool flag) { object.SetActive(flag); }
    template <class T>
    static void SetActive(const std::shared_ptr<T>& item, bool flag) {
        if (item) {
            SetActive(*item, flag);
        }
    }
    // Each element in order (components or scene objects, as pointers); absent elements are skipped.
    template <std::ranges::input_range Items>
    static void SetActive(const Items& items, bool flag) {
        for (const auto& item : items) {
            if (item) {
                SetActive(*item, flag);
            }
        }
    }

    // ---- children
    // A new empty object. With a parent it becomes the parent's last child with local position 0,
    // identity rotation, scale 1 and the parent's layer; without one it is a root.
    static std::shared_ptr<Platform::SceneObject> AddChild(Platform::SceneObject* parent);
    // An instance of the template under the parent with local position 0, identity rotation, scale 1 and
    // the parent's layer, moved to the sibling position hierarchyIndex when that is greater than 0 (else
    // it stays last). Without a parent the instance is a root, untouched. Null when the template fails.
    static std::shared_ptr<Platform::SceneObject>
    AddChild(Platform::SceneObject* parent, const std::string& templateKey, int hierarchyIndex = 0);
    static std::shared_ptr<Platform::SceneObject>
    AddChild(Platform::Transform* parent, const std::string& templateKey, int hierarchyIndex = 0);
    // The same with a copy of a live object (see Platform::Instantiate) in place of a template instance.
    // Without a parent the copy is a root where the original stands. Null when the copy is refused.
    static std::shared_ptr<Platform::SceneObject>
    AddChild(Platform::SceneObject* parent, const Platform::SceneObject& original, int hierarchyIndex = 0);
    static std::shared_ptr<Platform::SceneObject>
    AddChild(Platform::Transform* parent, const Platform::SceneObject& original, int hierarchyIndex = 0);

    // An empty object named "Empty" with a rect transform that fills the parent (anchors (0, 0) to (1, 1),
    // size 0), local position 0, identity rotation, scale 1 and the parent's layer. Without a parent: a
    // plain new root object. The undo flag is kept for callers and does nothing.
    static std::shared_ptr<Platform::SceneObject> AddEmptyChild(Platform::SceneObject* parent,
                                                                bool undo = false);

    // ---- UI layout
    // The object's rect transform; null when it has none.
    static std::shared_ptr<Platform::UI::RectTransform> RectTransform(const Platform::SceneObject& object);
    // Marks the object's rectangle for the next layout pass. A disabled layout group on the object or its
    // nearest ancestor with one is enabled for one frame, so it lays its children out once, then turned
    // off again.
    static void RefreshParentLayout(Platform::SceneObject& object);
    static void RefreshParentLayout(Platform::Component& component);
    // Marks the object's rectangle for rebuild; an enabled layout group on the object itself lays out at
    // once, a disabled one is enabled and disabled again. Null does nothing.
    static void RefreshLayout(Platform::SceneObject* object);
    static void RefreshLayout(Platform::Component* component);
    // Each rectangle's horizontal size, with its current anchors, becomes the screen width in pixels.
    // Absent entries are skipped.
    static void SetAllAsFullWidth(std::span<const std::shared_ptr<Platform::UI::RectTransform>> rects);

    // ---- event-trigger listeners
    using TriggerCallback = Platform::UI::UIEvent<const Platform::UI::PointerEventData&>::Listener;
    // Adds the callback to the trigger's entry for the type, appending an entry when there is none.
    // Throws ArgumentNullException ("eventTrigger", "call") for an absent trigger or callback.
    static void AddListener(Platform::UI::EventTrigger* eventTrigger, Platform::UI::EventTriggerType type,
                            const TriggerCallback& call);
    // Removes the callback from the entry for the type, when there is one; throws as AddListener does.
    static void RemoveListener(Platform::UI::EventTrigger* eventTrigger, Platform::UI::EventTriggerType type,
                               const TriggerCallback& call);
    // Removes every run-time callback of the entry for the type; throws for an absent trigger.
    static void RemoveAllListeners(Platform::UI::EventTrigger* eventTrigger,
                                   Platform::UI::EventTriggerType type);

    // ---- delayed calls
    // Stops the routine when one is given; true when one was.
    static bool TryStopRoutine(Platform::Component* host, const RoutinePtr& routine);
    // Calls the callback after frameCount frames (inside this call for 0). A null or destroyed host logs
    // the warning "Failed to trigger delay call. This Component is null.", one that is not active and
    // enabled "Failed to trigger delay call. This Component is disabled."; both give null.
    static RoutinePtr CallXFramesLater(Platform::Component* host, std::function<void()> callback);
    static RoutinePtr CallXFramesLater(Platform::Component* host, unsigned frameCount,
                                       std::function<void()> callback);
    // Calls the callback once the delay has passed in game time, or in real time with realtime set.
    static RoutinePtr CallSecondsLater(Platform::Component* host, float delay, std::function<void()> callback,
                                       bool realtime = false);

    // ---- paths
    // Names from the root down to the object, joined by "/".
    static std::string GetFullPath(const Platform::SceneObject& object);
    static std::string GetFullPath(const Platform::Component& component);
    // Names from just below the ancestor down to the object (from the root when the ancestor is null or
    // not an ancestor), joined by "/".
    static std::string GetRelativePath(const Platform::SceneObject* ancestor,
                                       const Platform::SceneObject& object);
    // The active object at the parent's full path + "/" + relativePath; null when there is none.
    static std::shared_ptr<Platform::SceneObject>
    GetChildFromRelativePath(const Platform::SceneObject& parent, std::string_view relativePath);

    // ---- scenes
    static std::vector<Platform::Scene*> GetActiveLoadedScenes();
    static bool IsSceneLoaded(std::string_view sceneName);

    // Destroys every direct child, last first; only while the application runs.
    static void DestroyAllChildren(Platform::SceneObject& object);
    static void DestroyAllChildren(Platform::Component& component);

    // ---- search
    // The first direct child with exactly that name; grandchildren are not searched.
    static Platform::Transform* FindImmediateChildByName(const Platform::Transform& transform,
                                                         std::string_view name);
    static Platform::Transform* FindImmediateChildByName(const Platform::SceneObject& object,
                                                         std::string_view name);
    static Platform::Transform* FindImmediateChildByName(const Platform::Component& component,
                                                         std::string_view name);

    // The T components below the object (its own excluded): for each direct child in order, that child's
    // and its active descendants' components.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetComponentInChildren(const Platform::SceneObject& object) {
        std::vector<std::shared_ptr<T>> found;
        auto& transform = object.transform();
        for (std::size_t i = 0; i < transform.childCount(); ++i) {
            auto below = transform.GetChild(i)->gameObject().template GetComponentsInChildren<T>(false);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }

    // ---- components
    template <class T>
    static std::shared_ptr<T> GetOrAddComponent(Platform::SceneObject& object) {
        if (auto existing = object.template GetComponent<T>()) {
            return existing;
        }
        return object.template AddComponent<T>();
    }
    template <class T>
    static std::shared_ptr<T> GetOrAddComponent(const Platform::Component& component) {
        return GetOrAddComponent<T>(component.gameObject());
    }
    template <class T>
    static std::shared_ptr<T> AddComponentIfNotExists(Platform::SceneObject& object) {
        return GetOrAddComponent<T>(object);
    }
    // A new T; throws InvalidOperationException when the object already has one.
    template <class T>
    static std::shared_ptr<T> AddUniqueComponent(Platform::SceneObject& object) {
        if (auto existing = object.template GetComponent<T>()) {
            throw Platform::InvalidOperationException(
                "Impossible to add component. Object \"" + object.name() +
                "\" already contains a component of type [" + existing->TypeName() + "]");
        }
        return object.template AddComponent<T>();
    }

private:
    static Platform::Task<> FramesLater(RoutinePtr routine, std::weak_ptr<Platform::Component> host,
                                        unsigned frameCount, std::function<void()> callback);
    static Platform::Task<> SecondsLater(RoutinePtr routine, std::weak_ptr<Platform::Component> host,
                                         double delay, bool realtime, std::function<void()> callback);
};

} // namespace VIDazedize::Utils
