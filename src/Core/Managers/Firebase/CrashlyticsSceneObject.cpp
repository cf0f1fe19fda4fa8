/*
 * Runs the crash SDK's start-up as a coroutine that holds the component weakly across its one
 * wait, and buffers what arrives before the SDK is ready. IsCrashlyticsInitialized is the switch:
 * until it is set, SetUserID stores the id; afterwards it passes ids straight on. On success the
 * stored id is sent first and the queued calls run after it. On a failed check both stay where
 * they are.
 */
#include "Core/Managers/Firebase/CrashlyticsSceneObject.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"

#include <exception>
#include <fmt/format.h>
#include <utility>

namespace VIDazedize::Managers::Firebase {

using Utils::CustomLogger;

Platform::Task<> CrashlyticsSceneObject::InitializeFirebase() {
    return InitializeFirebaseAsync(std::dynamic_pointer_cast<CrashlyticsSceneObject>(SharedFromThis()));
}

Platform::Task<>
CrashlyticsSceneObject::InitializeFirebaseAsync(std::weak_ptr<CrashlyticsSceneObject> weakSelf) {
    try {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        CustomLogger::Log(self.get(), "[Firebase(Crashlytics)] initialisation start");
        auto reporter = Platform::CrashReporter::Current();
        // Drops the strong reference before the wait, so a pending check does not keep the
        // component alive after its scene has gone.
        self.reset();
        auto check = reporter->CheckAndFixDependenciesAsync();
        const Platform::DependencyStatus status = co_await check;
        self = weakSelf.lock();
        // Both tests are needed: the component may have been freed during the wait, or destroyed
        // while another owner still holds a pointer to it.
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        if (status != Platform::DependencyStatus::Available) {
            CustomLogger::LogError(
                self.get(), fmt::format("Could not resolve all Firebase(Crashlytics) dependencies: {0}",
                                        Platform::DependencyStatusName(status)));
            co_return;
        }
        try {
            self->app = reporter->DefaultInstance();
            reporter->SetCrashlyticsCollectionEnabled(true);
            // Must be set before SetUserID below, which would otherwise just store the id again
            // and send nothing. An empty stored id is ignored there.
            self->IsCrashlyticsInitialized = true;
            CustomLogger::Log(self.get(), "[Firebase(Crashlytics)] initialisation finish");
            self->SetUserID(self->userID);
            self->RunFirebaseInitialised();
        } catch (const std::exception& e) {
            CustomLogger::LogException(self.get(), e);
        }
    } catch (const Platform::OperationCanceledException&) {
        // The loop shut down during the check.
    } catch (...) {
        CustomLogger::LogError(typeid(CrashlyticsSceneObject),
                               fmt::format("InitializeFirebase exception: {0}",
                                           Platform::DescribeException(std::current_exception())));
    }
}

void CrashlyticsSceneObject::SetUserID(const std::string& id) {
    if (id.empty()) {
        return;
    }
    if (IsCrashlyticsInitialized) {
        Platform::CrashReporter::Current()->SetUserId(id);
    } else {
        userID = id;
    }
}

void CrashlyticsSceneObject::QueueUntilInitialised(std::function<void()> call) {
    // The test for exactly 1 keeps the log to one warning: if three calls are dropped, the first
    // one warns, the next two are silent, and RunFirebaseInitialised reports the total of 3.
    if (FirebaseInitialised.Push(std::move(call)) && FirebaseInitialised.Dropped() == 1) {
        Platform::Console::LogWarning(
            "[Firebase(Crashlytics)] Queue full: the oldest queued calls are dropped until the SDK is ready");
    }
}

void CrashlyticsSceneObject::RunFirebaseInitialised() {
    if (const auto dropped = FirebaseInitialised.TakeDropped(); dropped > 0) {
        Platform::Console::LogWarning(fmt::format(
            "[Firebase(Crashlytics)] {0} queued calls were dropped before the SDK was ready", dropped));
    }
    for (auto& call : FirebaseInitialised.TakeAll()) {
        if (call) {
            Platform::Console::RunLogged(call, this);
        }
    }
}

} // namespace VIDazedize::Managers::Firebase
