/*
 * Runs popup pushes one at a time and keeps covered popups on a hidden stack so that they can come
 * back later. Push and PushFromQueue lead to RunPush, which waits until _pushingPopUp is zero,
 * opens a session and hands over to UIElementsManager. The session ends in Finish,
 * EnqueuedPopUpSuccess, FailedToPushElement or back in RunPush, whichever comes first. The queue
 * service tracks the focused popup, the waiting pushes and the hidden stack, and returns a covered
 * popup through ShowHiddenPopup. A session that ends with nothing shown or queued has to move the
 * queue on, or waiting popups could stay where they are.
 */
#include "Core/Managers/UI/PopupsManager.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Settings/PopupsManagerSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <utility>
#include <vector>

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser;
using VIDazedize::Utils::CustomLogger;

namespace {

// Gives null when the push came without args, so each caller has to cope with a push that has no
// DTO.
std::shared_ptr<PopupBaseDTO> FirstDTO(const Platform::ArgsPtr& args) {
    return args ? VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<PopupBaseDTO>>(args)
                : nullptr;
}

// A shared_ptr can outlive the platform object behind it, so a non-null pointer does not prove
// that the popup still exists; the component and its object are both tested.
bool ObjectExists(const std::shared_ptr<PopupBase>& popup) {
    if (!popup || popup->IsDestroyed()) {
        return false;
    }
    auto object = popup->gameObjectPtr();
    return object && !object->IsDestroyed();
}

} // namespace

// Counts a push as on its way from when it is made until it holds the counter or gives up, so that the
// showing-or-queued answer and the all-lost announcement know it is coming.
class PopupsManager::OnItsWay {
public:
    // Each count taken here is given back once by Arrived, which the destructor also calls, so a
    // coroutine that returns early or is cancelled leaves the counters right. The manager is held
    // by plain reference: the coroutines keep it alive through their self parameter, which
    // outlasts this local.
    OnItsWay(PopupsManager& manager, bool fromQueue) : _manager(manager), _fromQueue(fromQueue) {
        ++_manager._waitingPushes;
        if (_fromQueue) {
            ++_manager._queuedPushesOnTheirWay;
        }
    }
    // A copy would count down a second time for a single count up.
    OnItsWay(const OnItsWay&) = delete;
    OnItsWay& operator=(const OnItsWay&) = delete;
    ~OnItsWay() { Arrived(); }

    void Arrived() {
        // The flag lets an explicit call and the destructor's call both happen with a single
        // decrement.
        if (!_active) {
            return;
        }
        _active = false;
        --_manager._waitingPushes;
        if (_fromQueue) {
            --_manager._queuedPushesOnTheirWay;
        }
    }

private:
    PopupsManager& _manager;
    bool _fromQueue;
    bool _active = true;
};

PopupsManager::PopupsManager() {
    // Runs inside the constructor, where shared_from_this does not work yet; the set-up therefore
    // passes *this and this, and must not call SharedPopups.
    SetUpQueueService();
}

std::shared_ptr<PopupsManager> PopupsManager::SharedPopups() {
    return std::static_pointer_cast<PopupsManager>(shared_from_this());
}

// ---- life cycle

void PopupsManager::Initialize() {
    // Nothing else reads the settings here; without them the popups manager cannot start.
    auto settings = Bus().Request<std::shared_ptr<Settings::PopupsManagerSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetPopupsSettings);
    if (!settings) {
        OnInitializeError(0, ManagerErrorTypes::Settings);
        return;
    }
    OnInitializeComplete();
}

void PopupsManager::RegisterEvents() {
    UIElementsManager::RegisterEvents();
    _eventHandlers.emplace_back(std::string(CoreEvents::UI::Trigger_ClearPopupManager.Text()),
                                EventListener::Bind(this, &PopupsManager::ClearPopupManager));
    _requestHandlers.emplace_back(std::string(CoreEvents::UI::Request_IsPopupShowingOrInQueue.Text()),
                                  RequestHandler::Bind(this, &PopupsManager::IsPopupShowingOrInQueue));
}

