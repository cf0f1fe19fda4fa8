#pragma once

#include "LevelTool/BoardRules.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Plays a level on the real gameplay engine, headless, on a manual clock: the board factory's boards on
// Box2D, every move made by touches (the screw, then the hole) through the touch screen, the random source
// seeded. One instance plays one level and leaves the process-wide state as it found it.
namespace LevelTool {

// Which level schedule turns the effects on: travel play counts levels from 0 and from the effect's
// start-after level, replay mode (offline, served the built-in levels) by the replay level's number.
enum class Schedule { Travel, Replay };
inline constexpr Schedule Schedules[] = {Schedule::Travel, Schedule::Replay};
const char* NameOf(Schedule schedule);

struct RecordedMove {
    int from = 0;       // hole id holding the screw
    int to = 0;         // hole id it goes to
    int platesLeft = 0; // plates on the board once the move has settled
};

struct PlayResult {
    bool completed = false; // the level reported completion
    std::string failure;    // what went wrong, empty when completed
    int boards = 0;
    int moves = 0;
    double gameSeconds = 0;            // game time from the level's start to its completion
    std::vector<BoardEffects> effects; // per board started: the effects the engine turned on
};

class EnginePlayer {
public:
    // The effects scheduled by level number apply as the schedule has them on that level.
    explicit EnginePlayer(std::uint64_t seed, Schedule schedule = Schedule::Travel);
    ~EnginePlayer();
    EnginePlayer(const EnginePlayer&) = delete;
    EnginePlayer& operator=(const EnginePlayer&) = delete;

    PlayResult Play(const ZiBPlatform::Managers::LevelData& level,
                    const std::vector<std::vector<RecordedMove>>& boards);

private:
    PlayResult PlayLevel(const ZiBPlatform::Managers::LevelData& level,
                         const std::vector<std::vector<RecordedMove>>& boards);

    struct World;
    std::unique_ptr<World> _world;
};

} // namespace LevelTool
