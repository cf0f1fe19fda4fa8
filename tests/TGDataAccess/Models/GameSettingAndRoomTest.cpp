/*
 * Checks the rules of a game's settings and of the rooms, players, power-ups and bingo cards built
 * around them. A setting supplies the player count and the winnings list, from which prize amounts
 * are worked out and a room's lists are sized. The tests pin the defaults, the computed values,
 * the limits on positions, the independence of copied settings and the form each record takes in
 * JSON. Exact numbers and message texts are compared, so a changed default or wording shows up
 * here.
 */
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "TGDataAccess/Models/BlocksGameSettings.h"
#include "TGDataAccess/Models/GameRoom.h"
#include "TGDataAccess/Models/GameSetting.h"
#include "TGDataAccess/Models/PowerUp.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <stdexcept>
#include <vector>

namespace {

using Platform::Decimal;
using Platform::JsonSerializer;
namespace M = TGDataAccess::Models;

// Builds decimals from whole numbers, so that the winnings lists in the tests can be written
// briefly.
std::vector<Decimal> Decimals(std::initializer_list<int> values) {
    std::vector<Decimal> out;
    for (int v : values) {
        out.emplace_back(v);
    }
    return out;
}

// These values also stand in for members absent from JSON, so changing one changes how shorter
// stored settings are read.
TEST(GameSettingTest, ANewSettingHasTheBackendsDefaults) {
    M::GameSetting setting;
    EXPECT_EQ(2, setting.NumberOfPlayers);
    EXPECT_EQ(1, setting.NumberOfCards);
    EXPECT_EQ(120, setting.GameLengthSeconds);
    EXPECT_EQ(4.0f, setting.SecondsBetweenBalls);
    EXPECT_EQ(1.0f, setting.IntroBallAnimationTime);
    EXPECT_EQ(M::CurrencyType::RealMoney, setting.WinningsCurrencyType);
    EXPECT_EQ(M::CurrencyType::PlayMoneyDiamonds, setting.SecondaryWinningsCurrencyType);
    // By default the first position takes 100 percent and the second nothing, which fits the
    // default of two players.
    EXPECT_EQ(Decimals({100, 0}), setting.LeaderboardPositionWinnings);
    EXPECT_EQ(Decimals({100, 0}), setting.LeaderboardPositionSecondaryWinnings);
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between the macro's arguments.
    EXPECT_EQ((std::vector<int>{3, 1}), setting.LeaderboardPositionSkillPoints);
    EXPECT_EQ(2, setting.DaubsNeedForPowerup);
    EXPECT_EQ(2, setting.LimitNeededForPowerup);
    EXPECT_EQ(4, setting.PowerUpAccumulationCap);
    EXPECT_EQ(1, setting.MinUserLevel);
    EXPECT_EQ(100, setting.Priority);
    EXPECT_EQ(100, setting.PrioityNonDepositor);
    EXPECT_TRUE(setting.IsActive);
    ASSERT_NE(nullptr, setting.GameCost);
    ASSERT_NE(nullptr, setting.CreateGameRoomDto);
    EXPECT_EQ(40, setting.CreateGameRoomDto->PowerUpNumberToGenerate);
    ASSERT_NE(nullptr, setting.CreateGameRoomDto->GameGenerationDto);
    EXPECT_EQ(75, setting.CreateGameRoomDto->GameGenerationDto->BallMaxValue);
    // The number of rows is absent rather than 0 until it is given.
    EXPECT_FALSE(setting.CreateGameRoomDto->CardGenerationDto->Rows.has_value());
    // Each setting makes its own nested records.
    EXPECT_NE(setting.GameCost.get(), M::GameSetting().GameCost.get());
}

TEST(GameSettingTest, PositionWinningsArePercentagesOfThePossibleWinningsOrAmounts) {
    struct Case {
        bool absolute;
        std::vector<Decimal> positions;
        int possible;
        int position;
        int expected;
    };
    // As percentages, position 1 of {70, 30} with 50 to win gets 50 * 30 / 100 = 15. As amounts,
    // position 1 of {30, 5} gets 5 and the 1000 to win plays no part.
    const Case cases[] = {
        {false, Decimals({100, 0}), 50, 0, 50},
        {false, Decimals({100, 0}), 50, 1, 0},
        {false, Decimals({70, 30}), 50, 1, 15},
        {true, Decimals({30, 5}), 1000, 1, 5},
    };
    for (const auto& c : cases) {
        M::GameSetting setting;
        setting.IsLeaderboardPositionWinningsAbsolute = c.absolute;
        // The same list and total go to the primary and the secondary winnings, because both
        // methods must follow the one absolute flag.
        setting.LeaderboardPositionWinnings = c.positions;
        setting.LeaderboardPositionSecondaryWinnings = c.positions;
        setting.PossibleWinnings = c.possible;
        setting.PossibleSecondaryWinnings = c.possible;
        EXPECT_EQ(Decimal(c.expected), setting.PositionWonAmount(c.position)) << c.position;
        EXPECT_EQ(Decimal(c.expected), setting.PositionSecondaryWonAmount(c.position)) << c.position;
    }
}

TEST(GameSettingTest, APositionOutsideThePlayersRaisesWithItsMessage) {
    M::GameSetting setting;
    // With the default two players the valid positions are 0 and 1, so these are the nearest
    // values outside on either side.
    for (int position : {2, -1}) {
        try {
            (void)setting.PositionWonAmount(position);
            // Reached only if no exception was thrown; without it the test would pass when the
            // check is missing.
            ADD_FAILURE() << position;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ("Position \"" + std::to_string(position) +
                          "\" not valid; it should be between 0 and 1 inclusive.",
                      error.what());
        }
        EXPECT_THROW((void)setting.PositionSecondaryWonAmount(position), std::invalid_argument);
    }
    // The check counts players, not list entries.
    setting.NumberOfPlayers = 3;
    // Position 2 is valid for three players, but the default winnings list has two entries, so the
    // failure comes from the list lookup and has a different exception type.
    EXPECT_THROW((void)setting.PositionWonAmount(2), std::out_of_range);
    // A player count at the bottom of the int range refuses every position; its last one is counted in
    // 64 bits instead of overflowing.
    setting.NumberOfPlayers = INT_MIN;
    try {
        (void)setting.PositionWonAmount(0);
        ADD_FAILURE() << "position 0 of INT_MIN players";
    } catch (const std::invalid_argument& error) {
        // The last position is the player count minus one: -2147483648 - 1 = -2147483649, which
        // does not fit in 32 bits.
        EXPECT_EQ(std::string("Position \"0\" not valid; it should be between 0 and -2147483649 inclusive."),
                  error.what());
    }
    // At the other end of the range, position 0 is valid and the single entry is returned as an
    // amount. A large player count does not require a list of that length.
    setting.NumberOfPlayers = INT_MAX;
    setting.LeaderboardPositionWinnings = {Decimal(7)};
    setting.IsLeaderboardPositionWinningsAbsolute = true;
    EXPECT_EQ(Decimal(7), setting.PositionWonAmount(0));
}

TEST(GameSettingTest, CostCreditValuesAreComputedAtEachReadAndNeverReadBack) {
    M::GameCostInfo cost;
    EXPECT_EQ(Decimal(1), cost.EffectiveRake);
    EXPECT_EQ(Decimal(1), cost.SecondaryEffectiveRake);
    EXPECT_EQ(Decimal(10), cost.RakePercent);
    // The default rake is 10 percent, so a cost of 20 gives 20 * 10 / 100 = 2. The secondary value
    // uses its own percentage: 50 * 20 / 100 = 10.
    cost.Cost = 20;
    EXPECT_EQ(Decimal(2), cost.FromCreditValue());
    cost.SecondaryCost = 50;
    cost.SecondaryFromCreditPercentage = 20;
    EXPECT_EQ(Decimal(10), cost.SecondaryFromCreditValue());
    const std::string written = JsonSerializer::Serialize(cost);
    EXPECT_NE(std::string::npos, written.find("\"FromCreditValue\":2"));
    // The two stale values, one of them under a lower-case name, must be ignored: the answer is 10
    // percent of 30, which is 3.
    const auto read = JsonSerializer::Deserialize<M::GameCostInfo>(
        R"({"Cost":30,"FromCreditValue":99,"fromcreditvalue":98})");
    EXPECT_EQ(Decimal(3), read.FromCreditValue());
}

TEST(GameSettingTest, AListInTheJsonReplacesTheDefaultList) {
    const auto setting = JsonSerializer::Deserialize<M::GameSetting>(
        R"({"LeaderboardPositionWinnings":[70,20,10],"PrioityNonDepositor":5})");
    // The three values take the place of {100, 0}. If they were appended instead, the default
    // entries would stay in front and shift every position's share.
    EXPECT_EQ(Decimals({70, 20, 10}), setting.LeaderboardPositionWinnings);
    EXPECT_EQ(Decimals({100, 0}), setting.LeaderboardPositionSecondaryWinnings);
    EXPECT_EQ(5, setting.PrioityNonDepositor);
    // The member's name is spelt this way in the JSON as well, so correcting the spelling on one
    // side would break reading.
    const auto generation = JsonSerializer::Deserialize<M::GameGenerationDto>(R"({"ShuffleMehod":1})");
    EXPECT_EQ(M::ShuffleMehod::RNGCryptoRandom, generation.ShuffleMehod);
    EXPECT_EQ(75, generation.BallMaxValue);
}

TEST(GameSettingTest, ItsThemeIsATypedRecordNullByDefaultAndCopiedWithTheSetting) {
    M::GameSetting none;
    EXPECT_FALSE(none.Theme.has_value());
    EXPECT_NE(std::string::npos, JsonSerializer::Serialize(none).find(R"("Theme":null,)"));
    // A member the theme doesn't know, here an array, is skipped without an error, so newer data
    // can still be read.
    auto setting =
        JsonSerializer::Deserialize<M::GameSetting>(R"({"Theme":{"Name":"paris","Index":2,"Unknown":[1]}})");
    ASSERT_TRUE(setting.Theme.has_value());
    EXPECT_EQ("paris", setting.Theme->Name);
    EXPECT_EQ(2, setting.Theme->Index);
    // The theme is held by value as far as a copy is concerned: renaming the copy's theme leaves
    // "paris" in the source.
    auto copy = setting;
    copy.Theme->Name = "rome";
    EXPECT_EQ("paris", setting.Theme->Name);
    // A theme has to be an object; a bare string is refused and not taken as its name.
    EXPECT_THROW(JsonSerializer::Deserialize<M::GameSetting>(R"({"Theme":"paris"})"),
                 Platform::JsonSerializationException);
}

// The bingo library's enumerations read from their numbers and from their names, as every enumeration does.
TEST(GameSettingTest, GameElementsAndShuffleMethodsReadByNameAndNumber) {
    // The first two entries carry their own quotes and so are JSON strings, which shows that names
    // match in any case; the last is a bare number.
    for (const char* element : {R"("Daub")", R"("daub")", "1"}) {
        SCOPED_TRACE(element);
        const std::string member = std::string(R"({"GameElement":)") + element + "}";
        EXPECT_EQ(M::GameElement::Daub, JsonSerializer::Deserialize<M::PowerUp>(member).GameElement);
        EXPECT_EQ(M::GameElement::Daub, JsonSerializer::Deserialize<M::ScoringSetting>(member).GameElement);
        EXPECT_EQ(M::GameElement::Daub, JsonSerializer::Deserialize<M::GamePlayerEvent>(
                                            std::string(R"({"Element":)") + element + "}")
                                            .Element);
    }
    EXPECT_EQ(M::ShuffleMehod::WithOrderRandom,
              JsonSerializer::Deserialize<M::GameGenerationDto>(R"({"ShuffleMehod":"WithOrderRandom"})")
                  .ShuffleMehod);
    EXPECT_EQ(M::GameElement::None, M::PowerUp().GameElement);
    // A default shuffle method must be written as its number, so no name containing "Random" may
    // appear in the text.
    EXPECT_EQ(std::string::npos, JsonSerializer::Serialize(M::GameGenerationDto()).find("Random"));
    // Names are accepted on the way in but not produced on the way out: "BingoRow" is read and
    // written back as 6.
    EXPECT_NE(std::string::npos, JsonSerializer::Serialize(
                                     JsonSerializer::Deserialize<M::PowerUp>(R"({"GameElement":"BingoRow"})"))
                                     .find(R"("GameElement":6)"));
}

TEST(PowerUpTest, ANewPowerUpAndItsChainTravelNested) {
    M::PowerUp powerUp;
    EXPECT_EQ(10, powerUp.GameElementValue);
    EXPECT_EQ(std::optional<int>(100), powerUp.Priority);
    EXPECT_EQ(1.0, powerUp.Weight);
    EXPECT_EQ(M::Platform::Both, powerUp.Platform);
    // A new power-up has no action. Since an action can hold a follow-on power-up with an action
    // of its own, creating one by default could nest without end.
    EXPECT_EQ(nullptr, powerUp.Action);
    // Only the members of interest are given at each level, and each level is checked for null
    // before the next is read.
    const auto read = JsonSerializer::Deserialize<M::PowerUp>(
        R"({"Action":{"UseCommand":-1,"FollowOnPowerup":{"Name":"next","Action":{"ServiceCommand":15}}}})");
    ASSERT_NE(nullptr, read.Action);
    // Command numbers can be negative: -1 is a real member of the enumeration, and it has to be
    // written back as -1.
    EXPECT_EQ(M::PowerupType::Echo, read.Action->UseCommand);
    ASSERT_NE(nullptr, read.Action->FollowOnPowerup);
    EXPECT_EQ("next", read.Action->FollowOnPowerup->Name);
    EXPECT_EQ(M::PowerupType::ClockPowerupPre, read.Action->FollowOnPowerup->Action->ServiceCommand);
    EXPECT_NE(std::string::npos, JsonSerializer::Serialize(read).find("\"UseCommand\":-1"));
}

TEST(BlocksGameSettingsTest, BoardGenerationDefaultsToBothRulesAndPositionsNest) {
    EXPECT_EQ(M::BlockGenerationRules::Default, M::BlocksGameSettings{}.BlockGenerationRules);
    // An absent member gives the same rules as a newly built record, even when other members are
    // present.
    EXPECT_EQ(
        M::BlockGenerationRules::Default,
        JsonSerializer::Deserialize<M::BlocksGameSettings>(R"({"ScorePerBlock":3})").BlockGenerationRules);
    EXPECT_EQ(M::BlockGenerationRules::PrefilledGeneration,
              JsonSerializer::Deserialize<M::BlocksGameSettings>(R"({"BlockGenerationRules":2})")
                  .BlockGenerationRules);
    M::PrefilledBoardPiece piece;
    piece.BoardPos.x = 3;
    piece.BoardPos.y = 4;
    EXPECT_NE(std::string::npos, JsonSerializer::Serialize(piece).find(R"("BoardPos":{"x":3,"y":4})"));
}

TEST(GameRoomTest, ARoomIsSizedForItsSettingsPlayersAndPaidPositions) {
    M::GameRoom room;
    ASSERT_NE(nullptr, room.GameSettings);
    EXPECT_EQ(2, room.GameSettings->NumberOfPlayers);
    // The default winnings {100, 0} give one flag and {50, 30, 20, 0} below gives three, so the
    // final position, which wins nothing, has no flag. The experience flags follow the player
    // count instead.
    EXPECT_EQ(1u, room.PlayersPaid.size());
    EXPECT_EQ(2u, room.PlayerXPUpdated.size());
    EXPECT_TRUE(room.Players.empty());
    // Space is reserved for the players but the list stays empty, so its size still tells how many
    // have joined.
    EXPECT_GE(room.Players.capacity(), 2u);
    EXPECT_TRUE(room.Transactions.empty());
    EXPECT_GE(room.Transactions.capacity(), 5u);
    // The room's own player count starts at 0 and is separate from the setting's, which is 2 here.
    EXPECT_EQ(0, room.NumberOfPlayers);
    EXPECT_EQ(0, room.MinSkillPoints);
    EXPECT_EQ(999999999, room.MaxSkillPoints);

    auto four = std::make_shared<M::GameSetting>();
    four->NumberOfPlayers = 4;
    four->LeaderboardPositionWinnings = Decimals({50, 30, 20, 0});
    M::GameRoom big(four);
    // The room keeps the setting it was given and does not copy it, so a later change to that
    // setting is visible through the room.
    EXPECT_EQ(four, big.GameSettings);
    EXPECT_EQ(std::vector<bool>(3, false), big.PlayersPaid);
    EXPECT_EQ(std::vector<bool>(4, false), big.PlayerXPUpdated);
    // The room reads the setting to size its lists, so it cannot be built without one.
    EXPECT_THROW(M::GameRoom(nullptr), std::exception);
}

TEST(GameRoomTest, StatusPredicatesGroupTheStatuses) {
    // Open, unfinished, finished, processed, cancelled, processed in any way.
    struct Case {
        M::GameRoomStatus status;
        bool open, finished, processed, cancelled, all;
    };
    // An initializing room is in no group at all, so "not open" does not mean "finished". Finished
    // game play is not yet processed, and a cancelled room counts as processed in the widest sense
    // without being finished.
    const Case cases[] = {
        {M::GameRoomStatus::Initializing, false, false, false, false, false},
        {M::GameRoomStatus::Available, true, false, false, false, false},
        {M::GameRoomStatus::PreGame, true, false, false, false, false},
        {M::GameRoomStatus::InProgress, true, false, false, false, false},
        {M::GameRoomStatus::FinishedGamePlay, false, true, false, false, false},
        {M::GameRoomStatus::Closed, false, true, true, false, true},
        {M::GameRoomStatus::Cancelled, false, false, false, true, true},
        {M::GameRoomStatus::CancelledError, false, false, false, true, true},
        {M::GameRoomStatus::PlayerPayoutsCompleted, false, true, true, false, true},
    };
    for (const auto& c : cases) {
        M::GameRoom room;
        room.Status = c.status;
        const auto status = static_cast<int>(c.status);
        EXPECT_EQ(c.open, room.IsOpen()) << status;
        // Open and unfinished share one expected column because the two must agree for every
        // status listed.
        EXPECT_EQ(c.open, room.IsUnfinished()) << status;
        EXPECT_EQ(c.finished, room.IsFinished()) << status;
        EXPECT_EQ(c.processed, room.IsProcessedSuccesfully()) << status;
        EXPECT_EQ(c.cancelled, room.IsCancelled()) << status;
        EXPECT_EQ(c.all, room.IsProcessedAllStatuses()) << status;
    }
    // The predicates are operations: they do not travel.
    EXPECT_EQ(std::string::npos, JsonSerializer::Serialize(M::GameRoom()).find("IsOpen"));
}

TEST(GameRoomTest, PlayersRoomsToCloseAndGeneratedGamesStartAsTheBackendExpects) {
    M::GamePlayer player;
    // The starting score is the lowest 32-bit value and not 0, so a player who has scored nothing
    // can be told from one who has not scored yet.
    EXPECT_EQ(-2147483648LL, player.Score);
    EXPECT_TRUE(player.Events.empty());
    EXPECT_EQ(M::GamePlayerType::User, player.Type);
    const Platform::DateTime now(2025, 1, 1, 0, 0, 0, Platform::DateTimeKind::Utc);
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(now));
    // Created is taken from the clock at construction, so the fixed clock has to be set before
    // this line.
    EXPECT_EQ(now, M::GameRoomToBeClosed{}.Created);
    Platform::ClockSource::Reset();
    M::GeneratedGame game;
    // Only the reserved space is checked: 75 matches the default highest ball, and neither list is
    // expected to hold anything.
    EXPECT_GE(game.PlayedGame.capacity(), 75u);
    EXPECT_GE(game.GeneratedBingoCards.capacity(), 3u);
    const auto roulette =
        JsonSerializer::Deserialize<M::GeneratedRoulettes>(R"({"id":"r","indexRewarded":2})");
    EXPECT_EQ("r", roulette.id);
    EXPECT_NE(std::string::npos, JsonSerializer::Serialize(roulette).find("\"indexRewarded\":2"));
    const auto validation =
        JsonSerializer::Deserialize<M::GameValidation>(R"({"ScoreCalcualtedOnServer":12})");
    EXPECT_EQ(12, validation.ScoreCalcualtedOnServer);
}

