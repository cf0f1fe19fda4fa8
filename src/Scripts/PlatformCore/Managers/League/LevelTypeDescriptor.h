#pragma once

namespace ZiBPlatform {

// What the level's theme makes of a level, for the leagues and the difficulty popup.
enum class LevelTypeDescriptor : int { None = 0, Themed = 1, Travel = 2, Hard = 3, Boss = 4, OLDHard = 5 };

} // namespace ZiBPlatform
