/*
 * Picks the current sales offer by walking a saved position, the record's PSO, through two
 * configured sequences of top-up options. Initialize turns each configuration into a list of
 * products and a parallel list of running totals. CurrentOffer compares PSO with those totals to
 * choose a product, and ViewCurrentOffer moves PSO on. The record's BNRAFU flag, mirrored in
 * _blockNonRewardAdsForUser, decides which sequence comes first. When that flag turns on or a
 * bundle is bought, PSO is set anew, the record is saved and the update is announced on the bus.
 */
#include "Scripts/PlatformCore/Managers/Powerups/PowerupOffersManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/ServiceTopUpDTOs.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Settings/PowerupSettingsBase.h"
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOfferDTO.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <string>

namespace ZiBPlatform::Managers {

using Events::ZiBPlatformEvents;
using UI::Popups::PowerupPopupSalesOfferDTO;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::Payments::TopUpSuccessDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

int PowerupOffersManager::ErrorCode() const {
    return ManagerErrorCodes::PowerupOffersManager;
}

void PowerupOffersManager::RegisterEvents() {
    using Self = PowerupOffersManager;
    // Turns an event key and a member function into a listener entry, so the registrations below
    // read as a table.
    const auto listen = [this](VIDazedize::Managers::EventKey key,
                               void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    RegisterEventDTOs(
        {listen(ZiBPlatformEvents::Powerups::Trigger_ViewCurrentPowerupSalesOffer,
                &Self::OnViewCurrentPowerupSalesOffer),
         listen(CoreEvents::Advertisements::Trigger_BlockStatusChanged, &Self::OnBlockStatusChanged),
         listen(CoreEvents::Payments::TopUp::Trigger_OnTopUpSuccess, &Self::OnTopUpSuccess)},
        {EventDTO(std::string(ZiBPlatformEvents::Powerups::Request_CurrentPowerupSalesOffer.Text()),
                  RequestHandler::Bind(this, &Self::OnCurrentPowerupSalesOffer))});
}

// Appends one product and one running total for each entry whose option exists. Entries without an
// option are skipped in both lists, so equal indexes always belong together. Shows of 3, 2 and 4
// give totals 3, 5 and 9; if the second option is missing, the totals are 3 and 7.
void PowerupOffersManager::BuildSequence(const Configuration& configuration,
                                         const std::vector<TopUpOptionPtr>& options, std::string_view name,
                                         std::vector<TopUpOptionPtr>& products, std::vector<int>& totals) {
    // Server counts: a sum past the int range stays at its end instead of wrapping.
    long long total = 0;
    for (const auto& entry : configuration) {
        TopUpOptionPtr found;
        for (const auto& option : options) {
            if (option && option->Id == entry.OfferId) {
                found = option;
                break;
            }
        }
        if (!found) {
            CustomLogger::LogError(
                typeid(PowerupOffersManager),
                fmt::format("Error in PowerupSalesOffer {0}. TopUpOption with ID {1} not found.", name,
                            entry.OfferId));
            continue;
        }
        products.push_back(found);
        // The running sum itself is clamped, not just the stored copy, so the cast below never
        // loses anything.
        total = std::clamp<long long>(total + entry.Show, INT_MIN, INT_MAX);
        totals.push_back(static_cast<int>(total));
    }
}

void PowerupOffersManager::Initialize() {
    try {
        auto& bus = EventManager::Instance();
        _powerupSettingsBase = bus.Request<std::shared_ptr<Core::Settings::PowerupSettingsBase>>(
            ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetPowerupSettings);
        // Missing settings fail the start-up, while a missing option list further down does not:
        // each configured entry is then logged as not found and both sequences stay empty.
        if (!_powerupSettingsBase) {
            CustomLogger::LogError(this, "Failed to get PowerupSettings");
            OnInitializeError(0, ManagerErrorTypes::Default);
            return;
        }
        const auto options = bus.Request<std::shared_ptr<std::vector<TopUpOptionPtr>>>(
            CoreEvents::Payments::TopUp::Request_GetTopUpOptions);
        // A named local, because the reference below may bind to it and must stay valid through
        // both BuildSequence calls.
        const std::vector<TopUpOptionPtr> none;
        const auto& store = options ? *options : none;
        BuildSequence(_powerupSettingsBase->RemoveAdsPackConfiguration, store, "RemoveAdsPackConfiguration",
                      _removeAdsPackTopUpOptions, _removeAdsPackTopUpOptionsConfig);
        BuildSequence(_powerupSettingsBase->SuitcaseBundleConfiguration, store, "SuitcaseBundleConfiguration",
                      _suitcaseBundleTopUpOptions, _suitcaseBundleTopUpOptionsConfig);
        OnInitializeComplete();
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("PowerupOffersManager Initialize exception: {0}", e.what()));
        OnInitializeError(0, ManagerErrorTypes::Default);
    }
}

std::shared_ptr<PersistentUserDataDTO> PowerupOffersManager::Record() const {
    return EventManager::Instance().Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

void PowerupOffersManager::Save(const std::shared_ptr<PersistentUserDataDTO>& record) const {
    EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject, record);
}

// Finds the window that position s falls into; each total is the first position after its window.
// With totals 3, 5 and 9, position 2 gives index 0, position 3 gives 1, and 5 or anything above
// gives 2. An empty list gives none.
std::optional<int> PowerupOffersManager::OfferIndex(int s, const std::vector<int>& totals) {
    const int k = static_cast<int>(totals.size());
    if (k == 0) {
        return std::nullopt;
    }
    // The last total is never compared, so the final offer stays current however far the position
    // runs on.
    for (int i = 0; i + 1 < k; ++i) {
        if (s < totals[static_cast<size_t>(i)]) {
            return i;
        }
    }
    return k - 1;
}

std::shared_ptr<PowerupPopupSalesOfferDTO> PowerupOffersManager::CurrentOffer() {
    const auto record = Record();
    if (!record) {
        return nullptr;
    }
    const int s = record->PSO;
    // Refreshes the mirrored flag from the record, since the choice of sequence below and the
    // purchase handler both depend on it.
    _blockNonRewardAdsForUser = record->BNRAFU;
    TopUpOptionPtr product;
    int i = 0;
    // The bundle sequence is used when the flag is set, and also when the remove-ads sequence is
    // empty. The same position is read against whichever totals apply.
    if (const auto index = OfferIndex(s, _removeAdsPackTopUpOptionsConfig);
        !_blockNonRewardAdsForUser && index) {
        i = *index;
        product = _removeAdsPackTopUpOptions[static_cast<size_t>(i)];
    } else if (const auto bundle = OfferIndex(s, _suitcaseBundleTopUpOptionsConfig)) {
        i = *bundle;
        product = _suitcaseBundleTopUpOptions[static_cast<size_t>(i)];
    }
    // Both sequences may be empty, or the flag may be set while there are no bundles; either way
    // there is no offer.
    if (!product) {
        return nullptr;
    }
    auto offer = std::make_shared<PowerupPopupSalesOfferDTO>();
    offer->TopUpOption = product;
    offer->RemoveAdsBundle = EventManager::Instance().Request<bool>(
        CoreEvents::Payments::TopUp::Request_HasRemoveAdsFeature, product);
    // Chosen by the flag alone. If a bundle was picked only because the remove-ads list is empty,
    // the size check below fails and no discounted option is set.
    const auto& discounted =
        _blockNonRewardAdsForUser ? _suitcaseBundleTopUpOptions : _removeAdsPackTopUpOptions;
    // The sequence's first product is attached once the position has left the first window. With
    // totals 3, 5 and 9, position 4 gives index 1 and attaches it, while position 2 gives index 0
    // and does not.
    if (i > 0 && discounted.size() >= 2) {
        offer->DiscountedTopUpOption = discounted.front();
    }
    return offer;
}

Platform::Value PowerupOffersManager::OnCurrentPowerupSalesOffer(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    auto offer = CurrentOffer();
    return offer ? Platform::Value(offer) : Platform::Value();
}

// Advances the saved position by one, at most once while the session flag is set. CurrentOffer
// only reads the position, so asking for an offer does not use up a showing.
void PowerupOffersManager::ViewCurrentOffer() {
    if (_offerViewedForThisSession) {
        return;
    }
    const auto record = Record();
    if (!record || !_powerupSettingsBase) {
        return;
    }
    // Set only after the record and the settings were found, so a view that came too early does
    // not use up the session's single step.
    _offerViewedForThisSession = true;
    const int p = record->PSO;
    const std::string v = record->PSV;
    _blockNonRewardAdsForUser = record->BNRAFU;
    const std::string& version = _powerupSettingsBase->PowerupSalesOfferVersion;
    // A negative position, an empty saved version or a different one restarts at 0; otherwise
    // position 4 becomes 5. A new configured version therefore starts every user at the first
    // offer again.
    const int next = (p < 0 || v.empty() || v != version) ? 0 : p + 1;
    if (v != version) {
        record->PSV = version;
    }
    record->PSO = next;
    Save(record);
}

void PowerupOffersManager::OnViewCurrentPowerupSalesOffer(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    ViewCurrentOffer();
}

void PowerupOffersManager::OnBlockStatusChanged(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    try {
        const auto record = Record();
        // Acts only on the change from unset to set. Once the mirrored flag is true, a repeated
        // event leaves the position alone.
        if (!record || _blockNonRewardAdsForUser || !record->BNRAFU) {
            return;
        }
        _blockNonRewardAdsForUser = true;
        // The position was counted against the remove-ads totals and the bundle sequence has its
        // own, so counting starts again.
        record->PSO = 0;
        Save(record);
        // Triggered after the save, so a listener that asks for the current offer gets the one for
        // the new position.
        EventManager::Instance().Trigger(ZiBPlatformEvents::Powerups::Trigger_PowerupSalesOfferUpdated);
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this,
            fmt::format("An exception occurred while handling the OnBlockStatusChanged event. Exception: {0}",
                        e.what()));
    }
}

