#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;
class Transform;

// Object trees registered under a key (the stand-in for prefabs). Instantiate builds the whole tree
// first, under a hidden inactive staging object, and only then moves it to its parent, so Awake and
// OnEnable run once every field the builder wires is set. A builder may deactivate the root to keep the
// instance inactive. Main-thread use; the registry is locked all the same.
class Templates {
public:
    using Builder = std::function<void(const std::shared_ptr<SceneObject>& root)>;

    // A later registration under the same key replaces the earlier one.
    static void Register(std::string key, Builder builder);
    static bool Has(const std::string& key);
    static void Unregister(const std::string& key);
    static void Clear();
    // The registered keys, sorted.
    static std::vector<std::string> Keys();

    // A new instance named after the key (unless the builder renames it), under parent or as a root of
    // the active scene. An unknown key, a destroyed parent or a builder that throws logs an error and
    // gives null (a half-built tree is destroyed).
    static std::shared_ptr<SceneObject> Instantiate(const std::string& key, Transform* parent = nullptr);
};

} // namespace Platform
