#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace VIDazedize::Settings {

// The content of the "TextAssets/GameSettings" text asset: which class holds the game's globals.
class GameSettingsDTO {
public:
    std::string GameAssemblyName;
    std::string GameSettingsClassName;
    JSON_FIELDS(GameSettingsDTO, GameAssemblyName, GameSettingsClassName)
};

} // namespace VIDazedize::Settings