void PopupsManager::SetUpQueueService() {
    // One service object sits behind two pointers: _popupQueueService for the popup-only calls,
    // such as those on the hidden stack, and _uiQueueService for the base class. They have to be
    // set and reset together.
    _popupQueueService = std::make_shared<PopupsManagerQueueService>(QueuePushFunction(), *this, Bus());
    _uiQueueService = _popupQueueService;
    _popupQueueService->SubscribeShowHiddenPopup(
        PopupsManagerQueueService::ShowHiddenPopupEvent::Handler::Bind(this,
                                                                       &PopupsManager::ShowHiddenPopup));
}

bool PopupsManager::Dispose() {
    // When the base declines, the queue service is left untouched and the caller gets the same
    // false.
    if (!UIElementsManager::Dispose()) {
        return false;
    }
    if (_popupQueueService) {
        // The handler is built again from the same object and method as in SetUpQueueService;
        // change one and the other must follow, or the subscription is not found.
        _popupQueueService->UnsubscribeShowHiddenPopup(
            PopupsManagerQueueService::ShowHiddenPopupEvent::Handler::Bind(this,
                                                                           &PopupsManager::ShowHiddenPopup));
        _popupQueueService->Dispose();
    }
    // Both pointers share ownership, so the service is released only when both let go. Later calls
    // find null here, which is why the methods test _popupQueueService before using it.
    _popupQueueService.reset();
    _uiQueueService.reset();
    return true;
}

// ---- pushes

Platform::Task<> PopupsManager::Push(std::string type, Platform::ArgsPtr args) {
    // The shared pointer goes into the coroutine's frame, so the manager stays alive until the
    // push has run its course, even if its other owners let go.
    return RunPush(SharedPopups(), std::move(type), std::move(args), nullptr, false);
}

// The popup losing focus travels with the push into its session. If the push comes to nothing,
// MoveQueueOn hands that popup to the queue again when it asks for the next element.
void PopupsManager::PushFromQueue(std::shared_ptr<PopupBase> uiElementLosingFocus, std::string type,
                                  Platform::ArgsPtr args) {
    RunQueuedPush(SharedPopups(), std::move(uiElementLosingFocus), std::move(type), std::move(args)).Forget();
}

Platform::Task<> PopupsManager::RunQueuedPush(std::shared_ptr<PopupsManager> self,
                                              std::shared_ptr<PopupBase> uiElementLosingFocus,
                                              std::string type, Platform::ArgsPtr args) {
    // Counted before the possible one-frame wait, so that MoveQueueOn does not hand out another
    // queued push in the meantime.
    OnItsWay onItsWay(*self, true);
    try {
        // The very name that is going: its instance leaves first.
        if (uiElementLosingFocus && uiElementLosingFocus->Type == type) {
            auto frame = Platform::NextFrame(self->ManagerCancellationToken());
            co_await frame;
        }
        if (self->IsDisposed()) {
            co_return;
        }
        // RunPush makes its own count for the same push, so this one is given back first;
        // otherwise a single push would be counted twice.
        onItsWay.Arrived();
        RunPush(self, std::move(type), std::move(args), std::move(uiElementLosingFocus), true).Forget();
    } catch (const Platform::OperationCanceledException&) {
        // The manager went meanwhile.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(PopupsManagerQueueService),
                               "PushElement exception: " + Platform::DescribeException(error));
    }
}

