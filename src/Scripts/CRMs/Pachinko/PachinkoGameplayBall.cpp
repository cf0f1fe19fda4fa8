/*
 * Moves one pachinko ball along a route chosen before it falls. Initialize picks a spawn point and
 * ComputePath asks the board for routes from the first nail below it to the target zone, takes one
 * at random and turns it into a contact list. Step then integrates the motion in small substeps
 * and tests just those contacts, and ResolveCollision steers the ball to the side the route
 * prescribes. The target zone must be set before Initialize, and the board must have collected its
 * nails by then.
 */
#include "Scripts/CRMs/Pachinko/PachinkoGameplayBall.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"
#include "Scripts/CRMs/Pachinko/PachinkoNail.h"

#include <algorithm>
#include <cmath>

namespace ZiBPlatform::CRM::Pachinko {

using VIDazedize::Utils::CustomLogger;

namespace {

constexpr int SpawnTries = 5;
constexpr float Substep = 0.01f;
// Together with Substep this caps one Step at 0.2 s of motion; the rest of a longer frame is
// dropped.
constexpr int MaxSubsteps = 20;
// Widens the column test for the start nail a little: radii 0.12 and 0.05 give 0.171, so a ball
// that just grazes a nail still counts it.
constexpr float StartNailSlack = 0.001f;

// Gives the zero vector for a length of 1e-5 or less instead of dividing by almost nothing.
Platform::Vector2 Normalised(Platform::Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length <= 1e-5f) {
        return {0.0f, 0.0f};
    }
    return {v.x / length, v.y / length};
}

} // namespace

const PachinkoGameplayBall::PathNode* PachinkoGameplayBall::DirectionOf(const PachinkoNail* nail) const {
    for (const auto& node : BallDirections) {
        if (node.Nail == nail) {
            return &node;
        }
    }
    return nullptr;
}

// When all tries fail, Initialized is left as it was, false on a fresh ball, and the board takes
// such a ball out on its next simulated frame.
void PachinkoGameplayBall::Initialize(Managers::PachinkoGameplayContainerManager& board) {
    if (!GameplayTargetLandingZone) {
        CustomLogger::LogError(this, "No target landing zone found for ball");
        return;
    }
    _manager = &board;
    HitNails.clear();
    for (int attempt = 0; attempt < SpawnTries; ++attempt) {
        if (TrySpawn()) {
            Initialized = true;
            return;
        }
    }
}

// Needs _manager and the target zone, which both callers check first. The ball is moved even when
// no path is found.
bool PachinkoGameplayBall::TrySpawn() {
    const auto& range = GameplayTargetLandingZone->BallSpawnXRange;
    const float x = Platform::RandomSource::Current()->Range(range.first, range.second);
    transform().SetLocalPosition(Platform::Vector3(x, _manager->BallsStartYPosition(), 0.0f));
    return ComputePath();
}

void PachinkoGameplayBall::ResetPosition() {
    // Cleared first, so a failed attempt leaves the ball uninitialised and not falling on with an
    // outdated path.
    Initialized = false;
    HitNails.clear();
    if (_manager && GameplayTargetLandingZone && TrySpawn()) {
        Initialized = true;
    }
}

bool PachinkoGameplayBall::ComputePath() {
    BallDirections.clear();
    BallPath.clear();
    _contacts.clear();
    if (!_manager || !GameplayTargetLandingZone) {
        return false;
    }
    const Platform::Vector3 p = transform().localPosition();
    StartNail = nullptr;
    // Goes from the highest nail down, so the first one whose column overlaps the ball is the nail
    // it meets when dropping straight. With a reach of 0.171, a ball at x 0.5 takes a nail at 0.6
    // but passes one at 0.7.
    for (auto* nail : _manager->NailsByHeight()) {
        if (std::fabs(nail->transform().localPosition().x - p.x) < Radius + nail->Radius + StartNailSlack) {
            StartNail = nail;
            break;
        }
    }
    if (!StartNail) {
        CustomLogger::LogError(this, "No nail found for ball");
        return false;
    }
    // A nail to the right of the ball sends it left. Equal x counts as Right.
    StartNailDirection =
        StartNail->transform().localPosition().x > p.x ? BallDirection::Left : BallDirection::Right;
    const auto& paths = _manager->PathsFor(StartNail, StartNailDirection, *GameplayTargetLandingZone);
    if (paths.empty()) {
        CustomLogger::LogError(this, "No path found for ball");
        return false;
    }
    const auto& path = paths[static_cast<size_t>(
        Platform::RandomSource::Current()->Range(0, static_cast<int>(paths.size())))];
    BallPath.reserve(path.size());
    // The search runs from the zone upward, so the route is reversed to begin at the start nail.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        BallPath.push_back(it->Nail);
    }
    if (BallPath.front() != StartNail) {
        CustomLogger::LogError(this, "Start nail not found in path. Path calculation failed");
        BallPath.clear();
        return false;
    }
    // Kept in `Nails` order: the order a frame tests them in.
    BallDirections = path;
    std::sort(BallDirections.begin(), BallDirections.end(), [this](const PathNode& a, const PathNode& b) {
        return _manager->NailIndex(a.Nail) < _manager->NailIndex(b.Nail);
    });
    // Centres and radii are copied, so a nail moved or resized afterwards is not noticed until the
    // path is computed again.
    _contacts.reserve(BallDirections.size());
    HitNails.reserve(BallDirections.size());
    for (const auto& node : BallDirections) {
        const auto position = node.Nail->transform().localPosition();
        _contacts.push_back(Contact{{position.x, position.y},
                                    node.Nail->Radius,
                                    Radius + node.Nail->Radius,
                                    node.BallDirection,
                                    node.Nail});
    }
    return true;
}

