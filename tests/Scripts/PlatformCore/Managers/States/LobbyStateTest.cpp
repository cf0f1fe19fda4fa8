/*
 * Checks how the lobby state enters, reacts to its buttons and leaves, mostly by switching it in
 * and out through a real game manager. The fixture listens on the event bus and turns what it
 * hears into short text lines, so a test compares the whole order of events with one list.
 * LobbyKeys pairs each button event with the lines it should cause, and several tests run through
 * that table or pick rows from it by position. Two tests build a lobby without the manager, to see
 * what happens when nobody switches it out or calls its exit.
 */
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/Pachinko/PlayPachinkoMachineModel.h"
#include "Scripts/PlatformCore/Managers/States/FullTestGameState.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/JourneyLiveOpGameState.h"
#include "Scripts/PlatformCore/Managers/States/LiveOpGameState.h"
#include "Scripts/PlatformCore/Managers/States/Lobby/LobbyStateUI.h"
#include "Scripts/PlatformCore/Managers/States/PachinkoState.h"
#include "Scripts/PlatformCore/Managers/States/RequestedGameState.h"
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreenDTO.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::UI::Managers::UIElementDTO;
using VIDazedize::UI::Managers::Popups::PopupBaseDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::GameManager;
using ZiBPlatform::Managers::PlayPachinkoMachineModel;
using ZiBPlatform::States::GameStatePtr;
using ZiBPlatform::States::GameStateType;
using ZiBPlatform::States::LobbyState;
using ZiBPlatform::States::RequestedGameState;
using ZiBPlatform::UI::Screens::ShopScreenDTO;
using SubScreen = ZiBPlatform::States::LobbyState::SubScreen;
using LobbyActions = ZiBPlatformEvents::LobbyActions;
namespace Types = ZiBPlatform::States::GameStateTypes;

