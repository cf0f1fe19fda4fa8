/*
 * Builds a small family of UI elements for tests: data, an element that records what is done to
 * it, a manager that speaks mostly through the popup events, and a loader that answers its asset
 * requests. A test registers a template, makes the manager through UIFixture and pushes by name
 * over the bus. The asset request reaches FakeAssets, whose coroutine loads the template and
 * passes the name back through the callback, so the result comes later than the push. The trace
 * and the template registry are shared by the whole program, so the fixture empties them between
 * tests.
 */
#pragma once

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/UI/Elements/UIElement.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerUIStatusService.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/TemplateLoader.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/UI/Canvas.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace UITests {

using VIDazedize::Events::CoreEvents;
using VIDazedize::UI::Managers::UIElementDTO;

class TestElement;

// A condition a test switches.
class SwitchCondition : public VIDazedize::UI::Managers::IUIElementDisplayCondition {
public:
    explicit SwitchCondition(bool allowed) : Allowed(allowed) {}
    // Read at the time of the call, so a test that keeps the pointer can change the answer after
    // the push.
    bool CanBeShown(VIDazedize::Managers::EventManager&, const UIElementDTO&) override { return Allowed; }
    bool Allowed;
};

class TestDTO : public UIElementDTO {
public:
    std::shared_ptr<VIDazedize::UI::Managers::IUIElementDisplayCondition>
    UIElementDisplayCondition() const override {
        // Hands out the shared object itself, null when the test set none, so a later change of
        // Allowed reaches whoever holds the condition.
        return Condition;
    }
    std::shared_ptr<SwitchCondition> Condition;
    // Initialize throws when set, as a broken element would.
    bool ThrowOnInitialize = false;
};

// What the elements did, in order, for every test element alive.
inline std::vector<std::string>& Trace() {
    // One list for the program, even with this header in several sources. It grows until someone
    // clears it, which UIFixture::SetUp does.
    static std::vector<std::string> trace;
    return trace;
}

class TestElement : public VIDazedize::UI::Managers::UIElement<TestElement, TestDTO> {
public:
    void Initialize(const Platform::ArgsPtr& args) override {
        UIElement::Initialize(args);
        // Counted before the possible throw, so a broken element still shows that its start was
        // attempted.
        ++InitializeCount;
        if (dto() && dto()->ThrowOnInitialize) {
            throw std::runtime_error("broken element");
        }
    }
    void HandleUpdatedDTO(const std::shared_ptr<UIElementDTO>& updatedDto) override {
        // Keeps the pointers in order of arrival, so a test can check that the very object it sent
        // came through.
        Updated.push_back(updatedDto);
    }
    void Dispose() override {
        ++DisposeCount;
        Trace().push_back("dispose " + Type);
    }
    int InitializeCount = 0;
    int DisposeCount = 0;
    std::vector<std::shared_ptr<UIElementDTO>> Updated;
};

// Shows a queued push only while nothing of the family holds focus, like a popup without push-over.
class TestQueueService
    : public VIDazedize::UI::Managers::UIElementsManagerQueueService<TestElement, TestDTO> {
public:
    using UIElementsManagerQueueService::UIElementsManagerQueueService;
    // Ignores the data and looks at the focus now, so a push refused at first can pass when asked
    // again after the focus is gone.
    bool CanPush(const std::shared_ptr<TestDTO>&) override { return FocusedUIElement() == nullptr; }
};

struct FamilyOptions {
    bool unique = true;
    bool persistent = false;
    bool queue = true;
};

class TestManager : public VIDazedize::UI::Managers::UIElementsManager<TestElement, TestDTO> {
public:
    // The options are stored before the body runs, because SetUpQueueService reads them. A virtual
    // call in a constructor runs this class's version, not one from a class derived from it.
    explicit TestManager(FamilyOptions options) : _options(options) { SetUpQueueService(); }

    int ErrorCode() const override { return 999000; }
    bool _uniqueElement() const override { return _options.unique; }
    bool _persistentElement() const override { return _options.persistent; }
    std::string _requestLastPushedUIElementEventID() const override {
        return std::string(CoreEvents::UI::Request_GetLastPushedPopup.Text());
    }
    std::string _requestLastFocusedUIElementEventID() const override { return "Test.Request_FocusedElement"; }
    std::string _pushUIElementEventID() const override {
        return std::string(CoreEvents::UI::Trigger_PushPopup.Text());
    }
    std::string _popUIElementEventID() const override {
        return std::string(CoreEvents::UI::Trigger_ClosePopup.Text());
    }
    std::string _requestUIElementLastEnabledTimeEventID() const override {
        return "Test.Request_LastEnabledTime";
    }
    std::string _requestDestroyInactiveUIElementsEventID() const override {
        return std::string(CoreEvents::UI::Request_DestroyInactivePopups.Text());
    }
    std::string _triggerOnUIElementGainedFocus() const override {
        return std::string(CoreEvents::UI::Trigger_OnPopupGainFocus.Text());
    }
    std::string _triggerOnUIElementLostFocus() const override {
        return std::string(CoreEvents::UI::Trigger_OnPopupLostFocus.Text());
    }
    std::string _triggerAllUIElementsLostFocus() const override {
        return std::string(CoreEvents::UI::Trigger_AllPopupsHaveLostFocus.Text());
    }
    void SetUpQueueService() override {
        if (!_options.queue) {
            return;
        }
        _uiQueueService = std::make_shared<TestQueueService>(QueuePushFunction(), Bus());
    }
    void FailedToPushElement(const std::string& type, const Platform::ArgsPtr& args) override {
        UIElementsManager::FailedToPushElement(type, args);
        Failed.push_back(type);
    }
    std::vector<std::string> Failed;

    const std::shared_ptr<TestElement>& LastPushed() const { return _lastPushedElementRef(); }

protected:
    void Initialize() override { OnInitializeComplete(); }

private:
    FamilyOptions _options;
};

// Stands in for the assets manager: loads the template registered under the key's last segment on the next
// frame and calls back with that key, or with nothing when there is none.
class FakeAssets : public Platform::Object {
public:
    // Requests are answered from here on, so this object must exist before the manager asks for a
    // template; MakeManager creates it first.
    FakeAssets() {
        VIDazedize::Managers::EventManager::Instance().SetRequestListener(
            CoreEvents::Assets::Request_LoadAssetByKeyCallback,
            VIDazedize::Managers::RequestHandler::Bind(this, &FakeAssets::Load));
    }
    int Loads = 0;

private:
    Platform::Value Load(const Platform::ArgsPtr& args) {
        using VIDazedize::Utils::Extensions;
        // The key comes first and the callback second, and the second read also disposes the args,
        // so the two cannot change places.
        auto key = Extensions::GetNextArg<std::string>(args);
        auto callback =
            Extensions::GetNextArgAndDispose<VIDazedize::UI::Managers::UIElementTemplateLoaded>(args);
        ++Loads;
        const auto dot = key.find_last_of('.');
        // "UI.Popups.Shop" gives "Shop", and a key without a dot is used whole.
        std::string name = dot == std::string::npos ? key : key.substr(dot + 1);
        LoadAsync(name, callback).Forget();
        return Platform::Value(1);
    }
    // The parameters are taken by value because Load returns while the coroutine is suspended;
    // references would point to its dead locals. Being static, it can also finish after the
    // FakeAssets object is gone.
    static Platform::Task<> LoadAsync(std::string name,
                                      VIDazedize::UI::Managers::UIElementTemplateLoaded callback) {
        auto loading = Platform::TemplateLoader::LoadAsync(name);
        bool loaded = co_await loading;
        callback(loaded ? Platform::Value(name) : Platform::Value());
    }
};

// A template as small as the manager needs: the element and its canvas on the root, one named child.
inline void RegisterTestTemplate(const std::string& key, bool autoDestroy = true) {
    Platform::Templates::Register(key, [autoDestroy](const std::shared_ptr<Platform::SceneObject>& root) {
        root->AddComponent<Platform::UI::Canvas>();
        root->AddComponent<TestElement>()->AutoDestroy = autoDestroy;
        Platform::SceneObject::Create("Content", &root->transform());
        // Shown only when the manager activates it.
        root->SetActive(false);
    });
}

// The same with In and Out animations: each scales a child of its own, in real time, with no delay.
inline void RegisterAnimatedTemplate(const std::string& key, float inSeconds, float outSeconds) {
    Platform::Templates::Register(key, [inSeconds,
                                        outSeconds](const std::shared_ptr<Platform::SceneObject>& root) {
        using VIDazedize::UI::Utils::UIElementAnimations;
        // Switched off before anything is added, so no component joins an active object while its
        // tweens are still being set up.
        root->SetActive(false);
        root->AddComponent<Platform::UI::Canvas>();
        root->AddComponent<TestElement>();
        auto animations = root->AddComponent<UIElementAnimations>();
        animations->_doNotAwait = true;
        // With 0.1 and 0.3 seconds this makes a child "In" whose tween lasts 0.1 and a child "Out"
        // whose tween lasts 0.3. Separate children keep the two tweens from changing the same
        // scale.
        for (auto [name, type, seconds] : {std::tuple{"In", UIElementAnimations::Types::In, inSeconds},
                                           std::tuple{"Out", UIElementAnimations::Types::Out, outSeconds}}) {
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

class UIFixture : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        VIDazedize::UI::Managers::UIStateService::ResetForTests();
        Trace().clear();
    }
    void TearDown() override {
        // A test may not have made a manager. Where there is one, it is disposed while the assets,
        // the templates and the base fixture are still there for it to use.
        if (manager) {
            manager->Dispose();
        }
        manager.reset();
        assets.reset();
        Platform::Templates::Clear();
        VIDazedize::UI::Managers::UIStateService::ResetForTests();
        CoreTestFixture::TearDown();
    }

    std::shared_ptr<TestManager> MakeManager(FamilyOptions options = {}) {
        // The loader registers its listener before the manager starts, so a request made during
        // the start finds it.
        assets = std::make_unique<FakeAssets>();
        manager = std::make_shared<TestManager>(options);
        manager->StartInitializing();
        return manager;
    }

    void PushPopup(const std::string& name, std::shared_ptr<TestDTO> dto = nullptr) {
        if (dto) {
            Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, name, dto);
        } else {
            Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, name);
        }
    }

    // Needs MakeManager first. Returns the first element of that type that is on; one that is
    // loaded but not shown is passed over, and with none on the answer is null.
    std::shared_ptr<TestElement> Showing(const std::string& name) const {
        for (const auto& element : manager->InstantiatedElements()) {
            if (element->Type == name && element->IsOn()) {
                return element;
            }
        }
        return nullptr;
    }

    std::shared_ptr<TestManager> manager;
    std::unique_ptr<FakeAssets> assets;
};

} // namespace UITests
