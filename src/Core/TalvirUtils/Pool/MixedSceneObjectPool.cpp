/*
 * Hands out copies of templates and takes them back for reuse instead of destroying them. Whether
 * a copy is free is told by the InUse flag of the TalvirPoolTracker added to it, not by its active
 * state or by its place in a list: copies stay in their id's list while in use. GetObjectFromPool
 * sets the flag and ResetGObj clears it, both for new copies and for returned ones. A template
 * must be registered under its id before copies can be made, and the first copy of an id also
 * supplies the height that is remembered for it.
 */
#include "Core/TalvirUtils/Pool/MixedSceneObjectPool.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/LayoutElement.h"

#include <utility>

namespace VIDazedize::Utils {

namespace {

bool IsTemplate(const std::string& templateKey) {
    return !templateKey.empty() && Platform::Templates::Has(templateKey);
}

} // namespace

MixedSceneObjectPool::MixedSceneObjectPool(std::string name, const std::string& templateKey, int amount) {
    auto parent = Platform::SceneObject::Create(std::move(name));
    // The parent must outlast scene loads because the copies hang beneath it and the pool itself
    // holds them weakly.
    Platform::Scene::DontDestroyOnLoad(*parent);
    _poolParent = parent;
    // An unknown key is reported by RegisterTemplate; an empty one means no template.
    if (!templateKey.empty()) {
        RegisterTemplate(templateKey, 0, amount);
    }
}

void MixedSceneObjectPool::RegisterTemplate(const std::string& templateKey, int id, int amount) {
    if (!IsTemplate(templateKey)) {
        auto parent = _poolParent.lock();
        Platform::Console::LogError("Cannot Register null template for " + std::to_string(id), parent.get());
        return;
    }
    // emplace leaves an existing entry untouched, so a refused second registration changes neither
    // the first template nor its copies.
    if (!_templates.emplace(id, templateKey).second) {
        throw Platform::ArgumentException("An item with the same key has already been added. Key: " +
                                          std::to_string(id));
    }
    BulkInstanitateObject(id, amount);
}

void MixedSceneObjectPool::BulkInstanitateObject(int templateID, int amount) {
    auto found = _templates.find(templateID);
    if (found == _templates.end()) {
        Platform::Console::LogError("No template found for " + std::to_string(templateID));
        return;
    }
    auto& copies = _pooledObjects[templateID];
    // A negative amount cast to size_t would become a huge reservation; with this check it makes
    // no copies, as the loop below does not run either.
    if (amount > 0) {
        copies.reserve(copies.size() + static_cast<std::size_t>(amount));
    }
    for (int i = 0; i < amount; ++i) {
        // A copy that cannot be made is skipped, so the list may grow by less than the amount.
        if (auto tracker = InstanitateSingleObject(found->second)) {
            copies.push_back(tracker);
            RecordHeight(templateID, tracker->gameObject());
        }
    }
}

// The copy is not yet in any list. The caller must add it to _pooledObjects under its id, or it
// will not be found for reuse.
std::shared_ptr<TalvirPoolTracker>
MixedSceneObjectPool::InstanitateSingleObject(const std::string& templateKey) {
    auto copy = Platform::Templates::Instantiate(templateKey);
    if (!copy) {
        return nullptr;
    }
    auto tracker = copy->AddComponent<TalvirPoolTracker>();
    if (!tracker) {
        return nullptr;
    }
    ResetGObj(*tracker);
    return tracker;
}

void MixedSceneObjectPool::ResetGObj(TalvirPoolTracker& tracker) {
    tracker.InUse = false;
    auto& object = tracker.gameObject();
    object.SetActive(false);
    // Without a living parent the copy stays where it hangs, but it is still marked free and
    // reset.
    if (auto parent = _poolParent.lock(); parent && !parent->IsDestroyed()) {
        object.transform().SetParent(&parent->transform());
    }
    object.transform().SetLocalPosition(Platform::Vector3::zero());
    object.transform().SetLocalScale(Platform::Vector3::one());
}

std::shared_ptr<TalvirPoolTracker> MixedSceneObjectPool::NextAvailableTracker(int templateID) {
    auto found = _pooledObjects.find(templateID);
    if (found == _pooledObjects.end()) {
        return nullptr;
    }
    // Scans from the oldest copy, so the cost grows with the number in use: with copies 0 and 1
    // taken, copy 2 is returned.
    for (const auto& weak : found->second) {
        // Copies destroyed from outside (with the pool's parent, say) are passed over.
        auto tracker = weak.lock();
        if (tracker && !tracker->IsDestroyed() && !tracker->InUse) {
            return tracker;
        }
    }
    return nullptr;
}

// Does not set InUse, so two calls in a row return the same copy; GetObjectFromPool is the one
// that claims it.
std::shared_ptr<Platform::SceneObject> MixedSceneObjectPool::GetNextAvailiblePoolObject(int templateID) {
    auto tracker = NextAvailableTracker(templateID);
    return tracker ? tracker->gameObjectPtr() : nullptr;
}

int MixedSceneObjectPool::IdOf(const Platform::Value& data) {
    int id = 0;
    return data.TryGet(id) ? id : 0;
}

std::shared_ptr<Platform::SceneObject> MixedSceneObjectPool::GetObjectFromPool(const Platform::Value& data) {
    int id = IdOf(data);
    auto tracker = NextAvailableTracker(id);
    if (!tracker) {
        auto found = _templates.find(id);
        if (found == _templates.end()) {
            Platform::Console::LogError("No template found for " + std::to_string(id));
            return nullptr;
        }
        // The pool grows by one copy when all are taken, so the registered amount is a starting
        // size and not a limit.
        tracker = InstanitateSingleObject(found->second);
        if (!tracker) {
            return nullptr;
        }
        _pooledObjects[id].push_back(tracker);
        RecordHeight(id, tracker->gameObject());
    }
    // Claimed here but not activated; showing the object is left to the caller. Until
    // DisablePoolObject clears the flag, the copy is passed over.
    tracker->InUse = true;
    return tracker->gameObjectPtr();
}

void MixedSceneObjectPool::DisablePoolObject(const std::shared_ptr<Platform::SceneObject>& obj) {
    std::shared_ptr<TalvirPoolTracker> tracker;
    if (obj && !obj->IsDestroyed()) {
        tracker = obj->GetComponent<TalvirPoolTracker>();
    }
    if (!tracker) {
        Platform::Console::LogError("Tried to return invalid Object");
        return;
    }
    // Returning a copy that is already waiting merely resets it again, because no list is changed.
    ResetGObj(*tracker);
}

void MixedSceneObjectPool::RecordHeight(int templateID, const Platform::SceneObject& copy) {
    // The first height stays, so later copies, or changes to a copy's layout, do not alter it.
    if (_heights.contains(templateID)) {
        return;
    }
    auto element = copy.GetComponent<Platform::UI::LayoutElement>();
    // A missing layout element is stored as 0 too, which spares later calls from looking again.
    _heights.emplace(templateID, element ? element->preferredHeight() : 0.0f);
}

float MixedSceneObjectPool::GetObjectHeight(const Platform::Value& data) {
    int id = IdOf(data);
    auto found = _templates.find(id);
    if (found == _templates.end()) {
        return 0.0f;
    }
    // An id registered with amount 0 has no height yet, so the first query goes on to make a copy.
    // The next GetObjectFromPool for that id hands out this copy instead of making a second.
    if (auto known = _heights.find(id); known != _heights.end()) {
        return known->second;
    }
    // Templates are builders, so the height is read off a copy; this one stays as a waiting spare.
    auto tracker = InstanitateSingleObject(found->second);
    if (!tracker) {
        return 0.0f;
    }
    _pooledObjects[id].push_back(tracker);
    RecordHeight(id, tracker->gameObject());
    // RecordHeight has just ensured the entry, so the index operator reads it and does not insert
    // a default.
    return _heights[id];
}

} // namespace VIDazedize::Utils
