/*
 * Runs the rules of one puzzle board that involve several elements at once. Setup comes in two
 * stages: one hands the board to its elements, and a later one matches screws, holes and plates by
 * position and then marks the board ready. From then on, selecting a screw, tapping a hole and
 * removing an element change the active lists and the selected screw, announce the change through
 * the event manager and, where it matters, refresh tap areas and ice blockers. The full lists keep
 * elements that have left play, while the active lists say what is still in it. The asynchronous
 * steps hold a shared pointer to the board while they wait.
 */
#include "Scripts/Gameplay/Gameboard.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Console/Console.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayInternal.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::GeneralUtils;
using VIDazedize::Utils::SceneObjectUtils;
using ZiBPlatform::Events::ZibGameplayEvents;

namespace {

using Internal::Live;

// Start value for the nearest-neighbour searches. When there is no neighbour it survives the
// search, so a lone hole asks for half of this value and its own cap decides the radius.
constexpr float Largest = std::numeric_limits<float>::max();

// Drops z, so elements drawn at different depths still compare as standing on the same spot.
Platform::Vector2 Flat(const Platform::Component& component) {
    const auto position = component.transform().position();
    return {position.x, position.y};
}

// Compares addresses, so two elements with equal contents stay distinct.
template <class T>
bool Contains(const std::vector<std::shared_ptr<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
}

template <class T>
void Remove(std::vector<std::shared_ptr<T>>& list, const T* item) {
    // Erases every entry with this address and does nothing when there is none, so callers may
    // pass an element that has already left the list.
    std::erase_if(list, [item](const auto& entry) { return entry.get() == item; });
}

// The active T components below the named direct child of the board, in hierarchy order.
template <class T>
std::vector<std::shared_ptr<T>> CollectActive(const Gameboard& board, std::string_view containerName,
                                              std::shared_ptr<Platform::SceneObject>& container) {
    auto* found = SceneObjectUtils::FindImmediateChildByName(board, containerName);
    if (!found) {
        // The container argument is left as it was here, so a missing child empties the list but
        // does not clear the stored container.
        return {};
    }
    container = found->gameObjectPtr();
    return found->gameObject().GetComponentsInChildren<T>(false);
}

} // namespace

Platform::Task<> Gameboard::Initialize(bool isLevelEditor, bool isFTUELevel) {
    // The coroutine takes a shared pointer rather than this, which keeps the board object in
    // memory across its waits.
    return InitializeRun(std::static_pointer_cast<Gameboard>(SharedFromThis()), isLevelEditor, isFTUELevel);
}

Platform::Task<> Gameboard::InitializeRun(std::shared_ptr<Gameboard> self, bool isLevelEditor,
                                          bool isFTUELevel) {
    auto token = self->CustomDestroyCancellationToken();
    self->MovesTaken = 0;
    self->_isFTUELevel = isFTUELevel;
    // Outside the editor the lists must be filled before this call, since nothing here rebuilds
    // them.
    if (isLevelEditor) {
        self->GameboardHoles =
            CollectActive<GameboardHole>(*self, "GameboardHoles", self->GameboardHolesContainer);
        self->AllPhysicsPieces =
            CollectActive<PhysicsPiece>(*self, "PhysicsPieces", self->PhysicsPieceContainer);
        self->AllScrews = CollectActive<Screw>(*self, "Screws", self->ScrewsContainer);
        self->SnowBlockers.clear();
        self->IceBlockers.clear();
        // Both blocker kinds sit under the same child, so the two calls share one container
        // variable, and FrontBlockersContainer changes only if that child exists.
        std::shared_ptr<Platform::SceneObject> front;
        self->SnowBlockers = CollectActive<SnowBlocker>(*self, "FrontBlockers", front);
        self->IceBlockers = CollectActive<IceBlocker>(*self, "FrontBlockers", front);
        if (front) {
            self->FrontBlockersContainer = front;
        }
    }
    // The active lists start as copies. Later removals shorten them without touching the full
    // lists.
    self->ActivePhysicsPieces = self->AllPhysicsPieces;
    self->ActiveScrews = self->AllScrews;
    for (const auto& hole : self->GameboardHoles) {
        if (Live(hole)) {
            hole->Initialize(self);
        }
    }
    for (const auto& piece : self->AllPhysicsPieces) {
        if (Live(piece)) {
            piece->Initialize(self);
        }
    }
    for (const auto& screw : self->AllScrews) {
        if (Live(screw)) {
            screw->Initialize(self);
        }
    }
    auto frame = Platform::NextFrame(token);
    co_await frame;
    // The snow counts the plates of its layer in play, so the active list is set by now.
    for (const auto& blocker : self->SnowBlockers) {
        if (Live(blocker)) {
            blocker->Initialize(self);
        }
    }
    for (const auto& blocker : self->IceBlockers) {
        if (Live(blocker)) {
            blocker->Initialize(self);
        }
    }
}

