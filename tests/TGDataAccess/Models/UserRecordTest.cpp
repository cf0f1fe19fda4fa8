/*
 * Pins how the User record behaves when it is new, when it is read from JSON and when it is
 * written back. The tests build a user directly or from a short JSON text, check single fields,
 * and then search the written text or compare its member names. Two rules run through them: a null
 * or absent member leaves the default in place, and the experience percentage is worked out from
 * three other fields, so it is written but never taken from the input. The flags and the
 * matchmaking update are checked for their own member names.
 */
#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/DTOs/UserInfoDTO.h"
#include "TGDataAccess/Models/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::Decimal;
using Platform::JsonSerializer;
using Platform::JsonValue;
namespace M = TGDataAccess::Models;

TEST(UserRecordTest, ANewUserHasTheBackendsDefaults) {
    M::User user;
    EXPECT_EQ(1000, user.SkillPoints);
    EXPECT_EQ(1, user.ExperienceLevel);
    EXPECT_EQ(1, user.LastXPRewardsLevelReceived);
    EXPECT_EQ(21, user.CurrentLevelUpperXPThreshold);
    EXPECT_EQ(1, user.MapLevel);
    EXPECT_EQ("paris", user.StartTheme);
    EXPECT_TRUE(user.BeatTheHouseConfigs.empty());
    // Absence takes three forms in this record: a plain list is empty, an optional list has no
    // value, and a nested record is a null pointer.
    EXPECT_FALSE(user.PaymentMethods.has_value());
    EXPECT_EQ(nullptr, user.Balance);
    EXPECT_EQ(M::GamePlayerType::User, user.Type);
    // A new user has no experience and the first threshold is 21, so the progress is 0 of 21.
    EXPECT_EQ(Decimal(0), user.XPLevelPercentage());
    EXPECT_EQ("FTUE", M::UserAppStartupFlags{}.FTUEPathAssetKey);
    EXPECT_EQ(M::UserAppStartupChecklist::NewUser, M::UserAppStartupFlags{}.CurrrentStatus);
    // This checks the space set aside, not the number of entries. The test allows more than 10
    // because a vector may reserve more than it was asked for.
    EXPECT_GE(M::UserForm{}.Form.capacity(), 10u);
}

// The result is (experience - previous) / (current - previous) * 100, rounded to two decimals. For
// 7 between 0 and 21 that is 33.33.
TEST(UserRecordTest, XPLevelPercentageIsTheProgressThroughTheLevelRoundedAwayFromZero) {
    struct Case {
        long long experience, previous, current;
        const char* expected;
    };
    // 1 of 32 is exactly 3.125, which tells the rounding modes apart: away from zero gives 3.13,
    // to even would give 3.12. Values outside the level are not clamped, hence -100 and 150. Equal
    // thresholds give 0 and not a division by zero.
    const Case cases[] = {
        {7, 0, 21, "33.33"}, {1, 0, 32, "3.13"}, {0, 10, 20, "-100"},
        {5, 7, 7, "0"},      {30, 0, 20, "150"}, {0, 0, 21, "0"},
    };
    for (const auto& c : cases) {
        M::User user;
        user.ExperiencePoints = c.experience;
        user.PreviousLevelUpperXPThreshold = c.previous;
        user.CurrentLevelUpperXPThreshold = c.current;
        EXPECT_EQ(Decimal::Parse(c.expected), user.XPLevelPercentage()) << c.experience << " " << c.previous;
    }
}

TEST(UserRecordTest, AbsentOrNullMembersKeepTheDefaultsAndTheComputedMemberIsNotReadBack) {
    // The 77 sent for the percentage disagrees with the 7 experience points on purpose, so that
    // reading it back would show up below.
    const auto user = JsonSerializer::Deserialize<M::User>(
        R"({"Id":"u1","SkillPoints":null,"StartTheme":null,"BeatTheHouseConfigs":null,"XPLevelPercentage":77,"ExperiencePoints":7})");
    EXPECT_EQ(1000, user.SkillPoints);
    EXPECT_EQ("paris", user.StartTheme);
    EXPECT_TRUE(user.BeatTheHouseConfigs.empty());
    // The thresholds keep their defaults of 0 and 21, so 7 points give 33.33 and the 77 is
    // ignored.
    EXPECT_EQ(Decimal::Parse("33.33"), user.XPLevelPercentage());
    const auto replaced = JsonSerializer::Deserialize<M::User>(
        R"({"BeatTheHouseConfigs":[{"GameSettingId":"g1"},{"GameSettingId":"g2"}]})");
    ASSERT_EQ(2u, replaced.BeatTheHouseConfigs.size());
    EXPECT_EQ("g2", replaced.BeatTheHouseConfigs[1].GameSettingId);
    // The computed member is still written, as a bare number with its two decimals and without
    // quotes.
    EXPECT_NE(std::string::npos, JsonSerializer::Serialize(user).find("\"XPLevelPercentage\":33.33"));
}

