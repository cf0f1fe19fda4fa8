/*
 * Finds the loaded settings asset of a type and remembers it per type, searching the loaded
 * objects only while nothing is remembered. Zero or several matches are logged as errors, not
 * thrown, so callers must handle null.
 */
#pragma once

#include "Platform/Console/Console.h"
#include "Platform/Runtime/ScriptableObject.h"
#include "Platform/Runtime/TypeNames.h"

#include <memory>

namespace VIDazedize::Utils {

// A settings asset of which exactly one is expected among the loaded objects; it is found, never created.
template <class T>
class SingletonSettingsAsset : public Platform::ScriptableObject {
public:
    static std::shared_ptr<T> Instance() {
        if (auto instance = _instance.lock()) {
            return instance;
        }
        auto found = Platform::ScriptableObject::FindObjectsOfTypeAll<T>();
        std::shared_ptr<T> instance;
        if (found.size() == 1) {
            instance = found.front();
        } else if (found.size() > 1) {
            Platform::Console::LogError(
                "There's more than one asset of type \"" + Platform::TypeNames::SimpleNameOf<T>() +
                "\" loaded. A singleton behaviour is expected: remove the other assets of "
                "that type from the project.");
            // Still returns an asset; which one depends on the search order.
            instance = found.front();
        } else {
            Platform::Console::LogError("No asset of type \"" + Platform::TypeNames::SimpleNameOf<T>() +
                                        "\" was found in the loaded resources. Create one and add it to the "
                                        "build's preloaded assets.");
        }
        // After a miss this stores an empty pointer, so the next call searches and logs again.
        _instance = instance;
        return instance;
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}

private:
    // Weak, so remembering the asset doesn't keep it alive.
    static inline std::weak_ptr<T> _instance;
};

} // namespace VIDazedize::Utils
