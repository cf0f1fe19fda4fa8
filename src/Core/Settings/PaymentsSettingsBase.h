#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Settings {

// In-app purchases, top-ups and the shop ("PaymentsSettings"). The nested records always exist, with
// their defaults where the category or a key is missing.
class PaymentsSettingsBase : public ManagerSettingsBase {
public:
    struct ServiceSettingsBase {};

    struct TopupSettingsBase : ServiceSettingsBase {
        struct InternalSettingsBase {
            std::string POSTMakePaymentRequestEndpoint =
                BuildConfiguration::Current().PaymentServiceAddress + "/dev/paypal/purchase";
            std::string GetCheckPaymentStatusEndpoint =
                BuildConfiguration::Current().PaymentServiceAddress + "/dev/paypal/purchase/{0}";
            // Countries where money games are allowed, and whether a state check applies there.
            std::optional<std::map<std::string, bool>> MoneyGamesAllowedCountriesWithStateCheck =
                std::map<std::string, bool>{{"RO", false}, {"US", true},  {"AU", true}, {"AG", false},
                                            {"GB", false}, {"NZ", false}, {"PT", false}};
            // Allowed states per country, comma-separated.
            std::optional<std::map<std::string, std::string>> MoneyGamesAllowedStatesPerCountry =
                std::map<std::string, std::string>{{"US", "NJ,DE,NY,CA,IL,MI"}, {"AU", "NSW,SA,QLD,VIC"}};
        };

        struct InAppPurchaseInternalSettingsBase {
            bool IsInAppPurchaseEnabled = false;
            bool IdentifyTestPaymentsOnAndroid = false;
            bool IdentifyTestPaymentsOnIos = false;
            std::string GETInAppPurchaseSettingsEndpoint = BuildConfiguration::Current().TopUpServiceAddress +
                                                           "/dev/topup/{0}?topUpType=0&topUpProvider=1";
            std::string POSTInAppPurchaseValidateEndpoint =
                BuildConfiguration::Current().TopUpServiceAddress +
                "/dev/bank/internal/process/inAppPurchase";
            float InAppPurchaseBuyProductTimeoutSeconds = 20.0f;
            // The backend's answer that marks a purchase as already processed.
            std::string InAppPurchaseDuplicateTransactionMessage = "Transaction already processed.";
            std::vector<std::string> InAppPurchasePreloadTopUpProductIds;
        };

        std::string GETTopUpSettingsEndpoint =
            BuildConfiguration::Current().TopUpServiceAddress + "/dev/TopUpSetting/{0}";
        InternalSettingsBase InternalSettings;
        InAppPurchaseInternalSettingsBase InAppPurchaseInternalSettings;
    };

    struct ChainOffersSettingsBase : ServiceSettingsBase {
        std::string POSTCollectChainOfferEndpoint;
    };

    TopupSettingsBase TopupSettings;
    ChainOffersSettingsBase ChainOffersSettings;
    std::string PromotionalMessageBanner = "Promotional Message Banner!";
    bool OrderProductsOnClient = true;

    PaymentsSettingsBase() = default;
    explicit PaymentsSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "PaymentsSettings"; }

private:
    // The money-game maps: the empty text gives none, other text is read as JSON.
    template <class T>
    void ReadOptionalMap(const Dictionary* settings, std::string_view key, std::optional<T>& field) {
        std::string text;
        if (!CheckValidSetting(settings, key, &text)) {
            return;
        }
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            field.reset();
            return;
        }
        ReadJsonStyle(settings, key, field);
    }
};

} // namespace VIDazedize::Settings
