/*
 * Runs whole levels inside a test: three small boards as JSON and a fixture that builds the
 * camera, the templates and the engine, then plays by simulated touches. SetUp prepares the
 * surroundings and answers the engine's requests on the event bus; Start creates the engine and
 * runs frames until the first board can be played. The answers read the fixture's fields at the
 * moment of each request, so a test steers the level by changing fields, before Start or during
 * play. What the level sends out is collected in lists for the test to check. The bus,
 * touchscreen, tweens and templates are global, which is why TearDown has to undo them.
 */
#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/ScriptableObject.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/BusRecording.h"
#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/Models/GameboardData.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/ZibGameplayEngine.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/Gameplay/ZibGameplayManager.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupMapping.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenDTO.h"
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"
#include "Support/LoopFixture.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"
#include "TGDataAccess/Models/Theme.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LevelTests {

using namespace ZiBPlatform::Gameplay;
using Platform::Vector2;
using Platform::Vector3;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::PowerupMapping;
using ZiBPlatform::Managers::PowerupMappingList;
using ZiBPlatform::Managers::PowerupType;

// One plate on two screws, two free holes below it, away from the plate's fall: moving both screws away
// solves it.
constexpr const char* TwoScrewBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -0.8, "y": 1}},
    {"Id": 1, "Position": {"x": 0.8, "y": 1}},
    {"Id": 2, "Position": {"x": -2, "y": -3}},
    {"Id": 3, "Position": {"x": 2, "y": -3}}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 1}, "LayerIndex": 0,
     "Size": {"x": 2, "y": 0.6}, "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.8, "y": 0}}, {"Position": {"x": 0.8, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -0.8, "y": 1}}, {"Position": {"x": 0.8, "y": 1}}]
})";

// One plate on one screw, one free hole high on the left: a single move solves it.
constexpr const char* OneScrewBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": 0, "y": 0}},
    {"Id": 1, "Position": {"x": -2, "y": 4}}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0.6, "y": 0}, "LayerIndex": 0,
     "Size": {"x": 1.6, "y": 0.5}, "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.6, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": 0, "y": 0}}]
})";

// The plate covers the only unlocked free hole (it has no hole of its own there); the other free hole is
// locked.
constexpr const char* StuckBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -1.2, "y": 0}},
    {"Id": 1, "Position": {"x": 1.2, "y": 0}},
    {"Id": 2, "Position": {"x": 0, "y": 0}},
    {"Id": 3, "Position": {"x": 0, "y": -3}, "IsLockedAtStart": true}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 0}, "Size": {"x": 3, "y": 0.6},
     "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -1.2, "y": 0}}, {"Position": {"x": 1.2, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -1.2, "y": 0}}, {"Position": {"x": 1.2, "y": 0}}]
})";

