#pragma once

#include "Scripts/Gameplay/FadeableSpriteSceneObject.h"

#include <memory>

namespace ZiBPlatform::Gameplay {

class Gameboard;

// Base of the decorations that lie in front of the plates and hinder play until cleared (snow, ice).
// Their colliders stay off from wake-up until the board has been shown, so nothing under them is hit
// while the board builds up. Main thread only.
class FrontBlockerBase : public ZiBPlatform::FadeableSpriteSceneObject {
public:
    // The physics layer of the blockers' colliders (the configuration's blocker layer mask selects it).
    static constexpr int PhysicsLayer = 9;

    std::shared_ptr<Gameboard> GetGameboard() const { return _gameboard.lock(); }

    // Called by the board's initialisation.
    virtual void Initialize(const std::shared_ptr<Gameboard>& gameboard);
    // The board has been shown: every collider below the blocker on, inactive ones included.
    virtual void AfterShowInitialize();
    // Whether a touch on the blocker stops there instead of reaching what lies under it.
    virtual bool SwallowsTouches() const { return true; }

protected:
    FrontBlockerBase() = default;
    // Every collider below the blocker off, inactive ones included.
    void Awake() override;

    std::weak_ptr<Gameboard> _gameboard;

private:
    void SetCollidersEnabled(bool enabled);
};

} // namespace ZiBPlatform::Gameplay
