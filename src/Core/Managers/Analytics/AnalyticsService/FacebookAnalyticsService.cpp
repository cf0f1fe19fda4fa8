/*
 * Forwards ad revenue events to the social SDK as one app event. An incoming event passes three
 * gates in order: its name must be one of the revenue names, its first argument must hold a
 * property list with a double "revenue", and the SDK must report itself initialised. Other events
 * return untouched at the first gate. A missing revenue throws, while an SDK that is absent or not
 * ready only leaves an error in the log.
 */
#include "Core/Managers/Analytics/AnalyticsService/FacebookAnalyticsService.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"

#include <utility>

namespace VIDazedize::Managers::Analytics {

using Events::CoreAnalyticEvents;

FacebookAnalyticsService::FacebookAnalyticsService(
    std::shared_ptr<Authentication::User> user,
    std::shared_ptr<Settings::AnalyticsSettingsBase> analyticsSettings,
    std::shared_ptr<Settings::GeneralAppSettingsBase> generalAppSettings,
    std::shared_ptr<Platform::SocialSdk> socialSdk)
    : _user(std::move(user)), _analyticsSettings(std::move(analyticsSettings)),
      _generalAppSettings(std::move(generalAppSettings)), _socialSdk(std::move(socialSdk)) {}

bool FacebookAnalyticsService::IsAdRevenueEvent(std::string_view eventName) {
    return eventName == CoreAnalyticEvents::Advertisements::OnRewardedAdRevenuePaid ||
           eventName == CoreAnalyticEvents::Advertisements::OnBannerAdRevenuePaid ||
           eventName == CoreAnalyticEvents::Advertisements::OnInterstitialAdRevenuePaid;
}

void FacebookAnalyticsService::OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) {
    if (!IsAdRevenueEvent(dto.EventName)) {
        return;
    }
    // No arguments, a first argument of another type and a missing property all end as a null
    // pointer, so the one check below covers them.
    const PropertyLogList* properties = args.empty() ? nullptr : args.front().Peek<PropertyLogList>();
    const PropertyLog* revenue = properties ? FindProperty(*properties, "revenue") : nullptr;
    const double* value = revenue ? revenue->PropertyValue.Peek<double>() : nullptr;
    if (!value) {
        throw Platform::InvalidOperationException("The ad revenue event carries no double \"revenue\".");
    }
    const float valueToSum = static_cast<float>(*value);
    if (!_socialSdk || !_socialSdk->IsInitialized()) {
        Utils::CustomLogger::LogError(this, "Failed to send FB Event SendAdImpressionEvent, not initialised");
        return;
    }
    _socialSdk->LogAppEvent("AdImpression", valueToSum, {{"fb_currency", "USD"}});
}

} // namespace VIDazedize::Managers::Analytics
