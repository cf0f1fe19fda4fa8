/*
 * Builds what the popup tests share: a popup that counts the calls made on it, templates that
 * create it, and a fixture running a real PopupsManager on the bus. A test registers templates
 * under a name, calls MakeManager and then pushes by that name. While the manager works, listeners
 * set up beforehand write focus changes, blocker refreshes, opening sounds and log messages into
 * the fixture's fields. Templates and the UI state outlive a single test, so tear-down clears them
 * once the manager has been disposed.
 */
#pragma once

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/GameSceneContext.h"
#include "Core/Managers/UI/PopupsManager.h"
#include "Core/Managers/UI/UITestFamily.h"
#include "Core/Settings/PopupsManagerSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace PopupTests {

using VIDazedize::Events::CoreEvents;
using VIDazedize::UI::Managers::UIElementDTO;
using VIDazedize::UI::Managers::Popups::PopupBase;
using VIDazedize::UI::Managers::Popups::PopupBaseDTO;
using VIDazedize::UI::Managers::Popups::PopupsManager;
using VIDazedize::UI::Managers::Screens::GameSceneContext;

// Carries the two switches that TestPopup reads while initialising. With another DTO type, or
// none, the popup initialises normally.
class TestPopupDTO : public PopupBaseDTO {
public:
    // Initialize throws, as a broken popup would.
    bool ThrowOnInitialize = false;
    // Initialize closes the popup, as one whose own check fails does.
    bool CloseOnInitialize = false;
};

// Counts what the manager and the base made it do.
class TestPopup : public PopupBase {
public:
    void Initialize(const Platform::ArgsPtr& args) override {
        // The base goes first because dto() is read right after it. The count rises before the
        // possible throw, so a broken popup still shows one Initialize.
        PopupBase::Initialize(args);
        ++InitializeCount;
        auto test = std::dynamic_pointer_cast<TestPopupDTO>(dto());
        if (test && test->ThrowOnInitialize) {
            throw std::runtime_error("broken popup");
        }
        if (test && test->CloseOnInitialize) {
            // The close comes while Initialize is still running, so the manager meets a popup that
            // is closing before its show is complete.
            CloseUIElement();
        }
    }
    void HandleUpdatedDTO(const std::shared_ptr<UIElementDTO>& updatedDto) override {
        // Holds the DTOs in the order they came and keeps them alive, so tests can compare
        // pointers later.
        Updated.push_back(updatedDto);
    }
    void HandleCloseButtonAction() override { ++CloseButtonActions; }
    void RefocusFromHidden() override { ++Refocused; }
    void Hide() override { ++Hidden; }
    void Dispose() override {
        PopupBase::Dispose();
        // Counts calls, not destroyed objects: a kept popup is disposed at each close, so two
        // shows and closes give 2.
        ++DisposeCount;
    }

    int InitializeCount = 0;
    int DisposeCount = 0;
    int CloseButtonActions = 0;
    int Refocused = 0;
    int Hidden = 0;
    std::vector<std::shared_ptr<UIElementDTO>> Updated;
};

// An aggregate with defaults, so a test names just the options it changes, as in {.autoDestroy =
// false}.
struct PopupTemplate {
    bool autoDestroy = true;
    bool closeButton = false;
    // Seconds of the In and Out animations, real-time scales of a child each; 0: none of that kind.
    float inSeconds = 0.0f;
    float outSeconds = 0.0f;
};