void PowerupOffersManager::OnTopUpSuccess(const Platform::ArgsPtr& args) {
    try {
        const auto success = Extensions::GetNextArgAndDispose<std::shared_ptr<TopUpSuccessDTO>>(args);
        if (!success) {
            CustomLogger::LogError(this, "TopUpSuccessDTO is null");
            return;
        }
        // Only the bundle sequence is moved by a purchase; without the flag the position stays as
        // it is.
        if (!_blockNonRewardAdsForUser) {
            return;
        }
        try {
            const size_t count = _suitcaseBundleTopUpOptions.size();
            // Buying the last bundle matches nothing here and leaves the position unchanged; its
            // window has no upper end anyway.
            for (size_t i = 0; i + 1 < count; ++i) {
                if (!_suitcaseBundleTopUpOptions[i] ||
                    _suitcaseBundleTopUpOptions[i]->Id != success->TopUpOptionID) {
                    continue;
                }
                // With totals 3, 5 and 9, buying the second bundle sets PSO to 3, which OfferIndex
                // maps to index 1 again, so that bundle gets its full run of showings once more.
                // The first bundle has no total before it and goes back to 0.
                const auto record = Record();
                if (!record) {
                    return;
                }
                // Back to the first position of the bought bundle's window.
                record->PSO = i == 0 ? 0 : _suitcaseBundleTopUpOptionsConfig[i - 1];
                Save(record);
                EventManager::Instance().Trigger(
                    ZiBPlatformEvents::Powerups::Trigger_PowerupSalesOfferUpdated);
                return;
            }
        } catch (const std::exception& e) {
            CustomLogger::LogError(
                this, fmt::format(
                          "An exception occurred while updating suitcaseBundleTopUpOptions after a purchase. "
                          "Exception: {0}",
                          e.what()));
        }
    } catch (const std::exception& e) {
        CustomLogger::LogError(this,
                               fmt::format("An exception occurred while updating the current topup option "
                                           "after a purchase. Exception: {0}",
                                           e.what()));
    }
}

} // namespace ZiBPlatform::Managers