Platform::Task<> PopupsManager::RunPush(std::shared_ptr<PopupsManager> self, std::string type,
                                        Platform::ArgsPtr args,
                                        std::shared_ptr<PopupBase> uiElementLosingFocus, bool fromQueue) {
    OnItsWay onItsWay(*self, fromQueue);
    if (!self->IsInitialized()) {
        co_return;
    }
    const float startTime = LifecycleEventRaiser::RealtimeSinceStartupFocusedTime();
    bool stuckReported = false;
    // Only one session may be open at a time, because _session is a single slot. A later push
    // polls once per frame until the open one has ended, and gives up if the manager is disposed
    // or its token is cancelled.
    while (self->_pushingPopUp > 0) {
        try {
            auto frame = Platform::NextFrame(self->ManagerCancellationToken());
            co_await frame;
        } catch (const Platform::OperationCanceledException&) {
            co_return;
        }
        if (self->IsDisposed()) {
            co_return;
        }
        // Reported once per push, after more than StuckSeconds of waiting. The loop goes on
        // afterwards, so a push that is merely slow still gets its turn.
        if (!stuckReported &&
            LifecycleEventRaiser::RealtimeSinceStartupFocusedTime() - startTime > StuckSeconds) {
            stuckReported = true;
            Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, "Popup stuck in loop. " + type);
            const auto& last = self->_lastPushedElementRef();
            CustomLogger::LogError(
                self.get(), fmt::format("Stuck in loop trying to Queue popup {0}. Last pushed element is {1}",
                                        type, last ? last->name() : std::string()));
        }
    }
    // Nothing suspends between the loop's last test and BeginPush, so two waiting pushes cannot
    // both see zero and open a session in the same frame.
    onItsWay.Arrived();
    const int session = self->BeginPush(std::move(uiElementLosingFocus));

    std::string failure;
    try {
        auto push = self->UIElementsManager::Push(type, args);
        co_await push;
    } catch (const std::exception& error) {
        failure = Platform::DescribeException(error);
        // An empty string means success below, so an exception without a description needs a text
        // of its own, or the failure would go unnoticed and the session could stay open.
        if (failure.empty()) {
            failure = "unknown error";
        }
    }
    if (!failure.empty()) {
        CustomLogger::LogError(self.get(), "RequestPushUIElement exception: " + failure);
    }
    // Whatever way the push went, unless its template is still on its way, it has ended by now.
    const bool stillOpen = self->_session.open && self->_session.id == session;
    // The id test matters because another push may have opened its own session while this one was
    // awaited. A push whose template is still loading is left open for Finish or
    // FailedToPushElement to end, but an exception ends it in any case.
    if (stillOpen && (!failure.empty() || !self->_session.awaitsTemplate)) {
        PushSession ended;
        if (self->EndPush(&ended)) {
            self->RefreshBlocker();
            self->MoveQueueOn(ended.uiElementLosingFocus);
        }
    }
}

int PopupsManager::BeginPush(std::shared_ptr<PopupBase> uiElementLosingFocus) {
    ++_pushingPopUp;
    // A fresh id for each session lets late callbacks tell their own push from a newer one: a
    // template asked for in session 4 is dropped once session 5 is open.
    _session = PushSession{++_lastSessionId, true, false, std::move(uiElementLosingFocus)};
    return _session.id;
}

// Returns true only for the call that really closes the session. Callers use that answer to move
// the queue on once, however many of the ending paths run.
bool PopupsManager::EndPush(PushSession* ended) {
    if (!_session.open) {
        return false;
    }
    _session.open = false;
    // The counter drops together with the open flag, which lets the next push waiting in RunPush
    // go ahead.
    if (_pushingPopUp > 0) {
        --_pushingPopUp;
    }
    if (ended) {
        *ended = _session;
    }
    // Done after the copy for the caller, so the caller still gets the popup while the closed
    // session no longer keeps it alive. The id stays, for later comparison.
    _session.uiElementLosingFocus.reset();
    return true;
}

// Used when a push ends without a popup to show. By then the push has given back its own
// on-its-way count, so a count above zero belongs to a different queued push.
void PopupsManager::MoveQueueOn(const std::shared_ptr<PopupBase>& uiElementLosingFocus) {
    if (IsDisposed() || !_popupQueueService) {
        return;
    }
    // A focused popup takes the queue on when it goes; a queued push handed out already carries it on.
    if (_popupQueueService->FocusedUIElement() || _queuedPushesOnTheirWay > 0) {
        return;
    }
    const bool nextShown = _popupQueueService->ShowNextElementInQueue(uiElementLosingFocus);
    // The argument is true when the queue had nothing more to show.
    TriggerAllUIElementsLostFocus(!nextShown);
}

