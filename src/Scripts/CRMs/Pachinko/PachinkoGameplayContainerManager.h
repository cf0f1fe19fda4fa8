#pragma once

#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayBall.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Canvas;
class RectTransform;
} // namespace UI
} // namespace Platform

namespace TGDataAccess::Services::Pachinko {
class PachinkoService;
}

namespace VIDazedize::Settings {
class PachinkoSettingsBase;
}

namespace ZiBPlatform::Gameplay {
class GameboardScaler;
}

namespace ZiBPlatform::CRM::Pachinko {
class PachinkoGameplayLandingZone;
class PachinkoNail;
} // namespace ZiBPlatform::CRM::Pachinko

namespace ZiBPlatform::Managers {

// A pachinko board: nails above a row of landing zones, and the balls in play. Each ball's bucket is
// drawn before it drops; the ball then follows a path of nails that ends in that bucket, in a small
// kinematic simulation of the game's own on scaled game time. Balls are counted for their zone when they
// leave the bottom (or, without a path, in the frame after their release).
//
// The complete paths from a start nail and side to a zone are found once per board and kept, in the order
// the search finds them, so every ball's uniform choice among them is the one a fresh search would offer.
// A frame tests each ball against its own path's nails only; it allocates nothing once warm.
//
// "PlatformEvents.Pachinko.Trigger_SimulationEnded" (the machine) fires when the last ball in play has
// finished and no release is still dropping batches, so it never fires between two batches.
//
// The screen instantiates the board, initialises it once, and destroys it (which cancels a pending batch
// pause). Nails, zones and balls are objects of the board's tree. Main thread only.
class PachinkoGameplayContainerManager : public Platform::Component {
public:
    using Path = std::vector<CRM::Pachinko::PachinkoGameplayBall::PathNode>;

    // Set by the board template.
    std::shared_ptr<Gameplay::GameboardScaler> _gameboardScaler;
    std::vector<std::shared_ptr<CRM::Pachinko::PachinkoGameplayLandingZone>> _landingZones;
    std::shared_ptr<CRM::Pachinko::PachinkoGameplayBall> _ballTemplate;
    std::shared_ptr<Platform::SceneObject> _ballsContainer;
    float _ballsStartYPosition = 2.47f;
    Platform::Vector3 Gravity{0.0f, -9.8f, 0.0f};
    float HorizontalDragCoefficient = 0.0001f;
    float HorizontalVelocityFactor = 1.0f;
    float HorizontalVelocityMaxValue = 3.0f;
    float BallVerticalLimit = 2.0f;

    std::vector<CRM::Pachinko::PachinkoNail*> Nails;
    std::vector<std::shared_ptr<CRM::Pachinko::PachinkoGameplayBall>> ActiveBalls;

    PachinkoGameplayContainerManager();
    ~PachinkoGameplayContainerManager() override;

    void Initialize(std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase> settings,
                    const std::shared_ptr<Platform::UI::Canvas>& canvas,
                    const std::shared_ptr<Platform::UI::RectTransform>& targetRect,
                    std::shared_ptr<TGDataAccess::Models::PachinkoGameMode> machine);
    // Starts releasing that many balls in batches and returns at once.
    void ReleaseBalls(int ballsCount);
    // A ball bound for that zone, made and set up as a release does; null for an index outside the zones.
    std::shared_ptr<CRM::Pachinko::PachinkoGameplayBall> SpawnBall(size_t zoneIndex);

    const std::vector<std::shared_ptr<CRM::Pachinko::PachinkoGameplayLandingZone>>&
    LandingZones() const noexcept {
        return _landingZones;
    }
    float BallsStartYPosition() const noexcept { return _ballsStartYPosition; }
    bool IsSimulating() const noexcept { return _isSimulating; }
    // Releases still dropping batches.
    int ReleasesUnderWay() const noexcept { return _releasesUnderWay; }

    // The nails by height, highest first (equal heights in `Nails` order), and a nail's position in `Nails`.
    const std::vector<CRM::Pachinko::PachinkoNail*>& NailsByHeight() const noexcept { return _nailsByHeight; }
    int NailIndex(const CRM::Pachinko::PachinkoNail* nail) const;
    // Every complete path from the start nail, left to that side, to the zone, found on first use.
    const std::vector<Path>& PathsFor(CRM::Pachinko::PachinkoNail* startNail,
                                      CRM::Pachinko::BallDirection side,
                                      const CRM::Pachinko::PachinkoGameplayLandingZone& zone);
    // Collects `Nails` (every active nail under the board, in hierarchy order) and their order by height.
    void CollectNails();
    // One frame of the simulation with that time step.
    void Simulate(float dt);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static Platform::Task<> Release(std::weak_ptr<PachinkoGameplayContainerManager> weakSelf, int ballsCount,
                                    Platform::CancellationToken token);
    void FinishBall(CRM::Pachinko::PachinkoGameplayBall& ball);
    // Fires "PlatformEvents.Pachinko.Trigger_SimulationEnded" when no ball is in play and no release
    // is still dropping batches.
    void EndSimulationIfIdle();
    void SearchPaths(CRM::Pachinko::PachinkoNail* nail, CRM::Pachinko::BallDirection direction,
                     CRM::Pachinko::PachinkoNail* startNail, CRM::Pachinko::BallDirection startSide,
                     Path& current, std::vector<Path>& found) const;

    bool _isSimulating = false;
    std::vector<std::shared_ptr<CRM::Pachinko::PachinkoGameplayBall>> _ballsToDestroy;
    std::shared_ptr<TGDataAccess::Services::Pachinko::PachinkoService> _pachinkoService;
    std::shared_ptr<TGDataAccess::Models::PachinkoGameMode> _pachinkoGameMode;
    std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase> _settings;

    std::vector<CRM::Pachinko::PachinkoNail*> _nailsByHeight;
    std::map<std::tuple<int, int, const CRM::Pachinko::PachinkoGameplayLandingZone*>, std::vector<Path>>
        _paths;
    int _releasesUnderWay = 0;
    Platform::CancellationTokenSource _destroyed;
};

} // namespace ZiBPlatform::Managers
