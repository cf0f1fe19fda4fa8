/*
 * Shows, re-uses, closes and tracks named UI elements, leaving the bus keys and the family rules
 * to virtual methods. A bus push runs through OnPushRequest and RunPushRequest to Push, where the
 * queue or the display condition may end it. A cached instance then goes straight to Finish;
 * otherwise a bus callback brings the template to InstantiateLoaded, and FinishLoaded passes the
 * new instance to Finish. Finish pops the element being replaced, then initialises, activates and
 * focuses the new one. The cache, the last pushed element and the focused name are shared by these
 * steps and can change during a wait.
 */
#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/BaseManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/UIElement.h"
#include "Core/Managers/UI/Elements/UIElementDTO.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerQueueService.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerUIStatusService.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/CanvasGroup.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace VIDazedize::UI::Managers {

// What the assets manager hands back for a template load: the asset key of a loaded template, or nothing.
using UIElementTemplateLoaded = std::function<void(const Platform::Value& loadedObject)>;

// The generic manager behind the screens, popups and toasts managers: it shows the elements of one family
// (T, with DTOs U) pushed by name over the bus, re-uses inactive instances or loads the template named by
// the element, initialises, activates and focuses it, pops it again, and keeps the focus bookkeeping and
// the shared UI status. Pushes that may not show yet wait in the queue service, where a family has one.
//
// Every wait holds the manager by a shared pointer and its cancellation token; a manager disposed meanwhile
// stops where it resumes. Main thread only.
template <class T, class U>
class UIElementsManager : public VIDazedize::Managers::BaseManager {
public:
    using Element = T;
    using DTO = U;
    using QueueService = UIElementsManagerQueueService<T, U>;

    // The cache, the hidden parent and the UI status service, made by the first manager of the process and
    // put back on the bus by each (a restart empties the bus, not the service). A concrete manager's
    // constructor runs SetUpQueueService(), which a base constructor cannot reach.
    UIElementsManager() {
        // Fresh instances hang under this fully transparent group, so they are not seen before
        // Finish moves them out.
        _temporaryParentObject = Platform::SceneObject::Create("TemporaryUIElementParent: " +
                                                               Platform::TypeNames::FullNameOf<T>());
        _temporaryParentObject->template AddComponent<Platform::UI::CanvasGroup>()->SetAlpha(0.0f);
        UIStateService::Attach();
    }
    // The hidden parent belongs to the scene and goes with it.
    ~UIElementsManager() override = default;

    // ---- bus keys and rules of the concrete family

    virtual bool _uniqueElement() const = 0;
    // When true, Pop returns at once while no element of the family is active.
    virtual bool _persistentElement() const = 0;
    virtual std::string _requestLastPushedUIElementEventID() const = 0;
    virtual std::string _requestLastFocusedUIElementEventID() const = 0;
    virtual std::string _pushUIElementEventID() const = 0;
    // May be empty: RegisterEvents then adds no close listener.
    virtual std::string _popUIElementEventID() const = 0;
    virtual std::string _requestUIElementLastEnabledTimeEventID() const = 0;
    virtual std::string _requestDestroyInactiveUIElementsEventID() const = 0;
    // Fired with the type, the unique id and the runtime class name; the lost-focus key below
    // carries the type alone, so its listeners cannot tell two instances of one type apart.
    virtual std::string _triggerOnUIElementGainedFocus() const = 0;
    virtual std::string _triggerOnUIElementLostFocus() const = 0;
    // Empty: never fired.
    virtual std::string _triggerAllUIElementsLostFocus() const = 0;
    // A family with a queue fills _uiQueueService here. Left null, Push skips the queue check and
    // close requests by id are ignored.
    virtual void SetUpQueueService() = 0;

    // ---- what the elements call

