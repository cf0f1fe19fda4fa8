/*
 * Describes ad units, what watching them grants, and the trace left by users who watched.
 * CurrencyReward is the smallest piece: StepReward bundles it with chest names, and AdUnitRewards,
 * hung on an AdUnit, holds both forms. AdUnitUserEntry repeats the unit's AdUnitId and Placement
 * and notes what the view was used for. LimitReward and ClaimedReward are both labelled by
 * RewardType. These are plain data: limits and dates are carried, not enforced. Several fields
 * share their type's name, which is why types are written out in full from the global scope.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/Platform.h"
#include "TGDataAccess/Models/RewardType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// 0 names no network.
enum class AdNetworkManager : int {
    // Starts at 1, so a value-initialised AdNetworkManager{} is 0 and matches no enumerator.
    AppLovin = 1,
};
// The names are listed a second time here, so a new enumerator has to be added in both places.
JSON_ENUM(AdNetworkManager, AppLovin)

enum class AdPlacementType : int {
    Banner = 0,
    Reward = 1,
    // The spelling is also the name given to JSON_ENUM below, so renaming it changes the text that
    // stands for this value in JSON.
    Intersitial = 2,
};
JSON_ENUM(AdPlacementType, Banner, Reward, Intersitial)

struct CurrencyReward {
    ::TGDataAccess::Models::CurrencyType CurrencyType{};
    ::Platform::Decimal Amount;
    bool IsCredit = false;

    // Fields are listed by hand: one left out of this list would not be part of the JSON form.
    JSON_RECORD(CurrencyReward, CurrencyType, Amount, IsCredit)
};

struct StepReward {
    // Optional, so a missing list can be told from an empty one; check it before iterating.
    std::optional<std::vector<::TGDataAccess::Models::CurrencyReward>> CurrencyRewards;
    std::optional<std::vector<std::string>> ChestNameRewards;

    JSON_RECORD(StepReward, CurrencyRewards, ChestNameRewards)
};

// What watching an ad grants.
struct AdUnitRewards {
    // These two flags have counterparts in AdUnitUserEntry, UsedForGameStart and
    // UsedForDoubleBonusWheel, which say what a particular view was spent on.
    bool GameStart = false;
    bool DoubleBonusWheel = false;
    std::optional<std::vector<::TGDataAccess::Models::CurrencyReward>> CurrencyRewards;
    std::optional<std::vector<std::string>> ChestNameRewards;
    // Each step is a bundle of its own with currencies and chests, apart from the flat lists
    // above.
    std::optional<std::vector<::TGDataAccess::Models::StepReward>> StepRewards;

    JSON_RECORD(AdUnitRewards, GameStart, DoubleBonusWheel, CurrencyRewards, ChestNameRewards, StepRewards)
};

// One ad unit of an ad network, with the placement it serves.
struct AdUnit : ::TGDataAccess::Models::BaseModelWithId {
    ::TGDataAccess::Models::AdNetworkManager AdNetworkManager{};
    ::Platform::NullableString AdUnitId;
    ::Platform::NullableString Placement;
    ::Platform::NullableRecord<::TGDataAccess::Models::AdUnitRewards> Rewards;
    // A newly built unit is inactive until this is set, while its platform and type start at Both
    // and Reward.
    bool IsActive = false;
    ::TGDataAccess::Models::Platform Platform = ::TGDataAccess::Models::Platform::Both;
    ::TGDataAccess::Models::AdPlacementType AdType = ::TGDataAccess::Models::AdPlacementType::Reward;
    std::int64_t DurationMinutes = 0;

    // Names the base as well, so that Id and the BaseModel fields belong to the record.
    JSON_RECORD_DERIVED(AdUnit, ::TGDataAccess::Models::BaseModelWithId, AdNetworkManager, AdUnitId,
                        Placement, Rewards, IsActive, Platform, AdType, DurationMinutes)
};

// The game a watched ad was used for; AdUnitUserEntry holds it as a nullable record.
struct AdUnitGameStart {
    ::Platform::NullableString GameRoomId;
    ::Platform::NullableString GameSettingsId;

    JSON_RECORD(AdUnitGameStart, GameRoomId, GameSettingsId)
};

// The transaction of the bonus wheel doubling a watched ad was used for, the sibling of
// AdUnitGameStart.
struct AdUnitRouletteDouble {
    ::Platform::NullableString TransactionId;

    JSON_RECORD(AdUnitRouletteDouble, TransactionId)
};

// One ad one user watched, and what it paid for.
struct AdUnitUserEntry {
    ::Platform::NullableString UserId;
    ::Platform::DateTime Created = ::Platform::DateTime::UtcNow();
    ::Platform::NullableString AdUnitId;
    ::Platform::NullableString Placement;
    // The flags and the two detail records below are set independently. Nothing here keeps them in
    // step, so code that sets a flag must fill in the matching record itself.
    bool UsedForGameStart = false;
    bool UsedForDoubleBonusWheel = false;
    ::Platform::NullableRecord<::TGDataAccess::Models::AdUnitGameStart> AdUnitGameStart;
    ::Platform::NullableRecord<::TGDataAccess::Models::AdUnitRouletteDouble> AdUnitRouletteDouble;

    JSON_RECORD(AdUnitUserEntry, UserId, Created, AdUnitId, Placement, UsedForGameStart,
                UsedForDoubleBonusWheel, AdUnitGameStart, AdUnitRouletteDouble)
};

// A reward limited to a number of claims, replenished on a date.
struct LimitReward {
    ::TGDataAccess::Models::RewardType RewardType = ::TGDataAccess::Models::RewardType::ShortTerm;
    // Without a value no date is set, which differs from a default DateTime; test before reading.
    std::optional<::Platform::DateTime> NextReplenishtDate;
    std::optional<::Platform::DateTime> LastReplenishtDate;
    // Starts at 0, so a fresh limit has no claims left until a number is put in.
    int Remaining = 0;
    ::Platform::NullableRecord<::TGDataAccess::Models::StepReward> StepReward;
    std::optional<::Platform::DateTime> AdUnitVersionDate;

    JSON_RECORD(LimitReward, RewardType, NextReplenishtDate, LastReplenishtDate, Remaining, StepReward,
                AdUnitVersionDate)
};

// The last claim of a reward.
struct ClaimedReward {
    ::TGDataAccess::Models::RewardType RewardType = ::TGDataAccess::Models::RewardType::ShortTerm;
    ::Platform::DateTime ClaimedTimeStamp;

    // ClaimedTimeStamp is not stamped with the clock on construction, unlike Created in
    // AdUnitUserEntry, so the code that records a claim must set it.
    JSON_RECORD(ClaimedReward, RewardType, ClaimedTimeStamp)
};

} // namespace TGDataAccess::Models
