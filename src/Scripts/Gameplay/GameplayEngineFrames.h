#pragma once

#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <optional>

namespace Platform {
class SceneObject;
}

namespace VIDazedize::Core {
class CoreEngineBase;
}

namespace ZiBPlatform::Gameplay {

// The two frame templates a level engine builds its boards in ("GameBackground" and
// "GameboardContainer"), loaded under the engine and placed at its origin. Shared by the game's engine
// and the full-test engine. Main thread only.
class GameplayEngineFrames {
public:
    static constexpr const char* GameBackgroundKey = "GameBackground";
    static constexpr const char* GameboardContainerKey = "GameboardContainer";

    struct Frames {
        std::shared_ptr<Platform::SceneObject> GameBackground;
        std::shared_ptr<Platform::SceneObject> GameboardContainer;
    };

    // Both frames, or nothing when the engine went away or the token was cancelled meanwhile (what was
    // loaded is destroyed again). Throws when a template cannot be loaded.
    static Platform::Task<std::optional<Frames>> Load(std::weak_ptr<VIDazedize::Core::CoreEngineBase> engine,
                                                      Platform::CancellationToken token);
    static bool IsGone(const std::shared_ptr<VIDazedize::Core::CoreEngineBase>& engine);
    // A level starts: the HTTP layer's request counter back to 0 and the inactive screens destroyed
    // (nobody waits for them).
    static void CleanInactiveScreens();
    // Destroys the frame when it still exists and forgets it.
    static void Destroy(std::shared_ptr<Platform::SceneObject>& frame);
};

} // namespace ZiBPlatform::Gameplay