    void RegisterUIElementGainFocus(const std::shared_ptr<T>& element) {
        _focusedElement = element->Type;
        if (UIStateService::UIStatus) {
            UIStateService::UIStatus->OnUIElementGainedFocus(*element);
        }
        if (_uiQueueService) {
            _uiQueueService->OnUIElementGainedFocus(element);
            VIDazedize::Utils::CustomLogger::Log(this,
                                                 "[popup queue] Set focused element " + element->name());
        }
        // The events go out after the focused name, the status service and the queue are up to
        // date, so a listener that asks back for the focused element gets the new one.
        Bus().Trigger(Events::CoreEvents::UI::Trigger_OnUIElementGainFocus, element->Type);
        Bus().Trigger(_triggerOnUIElementGainedFocus(), element->Type, element->UniqueID(),
                      Platform::TypeNames::FullName(typeid(*element)));
    }

    void UIElementLostFocus(const std::shared_ptr<T>& element) {
        // Cleared only while it still holds this element's type: if another type took focus before
        // this loss was reported, its name stays.
        if (_focusedElement == element->Type) {
            _focusedElement.clear();
        }
        if (UIStateService::UIStatus) {
            UIStateService::UIStatus->OnUIElementLostFocus(*element);
        }
        // Stays false without a queue, so each loss then counts as the last one. With a queue, the
        // all-lost event goes out only when the queue's focused element went and nothing followed
        // it.
        bool nextShown = false;
        if (_uiQueueService) {
            if (_uiQueueService->IsElementCurrentlyFocused(element)) {
                nextShown = _uiQueueService->OnUIElementLostFocus(element);
            } else {
                // Not the queue's focused element: the queue still has its own, or nothing of its own went.
                nextShown = true;
            }
        }
        Bus().Trigger(Events::CoreEvents::UI::Trigger_OnUIElementLostFocus, element->Type);
        Bus().Trigger(_triggerOnUIElementLostFocus(), element->Type);
        TriggerAllUIElementsLostFocus(!nextShown);
    }

    // A destroyed element leaves the cache.
    void RemoveElement(const BaseUIElement* element) {
        // Matched by address, not by type, since several instances of one type may be cached. An
        // element that is not in the cache is ignored.
        auto found =
            std::find_if(_instantiatedElements.begin(), _instantiatedElements.end(),
                         [element](const std::shared_ptr<T>& cached) { return cached.get() == element; });
        if (found == _instantiatedElements.end()) {
            return;
        }
        // Logged before the erase, which may drop the last reference to the element and leaves the
        // iterator invalid.
        VIDazedize::Utils::CustomLogger::Log(this, "Remove element: " + (*found)->name());
        _instantiatedElements.erase(found);
    }

