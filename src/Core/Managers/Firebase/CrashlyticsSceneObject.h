#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Sdk/CrashReporter.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace VIDazedize::Managers::Firebase {

// The component on the scene object "Firebase": checks and fixes the SDK core's dependencies, switches
// crash-report collection on, and holds the calls that come before the SDK is ready. It belongs to the
// scene (a reload makes a new one). Main thread only.
class CrashlyticsSceneObject : public Platform::Component {
public:
    // Run once, oldest first, when the crash-reporting SDK becomes ready. It keeps the newest 10,000
    // calls, so an SDK that never becomes ready does not grow it without end; drops are counted in a log
    // line. Append through QueueUntilInitialised.
    Platform::DropOldestQueue<std::function<void()>> FirebaseInitialised;
    bool IsCrashlyticsInitialized = false;
    std::shared_ptr<Platform::CrashReporterApp> app;
    // A user id that arrived before the SDK was ready.
    std::string userID;

    // Ends normally whatever the outcome: a failed check only logs.
    Platform::Task<> InitializeFirebase();
    // Ignores an empty id; keeps it until the SDK is ready.
    void SetUserID(const std::string& id);
    void QueueUntilInitialised(std::function<void()> call);

private:
    static Platform::Task<> InitializeFirebaseAsync(std::weak_ptr<CrashlyticsSceneObject> weakSelf);
    void RunFirebaseInitialised();
};

} // namespace VIDazedize::Managers::Firebase
