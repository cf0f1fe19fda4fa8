/*
 * Answers questions about daily missions from the fields the backend filled in: what is running,
 * what can still be claimed, and which set matches an id or type. The answers are worked out anew
 * on each call, and nothing here changes a record. Set-level checks build on the mission-level
 * ones, and the look-up by type goes through the parser for set type names. The time checks depend
 * on the device's UTC clock, so an answer can change between two calls with the same data.
 */
#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace VIDazedize::DailyMission {

namespace {

// Read in both directions, by the parser and by DailyMissionSetTypeName. Keep the array size equal
// to the number of rows: a larger size would add entries with an empty name and the number 0.
constexpr std::array<std::pair<std::string_view, DailyMissionSetType>, 10> SetTypeNames{{
    {"All", DailyMissionSetType::All},
    {"Normal", DailyMissionSetType::Normal},
    {"SuperSquare", DailyMissionSetType::SuperSquare},
    {"SuperLine", DailyMissionSetType::SuperLine},
    {"PickAndMix", DailyMissionSetType::PickAndMix},
    {"HatTrick", DailyMissionSetType::HatTrick},
    {"RubyRumble", DailyMissionSetType::RubyRumble},
    {"Superstar", DailyMissionSetType::Superstar},
    {"VideoQuest", DailyMissionSetType::VideoQuest},
    {"DediroVuruzivav", DailyMissionSetType::DediroVuruzivav},
}};

// The end is exclusive, so when one mission ends at 12:00 and the next starts at 12:00, only the
// second runs at that instant.
bool Running(const Platform::DateTime& start, const Platform::DateTime& end, const Platform::DateTime& now) {
    return start <= now && now < end;
}

} // namespace

// On failure result is left untouched, so a caller's default survives.
bool TryParseDailyMissionSetType(std::string_view text, bool ignoreCase, DailyMissionSetType& result) {
    text = Platform::Text::Trim(text);
    if (text.empty()) {
        return false;
    }
    const char first = text.front();
    // The cast matters because isdigit is undefined for negative char values, which non-ASCII
    // bytes can give.
    if (std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+') {
        // from_chars reads a minus sign but not a plus, so the plus is cut off first: "+5" is
        // parsed as "5".
        std::string_view digits = first == '+' ? text.substr(1) : text;
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole text must be used up and must fit an int: "12abc" stops at the "a" and is
        // refused, as is 99999999999.
        if (error != std::errc() || end != digits.data() + digits.size()) {
            return false;
        }
        result = static_cast<DailyMissionSetType>(value);
        return true;
    }
    for (const auto& [name, type] : SetTypeNames) {
        if (ignoreCase ? Platform::Text::EqualsIgnoreCase(name, text) : name == text) {
            result = type;
            return true;
        }
    }
    return false;
}

std::string DailyMissionSetTypeName(DailyMissionSetType type) {
    for (const auto& [name, member] : SetTypeNames) {
        if (member == type) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<int>(type));
}

// One amount above zero is enough; ChestType plays no part.
bool DailyMissionSetWinnings::IsValid() const {
    return Coins > Platform::Decimal::Zero || TicketsMajor > Platform::Decimal::Zero ||
           TicketsMinor > Platform::Decimal::Zero || ChestCount > 0;
}

bool DailyMissionData::IsActive() const {
    return Running(StartDate, EndDate, Platform::DateTime::UtcNow());
}

// The has_value test must come before the dereference, which is undefined on an empty optional.
// The dates are not looked at, so a mission that has ended can still be claimed.
bool DailyMissionData::IsClaimable() const {
    return Completed && !Failed && Collected.has_value() && !*Collected && Winnings && Winnings->IsValid();
}

// Inside the class the plain name means this method, so the type is written with its full scope. A
// number without a row in the table is returned as it is, not turned into All.
DailyMissionSetType DailyMissionSetData::DailyMissionSetType() const {
    ::VIDazedize::DailyMission::DailyMissionSetType parsed = DailyMissionSetType::All;
    if (!Type || !TryParseDailyMissionSetType(*Type, true, parsed)) {
        return DailyMissionSetType::All;
    }
    return parsed;
}

