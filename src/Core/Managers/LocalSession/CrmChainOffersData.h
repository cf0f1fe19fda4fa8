#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace VIDazedize::Managers::LocalSession {

// The player's place in one server-driven chain offer.
class CrmChainOffersData {
public:
    std::string CrmOffer; // the chain offer's id
    int idx = -1;         // current step in the chain; -1 before the first

    JSON_FIELDS(CrmChainOffersData, CrmOffer, idx)
};

} // namespace VIDazedize::Managers::LocalSession