// A copy of a setting owns copies of its nested records and lists: changing one never changes the other.
TEST(GameSettingTest, ACopyOwnsItsNestedRecords) {
    M::GameSetting setting;
    setting.GameCost->Cost = Decimal(5);
    setting.CreateGameRoomDto->GameGenerationDto->BallMaxValue = 80;
    setting.UnlockInfo = M::UnlockInfo();
    setting.UnlockInfo->UnlockAnimationName = "open";
    // The first call creates the list, which is null by default, and the second adds a mode and
    // returns it so that its name can be set.
    setting.PostGameBonusModes.emplace().emplace_back().Name = "Pachinko";

    // Each kind of nested member is changed in the copy afterwards, including one two levels down,
    // because copying only the pointers would let those changes reach the source.
    M::GameSetting copy = setting;
    copy.GameCost->Cost = Decimal(6);
    copy.CreateGameRoomDto->GameGenerationDto->BallMaxValue = 90;
    copy.UnlockInfo->UnlockAnimationName = "shut";
    copy.PostGameBonusModes->at(0).Name = "Multiplier";

    EXPECT_EQ(Decimal(5), setting.GameCost->Cost);
    EXPECT_EQ(80, setting.CreateGameRoomDto->GameGenerationDto->BallMaxValue);
    EXPECT_EQ("open", setting.UnlockInfo->UnlockAnimationName);
    EXPECT_EQ("Pachinko", setting.PostGameBonusModes->at(0).Name);
    EXPECT_NE(JsonSerializer::Serialize(setting), JsonSerializer::Serialize(copy));
}