    void DestroyInactiveElements(const Platform::ArgsPtr& args) {
        (void)args;
        // From the last entry to the first; a destroyed element leaves the cache on its own.
        auto snapshot = _instantiatedElements;
        // The loop walks a copy, because destroying an element can lead to RemoveElement, which
        // would change the cache under the iterators.
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            const auto& element = *it;
            if (element && !element->IsDestroyed() && !element->IsOn()) {
                auto object = element->gameObjectPtr();
                if (object && !object->IsDestroyed()) {
                    Platform::Destroy(object);
                }
            }
        }
    }

    int ActiveElementsCount() const {
        return static_cast<int>(std::count_if(_instantiatedElements.begin(), _instantiatedElements.end(),
                                              [](const std::shared_ptr<T>& e) { return e && e->IsOn(); }));
    }

    // ---- operations a family may change

    virtual std::string RequestGetLastPushedElement(const Platform::ArgsPtr& args) {
        (void)args;
        // This need not name a showing element: a push refused by CanUIElementBeShown and an
        // element that closed itself while being shown are recorded here as well.
        return _lastPushedElementType;
    }
    virtual std::string RequestGetCurrentFocusedElement(const Platform::ArgsPtr& args) {
        (void)args;
        return _focusedElement;
    }

    // Closes the focused element with that id, or drops its queued push.
    virtual void RequestPopUIElement(const Platform::ArgsPtr& args) {
        // The focused element is looked up through the queue service, so a family without one has
        // nothing to match the id against.
        if (!_uiQueueService) {
            return;
        }
        int id = 0;
        try {
            id = VIDazedize::Utils::Extensions::GetNextArgAndDispose<int>(args);
        } catch (const std::exception&) {
            // A request without a readable id is dropped quietly, but its arguments are still
            // disposed.
            VIDazedize::Utils::Extensions::Dispose(args);
            return;
        }
        const auto& focused = _uiQueueService->FocusedUIElement();
        if (focused && focused->UniqueID() == id) {
            // A copy: closing may change the queue's focused element.
            auto element = focused;
            element->CloseUIElement();
            return;
        }
        // An id that is not the focused element's is taken as that of a waiting push.
        _uiQueueService->RemoveUIElementFromQueues(id);
    }

    virtual void TriggerAllUIElementsLostFocus(bool haveAllUIElementsLostFocus) {
        const std::string key = _triggerAllUIElementsLostFocus();
        // False means that something else follows; an empty key means that the family does not
        // announce this at all.
        if (haveAllUIElementsLostFocus && !key.empty()) {
            Bus().Trigger(key);
        }
    }

    virtual bool CanUIElementBeShown(const std::string& type, const Platform::ArgsPtr& args) {
        auto dto =
            args ? VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<UIElementDTO>>(args)
                 : nullptr;
        // A push without a DTO has no condition to meet. The condition is judged before the check
        // for a showing element, so a push that fails it does not update that element either.
        if (dto) {
            auto condition = dto->UIElementDisplayCondition();
            if (condition && !condition->CanBeShown(Bus(), *dto)) {
                return false;
            }
        }
        // False therefore has two meanings, refused or handed to the showing element, and Push
        // treats both as a push that brings no new element. The DTO passed on is null when the
        // push carried none.
        if (_uniqueElement() && _lastPushedElement && _lastPushedElement->IsOn() &&
            _lastPushedElement->Type == type) {
            // The element already showing takes the new data; nothing else changes.
            _lastPushedElement->HandleUpdatedDTO(dto);
            return false;
        }
        return true;
    }

    // Completes when the element is shown, queued or refused, or once its template load was asked for.
    virtual Platform::Task<> Push(std::string type, Platform::ArgsPtr args) {
        auto keep = SharedSelf();
        // "Menu.Shop.Offer" has its last dot at 9 and becomes "Offer"; a name without a dot is
        // used whole. A trailing dot leaves an empty name, which is refused below.
        const auto dot = type.find_last_of('.');
        std::string name = dot == std::string::npos ? type : type.substr(dot + 1);
        // The queue, the condition check and the load callback all receive these args, so a
        // missing set is replaced by an empty one.
        if (!args) {
            args = std::make_shared<Platform::Args>();
        }
        if (name.empty()) {
            FailedToPushElement(name, args);
            co_return;
        }
        // The queue is asked before the display condition, so a push it holds back does not have
        // its condition judged on this pass. FailedToPushElement is not called on this way out.
        if (_uiQueueService && !_uiQueueService->CanPush(name, args)) {
            co_return;
        }
        if (!CanUIElementBeShown(name, args)) {
            _lastPushedElementType = name;
            FailedToPushElement(name, args);
            co_return;
        }
        std::shared_ptr<T> cached;
        if (CheckElementsCache(name, cached, args)) {
            auto finish = Finish(cached, args);
            co_await finish;
            co_return;
        }
        // The load may be answered long after this coroutine has ended. The callback holds the
        // manager weakly, so a pending load does not keep it alive, and owns copies of the name
        // and args.
        std::weak_ptr<UIElementsManager> weakSelf = keep;
        InstantiateElement(name, [weakSelf, name, args](std::shared_ptr<T> instance) {
            if (auto self = weakSelf.lock()) {
                FinishLoaded(self, name, args, std::move(instance)).Forget();
            }
        });
    }

    // Reached for an empty name, a push turned down by CanUIElementBeShown, a failed load and an
    // exception that escapes Finish on the load path. An override has to cope with each of these,
    // including an empty type.
    virtual void FailedToPushElement(const std::string& type, const Platform::ArgsPtr& args) {
        (void)type;
        (void)args;
        VIDazedize::Utils::CustomLogger::Log(this, "FailedToPushElement");
    }

    virtual Platform::Task<> Finish(std::shared_ptr<T> loadedUiElement, Platform::ArgsPtr loadedArgs) {
        auto keep = SharedSelf();
        if (!loadedUiElement) {
            co_return;
        }
        try {
            // The element is initialised with a U in first place: empty args, or args that start
            // with something else, are replaced as a whole by a default DTO. GoToPreviousScreen in
            // the screens manager passes empty args and relies on this.
            if (!loadedArgs || loadedArgs->Length() == 0 || !FirstIsDTO(loadedArgs)) {
                loadedArgs = Platform::Args::Of(std::make_shared<U>());
            }
            // A unique family clears its showing element before the new one is initialised, so the
            // two are not focused together. In other families they may overlap.
            if (_uniqueElement() && _lastPushedElement && _lastPushedElement->IsOn()) {
                auto previous = _lastPushedElement;
                auto overriding = HandleElementOverridenByNew(previous, loadedArgs);
                co_await overriding;
                // The pop may have waited for an Out animation, and the manager may have been
                // disposed in that time; going on would activate an element that Dispose has
                // destroyed.
                if (IsDisposed()) {
                    VIDazedize::Utils::CustomLogger::Log(this, "[Error] Await return after manager disposed");
                    co_return;
                }
            }
            // Initialised while not yet switched on by this method, so code that runs on
            // activation finds its DTO and manager in place.
            InitializeElement(loadedUiElement, loadedArgs);
            // Checked once here and once after SetActive, because the element can close itself in
            // either step and must not be focused afterwards.
            if (ClosedWhileShowing(loadedUiElement)) {
                co_return;
            }
            StartInAnimations(loadedUiElement);
            loadedUiElement->gameObject().SetActive(true);
            if (ClosedWhileShowing(loadedUiElement)) {
                co_return;
            }
            // For a fresh instance this is the step out of the transparent parent, so it becomes
            // visible only after both checks have passed. A cached one left that parent on an
            // earlier showing.
            loadedUiElement->transform().SetParent(nullptr);
            loadedUiElement->OnGainFocus();
            // Set after OnGainFocus, so code running inside that call still sees the former
            // element as the last pushed one.
            _lastPushedElement = loadedUiElement;
            _lastPushedElementType = loadedUiElement->Type;
        } catch (const std::exception& error) {
            VIDazedize::Utils::CustomLogger::LogError(this, "UiElementsManager Finish exception: " +
                                                                Platform::DescribeException(error));
            // Recorded before it is closed, so whatever the closing sets off finds the failed
            // element in these fields. The exception ends here and does not reach FinishLoaded, so
            // closing takes the place of FailedToPushElement.
            _lastPushedElement = loadedUiElement;
            _lastPushedElementType = loadedUiElement->Type;
            loadedUiElement->CloseUIElement();
        }
    }

    virtual Platform::Task<> HandleElementOverridenByNew(std::shared_ptr<T> lastPushedElement,
                                                         Platform::ArgsPtr loadedArgs) {
        (void)lastPushedElement;
        (void)loadedArgs;
        auto keep = SharedSelf();
        // With true, the replaced element is destroyed if its AutoDestroy is set; otherwise it is
        // switched off and stays in the cache for the next push of its name. A family can override
        // this to keep the covered element instead.
        auto pop = Pop(_lastPushedElement, true);
        co_await pop;
    }

    virtual Platform::Task<> Pop(std::shared_ptr<T> element, bool destroyIfAble) {
        auto keep = SharedSelf();
        if ((_persistentElement() && ActiveElementsCount() == 0) || !element) {
            co_return;
        }
        if (element->IsDestroyed()) {
            co_return;
        }
        // An element that is already off skips the animations but still reaches the deactivation
        // and the possible destroy below.
        if (element->IsOn()) {
            if (auto animations = element->template GetComponent<UI::Utils::UIElementAnimations>()) {
                using Types = UI::Utils::UIElementAnimations::Types;
                const auto* playing = animations->AnimationPlaying();
                if (animations->IsAnimationPlaying() && playing && playing->Type == Types::Out) {
                    // Already being popped: that pop deactivates it.
                    auto rest = Platform::Delay(animations->TimeRemaining() / 1000.0,
                                                Platform::TimeBase::Realtime, ManagerCancellationToken());
                    // TimeRemaining is divided by 1000, so 250 left means a delay of 0.25.
                    // Realtime lets the wait end even while game time stands still. This second
                    // call then returns without applying its own destroyIfAble.
                    co_await rest;
                    co_return;
                }
                if (animations->HasAnimation(Types::Out)) {
                    auto out = animations->PlayAnimations(Types::Out);
                    co_await out;
                    // Dispose destroys the cached elements itself, so there is nothing left to
                    // switch off here.
                    if (IsDisposed()) {
                        VIDazedize::Utils::CustomLogger::Log(this,
                                                             "[Error] Await return after manager disposed");
                        co_return;
                    }
                }
            }
        }
        auto object = element->gameObjectPtr();
        // Asked again after the animation, since the object may have been destroyed while it
        // played.
        if (!object || object->IsDestroyed()) {
            co_return;
        }
        // Switched off first, because a destroyed object leaves the scene only at the end of the
        // frame.
        object->SetActive(false);
        // Both must agree: the caller allows the destroy and the element asks for it. Otherwise
        // the instance remains for CheckElementsCache to find.
        if (destroyIfAble && element->AutoDestroy) {
            Platform::Destroy(object);
        }
    }

    // The first cached instance of that name that is not showing.
    virtual bool CheckElementsCache(const std::string& type, std::shared_ptr<T>& uiElement,
                                    const Platform::ArgsPtr& args) {
        (void)args;
        // Entries are in load order, so the oldest idle instance is taken. If two toasts of one
        // name are both showing, neither matches, and a third push of that name loads another
        // instance.
        for (const auto& element : _instantiatedElements) {
            if (element && !element->IsDestroyed() && element->Type == type && !element->IsOn()) {
                uiElement = element;
                return true;
            }
        }
        return false;
    }

    // Asks the assets manager for the template (queued until it answers) and instantiates it under the
    // hidden parent; onComplete receives nothing when the template was not usable.
    virtual void InstantiateElement(const std::string& type,
                                    std::function<void(std::shared_ptr<T>)> onComplete) {
        std::weak_ptr<UIElementsManager> weakSelf = SharedSelf();
        UIElementTemplateLoaded loaded = [weakSelf, type, onComplete](const Platform::Value& loadedObject) {
            auto self = weakSelf.lock();
            // The answer may come after disposal. onComplete is not called then, so that push ends
            // without FailedToPushElement.
            if (!self || self->IsDisposed()) {
                VIDazedize::Utils::CustomLogger::Log(typeid(UIElementsManager),
                                                     "[Error] AssetLoadComplete after manager disposed");
                return;
            }
            self->InstantiateLoaded(type, loadedObject, onComplete);
        };
        // The element name serves as the asset key too, so a template must be stored under the
        // name it is pushed by.
        Bus().CallbackRequest(Events::CoreEvents::Assets::Request_LoadAssetByKeyCallback, type,
                              std::move(loaded));
    }

    // Starts the element's In animations, when it has any, without waiting for them.
    static void StartInAnimations(const std::shared_ptr<T>& element) {
        auto animations = element->template GetComponent<UI::Utils::UIElementAnimations>();
        if (animations && animations->HasAnimation(UI::Utils::UIElementAnimations::Types::In)) {
            animations->PlayAnimations(UI::Utils::UIElementAnimations::Types::In).Forget();
        }
    }

    virtual void InitializeElement(const std::shared_ptr<T>& element, const Platform::ArgsPtr& args) {
        // The manager is set first, so an element that closes itself inside Initialize can already
        // reach it.
        element->SetManager(std::static_pointer_cast<UIElementsManager>(SharedSelf()));
        element->Initialize(args);
    }

    // ---- life cycle

    void RegisterEvents() override {
        using VIDazedize::Managers::EventDTO;
        using VIDazedize::Managers::EventListener;
        using VIDazedize::Managers::ListenerEventDTO;
        using VIDazedize::Managers::RequestHandler;
        // The handlers bound here belong to the base and call virtual methods, so a family changes
        // what a request does by overriding those, without registering again.
        std::vector<ListenerEventDTO> listeners{ListenerEventDTO(
            _pushUIElementEventID(), EventListener::Bind(this, &UIElementsManager::OnPushRequest))};
        // A family without a pop key (the toasts) listens under no key at all, not the empty one.
        if (!_popUIElementEventID().empty()) {
            listeners.emplace_back(_popUIElementEventID(),
                                   EventListener::Bind(this, &UIElementsManager::OnPopRequest));
        }
        RegisterEventDTOs(
            std::move(listeners),
            {EventDTO(_requestLastPushedUIElementEventID(),
                      RequestHandler::Bind(this, &UIElementsManager::OnLastPushedRequest)),
             EventDTO(_requestLastFocusedUIElementEventID(),
                      RequestHandler::Bind(this, &UIElementsManager::OnLastFocusedRequest)),
             EventDTO(_requestUIElementLastEnabledTimeEventID(),
                      RequestHandler::Bind(this, &UIElementsManager::OnLastEnabledTimeRequest)),
             EventDTO(_requestDestroyInactiveUIElementsEventID(),
                      RequestHandler::Bind(this, &UIElementsManager::OnDestroyInactiveRequest))});
    }

    bool Dispose() override {
        // False from the base means there is nothing to take down on this call. The families test
        // the result of this method in the same way before they dispose their own services.
        if (!BaseManager::Dispose()) {
            return false;
        }
        // The listeners go before the elements, so no push or close request comes in over them
        // while the cache is being emptied.
        RemoveEventListeners();
        // A copy, for the same reason as in DestroyInactiveElements: a destroyed element removes
        // itself from the cache.
        auto cached = _instantiatedElements;
        for (const auto& element : cached) {
            if (!element || element->IsDestroyed()) {
                continue;
            }
            auto object = element->gameObjectPtr();
            if (object && !object->IsDestroyed()) {
                Platform::Destroy(object);
            }
        }
        if (UIStateService::UIStatus) {
            UIStateService::UIStatus->Dispose();
        }
        return true;
    }

    // ---- read-only views for the families and tests

    const std::vector<std::shared_ptr<T>>& InstantiatedElements() const noexcept {
        return _instantiatedElements;
    }
    const std::shared_ptr<QueueService>& UIQueueService() const noexcept { return _uiQueueService; }
    Platform::Transform* TemporaryParent() const { return &_temporaryParentObject->transform(); }