namespace {

// How a pushed element's data reads in the journal: nothing without data, the shop's focus, a popup's
// place over the current element.
std::string DescribeDto(const std::shared_ptr<UIElementDTO>& dto) {
    // No data gives an empty string, so a plain push reads as its name alone, such as "screen
    // LobbyScreen".
    if (!dto) {
        return "";
    }
    if (auto shop = std::dynamic_pointer_cast<ShopScreenDTO>(dto)) {
        // The currency is written as its enum number. A focus of 3 without exchange gives "
        // {currency 3}", and 0 with exchange gives " {currency 0, exchange}".
        return " {currency " + std::to_string(static_cast<int>(shop->FocusOnCurrency)) +
               (shop->FocusOnExchange ? ", exchange}" : "}");
    }
    if (auto popup = std::dynamic_pointer_cast<PopupBaseDTO>(dto)) {
        // Popup data that does not ask to lie over the current element still shows as " {}", so it
        // can be told from a popup pushed with no data at all.
        return popup->PushThisOverCurrentElement ? " {over}" : " {}";
    }
    // Data of another type leaves a visible mark, so an exact comparison fails instead of passing
    // it off as a push without data.
    return " {?}";
}

// The arguments a state the lobby started was made with, as text.
std::string DescribeArguments(const GameStatePtr& state) {
    using namespace ZiBPlatform::States;
    // Each cast yields null when the state is of another type, so the chain falls through to the
    // first type that fits. A null state fits none and ends at "?".
    if (auto travel = std::dynamic_pointer_cast<TravelGameState>(state)) {
        return travel->ShowInterstitialAdOnStart() ? "true" : "false";
    }
    if (auto liveOp = std::dynamic_pointer_cast<LiveOpGameState>(state)) {
        // Level id in quotes, then the league as its enum number, for example "'lvl-9', league
        // 202".
        return "'" + liveOp->LevelID() + "', league " +
               std::to_string(static_cast<int>(liveOp->GetLeagueLevel()));
    }
    if (auto journey = std::dynamic_pointer_cast<JourneyLiveOpGameState>(state)) {
        return "'" + journey->LevelID() + "', '" + journey->JourneyID() + "'";
    }
    if (auto fullTest = std::dynamic_pointer_cast<FullTestGameState>(state)) {
        return std::to_string(fullTest->CurrentLevel());
    }
    if (auto pachinko = std::dynamic_pointer_cast<PachinkoState>(state)) {
        return "machine " + pachinko->Model().PachinkoGameModeId;
    }
    return "?";
}

// A lobby switched in and out by the real game manager, with everything it sends on the bus written into
// one journal in order, and the device's network and the lobby's questions answered by the test.
class LobbyStateTest : public CoreTests::CoreTestFixture {
protected:
    // The multiplier handler set here is on the bus before a test enters a lobby, so it is the
    // earlier answer that must come back once the lobby is gone. The other handlers read fixture
    // fields when they are asked, so a test may change a field at any point, even between two
    // events.
    void SetUp() override {
        CoreTestFixture::SetUp();
        // The source reads the flag on each query, which lets a test go offline and back online
        // with the same lobby.
        Network::SetReachabilitySource([this] {
            return online ? NetworkReachability::ReachableViaLocalAreaNetwork
                          : NetworkReachability::NotReachable;
        });
        // Answers what a league would answer outside the lobby; the lobby overrides it while current.
        Bus().SetRequestListener(
            CoreEvents::WeeklyLeague::Request_WeeklyLeagueMultiplierActiveAtGameStart,
            RequestHandler(this, "multiplier", [](const ArgsPtr&) { return Value(true); }));
        // The holding handlers have to be in place before a lobby starts a level state, because
        // that state asks for its data as it starts.
        HoldTheStartedStatesLoads();
        manager = std::make_shared<GameManager>();
        debugSettings = std::make_shared<VIDazedize::Settings::DebugSettingsBase>();
        // Set because the full test is refused without it. A settings object left at its defaults
        // does not allow remote level tests, which a later test relies on.
        debugSettings->AllowRemoteLevelTests = true;
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings,
            RequestHandler(this, "debug", [this](const ArgsPtr&) { return Value(debugSettings); }));
        Bus().SetRequestListener(
            CoreEvents::Game::Request_CurrentGameLevel,
            RequestHandler(this, "level", [this](const ArgsPtr&) { return Value(level); }));
        Bus().SetRequestListener(
            ZiBPlatformEvents::Game::Request_GetIsReplayModeActive,
            RequestHandler(this, "replay", [this](const ArgsPtr&) { return Value(replayMode); }));
        Bus().SetRequestListener(
            ZiBPlatformEvents::User::Request_ReplayRank,
            RequestHandler(this, "rank", [this](const ArgsPtr&) { return Value(replayRank); }));
        Bus().SetRequestListener(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAvailableToday,
                                 RequestHandler(this, "daily", [this](const ArgsPtr&) {
                                     // Runs before the answer is returned, so a play can start
                                     // while the lobby is still waiting to learn whether a reward
                                     // is available.
                                     Hook("daily reward");
                                     return Value(dailyRewardAvailable);
                                 }));
        // The name and the data are read in two separate statements because each read takes the
        // next argument in order. The last read is the one that also disposes of the arguments.
        Record(CoreEvents::UI::Trigger_PushScreen, [this](const ArgsPtr& args) {
            const auto name = Extensions::GetNextArg<std::string>(args);
            const auto dto = Extensions::GetNextArgAndDispose<std::shared_ptr<UIElementDTO>>(args);
            // Written before the hook runs, so the step stands in the journal ahead of the lines
            // that a play started from it adds.
            journal.push_back("screen " + name + DescribeDto(dto));
            Hook("screen");
        });
        Record(CoreEvents::UI::Trigger_PushPopup, [this](const ArgsPtr& args) {
            const auto name = Extensions::GetNextArg<std::string>(args);
            const auto dto = Extensions::GetNextArgAndDispose<std::shared_ptr<UIElementDTO>>(args);
            journal.push_back("popup " + name + DescribeDto(dto));
        });
        Record(CoreEvents::UI::Trigger_ClearPopupManager,
               [this](const ArgsPtr&) { journal.push_back("clear popups"); });
        Record(CoreEvents::GameLobby::Trigger_LobbyEntered, [this](const ArgsPtr&) {
            journal.push_back("lobby entered");
            Hook("lobby entered");
        });
        Record(CoreEvents::GameLobby::Trigger_LobbyExited,
               [this](const ArgsPtr&) { journal.push_back("lobby exited"); });
        // The lobby music gets a name and other sounds their number, such as "audio 16". The hook
        // is called for both kinds, so it must already be disarmed when a play started from the
        // music sends its own sound.
        Record(CoreEvents::Audio::Trigger_AudioPlay, [this](const ArgsPtr& args) {
            const auto sound = Extensions::GetNextArgAndDispose<AudioTypeId>(args);
            journal.push_back(sound == AudioTypeId::Music_Lobby
                                  ? std::string("music lobby")
                                  : "audio " + std::to_string(static_cast<int>(sound)));
            Hook("music");
        });
        // Log messages go to a list of their own, so the journal comparisons stay free of them and
        // a test looks up just the message it cares about.
        Record(CoreEvents::Crash::Trigger_SendLogMessage, [this](const ArgsPtr& args) {
            breadcrumbs.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
        });
        // State changes are reported through the same event as other analytics. They become
        // "entered" and "exited" lines with the state name from the first property, while other
        // events are journaled by name and have their properties kept.
        Record(CoreEvents::Analytics::Trigger_AnalyticEvent, [this](const ArgsPtr& args) {
            const auto name = Extensions::GetNextArg<std::string>(args);
            auto properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
            if (name == CoreAnalyticEvents::Core::GameStateEntered ||
                name == CoreAnalyticEvents::Core::GameStateExited) {
                std::string state;
                properties.at(0).PropertyValue.TryGet(state);
                journal.push_back(
                    (name == CoreAnalyticEvents::Core::GameStateEntered ? "entered " : "exited ") + state);
                // Returns before the properties are stored. A play sends its own analytics first
                // and the state changes after it, so without this the "entered TravelGameState"
                // event would replace the properties a test wants to read.
                return;
            }
            journal.push_back("analytics " + name);
            analyticsProperties = std::move(properties);
        });
    }

