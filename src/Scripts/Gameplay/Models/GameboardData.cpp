/*
 * Converts between board JSON text and the six lists of board elements. Reading first parses the
 * text to a JSON value, then checks its kind, then fills the lists; writing serialises the same
 * fields.
 */
#include "Scripts/Gameplay/Models/GameboardData.h"

#include "Scripts/Gameplay/Models/GameboardModel.h"

namespace ZiBPlatform::Gameplay {

// Each list is copied, so the model keeps its own and later changes to it do not reach this
// payload.
GameboardData::GameboardData(const GameboardModel& model)
    : ScrewHoles(model.ScrewHoles), PhysicsPieces(model.PhysicsPieces), Screws(model.Screws),
      SnowBlockers(model.SnowBlockers), IceBlockers(model.IceBlockers),
      EnvironmentalEffects(model.EnvironmentalEffects) {}

GameboardData GameboardData::FromJson(std::string_view text) {
    auto json = Platform::JsonValue::Parse(text);
    // Text such as [1, 2] parses without error but is no board, so it is refused before any field
    // is read.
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

} // namespace ZiBPlatform::Gameplay
