// [SECTION] Set-up and nails
// [SECTION] Paths
// [SECTION] Release
// [SECTION] Frames
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/PachinkoSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"
#include "Scripts/CRMs/Pachinko/PachinkoNail.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "TGDataAccess/Services/Pachinko/PachinkoService.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZiBPlatform::Managers {

using CRM::Pachinko::BallDirection;
using CRM::Pachinko::PachinkoGameplayBall;
using CRM::Pachinko::PachinkoGameplayLandingZone;
using CRM::Pachinko::PachinkoNail;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

namespace {
// A ball below this local y has left the board.
constexpr float BottomY = -2.55f;
} // namespace

PachinkoGameplayContainerManager::PachinkoGameplayContainerManager() = default;
PachinkoGameplayContainerManager::~PachinkoGameplayContainerManager() = default;

// [SECTION] Set-up and nails ---------------------------------------------------------------------------

void PachinkoGameplayContainerManager::Initialize(
    std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase> settings,
    const std::shared_ptr<Platform::UI::Canvas>& canvas,
    const std::shared_ptr<Platform::UI::RectTransform>& targetRect,
    std::shared_ptr<TGDataAccess::Models::PachinkoGameMode> machine) {
    // Null settings are replaced by a default object, whereas a null machine is stored as it is
    // and makes a later release stop with an error.
    _settings =
        settings ? std::move(settings) : std::make_shared<VIDazedize::Settings::PachinkoSettingsBase>();
    if (_gameboardScaler && canvas && targetRect) {
        _gameboardScaler->Initialize(canvas, targetRect);
    }
    // Has to run before the first ball spawns: without collected nails ComputePath finds no start
    // nail and the ball is removed.
    CollectNails();
    _pachinkoService = std::make_shared<TGDataAccess::Services::Pachinko::PachinkoService>();
    _pachinkoGameMode = std::move(machine);
}

// Rebuilds both nail lists from the children. They hold raw pointers, so this must run again if
// nails are added or removed.
void PachinkoGameplayContainerManager::CollectNails() {
    Nails.clear();
    for (const auto& nail : GetComponentsInChildren<PachinkoNail>(false)) {
        Nails.push_back(nail.get());
    }
    _nailsByHeight = Nails;
    // Highest first, as the start nail search expects; the stable sort keeps nails of equal height
    // in their Nails order.
    std::stable_sort(_nailsByHeight.begin(), _nailsByHeight.end(),
                     [](const PachinkoNail* a, const PachinkoNail* b) {
                         return a->transform().localPosition().y > b->transform().localPosition().y;
                     });
    // Cached paths hold nail pointers and are keyed by nail index, so they are void once the list
    // changes.
    _paths.clear();
}

// A linear search that gives -1 for a nail not in the list.
int PachinkoGameplayContainerManager::NailIndex(const PachinkoNail* nail) const {
    auto found = std::find(Nails.begin(), Nails.end(), nail);
    return found == Nails.end() ? -1 : static_cast<int>(found - Nails.begin());
}

// [SECTION] Paths ----------------------------------------------------------------------------------------

const std::vector<PachinkoGameplayContainerManager::Path>&
PachinkoGameplayContainerManager::PathsFor(PachinkoNail* startNail, BallDirection side,
                                           const PachinkoGameplayLandingZone& zone) {
    // The zone is identified by its address, so the cache relies on zones staying in place while
    // it is filled. A search without result is cached too, as an empty list.
    const auto key = std::make_tuple(NailIndex(startNail), static_cast<int>(side), &zone);
    auto found = _paths.find(key);
    if (found != _paths.end()) {
        return found->second;
    }
    std::vector<Path> paths;
    Path current;
    // A nail at the zone's top left must let the ball go to the right for it to drop into the
    // zone, and the reverse holds for the top right. If the zone lists A on its left and A lists B
    // on its right, a start at B going left yields the path A Right, B Left.
    for (auto* nail : zone.LeftTopNails) {
        SearchPaths(nail, BallDirection::Right, startNail, side, current, paths);
    }
    for (auto* nail : zone.RightTopNails) {
        SearchPaths(nail, BallDirection::Left, startNail, side, current, paths);
    }
    return _paths.emplace(key, std::move(paths)).first->second;
}

