// The daily-mission state answer: whatever the body, the read gives the record or a standard exception, and
// every predicate and lookup of what was read answers without fault.
#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

// Reads the input bytes as JSON into a state, then calls the getters of its sets and missions for
// their side effects alone, dropping the results. The read and the getters share one try, so a
// standard exception from either is an accepted end, while an active index past the mission list
// or any other exception type aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace VIDazedize::DailyMission;
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        const auto state = Platform::JsonSerializer::Deserialize<std::shared_ptr<DailyMissionState>>(body);
        // The read can give a null pointer without raising, and the loops below dereference it.
        if (!state) {
            return 0;
        }
        for (const auto* list : {&state->ActiveDailyMissionSets, &state->PastUncollectedDailyMissionSets}) {
            for (const auto& set : *list) {
                if (!set) {
                    continue;
                }
                (void)set->DailyMissionSetType();
                (void)set->HasFailed();
                (void)set->HasFailedOrNotCompleted();
                (void)set->IsComplete();
                (void)set->AreSubMissionsCollected();
                (void)set->AreSubMissionsCollectedOrFailed();
                (void)set->HasAnythingToClaim();
                (void)set->GetActiveMissionData();
                const int index = set->GetActiveMissionDataIndex();
                // The cast keeps the comparison signed: against an unsigned size, -1 would become
                // huge and fail. With no missions, -1 passes and 0 fails.
                if (index >= static_cast<int>(set->Missions.size())) {
                    FuzzSupport::FailUnexpected("an active mission index past the list");
                }
                for (const auto& mission : set->Missions) {
                    (void)mission.Progress.ToString();
                    (void)mission.IsActive();
                }
                // The lookup by Id needs a value to dereference; the lookup by type runs either
                // way.
                if (set->Id) {
                    (void)state->GetDailyMissionSetData(*set->Id);
                }
                (void)state->GetDailyMissionSetData(set->DailyMissionSetType());
            }
        }
    } catch (const std::exception&) {
        // The provider ends the load; the manager keeps its state.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the daily-mission state");
    }
    return 0;
}
