#pragma once

#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelSwapDTO.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZiBPlatform::Managers {

// The levels shipped in the package ("LevelData/Level{N}.json" among the packaged assets, each the JSON of
// one LevelData): the last source of the level pipeline. Every level served here has the level swaps
// announced by the theme manager applied, so themed boards follow their theme to its new place.
//
// Bus keys (live once initialised): "PlatformEvents.LobbyActions.Request_LocalLevelDataFromIndex" (level
// number) answers a Task<Platform::Value> holding a LevelData, or nothing; "PlatformEvents.LobbyActions.
// Trigger_SwapLevelIndex" (original level, new level, board index) records a swap.
//
// Threads: the bus handlers and the swaps are main-thread only; files are read and parsed on the thread
// pool and every awaitable resumes on the main thread. Nothing is cached: each request reads anew.
class LevelDataManagerLocal : public VIDazedize::Managers::BaseManager {
public:
    static constexpr const char* LevelDataPath = "Level{0}.json";
    static constexpr const char* LevelDataFolder = "LevelData";

    int ErrorCode() const override;

    // The packaged-assets path of a level's file: "LevelData/Level{N}.json".
    static std::string SessionDataFilePath(int levelIndex);

    // The level with its swaps applied; nothing when its file (and a swapped whole level's) is missing or
    // unreadable.
    Platform::Task<std::optional<LevelData>> GetLevelDataFromIndex(int levelIndex);
    // The first swap that names the level: its partner and board index. Without one: false, the level
    // itself and 0.
    bool CheckIfLevelWasSwapped(int levelIndex, int& newID, int& puzzleIndex) const;
    // One packaged level, read and parsed off the main thread; nothing after a logged failure.
    Platform::Task<std::optional<LevelData>> LoadData(int levelIndex);

    const std::vector<LevelSwapDTO>& SwappedLevels() const noexcept { return _swappedLevels; }

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    void SwapLevelIndex(const Platform::ArgsPtr& args);
    Platform::Value GetLevelDataFromIndex(const Platform::ArgsPtr& args);
    static Platform::Task<Platform::Value> AnswerLevel(std::shared_ptr<LevelDataManagerLocal> self,
                                                       int levelIndex);
    static Platform::Task<std::optional<LevelData>> Serve(std::shared_ptr<LevelDataManagerLocal> self,
                                                          int levelIndex);
    static Platform::Task<std::optional<LevelData>> Load(std::shared_ptr<LevelDataManagerLocal> self,
                                                         int levelIndex);

    std::vector<LevelSwapDTO> _swappedLevels; // in arrival order; never cleared
};

} // namespace ZiBPlatform::Managers
