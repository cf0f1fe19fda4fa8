/*
 * Spreads one flat server category over the nested payment records. The key names are looked up
 * side by side in the same dictionary, whichever record the value ends up in. Most keys use the
 * typed read, the two country maps use a reader that can also switch them to none, and the product
 * ids are read as a JSON list. A failed read is logged and leaves that one field at its default.
 */
#include "Core/Settings/PaymentsSettingsBase.h"

namespace VIDazedize::Settings {

PaymentsSettingsBase::PaymentsSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    // These must be references: a copy would take the server's values and lose them when the
    // constructor ends.
    auto& internal = TopupSettings.InternalSettings;
    auto& inAppPurchase = TopupSettings.InAppPurchaseInternalSettings;
    CheckValidSetting<std::string>(settings, "GETTopUpSettingsEndpoint",
                                   TopupSettings.GETTopUpSettingsEndpoint);
    CheckValidSetting<std::string>(settings, "POSTMakePaymentRequestEndpoint",
                                   internal.POSTMakePaymentRequestEndpoint);
    CheckValidSetting<std::string>(settings, "GetCheckPaymentStatusEndpoint",
                                   internal.GetCheckPaymentStatusEndpoint);
    // Three outcomes for both maps: a missing key keeps the built-in map, blank text leaves the
    // optional without a map, and JSON replaces the map as a whole. Sending only {"US":true}
    // therefore drops the other six default countries.
    ReadOptionalMap(settings, "MoneyGamesAllowedCountriesWithStateCheck",
                    internal.MoneyGamesAllowedCountriesWithStateCheck);
    ReadOptionalMap(settings, "MoneyGamesAllowedStatesPerCountry",
                    internal.MoneyGamesAllowedStatesPerCountry);
    CheckValidSetting<std::string>(settings, "PromotionalMessageBanner", PromotionalMessageBanner);
    // The default is empty, so this endpoint exists only if the server sends it.
    CheckValidSetting<std::string>(settings, "POSTCollectChainOfferEndpoint",
                                   ChainOffersSettings.POSTCollectChainOfferEndpoint);
    CheckValidSetting(settings, "IsInAppPurchaseEnabled", inAppPurchase.IsInAppPurchaseEnabled);
    CheckValidSetting(settings, "IdentifyTestPaymentsOnAndroid", inAppPurchase.IdentifyTestPaymentsOnAndroid);
    CheckValidSetting(settings, "IdentifyTestPaymentsOnIos", inAppPurchase.IdentifyTestPaymentsOnIos);
    CheckValidSetting<std::string>(settings, "GETInAppPurchaseSettingsEndpoint",
                                   inAppPurchase.GETInAppPurchaseSettingsEndpoint);
    CheckValidSetting<std::string>(settings, "POSTInAppPurchaseValidateEndpoint",
                                   inAppPurchase.POSTInAppPurchaseValidateEndpoint);
    // Empty text sets the timeout to 0; text that is not a number keeps 20.
    CheckValidSetting(settings, "InAppPurchaseBuyProductTimeoutSeconds",
                      inAppPurchase.InAppPurchaseBuyProductTimeoutSeconds);
    CheckValidSetting<std::string>(settings, "InAppPurchaseDuplicateTransactionMessage",
                                   inAppPurchase.InAppPurchaseDuplicateTransactionMessage);
    CheckValidSetting(settings, "OrderProductsOnClient", OrderProductsOnClient);
    // Empty text gives an empty list, the same as the default.
    CheckValidSettingSerializedModel(settings, "InAppPurchasePreloadTopUpProductIds",
                                     inAppPurchase.InAppPurchasePreloadTopUpProductIds);
}

} // namespace VIDazedize::Settings