Platform::Task<> Gameboard::AfterShowInitialize() {
    return AfterShowInitializeRun(std::static_pointer_cast<Gameboard>(SharedFromThis()));
}

// Linking comes first, the blockers follow a frame later when screws are already in their holes,
// and the ready flag is set one frame after that. A failure on the way is logged and not rethrown,
// so the awaiting caller continues normally and has to look at IsReady to learn the outcome.
Platform::Task<> Gameboard::AfterShowInitializeRun(std::shared_ptr<Gameboard> self) {
    try {
        auto token = self->CustomDestroyCancellationToken();
        auto first = Platform::NextFrame(token);
        co_await first;
        self->LinkElements();
        auto second = Platform::NextFrame(token);
        co_await second;
        for (const auto& blocker : self->SnowBlockers) {
            if (Live(blocker)) {
                blocker->AfterShowInitialize();
            }
        }
        for (const auto& blocker : self->IceBlockers) {
            if (Live(blocker)) {
                blocker->AfterShowInitialize();
            }
        }
        auto third = Platform::NextFrame(token);
        co_await third;
        self->_isReady = true;
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation is passed on to the awaiting caller instead of being logged as an error,
        // and the board is not marked ready.
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(),
                               fmt::format("An exception occurred on AfterShowInitialize. Exception: {0}",
                                           Platform::DescribeException(e)));
    }
}

// Matches elements purely by position, so they must already stand at their final places and scale.
// The order matters: plates run their own set-up before the screws search the plate holes, and
// screws run theirs once all links exist.
void Gameboard::LinkElements() {
    // Hole tap areas: half the way to the nearest other hole (capped by each hole's own start radius).
    for (const auto& hole : GameboardHoles) {
        if (!Live(hole)) {
            continue;
        }
        const auto at = Flat(*hole);
        float nearest = Largest;
        for (const auto& other : GameboardHoles) {
            if (Live(other) && other != hole) {
                nearest = std::min(nearest, Platform::Vector2::Distance(at, Flat(*other)));
            }
        }
        // Half the distance keeps neighbouring tap circles from overlapping. With holes at x = 0,
        // 1 and 3, the radii asked for are 0.5, 0.5 and 1.
        hole->SetColliderRadius(nearest * 0.5f);
    }

    for (const auto& piece : AllPhysicsPieces) {
        if (Live(piece)) {
            piece->AfterShowInitialize();
        }
    }

    // Each screw takes the hole under it, and that hole pins the plate holes under the screw.
    const auto screws = AllScrews;
    // Walks a copy, so a screw dropping out of AllScrews during these calls does not upset the
    // loop.
    for (const auto& screw : screws) {
        if (!Live(screw)) {
            continue;
        }
        const auto at = Flat(*screw);
        std::shared_ptr<GameboardHole> hole;
        for (const auto& candidate : GameboardHoles) {
            // The first hole in list order within the distance wins, not the nearest one. At a
            // limit of 0.005, a screw 0.004 away matches and one 0.006 away does not.
            if (Live(candidate) &&
                Platform::Vector2::Distance(at, Flat(*candidate)) <= ElementsDetectDistance) {
                hole = candidate;
                break;
            }
        }
        if (!hole) {
            CustomLogger::LogError(this, "Screw is not placed in a gameboard hole. Screw " + screw->name());
            DeactivateUnplacedScrew(screw);
            continue;
        }
        // Screws are handled in list order, so the earlier one keeps the hole and the later one is
        // taken out of play.
        if (auto current = hole->CurrentScrew()) {
            CustomLogger::LogError(this,
                                   fmt::format("You can't have two screws in the same gameboard hole. Screw "
                                               "{0}. GameboardHole {1}. CurrentScrew {2}",
                                               screw->name(), hole->name(), current->name()));
            DeactivateUnplacedScrew(screw);
            continue;
        }
        // Holds at most one hole per plate, because the inner loop stops at its first match. A
        // screw through three stacked plates collects three entries, and one that holds no plate
        // leaves the list empty.
        std::vector<std::shared_ptr<PhysicsPieceHole>> pinned;
        for (const auto& piece : AllPhysicsPieces) {
            if (!Live(piece)) {
                continue;
            }
            for (const auto& pieceHole : piece->PhysicsPieceHoles()) {
                if (Live(pieceHole) &&
                    Platform::Vector2::Distance(at, Flat(*pieceHole)) <= ElementsDetectDistance) {
                    pinned.push_back(pieceHole);
                    break;
                }
            }
        }
        // Set before the screw is attached, so SetCurrentHole already finds the hole with its
        // plate holes.
        hole->PhysicsPieceHoles = std::move(pinned);
        screw->SetCurrentHole(hole);
        float nearest = Largest;
        for (const auto& other : GameboardHoles) {
            // The screw's own hole must be left out: it lies within 0.005, which would shrink the
            // tap radius to almost nothing.
            if (Live(other) && other != hole) {
                nearest = std::min(nearest, Platform::Vector2::Distance(at, Flat(*other)));
            }
        }
        screw->SetColliderRadius(nearest * 0.5f);
    }
    // A separate pass, so that no screw runs this step while others are still unlinked.
    for (const auto& screw : screws) {
        if (Live(screw)) {
            screw->AfterShowInitialize();
        }
    }

    // Plates of different layers pass through each other.
    for (std::size_t i = 0; i < AllPhysicsPieces.size(); ++i) {
        const auto& first = AllPhysicsPieces[i];
        if (!Live(first) || !Live(first->Collider)) {
            continue;
        }
        // Starting at i + 1 visits each pair once and never pairs a plate with itself; four plates
        // give six pairs.
        for (std::size_t j = i + 1; j < AllPhysicsPieces.size(); ++j) {
            const auto& second = AllPhysicsPieces[j];
            if (!Live(second) || !Live(second->Collider)) {
                continue;
            }
            const bool differ = first->Layer() != second->Layer();
            // Called for plates of the same layer too, with false, which makes them collide even
            // if the pair was ignored before.
            Platform::Physics2D::IgnoreCollision(first->Collider, second->Collider, differ);
            if (differ) {
                // Recorded on both plates, so either one can tell which colliders it ignores
                // without asking the board.
                first->IgnoredColliders.insert(second->Collider);
                second->IgnoredColliders.insert(first->Collider);
            }
        }
    }

    // The highlight goes to the first screw of the full list, and SetActiveScrew switches it off
    // for whichever screw gets selected.
    if (_isFTUELevel && !AllScrews.empty() && Live(AllScrews.front())) {
        AllScrews.front()->SetHighlight(true);
    }
}

