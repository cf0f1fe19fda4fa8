#pragma once

#include "Platform/Runtime/Exceptions.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace VIDazedize::Utils {

// The pairs of a dictionary as a plain array, for debugging tools.
template <class K, class V>
class SerializedDictionaryDebugView {
public:
    // Throws ArgumentNullException for a null dictionary.
    explicit SerializedDictionaryDebugView(const std::unordered_map<K, V>* dictionary) : dict(dictionary) {
        if (!dict) {
            throw Platform::ArgumentNullException("dict");
        }
    }

    // A copy of every pair, in the dictionary's enumeration order.
    std::vector<std::pair<K, V>> Items() const {
        return std::vector<std::pair<K, V>>(dict->begin(), dict->end());
    }

private:
    const std::unordered_map<K, V>* dict;
};

} // namespace VIDazedize::Utils
