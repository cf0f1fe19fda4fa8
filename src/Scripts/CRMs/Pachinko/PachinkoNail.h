#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace Platform {
class SpriteRenderer;
class Tween;
} // namespace Platform

namespace ZiBPlatform::CRM::Pachinko {

class PachinkoGameplayBall;

// One nail of a pachinko board. With its two top lists the board is a graph pointing upward:
// LeftTopNails are the nails up and to the left from which a ball deflected to the right falls onto this
// one, RightTopNails those up and to the right from which a ball deflected to the left does. The lists point
// at nails of the same board, which all live and go with it. Main thread only.
class PachinkoNail : public Platform::Component {
public:
    float Radius = 0.05f;
    std::vector<PachinkoNail*> LeftTopNails;
    std::vector<PachinkoNail*> RightTopNails;
    // Flashes on a hit; optional.
    std::shared_ptr<Platform::SpriteRenderer> _glow;

    // The hit effect: the glow flashes, the plink sounds and the device ticks.
    void OnBallHit(PachinkoGameplayBall& ball);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void MakeGlowFlash();

    std::shared_ptr<Platform::Tween> _glowTween;
    float _glowFrom = 0; // the glow's brightness when the flash began
    float _glowTop = 0;  // the brightness where the flash turns back to dark
};

} // namespace ZiBPlatform::CRM::Pachinko
