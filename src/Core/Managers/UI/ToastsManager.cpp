#include "Core/Managers/UI/ToastsManager.h"

namespace VIDazedize::UI::Managers::Toasts {

void ToastsManager::SetUpQueueService() {
    _toastQueueService = std::make_shared<ToastsManagerQueueService>(QueuePushFunction(), Bus());
    _uiQueueService = _toastQueueService;
    _toastQueueService->SetEventManager(Bus());
}

bool ToastsManager::Dispose() {
    if (!UIElementsManager::Dispose()) {
        return false;
    }
    // The queue's listener goes with the manager, so a popup closing later cannot push into a freed one.
    if (_toastQueueService) {
        _toastQueueService->Dispose();
    }
    return true;
}

} // namespace VIDazedize::UI::Managers::Toasts