// The screw stays in AllScrews, so code that walks the full list still meets it.
void Gameboard::DeactivateUnplacedScrew(const std::shared_ptr<Screw>& screw) {
    // Out of play too: a selection, a tap or the Remove Screw button must not find an invisible screw.
    Remove(ActiveScrews, screw.get());
    screw->gameObject().SetActive(false);
}

Platform::Task<> Gameboard::RemovePhysicsPieceWithPowerUp(std::shared_ptr<PhysicsPiece> piece,
                                                          Platform::Vector2 point) {
    return RemovePhysicsPieceRun(std::static_pointer_cast<Gameboard>(SharedFromThis()), std::move(piece),
                                 point);
}

Platform::Task<> Gameboard::RemovePhysicsPieceRun(std::shared_ptr<Gameboard> self,
                                                  std::shared_ptr<PhysicsPiece> piece,
                                                  Platform::Vector2 point) {
    if (self->ActivePhysicsPieces.empty()) {
        CustomLogger::LogError(self.get(), "There are no physics pieces to remove");
        co_return;
    }
    if (!piece || !Contains(self->ActivePhysicsPieces, piece.get())) {
        CustomLogger::LogError(self.get(), "The physics piece is not active");
        co_return;
    }
    auto token = self->CustomDestroyCancellationToken();
    // Leaves the active list before the first wait. A second request for the same plate during the
    // load or the fade then fails the check above instead of starting another removal.
    Remove(self->ActivePhysicsPieces, piece.get());
    auto load = GeneralUtils::LoadAndInstantiateTemplateAsync(PieceExplodeEffectKey,
                                                              self->transform().parent(), token);
    auto effect = co_await load;
    token.ThrowIfCancellationRequested();
    // The effect is optional: without one the plate still fades and is removed.
    if (effect) {
        effect->transform().SetPosition({point.x, point.y, 0.0f});
    }
    // An undo meanwhile put the plate back in play: it stays, and nothing was removed.
    const auto backInPlay = [&] { return Contains(self->ActivePhysicsPieces, piece.get()); };
    // Membership in the active list is the signal here: this run took the plate out, so finding it
    // there again means something else restored it.
    if (backInPlay()) {
        co_return;
    }
    if (Live(piece)) {
        // Simulation stops first, so physics does not move the plate while it fades.
        piece->SetIsSimulated(false);
        auto fade = piece->Fade(0.0f, DefaultFadeDuration);
        co_await fade;
        token.ThrowIfCancellationRequested();
    }
    // The fade takes 0.35 seconds, in which an undo can also happen, so the list is checked again
    // before the plate is deactivated.
    if (backInPlay()) {
        co_return;
    }
    if (Live(piece)) {
        piece->gameObject().SetActive(false);
    }
    // Raised only for a completed removal; the rejected requests and the undo exits above return
    // without it.
    EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_AfterPhysicsPieceRemoved);
}

