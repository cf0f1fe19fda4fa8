/*
 * Keeps one process-wide map from key to builder function and turns a key into a finished object
 * tree. Every access to the map goes through Registry() and takes its lock. Instantiate copies the
 * builder out, runs it on a new object under a staging parent, then moves the result to its real
 * place. Once the staging object exists, it is destroyed before each later return. A failure ends
 * in a null result.
 */
#include "Platform/Scene/Templates.h"

#include "Platform/Console/Console.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <map>
#include <mutex>

namespace Platform {

namespace {

struct TemplateRegistry {
    std::mutex lock;
    std::map<std::string, Templates::Builder, std::less<>> builders;
};

TemplateRegistry& Registry() {
    // Made on first use, so registering from another file's static initialiser finds a constructed
    // registry.
    static TemplateRegistry registry;
    return registry;
}

} // namespace

void Templates::Register(std::string key, Builder builder) {
    auto& registry = Registry();
    std::lock_guard lock(registry.lock);
    registry.builders[std::move(key)] = std::move(builder);
}

bool Templates::Has(const std::string& key) {
    auto& registry = Registry();
    std::lock_guard lock(registry.lock);
    return registry.builders.find(key) != registry.builders.end();
}

void Templates::Unregister(const std::string& key) {
    auto& registry = Registry();
    std::lock_guard lock(registry.lock);
    registry.builders.erase(key);
}

void Templates::Clear() {
    auto& registry = Registry();
    std::lock_guard lock(registry.lock);
    registry.builders.clear();
}

std::vector<std::string> Templates::Keys() {
    auto& registry = Registry();
    std::lock_guard lock(registry.lock);
    std::vector<std::string> keys;
    keys.reserve(registry.builders.size());
    for (const auto& [key, builder] : registry.builders) {
        keys.push_back(key);
    }
    return keys;
}

std::shared_ptr<SceneObject> Templates::Instantiate(const std::string& key, Transform* parent) {
    Builder builder;
    {
        // Copied out so a builder can instantiate other templates without finding the lock held.
        auto& registry = Registry();
        std::lock_guard lock(registry.lock);
        auto it = registry.builders.find(key);
        if (it != registry.builders.end()) {
            builder = it->second;
        }
    }
    // An empty function stored under a known key ends here as well.
    if (!builder) {
        Console::LogError("The template '" + key + "' is not registered.");
        return nullptr;
    }
    if (parent && (parent->IsDestroyed() || !parent->gameObject().scene())) {
        Console::LogError("Cannot instantiate '" + key + "' under the destroyed object '" +
                              parent->gameObject().name() + "'.",
                          parent);
        return nullptr;
    }

    // SetParent refuses a parent in another scene, so the tree is built in the parent's own scene.
    Scene& scene = parent ? *parent->gameObject().scene() : Scene::Active();
    // Built under an inactive parent nobody can find, so no hook runs before the tree is complete.
    auto staging = SceneObject::CreateStaging(scene);
    std::shared_ptr<SceneObject> root;
    try {
        root = SceneObject::Create(key, &staging->transform());
        builder(root);
    } catch (const std::exception& e) {
        Console::LogException(e);
        DestroyImmediate(*staging);
        return nullptr;
    } catch (...) {
        Console::LogError("A non-standard exception escaped the builder of template '" + key + "'.");
        DestroyImmediate(*staging);
        return nullptr;
    }

    // A builder may destroy its own root; the result is then null, without a log entry from here.
    if (root->IsDestroyed()) {
        DestroyImmediate(*staging);
        return nullptr;
    }
    root->transform().SetParent(parent, false);
    // SetParent returns nothing and leaves a refused object where it was, so success is read back.
    // A root still under the staging object is destroyed with it.
    bool placed = root->transform().parent() == parent;
    // Whatever else the builder left under the staging object goes with it.
    DestroyImmediate(*staging);
    return placed ? root : nullptr;
}

} // namespace Platform
