// The two sales-offer configuration texts of the power-up settings ("RemoveAdsPackConfiguration" and
// "SuitcaseBundleConfiguration": the input up to its first line break, and the rest). Any text gives a
// sequence or an empty one, never a crash; the sequence built over the store's products keeps one running
// total per product found, and every position names one of them.
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Settings/AppSettingsObject.h"
#include "Core/Settings/ServerAppSettings.h"
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupOffersManager.h"
#include "Scripts/PlatformCore/Settings/PowerupSettingsBase.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using FuzzSupport::Check;
using ZiBPlatform::Core::Settings::PowerupSettingsBase;
using ZiBPlatform::Managers::PowerupOffersManager;

namespace {

// Builds the offer sequence for one configuration over the store, then looks up an offer for a
// spread of counts. The products and their running totals are parallel lists, so an index found in
// the totals must also be valid in the products.
void CheckSequence(const PowerupOffersManager::Configuration& configuration,
                   const std::vector<PowerupOffersManager::TopUpOptionPtr>& store, const char* name) {
    std::vector<PowerupOffersManager::TopUpOptionPtr> products;
    std::vector<int> totals;
    PowerupOffersManager::BuildSequence(configuration, store, name, products, totals);
    Check(products.size() == totals.size(), std::string(name) + ": one running total per product");
    // Entries may drop out when the store has no such product, so fewer products than entries is
    // fine, but one entry must never yield two.
    Check(products.size() <= configuration.size(), std::string(name) + ": no product beyond the entries");
    // The counts take in both ends of int, a negative and zero. With two totals, each of them must
    // give index 0 or 1; with no totals, each must give none.
    for (const int s : {INT_MIN, -1, 0, 1, 2, 7, 1000, INT_MAX}) {
        const auto index = PowerupOffersManager::OfferIndex(s, totals);
        Check(index.has_value() == !totals.empty(), std::string(name) + ": an index exactly when not empty");
        if (index) {
            // The sign is tested first, because a negative index cast to size_t would become a
            // huge number.
            Check(*index >= 0 && static_cast<size_t>(*index) < products.size(),
                  std::string(name) + ": the index names a product");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)FuzzSupport::Loop();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Only the first line break splits: "a\nb\nc" gives "a" to the first setting and "b\nc" to the
    // second.
    const size_t split = text.find('\n');
    VIDazedize::Settings::AppSettingsObject category;
    category.CategoryName = "ZiBPowerupSettings";
    category.AppSettings.push_back({"RemoveAdsPackConfiguration", text.substr(0, split), "2024-01-01"});
    // Without a line break the first setting takes the whole input and this one stays empty. The
    // test for npos is needed because npos + 1 wraps to 0, and substr(0) would repeat the whole
    // input here.
    category.AppSettings.push_back({"SuitcaseBundleConfiguration",
                                    split == std::string::npos ? std::string() : text.substr(split + 1),
                                    "2024-01-01"});
    try {
        VIDazedize::Settings::ServerAppSettings server;
        server.Initialize({category});
        const PowerupSettingsBase settings(server);
        std::vector<PowerupOffersManager::TopUpOptionPtr> store;
        // Fixed ids that an input can name, so that some entries find a product and the sequence
        // is not always empty.
        for (const char* id : {"", "a", "b", "remove_ads_1", "bundle_1"}) {
            auto option = std::make_shared<VIDazedize::Payments::TopUpOption>();
            option->Id = id;
            store.push_back(option);
        }
        // A null product in the list makes the builder cope with a missing option as well.
        store.push_back(nullptr);
        CheckSequence(settings.RemoveAdsPackConfiguration, store, "RemoveAdsPackConfiguration");
        CheckSequence(settings.SuitcaseBundleConfiguration, store, "SuitcaseBundleConfiguration");
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the sales-offer configurations");
    }
    return 0;
}
