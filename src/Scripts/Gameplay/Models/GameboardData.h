#pragma once

#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"
#include "Scripts/Gameplay/Models/BoardElementModels.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZiBPlatform::Gameplay {

struct GameboardModel;

// The board JSON payload: the `PuzzleData` text of a puzzle record.
struct GameboardData {
    std::vector<GameboardHoleModel> ScrewHoles;
    std::vector<PhysicsPieceModel> PhysicsPieces;
    std::vector<ScrewModel> Screws;
    std::vector<SnowBlockerModel> SnowBlockers;
    std::vector<IceBlockerModel> IceBlockers;
    std::vector<EnvironmentalEffect::EffectNames> EnvironmentalEffects;

    GameboardData() = default;
    // For export: the model's six lists.
    explicit GameboardData(const GameboardModel& model);

    JSON_FIELDS(GameboardData, ScrewHoles, PhysicsPieces, Screws, SnowBlockers, IceBlockers,
                EnvironmentalEffects)

    // Reads board JSON by the system's reading rules (case-insensitive names, unknown members skipped,
    // missing or null members keep their empty lists); throws JsonException for text that is not a board.
    static GameboardData FromJson(std::string_view text);
    std::string ToJson() const;
};

} // namespace ZiBPlatform::Gameplay
