/*
 * Keeps the process-wide layer list behind a mutex and answers lookups by scanning a copy of it.
 * SetLayers checks and builds the new list on the side and puts it in place last, so a reader gets
 * the old list or the new one whole. Two lookups in a row may still see different lists.
 */
#include "Platform/Render/SortingLayer.h"

#include "Platform/Runtime/Exceptions.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace Platform {

namespace {

struct SortingLayerList {
    std::mutex lock;
    std::vector<SortingLayer> layers{SortingLayer()};
};

// Built on first use, so static initialisation order does not matter.
SortingLayerList& List() {
    static SortingLayerList list;
    return list;
}

} // namespace

std::vector<SortingLayer> SortingLayer::layers() {
    auto& list = List();
    std::lock_guard lock(list.lock);
    // The copy is made before the guard unlocks, so callers can go through it without holding the
    // lock.
    return list.layers;
}

int SortingLayer::NameToID(std::string_view name) {
    for (const auto& layer : layers()) {
        if (layer.name() == name) {
            return layer.id();
        }
    }
    // This fallback looks the same as a real match on the default layer, and IsValid accepts it.
    return DefaultLayerId;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& layer : layers()) {
        if (layer.id() == id) {
            return layer.name();
        }
    }
    return UnknownLayerName;
}

int SortingLayer::GetLayerValueFromID(int id) {
    for (const auto& layer : layers()) {
        if (layer.id() == id) {
            return layer.value();
        }
    }
    // Zero is also the value of "Default"; IsValid tells a missing id from that layer.
    return 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    for (const auto& layer : layers()) {
        if (layer.name() == name) {
            return layer.value();
        }
    }
    return 0;
}

bool SortingLayer::IsValid(int id) {
    auto all = layers();
    return std::any_of(all.begin(), all.end(), [id](const SortingLayer& layer) { return layer.id() == id; });
}

void SortingLayer::SetLayers(const std::vector<std::pair<int, std::string>>& layers) {
    std::vector<std::pair<int, std::string>> wanted = layers;
    bool hasDefault = std::any_of(wanted.begin(), wanted.end(),
                                  [](const auto& layer) { return layer.first == DefaultLayerId; });
    if (!hasDefault) {
        wanted.insert(wanted.begin(), {DefaultLayerId, DefaultLayerName});
    }

    // The checks run after "Default" was added, so a list of only (5, "Default") becomes (0,
    // "Default"), (5, "Default") and is refused for the repeated name.
    std::set<int> ids;
    std::set<std::string> names;
    for (const auto& [id, name] : wanted) {
        if (name.empty()) {
            throw ArgumentException("A sorting layer needs a name (id " + std::to_string(id) + ").");
        }
        if (id == DefaultLayerId && name != DefaultLayerName) {
            throw ArgumentException("The sorting layer with id 0 must be \"Default\", not \"" + name + "\".");
        }
        if (!ids.insert(id).second) {
            throw ArgumentException("The sorting layer id " + std::to_string(id) + " is used twice.");
        }
        if (!names.insert(name).second) {
            throw ArgumentException("The sorting layer name \"" + name + "\" is used twice.");
        }
    }

    // The search cannot come back empty, as id 0 was given or added above.
    auto defaultIndex =
        static_cast<int>(std::find_if(wanted.begin(), wanted.end(),
                                      [](const auto& layer) { return layer.first == DefaultLayerId; }) -
                         wanted.begin());
    std::vector<SortingLayer> built;
    built.reserve(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // The value is the distance from the default layer: for Back, Default, Front the default
        // index is 1, and the values are -1, 0 and 1.
        built.push_back(SortingLayer(wanted[i].first, wanted[i].second, static_cast<int>(i) - defaultIndex));
    }

    auto& list = List();
    std::lock_guard lock(list.lock);
    // Everything that can refuse the input has run by now, and the lock is held only for this
    // move.
    list.layers = std::move(built);
}

void SortingLayer::Reset() {
    // An empty list passes through the same path, which adds "Default" to it.
    SetLayers({});
}

} // namespace Platform