    // The states the lobby starts are real; their level and picture loads wait until the test ends, so
    // each stays current, as it would while its load is on the way.
    void HoldTheStartedStatesLoads() {
        // The three requests share one unfinished task, so a single result set at teardown
        // releases the loads that are waiting on it.
        for (const auto key : {ZiBPlatformEvents::LevelManager::Request_LevelDataFromIndex,
                               CoreEvents::LiveopLevels::Request_LiveOpLevelData,
                               CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync}) {
            Bus().SetRequestListener(key, RequestHandler(this, "hold", [this](const ArgsPtr& args) {
                                         // The handler takes over the arguments without reading
                                         // them, so it has to dispose of them itself.
                                         Extensions::Dispose(args);
                                         return Value(heldLoads.Task());
                                     }));
        }
        // Unlike the held loads, this is answered at once. The asked id is copied into a new game
        // mode, so "gold-1" gets a mode whose Id is "gold-1".
        Bus().SetRequestListener(CoreEvents::Pachinko::Request_GameConfigFromID,
                                 RequestHandler(this, "machine", [](const ArgsPtr& args) {
                                     auto mode = std::make_shared<TGDataAccess::Models::PachinkoGameMode>();
                                     mode->Id = Extensions::GetNextArgAndDispose<std::string>(args);
                                     return Value(mode);
                                 }));
    }

    // The order matters. The held loads finish with an empty value and two frames let whatever
    // waited on them run while the manager and the bus still exist. After that the manager is
    // disposed of, and the network source, which captures this fixture, is removed before the base
    // teardown.
    void TearDown() override {
        heldLoads.TrySetResult(Value());
        RunFrames(2);
        manager->Dispose();
        Network::Reset();
        CoreTestFixture::TearDown();
    }

    // The listener is registered under the prefix joined to the key's text. A test that listens to
    // an already recorded key passes another prefix, such as "clearing", to keep its listener
    // apart from the journal's.
    void Record(VIDazedize::Managers::EventKey key, std::function<void(const ArgsPtr&)> listener,
                const std::string& name = "journal") {
        Bus().AddEventListener(key, EventListener(this, name + std::string(key.Text()), std::move(listener)));
    }

    // Plays the current level from inside the named call the lobby makes, once.
    void Hook(const std::string& step) {
        // The step is cleared before the event is fired. The play sends a sound, which calls
        // Hook("music") again from inside, and a step still set to "music" would start a second
        // play there.
        if (!playFrom.empty() && playFrom == step) {
            playFrom.clear();
            Bus().Trigger(LobbyActions::Trigger_PlayCurrentLevel);
        }
    }

    // Enters a new lobby through the game manager; the journal gets the lobby's entry, after the exit of the
    // state before it.
    std::shared_ptr<LobbyState> Enter(SubScreen subScreen = SubScreen::None) {
        // Has to be read before the switch, since afterwards the manager has a current state in
        // either case.
        const bool fromAnotherState = manager->CurrentGameState() != nullptr;
        // Stored in the fixture before the switch and kept after the lobby is left, so tests can
        // still read its flags once another state is current.
        lobby = std::make_shared<LobbyState>(subScreen);
        manager->ChangeState(lobby);
        // Only the front line is looked at and dropped. A test that compares the entry must
        // therefore have taken the journal beforehand, or the exit line sits further back and
        // stays in.
        if (fromAnotherState && !journal.empty() && journal.front().rfind("exited ", 0) == 0) {
            journal.erase(journal.begin());
        }
        return lobby;
    }

    // Hands over the lines and leaves the journal empty, so the next comparison covers only what
    // happened since this call.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    GameStatePtr Current() const { return manager->CurrentGameState(); }

    // Matches the whole message, not a part of it.
    bool HasBreadcrumb(const std::string& text) const {
        return std::find(breadcrumbs.begin(), breadcrumbs.end(), text) != breadcrumbs.end();
    }

    // Asks over the bus as any other caller would, so the result shows who answers: true comes
    // from the handler set in SetUp, false from a lobby that is listening.
    bool MultiplierActiveAtGameStart() {
        return Bus().Request<bool>(CoreEvents::WeeklyLeague::Request_WeeklyLeagueMultiplierActiveAtGameStart);
    }

    // Reported to the network layer as reachable over a local network or not reachable at all.
    bool online = true;
    // The level, replay flag and rank are what the play button's analytics should carry. A test
    // that checks them uses other values than these defaults, so a match cannot come from a
    // default.
    int level = 7;
    bool replayMode = false;
    int replayRank = 1;
    bool dailyRewardAvailable = false;
    // Name of the entry step that starts a play; empty means no step does.
    std::string playFrom;
    std::shared_ptr<GameManager> manager;
    std::shared_ptr<VIDazedize::Settings::DebugSettingsBase> debugSettings;
    // Stays unfinished for the length of a test, which keeps a started level or machine state
    // current.
    Platform::TaskCompletionSource<Value> heldLoads;
    std::shared_ptr<LobbyState> lobby;
    std::vector<std::string> journal;
    std::vector<std::string> breadcrumbs;
    // Properties of the latest analytics event that was not a state change.
    PropertyLogList analyticsProperties;
};