TEST(GameSettingTest, ItsBonusModesAreTypedRecordsNullByDefault) {
    EXPECT_NE(std::string::npos,
              JsonSerializer::Serialize(M::GameSetting()).find(R"("PostGameBonusModes":null)"));
    // The two adjacent literals are joined into one JSON text by the compiler.
    const auto setting = JsonSerializer::Deserialize<M::GameSetting>(
        R"({"PostGameBonusModes":[{"Id":"m1","Name":"Balls","Weight":2.50,"IsActive":true,"PostGameBonusModeType":2,)"
        R"("PostGameBonusModeVisualLayout":{"GameModeAssetKey":"machine"}}]})");
    ASSERT_TRUE(setting.PostGameBonusModes.has_value());
    ASSERT_EQ(1u, setting.PostGameBonusModes->size());
    const auto& mode = setting.PostGameBonusModes->at(0);
    EXPECT_EQ("m1", mode.Id);
    EXPECT_EQ("Balls", mode.Name);
    // The weight keeps its scale, so 2.50 is read and later written with its trailing zero.
    EXPECT_EQ("2.50", mode.Weight.ToString());
    EXPECT_TRUE(mode.IsActive);
    EXPECT_EQ(M::PostGameBonusModeType::PachinkoGameMode, mode.PostGameBonusModeType);
    ASSERT_NE(nullptr, mode.PostGameBonusModeVisualLayout);
    EXPECT_EQ("machine", mode.PostGameBonusModeVisualLayout->GameModeAssetKey);
    const auto written = JsonSerializer::Serialize(setting);
    EXPECT_NE(std::string::npos, written.find(R"("Weight":2.50,"IsActive":true,"PostGameBonusModeType":2,)"));
    // One entry that isn't an object makes the whole setting fail to read; it is not dropped from
    // the list.
    EXPECT_THROW(JsonSerializer::Deserialize<M::GameSetting>(R"({"PostGameBonusModes":[7]})"),
                 Platform::JsonSerializationException);
}