void PopupsManager::EnqueuedPopUpSuccess() {
    // The queue is deliberately not moved on here. RunPush then finds the session closed and
    // leaves the queue alone too, so the popup that was just queued is not asked for straight
    // away.
    EndPush();
}

void PopupsManager::InstantiateElement(const std::string& type,
                                       std::function<void(std::shared_ptr<PopupBase>)> onComplete) {
    // Without an open session there is no push to guard, so the request goes to the base
    // unchanged.
    if (!_session.open) {
        UIElementsManager::InstantiateElement(type, std::move(onComplete));
        return;
    }
    // Set before the base call, since the callback may run before that call returns.
    _session.awaitsTemplate = true;
    const int session = _session.id;
    // Held weakly so that a template still loading does not keep the manager alive.
    std::weak_ptr<PopupsManager> weakSelf = SharedPopups();
    UIElementsManager::InstantiateElement(
        type, [weakSelf, session, onComplete = std::move(onComplete)](std::shared_ptr<PopupBase> instance) {
            auto self = weakSelf.lock();
            // A push that ended meanwhile (an error ended it) shows nothing; the instance stays cached.
            if (self && !(self->_session.open && self->_session.id == session)) {
                return;
            }
            onComplete(std::move(instance));
        });
}

// Ends the session before the base handles the failure, so RunPush finds it closed afterwards.
// When the session had already ended, wasOpen is false and the queue is not moved a second time.
void PopupsManager::FailedToPushElement(const std::string& type, const Platform::ArgsPtr& args) {
    PushSession ended;
    const bool wasOpen = EndPush(&ended);
    RefreshBlocker();
    UIElementsManager::FailedToPushElement(type, args);
    if (wasOpen) {
        MoveQueueOn(ended.uiElementLosingFocus);
    }
}

bool PopupsManager::CanUIElementBeShown(const std::string& type, const Platform::ArgsPtr& args) {
    auto dto = FirstDTO(args);
    if (!dto) {
        // A push without a DTO is judged by the defaults: all contexts are allowed (All = 15), and
        // a second popup of the same name is refused while the first one shows.
        dto = std::make_shared<PopupBaseDTO>();
    }
    auto condition = dto->UIElementDisplayCondition();
    if (condition && !condition->CanBeShown(Bus(), *dto)) {
        return false;
    }
    // Silent for the popup already showing: it is not handed the new DTO.
    const auto& last = _lastPushedElementRef();
    if (last && last->IsOn() && last->Type == type && !dto->CanBePushedOverElementsOfTheSameType) {
        return false;
    }
    return true;
}

// Finds an instance of this name that can be used again, and leaves uiElement untouched when there
// is none.
bool PopupsManager::CheckElementsCache(const std::string& type, std::shared_ptr<PopupBase>& uiElement,
                                       const Platform::ArgsPtr& args) {
    (void)args;
    for (const auto& element : _instantiatedElements) {
        if (!element || element->IsDestroyed() || element->Type != type || element->IsOn()) {
            continue;
        }
        // A covered popup that was put away is inactive, so IsOn alone would offer it for reuse.
        // With popup A covered and a second push of A's name, reusing it would overwrite the one
        // waiting to come back.
        if (_popupQueueService && _popupQueueService->IsPopupHidden(element)) {
            continue;
        }
        uiElement = element;
        return true;
    }
    return false;
}

