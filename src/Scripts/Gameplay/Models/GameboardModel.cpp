#include "Scripts/Gameplay/Models/GameboardModel.h"

namespace ZiBPlatform::Gameplay {

GameboardData::GameboardData(const GameboardModel& model)
    : ScrewHoles(model.ScrewHoles), PhysicsPieces(model.PhysicsPieces), Screws(model.Screws),
      SnowBlockers(model.SnowBlockers), IceBlockers(model.IceBlockers),
      EnvironmentalEffects(model.EnvironmentalEffects) {}

GameboardData GameboardData::FromJson(std::string_view text) {
    auto json = Platform::JsonValue::Parse(text);
    if (!json.IsObject()) {
        throw Platform::JsonSerializationException("A board is a JSON object.", "");
    }
    GameboardData data;
    Platform::JsonSerializer::FromJsonValue(json, data);
    return data;
}

std::string GameboardData::ToJson() const {
    return Platform::JsonSerializer::Serialize(*this);
}

void GameboardModel::SetupGameboardModel(GameboardData&& data) {
    EnvironmentalEffects = std::move(data.EnvironmentalEffects);
    ScrewHoles = std::move(data.ScrewHoles);
    PhysicsPieces = std::move(data.PhysicsPieces);
    Screws = std::move(data.Screws);
    SnowBlockers = std::move(data.SnowBlockers);
    IceBlockers = std::move(data.IceBlockers);
}

} // namespace ZiBPlatform::Gameplay
