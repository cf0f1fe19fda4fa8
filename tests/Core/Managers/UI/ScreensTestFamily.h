/*
 * Supplies the screens, DTOs, templates and fixture with which tests run a real ScreensManager
 * over fake assets. A registered builder fills a root object with a canvas and a test screen, and
 * that screen then counts or stores the calls made on it. The fixture turns bus events into short
 * strings in the order they were fired and wraps the triggers and requests tests need. MakeManager
 * has to come before a push or a lookup, and TearDown clears the templates and shared UI state
 * again.
 */
#pragma once

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Core/Managers/UI/Elements/ScreenBaseDTO.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Core/Managers/UI/UITestFamily.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/UI/Canvas.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace ScreensTests {

using VIDazedize::Events::CoreEvents;
using VIDazedize::UI::Managers::UIElementDTO;
using VIDazedize::UI::Managers::Screens::GameSceneContext;
using VIDazedize::UI::Managers::Screens::ScreenBase;
using VIDazedize::UI::Managers::Screens::ScreenBaseDTO;
using VIDazedize::UI::Managers::Screens::ScreensManager;

// A DTO with a context of the test's choice. TestScreen looks for this exact type by a cast, so a
// plain ScreenBaseDTO cannot ask for the throw.
class TestScreenDTO : public ScreenBaseDTO {
public:
    TestScreenDTO() = default;
    // Sets the inherited field, which is what a push compares with the current context.
    explicit TestScreenDTO(GameSceneContext context) { ScreenContext = context; }
    // Initialize throws when set, as a broken screen would.
    bool ThrowOnInitialize = false;
};

// A screen that remembers what the manager handed it.
class TestScreen : public ScreenBase {
public:
    // The base runs first because dto() is read right after it. The count goes up before the
    // possible throw, so a failed initialisation is counted as well.
    void Initialize(const Platform::ArgsPtr& args) override {
        ScreenBase::Initialize(args);
        ++InitializeCount;
        // Null when the screen has no DTO or one of another type; neither case throws.
        auto own = std::dynamic_pointer_cast<TestScreenDTO>(dto());
        if (own && own->ThrowOnInitialize) {
            throw std::runtime_error("broken screen");
        }
    }
    // Stores the pointer itself, so tests can check that the very object they pushed has arrived.
    void HandleUpdatedDTO(const std::shared_ptr<UIElementDTO>& updatedDto) override {
        Updated.push_back(updatedDto);
    }
    // Tells a closed screen from a destroyed one: a test that expects plain destruction checks
    // that this count is still 0.
    void Dispose() override { ++DisposeCount; }

    int InitializeCount = 0;
    int DisposeCount = 0;
    std::vector<std::shared_ptr<UIElementDTO>> Updated;
};

// Empty on purpose of type alone: each needs a class of its own, since the class name is part of
// the recorded focus gain, as in "ScreensTests.LobbyScreen".
class LobbyScreen : public TestScreen {};
class ShopScreen : public TestScreen {};
class GameplayScreen : public TestScreen {};

// The screen component and its canvas on the root, inactive until the manager shows it.
template <class S>
void RegisterScreenTemplate(const std::string& key, bool autoDestroy = true) {
    // The flag is captured by value because the builder runs later, when the template is
    // instantiated and this call has long returned.
    Platform::Templates::Register(key, [autoDestroy](const std::shared_ptr<Platform::SceneObject>& root) {
        root->AddComponent<Platform::UI::Canvas>();
        // With false the popped screen is kept and can be shown again without a load; with true it
        // is destroyed.
        root->AddComponent<S>()->AutoDestroy = autoDestroy;
        root->SetActive(false);
    });
}

// The same with In and Out animations, each scaling a child of its own in real time, without the pause
// before Out.
template <class S>
void RegisterAnimatedScreenTemplate(const std::string& key, float inSeconds, float outSeconds) {
    Platform::Templates::Register(key, [inSeconds,
                                        outSeconds](const std::shared_ptr<Platform::SceneObject>& root) {
        using VIDazedize::UI::Utils::UIElementAnimations;
        root->SetActive(false);
        root->AddComponent<Platform::UI::Canvas>();
        root->AddComponent<S>();
        auto animations = root->AddComponent<UIElementAnimations>();
        animations->_doNotAwait = true;
        // Runs once for In and once for Out. Separate children keep the two tweens from scaling
        // the same transform.
        for (auto [name, type, seconds] : {std::tuple{"In", UIElementAnimations::Types::In, inSeconds},
                                           std::tuple{"Out", UIElementAnimations::Types::Out, outSeconds}}) {
            auto child = Platform::SceneObject::Create(name, &root->transform());
            // The template keyword makes the compiler read the bracket as the start of template
            // arguments inside this template function.
            auto tween = child->template AddComponent<Platform::TweenAnimation>();
            tween->animationType = Platform::TweenAnimationType::LocalScale;
            tween->duration = seconds;
            tween->easeType = Platform::Ease::Linear;
            tween->endValueV3 = Platform::Vector3(2.0f, 2.0f, 2.0f);
            tween->isIndependentUpdate = true;
            animations->AddAnimation(type, tween);
        }
    });
}

// A live screens manager over the stand-in assets, with what it fires recorded in order.
class ScreensFixture : public CoreTests::CoreTestFixture {
protected:
    // The UI state is shared between tests, so it is reset before each one as well as after it.
    void SetUp() override {
        CoreTestFixture::SetUp();
        VIDazedize::UI::Managers::UIStateService::ResetForTests();
    }
    // The manager goes first, while the bus, the templates and the assets it works with are still
    // there. It is null if the test made none, and a test may have disposed it already, so Dispose
    // must bear a second call.
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        manager.reset();
        assets.reset();
        Platform::Templates::Clear();
        VIDazedize::UI::Managers::UIStateService::ResetForTests();
        CoreTestFixture::TearDown();
    }

    // The assets exist before the manager that loads from them, and recording starts before
    // StartInitializing so that events fired during initialisation are caught too.
    std::shared_ptr<ScreensManager> MakeManager() {
        assets = std::make_unique<UITests::FakeAssets>();
        manager = std::make_shared<ScreensManager>();
        Record();
        manager->StartInitializing();
        return manager;
    }

    void PushScreen(const std::string& name, std::shared_ptr<ScreenBaseDTO> dto = nullptr) {
        // Without a DTO the argument is left out altogether rather than sent as null, so the
        // receiver gets a name and nothing more.
        if (dto) {
            Bus().Trigger(CoreEvents::UI::Trigger_PushScreen, name, dto);
        } else {
            Bus().Trigger(CoreEvents::UI::Trigger_PushScreen, name);
        }
    }
    void ClearAndPush(const std::string& name, std::shared_ptr<ScreenBaseDTO> dto = nullptr) {
        // Leaves the argument out in the same way as PushScreen.
        if (dto) {
            Bus().Trigger(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush, name, dto);
        } else {
            Bus().Trigger(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush, name);
        }
    }

    // Runs the work inside the next frame, where game code fires its triggers (a destroy there takes
    // effect at the end of that frame).
    static void DuringNextFrame(std::function<void()> work) { RunNextFrame(std::move(work)).Forget(); }

    // Finds the first element of that name that is on. Popped screens that are kept stay in the
    // list, hence the IsOn check. The name is the short one, without a dotted prefix. Null also
    // comes back when the screen is not of the type asked for.
    template <class S = TestScreen>
    std::shared_ptr<S> Showing(const std::string& name) const {
        for (const auto& element : manager->InstantiatedElements()) {
            if (element->Type == name && element->IsOn()) {
                return std::dynamic_pointer_cast<S>(element);
            }
        }
        return nullptr;
    }

    // This and the requests below go over the bus, so they show what game code would be told.
    // After a clear the name is empty.
    std::string LastPushedID() {
        return Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedScreenID);
    }
    std::string FocusedID() {
        return Bus().Request<std::string>(CoreEvents::UI::Request_GetCurrentFocusedScreenID);
    }
    std::shared_ptr<ScreenBase> LastPushedScreen() {
        return Bus().Request<std::shared_ptr<ScreenBase>>(CoreEvents::UI::Request_GetLastPushedScreen);
    }
    // Reads as None both when None is set and when no handler is left to answer.
    GameSceneContext CurrentContext() {
        return Bus().Request<GameSceneContext>(CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd);
    }

    // "gain NAME ID CLASS", "lost NAME" and "context N", in the order they were fired.
    std::vector<std::string> events;
    // The "Push Screen ..." breadcrumbs.
    std::vector<std::string> breadcrumbs;

    // Null until MakeManager. Members are destroyed in reverse order, which would drop the assets
    // ahead of the manager, so TearDown releases the two explicitly.
    std::shared_ptr<ScreensManager> manager;
    std::unique_ptr<UITests::FakeAssets> assets;

