#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"

#include <string>

namespace VIDazedize::Managers::LocalSession {

// A feature a credited purchase unlocked whose owner has not saved it yet: kept in the saved record with
// the purchase's credit, and sent again at each start until the feature is saved there. Short keys: they
// are the file's.
class OwedFeatureUnlock {
public:
    std::string TI;                                      // the purchase's store transaction
    std::string F;                                       // the feature's name
    std::string V;                                       // its value
    Platform::DateTime D = Platform::DateTime::MinValue; // network time of the credit

    JSON_FIELDS(OwedFeatureUnlock, TI, F, V, D)
};

} // namespace VIDazedize::Managers::LocalSession
