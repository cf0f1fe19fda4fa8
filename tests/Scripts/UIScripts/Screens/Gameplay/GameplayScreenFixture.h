/*
 * Gives the gameplay screen tests a registered set of templates, answers to what the screen asks
 * over the event bus, and a log of what it fires. The answers backed by fields read them at the
 * moment of the request, so a test may change the settings, the usage count or the editor flag
 * before or after opening a screen. Fired events stay in the log in their order until the fixture
 * ends. A test makes a DTO, opens the screen with it, taps objects and then counts events by key.
 */
#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIInput.h"
#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/FX/TapEffect.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopupDTO.h"
#include "Scripts/UIScripts/Popups/GameplayPausePopup.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Gameplay/ComboTextUI.h"
#include "Scripts/UIScripts/Screens/Gameplay/EnvEffectViews.h"
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreen.h"
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreenDTO.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenDTO.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenFTUE.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayTutorialTooltip.h"
#include "Support/LoopFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GameplayScreenTests {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::PowerupType;
using ZiBPlatform::UI::Popups::BoosterPurchasePopupDTO;
using ZiBPlatform::UI::Popups::GameplayPausePopup;
using ZiBPlatform::UI::Screens::GameplayScreen;
using ZiBPlatform::UI::Screens::GameplayScreenDTO;
using ZiBPlatform::UI::Screens::GameplayScreenFTUE;
using Settings = ZiBPlatform::Core::Settings::GameplaySettingsBase;