// Depth first from the zone upward; a path is complete when it reaches the start nail with the start side.
// Reaching the start nail with the other side goes on above it.
void PachinkoGameplayContainerManager::SearchPaths(PachinkoNail* nail, BallDirection direction,
                                                   PachinkoNail* startNail, BallDirection startSide,
                                                   Path& current, std::vector<Path>& found) const {
    if (!nail) {
        return;
    }
    // A nail may occur once per path, which also ends the recursion when top lists form a loop.
    // The same nail can still appear in other paths.
    for (const auto& node : current) {
        if (node.Nail == nail) {
            return;
        }
    }
    current.push_back(PachinkoGameplayBall::PathNode{nail, direction});
    if (nail == startNail && direction == startSide) {
        // Copies the path, because current goes on changing as the search backs out.
        found.push_back(current);
    } else {
        for (auto* up : nail->LeftTopNails) {
            SearchPaths(up, BallDirection::Right, startNail, startSide, current, found);
        }
        for (auto* up : nail->RightTopNails) {
            SearchPaths(up, BallDirection::Left, startNail, startSide, current, found);
        }
    }
    // Undoes the push above, so the caller's path is unchanged on return and PathsFor can use one
    // empty vector for all its searches.
    current.pop_back();
}

// [SECTION] Release ----------------------------------------------------------------------------------------

void PachinkoGameplayContainerManager::ReleaseBalls(int ballsCount) {
    // The release gets a weak pointer made from this, so a pause between batches does not keep the
    // board alive.
    auto self = std::static_pointer_cast<PachinkoGameplayContainerManager>(SharedFromThis());
    if (!self) {
        return;
    }
    Release(self, ballsCount, _destroyed.Token()).Forget();
}

Platform::Task<>
PachinkoGameplayContainerManager::Release(std::weak_ptr<PachinkoGameplayContainerManager> weakSelf,
                                          int ballsCount, Platform::CancellationToken token) {
    auto self = weakSelf.lock();
    if (!self || self->IsDestroyed()) {
        co_return;
    }
    // Checked before the release is counted, so returning here leaves _releasesUnderWay untouched.
    if (!self->_pachinkoGameMode || !self->_settings) {
        CustomLogger::LogError(self.get(), "Balls released on a board without its machine");
        co_return;
    }
    // A batch size below 1 counts as 1.
    const int batch = std::max(1, self->_settings->GameplayReleaseBallsBatchSize);
    const double pause = self->_settings->GameplayDelayBetweenBatchesSeconds;
    self->_isSimulating = true;
    // Counted while it runs, however it ends (a destroyed board cancels the pause).
    struct UnderWay {
        // Weak, so that the count is simply left alone if the board no longer exists when the
        // release ends.
        std::weak_ptr<PachinkoGameplayContainerManager> board;
        void End() {
            if (auto owner = board.lock()) {
                --owner->_releasesUnderWay;
            }
            // Makes a second call do nothing: End runs by hand on the normal way out and again
            // from the destructor, yet the count drops once.
            board.reset();
        }
        ~UnderWay() { End(); }
    } underWay{weakSelf};
    // Keeps the simulation from being reported as ended during a pause in which all earlier balls
    // have already landed.
    ++self->_releasesUnderWay;
    EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.6f, 1.0f);
    int released = 0;
    while (released < ballsCount) {
        // Ten balls in batches of four go out as 4, 4 and 2.
        const int count = std::min(batch, ballsCount - released);
        for (int i = 0; i < count; ++i) {
            auto bucket = self->_pachinkoService->GetNextPachinkoGameBucket(*self->_pachinkoGameMode, "1");
            // The drawn index comes from the machine and the zones from the board, so the two can
            // disagree. The sign is tested before the cast to size_t.
            if (!bucket || bucket->BucketIndex < 0 ||
                static_cast<size_t>(bucket->BucketIndex) >= self->_landingZones.size()) {
                CustomLogger::LogError(
                    self.get(), fmt::format("Drawn bucket {0} has no landing zone; the ball is dropped",
                                            bucket ? bucket->BucketIndex : -1));
                continue;
            }
            self->SpawnBall(static_cast<size_t>(bucket->BucketIndex));
        }
        // Counts draws, including those skipped for lack of a zone, so the loop ends even if no
        // bucket fits.
        released += count;
        if (released < ballsCount) {
            // Gives up the strong reference for the length of the pause; the board may be
            // destroyed meanwhile, hence the new lock and check after it.
            self.reset();
            try {
                auto wait = Platform::Delay(pause, Platform::TimeBase::Game, token);
                co_await wait;
            } catch (const Platform::OperationCanceledException&) {
                // Leaving here destroys underWay, which lowers the count if the board still
                // exists. No end of simulation is reported.
                co_return;
            }
            self = weakSelf.lock();
            if (!self || self->IsDestroyed()) {
                co_return;
            }
        }
    }
    // Balls still falling end the simulation when they land; a release that put none in play (every drawn
    // bucket without a landing zone) ends it here, or it would never end.
    underWay.End();
    // Must follow End, since this release's own count would otherwise block the event. A count of
    // zero or less skips the loop and comes straight here.
    self->EndSimulationIfIdle();
}