// The popup on the root with its canvas, a close button child and the animations when asked for.
inline void RegisterPopupTemplate(const std::string& key, PopupTemplate options = {}) {
    // The lambda runs when the template is instantiated, after this function has returned, so it
    // holds its own copy of the options.
    Platform::Templates::Register(key, [options](const std::shared_ptr<Platform::SceneObject>& root) {
        using VIDazedize::UI::Utils::UIElementAnimations;
        // Switched off before the components are added, so none of them joins an active object
        // half built.
        root->SetActive(false);
        root->AddComponent<Platform::UI::Canvas>();
        auto popup = root->AddComponent<TestPopup>();
        popup->AutoDestroy = options.autoDestroy;
        if (options.closeButton) {
            auto button = Platform::SceneObject::Create("CloseBtn", &root->transform());
            popup->SetCloseBtn(button->AddComponent<Platform::UI::Button>());
        }
        // Leaves the animations component out altogether when neither time is set; PlaysIn has to
        // cope with that.
        if (options.inSeconds <= 0.0f && options.outSeconds <= 0.0f) {
            return;
        }
        auto animations = root->AddComponent<UIElementAnimations>();
        animations->_doNotAwait = true;
        for (auto [name, type, seconds] :
             {std::tuple{"In", UIElementAnimations::Types::In, options.inSeconds},
              std::tuple{"Out", UIElementAnimations::Types::Out, options.outSeconds}}) {
            // Skips the kind that was not asked for: 0.5 seconds in and 0 out gives a single child
            // named "In".
            if (seconds <= 0.0f) {
                continue;
            }
            // The tween sits on a child, so it scales that child and leaves the popup's root at
            // its own size.
            auto child = Platform::SceneObject::Create(name, &root->transform());
            auto tween = child->AddComponent<Platform::TweenAnimation>();
            tween->animationType = Platform::TweenAnimationType::LocalScale;
            tween->duration = seconds;
            tween->easeType = Platform::Ease::Linear;
            tween->endValueV3 = Platform::Vector3(2.0f, 2.0f, 2.0f);
            tween->isIndependentUpdate = true;
            animations->AddAnimation(type, tween);
        }
    });
}

inline bool PlaysIn(const std::shared_ptr<PopupBase>& popup) {
    using VIDazedize::UI::Utils::UIElementAnimations;
    auto animations = popup->GetComponent<UIElementAnimations>();
    const auto* playing = animations ? animations->AnimationPlaying() : nullptr;
    // The order of the tests matters: playing is followed only once it is known not to be null. A
    // popup without animations gives false, but the popup pointer itself must not be null.
    return animations && animations->IsAnimationPlaying() && playing &&
           playing->Type == UIElementAnimations::Types::In;
}

template <class T = PopupBaseDTO>
std::shared_ptr<T> MakeDTO(int priority = 0, bool pushOver = false) {
    auto dto = std::make_shared<T>();
    // Writes the field as T sees it. For a type that hides the base Priority, as the no-internet
    // DTO does, this would leave the priority the queue reads unchanged.
    dto->Priority = priority;
    dto->PushThisOverCurrentElement = pushOver;
    return dto;
}