// Works on _position, which Step loads and writes back; calling this alone does not move the
// transform. Velocity is updated before position, so the new speed already counts in this substep.
void PachinkoGameplayBall::UpdateMovement(float h) {
    if (!Initialized || !_manager) {
        return;
    }
    const auto& g = _manager->Gravity;
    // The coefficient is the share of horizontal speed left after one second, so the result hardly
    // depends on how a frame is split. At 0.0001, a substep of 0.01 s keeps about 0.912 of it.
    Velocity.x = std::pow(_manager->HorizontalDragCoefficient, h) * (Velocity.x + g.x * h);
    Velocity.y = Velocity.y + g.y * h;
    Velocity.z = Velocity.z + g.z * h;
    float x = _position.x + Velocity.x * h;
    // Despite its name this bounds local x, on both sides; a limit of 2 keeps the ball within -2
    // to 2, and touching the bound stops its sideways motion.
    const float limit = _manager->BallVerticalLimit;
    if (x < -limit) {
        x = -limit;
        Velocity.x = 0.0f;
    } else if (x > limit) {
        x = limit;
        Velocity.x = 0.0f;
    }
    _position = Platform::Vector3(x, _position.y + Velocity.y * h, _position.z + Velocity.z * h);
}

void PachinkoGameplayBall::Step(float dt) {
    if (!Initialized || dt <= 0.0f) {
        return;
    }
    auto& own = transform();
    _position = own.localPosition();
    float remaining = dt;
    for (int i = 0; i < MaxSubsteps && remaining > 0.0f; ++i) {
        // A frame of 0.025 s runs as 0.01, 0.01 and 0.005.
        const float h = std::min(remaining, Substep);
        UpdateMovement(h);
        for (const auto& contact : _contacts) {
            const float dx = _position.x - contact.center.x;
            const float dy = _position.y - contact.center.y;
            // Squared values avoid a root per nail. A correction by one contact is seen by the
            // next, so the list's order affects the result.
            if (dx * dx + dy * dy < contact.reach * contact.reach) {
                ResolveCollision(contact);
            }
        }
        remaining -= h;
    }
    own.SetLocalPosition(_position);
}

void PachinkoGameplayBall::ResolveCollision(const Contact& contact) {
    Platform::Vector2 n{_position.x - contact.center.x, _position.y - contact.center.y};
    // With the centres practically on top of each other there is no direction to push in, so
    // straight up is used.
    if (n.x * n.x + n.y * n.y < 1e-10f) {
        n = {0.0f, 1.0f};
    } else {
        n = Normalised(n);
    }
    // Puts the ball back on the nail's surface, so it does not stay inside and collide again
    // without having moved.
    _position.x = contact.center.x + n.x * contact.reach;
    _position.y = contact.center.y + n.y * contact.reach;
    // The tangent that points left or right on top of the nail: for n = (0, 1), Left gives (-1, 0)
    // and Right gives (1, 0).
    Platform::Vector2 t = contact.direction == BallDirection::Left ? Platform::Vector2{-n.y, n.x}
                                                                   : Platform::Vector2{n.y, -n.x};
    t = Normalised(t);
    const float s = std::sqrt(Velocity.x * Velocity.x + Velocity.y * Velocity.y + Velocity.z * Velocity.z);
    Velocity = Platform::Vector3(t.x * s, t.y * s, 0.0f);
    // A tangent can point upward on the far side of the nail. For Left with n = (0.6, 0.8) and
    // speed 2 the velocity is (-1.6, 1.2), which becomes (-1.6, -1.2), so the ball leaves
    // downward.
    if (Velocity.y > 0.0f) {
        Velocity.y = -Velocity.y;
    }
    const float maxX = _manager->HorizontalVelocityMaxValue;
    Velocity.x = std::clamp(Velocity.x * _manager->HorizontalVelocityFactor, -maxX, maxX);
    // A nail is told once per drop, however many substeps touch it; Initialize and ResetPosition
    // empty the list.
    if (std::find(HitNails.begin(), HitNails.end(), contact.nail) == HitNails.end()) {
        HitNails.push_back(contact.nail);
        contact.nail->OnBallHit(*this);
    }
}

} // namespace ZiBPlatform::CRM::Pachinko