// Gives null, and adds no ball, when the index is out of range, the template is missing or the
// clone has no ball component.
std::shared_ptr<PachinkoGameplayBall> PachinkoGameplayContainerManager::SpawnBall(size_t zoneIndex) {
    if (zoneIndex >= _landingZones.size() || !_ballTemplate) {
        return nullptr;
    }
    // Without a ball container the clone hangs directly under the board.
    auto parent = _ballsContainer ? &_ballsContainer->transform() : &transform();
    auto object = Platform::Instantiate(_ballTemplate->gameObject(), parent, false);
    auto ball = object ? object->GetComponent<PachinkoGameplayBall>() : nullptr;
    if (!ball) {
        return nullptr;
    }
    // The template is inactive, so its clone has to be switched on.
    object->SetActive(true);
    // Set before Initialize, which refuses a ball without a target zone.
    ball->GameplayTargetLandingZone = _landingZones[zoneIndex].get();
    ball->Initialize(*this);
    // Added even when Initialize found no path. Simulate then finishes the ball on its next run,
    // so its zone still gets its progress and the draw is not lost.
    ActiveBalls.push_back(ball);
    _isSimulating = true;
    return ball;
}

// [SECTION] Frames -----------------------------------------------------------------------------------------

void PachinkoGameplayContainerManager::Update() {
    Simulate(Platform::Time::deltaTime());
}

// Steps the balls first and removes finished ones in a second loop, because erasing from
// ActiveBalls while iterating over it would invalidate the iteration.
void PachinkoGameplayContainerManager::Simulate(float dt) {
    if (!_isSimulating || ActiveBalls.empty()) {
        return;
    }
    _ballsToDestroy.clear();
    for (const auto& ball : ActiveBalls) {
        // A ball without a path is finished without being moved.
        if (!ball->Initialized) {
            _ballsToDestroy.push_back(ball);
            continue;
        }
        ball->Step(dt);
        if (ball->transform().localPosition().y < BottomY) {
            _ballsToDestroy.push_back(ball);
        }
    }
    if (_ballsToDestroy.empty()) {
        return;
    }
    for (const auto& ball : _ballsToDestroy) {
        // Runs before the ball is destroyed, as it reads the target zone from it.
        FinishBall(*ball);
        ActiveBalls.erase(std::find(ActiveBalls.begin(), ActiveBalls.end(), ball));
        Platform::Destroy(ball->gameObjectPtr());
    }
    _ballsToDestroy.clear();
    // Reached just on frames that removed a ball, after all of them have reported their progress,
    // so the end event follows the last progress event.
    EndSimulationIfIdle();
}

// Both conditions matter: balls may still be falling after the last batch, and a release may be
// pausing while no ball is in play. Overlapping releases are counted separately, so the first to
// finish does not end the simulation for the others.
void PachinkoGameplayContainerManager::EndSimulationIfIdle() {
    if (ActiveBalls.empty() && _releasesUnderWay == 0) {
        EventManager::Instance().Trigger(CoreEvents::Pachinko::Trigger_SimulationEnded, _pachinkoGameMode);
    }
}

// Credits the zone the ball was aimed at, not the place where it left the board, so the drawn
// bucket decides the outcome.
void PachinkoGameplayContainerManager::FinishBall(PachinkoGameplayBall& ball) {
    auto* zone = ball.GameplayTargetLandingZone;
    if (!zone) {
        CustomLogger::LogError(this, "Ball target landing zone is null");
        return;
    }
    // Raised before the event, so listeners receive the new progress.
    zone->IncrementProgress();
    EventManager::Instance().Trigger(CoreEvents::Pachinko::Trigger_SetPachinkoLandingZoneProgress,
                                     _pachinkoGameMode, zone->BucketIndex(), zone->Progress());
}

void PachinkoGameplayContainerManager::OnDestroy() {
    // Ends a pause between batches through the token handed to Release, so the coroutine does not
    // wait out its delay for a board that is gone.
    _destroyed.Cancel();
}

} // namespace ZiBPlatform::Managers