protected:
    const std::shared_ptr<T>& _lastPushedElementRef() const noexcept { return _lastPushedElement; }
    const std::string& _lastPushedElementTypeRef() const noexcept { return _lastPushedElementType; }

    static VIDazedize::Managers::EventManager& Bus() {
        return VIDazedize::Managers::EventManager::Instance();
    }

    // The push a queue service is given: usable from the constructor, and a no-op once the manager is freed
    // (a queued push may come up a frame after its manager went).
    typename QueueService::PushFunction QueuePushFunction() {
        // shared_from_this cannot be used while a constructor runs, so the function captures the
        // plain pointer together with the life record. That record must be asked before the
        // pointer is used.
        std::shared_ptr<Platform::ObjectLife> life = Life();
        return [this, life](std::string type, Platform::ArgsPtr args) -> Platform::Task<> {
            if (life->IsFreed()) {
                return Platform::Task<>::CompletedTask();
            }
            // Push is virtual, so a queued push goes through the family's own override, just like
            // one from the bus.
            return Push(std::move(type), std::move(args));
        };
    }

    std::shared_ptr<UIElementsManager> SharedSelf() {
        return std::static_pointer_cast<UIElementsManager>(shared_from_this());
    }

    // Holds the loaded instances, showing or idle, until RemoveElement takes them out.
    // InstantiateLoaded is where they are added.
    std::vector<std::shared_ptr<T>> _instantiatedElements;
    // Stays set after the element was switched off or destroyed, so test IsOn or IsDestroyed
    // before relying on it.
    std::shared_ptr<T> _lastPushedElement;
    std::string _lastPushedElementType;
    // A type name, not an instance, and empty while none is recorded as focused.
    std::string _focusedElement;
    // Null in a family without a queue; each use has to check for that.
    std::shared_ptr<QueueService> _uiQueueService;
    std::shared_ptr<Platform::SceneObject> _temporaryParentObject;

