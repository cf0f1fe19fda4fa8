#pragma once

#include "Core/Managers/UI/GameSceneContext.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/Value.h"

#include <memory>

namespace VIDazedize::UI::Managers::Screens {

class ScreenBaseDTO;

// Keeps the screen context the last screen push asked for, answers
// "UI.ScreenContext.TRequest_CurrentScreenContextd" with it and announces each change. Owned by the screens
// manager, which creates it when it initialises and disposes it with itself. Main thread only.
class ScreenContextService : public Platform::Object {
public:
    // Registers the request handler at once.
    ScreenContextService();
    ~ScreenContextService() override = default;

    // Takes the DTO's context when it differs from the current one and fires
    // "UI.ScreenContext.Trigger_ScreenContextHasChanged" with it; no DTO changes nothing.
    void SetContext(const std::shared_ptr<ScreenBaseDTO>& screenDTO);
    // Removes the request handler.
    void Dispose();

    GameSceneContext CurrentSceneContext() const noexcept { return _currentsceneContext; }

private:
    Platform::Value RequestCurrentScreenContext(const Platform::ArgsPtr& args);

    GameSceneContext _currentsceneContext = GameSceneContext::None;
};

} // namespace VIDazedize::UI::Managers::Screens
