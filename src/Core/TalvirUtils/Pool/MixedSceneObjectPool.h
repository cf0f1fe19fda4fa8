#pragma once

#include "Core/TalvirUtils/Pool/ITalvirSceneObjectPool.h"
#include "Core/TalvirUtils/Pool/TalvirPoolTracker.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Scene/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Utils {

// A pool of scene objects copied from several templates, each under an integer id. The copies live,
// inactive while waiting, under the pool's own parent object, which survives scene loads. Templates are
// the keys of registered templates; an empty or unregistered key is no template. Main thread only.
class MixedSceneObjectPool : public ITalvirSceneObjectPool {
public:
    // Makes the parent object `name`; with a template, registers it under id 0 with `amount` copies.
    MixedSceneObjectPool(std::string name, const std::string& templateKey, int amount);

    // Stores the template under the id and makes `amount` copies. No template logs "Cannot Register null
    // template for {id}"; an id registered before throws ArgumentException.
    void RegisterTemplate(const std::string& templateKey, int id = 0, int amount = 5);
    // Appends `amount` new copies of the id's template to its list.
    void BulkInstanitateObject(int templateID, int amount);
    // A new waiting copy of the template, or null when it cannot be instantiated.
    std::shared_ptr<TalvirPoolTracker> InstanitateSingleObject(const std::string& templateKey);
    // Not in use, inactive, under the pool's parent at local position 0 and scale 1.
    void ResetGObj(TalvirPoolTracker& tracker);
    // The first waiting copy of the id in making order, or null.
    std::shared_ptr<Platform::SceneObject> GetNextAvailiblePoolObject(int templateID = 0);

    // Back into the pool; an object that is no pooled copy logs "Tried to return invalid Object".
    void DisablePoolObject(const std::shared_ptr<Platform::SceneObject>& obj) final;
    // A copy for the id in data (an int; anything else is id 0), made when none waits; handed out still
    // inactive under the pool's parent. Null, with "No template found for {id}", for an unknown id.
    std::shared_ptr<Platform::SceneObject> GetObjectFromPool(const Platform::Value& data) override;
    // The preferred height of the layout element on the root of the id's template; 0 for an unknown id or
    // a template without one. Read from the id's first copy as it was made; when none has been made yet,
    // one waiting copy is made for it.
    float GetObjectHeight(const Platform::Value& data) override;

    // The parent object of the copies (null once it is gone).
    std::shared_ptr<Platform::SceneObject> PoolParent() const { return _poolParent.lock(); }

private:
    static int IdOf(const Platform::Value& data);
    std::shared_ptr<TalvirPoolTracker> NextAvailableTracker(int templateID);
    // Keeps the template's height from a fresh copy, the first one made for the id.
    void RecordHeight(int templateID, const Platform::SceneObject& copy);

    // Observed, not owned: the copies belong to the scene through the pool's parent.
    std::map<int, std::vector<std::weak_ptr<TalvirPoolTracker>>> _pooledObjects;
    std::weak_ptr<Platform::SceneObject> _poolParent;
    std::map<int, std::string> _templates;
    std::map<int, float> _heights;
};

} // namespace VIDazedize::Utils