// Passing null clears the selection. The event goes out after the member is updated but before the
// tap areas are resized, so listeners read the new selection with the old radii.
void Gameboard::SetActiveScrew(const std::shared_ptr<Screw>& screw) {
    if (_activeScrew) {
        _activeScrew->SetState(Screw::State::In, false);
    }
    _activeScrew = screw;
    EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_ActiveScrewChanged, screw);
    if (_isFTUELevel && screw) {
        screw->SetHighlight(false);
    }
    ResizeColliders(_activeScrew != nullptr);
}

// Taps that cannot be a move end quietly: no selected screw, no hole, or a plate in the way. A
// filled hole is logged, since such a tap is not expected to arrive here.
void Gameboard::HandleHoleClicked(const std::shared_ptr<GameboardHole>& hole) {
    if (!_activeScrew || !hole) {
        return;
    }
    if (hole->IsFilled()) {
        CustomLogger::LogError(this, "You can't place a screw in a filled gameboard hole");
        return;
    }
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!config) {
        return;
    }
    // One query answers two questions: whether the hole is blocked, and which plate holes line up
    // with it. Those are then handed to the screw as the ones to pin.
    std::vector<std::shared_ptr<PhysicsPieceHole>> overlapping;
    if (hole->CheckIsHoleBlocked(config->RealGameboardHolePhysicsPieceDetectRadius(), overlapping)) {
        return;
    }
    auto& bus = EventManager::Instance();
    // Listeners still see the position before the move: the screw is in its old hole, selected,
    // and the move is not yet counted.
    bus.Trigger(ZibGameplayEvents::Trigger_BeforeScrewPlaced, hole);
    auto screw = _activeScrew;
    screw->ChangeCurrentHole(hole, overlapping);
    screw->SetHighlight(false);
    // Cleared directly, because SetActiveScrew(nullptr) would first send the screw that has just
    // been placed through SetState again.
    _activeScrew = nullptr;
    bus.Trigger(ZibGameplayEvents::Trigger_ActiveScrewChanged, std::shared_ptr<Screw>());
    ResizeColliders(false);
    // Must follow ChangeCurrentHole, since the blockers count filled holes and would otherwise see
    // the old position.
    UpdateIceBlockersStatus();
    // Counted just before the final event. If MovesTaken was 3, listeners to the two earlier
    // events read 3 and those to Trigger_AfterScrewPlaced read 4.
    ++MovesTaken;
    bus.Trigger(ZibGameplayEvents::Trigger_AfterScrewPlaced, hole);
}

void Gameboard::UnlockHole(const std::shared_ptr<GameboardHole>& hole) {
    if (hole) {
        hole->SetIsLocked(false);
    }
}

// Requires a screw still in play; anything else is logged and leaves the board unchanged. A
// removal does not count as a move.
void Gameboard::RemoveScrew(const std::shared_ptr<Screw>& screw) {
    if (ActiveScrews.empty()) {
        CustomLogger::LogError(this, "There are no screws to remove");
        return;
    }
    if (!screw || !Contains(ActiveScrews, screw.get())) {
        CustomLogger::LogError(this, "The screw is not active");
        return;
    }
    // The screw lets go of its hole before it is hidden and before the ice blockers recount, so
    // the recount sees that hole as empty.
    screw->PrepareForRemoval();
    Remove(ActiveScrews, screw.get());
    screw->gameObject().SetActive(false);
    UpdateIceBlockersStatus();
    EventManager::Instance().Trigger(ZibGameplayEvents::Boosters::Trigger_RemoveScrewEnd);
}

bool Gameboard::HasFreeMovingPhysicsPieces() const {
    return std::any_of(ActivePhysicsPieces.begin(), ActivePhysicsPieces.end(),
                       [](const auto& piece) { return piece && piece->IsFreeMoving(); });
}

