/*
 * Maps a component type to its art entry and finds a renderer's entry by walking up from its
 * object. Find hands Visit a Search to fill in. The returned pointer leads into the map:
 * registering other types leaves it valid, but unregistering its own type or clearing the map ends
 * it.
 */
#include "Platform/Render/SpriteArt.h"

#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <unordered_map>

namespace Platform {

namespace {

std::unordered_map<std::type_index, SpriteArt::Entry>& Drawers() {
    static std::unordered_map<std::type_index, SpriteArt::Entry> drawers;
    return drawers;
}

// Stops at the first component with art.
struct Search {
    const SpriteArt::Entry* drawer = nullptr;
    const Component* owner = nullptr;
};

bool Visit(const std::shared_ptr<Component>& component, void* context) {
    auto& drawers = Drawers();
    // Through this reference typeid gives the run-time type. The match is exact, so a class
    // derived from a registered one needs its own entry.
    const Component& dynamic = *component;
    auto found = drawers.find(std::type_index(typeid(dynamic)));
    if (found == drawers.end()) {
        return false;
    }
    auto* search = static_cast<Search*>(context);
    search->drawer = &found->second;
    search->owner = component.get();
    return true;
}

} // namespace

void SpriteArt::Register(std::type_index type, Entry entry) {
    Drawers()[type] = std::move(entry);
}

void SpriteArt::Unregister(std::type_index type) {
    Drawers().erase(type);
}

void SpriteArt::Clear() {
    Drawers().clear();
}

bool SpriteArt::HasArt() noexcept {
    return !Drawers().empty();
}

const SpriteArt::Entry* SpriteArt::Find(const SpriteRenderer& renderer, const Component*& owner) {
    // Cleared first, so the caller gets a null owner whenever no art is found.
    owner = nullptr;
    if (Drawers().empty()) {
        return nullptr;
    }
    Search search;
    renderer.gameObject().VisitInParents(true, &Visit, &search);
    owner = search.owner;
    return search.drawer;
}

} // namespace Platform
