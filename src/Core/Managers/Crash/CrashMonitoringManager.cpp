/*
 * Builds the list of crash reporting services that the settings enable and fans incoming records
 * out to it. Initialize fetches the settings and the user over the event bus and stops with an
 * error if either is missing, which leaves the list empty. Log messages arrive through the bus,
 * engine errors through a direct subscription to the CrashReporter. That subscription is tied to
 * the assignment of the event listeners and is dropped again on removal or disposal.
 */
#include "Core/Managers/Crash/CrashMonitoringManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Crash/CrashMonitoringService/CrashlyticsCrashMonitoringService.h"
#include "Core/Managers/Crash/CrashMonitoringService/EngineCrashMonitoringService.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Sdk/CrashReporter.h"

namespace VIDazedize::Managers::Crash {

using Events::CoreEvents;

void CrashMonitoringManager::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(std::string(CoreEvents::Crash::Trigger_SendLogMessage.Text()),
                          EventListener::Bind(this, &CrashMonitoringManager::OnSendLogMessage))},
        {});
}

void CrashMonitoringManager::Initialize() {
    auto& bus = EventManager::Instance();
    _settings = bus.Request<std::shared_ptr<Settings::CrashMonitoringSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetCrashMonitoringSettings);
    if (!_settings) {
        OnInitializeError(0, ManagerErrorTypes::Settings);
        return;
    }
    const auto user =
        bus.Request<std::shared_ptr<Auth::User>>(CoreEvents::Authentication::Request_LoggedUser);
    if (!user) {
        OnInitializeError(0, ManagerErrorTypes::User);
        return;
    }
    // A user without an id is no error: the services are still created, but SetupServices gives
    // them no id.
    SetupServices(user->UserId.value_or(""));
    OnInitializeComplete();
}

void CrashMonitoringManager::SetupServices(const std::string& userId) {
    if (_settings->IsEngineCrashReportingEnabled) {
        _services.push_back(std::make_shared<EngineCrashMonitoringService>());
    } else {
        // Capture is a switch on the shared reporter, so it is turned off explicitly; the service
        // in the other branch turns it on in its constructor.
        Platform::CrashReporter::Current()->SetEngineExceptionCapture(false);
    }
    if (_settings->IsCrashlyticsCrashReportingEnabled) {
        _services.push_back(std::make_shared<CrashlyticsCrashMonitoringService>());
    }
    // Runs after both pushes so that each enabled service gets the id.
    if (!userId.empty()) {
        for (const auto& service : _services) {
            service->SetUserID(userId);
        }
    }
}

void CrashMonitoringManager::AssignEventListeners() {
    BaseManager::AssignEventListeners();
    // The base call comes first because its outcome is tested here. _settings is null until
    // Initialize has stored it.
    if (AreEventListenersAssigned() && _settings && _settings->ReportEngineErrorMessagesWithCrashReporting) {
        SubscribeToEngineLog(true);
    }
}

void CrashMonitoringManager::RemoveEventListeners() {
    BaseManager::RemoveEventListeners();
    SubscribeToEngineLog(false);
}

bool CrashMonitoringManager::Dispose() {
    // The base result is only passed on; the log handler is removed whatever it says.
    const bool started = BaseManager::Dispose();
    if (_settings && _settings->ReportEngineErrorMessagesWithCrashReporting) {
        SubscribeToEngineLog(false);
    }
    return started;
}

void CrashMonitoringManager::SubscribeToEngineLog(bool subscribe) {
    // The handler is bound anew on each call, so removal relies on two bindings of the same object
    // and method comparing equal.
    const auto handler =
        Platform::CrashReporter::LogMessageHandler::Bind(this, &CrashMonitoringManager::HandleEngineLog);
    // Removing first keeps a second assignment from subscribing twice.
    Platform::CrashReporter::RemoveLogMessageListener(handler);
    if (subscribe) {
        Platform::CrashReporter::AddLogMessageListener(handler);
    }
}

void CrashMonitoringManager::HandleEngineLog(const std::string& text, const std::string& stackTrace,
                                             Platform::LogType type) {
    if (type != Platform::LogType::Error) {
        return;
    }
    for (const auto& service : _services) {
        service->ReportErrorMessage(text, stackTrace);
    }
}

void CrashMonitoringManager::OnSendLogMessage(const Platform::ArgsPtr& args) {
    // The text is taken out before the loop because this read also disposes the args.
    const auto message = Utils::Extensions::GetNextArgAndDispose<std::string>(args);
    for (const auto& service : _services) {
        service->LogMessage(message);
    }
}

} // namespace VIDazedize::Managers::Crash