Platform::Task<> PopupsManager::Finish(std::shared_ptr<PopupBase> loadedUiElement,
                                       Platform::ArgsPtr loadedArgs) {
    // Keeps the manager alive across the awaits below, as the members are used again after them.
    auto self = SharedPopups();
    if (!loadedUiElement) {
        // The template did not load.
        PushSession ended;
        // A session that has already ended reports false here, and the queue is then left to
        // whoever ended it.
        const bool wasOpen = EndPush(&ended);
        RefreshBlocker();
        if (wasOpen) {
            MoveQueueOn(ended.uiElementLosingFocus);
        }
        co_return;
    }
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, "Show Popup " + loadedUiElement->name());
    // The queue's focused popup before the covered one is put away: that one's loss of focus then neither
    // brings anything up nor counts as all popups gone.
    if (_popupQueueService) {
        _popupQueueService->OnUIElementGainedFocus(loadedUiElement);
    }
    auto dto = FirstDTO(loadedArgs);
    auto finish = UIElementsManager::Finish(loadedUiElement, loadedArgs);
    co_await finish;
    if (IsDisposed()) {
        co_return;
    }
    if (dto) {
        RefreshBlocker(dto);
    } else {
        RefreshBlocker();
    }
    // The session ends before the focus check below, because the announcement there is dropped
    // while ArePushesUnderWay is true.
    EndPush();
    // A popup that never took focus (its initialisation threw) is closed already and must not stay the
    // queue's focused popup: it goes as a focused popup would, and what it covered or held back comes up.
    if (_popupQueueService && _popupQueueService->IsElementCurrentlyFocused(loadedUiElement) &&
        !loadedUiElement->InFocus()) {
        const bool nextShown = _popupQueueService->OnUIElementLostFocus(loadedUiElement);
        TriggerAllUIElementsLostFocus(!nextShown);
    }
}

// Puts the covered popup on the hidden stack and then either leaves it visible or pops it without
// destruction, so that the same instance can come back.
Platform::Task<> PopupsManager::HandleElementOverridenByNew(std::shared_ptr<PopupBase> lastPushedElement,
                                                            Platform::ArgsPtr loadedArgs) {
    auto self = SharedPopups();
    if (!lastPushedElement) {
        co_return;
    }
    auto dto = FirstDTO(loadedArgs);
    // Has to come before the pop: Pop looks the element up on the hidden stack to tell a covered
    // popup from one that is closing.
    if (_popupQueueService) {
        _popupQueueService->AddPopupToHiddenQueue(lastPushedElement);
    }
    lastPushedElement->Hide();
    if (dto && dto->ShowOnTopOfExistingPopups) {
        // It stays visible under the new one, with its own focus flag.
        co_return;
    }
    // Passing false keeps the instance even when its AutoDestroy is set; ShowHiddenPopup needs it
    // again.
    auto pop = Pop(lastPushedElement, false);
    co_await pop;
}

// Serves two cases for a popup on the hidden stack: being covered by a newer one, and closing
// itself while covered. Only the second takes it off the stack.
Platform::Task<> PopupsManager::Pop(std::shared_ptr<PopupBase> element, bool destroyIfAble) {
    auto self = SharedPopups();
    try {
        if (element && _popupQueueService && _popupQueueService->IsPopupHidden(element)) {
            // Covering pops an active, initialised popup and keeps it on the stack; a hidden popup that
            // closes itself has cleared its initialised flag and leaves the stack.
            auto object = element->gameObjectPtr();
            // CloseUIElement clears the initialised flag before it calls Pop, so a popup closing
            // itself gives false here even if it is still visible under a newer one. The test runs
            // before the base pop, while the object's state is still the one to judge by.
            const bool covered = !element->IsDestroyed() && object && !object->IsDestroyed() &&
                                 object->activeInHierarchy() && element->IsInitialised();
            if (!covered) {
                _popupQueueService->RemovePopupInHiddenQueue(element);
            }
        }
    } catch (const std::exception& error) {
        // A failure in the stack bookkeeping is logged and the pop still goes ahead.
        CustomLogger::LogException(this, error);
    }
    auto pop = UIElementsManager::Pop(element, destroyIfAble);
    co_await pop;
    if (!IsDisposed()) {
        RefreshBlocker();
    }
}

void PopupsManager::TriggerAllUIElementsLostFocus(bool haveAllUIElementsLostFocus) {
    // While a push is under way a new popup may be about to appear, so the announcement is dropped
    // rather than delayed; the path that ends the push has to make it again if nothing shows.
    if (ArePushesUnderWay()) {
        return;
    }
    UIElementsManager::TriggerAllUIElementsLostFocus(haveAllUIElementsLostFocus);
}

// ---- hidden popups

