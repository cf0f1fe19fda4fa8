/*
 * Holds a scene's root objects and a flat registry of components, runs the frame phases over that
 * registry, and carries out queued destruction and scene loads. Unregistered components leave null
 * slots, which CompactRegistry closes up once no phase is running. A load finds its builder by
 * name, tears down the non-persistent roots, drains the destroy queue and then runs the builder
 * with this scene active. The builder table is shared by all scenes and guarded by a mutex; the
 * active-scene pointer is a plain global without one.
 */
#include "Platform/Scene/Scene.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Transform.h"

#include <map>
#include <mutex>

namespace Platform {

namespace {

Scene* g_activeScene = nullptr;

struct BuilderRegistry {
    std::mutex lock;
    std::map<std::string, std::function<void(Scene&)>, std::less<>> builders;
};

BuilderRegistry& Builders() {
    // Constructed on first use, so builders can be registered even from static initializers in
    // other source files.
    static BuilderRegistry registry;
    return registry;
}

// Counts a phase in progress so the registry is not compacted under it.
class IterationScope {
public:
    // A depth, not a flag, so phases can nest: when an inner one ends the count goes from 2 to 1
    // and compaction stays off for the outer one.
    explicit IterationScope(int& depth) : _depth(depth) { ++_depth; }
    ~IterationScope() { --_depth; }
    IterationScope(const IterationScope&) = delete;
    IterationScope& operator=(const IterationScope&) = delete;

private:
    int& _depth;
};

// Makes a scene active for a while and puts the previous one back.
class ActiveSceneScope {
public:
    // The initializer runs before the body, so the previous scene is read before it is replaced.
    explicit ActiveSceneScope(Scene* scene) : _previous(Scene::TryGetActive()) { Scene::SetActive(scene); }
    ~ActiveSceneScope() { Scene::SetActive(_previous); }
    ActiveSceneScope(const ActiveSceneScope&) = delete;
    ActiveSceneScope& operator=(const ActiveSceneScope&) = delete;

private:
    Scene* _previous;
};

// Hooks that keep creating objects while the scene shuts down could otherwise keep it going forever.
constexpr int kShutdownPasses = 8;

} // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    DestroyAll();
    // A component can outlive the scene through a shared pointer held elsewhere. Clearing its back
    // pointer makes its later Unregister return early instead of reaching into a freed registry.
    for (Component* component : _registry) {
        if (component) {
            component->_registryScene = nullptr;
        }
    }
    if (g_activeScene == this) {
        g_activeScene = nullptr;
    }
}

Scene& Scene::Active() {
    if (!g_activeScene) {
        throw InvalidOperationException("There is no active scene.");
    }
    return *g_activeScene;
}

Scene* Scene::TryGetActive() noexcept {
    return g_activeScene;
}

void Scene::SetActive(Scene* scene) noexcept {
    g_activeScene = scene;
}

std::vector<std::shared_ptr<SceneObject>> Scene::GetRootGameObjects() const {
    std::vector<std::shared_ptr<SceneObject>> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) {
        if (!root->IsDestroyed()) {
            roots.push_back(root);
        }
    }
    return roots;
}

// Counts what GetRootGameObjects would return, so it can be lower than _roots.size().
std::size_t Scene::rootCount() const noexcept {
    std::size_t count = 0;
    for (const auto& root : _roots) {
        count += root->IsDestroyed() ? 0 : 1;
    }
    return count;
}

// Walks depth first with an explicit stack: an object's components, then its children, then its
// next sibling. Roots A (with child A1) and B are visited as A, A1, B. A visitor returning true
// ends the whole walk. The frames point at the live lists, so a visitor must not add or remove
// objects or components.
void Scene::VisitComponents(bool includeInactive, SceneObject::ComponentVisitor visitor,
                            void* context) const {
    struct Frame {
        const std::vector<std::shared_ptr<SceneObject>>* list;
        std::size_t next;
    };
    std::vector<Frame> stack{{&_roots, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.list->size()) {
            stack.pop_back();
            continue;
        }
        // The index advances here because the push_back below may reallocate the stack and leave
        // top dangling.
        const SceneObject& object = *(*top.list)[top.next++];
        // Descendants of destroyed or inactive objects are destroyed or inactive too.
        if (object.IsDestroyed() || (!includeInactive && !object._activeInHierarchy)) {
            continue;
        }
        for (const auto& component : object._components) {
            if (!component->IsDestroyed() && visitor(component, context)) {
                return;
            }
        }
        stack.push_back({&object._transform->_children, 0});
    }
}

