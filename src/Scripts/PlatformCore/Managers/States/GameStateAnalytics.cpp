/*
 * Turns gameplay triggers heard on the process-wide bus into analytics events that go out over the
 * same bus. A handler first copies its arguments out, then asks the bus for the session facts such
 * as replay mode and game type, and hands a property list to Send, which adds the suffix to the
 * event name. Two pieces of state link the handlers: the attempt list, raised by puzzle starts and
 * zeroed by completions, and the last completed level, cleared by SendStartLevelAnalytics. The
 * owner has to call that method itself, because none of the triggers handled here leads to it.
 */
#include "Scripts/PlatformCore/Managers/States/GameStateAnalytics.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentDataCache.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <utility>

namespace ZiBPlatform::States {

using Managers::PowerupType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

using VIDazedize::Managers::Bus;

// This and the helpers below ask the bus anew on every call and cache nothing, so an event carries
// the session's values as they stand when it is built, not as they were when the object was
// constructed.
bool IsReplayMode() {
    return Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive);
}
int ReplayRank() {
    return Bus().Request<int>(ZiBPlatformEvents::User::Request_ReplayRank);
}
std::string GameType() {
    return Bus().Request<std::string>(ZiBPlatformEvents::Game::Request_GameplayType);
}
std::string GameTypeID() {
    return Bus().Request<std::string>(ZiBPlatformEvents::Game::Request_GameplayTypeID);
}

// The board's active effect as the gameplay manager answers it; no value when no manager exists (the first
// level of a visit announces its start before the engine has made one).
Platform::Value ActiveEnvironmentalModifier() {
    Platform::Value modifier;
    // The bool tells whether the request was answered, while the answer itself lands in modifier.
    // Callers put the result in their list either way, so the property is still listed, with an
    // empty value, when there was no answer.
    if (!Bus().Request(ZibGameplayEvents::Request_ActiveEnvironmentalModifier, modifier,
                       std::make_shared<Platform::Args>())) {
        return {};
    }
    return modifier;
}

} // namespace

// The listeners are bound to this object's address, so the object has to stay where it is while
// they are registered. A key added here also needs its counterpart in RemoveEventListeners.
GameStateAnalytics::GameStateAnalytics(std::string suffix) : _suffix(std::move(suffix)) {
    auto& bus = Bus();
    bus.AddEventListener(CoreEvents::Gameplay::Trigger_PuzzleStarted,
                         EventListener::Bind(this, &GameStateAnalytics::OnPuzzleStarted));
    bus.AddEventListener(CoreEvents::Gameplay::Trigger_PuzzleRetried,
                         EventListener::Bind(this, &GameStateAnalytics::OnPuzzleRetried));
    bus.AddEventListener(CoreEvents::Gameplay::Trigger_PuzzleCompleted,
                         EventListener::Bind(this, &GameStateAnalytics::OnPuzzleCompleted));
    bus.AddEventListener(CoreEvents::Gameplay::Trigger_LevelRetried,
                         EventListener::Bind(this, &GameStateAnalytics::OnLevelRetried));
    bus.AddEventListener(CoreEvents::Gameplay::Trigger_LevelCompleted,
                         EventListener::Bind(this, &GameStateAnalytics::OnLevelCompleted));
    bus.AddEventListener(CoreEvents::Gameplay::Trigger_GameQuit,
                         EventListener::Bind(this, &GameStateAnalytics::OnGameQuit));
    _listening = true;
}

GameStateAnalytics::~GameStateAnalytics() {
    // A state dropped without its exit must not leave listeners behind on the process-wide bus.
    RemoveEventListeners();
}

