#pragma once

#include <utility>

namespace VIDazedize::Utils {

class ClassExtensions {
public:
    // Appends the value and gives back the same list, so a list can be built in one expression.
    template <class List, class V>
    static List& Compose(List& list, V&& value) {
        list.push_back(std::forward<V>(value));
        return list;
    }
};

} // namespace VIDazedize::Utils
