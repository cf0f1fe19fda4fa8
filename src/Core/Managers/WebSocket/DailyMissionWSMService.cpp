/*
 * Turns a daily mission progress message into a toast. The text is parsed in a coroutine and
 * passed over the bus to be applied; the response, the open popup and the top screen then decide
 * whether a toast follows now, later or not at all. Progress that has to wait is kept in _waiting,
 * and the focus listener is registered exactly while that list is not empty. The coroutines hold
 * the service weakly and look again after each wait whether it still exists.
 */
#include "Core/Managers/WebSocket/DailyMissionWSMService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Core/Managers/DailyMission/DailyMissionProgressDTO.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/DailyMissionToastDto.h"
#include "Core/Settings/DailyMissionSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::WebSocket {

using DailyMission::DailyMissionProgressDTO;
using DailyMission::DailyMissionProgressResponse;
using DailyMission::DailyMissionSetData;
using Events::CoreEvents;

namespace {

using VIDazedize::Managers::Bus;

} // namespace

DailyMissionWSMService::DailyMissionWSMService(Platform::CancellationToken token) : _token(std::move(token)) {
    // A list of pairs keeps the order in which LocationOf searches. The lists of Other and Dispose
    // are empty, so a name can match only under Trigger, and everything else falls back to Other.
    _screens = {
        {Locations::Other, {}},
        {Locations::Trigger, {"LobbyScreen", "ShopScreen", "GameplayScreen", "GameplayScreenFTUE"}},
        {Locations::Dispose, {}},
    };
    _settings = Bus().Request<std::shared_ptr<Settings::DailyMissionSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetDailyMissionSettings);
}

// Names are compared exactly, including case: "ShopScreen" gives Trigger, while "shopscreen" or an
// empty name gives Other.
DailyMissionWSMService::Locations DailyMissionWSMService::LocationOf(const std::string& screenType) const {
    for (const auto& [location, names] : _screens) {
        for (const auto& name : names) {
            if (name == screenType) {
                return location;
            }
        }
    }
    return Locations::Other;
}

// Returns before the message is handled. The service must be owned by a shared_ptr; otherwise the
// weak pointer is empty and HandleAsync ends at once.
void DailyMissionWSMService::OnMessageReceived(const Platform::JsonValue& content) {
    HandleAsync(weak_from_this(), content).Forget();
}

// Static, with its parameters taken by value, so the coroutine keeps its own copy of the content
// after the caller's message is gone.
Platform::Task<> DailyMissionWSMService::HandleAsync(std::weak_ptr<DailyMissionWSMService> weak,
                                                     Platform::JsonValue content) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    try {
        // Missing settings count as enabled; only settings that switch the feature off stop the
        // message.
        if (self->_settings && !self->_settings->DailyMissionEnabled) {
            Utils::CustomLogger::LogError(self.get(), "Daily Mission WSM | !DailyMissionEnabled.");
            co_return;
        }
        if (content.IsNull()) {
            Utils::CustomLogger::LogError(self.get(), "Daily Mission WSM | content is null.");
            co_return;
        }
        // Thrown to the handler at the end of this method, which logs it; it does not reach the
        // caller.
        if (!content.IsString()) {
            throw Platform::InvalidOperationException(
                "Unable to cast the progress content to a string: it is not a JSON text.");
        }
        // Lets go of the service during the parse, so a slow parse does not prolong its life. The
        // pointer is taken again afterwards and may then be empty.
        self.reset();
        auto read =
            Utils::JsonConvertCustom::DeserializeObjectAsync<std::shared_ptr<DailyMissionProgressDTO>>(
                content.AsString());
        std::shared_ptr<DailyMissionProgressDTO> progress = co_await read;
        self = weak.lock();
        if (!self) {
            co_return;
        }
        if (!progress) {
            Utils::CustomLogger::LogError(self.get(), "Daily Mission WSM | failed to deserialize json.");
            co_return;
        }
        auto& bus = Bus();
        // This request goes out before the toast is considered, so the progress is handed over
        // even when one of the checks below ends the method.
        auto response = bus.Request<std::shared_ptr<DailyMissionProgressResponse>>(
            CoreEvents::Websocket::Messages::Request_OnDailyMissionProgressEvent, progress);
        // A missing or invalid response, or a mission that is not the latest, ends the message
        // without a toast.
        if (!response || !response->IsValid || !response->IsLatestMission) {
            co_return;
        }
        auto open = bus.Request<std::shared_ptr<DailyMissionSetData>>(
            CoreEvents::DailyMission::Request_GetOpenDailyMissionPopup);
        // The open popup belongs to the same mission set, so a toast would tell the player what is
        // already on screen.
        if (open && open->Id == progress->DailyMissionSetId) {
            co_return;
        }
        Platform::Value screen;
        // When the top screen is unknown the message is dropped and not added to the waiting list.
        if (!bus.Request(CoreEvents::UI::Request_GetLastPushedScreenID, screen,
                         std::make_shared<Platform::Args>()) ||
            !screen.Is<std::string>()) {
            co_return;
        }
        // Trigger starts the toast now, Other waits for a focus change, and Dispose drops the
        // message.
        switch (self->LocationOf(*screen.Peek<std::string>())) {
        case Locations::Trigger:
            self->TriggerMessage(progress);
            break;
        case Locations::Other:
            self->WaitForScreen(progress);
            break;
        case Locations::Dispose:
            break;
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& e) {
        // Logs with the type and not with self, because self may be empty when the exception comes
        // out of the parse.
        Utils::CustomLogger::LogError(typeid(DailyMissionWSMService),
                                      fmt::format("DailyMissionWSMService OnMessageReceived exception: {0}",
                                                  Platform::DescribeException(e)));
    }
}