void PopupsManager::ShowHiddenPopup(std::shared_ptr<PopupBase> popup) {
    if (!ObjectExists(popup)) {
        CustomLogger::LogError(this, "Trying to ShowHiddenPopup but it's null");
        return;
    }
    // The object is activated before the focus call. A popup that was put away lost its focus flag
    // in OnDisable, so OnGainFocus below registers it with the manager again.
    popup->gameObject().SetActive(true);
    popup->transform().SetParent(nullptr);
    RefocusElementFromHidden(popup);
    // Not awaited: the popup is back at once, its In animations play over it.
    StartInAnimations(popup);
    try {
        // One that stayed visible under the newer popup still holds its focus flag: no gain is announced.
        popup->OnGainFocus();
    } catch (const std::exception&) {
        CustomLogger::LogError(this, "Popup Failed to gain focus " + popup->name());
    }
    // The last pushed name stays that of the latest push.
    _lastPushedElement = popup;
    // Runs even when gaining focus threw, so the queue still knows which popup is in front.
    if (_popupQueueService) {
        _popupQueueService->OnUIElementGainedFocus(popup);
    }
    // Refreshed again because the last pushed element and the queue's focused popup have changed
    // since the refresh in RefocusElementFromHidden.
    RefreshBlocker();
}

void PopupsManager::RefocusElementFromHidden(const std::shared_ptr<PopupBase>& element) {
    element->RefocusFromHidden();
    RefreshBlocker();
}

// ---- bus handlers

Platform::Value PopupsManager::IsPopupShowingOrInQueue(const Platform::ArgsPtr& args) {
    (void)args;
    try {
        const bool focused = _popupQueueService && _popupQueueService->FocusedUIElement();
        const bool waiting = _popupQueueService && !_popupQueueService->IsQueueEmpty();
        // Pushes under way count as well, so the answer is already true for a popup that neither
        // shows nor waits in the queue yet.
        return Platform::Value(focused || waiting || ArePushesUnderWay());
    } catch (const std::exception& error) {
        CustomLogger::LogException(this, error);
        // A failure is answered with false, so the requester still gets a boolean.
        return Platform::Value(false);
    }
}

void PopupsManager::ClearPopupManager(const Platform::ArgsPtr& args) {
    (void)args;
    try {
        if (!_popupQueueService) {
            return;
        }
        // Every popup the queue tracks closes once: the focused one, then the covered ones, most recent
        // first. Each runs its own close (callback included), and only the focused one's going announces
        // that all popups have lost focus.
        std::vector<std::shared_ptr<PopupBase>> tracked;
        // The popups are copied into a list of their own because closing one changes the stack
        // being read. With C focused and the hidden stack holding A, then B, the closing order is
        // C, B, A; a popup found in both places is listed once.
        if (const auto& focused = _popupQueueService->FocusedUIElement()) {
            tracked.push_back(focused);
        }
        const auto& hidden = _popupQueueService->HiddenElements();
        for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) {
            if (*it && std::find(tracked.begin(), tracked.end(), *it) == tracked.end()) {
                tracked.push_back(*it);
            }
        }
        // Emptied before the first close, so that the focused popup's going does not bring up a
        // push that was waiting.
        _popupQueueService->ClearQueue();
        for (const auto& popup : tracked) {
            // Tested again for each popup, since closing an earlier one runs its callback, which
            // may have destroyed this one.
            if (ObjectExists(popup)) {
                popup->CloseUIElement();
            }
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, "ClearPopupManager exception: " + Platform::DescribeException(error));
    }
}

// Sent without a DTO when no particular push is behind the change, for example after a pop or a
// failed push.
void PopupsManager::RefreshBlocker() {
    Bus().Trigger(CoreEvents::UI::Trigger_RefreshBlocker);
}

// Used by Finish when the push brought a DTO, so that listeners receive that popup's own settings,
// BlockerColor among them.
void PopupsManager::RefreshBlocker(const std::shared_ptr<PopupBaseDTO>& dto) {
    Bus().Trigger(CoreEvents::UI::Trigger_RefreshBlocker, dto);
}

} // namespace VIDazedize::UI::Managers::Popups
