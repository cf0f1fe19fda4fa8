#pragma once

#include <vector>

namespace TGDataAccess::Models {

// The first cell of each line of a card stored column by column.
struct CardIndexes {
    std::vector<int> Rows;
    std::vector<int> Cols;
    int D1 = 0;
    int D2 = 0;
    int Corners = -1;

    CardIndexes() = default;
    CardIndexes(int rows, int columns) {
        for (int r = 0; r < rows; ++r) {
            Rows.push_back(r);
        }
        for (int c = 0; c < columns; ++c) {
            Cols.push_back(c * rows);
        }
        D2 = Cols.empty() ? 0 : Cols.back();
    }
};

} // namespace TGDataAccess::Models
