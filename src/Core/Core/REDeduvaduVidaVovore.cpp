#include "Core/Core/REDeduvaduVidaVovore.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/Pool/PersistentPoolsData.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"

namespace VIDazedize::Core {

using Managers::EventKey;
using Managers::EventManager;
using Managers::Analytics::PropertyLogList;

using Events::CoreAnalyticEvents;
using Events::CoreEvents;

namespace {
constexpr int kTargetFrameRate = 120;
} // namespace

void REDeduvaduVidaVovore::Start() {
    CoreEngineBase::Start();
    GameGlobalsBase::SetEngineThread(_mainThreadId);
    auto& app = Platform::Application::Current();
    app.SetRunInBackground(true);
    app.SetSleepTimeout(Platform::Application::NeverSleep);
    app.SetTargetFrameRate(kTargetFrameRate);
    Initialize();
}

void REDeduvaduVidaVovore::Initialize() {
    CoreEngineBase::Initialize();
}

void REDeduvaduVidaVovore::RegisterManagers() {
    for (const auto& manager : {_appSettingsBase, _persistentUserDataManager}) {
        if (manager) {
            _managers->push_back(manager);
        }
    }
}

Managers::EventDTO REDeduvaduVidaVovore::IsCorePlatformRunningHandler() {
    return Managers::EventDTO(
        std::string(CoreEvents::CoreEngine::Request_IsCorePlatformRunning.Text()),
        Managers::RequestHandler::Bind(this, &REDeduvaduVidaVovore::IsCorePlatformRunning));
}

void REDeduvaduVidaVovore::AssignEventRequests() {
    EventManager::Instance().SetRequestListener(IsCorePlatformRunningHandler());
}

void REDeduvaduVidaVovore::RemoveEventRequests() {
    EventManager::Instance().ClearRequestListener(IsCorePlatformRunningHandler());
}

Platform::Value REDeduvaduVidaVovore::IsCorePlatformRunning(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    return _isCorePlatformRunning;
}

void REDeduvaduVidaVovore::ManagersFinishedInitialising() {
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::string("ManagersFinishedInitialising"));
    const float t = Platform::Time::time() - _timeStarted;
    const float g = bus.Request<float>(CoreEvents::Privacy::Request_GDPRTimeTaken);
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::InitialAppLoad::GameFinishedLoading),
                PropertyLogList{{"u_time", t}, {"u_timewithoutGDPR", t - g}, {"GDPR_time", g}});
    CoreEngineBase::ManagersFinishedInitialising();
    const bool firstSession = bus.Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession);
    const auto& app = Platform::Application::Current();
    bus.Trigger(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(firstSession ? CoreAnalyticEvents::InitialAppLoad::FirstAppLoad
                                 : CoreAnalyticEvents::InitialAppLoad::AppLoad),
        PropertyLogList{{"InstallMode", app.installModeName()}, {"InstallName", app.installerName()}});
}

void REDeduvaduVidaVovore::Dispose(bool isAppClosing) {
    if (isDisposed) {
        return;
    }
    CoreEngineBase::Dispose(isAppClosing);
    if (isAppClosing) {
        return;
    }
    EventManager::Instance().Dispose();
}

void REDeduvaduVidaVovore::OnDestroy() {
    if (_cancellationToken) {
        _cancellationToken->Cancel();
    }
    CoreEngineBase::OnDestroy();
}

} // namespace VIDazedize::Core