// One key of the lobby's buttons, fired as its sender fires it.
struct LobbyKey {
    // Shown in the failure trace, so a failing pass of a loop names its button.
    std::string label;
    // Can be called repeatedly, also when no lobby is listening, which is how tests show that a
    // left lobby stays silent.
    std::function<void()> fire;
    // What the lobby pushes for it while current, when online.
    std::vector<std::string> pushed;
};

// Tests pick rows by position: 0 is the current level, 1 the league level, 2 the journey level, 3
// the full test and 4 the pachinko machine. Moving or inserting a row among these breaks those
// tests, so a new button belongs after them.
std::vector<LobbyKey> LobbyKeys() {
    auto& bus = VIDazedize::Managers::EventManager::Instance();
    // One model shared by the list. The lambda holds its own pointer to it, so the model lives as
    // long as the returned key does.
    auto machine = std::make_shared<PlayPachinkoMachineModel>();
    machine->IsOnLobbyState = true;
    machine->PachinkoGameModeId = "gold-1";
    return {
        {"play current level",
         [&bus] { bus.Trigger(LobbyActions::Trigger_PlayCurrentLevel); },
         {"analytics AnalyticsEvent.GamePlay.PlayCurrentLevel", "exited LobbyState", "clear popups",
          "lobby exited", "audio 16", "entered TravelGameState"}},
        {"play league level",
         [&bus] {
             // Passed as std::string objects, not as character literals, so the argument on the
             // bus has string type. The league follows as the enum value itself.
             bus.Trigger(LobbyActions::Trigger_PlayLeagueLiveOpLevel, std::string("lvl-9"),
                         LeagueLevel::LiveOpsTravelChallenge);
         },
         {"exited LobbyState", "clear popups", "lobby exited", "audio 16", "entered LiveOpGameState"}},
        {"play journey level",
         [&bus] {
             bus.Trigger(LobbyActions::Trigger_PlayJourneyLiveOpLevel, std::string("lvl-3"),
                         std::string("journey-1"));
         },
         {"exited LobbyState", "clear popups", "lobby exited", "entered JourneyLiveOpGameState"}},
        {"start full test",
         [&bus] { bus.Trigger(CoreEvents::Game::Trigger_StartFullTest, 12); },
         {"exited LobbyState", "clear popups", "lobby exited", "audio 16", "entered FullTestGameState"}},
        {"play pachinko",
         [&bus, machine] { bus.Trigger(CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, machine); },
         {"exited LobbyState", "clear popups", "lobby exited", "entered PachinkoState"}},
        {"open shop",
         [&bus] { bus.Trigger(CoreEvents::Payments::Trigger_OpenShopScreen, CurrencyType::PlayMoneyCoins); },
         {"screen ShopScreen {currency 3}"}},
        {"open shop exchange from CRM",
         [&bus] { bus.Trigger(CoreEvents::Payments::Trigger_OpenShopExchangeFromCRM); },
         {"screen ShopScreen {currency 0, exchange}"}},
        {"open map", [&bus] { bus.Trigger(LobbyActions::Trigger_OpenMapScreen); }, {"screen LobbyScreen"}},
        {"passport",
         [&bus] { bus.Trigger(LobbyActions::Trigger_PassportScreen); },
         {"screen PassportScreen"}},
        {"settings",
         [&bus] { bus.Trigger(LobbyActions::Trigger_OpenSettings); },
         {"popup LobbySettingsPopup"}},
        {"customer support",
         [&bus] { bus.Trigger(ZiBPlatformEvents::SharedActions::Trigger_OpenCustomerSupport); },
         {"popup CustomerSupportPopup {over}"}},
        {"bonus wheel",
         [&bus] { bus.Trigger(LobbyActions::Trigger_OpenBonusWheel); },
         {"popup BonusWheelPopup"}},
        {"daily login",
         [&bus] { bus.Trigger(LobbyActions::Trigger_OpenDailyLogin); },
         {"popup DailyLoginPopup"}},
        {"league multiplier",
         [&bus] { bus.Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueMultiplierPressed); },
         {"popup LeagueMultiplierPopup"}},
    };
}

} // namespace

