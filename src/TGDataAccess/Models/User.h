/*
 * Gathers what the backend keeps about a player into one User record, built from smaller records
 * for matchmaking, form, startup progress, access and tracking. Most of these parts are nullable,
 * so an absent part differs from one that holds default values. The XP fields feed
 * XPLevelPercentage, which is computed on each call and not stored. Money types come from
 * Transaction.h, and places and devices from UserDevice.h.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "Platform/Runtime/Version.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/BeatTheHouseDailyConfig.h"
#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/GamePlayerType.h"
#include "TGDataAccess/Models/PaymentMethod.h"
#include "TGDataAccess/Models/Transaction.h"
#include "TGDataAccess/Models/UserDevice.h"
#include "TGDataAccess/Models/UserRewards.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// Not the framework's checklist: the numbers mean other steps there.
enum class UserAppStartupChecklist : int {
    // The starting value of UserAppStartupFlags::CurrrentStatus, so a record that was never
    // updated describes a new user.
    NewUser = 0,
    AcceptedTermsAgreement = 1,
    CompletedFirstSetup = 2,
};
JSON_ENUM(UserAppStartupChecklist, NewUser, AcceptedTermsAgreement, CompletedFirstSetup)

struct PlayerSkillPoints {
    ::Platform::NullableString UserId;
    int LeaderboardPosition = 0;
    // Skill and matchmaking points are stored apart, and no code here derives one from the other.
    int SkillPoints = 0;
    int MatchmakingPoints = 0;

    JSON_RECORD(PlayerSkillPoints, UserId, LeaderboardPosition, SkillPoints, MatchmakingPoints)
};

// A finished game room as kept in a player's history, with the money won and paid in the currency
// named by CurrencyType.
struct GameRoomHistoryDto {
    ::Platform::NullableString Id;
    ::Platform::NullableString GameSettingsId;
    // An absent list and an empty list are two different states, so test the optional before going
    // through the players.
    std::optional<std::vector<::TGDataAccess::Models::PlayerSkillPoints>> PlayersLeaderboard;
    int NumberOfPlayers = 0;
    ::Platform::Decimal Winnings;
    ::Platform::Decimal EntryCost;
    ::TGDataAccess::Models::CurrencyType CurrencyType{};

    // CurrencyType{} above starts as the enum's zero value, whereas Currency and Transaction name
    // RealMoney as their default. Set it explicitly when building a record by hand.
    JSON_RECORD(GameRoomHistoryDto, Id, GameSettingsId, PlayersLeaderboard, NumberOfPlayers, Winnings,
                EntryCost, CurrencyType)
};

// Holds the lifetime results and money totals of one player, next to two separate game histories.
struct UserMatchmaking {
    int MatchmakingPoints = 0;
    int LifetimeWins = 0;
    int LifetimeInMoney = 0;
    int LifetimeLosses = 0;
    ::Platform::DateTime LastGameEndDate;
    ::Platform::Decimal TotalDepositsSum;
    // Each sum is stored beside its count and both start at zero, so code that works out an
    // average has to handle a count of 0 first.
    int TotalDepositsCount = 0;
    ::Platform::Decimal TotalWithdrawalsSum;
    int TotalWithdrawalsCount = 0;
    // Real-money and diamond games are kept in separate lists, and either can be absent on its
    // own.
    std::optional<std::vector<::TGDataAccess::Models::GameRoomHistoryDto>> RealMoneyGameHistory;
    std::optional<std::vector<::TGDataAccess::Models::GameRoomHistoryDto>> DiamondsGameHistory;

    JSON_RECORD(UserMatchmaking, MatchmakingPoints, LifetimeWins, LifetimeInMoney, LifetimeLosses,
                LastGameEndDate, TotalDepositsSum, TotalDepositsCount, TotalWithdrawalsSum,
                TotalWithdrawalsCount, RealMoneyGameHistory, DiamondsGameHistory)
};

// Two groups of three flags, one per currency: the first for IsRookie and the second for
// IsRookieGroupGame. The flags are independent, and a default record marks the player as a rookie
// in none of them.
struct RookieStatus {
    bool IsRookieCoins = false;
    bool IsRookieDiamonds = false;
    bool IsRookieRealMoney = false;
    bool IsRookieGroupGameCoins = false;
    bool IsRookieGroupGameDiamonds = false;
    bool IsRookieGroupGameRealMoney = false;

    JSON_RECORD(RookieStatus, IsRookieCoins, IsRookieDiamonds, IsRookieRealMoney, IsRookieGroupGameCoins,
                IsRookieGroupGameDiamonds, IsRookieGroupGameRealMoney)
};

// The place and the versions seen when a user connects. Each part is nullable, so one can be
// missing while the others are known.
struct UserAccessInfo {
    ::Platform::NullableRecord<::TGDataAccess::Models::GeoData> GeoData;
    ::Platform::NullableString AppVersion;
    ::Platform::NullableString DeviceVersion;
    ::Platform::NullableString OSVersion;

    JSON_RECORD(UserAccessInfo, GeoData, AppVersion, DeviceVersion, OSVersion)
};

struct UserTrackedLastActions {
    // Empty means that no time is recorded. UserMatchmaking::LastGameEndDate is a plain DateTime
    // and has no such state.
    std::optional<::Platform::DateTime> LastDepositDateTime;
    std::optional<::Platform::DateTime> LastSessionStartDateTime;
    std::optional<::Platform::DateTime> LastAFLoginReportDateTime;

    JSON_RECORD(UserTrackedLastActions, LastDepositDateTime, LastSessionStartDateTime,
                LastAFLoginReportDateTime)
};

// Recent results and streaks; room for 10 results.
struct UserForm {
    // The 10 is reserved capacity, not a limit: an eleventh push_back grows the vector, and no
    // code here drops old results. Code that wants a window of 10 has to trim the list itself.
    std::vector<int> Form;
    // The streaks are stored, not computed from Form, so whoever adds a result has to update them
    // as well.
    int WinStreak = 0;
    int LossStreak = 0;

    UserForm();

    JSON_RECORD(UserForm, Form, WinStreak, LossStreak)
};

// Startup progress is held twice over, as one status value and as separate flags. No method links
// them: setting CurrrentStatus to AcceptedTermsAgreement leaves HasAcceptedTermsAgreement
// unchanged.
struct UserAppStartupFlags {
    ::TGDataAccess::Models::UserAppStartupChecklist CurrrentStatus =
        ::TGDataAccess::Models::UserAppStartupChecklist::NewUser;
    bool HasAcceptedTermsAgreement = false;
    bool HasFirstAccountSetup = false;
    bool HasAcceptedDataTracking = false;
    bool HasAcceptedPushNotifs = false;
    int LastComletedFTUECategory = 0;
    bool HasFinishedFTUE = false;
    ::Platform::NullableString FTUEPathAssetKey = "FTUE";

    // FTUEPathAssetKey starts as "FTUE" and not as null, so a new record already names a path.
    JSON_RECORD(UserAppStartupFlags, CurrrentStatus, HasAcceptedTermsAgreement, HasFirstAccountSetup,
                HasAcceptedDataTracking, HasAcceptedPushNotifs, LastComletedFTUECategory, HasFinishedFTUE,
                FTUEPathAssetKey)
};

// The three identifiers are nullable one by one; having one says nothing about the others.
struct UserTrackingIdentifiers {
    ::Platform::NullableString IDFA;
    ::Platform::NullableString IDFV;
    ::Platform::NullableString AppsFlyerId;

    JSON_RECORD(UserTrackingIdentifiers, IDFA, IDFV, AppsFlyerId)
};

// The backend's full record of one player.
struct User : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString UserName;
    ::Platform::NullableString PublicId;
    ::Platform::NullableString FirstName;
    ::Platform::NullableString LastName;
    ::Platform::NullableString Gender;
    ::Platform::NullableString Email;
    // Separate from Email, so code that replaces the address has to decide about this flag too.
    // The same holds for Phone and IsPhoneVerified.
    bool IsEmailVerified = false;
    ::Platform::NullableString Phone;
    bool IsPhoneVerified = false;
    ::Platform::DateTime DOB;
    // Stored beside DOB and not computed from it, so the number does not advance by itself.
    int Age = 0;
    // A new player starts at 1000 here, while the points in UserMatchmaking start at 0.
    int SkillPoints = 1000;
    ::Platform::NullableRecord<::TGDataAccess::Models::UserMatchmaking> Matchmaking;
    // 64 bits wide like the two thresholds, which lets XPLevelPercentage subtract them without
    // narrowing.
    std::int64_t ExperiencePoints = 0;
    int ExperienceLevel = 1;
    // Starts equal to ExperienceLevel, so a new player begins with no gap between the level
    // reached and the level last rewarded.
    int LastXPRewardsLevelReceived = 1;
    // The lower end of the current level's XP range; CurrentLevelUpperXPThreshold is the upper
    // end. Change both together on a level change, or XPLevelPercentage measures against the wrong
    // range.
    std::int64_t PreviousLevelUpperXPThreshold = 0;
    // With the defaults, level 1 runs from 0 to 21, so 7 points give 33.33 percent. If both
    // thresholds are equal, the percentage is 0.
    std::int64_t CurrentLevelUpperXPThreshold = 21;
    int MapLevel = 1;
    ::Platform::NullableString StartTheme = "paris";
    ::Platform::Decimal Ltv;
    int DayVisitsCount = 0;
    int SessionsCount = 0;
    ::Platform::NullableRecord<::TGDataAccess::Models::UserForm> Form;
    ::Platform::NullableRecord<::TGDataAccess::Models::Balance> Balance;
    bool HasPendingWithdrawals = false;
    int Avatar = 0;
    int AvatarFrame = 0;
    ::Platform::NullableString PlayFabId;
    ::Platform::NullableString MasterPlayfabId;
    ::Platform::NullableString OneSignalID;
    ::Platform::NullableString ZendeskId;
    // Empty when there is no recorded time, which a plain DateTime could not express.
    std::optional<::Platform::DateTime> LastActive;
    std::optional<::Platform::DateTime> LastPushSent;
    // Absent differs from empty for this list, RecentTransactions and Devices, so each optional
    // has to be tested before use.
    std::optional<std::vector<::TGDataAccess::Models::PaymentMethod>> PaymentMethods;
    std::optional<std::vector<::TGDataAccess::Models::Transaction>> RecentTransactions;
    ::Platform::NullableRecord<::TGDataAccess::Models::UserRewards> Rewards;
    std::optional<std::vector<::TGDataAccess::Models::UserDevice>> Devices;
    ::Platform::NullableRecord<::TGDataAccess::Models::UserAppStartupFlags> AppStartupChecklist;
    ::Platform::NullableString Region;
    ::Platform::NullableRecord<::TGDataAccess::Models::UserTrackingIdentifiers> TrackingIdentifiers;
    ::Platform::NullableRecord<::TGDataAccess::Models::RookieStatus> RookieStatus;
    // Optional because 0 could otherwise not be told apart from having no id.
    std::optional<int> AutoFillId;
    std::optional<::Platform::Version> CurrentVersion;
    ::TGDataAccess::Models::GamePlayerType Type = ::TGDataAccess::Models::GamePlayerType::User;
    int StarterOfferClaimCount = 0;
    ::Platform::NullableRecord<::TGDataAccess::Models::UserAccessInfo> AccessInfo;
    bool WasReferred = false;
    ::Platform::NullableString ReferralCode;
    int FriendsReferredCount = 0;
    ::Platform::NullableRecord<::TGDataAccess::Models::UserBeatTheHouseConfig> BeatTheHouseConfig;
    // A plain vector, so it can be empty but never absent. It is stored apart from the single
    // BeatTheHouseConfig above, and no code here copies one into the other.
    std::vector<::TGDataAccess::Models::UserBeatTheHouseConfig> BeatTheHouseConfigs;
    ::Platform::NullableRecord<::TGDataAccess::Models::UserTrackedLastActions> UserTrackedLastActions;
    ::Platform::Decimal XPLevelPercentage() const;
    // Goes with JSON_DEFINE_COPIES(User) in User.cpp.
    JSON_COPIES(User)

    JSON_RECORD_DERIVED(User, ::TGDataAccess::Models::BaseModel, Id, UserName, PublicId, FirstName, LastName,
                        Gender, Email, IsEmailVerified, Phone, IsPhoneVerified, DOB, Age, SkillPoints,
                        Matchmaking, ExperiencePoints, ExperienceLevel, LastXPRewardsLevelReceived,
                        PreviousLevelUpperXPThreshold, CurrentLevelUpperXPThreshold, MapLevel, StartTheme,
                        Ltv, DayVisitsCount, SessionsCount, Form, Balance, HasPendingWithdrawals, Avatar,
                        AvatarFrame, PlayFabId, MasterPlayfabId, OneSignalID, ZendeskId, LastActive,
                        LastPushSent, PaymentMethods, RecentTransactions, Rewards, Devices,
                        AppStartupChecklist, Region, TrackingIdentifiers, RookieStatus, AutoFillId,
                        CurrentVersion, Type, StarterOfferClaimCount, AccessInfo, WasReferred, ReferralCode,
                        FriendsReferredCount, BeatTheHouseConfig, BeatTheHouseConfigs, UserTrackedLastActions)
    JSON_COMPUTED(User, XPLevelPercentage)
};

} // namespace TGDataAccess::Models