void DailyMissionWSMService::WaitForScreen(std::shared_ptr<DailyMissionProgressDTO> progress) {
    // One listener serves every waiting message, so a focus change reaches each of them exactly once.
    if (_waiting.empty()) {
        // Registered only for the first entry. A second registration would break the pairing with
        // the single removal in OnScreenGainFocus and Dispose.
        Bus().AddEventListener(CoreEvents::UI::Trigger_OnScreenGainFocus, FocusListener());
    }
    _waiting.push_back(std::move(progress));
}

// Adding and removing both build their listener here, so the two calls name the same object and
// method.
EventListener DailyMissionWSMService::FocusListener() {
    return EventListener::Bind(this, &DailyMissionWSMService::OnScreenGainFocus);
}

// Missing arguments give an empty name, which counts as Other and leaves the list waiting.
void DailyMissionWSMService::OnScreenGainFocus(const Platform::ArgsPtr& args) {
    const std::string screen = args ? Utils::Extensions::GetNextArg<std::string>(args) : std::string();
    const Locations location = LocationOf(screen);
    // Focus on a screen that is not listed keeps every message and the listener. With three
    // messages waiting, an unlisted screen changes nothing, and "LobbyScreen" then releases all
    // three.
    if (location == Locations::Other || _waiting.empty()) {
        return;
    }
    std::vector<std::shared_ptr<DailyMissionProgressDTO>> released;
    // The list is emptied and the listener removed before any toast starts, so progress that
    // arrives later finds an empty list and registers the listener again.
    released.swap(_waiting);
    Bus().RemoveEventListener(CoreEvents::UI::Trigger_OnScreenGainFocus, FocusListener());
    if (location == Locations::Trigger) {
        for (auto& progress : released) {
            TriggerMessage(progress);
        }
    }
}

// Data of another type, or null, is ignored. Each call starts its own delayed toast, so several
// released messages run their delays side by side.
void DailyMissionWSMService::TriggerMessage(std::shared_ptr<Platform::Object> data) {
    auto progress = std::dynamic_pointer_cast<DailyMissionProgressDTO>(data);
    if (!progress) {
        return;
    }
    ToastAsync(weak_from_this(), std::move(progress), _token).Forget();
}

Platform::Task<> DailyMissionWSMService::ToastAsync(std::weak_ptr<DailyMissionWSMService> weak,
                                                    std::shared_ptr<DailyMissionProgressDTO> progress,
                                                    Platform::CancellationToken token) {
    try {
        // The token ends this wait with a cancellation, which is swallowed below without a log
        // line.
        auto wait = Platform::Delay(1.0, Platform::TimeBase::Game, token);
        co_await wait;
        // The body needs no member of the service; the weak pointer only tells whether the service
        // still exists, and a toast of a destroyed service is not shown.
        if (weak.expired()) {
            co_return;
        }
        // Looked up after the delay, so the toast carries the set as it is then. If no set is
        // found for the id, there is no toast.
        auto set = Bus().Request<std::shared_ptr<DailyMissionSetData>>(
            CoreEvents::DailyMission::Request_GetActiveDailyMissionSetFromId,
            progress->DailyMissionSetId.value_or(std::string()));
        if (!set) {
            co_return;
        }
        auto toast = std::make_shared<UI::Managers::Toasts::DailyMissionToastDto>();
        // An absent title or text is shown as an empty one and does not stop the toast.
        toast->Title = progress->Title.value_or(std::string());
        toast->Text = progress->Text.value_or(std::string());
        toast->Type = set->DailyMissionSetType();
        toast->DailyMissionSetData = set;
        Bus().Trigger(CoreEvents::UI::Trigger_PushToast, std::string(ToastName), toast);
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(typeid(DailyMissionWSMService),
                                      fmt::format("DailyMissionWSMService TriggerMessage exception: {0}",
                                                  Platform::DescribeException(e)));
    }
}

void DailyMissionWSMService::Dispose() {
    // An empty list means that no listener is registered, so there is nothing to remove. Toasts
    // already in their delay are ended by the token, not here.
    if (!_waiting.empty()) {
        Bus().RemoveEventListener(CoreEvents::UI::Trigger_OnScreenGainFocus, FocusListener());
    }
    _waiting.clear();
}

} // namespace VIDazedize::Managers::WebSocket
