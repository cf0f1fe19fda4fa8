/*
 * Builds the screen family on the generic element manager by adding a context update before a
 * push, a way back to the former screen and a clear-and-push. Push hands the DTO to the context
 * service and leaves queue check, cache, loading and focus to the base. The paths meet in the
 * base's last pushed element and name: InitializeElement reads the name before the base overwrites
 * it, GoToPreviousScreen follows what was recorded there, and clear-and-push empties both before
 * pushing a frame later.
 */
#include "Core/Managers/UI/ScreensManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace VIDazedize::UI::Managers::Screens {

using Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

std::string ScreensManager::_requestLastPushedUIElementEventID() const {
    return std::string(CoreEvents::UI::Request_GetLastPushedScreenID.Text());
}
std::string ScreensManager::_requestLastFocusedUIElementEventID() const {
    return std::string(CoreEvents::UI::Request_GetCurrentFocusedScreenID.Text());
}
std::string ScreensManager::_pushUIElementEventID() const {
    return std::string(CoreEvents::UI::Trigger_PushScreen.Text());
}
std::string ScreensManager::_requestUIElementLastEnabledTimeEventID() const {
    return std::string(CoreEvents::UI::Request_GetScreenLastEnabledTime.Text());
}
std::string ScreensManager::_requestDestroyInactiveUIElementsEventID() const {
    return std::string(CoreEvents::UI::Request_DestroyInactiveScreens.Text());
}
std::string ScreensManager::_triggerOnUIElementGainedFocus() const {
    return std::string(CoreEvents::UI::Trigger_OnScreenGainFocus.Text());
}
std::string ScreensManager::_triggerOnUIElementLostFocus() const {
    return std::string(CoreEvents::UI::Trigger_OnScreenLostFocus.Text());
}

// The service is made before completion is reported, because bus pushes are turned away until the
// manager is initialised, and the first one let through already sets a context.
void ScreensManager::Initialize() {
    _screenContextService = std::make_shared<ScreenContextService>();
    OnInitializeComplete();
}

void ScreensManager::RegisterEvents() {
    UIElementsManager::RegisterEvents();
    // The close key is empty for screens: nothing to listen to.
    std::erase_if(_eventHandlers, [](const ListenerEventDTO& record) { return record.Key.empty(); });
    // The base's own request answers with the name of the last pushed screen; this one answers
    // with the screen object itself.
    _requestHandlers.emplace_back(std::string(CoreEvents::UI::Request_GetLastPushedScreen.Text()),
                                  RequestHandler::Bind(this, &ScreensManager::RequestGetLastPushedScreen));
}

void ScreensManager::AssignEventListeners() {
    UIElementsManager::AssignEventListeners();
    // The base call may leave the listeners unassigned, and the extra listener must not be live
    // without the others.
    if (AreEventListenersAssigned()) {
        Bus().AddEventListener(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                               ClearCurrentScreenAndPushListener());
    }
}

void ScreensManager::RemoveEventListeners() {
    // The base Dispose reaches this override through its virtual call, so the extra listener goes
    // on disposal too.
    Bus().RemoveEventListener(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                              ClearCurrentScreenAndPushListener());
    UIElementsManager::RemoveEventListeners();
}

bool ScreensManager::Dispose() {
    // The base goes first: it takes the listeners off the bus before the context service is
    // disposed. When it answers false, the service is left as it is.
    if (!UIElementsManager::Dispose()) {
        return false;
    }
    if (_screenContextService) {
        _screenContextService->Dispose();
    }
    return true;
}

std::string ScreensManager::RequestGetLastPushedElement(const Platform::ArgsPtr& args) {
    return UIElementsManager::RequestGetLastPushedElement(args);
}

Platform::Task<> ScreensManager::Push(std::string type, Platform::ArgsPtr args) {
    auto keep = shared_from_this();
    const std::string message = "Push Screen " + type;
    CustomLogger::Log(this, message);
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, message);

    // "Menu.Home" has its last dot at 4, so the name is "Home"; a name without a dot is kept
    // whole, and "Menu." gives an empty name, which the base push refuses.
    const auto dot = type.find_last_of('.');
    std::string name = dot == std::string::npos ? type : type.substr(dot + 1);

    // The context follows the DTO before the push is tried, and stays even when the push is refused.
    if (_screenContextService) {
        // The same args go on to the base push, which reads the DTO from them again, so this read
        // must leave them usable. Without args the context is set from a null DTO.
        auto dto = args ? Extensions::GetNextArgAndDispose<std::shared_ptr<ScreenBaseDTO>>(args) : nullptr;
        _screenContextService->SetContext(dto);
    }

    auto push = UIElementsManager::Push(std::move(name), std::move(args));
    co_await push;
}

