#pragma once

#include "Core/Managers/Analytics/AnalyticsService/AnalyticsService.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Settings/AnalyticsSettingsBase.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Platform/Sdk/EventServiceSdk.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VIDazedize::Managers::Analytics {

// Forwards 97 of the game's analytics events to the outside analytics-event service under its own names,
// with the player's balances, league and A/B experiments as request headers. Four kinds of event get a
// body of their own shape, filled from the properties by position; the others copy their properties.
// Main thread only; the SDK is the one given at construction.
class RireAnalyticsService : public AnalyticsServiceBase {
public:
    static constexpr std::size_t MappedEventCount = 97;

    RireAnalyticsService(std::shared_ptr<Authentication::User> user,
                         std::shared_ptr<Settings::AnalyticsSettingsBase> analyticsSettings,
                         std::shared_ptr<Settings::GeneralAppSettingsBase> generalAppSettings,
                         std::optional<std::string> attributionId,
                         std::shared_ptr<Platform::EventServiceSdk> sdk = {});

    // A positional body with fewer properties than it needs throws ArgumentOutOfRangeException (the manager
    // logs it for this service); nothing is recorded then.
    void OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) override;
    void SetABTestData() override;
    void OnLoadingTaskCompleted(const std::string& currentTaskName, const std::string& previousTaskName,
                                Arguments args) override;

    // The vendor's name of the analytics event; empty when the event is not sent. Allocation-free.
    static std::string_view VendorEventName(std::string_view analyticsName) noexcept;
    // Every mapped pair, for tests.
    static std::size_t MappingCount() noexcept;
    static std::pair<std::string_view, std::string_view> Mapping(std::size_t index) noexcept;

    bool Launched() const noexcept { return _launched; }

private:
    void Launch(const std::optional<std::string>& attributionId);

    std::shared_ptr<Authentication::User> _user;
    std::shared_ptr<Settings::AnalyticsSettingsBase> _analyticsSettings;
    std::shared_ptr<Settings::GeneralAppSettingsBase> _generalAppSettings;
    std::shared_ptr<Platform::EventServiceSdk> _sdk;
    bool _launched = false;
};

} // namespace VIDazedize::Managers::Analytics
