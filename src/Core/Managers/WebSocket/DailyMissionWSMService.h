#pragma once

#include "Core/Managers/EventManager/EventDelegates.h"
#include "Core/Managers/WebSocket/WebSocketMessageService.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VIDazedize::Settings {
class DailyMissionSettingsBase;
}

namespace VIDazedize::DailyMission {
class DailyMissionProgressDTO;
}

namespace VIDazedize::Managers::WebSocket {

// The server's progress of a daily mission: lets the daily-mission manager apply it and shows the
// "DailySingleMissionToast" about a second later, at once when the lobby, shop or a gameplay screen is on
// top, or when one of them next gains focus. Main thread only.
class DailyMissionWSMService : public WebSocketMessageService,
                               public std::enable_shared_from_this<DailyMissionWSMService> {
public:
    enum class Locations : int { Other = 0, Trigger = 1, Dispose = 2 };

    static constexpr const char* ToastName = "DailySingleMissionToast";

    // Requests the daily-mission settings; the token ends the service's waits.
    explicit DailyMissionWSMService(Platform::CancellationToken token = {});

    Settings::WebSocketSettingsBase::EventNamesKeys MessageName() const override {
        return Settings::WebSocketSettingsBase::EventNamesKeys::DailyMissionProgress;
    }
    void OnMessageReceived(const Platform::JsonValue& content) override;
    void Dispose() override;

    // The location of a screen type name: the first of the map, in order, that lists it; Other when none.
    Locations LocationOf(const std::string& screenType) const;
    // Messages waiting for a screen to gain focus.
    size_t WaitingCount() const noexcept { return _waiting.size(); }

protected:
    void TriggerMessage(std::shared_ptr<Platform::Object> data) override;

private:
    static Platform::Task<> HandleAsync(std::weak_ptr<DailyMissionWSMService> weak,
                                        Platform::JsonValue content);
    static Platform::Task<> ToastAsync(std::weak_ptr<DailyMissionWSMService> weak,
                                       std::shared_ptr<DailyMission::DailyMissionProgressDTO> progress,
                                       Platform::CancellationToken token);
    void WaitForScreen(std::shared_ptr<DailyMission::DailyMissionProgressDTO> progress);
    void OnScreenGainFocus(const Platform::ArgsPtr& args);
    EventListener FocusListener();

    std::vector<std::pair<Locations, std::vector<std::string>>> _screens;
    std::shared_ptr<Settings::DailyMissionSettingsBase> _settings;
    Platform::CancellationToken _token;
    // Messages waiting for a screen of the trigger list to gain focus, in arrival order.
    std::vector<std::shared_ptr<DailyMission::DailyMissionProgressDTO>> _waiting;
};

} // namespace VIDazedize::Managers::WebSocket
