#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <array>
#include <memory>

namespace ZiBPlatform {

// The saved leagues: "Comp.json" holds only the weekly league, "LOComp.json" only the live-op slots. Each
// slot is the very league object its service holds, so a save writes the latest state; absent when there is
// none. The member names are the files' keys.
class ZiBPersistentLeagueDTO : public Platform::Object {
public:
    using LeagueInstance = TGDataAccess::Models::League::LeagueInstance;

    std::shared_ptr<LeagueInstance> LeagueData;                    // the running weekly league
    std::shared_ptr<LeagueInstance> HardChallengeLeagueData;       // LiveOpsHardChallenge
    std::shared_ptr<LeagueInstance> EnviromentChallengeLeagueData; // LiveOpsEnvironmentsChallenge
    std::shared_ptr<LeagueInstance> TravelChallengeLeagueData;     // LiveOpsTravelChallenge
    std::shared_ptr<LeagueInstance> LiveOpsMode4Challenge;         // LiveOpsMode4Challenge
    std::shared_ptr<LeagueInstance> LiveOpsMode5Challenge;         // LiveOpsMode5Challenge
    std::shared_ptr<LeagueInstance> LiveOpsMode6Challenge;         // LiveOpsMode6Challenge

    // Every slot, the weekly one first.
    std::array<std::shared_ptr<LeagueInstance>*, 7> Slots() {
        return {&LeagueData,
                &HardChallengeLeagueData,
                &EnviromentChallengeLeagueData,
                &TravelChallengeLeagueData,
                &LiveOpsMode4Challenge,
                &LiveOpsMode5Challenge,
                &LiveOpsMode6Challenge};
    }

    JSON_FIELDS(ZiBPersistentLeagueDTO, LeagueData, HardChallengeLeagueData, EnviromentChallengeLeagueData,
                TravelChallengeLeagueData, LiveOpsMode4Challenge, LiveOpsMode5Challenge,
                LiveOpsMode6Challenge)
};

} // namespace ZiBPlatform
