#pragma once

#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Scripts/PlatformCore/Settings/BaseSalesOfferConfiguration.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace VIDazedize::Payments {
class TopUpOption;
}
namespace VIDazedize::Managers::LocalSession {
class PersistentUserDataDTO;
}
namespace ZiBPlatform::Core::Settings {
class PowerupSettingsBase;
}
namespace ZiBPlatform::UI::Popups {
class PowerupPopupSalesOfferDTO;
}

namespace ZiBPlatform::Managers {

// Chooses the store product the booster purchase popup offers beside the booster: from the remove-ads
// sequence while forced ads still show, from the suitcase-bundle sequence once they are blocked. Each
// product stays current for its configured number of counted runs (runs of the game in which the offer
// was viewed); the last stays for good. The position lives in the saved record (PSO under version PSV).
// Main thread only.
class PowerupOffersManager : public VIDazedize::Managers::BaseManager {
public:
    using TopUpOptionPtr = std::shared_ptr<VIDazedize::Payments::TopUpOption>;
    using Configuration = std::vector<Core::Settings::BaseSalesOfferConfiguration>;

    int ErrorCode() const override;

    // Which product of a sequence with these running totals is current at position s; none for an
    // empty sequence.
    static std::optional<int> OfferIndex(int s, const std::vector<int>& totals);
    // The products of the configuration found among the store's, in configuration order, with the
    // running totals of their Show counts; entries without a product are logged and left out.
    static void BuildSequence(const Configuration& configuration, const std::vector<TopUpOptionPtr>& options,
                              std::string_view name, std::vector<TopUpOptionPtr>& products,
                              std::vector<int>& totals);

    std::shared_ptr<UI::Popups::PowerupPopupSalesOfferDTO> CurrentOffer();
    void ViewCurrentOffer();

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    Platform::Value OnCurrentPowerupSalesOffer(const Platform::ArgsPtr& args);
    void OnViewCurrentPowerupSalesOffer(const Platform::ArgsPtr& args);
    void OnBlockStatusChanged(const Platform::ArgsPtr& args);
    void OnTopUpSuccess(const Platform::ArgsPtr& args);

    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> Record() const;
    void Save(const std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>& record) const;

    std::shared_ptr<Core::Settings::PowerupSettingsBase> _powerupSettingsBase;
    std::vector<TopUpOptionPtr> _removeAdsPackTopUpOptions;
    std::vector<int> _removeAdsPackTopUpOptionsConfig;
    std::vector<TopUpOptionPtr> _suitcaseBundleTopUpOptions;
    std::vector<int> _suitcaseBundleTopUpOptionsConfig;
    bool _blockNonRewardAdsForUser = false;
    bool _offerViewedForThisSession = false;
};

} // namespace ZiBPlatform::Managers
