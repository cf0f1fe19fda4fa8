#pragma once

#include "Platform/Scene/SceneObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The loaded scene: its root objects, the registry that drives the components' frame hooks, the
// end-of-frame destroy queue and scene loading.
//
// The loop calls, each frame and in this order:
//   RunStartPhase()        Start of every enabled, active component that has not started yet (also those
//                          added during this phase; they then get Update this frame too);
//   RunUpdatePhase()       Update of started components, in creation order;
//   RunFixedUpdatePhase()  FixedUpdate the same way, 0..n times a frame;
//   RunLateUpdatePhase()   LateUpdate the same way;
//   ProcessDestroyQueue()  carries out this frame's Destroy calls;
//   ProcessPendingLoad()   performs a LoadScene request.
// A component added during a phase is seen from the next Start phase on; a component destroyed during a
// phase is skipped from then on. Once the set of components is stable the phases allocate nothing.
class Scene {
public:
    explicit Scene(std::string name = "");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object (DestroyAll) and stops being the active scene.
    ~Scene();

    // The scene new objects go to. Throws InvalidOperationException when none is set.
    static Scene& Active();
    static Scene* TryGetActive() noexcept;
    static void SetActive(Scene* scene) noexcept;

    const std::string& name() const noexcept { return _name; }

    // Roots in order, without destroyed ones; persistent roots included.
    std::vector<std::shared_ptr<SceneObject>> GetRootGameObjects() const;
    std::size_t rootCount() const noexcept;

    // Components of type T (or derived), roots searched depth-first; destroyed objects and components
    // are skipped, and so are inactive objects unless includeInactive.
    template <class T>
    std::shared_ptr<T> FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<std::shared_ptr<T>> FindObjectsOfType(bool includeInactive = false) const;
    // The first active, not destroyed object with that name, depth-first.
    std::shared_ptr<SceneObject> FindObject(std::string_view name) const;

    // Keeps the object's whole root tree alive across LoadScene (applied to its root when it is not one).
    static void DontDestroyOnLoad(SceneObject& object);
    static bool IsPersistent(const SceneObject& object) noexcept { return object._persistent; }

    // Builders create a scene's objects; they run with the scene active.
    static void RegisterBuilder(std::string sceneName, std::function<void(Scene&)> builder);
    static bool HasBuilder(const std::string& sceneName);
    static void ClearBuilders();

    // Asks for a load at the end of the frame (the last request wins).
    void LoadScene(std::string sceneName);
    void ReloadScene() { LoadScene(_name); }
    // Loads now: for start-up and tests.
    void LoadSceneImmediate(std::string sceneName);
    bool HasPendingLoad() const noexcept { return _pendingLoad.has_value(); }

    void RunStartPhase();
    void RunUpdatePhase();
    void RunFixedUpdatePhase();
    void RunLateUpdatePhase();
    void ProcessDestroyQueue();
    // Destroys every non-persistent root at once (OnDisable/OnDestroy), takes the new name and runs its
    // builder. An unknown name logs an error and leaves the scene as it is.
    void ProcessPendingLoad();

    // To every active and enabled component.
    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Shutdown: every object, persistent ones too, destroyed at once with OnDisable/OnDestroy.
    void DestroyAll();

    // Components in the frame registry (holes left by destroyed ones count until the destroy queue runs).
    std::size_t registeredCount() const noexcept { return _registry.size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct DestroyRequest {
        std::shared_ptr<SceneObject> object;
        std::shared_ptr<Component> component;
    };

    void Register(Component& component);
    void CompactRegistry() noexcept;
    template <class Phase>
    void RunPhase(Phase phase);
    void VisitComponents(bool includeInactive, SceneObject::ComponentVisitor visitor, void* context) const;

    std::string _name;
    std::vector<std::shared_ptr<SceneObject>> _roots;
    // Every component with frame hooks, in creation order; destroyed ones leave null until compaction.
    std::vector<Component*> _registry;
    bool _registryHoles = false;
    int _iterating = 0; // phases in progress: the registry is not compacted under them
    std::vector<DestroyRequest> _destroyQueue;
    std::optional<std::string> _pendingLoad;
};

template <class T>
std::shared_ptr<T> Scene::FindObjectOfType(bool includeInactive) const {
    std::shared_ptr<T> found;
    VisitComponents(includeInactive, &Detail::KeepFirstOfType<T>, &found);
    return found;
}

template <class T>
std::vector<std::shared_ptr<T>> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<std::shared_ptr<T>> found;
    VisitComponents(includeInactive, &Detail::CollectOfType<T>, &found);
    return found;
}

} // namespace Platform