// Returns the first match in walk order, or null; inactive objects are not found.
std::shared_ptr<SceneObject> Scene::FindObject(std::string_view name) const {
    std::shared_ptr<SceneObject> found;
    struct Search {
        std::string_view name;
        std::shared_ptr<SceneObject>* found;
    } search{name, &found};
    // Every object has its Transform first, so visiting Transforms visits objects.
    VisitComponents(
        false,
        [](const std::shared_ptr<Component>& component, void* context) {
            // The lambda captures nothing, so the name and the result slot reach it through
            // context.
            auto& s = *static_cast<Search*>(context);
            if (!component->_isTransform || component->_gameObject->name() != s.name) {
                return false;
            }
            *s.found = component->_gameObject->shared_from_this();
            return true;
        },
        &search);
    return found;
}

void Scene::DontDestroyOnLoad(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    // Applied from the root because a load tests _persistent on roots only; marking just a child
    // would not keep it.
    object.transform().root().gameObject().SetPersistentTree(true);
}

void Scene::RegisterBuilder(std::string sceneName, std::function<void(Scene&)> builder) {
    auto& registry = Builders();
    std::lock_guard lock(registry.lock);
    // Registering a name again replaces its earlier builder.
    registry.builders[std::move(sceneName)] = std::move(builder);
}

bool Scene::HasBuilder(const std::string& sceneName) {
    auto& registry = Builders();
    std::lock_guard lock(registry.lock);
    return registry.builders.find(sceneName) != registry.builders.end();
}

void Scene::ClearBuilders() {
    auto& registry = Builders();
    std::lock_guard lock(registry.lock);
    registry.builders.clear();
}

void Scene::LoadScene(std::string sceneName) {
    // Only records the name; a second request before ProcessPendingLoad runs replaces the first.
    _pendingLoad = std::move(sceneName);
}

void Scene::LoadSceneImmediate(std::string sceneName) {
    _pendingLoad = std::move(sceneName);
    ProcessPendingLoad();
}

void Scene::Register(Component& component) {
    component._registryScene = this;
    // Read before the push, so it is the index the component lands on: with 3 entries present,
    // slot 3.
    component._slot = _registry.size();
    _registry.push_back(&component);
}

// Slides the remaining components down in order and rewrites their slots, which Unregister relies
// on: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1. During a phase it does nothing,
// since shifted entries would make the phase's index skip components; the holes flag stays set for
// a later call.
void Scene::CompactRegistry() noexcept {
    if (!_registryHoles || _iterating > 0) {
        return;
    }
    std::size_t kept = 0;
    for (Component* component : _registry) {
        if (component) {
            component->_slot = kept;
            _registry[kept++] = component;
        }
    }
    _registry.resize(kept);
    _registryHoles = false;
}

template <class Phase>
void Scene::RunPhase(Phase phase) {
    IterationScope scope(_iterating);
    // By index: hooks may add components (appended, not started, so skipped) or destroy them (their
    // slot turns null or they read as destroyed).
    for (std::size_t i = 0; i < _registry.size(); ++i) {
        Component* component = _registry[i];
        // Tested right before each call, so a component disabled by an earlier hook of the same
        // phase is skipped.
        if (component && component->_live && !component->IsDestroyed()) {
            phase(*component);
        }
    }
}

// A component that becomes registered and live during a Start hook sits at the end of the
// registry, so this same phase still reaches and starts it.
void Scene::RunStartPhase() {
    RunPhase([](Component& component) {
        if (!component._started) {
            // Set before the hook, so a Start that throws is not tried again.
            component._started = true;
            component.RunHook(&Component::Start);
        }
    });
}

void Scene::RunUpdatePhase() {
    RunPhase([](Component& component) {
        // A component enabled after the Start phase gets no updates until a later Start phase has
        // run.
        if (component._started) {
            component.RunHook(&Component::Update);
        }
    });
}

