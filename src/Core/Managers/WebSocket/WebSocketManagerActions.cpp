// The push channel's action table: what each pushed action does. Only the actions of this table reach the
// bus, each with its own checked argument; the test and debug actions need the debug settings' consent.
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/IReplayModeLevelHolder.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/WebSocket/WebSocketData.h"
#include "Core/Managers/WebSocket/WebSocketManager.h"
#include "Core/Managers/WebSocket/WebSocketMessageService.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::WebSocket {

using Events::CoreEvents;
using TGDataAccess::Models::League::LeagueLevel;

namespace {

using VIDazedize::Managers::Bus;

// A league level from its member name (exact case) or its number; none for anything else, numbers that
// name no level included.
std::optional<LeagueLevel> ParseLeagueLevel(const std::string& text) {
    // The null pointer only carries the enum type that selects the name table. Names are compared
    // whole, so text that differs in case falls through to the number check.
    const auto& table = JsonEnumNames(static_cast<LeagueLevel*>(nullptr));
    for (const auto& entry : table) {
        if (text == entry.name) {
            return static_cast<LeagueLevel>(entry.value);
        }
    }
    // The number is looked up in the table rather than cast directly: if the table held the values
    // 0 to 4, "3" would give a level and "7" would give none.
    if (auto number = WebSocketData::ContentInt(Platform::JsonValue(text))) {
        for (const auto& entry : table) {
            if (entry.value == *number) {
                return static_cast<LeagueLevel>(entry.value);
            }
        }
    }
    return std::nullopt;
}

} // namespace

// Joins two maps: handlers by action key, and the configured name of each key. Needs _settings set
// and _messageServices filled beforehand; a service added later is not reached until the table is
// built again. The lambdas hold the bare manager pointer, as they are stored in the manager's own
// _actions.
void WebSocketManager::BuildActionTable() {
    using K = EventNamesKeys;
    using Handler = std::function<void(const Platform::JsonValue&)>;
    std::map<K, Handler> handlers = {
        {K::NewUserQueueCRMs, [this](const Platform::JsonValue& c) { OnNewUserQueueCRMs(c); }},
        {K::CrashGame, [](const Platform::JsonValue&) {}},
        {K::RunLevelTests, [this](const Platform::JsonValue& c) { OnRunLevelTests(c); }},
        {K::SetLeagueIndex, [this](const Platform::JsonValue& c) { OnSetLeagueIndex(c); }},
        {K::FinishLeagueAtPosition, [this](const Platform::JsonValue& c) { OnFinishLeagueAtPosition(c); }},
        {K::ShowAdsMediationDebugger,
         [this](const Platform::JsonValue& c) { OnShowAdsMediationDebugger(c); }},
        {K::SetLevelReplayMode, [this](const Platform::JsonValue& c) { OnSetLevelReplayMode(c); }},
        {K::DisableAds, [this](const Platform::JsonValue& c) { OnDisableAds(c); }},
        {K::CompleteLevel, [this](const Platform::JsonValue& c) { OnCompleteLevel(c); }},
        {K::ShowNotificationPopup, [this](const Platform::JsonValue& c) { OnShowNotificationPopup(c); }},
    };
    // Services come after the built-in handlers, so a service registered for the same key replaces
    // the built-in one. The lambda holds it weakly: once the service is gone, its action does
    // nothing.
    for (const auto& [key, service] : _messageServices) {
        std::weak_ptr<WebSocketMessageService> weak = service;
        handlers[key] = [weak](const Platform::JsonValue& content) {
            if (auto target = weak.lock()) {
                target->OnMessageReceived(content);
            }
        };
    }
    _actions.clear();
    for (const auto& [key, name] : _settings->EventNames) {
        auto handler = handlers.find(key);
        // A key without a handler or with an empty name gets no entry, so HasAction does not know
        // it. If two keys share a name, the later one in the iteration wins.
        if (handler != handlers.end() && !name.empty()) {
            _actions[name] = handler->second;
        }
    }
}

// Requests the settings on each call instead of caching them. Absent settings count as a refusal.
// The warning is logged here, so callers only have to return.
bool WebSocketManager::DebugActionsAllowed(const char* action) const {
    const auto debug = Bus().Request<std::shared_ptr<Settings::DebugSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings);
    if (debug && debug->AllowRemoteLevelTests) {
        return true;
    }
    Platform::Console::LogWarning(
        fmt::format("The push action {0} is a test action and test actions are off: it is ignored.", action));
    return false;
}

void WebSocketManager::OnNewUserQueueCRMs(const Platform::JsonValue& content) {
    // Text content is handed on as the bare string, anything else as the JSON value, so a listener
    // has to expect either argument type.
    if (content.IsString()) {
        Bus().Trigger(CoreEvents::CRM::Trigger_InjectNewCrmData, content.AsString());
    } else {
        Bus().Trigger(CoreEvents::CRM::Trigger_InjectNewCrmData, content);
    }
}