// A live popups manager over the fake assets, the settings answer and a switchable screen context, with
// every key the manager fires written down.
class PopupFixture : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        VIDazedize::UI::Managers::UIStateService::ResetForTests();
        VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser::ResetForTests();
        using VIDazedize::Managers::EventListener;
        using VIDazedize::Managers::RequestHandler;
        using VIDazedize::Utils::Extensions;
        // The answers and listeners are in place before a test makes the manager, so its start-up
        // can already use them. Each request gets a new settings object with default values.
        Bus().SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetPopupsSettings,
                                 RequestHandler(this, "settings", [](const Platform::ArgsPtr&) {
                                     return Platform::Value(
                                         std::make_shared<VIDazedize::Settings::PopupsManagerSettingsBase>());
                                 }));
        Bus().SetRequestListener(CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd,
                                 RequestHandler(this, "context", [this](const Platform::ArgsPtr&) {
                                     // Reads the field when asked, so assigning context changes
                                     // the next answer even without a change trigger.
                                     return Platform::Value(context);
                                 }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_OnPopupGainFocus,
                               EventListener(this, "gain", [this](const Platform::ArgsPtr& a) {
                                   focus.push_back("gain " +
                                                   Extensions::GetNextArgAndDispose<std::string>(a));
                               }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_OnPopupLostFocus,
                               EventListener(this, "lost", [this](const Platform::ArgsPtr& a) {
                                   focus.push_back("lost " +
                                                   Extensions::GetNextArgAndDispose<std::string>(a));
                               }));
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_AllPopupsHaveLostFocus,
            EventListener(this, "all", [this](const Platform::ArgsPtr&) { focus.push_back("all lost"); }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_RefreshBlocker,
                               EventListener(this, "blocker", [this](const Platform::ArgsPtr& a) {
                                   blocker.push_back(
                                       Extensions::GetNextArgAndDispose<std::shared_ptr<PopupBaseDTO>>(a));
                               }));
        Bus().AddEventListener(
            CoreEvents::Audio::Trigger_AudioPlay,
            EventListener(this, "audio", [this](const Platform::ArgsPtr& a) {
                auto id = Extensions::GetNextArgAndDispose<VIDazedize::Settings::Audio::AudioTypeId>(a);
                // Other sounds reach this listener too, but just the popup opening sound is
                // counted.
                sounds += id == VIDazedize::Settings::Audio::AudioTypeId::SFX_PopupOpen ? 1 : 0;
            }));
        Bus().AddEventListener(CoreEvents::Crash::Trigger_SendLogMessage,
                               EventListener(this, "crumb", [this](const Platform::ArgsPtr& a) {
                                   breadcrumbs.push_back(Extensions::GetNextArgAndDispose<std::string>(a));
                               }));
    }
    void TearDown() override {
        // A test that never called MakeManager has none. Otherwise the manager is disposed while
        // the bus and the fake assets still exist, and it is released before the assets.
        if (manager) {
            manager->Dispose();
        }
        manager.reset();
        assets.reset();
        Platform::Templates::Clear();
        VIDazedize::UI::Managers::UIStateService::ResetForTests();
        CoreTestFixture::TearDown();
        VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser::ResetForTests();
    }

    std::shared_ptr<PopupsManager> MakeManager() {
        // The fake assets come first, so they are there when the manager starts. No frame is run
        // here; tests run them after pushing.
        assets = std::make_unique<UITests::FakeAssets>();
        manager = std::make_shared<PopupsManager>();
        manager->StartInitializing();
        return manager;
    }

    void Push(const std::string& name, const std::shared_ptr<PopupBaseDTO>& dto = nullptr) {
        // Without a DTO the trigger carries one argument, not a null second one, so both forms of
        // the push can be tested.
        if (dto) {
            Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, name, dto);
        } else {
            Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, name);
        }
    }
    void Close(int id) { Bus().Trigger(CoreEvents::UI::Trigger_ClosePopup, id); }
    void Clear() { Bus().Trigger(CoreEvents::UI::Trigger_ClearPopupManager); }
    bool ShowingOrQueued() { return Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue); }

    // The instance of that name that is showing, if any.
    std::shared_ptr<TestPopup> Showing(const std::string& name) const {
        for (const auto& element : manager->InstantiatedElements()) {
            // Both conditions are needed: a kept or covered popup can still be among the instances
            // while it is off. With two of the same name showing, the first in the list is
            // returned.
            if (element->Type == name && element->IsOn()) {
                return std::dynamic_pointer_cast<TestPopup>(element);
            }
        }
        return nullptr;
    }
    // The name of the popup the queue has in focus; empty when none.
    std::string Focused() const {
        // Needs a manager, so call MakeManager first. This is the queue's view, while Showing
        // looks at the instances themselves.
        const auto& focused = manager->PopupQueueService()->FocusedUIElement();
        return focused ? focused->Type : std::string();
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& entry : focus) {
            // Compares the whole line, so pass the text as recorded, such as "gain APopup".
            n += entry == line ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<PopupsManager> manager;
    std::unique_ptr<UITests::FakeAssets> assets;
    // None passes the context check of every popup DTO, so popups can show unless a test picks
    // another context.
    GameSceneContext context = GameSceneContext::None;
    // "gain X", "lost X", "all lost", in order.
    std::vector<std::string> focus;
    // Each refresh of the blocker with its DTO, none for a refresh without one.
    std::vector<std::shared_ptr<PopupBaseDTO>> blocker;
    std::vector<std::string> breadcrumbs;
    int sounds = 0;
};

} // namespace PopupTests
