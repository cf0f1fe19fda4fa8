#pragma once

#include <string>

namespace CrashTests {

// The amount the one segment of the child's wheel pays, in coins.
inline constexpr int WheelPrize = 40;

// The child: starts the saved-data, currencies and bonus wheel managers as the game does, completes the
// loading (a spin the last run left in the record is credited then) and, when `spin` is set, writes
// "ready <coins>", rolls the wheel, writes "rolled" once the roll is on disk, waits as the popup's
// celebration does, has the spin credited, writes "claimed <coins>" once that is on disk, and idles until
// it is killed. Without `spin` it writes "settled <coins> <spin left in the record: 0 or 1>" and returns 0.
// Any other end returns a code above 0.
int RunWheelLoop(const std::string& folder, bool spin);

} // namespace CrashTests
