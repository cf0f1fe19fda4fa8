#include "Scripts/LevelEditor/GameboardLevelEditorContainer.h"

#include "Platform/Scene/SceneObject.h"

namespace ZiBPlatform::LevelEditor {

void GameboardLevelEditorContainer::Awake() {
    // The scene only wakes while the application plays; the preview is for laying out, not for play.
    if (_localGameplayScreen && !_localGameplayScreen->IsDestroyed()) {
        _localGameplayScreen->SetActive(false);
    }
}

} // namespace ZiBPlatform::LevelEditor
