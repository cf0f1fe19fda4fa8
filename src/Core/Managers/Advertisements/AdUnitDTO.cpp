/*
 * Turns an ad network and an ad unit record into readable text. A network value outside the two
 * named cases also reads as "Default".
 */
#include "Core/Managers/Advertisements/AdUnitDTO.h"

namespace VIDazedize::Managers::Advertisements {

std::string_view AdNetworkManagerName(AdNetworkManager manager) noexcept {
    switch (manager) {
    case AdNetworkManager::Default:
        return "Default";
    case AdNetworkManager::AppLovin:
        return "AppLovin";
    }
    return "Default";
}

std::string AdUnitDTO::ToString() const {
    return "AdUnitDTO " + Id + ": " + AdUnitId + " - " + Placement;
}

} // namespace VIDazedize::Managers::Advertisements
