#pragma once

#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/BaseManager.h"
#include "Core/Managers/CustomerSupport/CustomerSupportDTOs.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/CustomerSupportSettingsBase.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Platform/Runtime/Args.h"

#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Managers::CustomerSupport {

// Files the support form's tickets: looks the player's help-desk user up on the support backend, then
// posts the ticket with the bearer token to the backend's ticket route, which takes the user from the token
// and files it with the help desk (the device holds no help-desk credentials). The form hears whether the
// ticket was filed. Main thread only.
class CustomerSupportManager : public BaseManager {
public:
    // The application's product name, as the ticket's metadata names it.
    static constexpr const char* AppBuildName = "ZiB";

    int ErrorCode() const override { return ManagerErrorCodes::CustomerSupport; }

    // The ticket request body: {"ticket": {...}}, members in order, absent values as null.
    static std::string TicketBody(const SupportTicketDTO& ticket, const std::string& appVersion);
    // The look-up answer; none when it is not a support user object.
    static std::optional<SupportUserDTO> ParseSupportUser(const std::string& body);

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    void OnSendSupportTicket(const Platform::ArgsPtr& args);
    void PostTicket(const std::shared_ptr<SupportScreenDTO>& screen,
                    const std::optional<SupportUserDTO>& supportUser);

    std::shared_ptr<Settings::CustomerSupportSettingsBase> _customerSupportSettings;
    std::shared_ptr<Settings::GeneralAppSettingsBase> _generalAppSettings;
    std::shared_ptr<Authentication::User> _user;
    std::shared_ptr<Authentication::UserInfoDTO> _userInfo;
};

} // namespace VIDazedize::Managers::CustomerSupport
