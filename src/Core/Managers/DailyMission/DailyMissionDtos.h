#pragma once

#include "Core/Managers/Currency/BalancesDTO.h"
#include "Core/Managers/DailyMission/DailyMissionSetType.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's daily-mission state as the backend returns it, and the records the manager exchanges with
// its data provider. One DailyMissionSetData is shared by reference between the manager's state, the popup
// showing it and the bus messages carrying it: a change through one holder is seen by all.
namespace VIDazedize::DailyMission {

enum class DailyMissionType : int {
    Points = 1,
    FullBingo = 2,
    WinChest = 3,
    LeaderboardPosition = 4,
    UsePowerup = 5,
    DaubsCount = 6,
    GamesCount = 7,
    CashSum = 8,
    DiamondsSum = 9,
    PiecesPlacedCount = 101,
    RubiesSmashedCount = 102,
    TotalBreakCount = 103,
    LineBreakCount = 104,
    ColumnBreakCount = 105,
    BoxBreakCount = 106,
    LineColumnBreakCount = 107,
    SpecialBlockDestroyedCount = 108,
    WatchedAdCount = 201,
};
JSON_ENUM(DailyMissionType, Points, FullBingo, WinChest, LeaderboardPosition, UsePowerup, DaubsCount,
          GamesCount, CashSum, DiamondsSum, PiecesPlacedCount, RubiesSmashedCount, TotalBreakCount,
          LineBreakCount, ColumnBreakCount, BoxBreakCount, LineColumnBreakCount, SpecialBlockDestroyedCount,
          WatchedAdCount)

enum class DailyMissionChestType : int {
    ChestStandard = 0,
    ChestMajor = 1,
    ChestGrand = 2,
    ChestLuxury = 3,
};
JSON_ENUM(DailyMissionChestType, ChestStandard, ChestMajor, ChestGrand, ChestLuxury)

// Declared beside the records; nothing on the client reads it.
enum class ChestType : int {
    Standard = 0,
    Major = 1,
    Grand = 2,
    Luxury = 3,
};
JSON_ENUM(ChestType, Standard, Major, Grand, Luxury)

// A set type from its name or its number. With ignoreCase false the name must match letter for letter.
// A number is taken as it stands, member or not (the backend may know types this build does not).
bool TryParseDailyMissionSetType(std::string_view text, bool ignoreCase, DailyMissionSetType& result);
// The member's name, or the number for a value that is no member.
std::string DailyMissionSetTypeName(DailyMissionSetType type);

// A prize of a mission or of a whole set.
class DailyMissionSetWinnings {
public:
    Platform::Decimal Coins;
    Platform::Decimal TicketsMinor;
    Platform::Decimal TicketsMajor;
    int ChestCount = 0;
    DailyMissionChestType ChestType = DailyMissionChestType::ChestStandard;

    // Something is paid: coins, tickets or a chest.
    bool IsValid() const;

    JSON_FIELDS(DailyMissionSetWinnings, Coins, TicketsMinor, TicketsMajor, ChestCount, ChestType)
};

// One mission of a set.
class DailyMissionData {
public:
    std::optional<std::string> Id;
    std::optional<std::string> Title;
    std::optional<std::string> SubTitle;
    std::optional<std::string> TitleCompleted;
    std::optional<std::string> SubTitleCompleted;
    std::optional<std::string> Description;
    std::optional<std::string> Category;
    DailyMissionType Type = DailyMissionType::Points;
    bool Cumulative = false;
    bool Completed = false;
    bool Failed = false;
    // Absent: nothing to collect; false: collectable once completed; true: collected.
    std::optional<bool> Collected;
    Platform::Decimal Progress;
    Platform::Decimal Target;
    std::optional<DailyMissionSetWinnings> Winnings;
    Platform::DateTime StartDate;
    Platform::DateTime EndDate;

