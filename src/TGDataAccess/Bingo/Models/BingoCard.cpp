/*
 * Keeps the marks of one card and works out from them which lines are complete. The marking calls
 * end in Mark, which sets a cell's flag and raises the count together, and the line tests only
 * read those flags. MarkBingoWithScoring runs the tests from the line starts in _cardIndexes and
 * records new wins in LineWins, so a win is noted only when it is called after the marking. Flags,
 * line starts and the column cache are derived from the size and number list; MatchMarksToNumbers
 * rebuilds them for a card read from JSON.
 */
#include "TGDataAccess/Bingo/Models/BingoCard.h"

#include "TGDataAccess/Bingo/SubtractiveRandom.h"

#include <algorithm>

namespace TGDataAccess::Models {

// Numbers is declared before _markedNumbers, so it is already set when its size is read here. A
// null list becomes an empty one, which gives a card without cells.
BingoCard::BingoCard(int rows, int columns, std::shared_ptr<std::vector<int>> numbers, bool withEmptyMiddle)
    : Rows(rows), Columns(columns),
      Numbers(numbers ? std::move(numbers) : std::make_shared<std::vector<int>>()),
      _markedNumbers(Numbers->size(), false), _cardIndexes(rows, columns) {
    if (withEmptyMiddle && !Numbers->empty()) {
        // With 25 numbers the middle is 25 / 2 = 12, which is column 2, row 2 of a 5 by 5 card.
        const size_t middle = Numbers->size() / 2;
        (*Numbers)[middle] = -1;
        _markedNumbers[middle] = true;
        _markedNumbersCount = 1;
    }
}

void Read(const ::Platform::JsonValue& json, BingoCard& out, ::Platform::JsonDetail::Context& context) {
    ::Platform::JsonDetail::ReadRecord(json, out, context);
    // ReadRecord fills the wire fields alone; without this step CellCount would still be the one
    // from before the read.
    out.MatchMarksToNumbers();
}

::Platform::JsonValue Write(const BingoCard& value, ::Platform::JsonDetail::Context& context) {
    return ::Platform::JsonDetail::WriteRecord(value, context);
}

void BingoCard::MatchMarksToNumbers() {
    if (!Numbers) {
        Numbers = std::make_shared<std::vector<int>>();
    }
    _markedNumbers.assign(Numbers->size(), false);
    _markedNumbersCount = 0;
    for (size_t i = 0; i < Numbers->size(); ++i) {
        if ((*Numbers)[i] == -1) {
            _markedNumbers[i] = true;
            ++_markedNumbersCount;
        }
    }
    _cardIndexes = CardIndexes(Rows, Columns);
    // The cached columns were made from the old list and have to go with it.
    _columnNumbers.reset();
}

// The result is cached, so a later change to Numbers shows only after MatchMarksToNumbers has
// cleared it. The count test in the inner loop keeps a list shorter than Rows x Columns from being
// read past its end.
const std::map<BingoLetter, std::vector<int>>& BingoCard::ColumnNumbers() {
    if (!_columnNumbers) {
        std::map<BingoLetter, std::vector<int>> columns;
        const int count = CellCount();
        for (int c = 0; c < Columns; ++c) {
            std::vector<int> column;
            for (int r = 0; r < Rows && c * Rows + r < count; ++r) {
                column.push_back((*Numbers)[static_cast<size_t>(c * Rows + r)]);
            }
            columns[static_cast<BingoLetter>(c)] = std::move(column);
        }
        _columnNumbers = std::move(columns);
    }
    return *_columnNumbers;
}

// An index off the card or a cell already marked changes nothing, so _markedNumbersCount stays
// equal to the number of set flags; IsFullCardBingo relies on that.
void BingoCard::Mark(int index) noexcept {
    if (index >= 0 && index < CellCount() && !_markedNumbers[static_cast<size_t>(index)]) {
        _markedNumbers[static_cast<size_t>(index)] = true;
        ++_markedNumbersCount;
    }
}

// The search stops at the first match. A free centre holds -1 and is marked, so asking for -1 on
// such a card gives -2.
int BingoCard::MarkNumber(int number) {
    const auto found = std::find(Numbers->begin(), Numbers->end(), number);
    if (found == Numbers->end()) {
        return -1;
    }
    const int index = static_cast<int>(found - Numbers->begin());
    if (_markedNumbers[static_cast<size_t>(index)]) {
        return -2;
    }
    Mark(index);
    return index;
}

bool BingoCard::MarkLine(int index, LineType type) {
    if (type == LineType::Vertical) {
        if (index < 0 || index >= Columns) {
            return false;
        }
        MarkVerticalLine(index);
        return true;
    }
    if (index < 0 || index >= Rows) {
        return false;
    }
    MarkHorizontalLine(index);
    return true;
}

void BingoCard::MarkVerticalLine(int column) {
    // In 64 bits: a column from the public interface (INT_MAX) must not overflow; only the cells that
    // exist get marked.
    const long long start = static_cast<long long>(column) * Rows;
    const long long end = std::min<long long>(start + Columns, CellCount());
    for (long long i = std::max<long long>(start, 0); i < end; ++i) {
        Mark(static_cast<int>(i));
    }
}

void BingoCard::MarkHorizontalLine(int row) {
    if (Columns <= 0) {
        return;
    }
    for (int i = 0; i < CellCount(); ++i) {
        // Neighbours in a row lie one column apart in the list: on a 5 by 5 card row 1 is cells 1,
        // 6, 11, 16 and 21.
        if (i % Columns == row % Columns) {
            Mark(i);
        }
    }
}

bool BingoCard::IsMarked(int index) const noexcept {
    return index >= 0 && index < CellCount() && _markedNumbers[static_cast<size_t>(index)];
}

bool BingoCard::IsFullCardBingo() const noexcept {
    return _markedNumbersCount == CellCount();
}

// Only the index is compared, not the element: the first row, first column and first diagonal are
// all recorded under 0.
bool BingoCard::IsBingoMarked(int index) const noexcept {
    return std::any_of(LineWins.begin(), LineWins.end(),
                       [index](const LineWin& win) { return win.first == index; });
}

bool BingoCard::AllMarked(const std::vector<int>& cells) const noexcept {
    return std::all_of(cells.begin(), cells.end(), [this](int cell) { return IsMarked(cell); });
}

bool BingoCard::IsHorizontalLine(int index) const {
    if (Columns <= 0) {
        return false;
    }
    std::vector<int> cells;
    for (int j = 0; j < CellCount(); ++j) {
        if (j % Columns == index % Columns) {
            cells.push_back(j);
        }
    }
    return AllMarked(cells);
}

// Any cell of the column will do: with 5 rows, cell 7 rounds down to 5, and on a 5 by 5 card cells
// 5 to 9 are tested.
bool BingoCard::IsVericalLine(int index) const {
    if (Rows <= 0) {
        return false;
    }
    // In 64 bits, as MarkVerticalLine: a cell beyond the card is never marked, so the first one ends the
    // walk.
    const long long start = static_cast<long long>(index / Rows) * Rows;
    for (long long i = start; i < start + Columns; ++i) {
        if (i < 0 || i >= CellCount() || !IsMarked(static_cast<int>(i))) {
            return false;
        }
    }
    return true;
}

// A cell off the diagonal is refused before any mark is read. On a 5 by 5 card the walk takes 0,
// 6, 12, 18 and 24.
bool BingoCard::IsD1Line(int index) const {
    if (Columns <= 0 || index / Columns != index % Columns) {
        return false;
    }
    std::vector<int> cells;
    for (int i = 0; i < CellCount(); i += Rows + 1) {
        cells.push_back(i);
    }
    return AllMarked(cells);
}

// On a 5 by 5 card the walk takes 4, 8, 12, 16 and 20; stopping short of the last cell keeps 24,
// the next step, out of the line.
bool BingoCard::IsD2Line(int index) const {
    if (Columns <= 0 || index / Columns != Columns - 1 - (index % Columns)) {
        return false;
    }
    std::vector<int> cells;
    const int step = Rows - 1;
    // A card of one row has a single cell on its other diagonal.
    for (int i = Columns - 1; i < CellCount() - 1; i += step) {
        cells.push_back(i);
        if (step <= 0) {
            break;
        }
    }
    return AllMarked(cells);
}

bool BingoCard::IsCorners(int index) const {
    const std::vector<int> corners{0, Rows - 1, Rows * (Columns - 1), Rows * Columns - 1};
    if (std::find(corners.begin(), corners.end(), index) == corners.end()) {
        return false;
    }
    return AllMarked(corners);
}

std::optional<LineType> BingoCard::IsLine(int index) const {
    if (IsVericalLine(index)) {
        return LineType::Vertical;
    }
    if (IsHorizontalLine(index)) {
        return LineType::Horizontal;
    }
    if (Rows == Columns) {
        if (IsD1Line(index)) {
            return LineType::Diagonal1;
        }
        if (IsD2Line(index)) {
            return LineType::Diagonal2;
        }
        if (IsCorners(index)) {
            return LineType::Corners;
        }
    }
    return std::nullopt;
}

std::vector<BingoCard::LineWin> BingoCard::MarkBingoWithScoring() {
    std::vector<LineWin> found;
    const auto consider = [this, &found](bool complete, LineWin win) {
        // Index and element together identify a win, so a line is reported once however often the
        // card is scored, even on a card read back with its LineWins.
        if (complete && std::find(LineWins.begin(), LineWins.end(), win) == LineWins.end()) {
            LineWins.push_back(win);
            found.push_back(win);
        }
    };
    for (int row : _cardIndexes.Rows) {
        consider(IsHorizontalLine(row), {row, GameElement::BingoRow});
    }
    for (int column : _cardIndexes.Cols) {
        consider(IsVericalLine(column), {column, GameElement::BingoColumn});
    }
    consider(IsD1Line(0), {0, GameElement::BingoD1});
    consider(IsD2Line(_cardIndexes.D2), {_cardIndexes.D2, GameElement::BingoD2});
    // The corners are tested through cell 0 but recorded under -1, which is no cell's index.
    consider(IsCorners(0), {_cardIndexes.Corners, GameElement::BingoCorner});
    return found;
}

int BingoCard::MarkBingo() {
    return static_cast<int>(MarkBingoWithScoring().size());
}

// Works on cell indexes, while ballsToIgnore holds numbers. The same marks, payload, count and
// ignored balls give the same picks, since the candidates are gathered in card order. When each
// candidate is marked or ignored the result is an empty list, not nullopt.
std::optional<std::vector<int>>
BingoCard::PickRandomBalls(int count, const SeedPayload& payload,
                           const std::optional<std::vector<int>>& ballsToIgnore) const {
    if (count <= 0) {
        return std::nullopt;
    }
    std::vector<int> candidates;
    for (int i = 0; i < CellCount(); ++i) {
        if (_markedNumbers[static_cast<size_t>(i)]) {
            continue;
        }
        const int number = (*Numbers)[static_cast<size_t>(i)];
        if (ballsToIgnore &&
            std::find(ballsToIgnore->begin(), ballsToIgnore->end(), number) != ballsToIgnore->end()) {
            continue;
        }
        candidates.push_back(i);
    }
    if (count >= static_cast<int>(candidates.size())) {
        return candidates;
    }
    Bingo::SubtractiveRandom random(payload.GetSeed(count));
    std::vector<int> picked;
    for (int n = 0; n < count; ++n) {
        const int at = random.Next(static_cast<int>(candidates.size()));
        picked.push_back(candidates[static_cast<size_t>(at)]);
        // Removing the pick keeps a cell from being drawn twice: from 3, 8, 11 a draw of position
        // 1 takes 8 and leaves 3, 11.
        candidates.erase(candidates.begin() + at);
    }
    return picked;
}

std::string BingoCard::ToString() const {
    std::string text = "\n";
    for (int r = 0; r < Rows; ++r) {
        text += "row[" + std::to_string(r) + "] : ";
        for (int c = 0; c < Columns; ++c) {
            // The text shows rows while the list runs by columns, so on a 5 by 5 card row 1 prints
            // cells 1, 6, 11, 16 and 21.
            const int cell = r + Columns * c;
            // "{0,3:###}": a zero prints no digits.
            std::string number;
            bool marked = false;
            if (cell >= 0 && cell < CellCount()) {
                const int value = (*Numbers)[static_cast<size_t>(cell)];
                number = value == 0 ? "" : std::to_string(value);
                marked = _markedNumbers[static_cast<size_t>(cell)];
            }
            if (number.size() < 3) {
                number.insert(0, 3 - number.size(), ' ');
            }
            text += number + "[" + (marked ? "1" : "0") + "] ";
        }
        text += "\n";
    }
    return text;
}

} // namespace TGDataAccess::Models
