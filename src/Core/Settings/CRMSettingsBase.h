/*
 * Holds the CRM endpoints, switches and display delay, with defaults that apply until a server
 * category is read. The first four endpoints start empty, so there is no built-in path behind
 * them.
 */
#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Server-driven CRM content ("CRMSettings").
class CRMSettingsBase : public ManagerSettingsBase {
public:
    std::string GetCRMEndpoint;
    std::string GetCRMEndpointV2WithUserVersion;
    std::string SetCRMPaymentEndpoint;
    std::string PostCrmConsumedEndpoint;
    // A path without a host, unlike defaults built from BuildConfiguration; {0} stands where the
    // CRM id goes.
    std::string GetCRMConfirmedDisplayEndpoint = "/be/user/crm/confirmDisplay?crmId={0}";
    bool IsCRMEnabled = true;
    bool IsCRMClickBlockerEnabled = true;
    bool AutoCloseChainOfferPopupsWhenCompleted = false;
    // In milliseconds: 600 is 0.6 seconds.
    int CRMDisplayDelayMS = 600;
    bool IsCrmLobbyFilteringEnabled = true;
    bool IsCrmFTUELobbyFilteringEnabled = true;
    // The CRM content shown when an ad's close button is pressed.
    std::string RemoveAdCRMContentID = "RemoveAdsContent";

    CRMSettingsBase() = default;
    explicit CRMSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "CRMSettings"; }
};

} // namespace VIDazedize::Settings
