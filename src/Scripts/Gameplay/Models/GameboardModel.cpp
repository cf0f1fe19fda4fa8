/*
 * Moves the six element lists of a read payload into the model. Each list replaces the one held
 * before; nothing is merged.
 */
#include "Scripts/Gameplay/Models/GameboardModel.h"

namespace ZiBPlatform::Gameplay {

void GameboardModel::SetupGameboardModel(GameboardData&& data) {
    EnvironmentalEffects = std::move(data.EnvironmentalEffects);
    ScrewHoles = std::move(data.ScrewHoles);
    PhysicsPieces = std::move(data.PhysicsPieces);
    Screws = std::move(data.Screws);
    SnowBlockers = std::move(data.SnowBlockers);
    IceBlockers = std::move(data.IceBlockers);
}

} // namespace ZiBPlatform::Gameplay