TEST_F(LobbyStateTest, TheSubScreenOnEntryOpensFirstAndTheLobbyIsReadyAfterIt) {
    const struct {
        SubScreen subScreen;
        std::string screen;
    } cases[] = {
        {SubScreen::None, "screen LobbyScreen"},
        {SubScreen::Shop, "screen ShopScreen {currency 0}"},
        {SubScreen::ExchangeShop, "screen ShopScreen {currency 0, exchange}"},
        {SubScreen::Passport, "screen LobbyScreen"},
    };
    // The cases share one manager and one run. The daily reward is off by default, so the first
    // entry has no additional popup and all four can expect the same shape.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen + " for sub-screen " + std::to_string(static_cast<int>(c.subScreen)));
        // Emptied for each case, since a message left by the lobby before would satisfy the check
        // below.
        breadcrumbs.clear();
        Enter(c.subScreen);
        // The screen comes first, then the entered event and the music. The last line is the
        // manager's own report, sent after the lobby has finished its entry.
        EXPECT_EQ((std::vector<std::string>{c.screen, "lobby entered", "music lobby", "entered LobbyState"}),
                  TakeJournal());
        EXPECT_TRUE(HasBreadcrumb("Enable Lobby Functionality"));
        // Stops the test here if there is no UI object, because the next line dereferences it.
        ASSERT_TRUE(lobby->LobbyUI());
        EXPECT_TRUE(lobby->LobbyUI()->IsUIAllowedToBeShown());
        EXPECT_FALSE(lobby->ProcessingLevel());
        // Out to a level, so the next lobby is a new visit.
        Bus().Trigger(LobbyActions::Trigger_PlayCurrentLevel);
        TakeJournal();
    }
}

TEST_F(LobbyStateTest, TheDailyLoginPopupIsOfferedOnTheFirstLobbyOfTheRunOnly) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available ? "reward available" : "no reward");
        dailyRewardAvailable = available;
        // The reward is offered once per manager, so a replaced manager makes the next visit count
        // as the first again.
        manager = std::make_shared<GameManager>(); // a new run: no lobby entered yet
        for (int visit = 0; visit < 3; ++visit) {
            Enter();
            const auto entry = TakeJournal();
            // Counting to exactly one also rejects an entry that offers the popup twice.
            const bool offered = std::count(entry.begin(), entry.end(), "popup DailyLoginPopup") == 1;
            EXPECT_EQ(available && visit == 0, offered) << "visit " << visit;
            if (offered) {
                // The manager's "entered LobbyState" closes the list, so the lobby's own last line
                // is second from the end. With the lines screen, lobby entered, music, popup,
                // entered, the size is 5 and the popup is at index 3.
                EXPECT_EQ("popup DailyLoginPopup", entry.at(entry.size() - 2)) << "last of the entry";
            }
            Bus().Trigger(LobbyActions::Trigger_PlayCurrentLevel);
            TakeJournal();
        }
    }
}

TEST_F(LobbyStateTest, ThePlayButtonSendsItsAnalyticsAndPushesTheTravelLevelWithoutAnInterstitial) {
    level = 23;
    replayMode = true;
    replayRank = 4;
    Enter();
    TakeJournal();
    Bus().Trigger(LobbyActions::Trigger_PlayCurrentLevel);
    ASSERT_TRUE(Current());
    // State types are compared by address: each type is one shared object, and its address is its
    // identity.
    EXPECT_EQ(&Types::TravelGameState, &Current()->StateType());
    EXPECT_EQ("false", DescribeArguments(Current())) << "showInterstitialAdOnStart";
    EXPECT_TRUE(HasBreadcrumb("Try And Play Current Level False"));

    // Asserted before the loop and the checks below, which index the three entries directly.
    ASSERT_EQ(3u, analyticsProperties.size());
    const std::vector<std::string> names{"level", "isReplayMode", "replayModeRank"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], analyticsProperties[i].PropertyName);
    }
    // Peek gives a null pointer when the value holds another type, so this checks the type and
    // also guards the dereference on the next line.
    ASSERT_TRUE(analyticsProperties[0].PropertyValue.Peek<int>());
    EXPECT_EQ(23, *analyticsProperties[0].PropertyValue.Peek<int>());
    ASSERT_TRUE(analyticsProperties[1].PropertyValue.Peek<bool>());
    EXPECT_TRUE(*analyticsProperties[1].PropertyValue.Peek<bool>());
    ASSERT_TRUE(analyticsProperties[2].PropertyValue.Peek<int>());
    EXPECT_EQ(4, *analyticsProperties[2].PropertyValue.Peek<int>());

    // The flag is read from the lobby after its exit. It stays set, which is what turns down
    // another play during the same visit.
    EXPECT_TRUE(lobby->ProcessingLevel());
    EXPECT_FALSE(lobby->LobbyUI()->IsUIAllowedToBeShown()) << "no settings or support popup over the level";
}

