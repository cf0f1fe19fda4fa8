#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/Firebase/CrashlyticsSceneObject.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <memory>

namespace VIDazedize::Managers::Firebase {

// Prepares the shared core of the analytics and crash-reporting SDKs: makes the scene object "Firebase"
// with its CrashlyticsSceneObject and completes once the dependency check has ended, ready or not, so the
// managers that depend on it start either way. Answers
// "PlatformEvents.Firebase.Request_CrashlyticsSceneObject" once live. Main thread only.
class FirebaseManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::FirebaseManager; }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    static Platform::Task<> StartAsync(std::weak_ptr<BaseManager> weakSelf);
    Platform::Value GetCrashlyticsSceneObject(const Platform::ArgsPtr& args);

    std::shared_ptr<CrashlyticsSceneObject> _crashlyticsSceneObject;
};

} // namespace VIDazedize::Managers::Firebase
