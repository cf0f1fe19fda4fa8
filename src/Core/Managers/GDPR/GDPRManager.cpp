/*
 * Drives the consent flow as a chain: Initialize starts a delayed coroutine, which asks the SDK
 * for an update; ConsentInfoUpdated then asks for the form, and ConsentFormDone ends the chain.
 * SDK answers pass through OnMainThread and leave their outcome in one of three flags, which
 * DoUpdate turns into completion or an error. Completion therefore depends on DoUpdate still being
 * called after Initialize returns.
 */
#include "Core/Managers/GDPR/GDPRManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"

#include <exception>
#include <string>
#include <utility>

namespace VIDazedize::Managers::GDPR {

using Analytics::PropertyLogList;
using Events::CoreAnalyticEvents;
using Events::CoreEvents;

namespace {

void SendAnalytics(std::string_view name, PropertyLogList properties) {
    EventManager::Instance().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(name),
                                     std::move(properties));
}

} // namespace

void GDPRManager::RegisterEvents() {
    RegisterEventDTOs({}, {EventDTO(std::string(CoreEvents::Privacy::Request_GDPRConsentStatus.Text()),
                                    RequestHandler::Bind(this, &GDPRManager::GetConsentStatus)),
                           EventDTO(std::string(CoreEvents::Privacy::Request_GDPRTimeTaken.Text()),
                                    RequestHandler::Bind(this, &GDPRManager::GetTimeTaken))});
}

void GDPRManager::Initialize() {
    try {
        _userDataSettings = EventManager::Instance().Request<std::shared_ptr<Settings::UserDataSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings);
        if (!_userDataSettings) {
            // Caught by the handler below, so absent settings are reported as an initialisation
            // exception and do not leave this method.
            throw Platform::NullReferenceException("The user data settings are not loaded.");
        }
        // With the bypass on, the manager completes at once and the SDK is not asked. The two
        // events still go out, with ConsentRequested false and Status "BYPASSED", so such a run
        // can be told from a real answer.
        if (_userDataSettings->BypassGDPRConsent) {
            OnInitializeComplete();
            SendAnalytics(CoreAnalyticEvents::GDPR::CheckUsersConsent, {{"ConsentRequested", false}});
            SendAnalytics(CoreAnalyticEvents::GDPR::ConsentStatus, {{"Status", std::string("BYPASSED")}});
            return;
        }
        RequestConsentAsync(weak_from_this()).Forget();
    } catch (...) {
        OnInitializeException("GDPRManager", std::current_exception());
    }
}

Platform::Task<> GDPRManager::RequestConsentAsync(std::weak_ptr<BaseManager> weakSelf) {
    try {
        // The token is copied out under a short-lived strong reference. The wait below then needs
        // no reference to the manager, and cancelling the token ends it early.
        Platform::CancellationToken token;
        if (auto self = std::static_pointer_cast<GDPRManager>(weakSelf.lock())) {
            token = self->ManagerCancellationToken();
        } else {
            co_return;
        }
        co_await Platform::Delay(ConsentRequestDelaySeconds, Platform::TimeBase::Realtime, token);
        auto self = std::static_pointer_cast<GDPRManager>(weakSelf.lock());
        if (!self || self->IsDisposed()) {
            co_return;
        }
        // The callback captures a weak pointer because the SDK may hold it longer than the manager
        // lives. This coroutine ends without completing the manager; the rest happens when the
        // callback comes.
        Platform::ConsentSdk::Current()->RequestConsentInfoUpdate(
            [weak = std::weak_ptr<GDPRManager>(self)](const std::optional<Platform::ConsentError>& error) {
                if (auto manager = weak.lock()) {
                    manager->OnMainThread([error](GDPRManager& m) { m.ConsentInfoUpdated(error); });
                }
            });
    } catch (const Platform::OperationCanceledException&) {
        // Disposed during the wait: nothing to report.
    } catch (...) {
        if (auto self = std::static_pointer_cast<GDPRManager>(weakSelf.lock())) {
            self->OnInitializeException("GDPRManager", std::current_exception());
        }
    }
}

