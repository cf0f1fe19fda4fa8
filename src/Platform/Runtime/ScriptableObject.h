#pragma once

#include "Platform/Runtime/Object.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

// A data object made with the application rather than in a scene (settings assets). Loaded instances are
// kept in a registry that searches by type, as the engine's "all loaded objects" query does.
class ScriptableObject : public Object {
public:
    const std::string& name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Makes the asset one of the loaded objects.
    static void Load(std::shared_ptr<ScriptableObject> asset);
    static void Unload(const std::shared_ptr<ScriptableObject>& asset);
    static void UnloadAll();

    // Every loaded asset of type T or derived, in load order.
    template <class T>
    static std::vector<std::shared_ptr<T>> FindObjectsOfTypeAll() {
        std::vector<std::shared_ptr<T>> found;
        for (auto& asset : Loaded()) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) {
                found.push_back(std::move(typed));
            }
        }
        return found;
    }

private:
    static std::vector<std::shared_ptr<ScriptableObject>> Loaded();
    std::string _name;
};

} // namespace Platform
