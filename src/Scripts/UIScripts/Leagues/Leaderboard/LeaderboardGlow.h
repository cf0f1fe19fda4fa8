#pragma once

#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace VIDazedize::Utils {
class AsyncComponent;
} // namespace VIDazedize::Utils

namespace Platform {
class Component;
class SceneObject;
class Transform;
namespace UI {
class CanvasGroup;
class RectTransform;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Leagues {

// The burst both leaderboards play where the player's row lands after a climb: a glow that grows and fades
// over the row (Over, with its fade group) and a mark left under it (Under). Either object may be absent.
struct LeaderboardGlow {
    std::shared_ptr<Platform::SceneObject> Over;
    std::shared_ptr<Platform::UI::CanvasGroup> OverGroup;
    std::shared_ptr<Platform::SceneObject> Under;

    // The two objects, hidden: Over under root (above the list), Under under content (with the rows).
    static LeaderboardGlow Create(Platform::Transform& root, Platform::Transform& content, float width,
                                  float rowHeight);

    void Hide() const;
    // Moves Over level with the row, as seen from Over's parent.
    void PlaceOverRow(Platform::Transform& row) const;
    // Fire and forget: every tween targets the owner, so its Dispose kills them, and the routine ends quietly
    // after any wait once the owner is gone or being destroyed.
    void Play(const std::shared_ptr<VIDazedize::Utils::AsyncComponent>& owner,
              float targetSlotPosition) const;

private:
    static Platform::Task<> Run(std::weak_ptr<Platform::Component> owner, LeaderboardGlow glow,
                                float targetSlotPosition, Platform::CancellationToken token);
};

} // namespace ZiBPlatform::UI::Leagues