void ScreensManager::InitializeElement(const std::shared_ptr<ScreenBase>& element,
                                       const Platform::ArgsPtr& args) {
    try {
        // The screen being replaced has been popped by now, but it is still the last pushed name.
        element->PreviousScreen = _lastPushedElementType;
        // PreviousScreen is set before this call, so the screen can use it while initialising and
        // keeps it if that throws.
        UIElementsManager::InitializeElement(element, args);
    } catch (const std::exception& error) {
        // A screen that failed to set itself up is still better than no screen at all.
        Platform::Console::LogError(
            fmt::format("InitializeElement failed: {0}", Platform::DescribeException(error)), element.get());
    }
}

// Going back is an ordinary push, so the screen being left becomes the new previous one: from A to
// B, a first call shows A with B recorded, and a second call shows B again.
Platform::Task<> ScreensManager::GoToPreviousScreen() {
    auto keep = shared_from_this();
    try {
        if (!HasLastPushedScreen() || _lastPushedElement->PreviousScreen.empty()) {
            co_return;
        }
        // Copied, because the push replaces _lastPushedElement and may destroy the screen that
        // owns this string.
        std::string previous = _lastPushedElement->PreviousScreen;
        auto push = Push(std::move(previous), std::make_shared<Platform::Args>());
        co_await push;
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            this, fmt::format("GoToPreviousScreen exception: {0}", Platform::DescribeException(error)));
    }
}

Platform::Value ScreensManager::RequestGetLastPushedScreen(const Platform::ArgsPtr& /*args*/) {
    if (!HasLastPushedScreen()) {
        return Platform::Value();
    }
    return Platform::Value(_lastPushedElement);
}

bool ScreensManager::HasLastPushedScreen() const {
    // The shared pointer can outlive the scene object, so a non-null pointer alone does not mean
    // that a screen is there.
    return _lastPushedElement && !_lastPushedElement->IsDestroyed();
}

EventListener ScreensManager::ClearCurrentScreenAndPushListener() {
    return EventListener::Bind(this, &ScreensManager::OnClearCurrentScreenAndPush);
}

void ScreensManager::OnClearCurrentScreenAndPush(const Platform::ArgsPtr& args) {
    std::string name;
    Platform::ArgsPtr remaining;
    try {
        // The arguments are read before the screen is touched, so an exception while reading them
        // leaves the current screen up.
        name = Extensions::GetNextArg<std::string>(args);
        remaining = Extensions::GetRemainingArgsAndDispose(args);
        if (HasLastPushedScreen()) {
            // Gone at once, without its Out animation: nothing is left to pop or to go back to.
            auto object = _lastPushedElement->gameObjectPtr();
            // With the pointer empty, Finish finds no screen to pop; with the name empty, the new
            // screen gets an empty PreviousScreen and GoToPreviousScreen returns at once.
            _lastPushedElement.reset();
            _lastPushedElementType.clear();
            if (object && !object->IsDestroyed()) {
                Platform::Destroy(object);
            }
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("ClearExistingScreenAndPush exception: {0}",
                                                 Platform::DescribeException(error)));
        return;
    }
    // The task takes a shared pointer of its own, since nothing awaits it and it must keep the
    // manager alive across the frame wait.
    auto self = std::static_pointer_cast<ScreensManager>(shared_from_this());
    ClearExistingScreenAndPush(self, ManagerCancellationToken(), std::move(name), std::move(remaining))
        .Forget();
}

Platform::Task<> ScreensManager::ClearExistingScreenAndPush(std::shared_ptr<ScreensManager> self,
                                                            Platform::CancellationToken token,
                                                            std::string name, Platform::ArgsPtr remaining) {
    try {
        // The destroyed screen leaves the scene at the end of this frame; the new one comes after it, and a
        // screen push fired meanwhile is handled first.
        auto nextFrame = Platform::NextFrame(token);
        co_await nextFrame;
        // The handler does not wait for this task; the push's own failures are reported here too.
        auto push = self->Push(std::move(name), std::move(remaining));
        co_await push;
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("ClearExistingScreenAndPush exception: {0}",
                                                       Platform::DescribeException(error)));
    }
}

} // namespace VIDazedize::UI::Managers::Screens
