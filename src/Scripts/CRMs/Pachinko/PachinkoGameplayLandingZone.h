#pragma once

#include "Platform/Scene/Component.h"

#include <utility>
#include <vector>

namespace ZiBPlatform::Managers {
class PachinkoGameplayContainerManager;
}

namespace ZiBPlatform::CRM::Pachinko {

class PachinkoNail;

// What a landing zone shows: the pachinko screen's bucket view. The board only counts balls into it.
class IPachinkoBucketView {
public:
    virtual ~IPachinkoBucketView() = default;
    virtual int Progress() const = 0;
    virtual int BucketIndex() const = 0;
    // Adds one ball (and may pay the bucket); runs on without being waited for.
    virtual void IncrementProgress() = 0;
};

// One landing zone (bucket) at the bottom of a board. Balls bound for it appear within BallSpawnXRange;
// LeftTopNails and RightTopNails are the nails just above it on its left and on its right, read as for a
// nail. The board and the bucket view outlive the zone's use of them (the screen owns all three).
class PachinkoGameplayLandingZone : public Platform::Component {
public:
    std::pair<float, float> BallSpawnXRange{-1.0f, 1.0f};
    std::vector<PachinkoNail*> LeftTopNails;
    std::vector<PachinkoNail*> RightTopNails;
    // Where a ball falling into the zone passes, for drawing and checks: its lowest and highest local x.
    std::pair<float, float> Extent{-1.0f, 1.0f};

    void Initialize(Managers::PachinkoGameplayContainerManager* board, IPachinkoBucketView* landingZone);
    void IncrementProgress();

    // Those of the bucket view; 0 without one.
    int Progress() const;
    int BucketIndex() const;
    Managers::PachinkoGameplayContainerManager* Board() const noexcept { return _manager; }
    // Balls counted into this zone since the board started.
    int LandedBalls() const noexcept { return _landedBalls; }

private:
    Managers::PachinkoGameplayContainerManager* _manager = nullptr;
    IPachinkoBucketView* _landingZone = nullptr;
    int _landedBalls = 0;
};

} // namespace ZiBPlatform::CRM::Pachinko
