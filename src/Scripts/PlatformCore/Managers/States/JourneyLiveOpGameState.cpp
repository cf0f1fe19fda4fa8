/*
 * Plays one level of a journey on top of the common GameState session, and moves to another level
 * of the same journey when asked. Entry runs in two steps: a coroutine loads the background image,
 * then the base entry continues. The string level id is the centre of the shared state: loading,
 * level number, rewards and the completion trigger all read it, so it must be set before the next
 * level is begun. Level starts are reported from the base class's hooks, while the analytics
 * member hears the other gameplay triggers itself.
 */
#include "Scripts/PlatformCore/Managers/States/JourneyLiveOpGameState.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/Pachinko/PlayPachinkoMachineModel.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LiveOpGameState.h"
#include "Scripts/PlatformCore/Managers/States/PachinkoState.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace ZiBPlatform::States {

using TGDataAccess::Models::JourneyMode::Journey;
using TGDataAccess::Models::JourneyMode::JourneyLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

JourneyLiveOpGameState::JourneyLiveOpGameState(std::string levelID, std::string journeyID)
    : GameState(false), _journeyID(std::move(journeyID)), _levelID(std::move(levelID)),
      _analytics("_Journey") {
    // Uses the members, because the parameters of similar name have been moved from. Level "7" of
    // journey "spring" gives "7[spring]".
    _commonIdentifier = _levelID + "[" + _journeyID + "]";
    // Fetched once and kept for the state's life. It may be null, and each reader below has its
    // own fallback for that: level number 1, progress target -1, no rewards.
    _journeyData =
        Bus().Request<std::shared_ptr<Journey>>(CoreEvents::Journey::Request_JourneyFromID, _journeyID);
}

const GameStateType& JourneyLiveOpGameState::StateType() const {
    return GameStateTypes::JourneyLiveOpGameState;
}

void JourneyLiveOpGameState::RegisterEvents() {
    GameState::RegisterEvents();
    using Self = JourneyLiveOpGameState;
    // Pairs an event key with one of this class's handlers. The key's text is copied into a string
    // that the entry owns.
    const auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    AddEventDTOs(
        {
            listener(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel,
                     &Self::TryAndPlayLiveOpLevel),
            listener(CoreEvents::Journey::Trigger_CrmPopupClosed, &Self::LiveOpCrmClosed),
            listener(CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, &Self::LaunchPachinkoGame),
        },
        {
            EventDTO(std::string(ZiBPlatformEvents::Game::Request_IsFTUE.Text()),
                     RequestHandler::Bind(this, &Self::RequestIsFTUE)),
        });
}

void JourneyLiveOpGameState::EnterState(int timesEnteredBefore) {
    auto visit = BeginVisit();
    // Needs the state to be owned by a shared_ptr already. The coroutine takes it as a weak
    // pointer, so a slow load doesn't keep an abandoned state alive.
    auto self = std::static_pointer_cast<JourneyLiveOpGameState>(shared_from_this());
    EnterAfterBackground(self, timesEnteredBefore, std::move(visit)).Forget();
}

// The state is current already while the background loads: until the base entry it has no listeners and
// no engine. A quit or a state change meanwhile ends the visit, and the entry never follows.
Platform::Task<> JourneyLiveOpGameState::EnterAfterBackground(std::weak_ptr<JourneyLiveOpGameState> weakSelf,
                                                              int timesEnteredBefore,
                                                              Platform::CancellationToken visit) {
    std::optional<std::string> background;
    std::string failure;
    try {
        // Made inside the try, so a request that throws at once is treated like a load that fails
        // later: entry goes on without the image.
        auto request =
            Bus().AsyncRequest<Platform::Value>(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync,
                                                Platform::Args::Of(std::string(GameBGAssetKey)));
        const Platform::Value loaded = co_await request;
        std::string sprite;
        // There are three outcomes. A non-empty string becomes the background, any other value is
        // noted as a failure, and no value at all leaves both empty, so entry goes on with the
        // base background and nothing is logged.
        if (loaded.TryGet(sprite) && !sprite.empty()) {
            background = std::move(sprite);
        } else if (loaded.HasValue()) {
            failure = "the asset is not an image but " + loaded.TypeName();
        }
    } catch (const std::exception& error) {
        failure = Platform::DescribeException(error);
    }
    // The state may have been destroyed or left during the wait, so no member may be touched
    // before this check. That is why the result and the failure text are held in locals. The
    // strong pointer then keeps the state alive through the rest of the entry.
    auto self = weakSelf.lock();
    if (!self || visit.IsCancellationRequested()) {
        co_return;
    }
    if (!failure.empty()) {
        CustomLogger::LogError(self.get(), fmt::format("Error loading theme game BG: {0}", failure));
    }
    // Assigned even when empty, so an image from an earlier visit doesn't linger, and before the
    // base entry, so a background request made during it gets the right answer.
    self->_currentThemeGameBG = std::move(background);
    self->ContinueEnterState(timesEnteredBefore, visit);
}

void JourneyLiveOpGameState::ExitState() {
    // Comes before the base exit, so triggers raised while the session is torn down are not
    // reported.
    _analytics.RemoveEventListeners();
    GameState::ExitState();
}