bool DailyMissionSetData::HasFailed() const {
    return std::any_of(Missions.begin(), Missions.end(), [](const DailyMissionData& m) { return m.Failed; });
}

// Not the opposite of IsComplete: a mission both completed and failed makes both true. With no
// missions this is false.
bool DailyMissionSetData::HasFailedOrNotCompleted() const {
    return std::any_of(Missions.begin(), Missions.end(),
                       [](const DailyMissionData& m) { return m.Failed || !m.Completed; });
}

// Looks at the missions, not at the set's own Completed flag, and is true for a set without
// missions.
bool DailyMissionSetData::IsComplete() const {
    return std::all_of(Missions.begin(), Missions.end(),
                       [](const DailyMissionData& m) { return m.Completed; });
}

// An absent Collected counts as not collected, so one such mission makes the result false.
bool DailyMissionSetData::AreSubMissionsCollected() const {
    return std::all_of(Missions.begin(), Missions.end(),
                       [](const DailyMissionData& m) { return m.Collected.value_or(false); });
}

// A failed mission counts as settled: one collected and one failed, uncollected mission give true
// here but false in AreSubMissionsCollected.
bool DailyMissionSetData::AreSubMissionsCollectedOrFailed() const {
    return std::all_of(Missions.begin(), Missions.end(),
                       [](const DailyMissionData& m) { return m.Collected.value_or(false) || m.Failed; });
}

bool DailyMissionSetData::HasMissionToClaim() const {
    return std::any_of(Missions.begin(), Missions.end(),
                       [](const DailyMissionData& m) { return m.IsClaimable(); });
}

// The set's own prize and the mission prizes count separately, so either one is enough.
bool DailyMissionSetData::HasAnythingToClaim() const {
    return (Completed && !Collected && Winnings && Winnings->IsValid()) || HasMissionToClaim();
}

// The clock is read once, so all missions are judged at the same instant. The result points into
// Missions and is invalid once that vector reallocates or the set is destroyed.
const DailyMissionData* DailyMissionSetData::GetActiveMissionData() const {
    const auto now = Platform::DateTime::UtcNow();
    const DailyMissionData* earliest = nullptr;
    for (const auto& mission : Missions) {
        // The strict comparison keeps the earlier entry when two missions end together.
        if (Running(mission.StartDate, mission.EndDate, now) &&
            (!earliest || mission.EndDate < earliest->EndDate)) {
            earliest = &mission;
        }
    }
    return earliest;
}

// Goes by list order, not end time, so it can differ from GetActiveMissionData: if missions 0 and
// 1 both run and end at 18:00 and 12:00, this gives 0 while the other picks mission 1.
int DailyMissionSetData::GetActiveMissionDataIndex() const {
    const auto now = Platform::DateTime::UtcNow();
    for (size_t i = 0; i < Missions.size(); ++i) {
        if (Running(Missions[i].StartDate, Missions[i].EndDate, now)) {
            return static_cast<int>(i);
        }
    }
    // The size is made an int before the subtraction, so an empty list gives -1 instead of
    // wrapping round.
    return static_cast<int>(Missions.size()) - 1;
}

// Null entries and sets without an id are skipped, and the id must match exactly. The set returned
// is the state's own object, not a copy.
std::shared_ptr<DailyMissionSetData>
DailyMissionState::GetDailyMissionSetData(std::string_view dailyMissionSetId) const {
    for (const auto* list : {&ActiveDailyMissionSets, &PastUncollectedDailyMissionSets}) {
        for (const auto& set : *list) {
            if (set && set->Id && *set->Id == dailyMissionSetId) {
                return set;
            }
        }
    }
    return nullptr;
}

// All is no wildcard here: it finds the first set whose type reads as All, which includes a set
// with a missing or unknown Type.
std::shared_ptr<DailyMissionSetData> DailyMissionState::GetDailyMissionSetData(
    ::VIDazedize::DailyMission::DailyMissionSetType dailyMissionSetType) const {
    for (const auto* list : {&ActiveDailyMissionSets, &PastUncollectedDailyMissionSets}) {
        for (const auto& set : *list) {
            if (set && set->DailyMissionSetType() == dailyMissionSetType) {
                return set;
            }
        }
    }
    return nullptr;
}

} // namespace VIDazedize::DailyMission
