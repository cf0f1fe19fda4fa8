#pragma once

namespace ZiBPlatform::Managers {

// Two level numbers (counted from 1) whose board PuzzleIndex (counted from 0) trade places; a negative
// index trades the whole levels.
struct LevelSwapDTO {
    int OriginalLevel = 0;
    int NewLevel = 0;
    int PuzzleIndex = 0;
};

} // namespace ZiBPlatform::Managers