void Scene::RunFixedUpdatePhase() {
    RunPhase([](Component& component) {
        if (component._started) {
            component.RunHook(&Component::FixedUpdate);
        }
    });
}

void Scene::RunLateUpdatePhase() {
    RunPhase([](Component& component) {
        if (component._started) {
            component.RunHook(&Component::LateUpdate);
        }
    });
}

// Unlike the update phases, the broadcasts do not test _started, so a live component can receive
// them before its Start.
void Scene::BroadcastApplicationFocus(bool hasFocus) {
    RunPhase(
        [hasFocus](Component& component) { component.RunHook(&Component::OnApplicationFocus, hasFocus); });
}

void Scene::BroadcastApplicationPause(bool paused) {
    RunPhase([paused](Component& component) { component.RunHook(&Component::OnApplicationPause, paused); });
}

void Scene::BroadcastApplicationQuit() {
    RunPhase([](Component& component) { component.RunHook(&Component::OnApplicationQuit); });
}

void Scene::ProcessDestroyQueue() {
    // Hooks run here may destroy more; those are carried out in this same pass.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        // Moved out of the queue because a hook may append requests and reallocate it, which would
        // invalidate a reference to the element.
        DestroyRequest request = std::move(_destroyQueue[i]);
        if (request.object) {
            request.object->DestroyTree();
        } else if (request.component) {
            if (auto owner = request.component->_owner.lock()) {
                owner->DestroyComponentNow(*request.component);
            }
        }
    }
    _destroyQueue.clear();
    CompactRegistry();
}

void Scene::ProcessPendingLoad() {
    if (!_pendingLoad) {
        return;
    }
    // Taken and cleared before the work starts, so a LoadScene call from a teardown hook or from
    // the builder stays pending for the next ProcessPendingLoad.
    std::string sceneName = std::move(*_pendingLoad);
    _pendingLoad.reset();

    // Copied under the lock but called after its release: the mutex is not recursive, and a
    // builder may itself call RegisterBuilder.
    std::function<void(Scene&)> builder;
    {
        auto& registry = Builders();
        std::lock_guard lock(registry.lock);
        auto it = registry.builders.find(sceneName);
        if (it != registry.builders.end()) {
            builder = it->second;
        }
    }
    // Checked before the teardown, so an unknown name leaves the current objects and scene name as
    // they were.
    if (!builder) {
        Console::LogError("Scene '" + sceneName +
                          "' couldn't be loaded because it has not been registered with a builder.");
        return;
    }

    // Iterates over a copy because teardown and its hooks can change _roots.
    auto roots = _roots;
    for (auto& root : roots) {
        if (!root->_persistent) {
            root->DestroyTree();
        }
    }
    // Finishes what the teardown hooks queued before the builder adds new objects.
    ProcessDestroyQueue();

    _name = std::move(sceneName);
    ActiveSceneScope active(this);
    // If the builder throws, the error is logged and whatever it had already created stays in the
    // scene.
    try {
        builder(*this);
    } catch (const std::exception& e) {
        Console::LogException(e);
    } catch (...) {
        Console::LogError("A non-standard exception escaped the builder of scene '" + _name + "'.");
    }
}

void Scene::DestroyAll() {
    _pendingLoad.reset();
    // Each further pass takes the roots that hooks of the previous pass created. Persistent roots
    // are not spared here, unlike in a load.
    for (int pass = 0; pass < kShutdownPasses && !_roots.empty(); ++pass) {
        auto roots = _roots;
        for (auto& root : roots) {
            root->DestroyTree();
        }
        ProcessDestroyQueue();
    }
    if (!_roots.empty()) {
        Console::LogWarning("Objects kept being created while the scene '" + _name +
                            "' shut down; the rest are freed without their hooks.");
        for (auto& root : _roots) {
            root->MarkTreeDestroyed();
            root->Orphan();
        }
        _roots.clear();
    }
    // Still needed when there were no roots: the loop then never ran, yet requests may be waiting
    // in the queue.
    ProcessDestroyQueue();
}

} // namespace Platform
