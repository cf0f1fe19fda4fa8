/*
 * Loads one top bar from a template and moves it in answer to two bus notices and a per-frame
 * check. Set-up is asynchronous, so until it stores the bar both listeners and the update do
 * nothing. A balance notice sets a due time and one of two flags that say how the bar returns to
 * its former state: slide out or lose focus. The update carries out that return once, and a screen
 * change drops it. At most one flag is set at a time.
 */
#include "Scripts/PlatformCore/Managers/TopBar/TopBarManager.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"

#include <string>

namespace ZiBPlatform::Managers {

using UI::Lobby::LobbyTopBar;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

int TopBarManager::ErrorCode() const {
    return ManagerErrorCodes::TopBarManager;
}

bool TopBarManager::ShowsTheBar(std::string_view screenName) noexcept {
    using Screens = VIDazedize::Core::GameGlobalsBase::ScreenNames;
    return screenName == Screens::GameLobbyScreen || screenName == Screens::PassportScreen ||
           screenName == Screens::ShopScreen;
}

void TopBarManager::RegisterEvents() {
    RegisterEventDTOs({ListenerEventDTO(std::string(CoreEvents::UI::Trigger_OnScreenGainFocus.Text()),
                                        EventListener::Bind(this, &TopBarManager::OnScreenGainFocus)),
                       ListenerEventDTO(std::string(CoreEvents::UI::Trigger_ShowBalanceHeader.Text()),
                                        EventListener::Bind(this, &TopBarManager::OnShowBalanceHeader))},
                      {});
}

// Nothing awaits the set-up, so its outcome is reported only through the completion and exception
// calls inside the coroutine.
void TopBarManager::Initialize() {
    InternalInitialize(std::static_pointer_cast<TopBarManager>(shared_from_this())).Forget();
}

// Holding the manager by shared pointer keeps it alive across the await, even if its owner lets go
// meanwhile.
Platform::Task<> TopBarManager::InternalInitialize(std::shared_ptr<TopBarManager> self) {
    try {
        auto load =
            EventManager::Instance().AsyncRequest(CoreEvents::Assets::Request_LoadAssetByKeyAsync,
                                                  Platform::Args::Of(std::string(LobbyTopBar::TemplateKey)));
        const Platform::Value loaded = co_await load;
        // Must come before the template is instantiated: Dispose has already run by now and would
        // not destroy a bar made later.
        if (self->IsDisposed()) {
            co_return;
        }
        std::string key;
        if (!loaded.TryGet(key) || key.empty()) {
            throw Platform::InvalidOperationException("The top bar's template did not load.");
        }
        auto object = Platform::Templates::Instantiate(key);
        auto bar = object ? object->GetComponent<LobbyTopBar>() : nullptr;
        if (!bar) {
            // The instance exists although it lacks the component, so it is destroyed here before
            // the failure is reported.
            if (object) {
                Platform::Destroy(object);
            }
            throw Platform::InvalidOperationException("The top bar's template holds no top bar.");
        }
        // Hidden before it is stored, so the listeners first meet the bar in its hidden state.
        bar->Hide();
        self->_topBar = bar;
        self->OnInitializeComplete();
    } catch (const Platform::OperationCanceledException&) {
        // Disposed meanwhile.
    } catch (...) {
        self->OnInitializeException("TopBarManager", std::current_exception());
    }
}

void TopBarManager::OnScreenGainFocus(const Platform::ArgsPtr& args) {
    // Read ahead of the bar check so that the arguments are disposed on the early return too.
    const auto name = Extensions::GetNextArgAndDispose<std::string>(args);
    if (!_topBar || _topBar->IsDestroyed()) {
        return;
    }
    // A pending balance request ends with the screen: its due return would bring the bar back over a
    // screen without it.
    _hideTopBarAfterCooldown = false;
    _unfocusAfterCooldown = false;
    if (ShowsTheBar(name)) {
        _topBar->AnimateIn(true, false, true);
    } else {
        _topBar->AnimateOut();
    }
}

// Balance notices that arrive before the bar is loaded are dropped, not queued.
void TopBarManager::OnShowBalanceHeader(const Platform::ArgsPtr& args) {
    const float seconds = Extensions::GetNextArgAndDispose<float>(args);
    if (!_topBar || _topBar->IsDestroyed()) {
        return;
    }
    const auto due = Platform::DateTime::UtcNow() + Platform::TimeSpan::FromSeconds(seconds);
    if (_topBar->IsShowing) {
        // The bar is in only because of an earlier notice, so just the due time moves. With 2
        // seconds asked at 12:00:00 and again at 12:00:01, it leaves after 12:00:03. The newest
        // request counts even when it ends sooner.
        if (_hideTopBarAfterCooldown) {
            _hideTime = due;
            return;
        }
        // The screen itself keeps this bar in, so when the time is up it only loses focus and
        // stays.
        _unfocusAfterCooldown = true;
        _topBar->Focus();
    } else {
        _hideTopBarAfterCooldown = true;
        _unfocusAfterCooldown = false;
        _topBar->AnimateIn(false, true, false);
    }
    if (_hideTopBarAfterCooldown || _unfocusAfterCooldown) {
        _hideTime = due;
    }
}

void TopBarManager::DoUpdate() {
    if (IsDisposed() || !_topBar || _topBar->IsDestroyed()) {
        return;
    }
    if (Platform::DateTime::UtcNow() <= _hideTime) {
        return;
    }
    // Each flag is cleared before its animation starts, so the return runs once and not on every
    // later frame.
    if (_hideTopBarAfterCooldown) {
        _hideTopBarAfterCooldown = false;
        _topBar->AnimateOut();
    } else if (_unfocusAfterCooldown) {
        _unfocusAfterCooldown = false;
        _topBar->UnFocus();
    }
}

bool TopBarManager::Dispose() {
    // The base refuses a repeated call, which then leaves the bar untouched.
    if (!BaseManager::Dispose()) {
        return false;
    }
    if (_topBar) {
        if (!_topBar->IsDestroyed()) {
            Platform::Destroy(_topBar->gameObjectPtr());
        }
        _topBar.reset();
    }
    return true;
}

} // namespace ZiBPlatform::Managers
