#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// A pair of values in the backend's form of a pair: an object with the members "Item1" and "Item2".
template <class T1, class T2>
struct Tuple {
    T1 Item1{};
    T2 Item2{};

    JSON_FIELDS(Tuple, Item1, Item2)
};

} // namespace TGDataAccess::Models
