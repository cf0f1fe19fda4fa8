/*
 * Turns post-processing off for the scene on Low tier devices and leaves the cameras alone on the
 * others. Awake starts listening for the end of the loading bar; that event removes the listener
 * and calls AdjustCamera, which requests the tier over the bus. The cameras are held weakly, so
 * either may be gone by then.
 */
#include "Core/Managers/DeviceRange/MainCameraSetter.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/DeviceRange/DeviceRange.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Render/AdditionalCameraData.h"
#include "Platform/Scene/SceneObject.h"

namespace VIDazedize::Managers::DeviceRange {

using Events::CoreEvents;

void MainCameraSetter::Awake() {
    EventManager::Instance().AddEventListener(
        CoreEvents::Bootstrap::Trigger_LoadingBarCompleted,
        EventListener::Bind(this, &MainCameraSetter::OnLoadingBarCompleted));
}

// Covers a component destroyed before the loading bar completes; otherwise the event manager would
// keep a listener bound to a dead object.
void MainCameraSetter::OnDestroy() {
    EventManager::Instance().RemoveEventListener(
        CoreEvents::Bootstrap::Trigger_LoadingBarCompleted,
        EventListener::Bind(this, &MainCameraSetter::OnLoadingBarCompleted));
}

void MainCameraSetter::OnLoadingBarCompleted(const Platform::ArgsPtr& /*args*/) {
    // Once per scene load.
    EventManager::Instance().RemoveEventListener(
        CoreEvents::Bootstrap::Trigger_LoadingBarCompleted,
        EventListener::Bind(this, &MainCameraSetter::OnLoadingBarCompleted));
    AdjustCamera();
}

void MainCameraSetter::AdjustCamera() {
    const auto tier =
        EventManager::Instance().Request<DeviceRange>(CoreEvents::DeviceRange::Request_GetDeviceRange);
    if (tier != DeviceRange::Low) {
        return;
    }
    auto postProcessingCamera = _postProcessingCamera.lock();
    // A camera can be marked destroyed while its object is still held elsewhere, so it is treated
    // as absent.
    if (postProcessingCamera && postProcessingCamera->IsDestroyed()) {
        postProcessingCamera = nullptr;
    }
    auto mainCamera = _mainCamera.lock();
    std::shared_ptr<Platform::AdditionalCameraData> cameraData;
    if (mainCamera && !mainCamera->IsDestroyed() && mainCamera->TryGetComponent(cameraData)) {
        cameraData->SetRenderPostProcessing(false);
        // Taken off the stack before it is destroyed below, so the main camera does not keep a
        // reference to a dead camera.
        if (postProcessingCamera) {
            cameraData->RemoveFromCameraStack(*postProcessingCamera);
        }
    }
    // Runs even when the main camera is missing or has no camera data.
    if (postProcessingCamera) {
        Utils::SceneObjectUtils::SetActive(postProcessingCamera->gameObject(), false);
        Platform::Destroy(postProcessingCamera->gameObject());
    }
}

} // namespace VIDazedize::Managers::DeviceRange
