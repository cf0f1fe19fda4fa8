/*
 * Holds the state of a game room, its players, its generated content and its matchmaking data as
 * plain records with JSON field lists. A GameRoom points to a shared GameSetting and keeps
 * players, leaderboard and transactions in its own lists. Its progress is read from Status alone:
 * the queries work it out at each call, so no second flag has to be kept in step. Several members
 * bear the name of their own type, which is why types are written with their full path inside the
 * structs.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Bingo/Models/BingoCard.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/BlocksGameSettings.h"
#include "TGDataAccess/Models/GamePlayerType.h"
#include "TGDataAccess/Models/GameSetting.h"
#include "TGDataAccess/Models/PowerUp.h"
#include "TGDataAccess/Models/Transaction.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// The numbers do not follow the course of a game: PlayerPayoutsCompleted is 8, after both
// cancelled values, yet counts as processed successfully. Test for named values or use the queries
// of GameRoom; a range test such as "at least Closed" would take in cancelled rooms.
enum class GameRoomStatus : int {
    Initializing = 0,
    Available = 1,
    PreGame = 2,
    InProgress = 3,
    FinishedGamePlay = 4,
    Closed = 5,
    Cancelled = 6,
    CancelledError = 7,
    PlayerPayoutsCompleted = 8,
};
JSON_ENUM(GameRoomStatus, Initializing, Available, PreGame, InProgress, FinishedGamePlay, Closed, Cancelled,
          CancelledError, PlayerPayoutsCompleted)

enum class CancelGameRoomReason : int {
    // The value a new room starts with, meaning that no reason has been recorded.
    None = 0,
    MatchmakingTimeExpired = 1,
    ScoresNotSubmited = 2,
};
JSON_ENUM(CancelGameRoomReason, None, MatchmakingTimeExpired, ScoresNotSubmited)

enum class MMQStatus : int {
    None = 0,
    Open = 1,
    Locked = 2,
    Scheduled = 3,
};
JSON_ENUM(MMQStatus, None, Open, Locked, Scheduled)

// The backend's check of a player's reported game against its own computation.
struct GameValidation : ::TGDataAccess::Models::BaseModel {
    // The verdicts start as false, so a fresh record reads as not valid until each one is set.
    bool ValidScore = false;
    int ScoreCalcualtedOnServer = 0;
    int ScoreCalcualtedOnClient = 0;
    ::Platform::Decimal TimeLeftSecondsOnServer;
    ::Platform::Decimal TimeLeftSecondsOnClient;
    // Has three states: no value, false and true. Testing the optional itself only tells whether a
    // value is present, so one that holds false still passes a bare `if`; read the contained value
    // as well.
    std::optional<bool> BonusTimeIsValid;
    bool SpitBallsAreValid = false;
    bool SuccessiveDaubsValid = false;
    int SuccessiveDaubsOverThresholdCount = 0;
    bool SpitBallDaubsValid = false;
    int SpitBallDaubsOverThresholdCount = 0;

    JSON_RECORD_DERIVED(GameValidation, ::TGDataAccess::Models::BaseModel, ValidScore,
                        ScoreCalcualtedOnServer, ScoreCalcualtedOnClient, TimeLeftSecondsOnServer,
                        TimeLeftSecondsOnClient, BonusTimeIsValid, SpitBallsAreValid, SuccessiveDaubsValid,
                        SuccessiveDaubsOverThresholdCount, SpitBallDaubsValid,
                        SpitBallDaubsOverThresholdCount)
};

// Element starts as None, and Detail is text that may be null.
struct GamePlayerEvent : ::TGDataAccess::Models::BaseModel {
    ::TGDataAccess::Models::GameElement Element = ::TGDataAccess::Models::GameElement::None;
    ::Platform::NullableString Detail;

    JSON_RECORD_DERIVED(GamePlayerEvent, ::TGDataAccess::Models::BaseModel, Element, Detail)
};

// One player in a game room.
struct GamePlayer {
    ::Platform::NullableString UserId;
    ::Platform::NullableString UserName;
    int Avatar = 0;
    int SkillPoints = 0;
    int MatchmakingPoints = 0;
    ::Platform::DateTime JoinTime;
    ::Platform::DateTime PlayerGameEndTime;
    // The lowest int until a score is set.
    int Score = std::numeric_limits<int>::min();
    // No value differs from an empty list here, so check for presence before going through the
    // cards. The same holds for ActualScores, whereas Events can be walked at once.
    std::optional<std::vector<::TGDataAccess::Models::BingoCard>> BingoCards;
    std::optional<std::vector<::TGDataAccess::Models::ScoringSetting>> ActualScores;
    ::Platform::NullableRecord<::TGDataAccess::Models::GameValidation> GameValidation;
    std::vector<::TGDataAccess::Models::GamePlayerEvent> Events;
    ::TGDataAccess::Models::GamePlayerType Type = ::TGDataAccess::Models::GamePlayerType::User;
    bool IsRookie = false;
    ::Platform::NullableString ETag;

    JSON_RECORD(GamePlayer, UserId, UserName, Avatar, SkillPoints, MatchmakingPoints, JoinTime,
                PlayerGameEndTime, Score, BingoCards, ActualScores, GameValidation, Events, Type, IsRookie,
                ETag)
};

// The balls and bingo cards generated for a room; sized for 75 balls and 3 cards.
struct GeneratedGame : ::TGDataAccess::Models::BaseModel {
    std::vector<int> PlayedGame;
    std::vector<::TGDataAccess::Models::BingoCard> GeneratedBingoCards;

    // Reserves capacity only: both lists start empty, and more than 75 balls or 3 cards still fit
    // at the price of a reallocation.
    GeneratedGame();

    JSON_RECORD_DERIVED(GeneratedGame, ::TGDataAccess::Models::BaseModel, PlayedGame, GeneratedBingoCards)
};

struct GeneratedRoulettes : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString id;
    ::Platform::DateTime claimedDate;
    int indexRewarded = 0;
    ::Platform::NullableString rouletteId;

    JSON_RECORD_DERIVED(GeneratedRoulettes, ::TGDataAccess::Models::BaseModel, id, claimedDate, indexRewarded,
                        rouletteId)
};

// One game of a game setting: players, status, leaderboard and payments.
struct GameRoom : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    int Seed = 0;
    ::TGDataAccess::Models::GameRoomStatus Status = ::TGDataAccess::Models::GameRoomStatus::Initializing;
    // Held by reference: the setting given to the constructor.
    std::shared_ptr<::TGDataAccess::Models::GameSetting> GameSettings;
    // Starts empty even though the constructor reserves room for the setting's players, so size()
    // counts the players actually added.
    std::vector<::TGDataAccess::Models::GamePlayer> Players;
    // Starts at 0 and is not filled from the setting by the constructor; the expected number of
    // players is in GameSettings.
    int NumberOfPlayers = 0;
    // With the defaults the two bounds span 0 to 999999999.
    int MinSkillPoints = 0;
    int MaxSkillPoints = 999999999;
    ::Platform::NullableRecord<::TGDataAccess::Models::GeneratedGame> GeneratedGame;
    // No value until a leaderboard is set, which differs from a leaderboard with no entries.
    std::optional<std::vector<std::string>> Leaderboard;
    std::vector<::TGDataAccess::Models::Transaction> Transactions;
    bool HousePaid = false;
    // Has one flag for each leaderboard share above zero, not one for each player, so a player's
    // index may lie past its end. It is sized once, in the constructor, and does not follow later
    // changes to the shared setting.
    std::vector<bool> PlayersPaid;
    // Has one flag for each player the setting allows. std::vector<bool> packs its flags into
    // bits, so no bool& can refer to one, and writing different flags from two threads without a
    // lock is a data race.
    std::vector<bool> PlayerXPUpdated;
    bool PlayersSkillUpdated = false;
    ::Platform::DateTime GameEndTime;
    ::Platform::DateTime GameStartTime;
    ::Platform::NullableString ThemeName;
    ::TGDataAccess::Models::CancelGameRoomReason CancelGameRoomReason =
        ::TGDataAccess::Models::CancelGameRoomReason::None;
    ::Platform::NullableString PlayFabMatchId;
    bool IsAutoFill = false;
    ::TGDataAccess::Models::MMQStatus MMQStatus = ::TGDataAccess::Models::MMQStatus::None;
    bool IsFTUE = false;
    ::Platform::NullableRecord<::TGDataAccess::Models::PrefillData> PrefillData;

    // A room of a new default setting.
    GameRoom();
    // The setting must be present; the lists are sized for its players.
    explicit GameRoom(std::shared_ptr<GameSetting> gameSetting);

    // True for Available, PreGame and InProgress; IsUnfinished gives the same answer.
    bool IsOpen() const;
    bool IsUnfinished() const;
    // True once play has ended, paid out or not: it covers FinishedGamePlay as well as the two
    // successful end states. A cancelled room is not finished in this sense.
    bool IsFinished() const;
    bool IsProcessedSuccesfully() const;
    bool IsCancelled() const;
    // True for the successful and the cancelled end states, but not for FinishedGamePlay.
    bool IsProcessedAllStatuses() const;

    JSON_RECORD_DERIVED(GameRoom, ::TGDataAccess::Models::BaseModel, Id, Seed, Status, GameSettings, Players,
                        NumberOfPlayers, MinSkillPoints, MaxSkillPoints, GeneratedGame, Leaderboard,
                        Transactions, HousePaid, PlayersPaid, PlayerXPUpdated, PlayersSkillUpdated,
                        GameEndTime, GameStartTime, ThemeName, CancelGameRoomReason, PlayFabMatchId,
                        IsAutoFill, MMQStatus, IsFTUE, PrefillData)
};

// Created is read from the clock when an object is built without a value for it, so two objects
// made one after the other may differ.
struct GameRoomToBeClosed {
    ::Platform::NullableString Id;
    ::Platform::DateTime Created = ::Platform::DateTime::UtcNow();

    JSON_RECORD(GameRoomToBeClosed, Id, Created)
};

struct MMQLbPositions {
    int MinScore = 0;
    int MaxScore = 0;
    // Unlike the score bounds, a skill bound may be missing, and a missing one is not the same as
    // 0.
    std::optional<int> MinSkill;
    std::optional<int> MaxSkill;
    std::optional<std::vector<::Platform::Decimal>> LbPositionWeight;

    JSON_RECORD(MMQLbPositions, MinScore, MaxScore, MinSkill, MaxSkill, LbPositionWeight)
};

// A matchmaking queue's configuration for one game setting.
struct MMQ {
    std::optional<std::vector<::TGDataAccess::Models::MMQLbPositions>> LbPositions;
    int MinPoints = 0;
    ::Platform::Decimal MaxPointsDeltaCoef;
    ::Platform::Decimal MaxAllowedGracePeriodSeconds;
    ::Platform::NullableString GSId;
    bool IsOverride = false;
    int EndGameMaxDelaySeconds = 0;

    JSON_RECORD(MMQ, LbPositions, MinPoints, MaxPointsDeltaCoef, MaxAllowedGracePeriodSeconds, GSId,
                IsOverride, EndGameMaxDelaySeconds)
};

// Base of a game mode's custom data.
struct CustomGameDataBase {
    // Virtual so that deleting a derived object such as CustomGameDataViz through a pointer to
    // this base runs the derived destructor and frees its list.
    virtual ~CustomGameDataBase() = default;

    // The base has no fields of its own, hence the empty tuple.
    static auto JsonFields() { return std::tuple<>(); }
};

// Differs from GamePlayer in two ways: the avatar is text instead of a number, and the score
// starts at 0 instead of the lowest int.
struct VizInProgressGamePlayer {
    ::Platform::NullableString UserId;
    ::Platform::NullableString UserName;
    ::Platform::NullableString Avatar;
    int Score = 0;

    JSON_RECORD(VizInProgressGamePlayer, UserId, UserName, Avatar, Score)
};

struct VizInProgressGame {
    ::Platform::NullableString GrId;
    int ScoreToBeat = 0;
    std::vector<::TGDataAccess::Models::VizInProgressGamePlayer> TopPlayers;
    ::Platform::NullableRecord<::TGDataAccess::Models::Currency> Jackpot;
    ::Platform::Decimal TotalJackpot;

    JSON_RECORD(VizInProgressGame, GrId, ScoreToBeat, TopPlayers, Jackpot, TotalJackpot)
};

struct CustomGameDataViz : ::TGDataAccess::Models::CustomGameDataBase {
    std::vector<::TGDataAccess::Models::VizInProgressGame> InProgressGames;

    JSON_RECORD_DERIVED(CustomGameDataViz, ::TGDataAccess::Models::CustomGameDataBase, InProgressGames)
};

} // namespace TGDataAccess::Models
