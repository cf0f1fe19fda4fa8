/*
 * Builds a large opponents answer for tests out of one template record. OpponentsJson copies the
 * template for each opponent, fills the four placeholders, and joins the copies into a JSON array.
 * The template alone is not valid JSON, since the placeholders for avatar and frame stand without
 * quotes where numbers belong, so it has to pass through OpponentsJson before it is parsed.
 * Everything outside the placeholders, such as the game, transaction and device ids, is the same
 * in every record.
 */
#pragma once

#include <string>

namespace TGDataAccessTests {

// One user record as the backend's opponents endpoint writes it, with every member present. The id, name,
// avatar and frame are placeholders that OpponentsJson fills per opponent.
inline const char* const FullUserJson = R"({
  "SchemeVer": 2, "Created": "2024-11-02T08:15:30.1234567Z", "LastUpdated": "2025-01-03T10:00:00Z",
  "IsDeleted": false, "Id": "@ID@", "UserName": "@NAME@", "PublicId": "P-@ID@", "FirstName": "Ada",
  "LastName": "Byron", "Gender": null, "Email": "ada@example.com", "IsEmailVerified": true, "Phone": "+441234",
  "IsPhoneVerified": false, "DOB": "1990-12-10T00:00:00Z", "Age": 34, "SkillPoints": 1250,
  "Matchmaking": {"MatchmakingPoints": 40, "LifetimeWins": 12, "LifetimeInMoney": 3, "LifetimeLosses": 9,
    "LastGameEndDate": "2025-01-02T21:00:00Z", "TotalDepositsSum": 19.99, "TotalDepositsCount": 2,
    "TotalWithdrawalsSum": 0.00, "TotalWithdrawalsCount": 0,
    "RealMoneyGameHistory": [{"Id": "gr1", "GameSettingsId": "gs1", "PlayersLeaderboard": [{"UserId": "@ID@",
      "LeaderboardPosition": 1, "SkillPoints": 1250, "MatchmakingPoints": 40}], "NumberOfPlayers": 2,
      "Winnings": 1.80, "EntryCost": 1.00, "CurrencyType": 1}],
    "DiamondsGameHistory": []},
  "ExperiencePoints": 4321, "ExperienceLevel": 12, "LastXPRewardsLevelReceived": 11,
  "PreviousLevelUpperXPThreshold": 4000, "CurrentLevelUpperXPThreshold": 4600, "XPLevelPercentage": 53.5,
  "MapLevel": 87, "StartTheme": "rome", "Ltv": 19.99, "DayVisitsCount": 41, "SessionsCount": 130,
  "Form": {"Form": [1, 0, 1, 1], "WinStreak": 2, "LossStreak": 0},
  "Balance": {"RealMoney": {"Balance": 1.25, "Credits": 0.50, "CurrencyType": 1, "CreditsBorrowed": 0},
    "PlayMoneyDiamonds": {"Balance": 300, "Credits": 0, "CurrencyType": 2, "CreditsBorrowed": 0},
    "PlayMoneyCoins": {"Balance": 12500, "Credits": 0, "CurrencyType": 3, "CreditsBorrowed": 0},
    "TicketsMajor": {"Balance": 1, "Credits": 0, "CurrencyType": 31, "CreditsBorrowed": 0},
    "TicketsMinor": {"Balance": 4, "Credits": 0, "CurrencyType": 32, "CreditsBorrowed": 0}},
  "HasPendingWithdrawals": false, "Avatar": @AVATAR@, "AvatarFrame": @FRAME@, "PlayFabId": "PF@ID@",
  "MasterPlayfabId": "MPF@ID@", "OneSignalID": "os-1", "ZendeskId": "zd-1",
  "LastActive": "2025-01-03T09:59:00Z", "LastPushSent": null,
  "PaymentMethods": [{"SchemeVer": 0, "Created": "2024-11-02T08:15:30Z", "LastUpdated": "2024-11-02T08:15:30Z",
    "IsDeleted": false, "Id": "pm1", "Merchant": "paypal", "AccountId": "acc1", "Token": "tok==", "IsDefault": true}],
  "RecentTransactions": [{"SchemeVer": 0, "Created": "2025-01-02T21:00:00Z", "LastUpdated": "2025-01-02T21:00:00Z",
    "IsDeleted": false, "Id": "t1", "UserId": "@ID@", "Descriptions": "entry", "Amount": 1.00,
    "AmountBreakdown": {"RealMoneyAmount": 1.00, "RealMoneyCreditAmount": 0, "PlayMoneyDiamondsAmount": 0,
      "PlayMoneyCoinsAmount": 0, "CreditsBorrowed": 0},
    "CurrencyType": 1, "IsCredit": false, "ForceCredit": false, "AvoidBorrowedCredits": false, "Type": 1,
    "Reason": 1, "GameReason": 3, "BankReason": 0, "Status": 3,
    "BalanceBeforeTransaction": {"Balance": 2.25, "Credits": 0.5, "CurrencyType": 1, "CreditsBorrowed": 0},
    "BalanceAfterTransaction": {"Balance": 1.25, "Credits": 0.5, "CurrencyType": 1, "CreditsBorrowed": 0},
    "GameRoomId": "gr1", "TournamentId": null, "WithdrawalId": null, "ExternalPlatformTransactionId": null,
    "ExternalPaymentPlatform": 0, "TopUpSettingId": null, "ETag": "\"0a1b\""}],
  "Rewards": {"LastShortReward": {"RewardType": 0, "ClaimedTimeStamp": "2025-01-03T08:00:00Z"},
    "LastLongReward": {"RewardType": 1, "ClaimedTimeStamp": "2025-01-02T08:00:00Z"},
    "LastDailyReward": {"ClaimedTimeStamp": "2025-01-03T07:00:00Z", "RewardType": 4, "WheelId": "w1",
      "AllowedAdFreeHits": 1},
    "LastDailyLoginReward": {"ClaimedTimeStamp": "2025-01-03T07:00:00Z", "RewardType": 3, "WheelId": "",
      "AllowedAdFreeHits": 0, "Day": 5},
    "ShopAdReward": {"RewardType": 5, "NextReplenishtDate": "2025-01-04T00:00:00Z",
      "LastReplenishtDate": "2025-01-03T00:00:00Z", "Remaining": 2,
      "StepReward": {"CurrencyRewards": [{"CurrencyType": 3, "Amount": 50, "IsCredit": false}],
        "ChestNameRewards": ["Standard"]}, "AdUnitVersionDate": null}},
  "Devices": [{"SchemeVer": 0, "Created": "2024-11-02T08:15:30Z", "LastUpdated": "2024-11-02T08:15:30Z",
    "IsDeleted": false, "Id": "d1", "UserId": "@ID@", "DeviceId": "dev-1",
    "PlayFabDeviceInfo": {"EventName": "device_info", "DeviceInfo": {"ProductName": "Screws",
      "ProductBundle": "com.example.screws", "Version": "1.4.2", "Company": "Example", "Platform": "Android",
      "GraphicsMultiThreaded": true, "GraphicsType": "Vulkan", "DataPath": "/data", "PersistentDataPath": "/files",
      "StreamingAssetsPath": "jar:file:///base.apk!/assets", "TargetFrameRate": 120, "EngineVersion": "2022.3.1",
      "RunInBackground": true, "DeviceModel": "Pixel 7", "DeviceType": "Handheld", "DeviceUniqueId": "abc",
      "OperatingSystem": "Android OS 14", "GraphicsDeviceId": 1, "GraphicsDeviceName": "Mali",
      "GraphicsMemorySize": 2048, "GraphicsShaderLevel": 50, "SystemMemorySize": 7800, "ProcessorCount": 8,
      "ProcessorFrequency": 2850, "ProcessorType": "ARM64", "SupportsAccelerometer": true,
      "SupportsGyroscope": true, "SupportsLocationService": true, "PlayerIP": "203.0.113.9",
      "PlayerLocation": {"IP": "203.0.113.9", "ContinentCode": 3, "Continent": "Europe", "CountryCode": 44,
        "Country": "United Kingdom", "City": "London", "Latitude": 51.5072, "Longitude": -0.1276},
      "UserAgent": "UnityPlayer/2022.3.1"},
      "EventNamespace": "com.playfab", "EntityType": "player", "Source": "client", "TitleId": "T1",
      "EntityId": "E1", "EventId": "ev1", "SourceType": "GameClient", "Timestamp": "2024-11-02T08:15:31Z",
      "PlayFabEnvironment": {"Vertical": "master", "Cloud": "main", "Application": "logic", "Commit": "9f8e"}},
    "UserProfile": {"Id": "up1", "ProfileName": "Ada", "InternalToken": "5f0c3a2e-7b1d-4c9a-8e6f-0123456789ab",
      "Salt": "s", "Country": "GB", "Region": "ENG", "City": "London", "Ip": "203.0.113.9"},
    "DeviceOS": "Android"}],
  "AppStartupChecklist": {"CurrrentStatus": 2, "HasAcceptedTermsAgreement": true, "HasFirstAccountSetup": true,
    "HasAcceptedDataTracking": false, "HasAcceptedPushNotifs": true, "LastComletedFTUECategory": 3,
    "HasFinishedFTUE": true, "FTUEPathAssetKey": "FTUE_B"},
  "Region": "EU",
  "TrackingIdentifiers": {"IDFA": "", "IDFV": "", "AppsFlyerId": "1700000000000-123"},
  "RookieStatus": {"IsRookieCoins": false, "IsRookieDiamonds": true, "IsRookieRealMoney": true,
    "IsRookieGroupGameCoins": false, "IsRookieGroupGameDiamonds": false, "IsRookieGroupGameRealMoney": true},
  "AutoFillId": 17, "CurrentVersion": "1.4.2.0", "Type": 1, "StarterOfferClaimCount": 1,
  "AccessInfo": {"GeoData": {"IP": "203.0.113.9", "CountryCode": "GB", "CountryName": "United Kingdom",
      "CountryRegionCode": "ENG", "CountryRegionName": "England", "PostalCode": "SW1", "CityCode": "LON",
      "TimeZone": "Europe/London", "BaseUtcOffset": "00:00:00"},
    "AppVersion": "1.4.2", "DeviceVersion": "Pixel 7", "OSVersion": "14"},
  "WasReferred": true, "ReferralCode": "ADA-42", "FriendsReferredCount": 3,
  "BeatTheHouseConfig": {"GameSettingId": "gs9", "StartDate": "2025-01-01T00:00:00Z",
    "EndDate": "2025-01-08T00:00:00Z", "NextTargets": [{"Type": 1, "Priority": 2,
      "DisplayInfo": {"Title": "Easy", "DecorationImageIndex": 1}, "BasePoints": 100,
      "PrimaryWinnings": {"Coef": 1.5, "Computed": 15.00, "CurrencyType": 3},
      "SecondaryWinnings": {"Coef": 0.5, "Computed": 5, "CurrencyType": 2}}],
    "FinishedGames": 2, "TotalFinishedGames": 20, "InitialPercentile": 50, "SameBracketLostCounter": 1,
    "Version": 3, "DailyLimit": 5},
  "BeatTheHouseConfigs": [{"GameSettingId": "gs9", "StartDate": "2025-01-01T00:00:00Z",
    "EndDate": "2025-01-08T00:00:00Z", "NextTargets": [], "FinishedGames": 2, "TotalFinishedGames": 20,
    "InitialPercentile": 50, "SameBracketLostCounter": 1, "Version": 3, "DailyLimit": 5}],
  "UserTrackedLastActions": {"LastDepositDateTime": "2024-12-24T18:00:00Z",
    "LastSessionStartDateTime": "2025-01-03T09:00:00Z", "LastAFLoginReportDateTime": null}
})";