void GameStateAnalytics::RemoveEventListeners() {
    if (!_listening) {
        return;
    }
    // Cleared before the removals, so a second call, such as the destructor's after the state's
    // exit, returns at the check above.
    _listening = false;
    auto& bus = Bus();
    // Each removal binds the same object and method under the same key as the constructor did. The
    // two lists must stay in step: a pair missing here would leave the bus holding a listener to a
    // destroyed object.
    bus.RemoveEventListener(CoreEvents::Gameplay::Trigger_PuzzleStarted,
                            EventListener::Bind(this, &GameStateAnalytics::OnPuzzleStarted));
    bus.RemoveEventListener(CoreEvents::Gameplay::Trigger_PuzzleRetried,
                            EventListener::Bind(this, &GameStateAnalytics::OnPuzzleRetried));
    bus.RemoveEventListener(CoreEvents::Gameplay::Trigger_PuzzleCompleted,
                            EventListener::Bind(this, &GameStateAnalytics::OnPuzzleCompleted));
    bus.RemoveEventListener(CoreEvents::Gameplay::Trigger_LevelRetried,
                            EventListener::Bind(this, &GameStateAnalytics::OnLevelRetried));
    bus.RemoveEventListener(CoreEvents::Gameplay::Trigger_LevelCompleted,
                            EventListener::Bind(this, &GameStateAnalytics::OnLevelCompleted));
    bus.RemoveEventListener(CoreEvents::Gameplay::Trigger_GameQuit,
                            EventListener::Bind(this, &GameStateAnalytics::OnGameQuit));
}

void GameStateAnalytics::SendStartLevelAnalytics(int level) {
    // A new start makes the level reportable again. Without this, replaying level 5 right after
    // completing it would send no second completion. The attempt list is left alone, since it
    // covers the whole visit.
    _completedLevel.reset();
    Send(LevelStartedAnalyticEvent,
         PropertyLogList{{LevelPropertyName, level},
                         {ReplayModeCountPropertyName, ReplayRank()},
                         {IsReplayModePropertyName, IsReplayMode()},
                         {ActiveEnvironmentalEffect, ActiveEnvironmentalModifier()},
                         {"gameType", GameType()},
                         {"gameTypeID", GameTypeID()}});
}

// Both numbers must match, so puzzle 0 of level 12 and puzzle 0 of level 13 are counted apart. The
// pointer leads into the vector and is valid only until the next push_back, so use it at once and
// don't store it. Null means the puzzle has not been started during this visit.
AttemptTracker* GameStateAnalytics::FindAttempt(int level, int puzzle) {
    for (auto& attempt : _sessionAttemptTracker) {
        if (attempt.Level == level && attempt.Puzzle == puzzle) {
            return &attempt;
        }
    }
    return nullptr;
}

void GameStateAnalytics::OnPuzzleStarted(const Platform::ArgsPtr& args) {
    // Each read takes the next argument, so the order and types of these lines must match what the
    // trigger packs. The last read also disposes of the arguments, so nothing may be read from
    // args after it. The other handlers follow the same pattern.
    const bool ftue = Extensions::GetNextArg<bool>(args);
    const int level = Extensions::GetNextArg<int>(args);
    const int puzzle = Extensions::GetNextArg<int>(args);
    const float timeAllowed = Extensions::GetNextArgAndDispose<float>(args);

    // A retry sets the board up again and so arrives here once more: another attempt.
    if (auto* attempt = FindAttempt(level, puzzle)) {
        attempt->Attempts += 1;
    } else {
        // The first start already counts as one attempt, so a puzzle completed without a retry
        // reports 1, not 0.
        _sessionAttemptTracker.push_back(AttemptTracker{level, puzzle, 1});
    }

    // Asked once and kept, so that the puzzle event and the FTUE event of the same start carry the
    // same type and id.
    const std::string gameType = GameType();
    const std::string gameTypeID = GameTypeID();
    Send(PuzzleStartedAnalyticEvent,
         PropertyLogList{{LevelPropertyName, level},
                         {PuzzlePropertyName, puzzle},
                         {"timeAllowed", timeAllowed},
                         {ReplayModeCountPropertyName, ReplayRank()},
                         {IsReplayModePropertyName, IsReplayMode()},
                         {ActiveEnvironmentalEffect, ActiveEnvironmentalModifier()},
                         {"gameType", gameType},
                         {"gameTypeID", gameTypeID}});
    // This is the one place that passes true and so raises the stored start counter. Every start
    // with the flag set counts, including the one that follows a retry.
    if (ftue) {
        Send(FTUEStartAnalyticEvent, FTUEProperties(true, gameType, gameTypeID));
    }
}