    // StartDate <= now < EndDate, by the device's UTC clock.
    bool IsActive() const;
    // Completed, not failed, Collected present and false, and valid winnings.
    bool IsClaimable() const;

    JSON_FIELDS(DailyMissionData, Id, Title, SubTitle, TitleCompleted, SubTitleCompleted, Description,
                Category, Type, Cumulative, Completed, Failed, Collected, Progress, Target, Winnings,
                StartDate, EndDate)
};

// One mission set. Missions form a ladder: a later target is not below an earlier one, and completing a
// mission implies every earlier one is complete.
class DailyMissionSetData : public Platform::Object {
public:
    std::optional<std::string> Id;
    Platform::DateTime StartDate;
    Platform::DateTime EndDate;
    bool Completed = false;
    bool Collected = false;
    // The set type's name as the server writes it; see DailyMissionSetType().
    std::optional<std::string> Type;
    std::optional<DailyMissionSetWinnings> Winnings;
    std::vector<DailyMissionData> Missions;
    int ShiftDaysAmountTest = 0;
    // The largest progress any message has applied to a mission of this set.
    Platform::Decimal LocalProgress;

    // Type read as a member name ignoring case, or as a number; All when missing or unknown.
    ::VIDazedize::DailyMission::DailyMissionSetType DailyMissionSetType() const;

    bool HasFailed() const;
    bool HasFailedOrNotCompleted() const;
    bool IsComplete() const;
    bool AreSubMissionsCollected() const;
    bool AreSubMissionsCollectedOrFailed() const;
    bool HasMissionToClaim() const;
    bool HasAnythingToClaim() const;
    // The running mission that ends first, or none.
    const DailyMissionData* GetActiveMissionData() const;
    // The first running mission's index; the last index when none runs (-1 for no missions).
    int GetActiveMissionDataIndex() const;

    JSON_FIELDS(DailyMissionSetData, Id, StartDate, EndDate, Completed, Collected, Type, Winnings, Missions,
                ShiftDaysAmountTest, LocalProgress)
};

// The whole state the backend returns for the player.
class DailyMissionState : public Platform::Object {
public:
    std::vector<std::shared_ptr<DailyMissionSetData>> ActiveDailyMissionSets;
    std::vector<std::shared_ptr<DailyMissionSetData>> PastUncollectedDailyMissionSets;

    // Running sets first, then ended uncollected ones; none when no set matches.
    std::shared_ptr<DailyMissionSetData> GetDailyMissionSetData(std::string_view dailyMissionSetId) const;
    std::shared_ptr<DailyMissionSetData>
    GetDailyMissionSetData(::VIDazedize::DailyMission::DailyMissionSetType dailyMissionSetType) const;

    JSON_FIELDS(DailyMissionState, ActiveDailyMissionSets, PastUncollectedDailyMissionSets)
};

// The answer of both claims: the player's balances after it.
class DailyMissionClaimPrizeResponseDto : public Platform::Object {
public:
    Managers::Currencies::BalancesDTO NewBalance;

    JSON_FIELDS(DailyMissionClaimPrizeResponseDto, NewBalance)
};

// The body of both claims; the member name is the backend's, in lower camel case.
class PostDailyMissionCollectDto {
public:
    std::string dailyMissionSetId;

    JSON_FIELDS(PostDailyMissionCollectDto, dailyMissionSetId)
};

class DailyMissionLoadStateDto {
public:
    std::function<void(std::shared_ptr<DailyMissionState>)> OnSuccess;
    std::function<void()> OnError;
};

class DailyMissionCollectDto {
public:
    // The id of the set to claim.
    std::string DailyMissionId;
    std::function<void(std::shared_ptr<DailyMissionClaimPrizeResponseDto>)> OnSuccess =
        [](std::shared_ptr<DailyMissionClaimPrizeResponseDto>) {};
    std::function<void()> OnError = [] {};
};

} // namespace VIDazedize::DailyMission