// The liveness and disposal tests sit inside the queued action, not before it, because the manager
// can be disposed between queuing and running. The reference taken there also keeps the manager
// alive while `work` runs.
void GDPRManager::OnMainThread(std::function<void(GDPRManager&)> work) {
    std::function<void()> action =
        [weak = std::weak_ptr<GDPRManager>(std::static_pointer_cast<GDPRManager>(shared_from_this())),
         work = std::move(work)] {
            auto manager = weak.lock();
            if (manager && !manager->IsDisposed()) {
                work(*manager);
            }
        };
    // Without the lifecycle manager the answer still reaches the main thread, through the loop's own queue.
    if (!EventManager::Instance().Request<int>(CoreEvents::LifecycleEvents::Request_RunOnceOnMainThread,
                                               action)) {
        // Reached when the request gives 0. The action was passed to the request without
        // std::move, so that it is still here to be handed over.
        Platform::Application::Current().PostToMainThread(std::move(action));
    }
}

void GDPRManager::ConsentInfoUpdated(const std::optional<Platform::ConsentError>& error) {
    if (error) {
        Utils::CustomLogger::LogError(this, error->Message);
        _consentUpdateFailed = true;
        return;
    }
    // Read after the update has succeeded, since the status from before it may be out of date.
    const bool required = Platform::ConsentSdk::Current()->Status() == Platform::ConsentStatus::Required;
    SendAnalytics(CoreAnalyticEvents::GDPR::CheckUsersConsent, {{"ConsentRequested", required}});
    // Called whatever `required` says. ConsentFormDone is the one place that sets
    // _consentGathered, so skipping this call when no consent is required would leave the manager
    // waiting for good.
    Platform::ConsentSdk::Current()->LoadAndShowConsentFormIfRequired(
        [weak = std::weak_ptr<GDPRManager>(std::static_pointer_cast<GDPRManager>(shared_from_this()))](
            const std::optional<Platform::ConsentError>& formError) {
            if (auto manager = weak.lock()) {
                manager->OnMainThread([formError](GDPRManager& m) { m.ConsentFormDone(formError); });
            }
        });
}

void GDPRManager::ConsentFormDone(const std::optional<Platform::ConsentError>& error) {
    if (error) {
        Utils::CustomLogger::LogError(this, error->Message);
        _consentFailed = true;
        return;
    }
    SendAnalytics(
        CoreAnalyticEvents::GDPR::ConsentStatus,
        {{"Status", std::string(Platform::ConsentStatusName(Platform::ConsentSdk::Current()->Status()))}});
    // Set for whatever status the SDK reports, so completion means that the form step ended
    // without an error, not that the player agreed. Managers that need the answer must ask for the
    // status.
    _consentGathered = true;
}

// Each flag is cleared before its outcome is reported, so one answer gives one report and not one
// per frame. A failed update gives error 1 and a failed form gives error 2; a failed update
// returns before the form is requested, so a single pass through the chain sets one flag at most.
void GDPRManager::DoUpdate() {
    BaseManager::DoUpdate();
    if (_consentUpdateFailed) {
        _consentUpdateFailed = false;
        OnInitializeError(1, ManagerErrorTypes::Default);
    }
    if (_consentFailed) {
        _consentFailed = false;
        OnInitializeError(2, ManagerErrorTypes::Default);
    }
    if (_consentGathered) {
        _consentGathered = false;
        OnInitializeComplete();
    }
}

Platform::Value GDPRManager::GetConsentStatus(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    // A bypassed run answers Unknown without touching the SDK. Before Initialize has fetched the
    // settings the pointer is null, and the SDK's own status is returned.
    if (_userDataSettings && _userDataSettings->BypassGDPRConsent) {
        return Platform::Value(Platform::ConsentStatus::Unknown);
    }
    return Platform::Value(Platform::ConsentSdk::Current()->Status());
}

Platform::Value GDPRManager::GetTimeTaken(const Platform::ArgsPtr& args) {
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    return Platform::Value(InitTimeElapsed());
}

} // namespace VIDazedize::Managers::GDPR
