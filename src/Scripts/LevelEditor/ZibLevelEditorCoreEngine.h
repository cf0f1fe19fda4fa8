#pragma once

#include "Core/Core/CoreEngineBase.h"

namespace ZiBPlatform::LevelEditor {

// The level editor scene's core engine: in place of the game's root engine it starts the few managers the
// editor needs (the HTTP layer's mediator, the settings, the saved user data, the life-cycle events and the
// editor's gameplay manager), and tells the gameplay it may start once they all have. The scene must hold the
// board, its scaler and a main camera before the engine starts. Main thread only.
class ZibLevelEditorCoreEngine : public VIDazedize::Core::CoreEngineBase {
public:
    static constexpr int TargetFrameRate = 120;

    ZibLevelEditorCoreEngine() = default;

    bool IsCoreEngine() const override { return true; }

protected:
    void Start() override;
    void RegisterManagers() override;
    void ManagersFinishedInitialising() override;
};

} // namespace ZiBPlatform::LevelEditor
