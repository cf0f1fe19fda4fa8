/*
 * Measures how long the application stays in the background and asks for a game restart when the
 * absence was long enough. Losing focus and disposing both stamp one process-wide end time;
 * regaining focus compares that stamp with the clock and reports either a new session or a plain
 * return to analytics. The start time belongs to the instance, so the time in session counts from
 * Initialize and begins again with each newly made manager.
 */
#include "Core/Managers/Session/SessionManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/AnalyticsSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/TimeSpan.h"

#include <memory>

namespace VIDazedize::Managers::Session {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;

namespace {

// One value for the whole process: the managers are made again at each restart, the session's end is not.
std::optional<Platform::DateTime>& LastEnd() {
    static std::optional<Platform::DateTime> lastSessionEnd;
    return lastSessionEnd;
}

void SendAnalytics(std::string_view name) {
    EventManager::Instance().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(name));
}

} // namespace

std::optional<Platform::DateTime> SessionManager::LastSessionEnd() {
    return LastEnd();
}

void SessionManager::ResetForTests() {
    LastEnd().reset();
}

void SessionManager::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(std::string(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus.Text()),
                          EventListener::Bind(this, &SessionManager::OnApplicationFocus))},
        {EventDTO(std::string(CoreEvents::Session::Request_TimeInSession.Text()),
                  RequestHandler::Bind(this, &SessionManager::GetTimeInSession))});
}

void SessionManager::Initialize() {
    _sessionStart = Platform::DateTime::UtcNow();
    OnInitializeComplete();
}

bool SessionManager::Dispose() {
    // A restart disposes this manager, so the stamp moves up to that moment and the next absence
    // is not measured from before the restart.
    LastEnd() = Platform::DateTime::UtcNow();
    return BaseManager::Dispose();
}

void SessionManager::OnApplicationFocus(const Platform::ArgsPtr& args) {
    const bool hasFocus = Utils::Extensions::GetNextArgAndDispose<bool>(args);
    if (!hasFocus) {
        LastEnd() = Platform::DateTime::UtcNow();
        SendAnalytics(CoreAnalyticEvents::General::AppBackgrounded);
        return;
    }
    if (IsNewSessionStarted()) {
        SendAnalytics(CoreAnalyticEvents::InitialAppLoad::NewSessionStarted);
        // From the main queue, not from inside the focus announcement: the restart disposes and frees the
        // managers, the announcing one too, while it is still running.
        Platform::Application::Current().PostToMainThread(
            [] { EventManager::Instance().Trigger(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame); });
    } else {
        SendAnalytics(CoreAnalyticEvents::General::AppForegrounded);
    }
}

bool SessionManager::IsNewSessionStarted() const {
    // Without a recorded end, such as at the first focus after launch, there is no absence to
    // measure.
    if (!LastEnd()) {
        return false;
    }
    const auto settings = EventManager::Instance().Request<std::shared_ptr<Settings::AnalyticsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetAnalyticsSettings);
    if (settings && !settings->EnableSessionTimer) {
        return false;
    }
    // Missing settings leave the timer on, with the default of 15 minutes.
    const int minutes = settings ? settings->NewSessionTimer : DefaultNewSessionMinutes;
    const Platform::TimeSpan away = Platform::DateTime::UtcNow() - *LastEnd();
    // Strictly more: with a limit of 15, exactly 15 minutes away is still the same session.
    return away.TotalMinutes() > minutes;
}

Platform::Value SessionManager::GetTimeInSession(const Platform::ArgsPtr& args) {
    // The request may come with null arguments; nothing is read from them, they are only disposed.
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    return Platform::DateTime::UtcNow() - _sessionStart;
}

} // namespace VIDazedize::Managers::Session