// Reports the retry without touching the attempt list. The restarted board comes through
// OnPuzzleStarted and is counted there, so raising the count here as well would count one retry
// twice.
void GameStateAnalytics::OnPuzzleRetried(const Platform::ArgsPtr& args) {
    const int level = Extensions::GetNextArg<int>(args);
    const int puzzle = Extensions::GetNextArg<int>(args);
    const float seconds = Extensions::GetNextArgAndDispose<float>(args);
    Send(PuzzleRetriedAnalyticEvent,
         PropertyLogList{{LevelPropertyName, level},
                         {IsReplayModePropertyName, IsReplayMode()},
                         {ReplayModeCountPropertyName, ReplayRank()},
                         {PuzzlePropertyName, puzzle},
                         {"secondsTakenToComplete", seconds},
                         {ActiveEnvironmentalEffect, ActiveEnvironmentalModifier()},
                         {"gameType", GameType()},
                         {"gameTypeID", GameTypeID()}});
}

void GameStateAnalytics::OnPuzzleCompleted(const Platform::ArgsPtr& args) {
    const bool ftue = Extensions::GetNextArg<bool>(args);
    const int level = Extensions::GetNextArg<int>(args);
    const int puzzle = Extensions::GetNextArg<int>(args);
    const float seconds = Extensions::GetNextArg<float>(args);
    const int moves = Extensions::GetNextArg<int>(args);
    const auto boosters = Extensions::GetNextArgAndDispose<std::map<PowerupType, int>>(args);

    // -1: this visit never saw the puzzle start.
    int attempts = -1;
    if (auto* attempt = FindAttempt(level, puzzle)) {
        attempts = attempt->Attempts;
        // Zeroed, not erased, so the entry keeps its place in the list. For example, a start, a
        // retry's start and a completion report 2; the next start then raises 0 to 1. A further
        // completion with no start in between reports 0, which differs from the -1 of a puzzle not
        // seen at all.
        attempt->Attempts = 0;
    }

    const std::string gameType = GameType();
    const std::string gameTypeID = GameTypeID();
    PropertyLogList properties{{LevelPropertyName, level},
                               {IsReplayModePropertyName, IsReplayMode()},
                               {ReplayModeCountPropertyName, ReplayRank()},
                               {PuzzlePropertyName, puzzle},
                               {"secondsTakenToComplete", seconds},
                               {"movesTakeToComplete", moves},
                               {"attemptsThisSession", attempts},
                               {ActiveEnvironmentalEffect, ActiveEnvironmentalModifier()},
                               {"gameType", gameType},
                               {"gameTypeID", gameTypeID}};
    // Adds one property per entry in the map, so a powerup missing from it gets no property and an
    // empty map adds none. The property name is built from the enum's name in the JSON table, not
    // its number, so renaming an entry there also renames the analytics property.
    for (const auto& [type, count] : boosters) {
        const auto name = Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<PowerupType>(),
                                                         static_cast<long long>(type));
        properties.push_back({fmt::format("powerupUsed_{0}", name), count});
    }
    Send(PuzzleCompletedAnalyticEvent, std::move(properties));
    if (ftue) {
        Send(FTUEFinishedAnalyticEvent, FTUEProperties(false, gameType, gameTypeID));
    }
}

