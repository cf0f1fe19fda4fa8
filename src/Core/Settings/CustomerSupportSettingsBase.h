#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>
#include <vector>

namespace VIDazedize::Settings {

// Customer support and its help-desk account ("CustomerSupportSettings"). The help-desk token is a
// credential.
class CustomerSupportSettingsBase : public ManagerSettingsBase {
public:
    std::string GETSupportUserpoint =
        BuildConfiguration::Current().UserDataServiceAddress + "/dev/support?userId={0}";
    std::string GETSupportUserpointWithEmail =
        BuildConfiguration::Current().UserDataServiceAddress + "/dev/support?userId={0}&email={1}";
    std::string POSTSupportTicketpoint =
        BuildConfiguration::Current().HelpDeskAddress + "/api/v2/tickets.json";
    std::vector<std::string> SupportCategories = {"Technical", "Billing", "Account"};
    std::string POSTZendeskToken = BuildConfiguration::Current().HelpDeskApiToken;
    // The account's e-mail address followed by "/token"; empty when no account is configured.
    std::string POSTZendeskUser = DefaultZendeskUser();
    std::string ZendeskBrandId = BuildConfiguration::Current().HelpDeskBrandId;

    CustomerSupportSettingsBase() = default;
    explicit CustomerSupportSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "CustomerSupportSettings"; }

private:
    static std::string DefaultZendeskUser();
};

} // namespace VIDazedize::Settings
