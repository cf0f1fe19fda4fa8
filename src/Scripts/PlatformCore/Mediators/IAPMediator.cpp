/*
 * Translates purchased ad-removal features into advertisement notices on the bus, and answers
 * whether a top-up option contains such a feature. An unlock notice carries a feature name and a
 * text value; the name picks a permanent or a timed block, and the value matters only for the
 * variable number of days. The query compares names alone and triggers nothing. Both paths test
 * the same three feature names, so a new one has to be added to each.
 */
#include "Scripts/PlatformCore/Mediators/IAPMediator.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/TimeSpan.h"

#include <fmt/format.h>

#include <climits>
#include <string>
#include <typeinfo>

namespace ZiB::Mediators {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

void IAPMediator::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(std::string(CoreEvents::Payments::TopUp::Trigger_FeatureUnlocked.Text()),
                          EventListener::Bind(this, &IAPMediator::OnFeatureUnlocked))},
        {EventDTO(std::string(CoreEvents::Payments::TopUp::Request_HasRemoveAdsFeature.Text()),
                  RequestHandler::Bind(this, &IAPMediator::OnHasRemoveAdsFeature))});
}

// Parses as a decimal first, so a number too large for int is still read and then refused by the
// range check instead of overflowing in the conversion. "5" gives 5, while "2147483648" and
// non-numeric text give none.
std::optional<int> IAPMediator::ReadDays(std::string_view value) {
    Platform::Decimal days;
    if (!Platform::Decimal::TryParse(value, days, Platform::NumberStyles::Integer) ||
        days < Platform::Decimal(INT_MIN) || days > Platform::Decimal(INT_MAX)) {
        return std::nullopt;
    }
    return days.ToInt32();
}

// A feature name other than these three is ignored without a log entry, since unlocks unrelated to
// ads arrive here too.
void IAPMediator::OnIAPFeatureUnlocked(std::string_view feature, std::string_view value) {
    auto& bus = EventManager::Instance();
    if (feature == IAPFeature_NoForcedAds) {
        bus.Trigger(CoreEvents::Advertisements::Trigger_BlockAdsForUser, true);
    } else if (feature == IAPFeature_NoForcedAds5Days) {
        bus.Trigger(CoreEvents::Advertisements::Trigger_BlockAdsForUserTimeDuration, true,
                    Platform::TimeSpan::FromDays(5));
    } else if (feature == IAPFeature_NoForcedAdsXDays) {
        auto days = ReadDays(value);
        if (!days) {
            CustomLogger::LogError(this, "Failed to convert value to Days");
            // The notice still goes out after the error, with a duration of zero days.
            days = 0;
        }
        bus.Trigger(CoreEvents::Advertisements::Trigger_BlockAdsForUserTimeDuration, true,
                    Platform::TimeSpan::FromDays(*days));
    }
}

void IAPMediator::OnFeatureUnlocked(const Platform::ArgsPtr& args) {
    try {
        const auto feature = Extensions::GetNextArg<std::string>(args);
        // The feature must be read before the value: arguments come in order, and this second read
        // also disposes them.
        const auto value = Extensions::GetNextArgAndDispose<std::string>(args);
        OnIAPFeatureUnlocked(feature, value);
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("IAPMediator: An exception occurred while handling the "
                                                 "OnIAPFeatureUnlocked event. Exception: {0}",
                                                 e.what()));
    }
}

bool IAPMediator::HasRemoveAdsFeature(const std::shared_ptr<VIDazedize::Payments::TopUpOption>& topUpOption) {
    if (!topUpOption) {
        CustomLogger::LogError(typeid(IAPMediator), "topUpOption is null");
        return false;
    }
    // An option that unlocks nothing is a normal case, so unlike a null option it is not logged.
    if (!topUpOption->FeatureUnlock) {
        return false;
    }
    for (const auto& pair : *topUpOption->FeatureUnlock) {
        // Null entries are skipped, and the first match settles the answer. The paired value is
        // not looked at.
        if (pair && (pair->Item1 == IAPFeature_NoForcedAds || pair->Item1 == IAPFeature_NoForcedAds5Days ||
                     pair->Item1 == IAPFeature_NoForcedAdsXDays)) {
            return true;
        }
    }
    return false;
}

Platform::Value IAPMediator::OnHasRemoveAdsFeature(const Platform::ArgsPtr& args) {
    const auto option =
        Extensions::GetNextArgAndDispose<std::shared_ptr<VIDazedize::Payments::TopUpOption>>(args);
    return HasRemoveAdsFeature(option);
}

} // namespace ZiB::Mediators