// Neither the attempt list nor the completed level changes here; both wait for the start events
// that follow.
void GameStateAnalytics::OnLevelRetried(const Platform::ArgsPtr& args) {
    const bool ftue = Extensions::GetNextArg<bool>(args);
    const int level = Extensions::GetNextArg<int>(args);
    const int puzzle = Extensions::GetNextArg<int>(args);
    const float seconds = Extensions::GetNextArgAndDispose<float>(args);
    const std::string gameType = GameType();
    const std::string gameTypeID = GameTypeID();
    Send(LevelRetriedAnalyticEvent,
         PropertyLogList{{LevelPropertyName, level},
                         {IsReplayModePropertyName, IsReplayMode()},
                         {ReplayModeCountPropertyName, ReplayRank()},
                         {PuzzlePropertyName, puzzle},
                         {"secondsTakenToComplete", seconds},
                         {ActiveEnvironmentalEffect, ActiveEnvironmentalModifier()},
                         {"gameType", gameType},
                         {"gameTypeID", gameTypeID}});
    if (ftue) {
        // False leaves the counter as it is, so "FirstTime" still describes the start that this
        // retry belongs to.
        Send(FTUERetriedAnalyticEvent, FTUEProperties(false, gameType, gameTypeID));
    }
}

void GameStateAnalytics::OnLevelCompleted(const Platform::ArgsPtr& args) {
    // This read can't be dropped although its result is unused: without it the level read below
    // would land on the flag. Unlike a level retry, no puzzle index is read between level and
    // seconds.
    Extensions::GetNextArg<bool>(args); // the FTUE flag: not part of this event
    const int level = Extensions::GetNextArg<int>(args);
    const float seconds = Extensions::GetNextArgAndDispose<float>(args);
    // An empty optional equals no level, so the first completion after a start passes. The
    // arguments are already disposed of by now, so a repeat can return without leaking them.
    if (_completedLevel == level) {
        return;
    }
    // Stored before sending, so a repeat of the trigger raised while the event is being handled is
    // dropped too.
    _completedLevel = level;
    Send(LevelCompletedAnalyticEvent,
         PropertyLogList{
             {LevelPropertyName, level},
             {ReplayModeCountPropertyName, ReplayRank()},
             {IsReplayModePropertyName, IsReplayMode()},
             {"secondsTakeToComplete", seconds},
             {ActiveEnvironmentalEffect, ActiveEnvironmentalModifier()},
             {"gameType", GameType()},
             {"gameTypeID", GameTypeID()},
             {"totalLevels", Bus().Request<int>(ZiBPlatformEvents::Game::Request_GameProgressTarget)}});
}

void GameStateAnalytics::OnGameQuit(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    const std::string gameType = GameType();
    const std::string gameTypeID = GameTypeID();
    // The quit handler reads no FTUE flag from its arguments, so it asks the bus instead. Quitting
    // any other puzzle sends nothing from here.
    if (!Bus().Request<bool>(CoreEvents::Gameplay::Request_IsFTUEPuzzle)) {
        return;
    }
    Send(FTUEExitToLobbyAnalyticEvent, FTUEProperties(false, gameType, gameTypeID));
}

PropertyLogList GameStateAnalytics::FTUEProperties(bool countThisStart, const std::string& gameType,
                                                   const std::string& gameTypeID) {
    auto& bus = Bus();
    const bool firstSession = bus.Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession);
    const auto counter =
        bus.Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentDataCache<int>>>(
            CoreEvents::Authentication::Request_GetFTUEStartCount);
    // Raised before the comparison below, which makes the new start part of the count. With a
    // stored 0, the first start writes 1 and reports "FirstTime" true; finishing it reads 1 and is
    // still true; the next start writes 2 and reports false. Without a counter nothing is raised
    // and "FirstTime" is false.
    if (counter && countThisStart) {
        counter->SetValue(counter->Value() + 1);
    }
    const bool firstTime = counter && counter->Value() == 1;
    return PropertyLogList{{"FirstSession", firstSession},
                           {"FirstTime", firstTime},
                           {"gameType", gameType},
                           {"gameTypeID", gameTypeID}};
}

// All events of this class leave through here, so none can miss the suffix. With "_Journey", a
// level start goes out as "AnalyticsEvent.GamePlay.LevelStarted_Journey".
void GameStateAnalytics::Send(const char* eventName, PropertyLogList properties) {
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, fmt::format("{0}{1}", eventName, _suffix),
                  std::move(properties));
}

} // namespace ZiBPlatform::States