private:
    // The work is taken by value so that it lives in the coroutine until the frame comes; a
    // reference would dangle once DuringNextFrame returns. Whatever the work captures by reference
    // must last until that frame has run.
    static Platform::Task<> RunNextFrame(std::function<void()> work) {
        auto next = Platform::NextFrame();
        co_await next;
        work();
    }

    void Record() {
        using VIDazedize::Managers::EventListener;
        using VIDazedize::Utils::Extensions;
        Bus().AddEventListener(CoreEvents::UI::Trigger_OnScreenGainFocus,
                               EventListener([this](const Platform::ArgsPtr& a) {
                                   // Arguments come out in the order they were sent: name, id,
                                   // class. The last read also disposes the arguments, so nothing
                                   // may be read after it.
                                   auto name = Extensions::GetNextArg<std::string>(a);
                                   auto id = Extensions::GetNextArg<int>(a);
                                   auto cls = Extensions::GetNextArgAndDispose<std::string>(a);
                                   events.push_back("gain " + name + " " + std::to_string(id) + " " + cls);
                               }));
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_OnScreenLostFocus, EventListener([this](const Platform::ArgsPtr& a) {
                events.push_back("lost " + Extensions::GetNextArgAndDispose<std::string>(a));
            }));
        Bus().AddEventListener(CoreEvents::UI::ScreenContext::Trigger_ScreenContextHasChanged,
                               EventListener([this](const Platform::ArgsPtr& a) {
                                   auto context = Extensions::GetNextArgAndDispose<GameSceneContext>(a);
                                   // Writes the enum's number, as in "context 8" for Game.
                                   events.push_back("context " + std::to_string(static_cast<int>(context)));
                               }));
        Bus().AddEventListener(CoreEvents::Crash::Trigger_SendLogMessage,
                               EventListener([this](const Platform::ArgsPtr& a) {
                                   auto text = Extensions::GetNextArgAndDispose<std::string>(a);
                                   // The trigger carries other log messages too. Searching
                                   // backwards from position 0 matches only at the very start, so
                                   // text with these words further in is not kept.
                                   if (text.rfind("Push Screen ", 0) == 0) {
                                       breadcrumbs.push_back(text);
                                   }
                               }));
    }
};

} // namespace ScreensTests
