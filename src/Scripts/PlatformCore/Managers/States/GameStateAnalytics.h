#pragma once

#include "Core/Managers/Analytics/PropertyLog.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Object.h"
#include "Scripts/PlatformCore/Managers/States/AttemptTracker.h"

#include <optional>
#include <string>
#include <vector>

namespace ZiBPlatform::States {

// The analytics of one level-state visit: turns the gameplay's puzzle and level triggers into analytics
// events whose names end in the state's suffix (empty for travel play, "_LiveOp", "_Journey"), and counts
// the starts of each puzzle since its last completion.
//
// Owned by its level state, created in the state's constructor. Its bus listeners are live from
// construction until RemoveEventListeners (the state calls it first on exit; the destructor calls it too),
// so a state built but not yet entered already reports. Main thread only: every handler runs inside the
// gameplay's trigger.
class GameStateAnalytics : public Platform::Object {
public:
    static constexpr const char* LevelPropertyName = "level";
    static constexpr const char* IsReplayModePropertyName = "isReplayMode";
    static constexpr const char* ReplayModeCountPropertyName = "replayModeRank";
    static constexpr const char* PuzzlePropertyName = "puzzleIndex";
    static constexpr const char* ActiveEnvironmentalEffect = "activeEnvModifier";

    // The event names before the suffix.
    static constexpr const char* LevelStartedAnalyticEvent = "AnalyticsEvent.GamePlay.LevelStarted";
    static constexpr const char* PuzzleStartedAnalyticEvent = "AnalyticsEvent.GamePlay.PuzzleStarted";
    static constexpr const char* PuzzleRetriedAnalyticEvent = "AnalyticsEvent.GamePlay.PuzzleRetried";
    static constexpr const char* PuzzleCompletedAnalyticEvent = "AnalyticsEvent.GamePlay.PuzzleCompleted";
    static constexpr const char* LevelRetriedAnalyticEvent = "AnalyticsEvent.GamePlay.LevelRetried";
    static constexpr const char* LevelCompletedAnalyticEvent = "AnalyticsEvent.GamePlay.LevelCompleted";
    static constexpr const char* FTUEStartAnalyticEvent = "AnalyticsEvent.FTUE.FTUEStart";
    static constexpr const char* FTUEFinishedAnalyticEvent = "AnalyticsEvent.FTUE.FTUEFinished";
    static constexpr const char* FTUERetriedAnalyticEvent = "AnalyticsEvent.FTUE.FTUERetried";
    static constexpr const char* FTUEExitToLobbyAnalyticEvent = "AnalyticsEvent.FTUE.FTUEExitToLobby";

    explicit GameStateAnalytics(std::string suffix);
    ~GameStateAnalytics() override;
    GameStateAnalytics(const GameStateAnalytics&) = delete;
    GameStateAnalytics& operator=(const GameStateAnalytics&) = delete;

    // Removes the six listeners; a second call does nothing.
    void RemoveEventListeners();
    void SendStartLevelAnalytics(int level);

    // One entry per (level, puzzle) started during this visit, in the order first started.
    const std::vector<AttemptTracker>& SessionAttemptTracker() const noexcept {
        return _sessionAttemptTracker;
    }
    const std::string& Suffix() const noexcept { return _suffix; }

private:
    void OnPuzzleStarted(const Platform::ArgsPtr& args);
    void OnPuzzleRetried(const Platform::ArgsPtr& args);
    void OnPuzzleCompleted(const Platform::ArgsPtr& args);
    void OnLevelRetried(const Platform::ArgsPtr& args);
    void OnLevelCompleted(const Platform::ArgsPtr& args);
    void OnGameQuit(const Platform::ArgsPtr& args);

    AttemptTracker* FindAttempt(int level, int puzzle);
    // The FTUE properties: "FirstSession", "FirstTime", then the game type and its id. With
    // countThisStart the stored FTUE start counter is raised first.
    VIDazedize::Managers::Analytics::PropertyLogList
    FTUEProperties(bool countThisStart, const std::string& gameType, const std::string& gameTypeID);
    void Send(const char* eventName, VIDazedize::Managers::Analytics::PropertyLogList properties);

    std::vector<AttemptTracker> _sessionAttemptTracker;
    std::string _suffix;
    bool _listening = false;
    // The level whose completion went out since the last level start: a repeated completion is not a
    // second one.
    std::optional<int> _completedLevel;
};

} // namespace ZiBPlatform::States