// The opponents endpoint's answer: count whole user records, each with its own id, name, avatar and frame.
inline std::string OpponentsJson(int count) {
    // Takes the text by value, so the caller's string stays as it was until the result is
    // assigned. The marker must not be empty: find would match an empty one at every position and
    // the loop would never end.
    auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        // The search goes on after the inserted text, not at its start, so a replacement that held
        // the marker itself would not be replaced again. In PF@ID@ the marker is found at 2; after
        // opp-3 is put in, the search resumes at 2 + 5 = 7, the end of PFopp-3.
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            // The text may change its length here, which is why the loop keeps an index and no
            // iterator: replace may invalidate iterators, while the index stays right.
            text.replace(at, from.size(), to);
        }
        return text;
    };
    std::string out = "[";
    // A count of 0 or less skips the loop and gives [], an empty but valid array.
    for (int i = 0; i < count; ++i) {
        // The id marker stands in several places, and all of them must change together: opponent 3
        // gets the Id opp-3, the PublicId P-opp-3 and the PlayFabId PFopp-3, and the UserId in its
        // game history, transactions and devices is opp-3 too. Replacing only the first would
        // leave a record that refers to a user who is not there. Each pass starts from the
        // template again, as the markers are gone once filled.
        std::string user = replaceAll(FullUserJson, "@ID@", "opp-" + std::to_string(i));
        // Starting at 1000 keeps the names at four digits, and so at one length, for the first
        // 9000 opponents: Player1000 to Player9999. The order of the four replacements does not
        // matter, because no inserted value contains a marker.
        user = replaceAll(user, "@NAME@", "Player" + std::to_string(1000 + i));
        // The marker has no quotes around it, so the value becomes a JSON number from 0 to 11;
        // opponent 12 starts again at 0.
        user = replaceAll(user, "@AVATAR@", std::to_string(i % 12));
        // Frames run from 0 to 4. As 5 and 12 share no factor, the pairs of avatar and frame
        // repeat only after 60 opponents: opponent 60 has 0 and 0 again, like opponent 0.
        user = replaceAll(user, "@FRAME@", std::to_string(i % 5));
        // The comma goes before each record but the first, so none trails at the end, which JSON
        // forbids: two opponents give [{...},{...}]. Both branches are character pointers, and the
        // sum is a std::string because user is one.
        out += (i ? "," : "") + user;
    }
    return out + "]";
}

} // namespace TGDataAccessTests
