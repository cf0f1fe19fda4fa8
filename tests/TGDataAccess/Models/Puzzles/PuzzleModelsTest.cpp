// The picture-puzzle collection models: the defaults a new record starts with, and the backend's form
// (field names, enumeration numbers, exact amounts, an absent completion date) read and written alike.
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/Puzzles/Puzzle.h"
#include "TGDataAccess/Models/Puzzles/UserPuzzles.h"
#include "TGDataAccess/Models/Puzzles/UserPuzzlesHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Models = TGDataAccess::Models;
namespace Puzzles = TGDataAccess::Models::Puzzles;
using Platform::Decimal;
using Platform::JsonSerializer;

namespace {

// Members missing from the input keep these values, as the reading tests below rely on, so a
// changed default also changes what short records mean.
TEST(PuzzleModelsTest, NewRecordsStartWithTheBackendsDefaults) {
    // A prize without a type pays coins (30), not cash (0); a piece costs diamonds (2), not nothing.
    EXPECT_EQ(Puzzles::PuzzlePrizeType::Coins, Puzzles::PuzzlePrize().Type);
    // The number is checked beside the name because the number is what travels in the JSON.
    // Renumbering the enumerator would pass the check by name and still break the exchange.
    EXPECT_EQ(30, static_cast<int>(Puzzles::PuzzlePrize().Type));
    EXPECT_EQ(Decimal(), Puzzles::PuzzlePrize().Amount);
    EXPECT_EQ(Models::CurrencyType::PlayMoneyDiamonds, Puzzles::PuzzlePiece().CurrencyType);
    EXPECT_EQ(2, static_cast<int>(Puzzles::PuzzlePiece().CurrencyType));
    EXPECT_EQ(0, Puzzles::PuzzlePiece().Id);

    // The collection is counted from 1.
    Puzzles::UserPuzzles user;
    EXPECT_EQ(1, user.CurrentPuzzleIndex);
    EXPECT_TRUE(user.PuzzleStatuses.empty());
    // The id of a new record is null, which is tested as a state of its own and not by comparing
    // with an empty string.
    EXPECT_TRUE(user.Id.IsNull());

    Puzzles::Puzzle puzzle;
    EXPECT_EQ(Puzzles::PuzzleType::None, puzzle.Type);
    EXPECT_EQ(0, puzzle.Index);
    EXPECT_EQ(0, puzzle.PiecesCount);
    EXPECT_TRUE(puzzle.Pieces.empty());
    EXPECT_TRUE(puzzle.Prizes.empty());
    EXPECT_FALSE(puzzle.IsDeleted);

    // A history record starts as a fresh status does.
    Puzzles::UserPuzzlesHistory history;
    // No pieces, no prize transactions and no date: an empty optional is what marks a picture as
    // not completed.
    EXPECT_TRUE(history.UnlockedPieces.empty());
    EXPECT_TRUE(history.PrizesTransactions.empty());
    EXPECT_FALSE(history.CompletionDate.has_value());
}

TEST(PuzzleModelsTest, TheConstructorsTakeTheirArgumentsInOrder) {
    // A piece takes id, amount and currency, while a prize takes its amount first and then its
    // type. Both currency and prize type differ from the defaults (diamonds and coins), so an
    // ignored argument would show.
    const Puzzles::PuzzlePiece piece(7, Decimal::Parse("12.50"), Models::CurrencyType::PlayMoneyCoins);
    EXPECT_EQ(7, piece.Id);
    // Decimals compare by numeric value, so 12.50 equals 12.5 although the two are spelled
    // differently.
    EXPECT_EQ(Decimal::Parse("12.5"), piece.Amount);
    EXPECT_EQ(Models::CurrencyType::PlayMoneyCoins, piece.CurrencyType);

    const Puzzles::PuzzlePrize prize(Decimal(3), Puzzles::PuzzlePrizeType::ChestGrand);
    EXPECT_EQ(Decimal(3), prize.Amount);
    EXPECT_EQ(Puzzles::PuzzlePrizeType::ChestGrand, prize.Type);
}

TEST(PuzzleModelsTest, EveryPrizeTypeTravelsAsItsOwnNumber) {
    // Declared out of numeric order: a table built by position would shift the chests onto 30 and up.
    const std::vector<std::pair<Puzzles::PuzzlePrizeType, int>> table = {
        {Puzzles::PuzzlePrizeType::Cash, 0},          {Puzzles::PuzzlePrizeType::BonusCash, 1},
        {Puzzles::PuzzlePrizeType::Diamonds, 2},      {Puzzles::PuzzlePrizeType::Coins, 30},
        {Puzzles::PuzzlePrizeType::TicketsMajor, 31}, {Puzzles::PuzzlePrizeType::TicketsMinor, 32},
        {Puzzles::PuzzlePrizeType::ChestStandard, 3}, {Puzzles::PuzzlePrizeType::ChestMajor, 4},
        {Puzzles::PuzzlePrizeType::ChestGrand, 5},    {Puzzles::PuzzlePrizeType::ChestLuxury, 6},
    };
    // Each type is written and then read back, so the writer and the reader must agree on the same
    // number.
    for (const auto& [type, number] : table) {
        const Puzzles::PuzzlePrize prize(Decimal(1), type);
        const auto json = JsonSerializer::Serialize(prize);
        EXPECT_NE(std::string::npos, json.find("\"Type\":" + std::to_string(number))) << json;
        // Reading back also tells 3 from 30, since a search for "Type":3 matches the start of
        // "Type":30 as well.
        EXPECT_EQ(type, JsonSerializer::Deserialize<Puzzles::PuzzlePrize>(json).Type) << json;
    }
    for (const auto& [type, number] :
         std::vector<std::pair<Puzzles::PuzzleType, int>>{{Puzzles::PuzzleType::None, 0},
                                                          {Puzzles::PuzzleType::Milestone, 1},
                                                          {Puzzles::PuzzleType::Pieces10, 2}}) {
        // The text holds nothing but the type, so this also shows that a puzzle can be read with
        // its other members left out.
        auto puzzle =
            JsonSerializer::Deserialize<Puzzles::Puzzle>("{\"Type\":" + std::to_string(number) + "}");
        EXPECT_EQ(type, puzzle.Type) << number;
    }
}

TEST(PuzzleModelsTest, APuzzleReadsTheBackendsFormAndKeepsItsValuesThroughARoundTrip) {
    // The sample mixes complete and partial entries on purpose: the second piece has no currency,
    // the first prize has no type, and "Unknown" matches no member and must be skipped without an
    // error.
    const auto puzzle = JsonSerializer::Deserialize<Puzzles::Puzzle>(
        R"({"Id":"p-1","SchemeVer":3,"Title":"Eiffel","ImageSrc":"puzzles/eiffel.png","Index":4,"Type":2,)"
        R"("PiecesCount":2,"Pieces":[{"Id":1,"Amount":0.10,"CurrencyType":3},{"Id":2,"Amount":250}],)"
        R"("Prizes":[{"Amount":1000},{"Amount":1,"Type":6}],"Unknown":true})");
    EXPECT_EQ("p-1", puzzle.Id);
    EXPECT_EQ(3, puzzle.SchemeVer);
    EXPECT_EQ("Eiffel", puzzle.Title);
    EXPECT_EQ("puzzles/eiffel.png", puzzle.ImageSrc);
    EXPECT_EQ(4, puzzle.Index);
    EXPECT_EQ(Puzzles::PuzzleType::Pieces10, puzzle.Type);
    // An ASSERT, not an EXPECT, because the lines below index into the list and must not run when
    // it is shorter.
    ASSERT_EQ(2u, puzzle.Pieces.size());
    // Prices stay exact decimals, not the nearest double.
    EXPECT_EQ("0.10", puzzle.Pieces[0].Amount.ToString());
    // 3 is the number of coins in the currency enumeration, so this value was read and is not the
    // diamonds default.
    EXPECT_EQ(Models::CurrencyType::PlayMoneyCoins, puzzle.Pieces[0].CurrencyType);
    // A piece or prize that leaves out its kind keeps the default kind.
    EXPECT_EQ(Models::CurrencyType::PlayMoneyDiamonds, puzzle.Pieces[1].CurrencyType);
    ASSERT_EQ(2u, puzzle.Prizes.size());
    EXPECT_EQ(Puzzles::PuzzlePrizeType::Coins, puzzle.Prizes[0].Type);
    EXPECT_EQ(Puzzles::PuzzlePrizeType::ChestLuxury, puzzle.Prizes[1].Type);

    const auto written = JsonSerializer::Serialize(puzzle);
    const auto again = JsonSerializer::Deserialize<Puzzles::Puzzle>(written);
    // Two written texts are compared, not the text with the input. The input has an unknown member
    // and leaves others out, so it need not match what the writer produces.
    EXPECT_EQ(written, JsonSerializer::Serialize(again));
    // The trailing zero has to survive writing too: 0.10 must not come back as 0.1.
    EXPECT_EQ("0.10", again.Pieces[0].Amount.ToString());
    EXPECT_EQ(puzzle.Title, again.Title);
}

TEST(PuzzleModelsTest, AUsersProgressKeepsItsPiecesTransactionsAndAnAbsentCompletionDate) {
    // One status is finished, with a piece, a prize transaction and a date. The other has an
    // explicit null date and no lists, so both ways of being incomplete are read in one record.
    auto user = JsonSerializer::Deserialize<Puzzles::UserPuzzles>(
        R"({"Id":"u-p","UserId":"u1","CurrentPuzzleId":"p-2","CurrentPuzzleIndex":2,"PuzzleStatuses":[)"
        R"({"PuzzleId":"p-1","UnlockedPieces":[{"Id":1,"TransactionId":"t-1"}],"PrizesTransactions":["t-9"],)"
        R"("CompletionDate":"2026-03-04T05:06:07Z"},{"PuzzleId":"p-2","CompletionDate":null}]})");
    EXPECT_EQ("u1", user.UserId);
    EXPECT_EQ(2, user.CurrentPuzzleIndex);
    ASSERT_EQ(2u, user.PuzzleStatuses.size());
    // A reference into the user's list, used again at the end of the test, so the list must not be
    // changed in between.
    const auto& done = user.PuzzleStatuses[0];
    ASSERT_EQ(1u, done.UnlockedPieces.size());
    EXPECT_EQ("t-1", done.UnlockedPieces[0].TransactionId);
    EXPECT_EQ(std::vector<std::string>{"t-9"}, done.PrizesTransactions);
    ASSERT_TRUE(done.CompletionDate.has_value());
    // The text ends in Z, so the value is brought to UTC before it is compared with 05:06:07. The
    // result then does not depend on the time zone of the machine.
    EXPECT_EQ(Platform::DateTime(2026, 3, 4, 5, 6, 7), done.CompletionDate->ToUniversalTime());
    EXPECT_FALSE(user.PuzzleStatuses[1].CompletionDate.has_value());

    // An index left out keeps 1: the first picture, not a picture before the first.
    EXPECT_EQ(1, JsonSerializer::Deserialize<Puzzles::UserPuzzles>(R"({"UserId":"u2"})").CurrentPuzzleIndex);

    const auto again = JsonSerializer::Deserialize<Puzzles::UserPuzzles>(JsonSerializer::Serialize(user));
    EXPECT_EQ(JsonSerializer::Serialize(user), JsonSerializer::Serialize(again));
    // A missing date must stay missing after a round trip. If it came back as some default date,
    // an unfinished picture would count as completed.
    EXPECT_FALSE(again.PuzzleStatuses[1].CompletionDate.has_value());
    ASSERT_TRUE(again.PuzzleStatuses[0].CompletionDate.has_value());
    EXPECT_EQ(done.CompletionDate, again.PuzzleStatuses[0].CompletionDate);
}

TEST(PuzzleModelsTest, AHistoryRecordCarriesTheStatusFieldsBesideItsOwn) {
    // The status fields stand at the same level as the record's own Id and UserId, not inside a
    // nested object.
    auto history = JsonSerializer::Deserialize<Puzzles::UserPuzzlesHistory>(
        R"({"Id":"h1","UserId":"u1","PuzzleId":"p-1","UnlockedPieces":[{"Id":3,"TransactionId":"t-3"}]})");
    EXPECT_EQ("h1", history.Id);
    EXPECT_EQ("u1", history.UserId);
    EXPECT_EQ("p-1", history.PuzzleId);
    ASSERT_EQ(1u, history.UnlockedPieces.size());
    EXPECT_EQ(3, history.UnlockedPieces[0].Id);
    const auto json = JsonSerializer::Serialize(history);
    // The input has no prize transactions and no date, yet both names must appear, so empty
    // members are written and not dropped. The quotes keep "Id" from matching the end of "UserId"
    // or "PuzzleId".
    for (const char* name : {"\"PuzzleId\"", "\"UnlockedPieces\"", "\"PrizesTransactions\"",
                             "\"CompletionDate\"", "\"Id\"", "\"UserId\""}) {
        EXPECT_NE(std::string::npos, json.find(name)) << name << " in " << json;
    }
}

TEST(PuzzleModelsTest, TextThatIsNotAPuzzleIsRefusedWithAJsonError) {
    // Four kinds of mismatch: an array in place of the puzzle, an object in place of a list, a
    // word in place of an integer, and a bad amount two levels down. None may end in a half-filled
    // puzzle being returned.
    for (const char* text :
         {"[]", "{\"Pieces\":{}}", "{\"Index\":\"four\"}", "{\"Prizes\":[{\"Amount\":\"x\"}]}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JsonSerializer::Deserialize<Puzzles::Puzzle>(text), Platform::JsonException);
    }
}

} // namespace