std::string JourneyLiveOpGameState::GetGameplayType(const Platform::ArgsPtr& /*args*/) {
    return JourneyGameplayType;
}

std::string JourneyLiveOpGameState::CommonLevelIdentifier() {
    return _commonIdentifier;
}

// Null means either no journey or a level id that the journey doesn't list. The pointer leads into
// the journey's own list, so it is valid only while that list is unchanged.
const JourneyLevel* JourneyLiveOpGameState::CurrentJourneyLevel() const {
    if (!_journeyData) {
        return nullptr;
    }
    const auto& levels = _journeyData->Levels;
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [&](const JourneyLevel& level) { return level.LevelId == _levelID; });
    return found == levels.end() ? nullptr : &*found;
}

int JourneyLiveOpGameState::GetLevelNumber() {
    if (!_journeyData) {
        return 1;
    }
    const JourneyLevel* level = CurrentJourneyLevel();
    // The position comes from the pointer's distance to the start of the list, which needs
    // contiguous storage. The second level gives 1 + 1 = 2; a level outside the journey gives 0.
    return level ? static_cast<int>(level - _journeyData->Levels.data()) + 1 : 0;
}

int JourneyLiveOpGameState::RequestGameProgressTarget(const Platform::ArgsPtr& /*args*/) {
    return _journeyData ? _journeyData->LevelsCount : -1;
}

// Without the journey there are no prizes to name: nothing, as for a level outside it.
Platform::Value JourneyLiveOpGameState::RequestLevelRewards(const Platform::ArgsPtr& /*args*/) {
    const JourneyLevel* level = CurrentJourneyLevel();
    return level ? Platform::Value(level->Prizes) : Platform::Value();
}

Platform::Value JourneyLiveOpGameState::RequestGameBG(const Platform::ArgsPtr& args) {
    return _currentThemeGameBG ? Platform::Value(*_currentThemeGameBG) : GameState::RequestGameBG(args);
}

void JourneyLiveOpGameState::LevelLoaded(Managers::LevelData levelData) {
    // Sent before the base handles the data, so the level start precedes any puzzle event the base
    // raises and the completion guard in the analytics is already cleared.
    _analytics.SendStartLevelAnalytics(GetLevelNumber());
    GameState::LevelLoaded(std::move(levelData));
}

void JourneyLiveOpGameState::PlayNextLevel(Managers::LevelData levelData) {
    _analytics.SendStartLevelAnalytics(GetLevelNumber());
    GameState::PlayNextLevel(std::move(levelData));
}

void JourneyLiveOpGameState::OnLevelCompleted(const Platform::ArgsPtr& args) {
    GameState::OnLevelCompleted(args);
    // Follows the base handling, and the ids are read only now, so _levelID must still name the
    // completed level when the base returns.
    Bus().Trigger(CoreEvents::Journey::Trigger_LevelCompleted, _journeyID, _levelID);
}

// The number is ignored because journey levels are found by their string id.
Platform::Task<std::optional<Managers::LevelData>> JourneyLiveOpGameState::LoadLevel(int /*levelId*/) {
    return LiveOpGameState::LoadLiveOpLevelData(_levelID);
}

void JourneyLiveOpGameState::OnNextGame() {
    GameState::OnNextGame();
    CheckForCRMSAndPlayNextLevel();
}

// Only the level id is read: the journey stays the one this state plays.
void JourneyLiveOpGameState::TryAndPlayLiveOpLevel(const Platform::ArgsPtr& args) {
    const auto keepAlive = KeepAlive();
    _levelID = Extensions::GetNextArgAndDispose<std::string>(args);
    // Must be rebuilt whenever the level id changes, and before OnNextGame, or the new level would
    // run under the old level's identifier.
    _commonIdentifier = _levelID + "[" + _journeyID + "]";
    OnNextGame();
}

void JourneyLiveOpGameState::LiveOpCrmClosed(const Platform::ArgsPtr& args) {
    // Holds the state until the handler returns, since returning to the lobby can make the game
    // manager let go of it.
    const auto keepAlive = KeepAlive();
    Extensions::Dispose(args);
    ShowAdAndContinueWithAction(EndLevelPlacement(), [this] { ReturnToLobby(); });
}

void JourneyLiveOpGameState::LaunchPachinkoGame(const Platform::ArgsPtr& args) {
    const auto keepAlive = KeepAlive();
    auto model = Extensions::GetNextArgAndDispose<std::shared_ptr<Managers::PlayPachinkoMachineModel>>(args);
    // Without a model no state change is pushed, and the current level stays as it is.
    if (!model) {
        CustomLogger::LogError(this, "A pachinko machine was asked for without its model");
        return;
    }
    PushState(std::make_shared<PachinkoState>(std::move(model)));
}

// A fixed answer for journey play. It is a value holding false, which is different from an empty
// value.
Platform::Value JourneyLiveOpGameState::RequestIsFTUE(const Platform::ArgsPtr& /*args*/) {
    return false;
}

} // namespace ZiBPlatform::States