// Each case first tries the play offline and then repeats it online with the same lobby. The
// refused try must leave the processing flag unset, or the second one would be turned down as a
// play already under way.
TEST_F(LobbyStateTest, EachPlayStartsItsStateWithItsArgumentsOnlineAndOffersTheNoInternetPopupOffline) {
    const struct {
        size_t key;
        const GameStateType* state;
        std::string arguments;
        std::string breadcrumb;
    } cases[] = {
        {0, &Types::TravelGameState, "false", "Try And Play Current Level False"},
        {1, &Types::LiveOpGameState, "'lvl-9', league 202",
         "Try And Play League Liveop Level lvl-9 in league LiveOpsTravelChallenge"},
        {2, &Types::JourneyLiveOpGameState, "'lvl-3', 'journey-1'",
         "Try And Play Journey Level lvl-3 in journey journey-1"},
    };
    const auto keys = LobbyKeys();
    for (const auto& c : cases) {
        const auto& key = keys.at(c.key);
        SCOPED_TRACE(key.label);
        online = false;
        breadcrumbs.clear();
        Enter();
        TakeJournal();
        key.fire();
        // The popup is the only line. The analytics line is missing too, so the network is checked
        // before the play is reported.
        EXPECT_EQ((std::vector<std::string>{"popup NoInternetConnectionPopup {over}"}), TakeJournal())
            << "no analytics, no state";
        // The attempt is logged even though it fails, with the reason as a separate message.
        EXPECT_TRUE(HasBreadcrumb(c.breadcrumb));
        EXPECT_TRUE(HasBreadcrumb("No Internet to play level"));
        EXPECT_EQ(lobby, manager->CurrentGameState());
        EXPECT_FALSE(lobby->ProcessingLevel());
        EXPECT_TRUE(lobby->LobbyUI()->IsUIAllowedToBeShown());

        // Back online, the same lobby plays.
        online = true;
        key.fire();
        EXPECT_EQ(key.pushed, TakeJournal());
        ASSERT_TRUE(Current());
        EXPECT_EQ(c.state, &Current()->StateType());
        EXPECT_EQ(c.arguments, DescribeArguments(Current()));
    }
}

// These two starts do not ask for the network, so the whole test stays offline. It also covers
// what stops them: missing permission for the full test and a missing model for the machine.
TEST_F(LobbyStateTest, ThePachinkoMachineAndTheFullTestStartOfflineAndTheMachineNeedsAModel) {
    online = false;
    const auto keys = LobbyKeys();
    Enter();
    TakeJournal();
    keys.at(4).fire();
    ASSERT_TRUE(Current());
    EXPECT_EQ(&Types::PachinkoState, &Current()->StateType());
    EXPECT_EQ("machine gold-1", DescribeArguments(Current()));
    // Unlike the level plays and the full test, this start leaves the processing flag as it was.
    EXPECT_FALSE(lobby->ProcessingLevel()) << "the machine takes no play flag";

    Enter();
    keys.at(3).fire();
    ASSERT_TRUE(Current());
    EXPECT_EQ(&Types::FullTestGameState, &Current()->StateType());
    EXPECT_EQ("12", DescribeArguments(Current())) << "the start level";
    EXPECT_TRUE(lobby->ProcessingLevel());
    EXPECT_TRUE(lobby->LobbyUI()->IsUIAllowedToBeShown()) << "the full test leaves the UI flag";

    // A full test asked for remotely starts only where the debug settings allow remote level tests.
    Enter();
    for (const bool withSettings : {true, false}) {
        // The first pass uses a settings object left at its defaults, the second has no settings
        // at all. Both must refuse the start with a warning and keep the lobby current and ready.
        debugSettings = withSettings ? std::make_shared<VIDazedize::Settings::DebugSettingsBase>() : nullptr;
        keys.at(3).fire();
        EXPECT_EQ(lobby, manager->CurrentGameState());
        EXPECT_FALSE(lobby->ProcessingLevel());
        EXPECT_TRUE(Log().Contains(LogType::Warning, LobbyState::RemoteLevelTestsRefused)) << Log().Dump();
    }

    // A machine event without its model opens nothing.
    TakeJournal();
    Bus().Trigger(CoreEvents::Pachinko::Trigger_PlayPachinkoMachine);
    // The event carries no arguments here. The lobby reports an error and neither pushes a state
    // nor opens a popup.
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(lobby, manager->CurrentGameState());
    EXPECT_TRUE(Log().Contains(LogType::Error, "LaunchPachinkoGame"));
}

TEST_F(LobbyStateTest, EveryButtonActsWhileTheLobbyIsCurrentAndNoneOnceItHasBeenLeft) {
    for (const auto& key : LobbyKeys()) {
        SCOPED_TRACE(key.label);
        Enter();
        EXPECT_FALSE(MultiplierActiveAtGameStart()) << "no level plays in the lobby";
        TakeJournal();
        key.fire();
        EXPECT_EQ(key.pushed, TakeJournal());
        // Out of the lobby (where the key did not already leave it), then on to a state that hears none of
        // the keys, so only the left lobby could answer them.
        Bus().Trigger(LobbyActions::Trigger_PlayCurrentLevel);
        // The switch goes through a second state because a running level could react to some of
        // the keys, or answer the multiplier request itself.
        manager->ChangeState(RequestedGameState::Make(Types::ThemeTransitionState));
        const auto left = manager->CurrentGameState();
        ASSERT_NE(lobby, left);
        TakeJournal();
        // Errors are counted from this point, as the log may already hold some from the steps
        // before.
        const size_t errors = Log().Count(LogType::Error);
        for (const auto& other : LobbyKeys()) {
            other.fire();
        }
        EXPECT_TRUE(TakeJournal().empty()) << "the left lobby heard a key";
        EXPECT_EQ(errors, Log().Count(LogType::Error)) << Log().Dump();
        EXPECT_EQ(left, manager->CurrentGameState());
        EXPECT_TRUE(MultiplierActiveAtGameStart()) << "the earlier answer is back";
    }
}

