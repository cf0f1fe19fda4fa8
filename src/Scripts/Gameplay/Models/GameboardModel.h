#pragma once

#include "Platform/Runtime/Decimal.h"
#include "Scripts/Gameplay/Models/GameboardData.h"

#include <optional>
#include <string>
#include <vector>

namespace ZiBPlatform::Gameplay {

// One puzzle board as played.
struct GameboardModel {
    static constexpr int DefaultAllowedTime = 120;

    std::optional<std::string> Name; // a JSON null stays null through a round trip
    std::vector<EnvironmentalEffect::EffectNames> EnvironmentalEffects;
    Platform::Decimal PuzzleDifficulty;
    bool Themed = false;
    int FormatVersion = 0;
    int AllowedTime = DefaultAllowedTime; // seconds
    std::vector<GameboardHoleModel> ScrewHoles;
    std::vector<PhysicsPieceModel> PhysicsPieces;
    std::vector<ScrewModel> Screws;
    std::vector<SnowBlockerModel> SnowBlockers;
    std::vector<IceBlockerModel> IceBlockers;

    // Takes over the payload's six lists (the payload is left empty); the other members stay.
    void SetupGameboardModel(GameboardData&& data);

    JSON_FIELDS(GameboardModel, Name, EnvironmentalEffects, PuzzleDifficulty, Themed, FormatVersion,
                AllowedTime, ScrewHoles, PhysicsPieces, Screws, SnowBlockers, IceBlockers)
};

} // namespace ZiBPlatform::Gameplay
