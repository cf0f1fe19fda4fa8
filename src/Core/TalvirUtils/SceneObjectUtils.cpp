/*
 * Creates and places scene objects, refreshes UI layouts, edits event-trigger listeners, delays
 * callbacks and finds objects by name or path. The AddChild overloads that copy a template or an
 * object all end in PlaceChild. A delayed call checks its host, starts a coroutine and returns a
 * Routine, which caller and coroutine share: the caller stops it through its token, the coroutine
 * marks it finished. RefreshParentLayout relies on such a delayed call itself. Paths are built by
 * climbing from an object to its root and resolved by descending from the scene's roots.
 */
#include "Core/TalvirUtils/SceneObjectUtils.h"

#include "Core/TalvirUtils/TransformUtils.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Render/Screen.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"

#include <algorithm>

namespace VIDazedize::Utils {

namespace {

constexpr const char* NullHostWarning = "Failed to trigger delay call. This Component is null.";
constexpr const char* DisabledHostWarning = "Failed to trigger delay call. This Component is disabled.";

// A routine runs while its host lives and the host's object is active, as the engine's routines do.
bool HostRuns(const std::weak_ptr<Platform::Component>& host) {
    auto alive = host.lock();
    // The host is held weakly, so it may be gone altogether or still in memory but destroyed;
    // either ends the routine.
    if (!alive || alive->IsDestroyed()) {
        return false;
    }
    auto object = alive->gameObjectPtr();
    // The component's own enabled flag is not consulted, so disabling the host after the start
    // does not end its routine, while deactivating its object or a parent does.
    return object && !object->IsDestroyed() && object->activeInHierarchy();
}

// Marks the routine finished however its coroutine ends.
struct FinishOnExit {
    // Refers to the flag inside the Routine, which therefore has to outlive this guard.
    bool& finished;
    ~FinishOnExit() { finished = true; }
};

// Sets local values, which count from the parent, so the child must already be attached to it. The
// layer is copied to the child alone; its own descendants keep theirs.
void PlaceUnder(Platform::SceneObject& child, const Platform::SceneObject& parent) {
    auto& transform = child.transform();
    transform.SetLocalPosition(Platform::Vector3::zero());
    transform.SetLocalRotation(Platform::Quaternion::identity());
    transform.SetLocalScale(Platform::Vector3::one());
    child.SetLayer(parent.layer());
}

// A new instance under parent: placed at its origin, then moved to the sibling position when one is given.
std::shared_ptr<Platform::SceneObject> PlaceChild(std::shared_ptr<Platform::SceneObject> child,
                                                  Platform::Transform* parent, int hierarchyIndex) {
    // A null child is passed on for the caller to handle, and a child without a parent keeps the
    // placement and layer it was created with.
    if (!child || !parent) {
        return child;
    }
    PlaceUnder(*child, parent->gameObject());
    // Zero and negative values mean no position was given, so 0 does not move the child to the
    // front. The test also keeps a negative number out of the unsigned cast below.
    if (hierarchyIndex > 0) {
        child->transform().SetSiblingIndex(static_cast<std::size_t>(hierarchyIndex));
    }
    return child;
}

// Depth-first over objects named like each segment in turn, so objects that share a name on one level are
// all tried; the end must be active.
std::shared_ptr<Platform::SceneObject>
FindByPath(const std::vector<std::shared_ptr<Platform::SceneObject>>& level,
           const std::vector<std::string_view>& segments, std::size_t depth) {
    for (const auto& candidate : level) {
        if (!candidate || candidate->IsDestroyed() || candidate->name() != segments[depth]) {
            continue;
        }
        // For the segments Canvas, Panel, Icon the sizes match at depth 2, so only an Icon is
        // tested for activity. Its ancestors need no test, since an object is active in the
        // hierarchy only when they are too.
        if (depth + 1 == segments.size()) {
            if (candidate->activeInHierarchy()) {
                return candidate;
            }
            continue;
        }
        std::vector<std::shared_ptr<Platform::SceneObject>> children;
        auto& transform = candidate->transform();
        for (std::size_t i = 0; i < transform.childCount(); ++i) {
            children.push_back(transform.GetChild(i)->gameObjectPtr());
        }
        // A branch without a match does not end the search: the loop goes on to the next candidate
        // of the same name on this level.
        if (auto found = FindByPath(children, segments, depth + 1)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Platform::Task<> SceneObjectUtils::FramesLater(RoutinePtr routine, std::weak_ptr<Platform::Component> host,
                                               unsigned frameCount, std::function<void()> callback) {
    // The routine parameter belongs to the coroutine and is destroyed after its locals, so the
    // flag is still there when the guard runs, even if the caller dropped its pointer. The guard
    // covers the early returns and a callback that throws.
    FinishOnExit finish{routine->_finished};
    auto token = routine->_stop.Token();
    for (unsigned i = 0;; ++i) {
        // Tested before waiting, so a count of 0 calls back without any frame in between. With a
        // count of 2 the loop waits at i = 0 and i = 1 and calls back at i = 2.
        if (i >= frameCount) {
            callback();
            co_return;
        }
        auto frame = Platform::NextFrame(token);
        co_await frame;
        // Checked after each wait, because the stop request or the host's end may have come while
        // the coroutine was suspended. The callback is then dropped, not run early.
        if (token.IsCancellationRequested() || !HostRuns(host)) {
            co_return;
        }
    }
}

Platform::Task<> SceneObjectUtils::SecondsLater(RoutinePtr routine, std::weak_ptr<Platform::Component> host,
                                                double delay, bool realtime, std::function<void()> callback) {
    FinishOnExit finish{routine->_finished};
    auto token = routine->_stop.Token();
    // One clock is chosen for the whole wait, so that the start and the later readings can be
    // subtracted from each other.
    auto now = [realtime] {
        auto& app = Platform::Application::Current();
        return realtime ? app.RealtimeSinceStartup() : app.TimeValues().time;
    };
    // The callback comes on the first frame at or past the delay. With a start of 10.0 and a delay
    // of 0.5, a frame at 10.3 goes on waiting and one at 10.6 ends the loop. The loop tests at its
    // end, so a zero or negative delay still waits one frame.
    double start = now();
    // Frame by frame rather than one timer, so a host deactivated on the way ends the routine.
    do {
        auto frame = Platform::NextFrame(token);
        co_await frame;
        if (token.IsCancellationRequested() || !HostRuns(host)) {
            co_return;
        }
    } while (now() - start < delay);
    callback();
}

// ---- activation

void SceneObjectUtils::SetActive(Platform::Component& component, bool flag) {
    component.gameObject().SetActive(flag);
    // Activation also enables the component, so that it runs even if it had been disabled by
    // itself. Deactivation leaves the component's flag as it was.
    if (flag) {
        component.SetEnabled(true);
    }
}

// ---- children

std::shared_ptr<Platform::SceneObject> SceneObjectUtils::AddChild(Platform::SceneObject* parent) {
    auto child = Platform::SceneObject::Create();
    if (parent) {
        child->transform().SetParent(&parent->transform(), false);
        PlaceUnder(*child, *parent);
    }
    return child;
}

std::shared_ptr<Platform::SceneObject> SceneObjectUtils::AddChild(Platform::SceneObject* parent,
                                                                  const std::string& templateKey,
                                                                  int hierarchyIndex) {
    return AddChild(parent ? &parent->transform() : nullptr, templateKey, hierarchyIndex);
}

std::shared_ptr<Platform::SceneObject>
SceneObjectUtils::AddChild(Platform::Transform* parent, const std::string& templateKey, int hierarchyIndex) {
    // The parent goes to both calls: Instantiate attaches the instance to it, PlaceChild then
    // resets the local placement and takes over the layer.
    return PlaceChild(Platform::Templates::Instantiate(templateKey, parent), parent, hierarchyIndex);
}

std::shared_ptr<Platform::SceneObject> SceneObjectUtils::AddChild(Platform::SceneObject* parent,
                                                                  const Platform::SceneObject& original,
                                                                  int hierarchyIndex) {
    return AddChild(parent ? &parent->transform() : nullptr, original, hierarchyIndex);
}

std::shared_ptr<Platform::SceneObject> SceneObjectUtils::AddChild(Platform::Transform* parent,
                                                                  const Platform::SceneObject& original,
                                                                  int hierarchyIndex) {
    return PlaceChild(Platform::Instantiate(original, parent), parent, hierarchyIndex);
}

std::shared_ptr<Platform::SceneObject> SceneObjectUtils::AddEmptyChild(Platform::SceneObject* parent,
                                                                       bool undo) {
    (void)undo;
    // Without a parent there is nothing to stretch over, so the object comes back plain, with
    // neither the RectTransform nor the name given below.
    if (!parent) {
        return Platform::SceneObject::Create();
    }
    auto child = Platform::SceneObject::Create();
    auto rect = child->AddComponent<Platform::UI::RectTransform>();
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition(Platform::Vector3::zero());
    if (rect) {
        // Anchors from zero to one span the whole parent and a zero size delta adds nothing to
        // that: under a parent of 800 by 600 the child measures 800 by 600 and follows later
        // changes.
        rect->SetSizeDelta(Platform::Vector2::zero());
        rect->SetAnchorMin(Platform::Vector2::zero());
        rect->SetAnchorMax(Platform::Vector2::one());
        // Against a parent whose pivot is off-centre a local position of 0 is not the anchors' centre.
        rect->SetAnchoredPosition(Platform::Vector2::zero());
    }
    child->transform().SetLocalRotation(Platform::Quaternion::identity());
    child->transform().SetLocalScale(Platform::Vector3::one());
    child->SetName("Empty");
    child->SetLayer(parent->layer());
    return child;
}

// ---- UI layout

std::shared_ptr<Platform::UI::RectTransform>
SceneObjectUtils::RectTransform(const Platform::SceneObject& object) {
    return Platform::UI::RectTransform::Of(object);
}

void SceneObjectUtils::RefreshParentLayout(Platform::SceneObject& object) {
    if (auto rect = RectTransform(object)) {
        Platform::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
    auto group = object.GetComponentInParent<Platform::UI::LayoutGroup>();
    if (!group || group->enabled()) {
        return;
    }
    // Must come before the delayed call, which uses the group as its host and refuses a disabled
    // one. The group stays on for a frame so that it can take part in the layout, then returns to
    // its disabled state.
    group->SetEnabled(true);
    // Held weakly so that the pending callback does not keep the group alive.
    std::weak_ptr<Platform::UI::LayoutGroup> weak = group;
    CallXFramesLater(group.get(), [weak] {
        if (auto alive = weak.lock(); alive && !alive->IsDestroyed()) {
            alive->SetEnabled(false);
        }
    });
}

void SceneObjectUtils::RefreshParentLayout(Platform::Component& component) {
    RefreshParentLayout(component.gameObject());
}

void SceneObjectUtils::RefreshLayout(Platform::SceneObject* object) {
    if (!object) {
        return;
    }
    auto rect = RectTransform(*object);
    if (rect) {
        Platform::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
    auto group = object->GetComponent<Platform::UI::LayoutGroup>();
    if (!group) {
        return;
    }
    // An enabled group is rebuilt within this call, so the caller can read the new sizes at once;
    // without a RectTransform there is nothing to rebuild.
    if (group->enabled()) {
        if (rect) {
            Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
        return;
    }
    // A disabled group is switched on and off again within this call, so it ends as it was found.
    // Unlike RefreshParentLayout, no frame passes in between and no routine is needed.
    group->SetEnabled(true);
    group->SetEnabled(false);
}

void SceneObjectUtils::RefreshLayout(Platform::Component* component) {
    if (component) {
        RefreshLayout(&component->gameObject());
    }
}

void SceneObjectUtils::SetAllAsFullWidth(
    std::span<const std::shared_ptr<Platform::UI::RectTransform>> rects) {
    // The width of the whole screen, read once, so that every rect gets the same value whatever
    // its parent's size.
    auto width = static_cast<float>(Platform::Screen::width());
    for (const auto& rect : rects) {
        if (rect) {
            rect->SetSizeWithCurrentAnchors(Platform::UI::Axis::Horizontal, width);
        }
    }
}

// ---- event-trigger listeners

namespace {

// Answers the first entry of the type, or null. The pointer leads into the trigger's own list, so
// it must not be kept across a change of that list.
Platform::UI::EventTrigger::Entry* EntryOf(Platform::UI::EventTrigger& trigger,
                                           Platform::UI::EventTriggerType type) {
    auto& entries = trigger.triggers();
    auto found =
        std::find_if(entries.begin(), entries.end(), [type](const auto& e) { return e.eventID == type; });
    return found == entries.end() ? nullptr : &*found;
}

void RequireTriggerAndCall(const Platform::UI::EventTrigger* eventTrigger,
                           const SceneObjectUtils::TriggerCallback& call) {
    // The trigger is checked first, so when both arguments are missing the exception names the
    // trigger.
    if (!eventTrigger) {
        throw Platform::ArgumentNullException("eventTrigger");
    }
    if (!call) {
        throw Platform::ArgumentNullException("call");
    }
}

} // namespace

void SceneObjectUtils::AddListener(Platform::UI::EventTrigger* eventTrigger,
                                   Platform::UI::EventTriggerType type, const TriggerCallback& call) {
    RequireTriggerAndCall(eventTrigger, call);
    auto* entry = EntryOf(*eventTrigger, type);
    if (!entry) {
        auto& entries = eventTrigger->triggers();
        entries.push_back(Platform::UI::EventTrigger::Entry{type, {}});
        // Taken after the insertion, since growing the list may move its elements.
        entry = &entries.back();
    }
    entry->callback.AddListener(call);
}

void SceneObjectUtils::RemoveListener(Platform::UI::EventTrigger* eventTrigger,
                                      Platform::UI::EventTriggerType type, const TriggerCallback& call) {
    RequireTriggerAndCall(eventTrigger, call);
    // A type without an entry has no listeners, so nothing happens and no entry is made. An
    // existing entry stays in the list even after its last listener is gone.
    if (auto* entry = EntryOf(*eventTrigger, type)) {
        entry->callback.RemoveListener(call);
    }
}

void SceneObjectUtils::RemoveAllListeners(Platform::UI::EventTrigger* eventTrigger,
                                          Platform::UI::EventTriggerType type) {
    if (!eventTrigger) {
        throw Platform::ArgumentNullException("eventTrigger");
    }
    if (auto* entry = EntryOf(*eventTrigger, type)) {
        entry->callback.RemoveAllListeners();
    }
}

// ---- delayed calls

bool SceneObjectUtils::TryStopRoutine(Platform::Component* host, const RoutinePtr& routine) {
    (void)host;
    // The result tells only whether a routine was given: one that has already finished also
    // answers true. The coroutine notices the stop when it resumes from its wait.
    if (!routine) {
        return false;
    }
    routine->Stop();
    return true;
}

SceneObjectUtils::RoutinePtr SceneObjectUtils::CallXFramesLater(Platform::Component* host,
                                                                std::function<void()> callback) {
    return CallXFramesLater(host, 1u, std::move(callback));
}

SceneObjectUtils::RoutinePtr SceneObjectUtils::CallXFramesLater(Platform::Component* host,
                                                                unsigned frameCount,
                                                                std::function<void()> callback) {
    if (!host || host->IsDestroyed()) {
        Platform::Console::LogWarning(NullHostWarning);
        return nullptr;
    }
    // Stricter than CallSecondsLater, which accepts a disabled component as long as its object is
    // active. Both apply only at the start; HostRuns decides from then on.
    if (!host->isActiveAndEnabled()) {
        Platform::Console::LogWarning(DisabledHostWarning, host);
        return nullptr;
    }
    auto routine = std::make_shared<Routine>();
    // FramesLater takes the host as a weak pointer, so a waiting call does not prolong the host's
    // life. The routine is shared, so the caller may ignore the returned pointer without ending
    // the call.
    auto task = FramesLater(routine, host->SharedFromThis(), frameCount, std::move(callback));
    // Nobody awaits the task; the returned routine is the caller's only hold on it.
    task.Forget();
    return routine;
}

SceneObjectUtils::RoutinePtr SceneObjectUtils::CallSecondsLater(Platform::Component* host, float delay,
                                                                std::function<void()> callback,
                                                                bool realtime) {
    if (!host || host->IsDestroyed()) {
        Platform::Console::LogWarning(NullHostWarning);
        return nullptr;
    }
    auto object = host->gameObjectPtr();
    if (!object || !object->activeInHierarchy()) {
        // The engine starts no routine on an inactive object.
        Platform::Console::LogError("Coroutine couldn't be started because the the game object '" +
                                        (object ? object->name() : std::string()) + "' is inactive!",
                                    host);
        return nullptr;
    }
    auto routine = std::make_shared<Routine>();
    auto task = SecondsLater(routine, host->SharedFromThis(), delay, realtime, std::move(callback));
    task.Forget();
    return routine;
}

// ---- paths

std::string SceneObjectUtils::GetFullPath(const Platform::SceneObject& object) {
    // FullPath begins with a slash, which is cut here: "/Canvas/Panel" becomes "Canvas/Panel".
    return TransformUtils::FullPath(object.transform()).substr(1);
}

std::string SceneObjectUtils::GetFullPath(const Platform::Component& component) {
    return GetFullPath(component.gameObject());
}

std::string SceneObjectUtils::GetRelativePath(const Platform::SceneObject* ancestor,
                                              const Platform::SceneObject& object) {
    // The ancestor itself is left out of the path. For Icon under Panel under Canvas, the ancestor
    // Canvas gives "Panel/Icon", a null ancestor gives "Canvas/Panel/Icon", and Icon as its own
    // ancestor gives an empty path. An object that is no ancestor is never met, so the climb goes
    // on to the root.
    const Platform::Transform* stop = ancestor ? &ancestor->transform() : nullptr;
    std::string path;
    for (const Platform::Transform* level = &object.transform(); level && level != stop;
         level = level->parent()) {
        path = path.empty() ? level->gameObject().name() : level->gameObject().name() + "/" + path;
    }
    return path;
}

std::shared_ptr<Platform::SceneObject>
SceneObjectUtils::GetChildFromRelativePath(const Platform::SceneObject& parent,
                                           std::string_view relativePath) {
    // The parent's path is put in front and the whole is resolved from the roots, so the result is
    // matched by names along the way. For a parent at "/Canvas/Panel" and the relative path
    // "Row/Icon" the segments are Canvas, Panel, Row and Icon.
    std::string path = TransformUtils::FullPath(parent.transform()) + "/" + std::string(relativePath);
    std::vector<std::string_view> segments;
    // The segments are views into path, which must stay unchanged until the search is over.
    std::string_view rest(path);
    rest.remove_prefix(1); // the leading "/": the walk starts at the roots
    while (true) {
        auto slash = rest.find('/');
        segments.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    auto* scene = parent.scene();
    if (!scene) {
        return nullptr;
    }
    // The loop above adds at least one segment, so FindByPath can read segment 0 without a check.
    return FindByPath(scene->GetRootGameObjects(), segments, 0);
}

// ---- scenes

std::vector<Platform::Scene*> SceneObjectUtils::GetActiveLoadedScenes() {
    std::vector<Platform::Scene*> scenes;
    // Holds the active scene at most; the list is empty when there is none.
    if (auto* active = Platform::Scene::TryGetActive()) {
        scenes.push_back(active);
    }
    return scenes;
}

bool SceneObjectUtils::IsSceneLoaded(std::string_view sceneName) {
    for (auto* scene : GetActiveLoadedScenes()) {
        if (scene->name() == sceneName) {
            return true;
        }
    }
    return false;
}

void SceneObjectUtils::DestroyAllChildren(Platform::SceneObject& object) {
    // During shutdown, or without an application, the children are left alone.
    auto* app = Platform::Application::TryCurrent();
    if (!app || app->IsShuttingDown()) {
        return;
    }
    auto& transform = object.transform();
    // Counts down so that a child leaving the list does not shift those still to come. Three
    // children are visited as 2, 1, 0; with none, the test fails before the unsigned index is
    // used.
    for (std::size_t i = transform.childCount(); i-- > 0;) {
        Platform::Destroy(transform.GetChild(i)->gameObject());
    }
}

void SceneObjectUtils::DestroyAllChildren(Platform::Component& component) {
    DestroyAllChildren(component.gameObject());
}

// ---- search

Platform::Transform* SceneObjectUtils::FindImmediateChildByName(const Platform::Transform& transform,
                                                                std::string_view name) {
    // Looks at direct children only and answers the first match in sibling order. Inactive
    // children count too, unlike the last segment in FindByPath.
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        auto* child = transform.GetChild(i);
        if (child->gameObject().name() == name) {
            return child;
        }
    }
    return nullptr;
}

Platform::Transform* SceneObjectUtils::FindImmediateChildByName(const Platform::SceneObject& object,
                                                                std::string_view name) {
    return FindImmediateChildByName(object.transform(), name);
}

Platform::Transform* SceneObjectUtils::FindImmediateChildByName(const Platform::Component& component,
                                                                std::string_view name) {
    return FindImmediateChildByName(component.transform(), name);
}

} // namespace VIDazedize::Utils