TEST_F(LobbyStateTest, ALobbyDroppedWithoutItsExitLeavesNothingOnTheBus) {
    // Both counts are taken before the lobby is made, so they can be compared again after it is
    // destroyed.
    const size_t listeners = Bus().TotalListenerCount();
    const auto multiplierKey = CoreEvents::WeeklyLeague::Request_WeeklyLeagueMultiplierActiveAtGameStart;
    const size_t handlers = Bus().HandlerCount(multiplierKey);
    auto dropped = std::make_shared<LobbyState>();
    int pushes = 0;
    // Nothing else takes the lobby's requests for a new state here, so the counter would show one
    // made by a lobby that should be gone.
    dropped->PushStateChange.Subscribe(
        Delegate<void(GameStatePtr)>(this, "push", [&pushes](GameStatePtr) { ++pushes; }));
    dropped->EnterState(0);
    // Proves that the entry did register listeners. Without this the equal counts below would also
    // hold for a lobby that never listened.
    EXPECT_GT(Bus().TotalListenerCount(), listeners);
    EXPECT_FALSE(MultiplierActiveAtGameStart());
    // Drops the test's reference without calling ExitState, so the cleanup has to come from the
    // lobby's destruction.
    dropped.reset();

    EXPECT_EQ(listeners, Bus().TotalListenerCount());
    EXPECT_EQ(handlers, Bus().HandlerCount(multiplierKey));
    EXPECT_TRUE(MultiplierActiveAtGameStart());
    TakeJournal();
    for (const auto& key : LobbyKeys()) {
        key.fire();
    }
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(0, pushes);
}