// The screen from its template in an empty scene, over a bus that answers what the game's managers would
// (the settings, the booster questions) and records what the screen fires.
class GameplayScreenTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        EventManager::Instance().ResetForTests();
        // Open creates screens by template key, so registration comes first. TearDown removes the
        // same five keys, and a template added here needs its key added there.
        ZiBPlatform::RewardContainer::RegisterTemplate();
        ZiBPlatform::UI::TapEffect::RegisterTemplate();
        GameplayScreen::RegisterTemplate();
        GameplayScreenFTUE::RegisterTemplate();
        GameplayPausePopup::RegisterTemplate();
        auto& bus = Bus();
        settings = std::make_shared<Settings>();
        Answer(ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings,
               [this] { return Platform::Value(settings); });
        Answer(ZibGameplayEvents::Boosters::Request_UsageCountForpowerup,
               [this] { return Platform::Value(usage); });
        // These boosters are enabled with a constant and not a field, unlike the usage count
        // above.
        for (auto key : {ZibGameplayEvents::Boosters::Request_UndoEnabled,
                         ZibGameplayEvents::Boosters::Request_RemoveScrewEnabled,
                         ZibGameplayEvents::Boosters::Request_HammerEnabled}) {
            Answer(key, [] { return Platform::Value(true); });
        }
        Answer(CoreEvents::Gameplay::Request_IsLevelEditorMode,
               [this] { return Platform::Value(levelEditor); });
        // Only the keys listed here are logged. Count gives 0 for another key, even if it was
        // fired, unless the test calls Record for it.
        for (auto key :
             {CoreEvents::Haptic::Trigger_HapticFeedback, CoreEvents::Haptic::Trigger_HapticConstantFeedback,
              CoreEvents::UI::Trigger_PushPopup, ZiBPlatformEvents::GameActions::Trigger_OpenGamePause,
              ZibGameplayEvents::Boosters::Trigger_HammerStart, CoreEvents::Gameplay::Trigger_RetryPuzzle,
              CoreEvents::Gameplay::Trigger_RetryGame, CoreEvents::Gameplay::Trigger_GameQuit,
              ZibGameplayEvents::Trigger_ResumeGame}) {
            Record(key);
        }
        (void)bus;
    }
    void TearDown() override {
        // Tweens end first, so none is left working on an object that is about to be destroyed.
        Platform::Tweens::KillAll();
        for (auto& object : objects) {
            // A test may have destroyed a screen itself, and such an object is passed over.
            if (object && !object->IsDestroyed()) {
                Platform::DestroyImmediate(object);
            }
        }
        objects.clear();
        for (const char* key :
             {GameplayScreen::TemplateKey, GameplayScreenFTUE::TemplateKey, GameplayPausePopup::TemplateKey,
              ZiBPlatform::RewardContainer::TemplateKey, ZiBPlatform::UI::TapEffect::TemplateKey}) {
            Platform::Templates::Unregister(key);
        }
        Platform::UI::LayoutRebuilder::Reset();
        // The handlers on the bus hold a pointer to this fixture, while the bus is a singleton
        // that outlives it, so they must go before the fixture does.
        EventManager::Instance().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }
    // Turns a function without parameters into a request handler. The arguments are released
    // unread, and a request without arguments is accepted too. The function is copied into the
    // handler, so a temporary lambda may be passed.
    void Answer(EventKey key, std::function<Platform::Value()> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     if (args) {
                                         args->ReleaseCursor();
                                     }
                                     return answer();
                                 }));
    }
    // Keeps the name as its own string and shares the arguments, so a test can still read what was
    // sent long after the event.
    struct Fired {
        std::string key;
        Platform::ArgsPtr args;
    };
    // The key's text is copied for the listener to hold, because the listener runs long after this
    // call has returned. The arguments are stored without being read, which leaves their values
    // for the test to take.
    void Record(EventKey key) {
        const std::string name(key.Text());
        Bus().AddEventListener(key, EventListener([this, name](const Platform::ArgsPtr& args) {
                                   fired.push_back({name, args});
                               }));
    }
    int Count(EventKey key) const {
        int n = 0;
        for (const auto& f : fired) {
            // The comparison binds tighter than the conditional, so this adds 1 for a matching key
            // and 0 otherwise.
            n += f.key == key.Text() ? 1 : 0;
        }
        return n;
    }

    // Made, shown and initialised as the screens manager does.
    template <class S = GameplayScreen>
    std::shared_ptr<S> Open(std::shared_ptr<GameplayScreenDTO> dto,
                            const char* key = GameplayScreen::TemplateKey) {
        // The component type and the template key are chosen separately, so a caller that opens
        // another screen, such as GameplayScreenFTUE, must pass both. If the template gives no
        // object, the result is null.
        auto root = Platform::Templates::Instantiate(key);
        if (!root) {
            return nullptr;
        }
        // The object is listed before the screen is initialised, so TearDown destroys it even when
        // the test ends early.
        objects.push_back(root);
        root->SetActive(true);
        auto screen = root->GetComponent<S>();
        screen->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>(dto)));
        return screen;
    }
    std::shared_ptr<GameplayScreenDTO> Dto(int level = 7, float time = 90.0f) {
        auto dto = std::make_shared<GameplayScreenDTO>();
        dto->LevelIndex = level;
        dto->BoardTime = time;
        // The callback holds a pointer to the fixture, so the DTO must not be used after the test.
        // The counter shows how often a screen reported that it was ready.
        dto->OnInitialized = [this] { ++initialized; };
        return dto;
    }
    // A touch at the centre of that object's rectangle, through the UI hit test.
    std::shared_ptr<Platform::SceneObject> Tap(const Platform::SceneObject& object) {
        // Pending layout is applied first, as the corners read next could otherwise be those of
        // the old position.
        Platform::UI::Canvas::ForceUpdateCanvases();
        auto corners = Platform::UI::RectTransform::Of(object)->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (10, 20) and
        // (110, 60) give (60, 40).
        const Platform::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        return Platform::UI::UIInput::Tap(centre);
    }

    std::shared_ptr<Settings> settings;
    int usage = 0;
    bool levelEditor = false;
    int initialized = 0;
    std::vector<Fired> fired;
    std::vector<std::shared_ptr<Platform::SceneObject>> objects;
};

} // namespace GameplayScreenTests
