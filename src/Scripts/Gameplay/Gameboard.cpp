#include "Scripts/Gameplay/Gameboard.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Platform/Console/Console.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"

#include <algorithm>
#include <limits>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::GeneralUtils;
using ZiBPlatform::Events::ZibGameplayEvents;

namespace {

constexpr float Largest = std::numeric_limits<float>::max();

Platform::Vector2 Flat(const Platform::Component& component) {
    const auto position = component.transform().position();
    return {position.x, position.y};
}

template <class T>
bool Contains(const std::vector<std::shared_ptr<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
}

template <class T>
void Remove(std::vector<std::shared_ptr<T>>& list, const T* item) {
    std::erase_if(list, [item](const auto& entry) { return entry.get() == item; });
}

} // namespace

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
    std::vector<std::shared_ptr<PhysicsPieceHole>> overlapping;
    if (hole->CheckIsHoleBlocked(config->RealGameboardHolePhysicsPieceDetectRadius(), overlapping)) {
        return;
    }
    auto& bus = EventManager::Instance();
    bus.Trigger(ZibGameplayEvents::Trigger_BeforeScrewPlaced, hole);
    auto screw = _activeScrew;
    screw->ChangeCurrentHole(hole, overlapping);
    screw->SetHighlight(false);
    _activeScrew = nullptr;
    bus.Trigger(ZibGameplayEvents::Trigger_ActiveScrewChanged, std::shared_ptr<Screw>());
    ResizeColliders(false);
    UpdateIceBlockersStatus();
    ++MovesTaken;
    bus.Trigger(ZibGameplayEvents::Trigger_AfterScrewPlaced, hole);
}

void Gameboard::UnlockHole(const std::shared_ptr<GameboardHole>& hole) {
    if (hole) {
        hole->SetIsLocked(false);
    }
}

void Gameboard::RemoveScrew(const std::shared_ptr<Screw>& screw) {
    if (ActiveScrews.empty()) {
        CustomLogger::LogError(this, "There are no screws to remove");
        return;
    }
    if (!screw || !Contains(ActiveScrews, screw.get())) {
        CustomLogger::LogError(this, "The screw is not active");
        return;
    }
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
        hole->SetColliderRadius(screwSelected ? toHoles * 0.5f : 0.0f);
    }
}

int Gameboard::GetSortingLayerLocalIndexById(int sortingLayerId) {
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!config) {
        Platform::Console::LogError("Game Configuration is not set");
        return 0;
    }
    return GeneralUtils::GetSortingLayerIndexById(sortingLayerId) -
           GeneralUtils::GetSortingLayerIndexById(config->FirstPhysicsPieceSortingLayer);
}

int Gameboard::GetSortingLayerIdByLocalIndex(int localIndex) {
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!config) {
        Platform::Console::LogError("Game Configuration is not set");
        return 0;
    }
    return GeneralUtils::GetSortingLayerIdByIndex(
        localIndex + GeneralUtils::GetSortingLayerIndexById(config->FirstPhysicsPieceSortingLayer));
}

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
