#pragma once

#include "Core/Managers/Analytics/AnalyticsService/AnalyticsService.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Settings/AnalyticsSettingsBase.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Platform/Sdk/AnalyticsSdk.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Managers::Analytics {

// Turns five kinds of analytics event into the analytics SDK's standard events. Construction switches
// collection on and sets the user id. Main thread only; the SDK is the one given at construction.
class FirebaseAnalyticsService : public AnalyticsServiceBase {
public:
    enum class FirebaseEventTypes : int {
        None = 0,
        LevelUp = 1,
        RewardedAdRevenuePaid = 2,
        Purchase = 3,
        userCreated = 4,
        FTUEFinished = 5
    };

    FirebaseAnalyticsService(std::shared_ptr<Authentication::User> user,
                             std::shared_ptr<Settings::AnalyticsSettingsBase> analyticsSettings,
                             std::shared_ptr<Settings::GeneralAppSettingsBase> generalAppSettings,
                             std::shared_ptr<Platform::AnalyticsSdk> analyticsSdk);

    // A revenue that does not parse as a double throws FormatException (the manager logs it for this
    // service).
    void OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) override;

    // The first type, in table order, whose names hold the event name.
    static FirebaseEventTypes GetEventType(std::string_view eventName);

private:
    void SendFirebaseEvent(std::string name, std::vector<Platform::AnalyticsParameter> parameters);

    std::shared_ptr<Authentication::User> _user;
    std::shared_ptr<Settings::AnalyticsSettingsBase> _analyticsSettings;
    std::shared_ptr<Settings::GeneralAppSettingsBase> _generalAppSettings;
    std::shared_ptr<Platform::AnalyticsSdk> _analyticsSdk;
    bool _initialised = false;
};

} // namespace VIDazedize::Managers::Analytics
