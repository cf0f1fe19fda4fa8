#pragma once

namespace VIDazedize::Assets {

// Numeric asset ids of the framework; this game uses none of them.
struct AssetId {
    static constexpr int DefaultId = -1;
    static constexpr int Parallax = 1;
    static constexpr int BingoDaubSymbol = 2;
    static constexpr int BingoDaubSymbolSelected = 3;
    static constexpr int BingoDaub = 4;
    static constexpr int BingoDaubLvl1 = 5;
    static constexpr int BingoDaubLvl2 = 6;
    static constexpr int BingoDaubLvl3 = 7;
    static constexpr int BingoDaubLvl4 = 8;
};

} // namespace VIDazedize::Assets