TEST_F(LobbyStateTest, APlayStartedFromInsideAStepOfTheEntryEndsTheEntryThere) {
    // The reward is available in all cases, so a popup line would appear if the entry went on
    // after the play.
    dailyRewardAvailable = true;
    const struct {
        std::string step;
        std::vector<std::string> beforeThePlay;
    } cases[] = {
        {"screen", {"screen LobbyScreen"}},
        {"lobby entered", {"screen LobbyScreen", "lobby entered"}},
        {"music", {"screen LobbyScreen", "lobby entered", "music lobby"}},
        {"daily reward", {"screen LobbyScreen", "lobby entered", "music lobby"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("a play from " + c.step);
        manager = std::make_shared<GameManager>(); // the first lobby of a run offers the daily reward
        // Armed before the entry, because the steps that look at it run inside Enter.
        playFrom = c.step;
        Enter();
        // Starts with the steps up to the play. The play's own lines follow, then the late report
        // of the outer switch. For "daily reward" the lines before the play match those of
        // "music", as the question itself is not journaled.
        auto expected = c.beforeThePlay;
        for (const char* line : {"analytics AnalyticsEvent.GamePlay.PlayCurrentLevel", "exited LobbyState",
                                 "clear popups", "lobby exited", "audio 16", "entered TravelGameState",
                                 // the manager reports the outer switch's entry last
                                 "entered LobbyState"}) {
            expected.emplace_back(line);
        }
        EXPECT_EQ(expected, TakeJournal()) << "nothing of the lobby after its exit";
        ASSERT_TRUE(Current());
        // The inner switch wins: the level is current although the last journal line names the
        // lobby.
        EXPECT_EQ(&Types::TravelGameState, &Current()->StateType());
        EXPECT_FALSE(lobby->LobbyUI()->IsUIAllowedToBeShown());
        // Past the level (which answers for itself), nobody but the earlier handler answers.
        manager->ChangeState(RequestedGameState::Make(Types::ThemeTransitionState));
        EXPECT_TRUE(MultiplierActiveAtGameStart()) << "the lobby no longer answers";
        TakeJournal();
    }
}

// The lobby left in place after a play was accepted (nobody switched it out): a later play action that still
// reaches it is refused.
TEST_F(LobbyStateTest, ASecondPlayActionOfTheSameVisitIsRefused) {
    const struct {
        size_t first;
        size_t second;
        bool offlineBeforeSecond;
        const char* error;
    } cases[] = {
        {0, 0, false, LobbyState::ProcessingLevelError}, {1, 2, false, LobbyState::ProcessingLevelError},
        {2, 0, true, LobbyState::ProcessingLevelError},  {0, 3, false, LobbyState::ProcessingFullTestError},
        {3, 1, false, LobbyState::ProcessingLevelError}, {3, 3, false, LobbyState::ProcessingFullTestError},
    };
    // The rows are used as pairs of positions. In {3, 1} a full test blocks a league level, and in
    // {0, 3} a level blocks a full test. The error text follows the second action, not the first.
    const auto keys = LobbyKeys();
    for (const auto& c : cases) {
        SCOPED_TRACE(keys.at(c.first).label + " then " + keys.at(c.second).label);
        // Reset for each pass, because the case that goes offline leaves the flag off.
        online = true;
        // Entered by hand with no manager, so the state it pushes is only collected here and the
        // lobby goes on listening.
        auto alone = std::make_shared<LobbyState>();
        std::vector<GameStatePtr> pushed;
        alone->PushStateChange.Subscribe(Delegate<void(GameStatePtr)>(
            this, "push", [&pushed](GameStatePtr next) { pushed.push_back(std::move(next)); }));
        alone->EnterState(1);
        keys.at(c.first).fire();
        ASSERT_EQ(1u, pushed.size());
        // In the offline case the refusal must still be the processing error and not the
        // no-internet popup, which shows that the flag is checked before the network.
        online = !c.offlineBeforeSecond;
        TakeJournal();
        // The journal and the log are emptied after the first play, so what is found below belongs
        // to the second one.
        Log().Clear();
        keys.at(c.second).fire();
        EXPECT_EQ(1u, pushed.size());
        EXPECT_EQ(1u, Log().Count(LogType::Error, c.error)) << Log().Dump();
        // Together with the line above, this says that the expected error is the only one.
        EXPECT_EQ(1u, Log().Count(LogType::Error)) << Log().Dump();
        EXPECT_TRUE(TakeJournal().empty()) << "no popup, no analytics";
        // Ends the visit by hand, so this lobby does not hear the keys of the next pass.
        alone->ExitState();
    }
}

TEST_F(LobbyStateTest, LeavingTheLobbyClearsThePopupsBeforeItStopsListeningAndSaysSoLast) {
    Enter();
    TakeJournal();
    // Heard while the popups are cleared: the lobby still answers for itself then.
    std::vector<bool> multiplierWhileClearing;
    // Added next to the journal's own listener for the same event. It asks the multiplier question
    // in the middle of the clearing, when the answer shows whether the lobby still has its
    // handler.
    Record(
        CoreEvents::UI::Trigger_ClearPopupManager,
        [&](const ArgsPtr&) { multiplierWhileClearing.push_back(MultiplierActiveAtGameStart()); },
        "clearing");
    manager->ChangeState(RequestedGameState::Make(Types::ThemeTransitionState));
    EXPECT_EQ((std::vector<std::string>{"exited LobbyState", "clear popups", "lobby exited",
                                        "entered ThemeTransitionState"}),
              TakeJournal());
    // One entry means the popups were cleared once, and false means the lobby was still the one to
    // answer.
    EXPECT_EQ(std::vector<bool>{false}, multiplierWhileClearing);
    // A second exit does nothing.
    lobby->ExitState();
    EXPECT_TRUE(TakeJournal().empty());
}

// The bus runs the listeners a trigger had when it started: a listener before the lobby's may switch the
// state away, and the lobby's own listener still runs after its exit.
TEST_F(LobbyStateTest, AKeyThatReachesTheLobbyAfterItsExitDoesNothing) {
    bool leave = false;
    const auto keys = LobbyKeys();
    // Registered before the lobby's listeners: leaves the lobby on every lobby key.
    const auto leaveFirst = [&](const ArgsPtr&) {
        // Switches away on the first event after the flag is set and clears it in the same step,
        // so one fired key causes one switch. While the flag is off the listener does nothing.
        if (std::exchange(leave, false)) {
            manager->ChangeState(RequestedGameState::Make(Types::ThemeTransitionState));
        }
    };
    // Registered before the loop enters a lobby. The order is the point of the test: these
    // listeners must run ahead of the lobby's own for the same key.
    for (const auto key :
         {LobbyActions::Trigger_PlayCurrentLevel, LobbyActions::Trigger_PlayLeagueLiveOpLevel,
          LobbyActions::Trigger_PlayJourneyLiveOpLevel, CoreEvents::Game::Trigger_StartFullTest,
          CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, CoreEvents::Payments::Trigger_OpenShopScreen,
          CoreEvents::Payments::Trigger_OpenShopExchangeFromCRM, LobbyActions::Trigger_OpenMapScreen,
          LobbyActions::Trigger_PassportScreen, LobbyActions::Trigger_OpenSettings,
          ZiBPlatformEvents::SharedActions::Trigger_OpenCustomerSupport, LobbyActions::Trigger_OpenBonusWheel,
          LobbyActions::Trigger_OpenDailyLogin,
          CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueMultiplierPressed}) {
        Record(key, leaveFirst, "leave");
    }
    for (const auto& key : keys) {
        SCOPED_TRACE(key.label);
        Enter();
        TakeJournal();
        // Set only after the entry, so the switch happens inside the key about to be fired.
        leave = true;
        Log().Clear();
        key.fire();
        // Just the lines of the switch. None of the key's own pushed lines may follow, even though
        // the lobby's listener is still called.
        EXPECT_EQ((std::vector<std::string>{"exited LobbyState", "clear popups", "lobby exited",
                                            "entered ThemeTransitionState"}),
                  TakeJournal());
        EXPECT_EQ(&Types::ThemeTransitionState, &manager->CurrentGameState()->StateType());
        // A play that arrives after the exit is dropped quietly: it neither sets the flag nor logs
        // an error.
        EXPECT_FALSE(lobby->ProcessingLevel());
        EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
    }
}