// The cards of a player and of a generated game are the bingo library's cards: a card read back can be
// marked (its marks follow its numbers, the free centre marked) and writes back as it came.
TEST(GameRoomTest, PlayersAndGeneratedGamesHoldBingoCardsThatCanBeMarkedAfterReading) {
    std::string numbers;
    for (int i = 1; i <= 25; ++i) {
        // Numbers run from 1 to 25 except the thirteenth, at index 12, which is -1 for the free
        // centre of the five by five card.
        numbers += (i > 1 ? "," : "") + std::to_string(i == 13 ? -1 : i);
    }
    const std::string card =
        R"({"Rows":5,"Columns":5,"Numbers":[)" + numbers + R"(],"LineWins":[{"Item1":2,"Item2":6}]})";
    const auto player = JsonSerializer::Deserialize<M::GamePlayer>(R"({"BingoCards":[)" + card + "]}");
    ASSERT_TRUE(player.BingoCards.has_value());
    ASSERT_EQ(1u, player.BingoCards->size());
    // Marking is done on a copy, so the player's own card is still as it was read when it is
    // written out at the end.
    auto read = player.BingoCards->at(0);
    EXPECT_EQ(25, read.CellCount());
    EXPECT_EQ(1, read.markedNumbersCount());
    // The one mark on a card just read is the free centre, and no number had to be called for it.
    EXPECT_TRUE(read.IsMarked(12));
    EXPECT_EQ(20, read.cardIndexes().Cols.back());
    ASSERT_EQ(1u, read.LineWins.size());
    EXPECT_EQ(M::BingoCard::LineWin(2, M::GameElement::BingoRow), read.LineWins[0]);
    // With only the centre marked, this cannot come from a full line; it follows from the line win
    // read from the JSON, whose Item1 is 2.
    EXPECT_TRUE(read.IsBingoMarked(2));
    // Number 1 is at index 0, and the first call answers 0. Marking it again answers -2, and a
    // number that isn't on the card answers -1, as the empty card below shows. Callers therefore
    // have to test for a negative result, not for zero.
    EXPECT_EQ(0, read.MarkNumber(1));
    EXPECT_EQ(-2, read.MarkNumber(1));
    // The text must match exactly, so the marks, which were set up on reading, are not written
    // out.
    EXPECT_EQ(card, JsonSerializer::Serialize(player.BingoCards->at(0)));

    const auto game = JsonSerializer::Deserialize<M::GeneratedGame>(R"({"GeneratedBingoCards":[)" + card +
                                                                    R"(,{"Rows":3,"Columns":3}]})");
    ASSERT_EQ(2u, game.GeneratedBingoCards.size());
    // This card has a size of three by three but no numbers, so a lookup at index 0 has to answer
    // false rather than read past the end.
    auto empty = game.GeneratedBingoCards[1];
    EXPECT_EQ(-1, empty.MarkNumber(5));
    EXPECT_FALSE(empty.IsMarked(0));
    EXPECT_EQ(R"({"Rows":3,"Columns":3,"Numbers":[],"LineWins":[]})", JsonSerializer::Serialize(empty));
}

} // namespace
