// The power-up analytics of ZibGameplayManager.

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Scripts/Gameplay/ZibGameplayManager.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"

namespace ZiBPlatform::Gameplay {

using Managers::PowerupType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Analytics::PropertyLogList;
using ZiBPlatform::Events::ZiBPlatformEvents;

void ZibGameplayManager::SendPowerupUsedAnalytic(PowerupType type, const std::string& correlationID) {
    SendPowerupEvent(PowerupUsedAnalyticEvent, type, correlationID);
}

void ZibGameplayManager::SendPowerupPowerupSelectionEnteredAnalytic(PowerupType type,
                                                                    const std::string& correlationID) {
    SendPowerupEvent(PowerupSelectionEnteredAnalyticEvent, type, correlationID);
}

// Builds the one payload shared by the used and selection-entered events, so a key added or
// renamed here changes both. Level, puzzle index and replay flag come from the manager's own
// fields at the moment of sending; the replay rank and the usage count are asked for.
void ZibGameplayManager::SendPowerupEvent(const char* eventName, PowerupType type,
                                          const std::string& correlationID) {
    auto& bus = EventManager::Instance();
    const int rank = bus.Request<int>(ZiBPlatformEvents::User::Request_ReplayRank);
    // The name goes out as a std::string, so listeners must read that type and not a const char*.
    // The usage count is read while this list is built: a caller that also changes the count
    // decides by its order of calls whether the current use is included.
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(eventName),
                PropertyLogList{{"level", _levelIndex},
                                {"isReplayMode", _isReplayModeActive},
                                {"replayModeRank", rank},
                                {"puzzleIndex", _currentGameboardIndex},
                                {"powerup", type},
                                {"amountUsed", RequestPowerupUsageCount(type)},
                                {"correlationID", correlationID}});
}

// Sends the bought event for the level and puzzle the caller names, without reading _levelIndex,
// _currentGameboardIndex or _isReplayModeActive; the replay flag is asked for over the bus
// instead.
void ZibGameplayManager::SendPowerupAnalytic(const Managers::PowerupConfigDTO& powerupConfigDTO,
                                             const std::string& correlationID, int levelID, int puzzleIndex) {
    auto& bus = EventManager::Instance();
    const bool replay = bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive);
    const int rank = bus.Request<int>(ZiBPlatformEvents::User::Request_ReplayRank);
    // The usage count, ad and free-use entries are constants here, whatever the configuration
    // holds; only currency, cost and power-up type are taken from it.
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(PowerupBoughtAnalyticEvent),
                PropertyLogList{{"level", levelID},
                                {"isReplayMode", replay},
                                {"replayModeRank", rank},
                                {"puzzleIndex", puzzleIndex},
                                {"amountUsed", 0},
                                {"paidWithAd", false},
                                {"freeUse", true},
                                {"costCurrencyType", powerupConfigDTO.CurrencyType},
                                {"costAmount", powerupConfigDTO.Cost},
                                {"powerup", powerupConfigDTO.PowerupType},
                                {"correlationID", correlationID}});
}

} // namespace ZiBPlatform::Gameplay