void Gameboard::ApplyExplosionForce(Platform::Vector2 origin) {
    // A copy: a push never changes the list, but a listener of the physics might.
    auto pieces = ActivePhysicsPieces;
    for (const auto& piece : pieces) {
        if (piece && piece->IsFreeMoving()) {
            piece->ApplyExplosionForce(origin);
        }
    }
}

// Goes through the full lists, so elements already out of play lose their colliders as well.
void Gameboard::DisableAllPhysics() {
    for (const auto& screw : AllScrews) {
        if (screw) {
            screw->DisableCollider();
        }
    }
    for (const auto& piece : AllPhysicsPieces) {
        if (piece) {
            piece->DisableCollider();
        }
    }
}

void Gameboard::UpdateIceBlockersStatus() {
    for (const auto& blocker : IceBlockers) {
        if (blocker && !blocker->IsDestroyed()) {
            blocker->UpdateStatus();
        }
    }
}

// Shares the space out between tap circles. Take a screw at x = 0, another at x = 2 and an empty
// hole at x = 1: unselected, the first screw asks for radius 1; with a selection it asks for 0.5,
// leaving room to tap the hole. Distances are read from current positions, so call this again
// after anything moves.
void Gameboard::ResizeColliders(bool screwSelected) {
    for (const auto& screw : ActiveScrews) {
        if (!screw) {
            continue;
        }
        const auto at = Flat(*screw);
        float toScrews = Largest;
        for (const auto& other : ActiveScrews) {
            if (other && other != screw) {
                toScrews = std::min(toScrews, Platform::Vector2::Distance(at, Flat(*other)));
            }
        }
        // The screw's own hole is skipped below because it lies under the screw, and a distance
        // near 0 would leave no tap area.
        const auto own = screw->CurrentGameboardHole();
        float toHoles = Largest;
        for (const auto& hole : GameboardHoles) {
            if (hole && hole != own) {
                toHoles = std::min(toHoles, Platform::Vector2::Distance(at, Flat(*hole)));
            }
        }
        screw->SetColliderRadius((screwSelected ? toHoles : toScrews) * 0.5f);
    }
    for (const auto& hole : GameboardHoles) {
        if (!hole) {
            continue;
        }
        const auto at = Flat(*hole);
        float toHoles = Largest;
        for (const auto& other : GameboardHoles) {
            if (other && other != hole) {
                toHoles = std::min(toHoles, Platform::Vector2::Distance(at, Flat(*other)));
            }
        }
        // Filled and locked holes count as neighbours too. Radius 0 without a selection leaves the
        // taps to the screws.
        hole->SetColliderRadius(screwSelected ? toHoles * 0.5f : 0.0f);
    }
}

// Works on layer positions, not ids. If the first plate layer is at index 4 and the given one at
// index 6, the result is 2; a layer before the first plate layer gives a negative number. The 0
// returned without a configuration equals the first plate layer's index, so only the log tells
// them apart.
int Gameboard::GetSortingLayerLocalIndexById(int sortingLayerId) {
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!config) {
        Platform::Console::LogError("Game Configuration is not set");
        return 0;
    }
    return GeneralUtils::GetSortingLayerIndexById(sortingLayerId) -
           GeneralUtils::GetSortingLayerIndexById(config->FirstPhysicsPieceSortingLayer);
}

// The inverse of the method above: local index 2 with the first plate layer at index 4 gives the
// id of the layer at index 6. Without a configuration the returned 0 is a layer id, not a local
// index.
int Gameboard::GetSortingLayerIdByLocalIndex(int localIndex) {
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!config) {
        Platform::Console::LogError("Game Configuration is not set");
        return 0;
    }
    return GeneralUtils::GetSortingLayerIdByIndex(
        localIndex + GeneralUtils::GetSortingLayerIndexById(config->FirstPhysicsPieceSortingLayer));
}

// Takes a reference and compares addresses, so an element can report itself without a shared
// pointer. It changes both lists, so a loop over either one must not trigger it unless it walks a
// copy.
void Gameboard::Forget(const PhysicsPiece& piece) {
    Remove(ActivePhysicsPieces, &piece);
    Remove(AllPhysicsPieces, &piece);
}

void Gameboard::Forget(const Screw& screw) {
    Remove(AllScrews, &screw);
    Remove(ActiveScrews, &screw);
    // A destroyed screw must not be put back in by the next selection.
    if (_activeScrew.get() == &screw) {
        _activeScrew = nullptr;
    }
}

} // namespace ZiBPlatform::Gameplay