// Text that may be null: a new user's texts are null but for their defaults, and null stays apart from "".
TEST(UserRecordTest, TextsAreNullUntilGivenAndANullTextStaysNull) {
    const auto fresh = JsonSerializer::Serialize(M::User());
    // The first fragment spans three neighbouring members, so it fixes their order as well as
    // their nulls.
    for (const char* member : {R"("Id":null,"UserName":null,"PublicId":null)", R"("Email":null)",
                               R"("StartTheme":"paris")", R"("ZendeskId":null)", R"("ReferralCode":null)"}) {
        EXPECT_NE(std::string::npos, fresh.find(member)) << member;
    }
    // Covers each form a text can arrive in: empty, null, given, and null for a member that has a
    // default. AppStartupChecklist is sent as an empty object, to see a nested record fill in its
    // own defaults.
    const auto user = JsonSerializer::Deserialize<M::User>(
        R"({"Id":"","UserName":null,"PublicId":"p1","StartTheme":null,"AppStartupChecklist":{},)"
        R"("TrackingIdentifiers":{"IDFA":null,"IDFV":""}})");
    EXPECT_FALSE(user.Id.IsNull());
    EXPECT_TRUE(user.UserName.IsNull());
    // Null leaves a default in place, and here the default is a text. UserName above stays null
    // only because its default is null.
    EXPECT_EQ("paris", user.StartTheme);
    // The empty object creates the flags record, whose own default path then applies. Leaving the
    // member out would not exercise that.
    EXPECT_EQ("FTUE", user.AppStartupChecklist->FTUEPathAssetKey);
    EXPECT_TRUE(user.TrackingIdentifiers->IDFA.IsNull());
    const auto written = JsonSerializer::Serialize(user);
    EXPECT_NE(std::string::npos, written.find(R"("Id":"","UserName":null,"PublicId":"p1")"));
    // AppsFlyerId was not sent but is written as null, so members without a value are not dropped
    // from the text.
    EXPECT_NE(std::string::npos, written.find(R"({"IDFA":null,"IDFV":"","AppsFlyerId":null})"));
}

// The member names of the record, exactly as the backend writes them.
TEST(UserRecordTest, WritesEveryMemberUnderTheBackendsName) {
    // The order counts as well as the spelling, because the list is compared position by position.
    // A member added to the record needs its name here at the place where it is written; the
    // computed percentage comes last.
    const std::vector<std::string> names{"SchemeVer",
                                         "Created",
                                         "LastUpdated",
                                         "IsDeleted",
                                         "Id",
                                         "UserName",
                                         "PublicId",
                                         "FirstName",
                                         "LastName",
                                         "Gender",
                                         "Email",
                                         "IsEmailVerified",
                                         "Phone",
                                         "IsPhoneVerified",
                                         "DOB",
                                         "Age",
                                         "SkillPoints",
                                         "Matchmaking",
                                         "ExperiencePoints",
                                         "ExperienceLevel",
                                         "LastXPRewardsLevelReceived",
                                         "PreviousLevelUpperXPThreshold",
                                         "CurrentLevelUpperXPThreshold",
                                         "MapLevel",
                                         "StartTheme",
                                         "Ltv",
                                         "DayVisitsCount",
                                         "SessionsCount",
                                         "Form",
                                         "Balance",
                                         "HasPendingWithdrawals",
                                         "Avatar",
                                         "AvatarFrame",
                                         "PlayFabId",
                                         "MasterPlayfabId",
                                         "OneSignalID",
                                         "ZendeskId",
                                         "LastActive",
                                         "LastPushSent",
                                         "PaymentMethods",
                                         "RecentTransactions",
                                         "Rewards",
                                         "Devices",
                                         "AppStartupChecklist",
                                         "Region",
                                         "TrackingIdentifiers",
                                         "RookieStatus",
                                         "AutoFillId",
                                         "CurrentVersion",
                                         "Type",
                                         "StarterOfferClaimCount",
                                         "AccessInfo",
                                         "WasReferred",
                                         "ReferralCode",
                                         "FriendsReferredCount",
                                         "BeatTheHouseConfig",
                                         "BeatTheHouseConfigs",
                                         "UserTrackedLastActions",
                                         "XPLevelPercentage"};
    // A new user is enough to see the names, since members with null values are written too.
    const auto json = JsonValue::Parse(JsonSerializer::Serialize(M::User()));
    std::vector<std::string> written;
    for (const auto& member : json.Members()) {
        written.push_back(member.name);
    }
    // Comparing whole lists catches a missing, extra, renamed or moved member, which searching for
    // single names would not.
    EXPECT_EQ(names, written);
}

TEST(UserRecordTest, TheProjectionsAndFlagsKeepTheirOwnSpellings) {
    // The odd spellings in this text are the names the record reads. Under a corrected spelling
    // the value would count as an unknown member and the field would keep its default.
    const auto flags = JsonSerializer::Deserialize<M::UserAppStartupFlags>(
        R"({"CurrrentStatus":2,"LastComletedFTUECategory":4,"FTUEPathAssetKey":null})");
    EXPECT_EQ(M::UserAppStartupChecklist::CompletedFirstSetup, flags.CurrrentStatus);
    EXPECT_EQ(4, flags.LastComletedFTUECategory);
    EXPECT_EQ("FTUE", flags.FTUEPathAssetKey);
    const auto update = JsonSerializer::Deserialize<TGDataAccess::DTOs::UserMatchmakingUpdateDto>(
        R"({"UserId":"u","GameResult":2,"DepositSum":1.50})");
    EXPECT_EQ(TGDataAccess::DTOs::GameResult::InMoney, update.GameResult);
    // The trailing zero of 1.50 survives because the decimal keeps its scale. A comparison by
    // value could not tell it from 1.5.
    EXPECT_EQ("1.50", update.DepositSum->ToString());
    // A sum that was not sent has no value, which is different from a sum of zero.
    EXPECT_FALSE(update.WithdrawalSum.has_value());
}

} // namespace
