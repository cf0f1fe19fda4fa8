// The ad unit list answer: whatever the body, the read gives records or a standard exception, and every
// record's text form and analytics name can be made.
#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace VIDazedize::Managers::Advertisements;
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        const auto units = Platform::JsonSerializer::Deserialize<AdUnitList>(body);
        AdManagerPlacements placements(nullptr);
        placements.SortAdUnits(units);
        (void)placements.GetRewardedAdUnitIDs();
        (void)placements.GetInterstitialAdUnitIDs();
        for (const auto& unit : units) {
            if (unit) {
                (void)unit->ToString();
                (void)AdNetworkManagerName(unit->AdNetworkManager);
            }
        }
    } catch (const std::exception&) {
        // An unreadable answer: the manager starts without ad units.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the ad unit list");
    }
    return 0;
}
