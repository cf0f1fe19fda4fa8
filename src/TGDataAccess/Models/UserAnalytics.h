/*
 * Describes what is measured and logged about users: lifetime totals, deposits, game events, skill
 * changes, feedback and referrals. These are mostly plain data whose counts and sums are filled in
 * from outside; the one derived figure is the average withdrawal in UserAnalytics. Game events
 * come in two shapes, a timestamped entry per event and a report that holds a count for a day.
 * Optional dates mark steps that may not have happened yet.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/CurrencyType.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

enum class GamesEventType : int {
    // Being zero, this is what the EventType{} initialisers below produce, so a record whose event
    // type was never set reads as Any.
    Any = 0,
    Mm = 1,
    EndGame = 2,
};
JSON_ENUM(GamesEventType, Any, Mm, EndGame)

// A user's lifetime play and money statistics.
struct UserAnalytics {
    ::Platform::NullableString UserId;
    // Games are counted by table size (two players or more) and by kind of money (real, play or
    // freeroll), giving six separate counters. Winnings follow the same split, but entry fees are
    // split by kind of money only, so net results can be worked out per kind and not per table
    // size.
    int GamesTwoPlayerRealMoneyCount = 0;
    int GamesTwoPlayerPlayMoneyCount = 0;
    int GamesTwoPlayerFreerollCount = 0;
    int GamesMultiPlayerRealMoneyCount = 0;
    int GamesMultiPlayerPlayMoneyCount = 0;
    int GamesMultiPlayerFreerollCount = 0;
    ::Platform::Decimal EntryFeesRealMoney;
    ::Platform::Decimal EntryFeesPlayMoney;
    ::Platform::Decimal EntryFeesFreeroll;
    ::Platform::Decimal WinningsTwoPlayerRealMoney;
    ::Platform::Decimal WinningsTwoPlayerPlayMoney;
    ::Platform::Decimal WinningsTwoPlayerFreeroll;
    ::Platform::Decimal WinningsMultiPlayerRealMoney;
    ::Platform::Decimal WinningsMultiPlayerPlayMoney;
    ::Platform::Decimal WinningsMultiPlayerFreeroll;
    // Starts at zero together with TotalDepositsSum; no average is offered for deposits, so code
    // that divides has to check the count.
    int DepositsCount = 0;
    ::Platform::Decimal TotalDepositsSum;
    ::Platform::Decimal TotalBonusCashReceived;
    // The divisor in AverageWithdrawalAmount, with TotalWithdrawalsSum as the dividend, so the two
    // must change together. With 2 withdrawals totalling 60 the average is 30; adding a third of
    // 30 to the sum alone would give 45.
    int WithdrawalsCount = 0;
    ::Platform::Decimal TotalWithdrawalsSum;
    ::Platform::Decimal TotalBonusCashForfeited;
    ::Platform::Decimal TotalXPLvlRewardsSum;
    ::Platform::Decimal TotalRewardsSum;
    ::Platform::Decimal AverageWithdrawalAmount() const;

    // Lists stored members only; the average is a method and is registered through JSON_COMPUTED
    // after this list.
    JSON_RECORD(UserAnalytics, UserId, GamesTwoPlayerRealMoneyCount, GamesTwoPlayerPlayMoneyCount,
                GamesTwoPlayerFreerollCount, GamesMultiPlayerRealMoneyCount, GamesMultiPlayerPlayMoneyCount,
                GamesMultiPlayerFreerollCount, EntryFeesRealMoney, EntryFeesPlayMoney, EntryFeesFreeroll,
                WinningsTwoPlayerRealMoney, WinningsTwoPlayerPlayMoney, WinningsTwoPlayerFreeroll,
                WinningsMultiPlayerRealMoney, WinningsMultiPlayerPlayMoney, WinningsMultiPlayerFreeroll,
                DepositsCount, TotalDepositsSum, TotalBonusCashReceived, WithdrawalsCount,
                TotalWithdrawalsSum, TotalBonusCashForfeited, TotalXPLvlRewardsSum, TotalRewardsSum)
    JSON_COMPUTED(UserAnalytics, AverageWithdrawalAmount)
};

// One target amount, with the time something was sent for it.
struct UserDepositsTrackingEntry {
    ::Platform::Decimal TargetAmount;
    // Empty as long as no sending time is recorded.
    std::optional<::Platform::DateTime> DateSent;

    JSON_RECORD(UserDepositsTrackingEntry, TargetAmount, DateSent)
};

struct UserDepositsTracking : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    // A plain vector: a user without entries has an empty list, not an absent one.
    std::vector<::TGDataAccess::Models::UserDepositsTrackingEntry> Entries;

    JSON_RECORD_DERIVED(UserDepositsTracking, ::TGDataAccess::Models::BaseModelWithId, UserId, Entries)
};

// One count of games for a user, currency, event type and day.
struct UserGamesEventReport : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    ::TGDataAccess::Models::CurrencyType Currency{};
    ::TGDataAccess::Models::GamesEventType EventType{};
    // The count belongs to the combination of UserId, Currency, EventType and DayNumber. Currency
    // is a CurrencyType value here, not the balance record of that name in Transaction.h.
    int GamesCount = 0;
    int DayNumber = 0;

    JSON_RECORD_DERIVED(UserGamesEventReport, ::TGDataAccess::Models::BaseModelWithId, UserId, Currency,
                        EventType, GamesCount, DayNumber)
};

// One event with its own time, whereas UserGamesEventReport holds only a count and a day number.
struct UserGamesEventTrackingEntry {
    ::TGDataAccess::Models::CurrencyType Currency{};
    ::TGDataAccess::Models::GamesEventType EventType{};
    ::Platform::DateTime Created;

    JSON_RECORD(UserGamesEventTrackingEntry, Currency, EventType, Created)
};

struct UserGamesEventTracking : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    std::vector<::TGDataAccess::Models::UserGamesEventTrackingEntry> Entries;
    // Belongs to the whole record and not to single entries; empty means that no end of processing
    // is recorded.
    std::optional<::Platform::DateTime> EndProcessingDate;

    JSON_RECORD_DERIVED(UserGamesEventTracking, ::TGDataAccess::Models::BaseModelWithId, UserId, Entries,
                        EndProcessingDate)
};

struct UserMmq : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    // The session number and the three counts are stored side by side and none is derived from
    // another, so code that raises one has to decide about the rest.
    int UserSessionNumber = 0;
    int SessionCount = 0;
    int DailyCount = 0;
    int TotalCount = 0;
    ::Platform::DateTime Date;

    JSON_RECORD_DERIVED(UserMmq, ::TGDataAccess::Models::BaseModelWithId, UserId, UserSessionNumber,
                        SessionCount, DailyCount, TotalCount, Date)
};

// One change of a user's skill rating.
struct UserSkillUpgrade : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    ::Platform::DateTime UpgradeDate;
    // The list as a whole may be absent, but its elements are std::string and so cannot be null.
    std::optional<std::vector<std::string>> GameRoomIds;
    ::Platform::NullableString UpgradeData;
    // Both ratings are kept, so the change can be worked out from this record alone: 1000 to 985
    // is NewSkill - OldSkill = -15.
    int OldSkill = 0;
    int NewSkill = 0;

    JSON_RECORD_DERIVED(UserSkillUpgrade, ::TGDataAccess::Models::BaseModelWithId, UserId, UpgradeDate,
                        GameRoomIds, UpgradeData, OldSkill, NewSkill)
};

// Derives from BaseModel and declares its own Id, unlike the neighbouring records that derive from
// BaseModelWithId.
struct UserFeedback : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString Message;
    ::Platform::NullableString Version;
    ::Platform::NullableString UserId;

    JSON_RECORD_DERIVED(UserFeedback, ::TGDataAccess::Models::BaseModel, Id, Message, Version, UserId)
};

// The value is held as text whatever the setting is, so a reader that needs a number or a flag has
// to convert it and handle null.
struct UserSetting {
    ::Platform::NullableString SettingName;
    ::Platform::NullableString SettingValue;

    JSON_RECORD(UserSetting, SettingName, SettingValue)
};

// One part of a referral's reward. A referral holds a list of these, so it can pay out in several
// currencies at once.
struct FriendReferralReward {
    ::TGDataAccess::Models::CurrencyType CurrencyType{};
    // Tells credit from ordinary balance within the same currency, so Amount cannot be interpreted
    // by CurrencyType alone.
    bool IsCredit = false;
    ::Platform::Decimal Amount;

    JSON_RECORD(FriendReferralReward, CurrencyType, IsCredit, Amount)
};

// One referral between two users.
struct UserFriendship : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString InviterUserId;
    ::Platform::NullableString InviteeUserId;
    // Awarding and claiming are separate steps. A reward that was given but not yet collected has
    // this date set and ClaimedDate empty.
    std::optional<::Platform::DateTime> AwardedDate;
    std::optional<::Platform::DateTime> ClaimedDate;
    std::vector<::TGDataAccess::Models::FriendReferralReward> Rewards;

    JSON_RECORD_DERIVED(UserFriendship, ::TGDataAccess::Models::BaseModelWithId, InviterUserId, InviteeUserId,
                        AwardedDate, ClaimedDate, Rewards)
};

} // namespace TGDataAccess::Models
