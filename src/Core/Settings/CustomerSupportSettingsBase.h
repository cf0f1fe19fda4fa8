#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>
#include <vector>

namespace VIDazedize::Settings {

// Customer support ("CustomerSupportSettings"). The device holds no help-desk credentials: tickets go to the
// backend with the player's token, and the backend files them.
class CustomerSupportSettingsBase : public ManagerSettingsBase {
public:
    std::string GETSupportUserpoint =
        BuildConfiguration::Current().UserDataServiceAddress + "/dev/support?userId={0}";
    std::string GETSupportUserpointWithEmail =
        BuildConfiguration::Current().UserDataServiceAddress + "/dev/support?userId={0}&email={1}";
    std::string POSTSupportTicketpoint =
        BuildConfiguration::Current().HelpDeskAddress + "/api/v2/tickets.json";
    std::vector<std::string> SupportCategories = {"Technical", "Billing", "Account"};
    std::string ZendeskBrandId = BuildConfiguration::Current().HelpDeskBrandId;

    CustomerSupportSettingsBase() = default;
    explicit CustomerSupportSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "CustomerSupportSettings"; }
};

} // namespace VIDazedize::Settings
