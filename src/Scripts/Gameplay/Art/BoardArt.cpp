/*
 * Switches the board's drawers on and off as one set. RegisterAll hands over to five functions,
 * which register drawers with Platform::SpriteArt by element type, while UnregisterAll walks a
 * single list of types and drops them one by one. Nothing but the component type ties the two
 * together, so the list has to name each type the five functions register.
 */
#include "Scripts/Gameplay/Art/BoardArt.h"

#include "Platform/Render/SpriteArt.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayBall.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoNail.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/PooledPhysicsActor.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"

#include <typeindex>

namespace ZiBPlatform::Gameplay {

void BoardArt::RegisterAll() {
    RegisterPlates();
    RegisterHolesAndScrews();
    RegisterBlockers();
    RegisterBoulders();
    RegisterPachinko();
}

void BoardArt::UnregisterAll() {
    // A type added to RegisterBlockers, say, but left out here would keep its drawer after this
    // call.
    for (std::type_index type :
         {std::type_index(typeid(PhysicsPiece)), std::type_index(typeid(PhysicsPieceHole)),
          std::type_index(typeid(GameboardHole)), std::type_index(typeid(Screw)),
          std::type_index(typeid(IceBlocker)), std::type_index(typeid(SnowBlocker)),
          std::type_index(typeid(SnowBlockerInfoCard)),
          std::type_index(typeid(ZiBPlatform::PooledPhysicsActor)),
          std::type_index(typeid(Managers::PachinkoGameplayContainerManager)),
          std::type_index(typeid(CRM::Pachinko::PachinkoNail)),
          std::type_index(typeid(CRM::Pachinko::PachinkoGameplayBall))}) {
        Platform::SpriteArt::Unregister(type);
    }
}

} // namespace ZiBPlatform::Gameplay
