#pragma once

#include "Core/Managers/Analytics/AnalyticsService/AnalyticsService.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Settings/AnalyticsSettingsBase.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Platform/Sdk/SocialSdk.h"

#include <memory>

namespace VIDazedize::Managers::Analytics {

// Turns the three ad revenue events into the social SDK's "AdImpression" app event, the revenue summed in
// US dollars. Main thread only; the SDK is the one given at construction.
class FacebookAnalyticsService : public AnalyticsServiceBase {
public:
    FacebookAnalyticsService(std::shared_ptr<Authentication::User> user,
                             std::shared_ptr<Settings::AnalyticsSettingsBase> analyticsSettings,
                             std::shared_ptr<Settings::GeneralAppSettingsBase> generalAppSettings,
                             std::shared_ptr<Platform::SocialSdk> socialSdk);

    // Throws InvalidOperationException for a revenue event without a double "revenue" property.
    void OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) override;

    static bool IsAdRevenueEvent(std::string_view eventName);

private:
    std::shared_ptr<Authentication::User> _user;
    std::shared_ptr<Settings::AnalyticsSettingsBase> _analyticsSettings;
    std::shared_ptr<Settings::GeneralAppSettingsBase> _generalAppSettings;
    std::shared_ptr<Platform::SocialSdk> _socialSdk;
};

} // namespace VIDazedize::Managers::Analytics
