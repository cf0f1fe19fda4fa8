/*
 * Holds a blocker's colliders off from Awake until AfterShowInitialize turns them on, both through
 * one shared helper. The board handed to Initialize is kept only as a weak reference, so a blocker
 * does not prolong its life.
 */
#include "Scripts/Gameplay/FrontBlockerBase.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/Gameplay/Gameboard.h"

#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Utils::CustomLogger;

void FrontBlockerBase::Awake() {
    FadeableSpriteSceneObject::Awake();
    SetCollidersEnabled(false);
}

void FrontBlockerBase::Initialize(const std::shared_ptr<Gameboard>& gameboard) {
    _gameboard = gameboard;
}

void FrontBlockerBase::AfterShowInitialize() {
    SetCollidersEnabled(true);
}

// Looks the colliders up on each call instead of caching them, so children added in between are
// included. A failure is logged and leaves the remaining colliders unchanged.
void FrontBlockerBase::SetCollidersEnabled(bool enabled) {
    try {
        for (const auto& collider : GetComponentsInChildren<Platform::Collider2D>(true)) {
            collider->SetEnabled(enabled);
        }
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this,
            fmt::format("An exception occurred while {0} colliders in FrontBlockerBase {1}. Exception: {2}",
                        enabled ? "enabling" : "disabling", name(), Platform::DescribeException(e)));
    }
}

} // namespace ZiBPlatform::Gameplay