// A level run as the game has it: the gameplay engine on its scene object under a main camera (orthographic
// size 5 on the 1080 x 1920 default screen: x -2.8125 .. 2.8125, y -5 .. 5), with real templates and
// physics, and small stand-ins for what the level asks of subsystems that do not exist yet: the settings,
// the popups manager (a flag says whether a popup shows), the gameplay screen (it answers OnInitialized at
// once unless told not to), power-up configurations, the saved record, the theme, A/B values and the
// player's level and first-time flags.
class LevelFixture : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        // The bus is one shared instance, so it is emptied before this fixture registers its own
        // listeners; resetting it later in SetUp would drop them.
        Bus().ResetForTests();
        Platform::Touchscreen::Reset();
        config = ZibGameplayLocalConfiguration::LoadPackaged();
        GameplayTemplates::RegisterAll();
        ZibGameplayEngine::RegisterTemplates();
        cameraObject = Platform::SceneObject::Create("Main Camera");
        // The tag marks this object as the main camera for code that looks the camera up instead
        // of being handed it.
        cameraObject->SetTag(Platform::Camera::MainCameraTag);
        // Centred on the origin and 10 units back along z, so boards laid out around (0, 0) are in
        // the middle of the view.
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Platform::Camera>();
        cameraObject->AddComponent<ZiBPlatform::UI::Utils::CameraScreenRectProvider>();
        settings = std::make_shared<ZiBPlatform::Core::Settings::GameplaySettingsBase>();
        record = std::make_shared<PersistentUserDataDTO>();
        theme = std::make_shared<TGDataAccess::Models::Theme>();
        theme->Id = "paris";
        theme->Name = "Paris";
        // The handlers capture this and not the objects made above, so a test may still replace
        // settings, record or theme afterwards and the next request gets the new one.
        AnswerStandIns();
    }

    void TearDown() override {
        Platform::Touchscreen::Reset();
        // The engine goes first, while the camera, templates, configuration and bus answers it may
        // still use during its destruction are in place.
        StopEngine();
        Platform::Tweens::KillAll();
        camera.reset();
        cameraObject.reset();
        ZibGameplayEngine::UnregisterTemplates();
        GameplayTemplates::UnregisterAll();
        // SetUp may have ended before the configuration was loaded, in which case there is nothing
        // to unload.
        if (config) {
            Platform::ScriptableObject::Unload(config);
            config.reset();
        }
        Platform::SortingLayer::Reset();
        Platform::Screen::Reset();
        // The listeners hold a raw pointer to this fixture, and gtest destroys the fixture right
        // after TearDown. A listener left on the bus would then reach into freed memory.
        Bus().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }

    // Registers an answer that takes no notice of the request's arguments but still disposes of
    // them. T has to be written out by the caller, because it cannot be deduced from a lambda; it
    // also fixes the type put into the Platform::Value.
    template <class T>
    void Answer(VIDazedize::Managers::EventKey key, std::function<T()> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     return Platform::Value(answer());
                                 }));
    }

    void AnswerStandIns() {
        auto& bus = Bus();
        Answer<std::shared_ptr<ZiBPlatform::Core::Settings::GameplaySettingsBase>>(
            ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings,
            [this] { return settings; });
        Answer<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue, [this] { return popupShowing; });
        Answer<std::shared_ptr<PersistentUserDataDTO>>(CoreEvents::PersistentUserData::Request_GetPUDObject,
                                                       [this] { return record; });
        Answer<std::shared_ptr<TGDataAccess::Models::Theme>>(
            ZiBPlatformEvents::Theme::Request_CurrentThemeData, [this] { return theme; });
        Answer<std::string>(ZiBPlatformEvents::Game::Request_GameplayType, [this] { return gameplayType; });
        Answer<bool>(ZiBPlatformEvents::Game::Request_GetisTravelGameplay, [this] { return travel; });
        Answer<bool>(ZiBPlatformEvents::Game::Request_IsFTUE, [this] { return ftue; });
        Answer<int>(ZiBPlatformEvents::User::Request_CurrentLevel, [this] { return currentLevel; });
        Answer<int>(ZiBPlatformEvents::User::Request_ReplayRank, [] { return 0; });
        Answer<bool>(ZiBPlatformEvents::User::Request_HasSeenSnowFeatureFtuePopup,
                     [this] { return seenSnow; });
        Answer<bool>(ZiBPlatformEvents::User::Request_HasSeenIceFeatureFtuePopup, [this] { return seenIce; });
        Answer<bool>(CoreEvents::Advertisements::Request_InterstitialAdGuideEnabled,
                     [this] { return adGuide; });
        Answer<bool>(ZibGameplayEvents::Request__WasAdWatchedBeforeMatch, [this] { return adWatched; });
        // The same descriptor for whichever level is asked about.
        Answer<TGDataAccess::Models::LevelTypeDescriptor>(
            CoreEvents::WeeklyLeague::Request_WeeklyLevelTypeDescriptorForLevel,
            [] { return TGDataAccess::Models::LevelTypeDescriptor::Hard; });
        // Keeps the argument of the latest request in themeAsked, so a test can check which theme
        // the level asked for. The answer is themeStart whatever the theme.
        bus.SetRequestListener(ZiBPlatformEvents::Theme::Request_StartingIndexForTheme,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   themeAsked = Extensions::GetNextArgAndDispose<std::string>(args);
                                   return Platform::Value(themeStart);
                               }));
        bus.SetRequestListener(CoreEvents::ABTest::Request_FindABValue,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   const auto test = Extensions::GetNextArgAndDispose<std::string>(args);
                                   const auto it = abValues.find(test);
                                   // A test name without an entry in abValues gets an empty
                                   // string, so the requester still receives a value of the string
                                   // type.
                                   return Platform::Value(it == abValues.end() ? std::string() : it->second);
                               }));
        bus.SetRequestListener(ZiBPlatformEvents::Powerups::Request_PowerupData,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   const auto type = Extensions::GetNextArgAndDispose<PowerupType>(args);
                                   const auto it = powerups.find(type);
                                   // Unlike the A/B answer, a power-up that was not set up gets a
                                   // Value holding nothing, so the requester sees a missing
                                   // configuration and not one filled with zeros.
                                   return it == powerups.end() ? Platform::Value()
                                                               : Platform::Value(it->second);
                               }));
        bus.SetRequestListener(ZibGameplayEvents::Boosters::Request_DisplayAdditionalTime,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   // The time is noted before the check below, so displayedTimes
                                   // grows whether or not an animation is simulated.
                                   displayedTimes.push_back(Extensions::GetNextArgAndDispose<float>(args));
                                   if (!displayTime) {
                                       return Platform::Value();
                                   }
                                   // The requester gets the task itself and can wait on it. It
                                   // stays open until the test completes displayTime, which lets a
                                   // test look at the level in the middle of the animation.
                                   return Platform::Value(displayTime->Task());
                               }));
        bus.AddEventListener(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 // Arguments are read in order through a cursor: the name first,
                                 // then the DTO, whose read also disposes of the arguments.
                                 // Swapping the two reads would ask for the wrong types.
                                 screens.push_back(Extensions::GetNextArg<std::string>(args));
                                 screen = Extensions::GetNextArgAndDispose<
                                     std::shared_ptr<ZiBPlatform::UI::Screens::GameplayScreenDTO>>(args);
                                 // The DTO is already stored when the callback runs, so code
                                 // called from it finds the current screen. With answerScreen
                                 // false, the test can call screen->OnInitialized itself later and
                                 // so hold the level at that point.
                                 if (screen && answerScreen && screen->OnInitialized) {
                                     screen->OnInitialized();
                                 }
                             }));
        bus.AddEventListener(
            CoreEvents::UI::Trigger_PushPopup, EventListener([this](const Platform::ArgsPtr& args) {
                // Name and DTO are added by the same handler, so popups[i] and popupDTOs[i] belong
                // to one popup.
                popups.push_back(Extensions::GetNextArg<std::string>(args));
                popupDTOs.push_back(
                    Extensions::GetNextArgAndDispose<std::shared_ptr<VIDazedize::UI::Managers::UIElementDTO>>(
                        args));
            }));
        // Writes the flag that the matching request reads, so once the level has marked the popup
        // as seen, later requests say so too. The ice flag below works in the same way.
        bus.AddEventListener(ZiBPlatformEvents::User::Trigger_SetHasSeenSnowFeatureFtuePopup,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 seenSnow = Extensions::GetNextArgAndDispose<bool>(args);
                             }));
        bus.AddEventListener(ZiBPlatformEvents::User::Trigger_SetHasSeenIceFeatureFtuePopup,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 seenIce = Extensions::GetNextArgAndDispose<bool>(args);
                             }));
    }

    // Builds a board model from one of the JSON texts above or a test's own. The name and the
    // allowed time are not taken from the JSON here but from the parameters, so two boards of one
    // level can share a text and still differ.
    static GameboardModel Model(std::string_view json, int allowedTime = 120, std::string name = "Board") {
        GameboardModel model;
        model.Name = std::move(name);
        model.AllowedTime = allowedTime;
        model.SetupGameboardModel(GameboardData::FromJson(json));
        return model;
    }

    // The order of the boards is the order of the puzzle indexes that PlayingBoard waits for.
    static ZiBPlatform::Managers::LevelData Level(std::vector<GameboardModel> boards, int number = 0) {
        ZiBPlatform::Managers::LevelData level;
        level.LevelNumber = number;
        level.Gameboards = std::move(boards);
        return level;
    }

    // The engine on its object, handed the level as the level state does.
    void MakeEngine(int levelIndex, ZiBPlatform::Managers::LevelData level) {
        // The object gets the engine's own scene name, so a lookup by that name finds it as in the
        // game. The level is handed over after AddComponent, since the engine is a component and
        // cannot exist without its object.
        engineObject = Platform::SceneObject::Create(ZibGameplayEngine::SceneObjectName);
        engine = engineObject->AddComponent<ZibGameplayEngine>();
        engine->InitializeGameplayEngine(levelIndex, std::move(level));
    }

    // The level run started and playing its first board.
    void Start(int levelIndex, std::vector<GameboardModel> boards) {
        // The index counts from 0 and the level number from 1: Start(4, ...) plays level number 5.
        MakeEngine(levelIndex, Level(std::move(boards), levelIndex + 1));
        // The manager does not exist in the first frames, so the condition tests for null before
        // asking it. A failed ASSERT returns from Start only; the calling test goes on unless it
        // checks for a fatal failure itself.
        ASSERT_TRUE(RunUntil([this] { return manager() && manager()->IsInitialized(); }, 3000));
        ASSERT_TRUE(PlayingBoard(0));
    }

    // Runs until the board of the puzzle index is set up and being played.
    bool PlayingBoard(int puzzleIndex, int maxFrames = 3000) {
        return RunUntil(
            [this, puzzleIndex] {
                // Holds the manager in a local pointer, so all the checks of one frame look at the
                // same object and it stays alive meanwhile.
                auto m = manager();
                // The order matters: the null check guards what follows, and the index and setup
                // checks come before the board is touched. A solved board can still be the current
                // one until the next is set up, so the last check rules it out.
                return m && m->CurrentGameboardIndex() == puzzleIndex && !m->IsGameboardSetupInProgress() &&
                       m->IsPuzzleStarted() && board() && board()->IsReady() && !m->IsPuzzleCompleted();
            },
            maxFrames);
    }

    // Can be called with no engine, twice, or after the game has destroyed the object itself; a
    // test that calls it early can still rely on TearDown.
    void StopEngine() {
        if (engineObject && !engineObject->IsDestroyed()) {
            Platform::Destroy(*engineObject);
            // Work that the destruction leaves to the loop gets its frame here, before TearDown
            // takes away the templates and the configuration.
            RunFrames(1);
        }
        engine.reset();
        engineObject.reset();
    }

    // Null before MakeEngine and after StopEngine, and as long as the engine has no manager. It is
    // asked afresh at each call, so nothing here keeps an old manager in use.
    std::shared_ptr<ZibGameplayManager> manager() const {
        return engine ? engine->GameplayManager() : nullptr;
    }
    // Null under the same conditions, and also while the manager has no current board. After a
    // change of board it gives the new one, so a test should not hold on to an earlier result.
    std::shared_ptr<Gameboard> board() const { return manager() ? manager()->CurrentGameboard() : nullptr; }

    // A touch at a world point: down for one frame, then up.
    void Tap(Vector3 world) {
        // Goes through the real camera, so a tap lands where the player would see the point. With
        // 1920 pixels for 10 world units, one unit is 192 pixels: a point at x = 2 lies 384 pixels
        // from the middle. The camera from SetUp must still exist.
        const auto screenPoint = camera->WorldToScreenPoint(world);
        Platform::Touchscreen::Press({screenPoint.x, screenPoint.y});
        // The press has to last through a frame for code that polls the touchscreen to see it, and
        // the release needs a frame of its own, or the next tap would merge with this one.
        RunFrames(1);
        Platform::Touchscreen::Release();
        RunFrames(1);
    }
    void Tap(const Platform::Component& element) { Tap(element.transform().position()); }
    // The player moves a screw into a hole, both touched.
    void Move(const std::shared_ptr<Screw>& screw, const std::shared_ptr<GameboardHole>& hole) {
        // Each tap takes two frames, so a move takes four. It does not wait for the screw to
        // arrive; a test that needs the result has to run more frames.
        Tap(*screw);
        Tap(*hole);
    }

    void Fire(VIDazedize::Managers::EventKey key) { Bus().Trigger(key); }

    // Every firing of the key, its arguments written as text in order.
    void Record(VIDazedize::Managers::EventKey key, std::string label) {
        // All labels write to the one events list, so the order of firings is kept across
        // different keys. Recording begins with this call; earlier firings are lost.
        GameplayTests::RecordFirings(key, std::move(label), events);
    }
    // The gameplay analytics, "name|prop=value,...".
    void RecordAnalytics() {
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   auto name = Extensions::GetNextArg<std::string>(args);
                                   // rfind with position 0 tests for a prefix without searching
                                   // the rest of the name.
                                   if (name.rfind("AnalyticsEvent.GamePlay.", 0) != 0) {
                                       // Nothing further is read from this event, so no disposing
                                       // read follows and the cursor has to be released by hand.
                                       args->ReleaseCursor();
                                       return;
                                   }
                                   auto properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
                                   // The prefix is 24 characters long, so
                                   // "AnalyticsEvent.GamePlay.Foo" becomes "Foo|". Each property
                                   // adds a trailing comma, which an expected text has to include,
                                   // the last one too.
                                   std::string entry = name.substr(24) + "|";
                                   for (const auto& property : properties) {
                                       entry += property.PropertyName + "=" +
                                                Describe(property.PropertyValue) + ",";
                                   }
                                   analytics.push_back(entry);
                               }));
    }
    static std::string Describe(const Platform::Value& value) {
        return GameplayTests::DescribeBusValue(value);
    }
    static std::string Seconds(float value) { return GameplayTests::SecondsText(value); }
    std::vector<std::string> Events(std::string_view label) const {
        std::vector<std::string> found;
        for (const auto& entry : events) {
            // An entry is the label alone or the label, a colon and the arguments. The colon keeps
            // a label from matching a longer one: "Puzzle" does not find "PuzzleStarted:...".
            if (entry.rfind(std::string(label) + ":", 0) == 0 || entry == label) {
                found.push_back(entry);
            }
        }
        return found;
    }
    std::size_t Count(std::string_view label) const { return Events(label).size(); }

    // The triggers a level run announces, recorded under short labels.
    void RecordLevelEvents() {
        // Firings during Start are caught only if this has been called before it.
        Record(CoreEvents::Gameplay::Trigger_PuzzleStarted, "PuzzleStarted");
        Record(CoreEvents::Gameplay::Trigger_PuzzleCompleted, "PuzzleCompleted");
        Record(CoreEvents::Gameplay::Trigger_LevelCompleted, "LevelCompleted");
        Record(CoreEvents::Gameplay::Trigger_MoveToNextLevel, "MoveToNextLevel");
        Record(CoreEvents::Gameplay::Trigger_LevelRetried, "LevelRetried");
        Record(CoreEvents::Gameplay::Trigger_PuzzleRetried, "PuzzleRetried");
        Record(ZibGameplayEvents::Trigger_ShowPuzzleComplete, "ShowPuzzleComplete");
    }

    // Sets the answer to requests for this power-up; a second call for the same type replaces the
    // first. The DTO is shared with the map, so changes a test makes to the returned object show
    // in later answers.
    std::shared_ptr<ZiBPlatform::Managers::PowerupConfigDTO> SetPowerup(PowerupType type, int value,
                                                                        int maxAllowed = -1) {
        auto dto = std::make_shared<ZiBPlatform::Managers::PowerupConfigDTO>();
        dto->PowerupType = type;
        dto->PowerupValue = value;
        dto->MaxAllowed = maxAllowed;
        powerups[type] = dto;
        return dto;
    }

    std::shared_ptr<ZibGameplayLocalConfiguration> config;
    std::shared_ptr<Platform::SceneObject> cameraObject;
    std::shared_ptr<Platform::Camera> camera;
    std::shared_ptr<ZiBPlatform::Core::Settings::GameplaySettingsBase> settings;
    std::shared_ptr<PersistentUserDataDTO> record;
    std::shared_ptr<TGDataAccess::Models::Theme> theme;
    // The values from here on describe the default player. They need no reset in SetUp, because
    // gtest creates a new fixture object for each test.
    int themeStart = 0;
    std::string themeAsked;
    std::string gameplayType = "Travel";
    bool travel = true;
    bool ftue = false;
    int currentLevel = 0;
    bool seenSnow = true;
    bool seenIce = true;
    bool adGuide = false;
    bool adWatched = false;
    bool popupShowing = false;
    bool answerScreen = true;
    std::map<std::string, std::string> abValues;
    std::map<PowerupType, std::shared_ptr<ZiBPlatform::Managers::PowerupConfigDTO>> powerups;
    // Unset: the screen shows no add-time animation; set: the animation ends when the test completes it.
    std::optional<Platform::TaskCompletionSource<>> displayTime;
    std::vector<float> displayedTimes;
    std::vector<std::string> screens;
    // The DTO of the latest screen only, while screens keeps the names of all that were pushed.
    std::shared_ptr<ZiBPlatform::UI::Screens::GameplayScreenDTO> screen;
    std::vector<std::string> popups;
    std::vector<std::shared_ptr<VIDazedize::UI::Managers::UIElementDTO>> popupDTOs;
    std::vector<std::string> events;
    std::vector<std::string> analytics;
    // Kept beside the engine because StopEngine destroys the object, and the component goes with
    // it; both pointers are dropped together.
    std::shared_ptr<Platform::SceneObject> engineObject;
    std::shared_ptr<ZibGameplayEngine> engine;
};

} // namespace LevelTests
