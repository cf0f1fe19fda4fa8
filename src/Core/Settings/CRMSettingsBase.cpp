/*
 * Overlays the server's CRM category on the defaults from the class. The member initializers run
 * before the constructor body, so when the category is missing the early return leaves a complete
 * set of defaults.
 */
#include "Core/Settings/CRMSettingsBase.h"

namespace VIDazedize::Settings {

CRMSettingsBase::CRMSettingsBase(const ServerAppSettings& serverAppSettings) {
    // Inside a constructor the virtual call resolves to this class's own version, so a derived
    // class that overrides the name does not change which category is read here.
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    // Key and member names differ: the V2 key fills the member without a version in its name.
    CheckValidSetting<std::string>(settings, "GetCRMEndpointV2", GetCRMEndpoint);
    CheckValidSetting<std::string>(settings, "GetCRMEndpointV2WithUserVersion",
                                   GetCRMEndpointV2WithUserVersion);
    CheckValidSetting<std::string>(settings, "SetCRMPaymentEndpoint", SetCRMPaymentEndpoint);
    // The key says Set and the member says Post; both mean the same endpoint.
    CheckValidSetting<std::string>(settings, "SetCrmConsumedEndpoint", PostCrmConsumedEndpoint);
    CheckValidSetting<std::string>(settings, "SetCRMConfirmedDisplayEndpoint",
                                   GetCRMConfirmedDisplayEndpoint);
    CheckValidSetting(settings, "IsCRMEnabled", IsCRMEnabled);
    CheckValidSetting(settings, "IsCRMClickBlockerEnabled", IsCRMClickBlockerEnabled);
    CheckValidSetting(settings, "AutoCloseChainOfferPopupsWhenCompleted",
                      AutoCloseChainOfferPopupsWhenCompleted);
    CheckValidSetting(settings, "CRMDisplayDelayMS", CRMDisplayDelayMS);
    CheckValidSetting(settings, "IsCrmLobbyFilteringEnabled", IsCrmLobbyFilteringEnabled);
    CheckValidSetting(settings, "IsCrmFTUELobbyFilteringEnabled", IsCrmFTUELobbyFilteringEnabled);
    CheckValidSetting<std::string>(settings, "RemoveAdCRMContentID", RemoveAdCRMContentID);
}

} // namespace VIDazedize::Settings
