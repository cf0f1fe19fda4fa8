#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Bingo/Models/BingoEnumerations.h"
#include "TGDataAccess/Bingo/Models/CardIndexes.h"
#include "TGDataAccess/Bingo/Models/SeedPayload.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TGDataAccess::Models {

// A bingo card: its numbers stored column by column (cell i is column i div Rows, row i mod Rows), one mark
// per cell and the lines already won. The number list may be shared with the generator that dealt it.
// Marks and wins only grow. One thread at a time.
class BingoCard {
public:
    using LineWin = std::pair<int, GameElement>;

    int Rows = 0;
    int Columns = 0;
    std::shared_ptr<std::vector<int>> Numbers = std::make_shared<std::vector<int>>();
    std::vector<LineWin> LineWins;

    BingoCard() = default;
    // With withEmptyMiddle the middle cell gets -1 (written into the shared list) and starts marked.
    BingoCard(int rows, int columns, std::shared_ptr<std::vector<int>> numbers, bool withEmptyMiddle);

    // The numbers of each column, made on the first read.
    const std::map<BingoLetter, std::vector<int>>& ColumnNumbers();
    const CardIndexes& cardIndexes() const noexcept { return _cardIndexes; }
    int markedNumbersCount() const noexcept { return _markedNumbersCount; }
    int CellCount() const noexcept { return static_cast<int>(_markedNumbers.size()); }

    // The cell marked; -1 when no cell holds the number, -2 when its cell is marked already.
    int MarkNumber(int number);
    // Vertical marks a column, any other type a row; false for an index outside the card.
    bool MarkLine(int index, LineType type);
    void MarkVerticalLine(int column);
    void MarkHorizontalLine(int row);
    bool IsMarked(int index) const noexcept;
    bool IsFullCardBingo() const noexcept;
    bool IsBingoMarked(int index) const noexcept;

    bool IsHorizontalLine(int index) const;
    bool IsVericalLine(int index) const;
    bool IsD1Line(int index) const;
    bool IsD2Line(int index) const;
    bool IsCorners(int index) const;
    // The first line through the cell: vertical, horizontal, then on square cards the diagonals and corners.
    std::optional<LineType> IsLine(int index) const;

    // The lines completed since the last call, appended to LineWins in the order found.
    std::vector<LineWin> MarkBingoWithScoring();
    int MarkBingo();

    // Cell indexes: none for count <= 0; every candidate in card order when count reaches their number;
    // otherwise count of them drawn with the payload's seed.
    std::optional<std::vector<int>>
    PickRandomBalls(int count, const SeedPayload& payload,
                    const std::optional<std::vector<int>>& ballsToIgnore = {}) const;

    std::string ToString() const;

    // On the wire a card is its size, numbers and won lines; the marks are not carried, so a card read
    // back starts unmarked but for its free centre (-1), with marks and line starts for its numbers.
    JSON_FIELDS(BingoCard, Rows, Columns, Numbers, LineWins)
    ZIB_JSON_OUT_OF_LINE(BingoCard)

private:
    void MatchMarksToNumbers();

    bool AllMarked(const std::vector<int>& cells) const noexcept;
    void Mark(int index) noexcept;

    std::vector<bool> _markedNumbers;
    int _markedNumbersCount = 0;
    CardIndexes _cardIndexes;
    std::optional<std::map<BingoLetter, std::vector<int>>> _columnNumbers;
};

} // namespace TGDataAccess::Models
