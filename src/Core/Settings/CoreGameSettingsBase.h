/*
 * Supplies default room and game settings endpoints by joining build-time hosts with fixed paths,
 * which the server category may then replace.
 */
#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Game rooms of the framework's bingo games ("BingoAppSettings"); kept, nothing in this game reads it.
class CoreGameSettingsBase : public ManagerSettingsBase {
public:
    // Evaluated for each new object, so a BuildConfiguration set later does not reach existing
    // ones. The host must have no trailing slash, or the joined path would start with two.
    std::string POSTGameRoomInitEndpoint =
        BuildConfiguration::Current().GameRoomServiceAddress + "/v1/gameroom";
    std::string GETGameRooomEndpoint =
        BuildConfiguration::Current().GameRoomServiceAddress + "/v1/gameroom/{0}";
    std::string GETGameSettingsEndpoint =
        BuildConfiguration::Current().GameSettingsServiceAddress + "/v1/gamesetting/{0}";
    bool OfflineGameplay = false;
    // Not read from the category by the constructor, so it starts empty.
    std::string GameRoomID;

    CoreGameSettingsBase() = default;
    explicit CoreGameSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "BingoAppSettings"; }
};

} // namespace VIDazedize::Settings