private:
    // An element whose own check failed while it was being shown (it closed itself in Initialize or
    // OnEnable) is neither activated further nor focused; the queue moves on as if it had lost focus.
    bool ClosedWhileShowing(const std::shared_ptr<T>& element) {
        // The initialised flag is the sign to go by: an element that closed itself during
        // Initialize or activation no longer has it.
        if (element->IsInitialised()) {
            return false;
        }
        VIDazedize::Utils::CustomLogger::Log(this, "Closed while being shown: " + element->name());
        _lastPushedElementType = element->Type;
        // If the queue still has a focused element, the queue moves on when that one goes.
        // Starting the next push here as well would bring it up too early.
        if (_uiQueueService && !_uiQueueService->FocusedUIElement()) {
            const bool nextShown = _uiQueueService->ShowNextElementInQueue(element);
            TriggerAllUIElementsLostFocus(!nextShown);
        }
        return true;
    }

    static bool FirstIsDTO(const Platform::ArgsPtr& args) {
        // The args are handed to the element after this test, so the read must not use up the DTO.
        bool isDTO = VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<U>>(args) != nullptr;
        return isDTO;
    }

    void OnPushRequest(const Platform::ArgsPtr& args) {
        VIDazedize::Utils::CustomLogger::Log(this, "TempPushUIElement");
        std::string name = VIDazedize::Utils::Extensions::GetNextArg<std::string>(args);
        VIDazedize::Utils::CustomLogger::Log(this, "RequestPushUIElement " + name);
        // The bus may deliver a push while the manager is not ready or already gone. The early
        // exits dispose the args themselves, since they do not reach GetRemainingArgsAndDispose.
        if (!IsInitialized() || IsDisposed()) {
            VIDazedize::Utils::Extensions::Dispose(args);
            VIDazedize::Utils::CustomLogger::Log(this, "[Error] RequestPushUIElement after manager disposed");
            return;
        }
        if (name.empty()) {
            VIDazedize::Utils::Extensions::Dispose(args);
            VIDazedize::Utils::CustomLogger::LogError(this, "Expected type is not valid");
            return;
        }
        // Drops the name from the front: a request with "Offer" and a DTO becomes the name "Offer"
        // and args that start with the DTO, which is where CanUIElementBeShown and Finish look for
        // it.
        auto remaining = VIDazedize::Utils::Extensions::GetRemainingArgsAndDispose(args);
        RunPushRequest(SharedSelf(), std::move(name), std::move(remaining)).Forget();
    }

    static Platform::Task<> RunPushRequest(std::shared_ptr<UIElementsManager> self, std::string name,
                                           Platform::ArgsPtr remaining) {
        // Nothing awaits this task, so an exception has to be logged here or it would go unnoticed
        // by the code that fired the request.
        try {
            auto push = self->Push(std::move(name), std::move(remaining));
            co_await push;
        } catch (const std::exception& error) {
            VIDazedize::Utils::CustomLogger::LogError(self.get(), "RequestPushUIElement exception: " +
                                                                      Platform::DescribeException(error));
        }
    }

    static Platform::Task<> FinishLoaded(std::shared_ptr<UIElementsManager> self, std::string name,
                                         Platform::ArgsPtr args, std::shared_ptr<T> instance) {
        // A template that could not be loaded ends its push as a failure: the push's session (and the queue
        // behind it) would otherwise wait on it for ever.
        if (!instance) {
            self->FailedToPushElement(name, args);
            co_return;
        }
        // Finish handles the exceptions of its own steps; this catch is for one that escapes it,
        // for example from the closing of a failed element or from a family's override.
        try {
            auto finish = self->Finish(std::move(instance), args);
            co_await finish;
        } catch (const std::exception& error) {
            VIDazedize::Utils::CustomLogger::LogError(
                self.get(),
                "Failed to finish element " + name + ". Exception: " + Platform::DescribeException(error));
            self->FailedToPushElement(name, args);
        }
    }

    void InstantiateLoaded(const std::string& type, const Platform::Value& loadedObject,
                           const std::function<void(std::shared_ptr<T>)>& onComplete) {
        std::shared_ptr<T> instance;
        try {
            std::string loadedKey;
            const std::string* key = &loadedKey;
            // The loaded value carries the key of a template, not the object itself. A missing or
            // empty key, an unknown template and a failed instantiation each throw, so they share
            // one log and one result.
            if (!loadedObject.TryGet(loadedKey) || loadedKey.empty()) {
                throw std::runtime_error("nothing was loaded under " + type);
            }
            if (!Platform::Templates::Has(*key)) {
                throw std::runtime_error(*key + " is not a template");
            }
            auto object = Platform::Templates::Instantiate(*key, TemporaryParent());
            if (!object) {
                throw std::runtime_error(*key + " could not be instantiated");
            }
            instance = object->template GetComponent<T>();
            if (!instance) {
                // Without this the unusable object would stay under the hidden parent, since it is
                // not in the cache and Dispose would not find it.
                Platform::Destroy(object);
                throw std::runtime_error(*key + " has no " + Platform::TypeNames::FullNameOf<T>() +
                                         " component");
            }
            object->transform().SetLocalPosition(Platform::Vector3::zero());
            // The pushed name becomes the type, which CheckElementsCache compares on the next
            // push. It is set before the instance enters the cache.
            instance->Type = type;
            // Cached before onComplete runs, so Dispose can destroy the instance even if its push
            // does not get through Finish.
            _instantiatedElements.push_back(instance);
        } catch (const std::exception& error) {
            const std::string described = Platform::DescribeException(error);
            VIDazedize::Utils::CustomLogger::LogError(
                this, type + " was not loaded properly. Exception: " + described);
            VIDazedize::Utils::CustomLogger::LogError(this, described);
            instance.reset();
        }
        // Called once for success and failure alike, with null for a failure. It stands outside
        // the try, so an exception from the callback is not logged as a failed load.
        onComplete(instance);
    }

    void OnPopRequest(const Platform::ArgsPtr& args) { RequestPopUIElement(args); }

    Platform::Value OnLastPushedRequest(const Platform::ArgsPtr& args) {
        return Platform::Value(RequestGetLastPushedElement(args));
    }
    Platform::Value OnLastFocusedRequest(const Platform::ArgsPtr& args) {
        return Platform::Value(RequestGetCurrentFocusedElement(args));
    }
    Platform::Value OnLastEnabledTimeRequest(const Platform::ArgsPtr& args) {
        // Without args the lookup runs with an empty name; without the status service the answer
        // is an empty value.
        std::string name =
            args ? VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::string>(args) : std::string();
        if (!UIStateService::UIStatus) {
            return Platform::Value();
        }
        return Platform::Value(UIStateService::UIStatus->GetUIElementLastGainedFocusDate(name));
    }
    Platform::Value OnDestroyInactiveRequest(const Platform::ArgsPtr& args) {
        CleanupAsync(SharedSelf(), ManagerCancellationToken(), args).Forget();
        // The task handed back is already complete, so a caller that awaits it goes on before the
        // cleanup has run.
        return Platform::Value(Platform::Task<>::CompletedTask());
    }

    static Platform::Task<> CleanupAsync(std::shared_ptr<UIElementsManager> self,
                                         Platform::CancellationToken token, Platform::ArgsPtr args) {
        try {
            co_await Platform::DelayFrame(3, token);
            // The three frames are long enough for the manager to be disposed. Throwing here leads
            // to the same log line as a failed cleanup and leaves the elements to Dispose.
            if (self->IsDisposed()) {
                throw Platform::OperationCanceledException();
            }
            self->DestroyInactiveElements(args);
        } catch (const std::exception&) {
            VIDazedize::Utils::CustomLogger::Log(self.get(), "[Error] AsyncCleanupElements failed");
        }
    }
};

} // namespace VIDazedize::UI::Managers
