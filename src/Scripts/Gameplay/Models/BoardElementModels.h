#pragma once

#include "Scripts/Gameplay/Models/FreeTorqueDirection.h"
#include "Scripts/Gameplay/Models/LocalColor32.h"
#include "Scripts/Gameplay/Models/LocalVector2.h"
#include "Scripts/Gameplay/Models/LocalVector3.h"

#include <optional>
#include <string>
#include <vector>

// The element records of board JSON. Positions are local to the element's container on the board.
namespace ZiBPlatform::Gameplay {

struct GameboardHoleModel {
    int Id = 0; // the key ice blockers name their holes by
    LocalVector2 Position;
    bool IsLockedAtStart = false;

    JSON_FIELDS(GameboardHoleModel, Id, Position, IsLockedAtStart)
};

struct PhysicsPieceHoleModel {
    LocalVector2 Position; // local to the plate

    JSON_FIELDS(PhysicsPieceHoleModel, Position)
};

struct PhysicsPieceModel {
    // Asset key of the plate's template; a JSON null stays null through a round trip.
    std::optional<std::string> AddressableID;
    LocalVector2 Position;
    LocalVector3 Rotation;                       // local Euler angles, degrees
    int LayerIndex = 0;                          // 0 = the first plate sorting layer
    std::optional<LocalColor32> OverriddenColor; // none: the plate keeps its layer's colour
    LocalVector2 Size;
    ZiBPlatform::Gameplay::FreeTorqueDirection FreeTorqueDirection =
        ZiBPlatform::Gameplay::FreeTorqueDirection::Random;
    std::vector<PhysicsPieceHoleModel> PhysicsPieceHoles;

    JSON_FIELDS(PhysicsPieceModel, AddressableID, Position, Rotation, LayerIndex, OverriddenColor, Size,
                FreeTorqueDirection, PhysicsPieceHoles)
};

struct ScrewModel {
    LocalVector2 Position;

    JSON_FIELDS(ScrewModel, Position)
};

struct SnowBlockerModel {
    std::optional<std::string> AddressableID;
    LocalVector2 Position;
    LocalVector3 BackgroundRotation;
    LocalVector2 BackgroundScale; // applied as (x, y, 1)
    LocalVector2 InfoCardPosition;
    int StartCounter = 0;
    int LayerIndex = 0; // the plate layer it covers

    JSON_FIELDS(SnowBlockerModel, AddressableID, Position, BackgroundRotation, BackgroundScale,
                InfoCardPosition, StartCounter, LayerIndex)
};

struct IceBlockerModel {
    std::optional<std::string> AddressableID;
    LocalVector2 Position;
    LocalVector3 BackgroundRotation;
    LocalVector2 BackgroundScale;
    std::vector<int> GameboardHoleIds;

    JSON_FIELDS(IceBlockerModel, AddressableID, Position, BackgroundRotation, BackgroundScale,
                GameboardHoleIds)
};

} // namespace ZiBPlatform::Gameplay
