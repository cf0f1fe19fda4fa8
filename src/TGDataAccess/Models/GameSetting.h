/*
 * Describes a kind of game: what it costs, what it pays, how rooms for it are generated and who
 * may enter. GameSetting is the root and holds the other records, some present from the start and
 * others null until supplied. Cost and winnings are Decimal amounts, each with a currency, in a
 * primary and a secondary form. Rooms keep a shared pointer to the setting and size their lists
 * from it, so the player count and the share lists have to fit together.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "Platform/Runtime/Version.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/BlocksGameSettings.h"
#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/PostGameBonusMode.h"
#include "TGDataAccess/Models/PowerUp.h"
#include "TGDataAccess/Models/Theme.h"
#include "TGDataAccess/Models/UnlockInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

enum class Game : int {
    None = 0,
    Bingo = 1,
    Blocks = 2,
};
// A macro cannot find the enumerators by itself, so a new one has to be added to this list as well
// as to the enum.
JSON_ENUM(Game, None, Bingo, Blocks)

enum class AnimationType : int {
    None = 0,
    Pulse = 1,
    Ripple = 2,
    FadeIn = 3,
    FadeOut = 4,
};
JSON_ENUM(AnimationType, None, Pulse, Ripple, FadeIn, FadeOut)

enum class PowerupUpdateType : int {
    Daubs = 0,
    Points = 1,
};
JSON_ENUM(PowerupUpdateType, Daubs, Points)

enum class CustomGameMode : int {
    Default = 0,
    BeatTheHouse = 1,
    JackpotRoyale = 2,
    Journey = 3,
    Brainteaser = 4,
};
JSON_ENUM(CustomGameMode, Default, BeatTheHouse, JackpotRoyale, Journey, Brainteaser)

// The entry cost of a game.
struct GameCostInfo : ::TGDataAccess::Models::BaseModel {
    ::Platform::Decimal Cost;
    ::TGDataAccess::Models::CurrencyType CurrencyType = ::TGDataAccess::Models::CurrencyType::RealMoney;
    ::Platform::Decimal SecondaryCost;
    ::TGDataAccess::Models::CurrencyType SecondaryCurrencyType =
        ::TGDataAccess::Models::CurrencyType::PlayMoneyDiamonds;
    // A percentage, not a fraction: at 10, a cost of 20 gives a FromCreditValue of 2. The range is
    // not checked, so 150 would give more than the cost.
    int FromCreditPercentage = 10;
    int SecondaryFromCreditPercentage = 10;
    // Neither this flag nor the rake fields enter into FromCreditValue, which uses only the cost
    // and its percentage.
    bool IsRakeAbsolute = false;
    bool PayableWithAds = false;
    int RetriesAllowed = 0;
    bool IsRetryCostSameAsGameCost = false;
    bool IsRetryCostAds = false;
    ::Platform::Decimal RakePercent = 10;
    ::Platform::Decimal EffectiveRake = 1;
    ::Platform::Decimal SecondaryEffectiveRake = 1;
    ::Platform::Decimal FromCreditValue() const;
    ::Platform::Decimal SecondaryFromCreditValue() const;

    // The two credit values have no storage, so they are listed separately as computed. They
    // follow each change to a cost or a percentage.
    JSON_RECORD_DERIVED(GameCostInfo, ::TGDataAccess::Models::BaseModel, Cost, CurrencyType, SecondaryCost,
                        SecondaryCurrencyType, FromCreditPercentage, SecondaryFromCreditPercentage,
                        IsRakeAbsolute, PayableWithAds, RetriesAllowed, IsRetryCostSameAsGameCost,
                        IsRetryCostAds, RakePercent, EffectiveRake, SecondaryEffectiveRake)
    JSON_COMPUTED(GameCostInfo, FromCreditValue, SecondaryFromCreditValue)
};

struct GameCategory : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString Title;
    bool GroupPlay = false;
    ::TGDataAccess::Models::CurrencyType CurrencyType = ::TGDataAccess::Models::CurrencyType::None;
    // The same starting value as the priorities of GameSetting.
    int Priority = 100;
    bool IsActive = false;

    JSON_RECORD_DERIVED(GameCategory, ::TGDataAccess::Models::BaseModel, Id, Title, GroupPlay, CurrencyType,
                        Priority, IsActive)
};

struct CardGenerationDto {
    // All three start without a value, so "not given" can be told from 0. Check before reading,
    // because dereferencing an empty optional is undefined behaviour.
    std::optional<int> Columns;
    std::optional<int> Rows;
    std::optional<int> ColumnIntervalLength;

    JSON_RECORD(CardGenerationDto, Columns, Rows, ColumnIntervalLength)
};

struct GameGenerationDto {
    // Matches the 75 entries that GeneratedGame reserves. A larger value does not break that list,
    // which grows when needed.
    int BallMaxValue = 75;
    std::optional<::TGDataAccess::Models::ShuffleMehod> ShuffleMehod;

    JSON_RECORD(GameGenerationDto, BallMaxValue, ShuffleMehod)
};

// What creating a game room of a setting needs.
struct CreateGameRoomDto {
    // A new object has both nested records present, but the card record inside has no columns,
    // rows or interval yet; only the ball maximum and this count come with numbers.
    int PowerUpNumberToGenerate = 40;
    ::Platform::NullableRecord<::TGDataAccess::Models::CardGenerationDto> CardGenerationDto =
        ::TGDataAccess::Models::CardGenerationDto();
    ::Platform::NullableRecord<::TGDataAccess::Models::GameGenerationDto> GameGenerationDto =
        ::TGDataAccess::Models::GameGenerationDto();

    JSON_RECORD(CreateGameRoomDto, PowerUpNumberToGenerate, CardGenerationDto, GameGenerationDto)
};

// Each value starts at 0, so a default object is present but carries no tuning.
struct MMParameters {
    int BaseSpDifference = 0;
    int FixedSpTimeMinutes = 0;
    int MaxTimeModifierSp = 0;
    int TimeModifierRate = 0;
    int MaxMatchmakingDuration = 0;

    JSON_RECORD(MMParameters, BaseSpDifference, FixedSpTimeMinutes, MaxTimeModifierSp, TimeModifierRate,
                MaxMatchmakingDuration)
};

// The fields ending in Mins and Minutes are whole minutes, while Start and End are points in time;
// convert before combining them.
struct CustomRuntime {
    ::Platform::DateTime Start;
    ::Platform::DateTime End;
    int ConcurrentGameRooms = 0;
    int EndGracePeriodMins = 0;
    int RescheduleAfterMinutes = 0;

    JSON_RECORD(CustomRuntime, Start, End, ConcurrentGameRooms, EndGracePeriodMins, RescheduleAfterMinutes)
};

// One kind of game that players enter, with its cost, winnings and rules.
struct GameSetting : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::TGDataAccess::Models::Game Game = ::TGDataAccess::Models::Game::None;
    ::Platform::NullableString Description;
    int NumberOfCards = 1;
    int GameLengthSeconds = 120;
    // Sets the valid leaderboard positions, 0 to NumberOfPlayers - 1, and the size of a room's
    // player lists. When raising it, extend both winnings lists too: with 3 players and the
    // default two shares, position 2 passes the range check and then throws std::out_of_range.
    int NumberOfPlayers = 2;
    bool IsActive = true;
    ::Platform::NullableString Title;
    ::Platform::NullableString SubTitle;
    ::Platform::NullableString ThemeName;
    // Null unless the setting names its theme; copied with the setting, never shared.
    std::optional<::TGDataAccess::Models::Theme> Theme;
    // Fractions of a second are allowed here, unlike in GameLengthSeconds, which is a whole
    // number.
    float SecondsBetweenBalls = 4.0f;
    float IntroBallAnimationTime = 1.0f;
    ::Platform::NullableRecord<::TGDataAccess::Models::GameCostInfo> GameCost =
        ::TGDataAccess::Models::GameCostInfo();
    ::Platform::Decimal PossibleWinnings;
    ::TGDataAccess::Models::CurrencyType WinningsCurrencyType =
        ::TGDataAccess::Models::CurrencyType::RealMoney;
    bool IsForcedCredit = false;
    ::Platform::Decimal PossibleSecondaryWinnings;
    ::TGDataAccess::Models::CurrencyType SecondaryWinningsCurrencyType =
        ::TGDataAccess::Models::CurrencyType::PlayMoneyDiamonds;
    bool SecondaryIsForcedCredit = false;
    // Applies to the primary and the secondary winnings together; one cannot be absolute while the
    // other is a percentage.
    bool IsLeaderboardPositionWinningsAbsolute = false;
    // The braces make a list of two shares, 100 for first place and 0 for second, not a hundred
    // zeros. A share of zero also matters to GameRoom, which creates paid flags only for shares
    // above zero.
    std::vector<::Platform::Decimal> LeaderboardPositionWinnings = {100, 0};
    // Looked up by the same position as the primary list, but against PossibleSecondaryWinnings.
    // It may differ in length, and GameRoom does not count its shares when it creates the paid
    // flags.
    std::vector<::Platform::Decimal> LeaderboardPositionSecondaryWinnings = {100, 0};
    // Whole points, not percentages, and separate from the winnings calculation: 3 for first place
    // and 1 for second by default.
    std::vector<int> LeaderboardPositionSkillPoints = {3, 1};
    // No value means that no scoring list was given, which can be told from a list that is empty.
    std::optional<std::vector<::TGDataAccess::Models::ScoringSetting>> ScoringSettings;
    int DaubsNeedForPowerup = 2;
    ::TGDataAccess::Models::PowerupUpdateType PowerupUpdateType =
        ::TGDataAccess::Models::PowerupUpdateType::Daubs;
    int LimitNeededForPowerup = 2;
    // Obsolete: "This will be removed in future iterations as it is no longer needed".
    std::optional<std::vector<::TGDataAccess::Models::PowerUp>> AvailablePowerUps;
    // Independent of AvailablePowerUps; filling one does not fill the other.
    std::optional<std::vector<::TGDataAccess::Models::PowerUp>> SourcePowerUps;
    int PowerUpAccumulationCap = 4;
    ::Platform::NullableRecord<::TGDataAccess::Models::CreateGameRoomDto> CreateGameRoomDto =
        ::TGDataAccess::Models::CreateGameRoomDto();
    // Either version bound may be missing by itself, and nothing here checks that the minimum is
    // not above the maximum.
    std::optional<::Platform::Version> MinVersion;
    std::optional<::Platform::Version> MaxVersion;
    int MinUserLevel = 1;
    ::TGDataAccess::Models::AnimationType Animation = ::TGDataAccess::Models::AnimationType::None;
    // Both priorities start at 100 but are separate fields, so changing one leaves the other as it
    // was.
    int Priority = 100;
    int PrioityNonDepositor = 100;
    ::Platform::NullableRecord<::TGDataAccess::Models::BlocksGameSettings> BlocksGameSettings;
    // A missing limit and a limit of 0 are different states; test for a value before comparing.
    std::optional<int> DailyLimitByUser;
    ::TGDataAccess::Models::CustomGameMode CustomGameMode = ::TGDataAccess::Models::CustomGameMode::Default;
    ::Platform::NullableString MmScreenType;
    ::Platform::NullableRecord<::TGDataAccess::Models::CustomRuntime> CustomRuntime;
    ::Platform::NullableRecord<::TGDataAccess::Models::UnlockInfo> UnlockInfo;
    ::Platform::Decimal PossibleWinningsSeed;
    ::Platform::Decimal PerPlayerWinningsSeed;
    ::Platform::NullableRecord<::TGDataAccess::Models::MMParameters> MMParameters;
    std::optional<std::vector<::TGDataAccess::Models::PostGameBonusMode>> PostGameBonusModes;

    // The winnings of a leaderboard position (0 is first place): an amount, or a percentage of the
    // possible winnings. std::invalid_argument outside 0..NumberOfPlayers - 1; a valid position beyond
    // the list's end raises the list's std::out_of_range.
    ::Platform::Decimal PositionWonAmount(int zeroBasePosition) const;
    ::Platform::Decimal PositionSecondaryWonAmount(int zeroBasePosition) const;

    // Goes together with JSON_DEFINE_COPIES in the source file; keep or remove the two as a pair.
    JSON_COPIES(GameSetting)

    JSON_RECORD_DERIVED(GameSetting, ::TGDataAccess::Models::BaseModel, Id, Game, Description, NumberOfCards,
                        GameLengthSeconds, NumberOfPlayers, IsActive, Title, SubTitle, ThemeName, Theme,
                        SecondsBetweenBalls, IntroBallAnimationTime, GameCost, PossibleWinnings,
                        WinningsCurrencyType, IsForcedCredit, PossibleSecondaryWinnings,
                        SecondaryWinningsCurrencyType, SecondaryIsForcedCredit,
                        IsLeaderboardPositionWinningsAbsolute, LeaderboardPositionWinnings,
                        LeaderboardPositionSecondaryWinnings, LeaderboardPositionSkillPoints, ScoringSettings,
                        DaubsNeedForPowerup, PowerupUpdateType, LimitNeededForPowerup, AvailablePowerUps,
                        SourcePowerUps, PowerUpAccumulationCap, CreateGameRoomDto, MinVersion, MaxVersion,
                        MinUserLevel, Animation, Priority, PrioityNonDepositor, BlocksGameSettings,
                        DailyLimitByUser, CustomGameMode, MmScreenType, CustomRuntime, UnlockInfo,
                        PossibleWinningsSeed, PerPlayerWinningsSeed, MMParameters, PostGameBonusModes)
};

} // namespace TGDataAccess::Models