void WebSocketManager::OnRunLevelTests(const Platform::JsonValue&) {
    if (!DebugActionsAllowed("RunLevelTests")) {
        return;
    }
    Platform::Console::Log("[WebSocketManager] RunLevelTests");
    Bus().Trigger(CoreEvents::Game::Trigger_StartFullTest, 1);
}

void WebSocketManager::OnSetLeagueIndex(const Platform::JsonValue& content) {
    if (!DebugActionsAllowed("SetLeagueIndex")) {
        return;
    }
    Platform::Console::Log("[WebSocketManager] SetLeagueIndex");
    const auto text = WebSocketData::ContentText(content);
    // Content without text and text that names no level both end as an empty level, so one check
    // covers both. It comes before the record is requested, so bad content changes nothing.
    const auto level = text ? ParseLeagueLevel(*text) : std::nullopt;
    if (!level) {
        Platform::Console::LogWarning("SetLeagueIndex: the content is not a league level; ignored.");
        return;
    }
    auto record = Bus().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    if (!record) {
        Platform::Console::LogWarning("SetLeagueIndex: no saved record; ignored.");
        return;
    }
    // The record is changed in place through the shared pointer and the save trigger carries no
    // data, so the assignment has to come first.
    record->CL = *level;
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

void WebSocketManager::OnFinishLeagueAtPosition(const Platform::JsonValue& content) {
    if (!DebugActionsAllowed("FinishLeagueAtPosition")) {
        return;
    }
    // Content that gives no integer stops here, so the league is not ended at some default
    // position.
    const auto position = WebSocketData::ContentInt(content);
    if (!position) {
        Platform::Console::LogWarning("FinishLeagueAtPosition: the content is not an integer; ignored.");
        return;
    }
    Bus().Trigger(CoreEvents::WeeklyLeague::Trigger_EndCurrentWeeklyLeague, *position);
}

void WebSocketManager::OnShowAdsMediationDebugger(const Platform::JsonValue&) {
    if (!DebugActionsAllowed("ShowAdsMediationDebugger")) {
        return;
    }
    Platform::Console::Log("[WebSocketManager] ShowAdsMediationDebugger");
    Bus().Trigger(CoreEvents::Advertisements::Trigger_ShowMediationDebugger);
}

// Bad content and a missing record are both thrown to the one catch below and logged. These checks
// come before the first change to the record, so such failures leave it as it was.
void WebSocketManager::OnSetLevelReplayMode(const Platform::JsonValue& content) {
    try {
        const auto text = WebSocketData::ContentText(content);
        const auto number = text ? WebSocketData::ContentInt(Platform::JsonValue(*text)) : std::nullopt;
        if (!number) {
            throw Platform::InvalidOperationException("Input string was not in a correct format.");
        }
        int level = *number;
        Platform::Console::Log(fmt::format("[WebSocketManager] SetLevelReplayMode {0}", level));
        auto& bus = Bus();
        const auto levelSettings = bus.Request<std::shared_ptr<Settings::LevelDataSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings);
        // With LevelDataCount 200 and ReplayModeStartLevel 50, a pushed 201 becomes 50 while 200
        // stays 200. Without level settings the number is used as it came.
        if (levelSettings && level > levelSettings->LevelDataCount) {
            level = levelSettings->ReplayModeStartLevel;
        }
        auto record = bus.Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
        // The cast gives null for a null record as well as for a record type without the
        // interface. The holder points into the record's object, so it is usable only while that
        // object lives.
        auto* holder = dynamic_cast<LocalSession::IReplayModeLevelHolder*>(record.get());
        if (!record || !holder) {
            throw Platform::NullReferenceException();
        }
        holder->SetCurrentReplayModeLevel(level);
        record->BWCAL = -1;
        record->LCNRL = -1;
        bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        // Started after the save trigger and not awaited, so the handler returns while the delay
        // runs. The token lets the manager cancel the pending restart.
        RestartAfterAsync(ManagerCancellationToken()).Forget();
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("SetLevelReplayMode exception: {0}", Platform::DescribeException(e)));
    }
}

// Static, with the token taken by value, so the suspended coroutine touches no manager member that
// might be gone when it resumes. A cancelled wait ends quietly and triggers no restart.
Platform::Task<> WebSocketManager::RestartAfterAsync(Platform::CancellationToken token) {
    try {
        auto wait = Platform::Delay(0.1, Platform::TimeBase::Game, token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    Bus().Trigger(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
}

void WebSocketManager::OnDisableAds(const Platform::JsonValue&) {
    if (!DebugActionsAllowed("DisableAds")) {
        return;
    }
    Bus().Trigger(CoreEvents::Advertisements::Trigger_BlockAdsForUser, true);
}

void WebSocketManager::OnCompleteLevel(const Platform::JsonValue&) {
    if (!DebugActionsAllowed("CompleteLevel")) {
        return;
    }
    Bus().Trigger(CoreEvents::Gameplay::Trigger_ForceLevelComplete);
}

void WebSocketManager::OnShowNotificationPopup(const Platform::JsonValue&) {
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup,
                  std::string(Core::GameGlobalsBase::PopupNames::AllowNotificationsPopup));
}

} // namespace VIDazedize::Managers::WebSocket
