#pragma once

namespace ZiBPlatform::States {

// How many times one puzzle of one level was started since it was last completed, within one visit of a
// level state.
struct AttemptTracker {
    int Level = 0;
    int Puzzle = 0; // the board index within the level
    int Attempts = 0;
};

} // namespace ZiBPlatform::States
