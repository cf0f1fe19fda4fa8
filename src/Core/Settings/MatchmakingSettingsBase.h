/*
 * Holds the matchmaking defaults, which are complete before the server's category is read. Three
 * of the endpoints are built from the current build configuration for each object, so they follow
 * the address in force at construction.
 */
#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>
#include <vector>

namespace VIDazedize::Settings {

struct BingoGameSettingsBase {
    std::string QueueName = "BingoGameQueue";
};

// Matchmaking of the framework's bingo games ("MatchmakingSettings"); kept, nothing in this game reads it.
class MatchmakingSettingsBase : public ManagerSettingsBase {
public:
    int QueueGiveUpSeconds = 120;
    float MatchmakingWaitTime = 7.0f;
    float MatchmakingForceStartTimeLeft = 1.0f;
    bool IsTestMatchmaking = false;
    bool IsNewMatchmaking = false;
    bool DisplayMatchmakingStatus = true;
    float MatchCancelledMinutes = 360.0f;
    float MatchmakingScreenShowTime = 2.2f;
    float MatchmakingScreenWaitForLoadAvatars = 0.2f;
    int MatchmakingScreenEllipsesMs = 350;
    int MatchmakingScreenCycleAvatarsMs = 250;
    float MatchmakingOutroTime = 0.45f;
    std::string POSTGameroomAssignSyncEndpoint =
        BuildConfiguration::Current().GameRoomServiceAddress + "/v1/gameroom/assignsync";
    std::string POSTCreateTicketEndpoint =
        BuildConfiguration::Current().GameRoomServiceAddress + "/v1/ticket";
    std::string POSTForceStartGameroomEndpoint =
        BuildConfiguration::Current().GameRoomServiceAddress + "/v1/ticket/forcestart";
    // Starts empty, unlike the endpoints above, and stays so unless the server sends the key.
    std::string POSTMMStartGameEndpoint;
    // Eleven entries; a list from the server replaces them as a whole and may have another length.
    std::vector<float> CheckTicketCallFrequency = {3, 3, 3, 3, 3, 5, 5, 5, 15, 15, 10};
    std::vector<std::string> MatchmakingScreenGameTips = DefaultGameTips();
    // The braces override the struct's own default, so the queue name here is empty and not
    // "BingoGameQueue". The constructor reads no key for it.
    BingoGameSettingsBase BingoGameSettings{""};

    MatchmakingSettingsBase() = default;
    explicit MatchmakingSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "MatchmakingSettings"; }

    // Static, because it runs as a member initializer, before the object is complete.
    static std::vector<std::string> DefaultGameTips();

private:
    // Replaces the frequency list only when every comma-separated entry parses.
    void ReadCheckTicketCallFrequency(const Dictionary* settings);
};

} // namespace VIDazedize::Settings
