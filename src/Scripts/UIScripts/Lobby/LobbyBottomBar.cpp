/*
 * Assembles the lobby's bottom bar from rectangles, buttons and tweens, then runs what happens
 * between a press and the change of screen. Build fills the fields while the bar is inactive;
 * activating it runs Awake, which attaches the press handlers, and OnEnable, which animates the
 * button of the bar's own screen. The three handlers all lead into one coroutine, Press, which
 * starts the out animations and the content fade, waits, and then triggers the event for the
 * chosen screen. Destroying the bar cancels the token those waits hold.
 */
#include "Scripts/UIScripts/Lobby/LobbyBottomBar.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/NavigationButtonAnimations.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <cmath>
#include <fmt/format.h>

namespace ZiBPlatform::UI::Lobby {

using Events::ZiBPlatformEvents;
using Popups::PopupLayout;
using Utils::NavigationButtonAnimations;
using Utils::TweenUtils;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::CustomLogger;

namespace {

// One size serves the button, its in animation holder and both looks, so they cover each other
// exactly. Build places the buttons 340 apart, which leaves a gap of 40 between neighbours.
constexpr Platform::Vector2 ButtonSize{300.0f, 140.0f};

// A bar button with its two looks on the object its in animation punches.
std::shared_ptr<Platform::UI::Button> AddNavigationButton(const std::shared_ptr<Platform::SceneObject>& bar,
                                                          const char* name, const char* caption, float x) {
    auto button = PopupLayout::AddButton(bar, name, caption, {x, 0.0f}, ButtonSize);
    auto& buttonObject = button->gameObject();
    auto animations = buttonObject.AddComponent<NavigationButtonAnimations>();
    auto in = PopupLayout::AddRect(buttonObject.shared_from_this(), "InAnimation", {0.0f, 0.0f}, ButtonSize);
    auto look = [&in](const char* lookName, Platform::Color color) {
        auto image =
            PopupLayout::AddRect(in, lookName, {0.0f, 0.0f}, ButtonSize)->AddComponent<Platform::UI::Image>();
        image->SetColor(color);
        image->SetRaycastTarget(false);
        return image;
    };
    animations->_inactiveImage = look("Inactive", {0.3f, 0.3f, 0.35f, 1.0f});
    animations->_activeImage = look("Active", {0.95f, 0.75f, 0.2f, 0.0f});
    auto punch = in->AddComponent<Platform::TweenAnimation>();
    punch->animationType = Platform::TweenAnimationType::PunchScale;
    punch->endValueV3 = {0.15f, 0.15f, 0.0f};
    punch->duration = 0.35f;
    // The punch must not start by itself: all three buttons wake together with the bar, and
    // OnEnable plays the animations of the active one alone.
    punch->autoPlay = false;
    animations->_inAnimationObj = in;
    // Going out, the button sinks a little.
    auto out =
        PopupLayout::AddRect(buttonObject.shared_from_this(), "OutAnimation", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto sink = out->AddComponent<Platform::TweenAnimation>();
    sink->animationType = Platform::TweenAnimationType::PunchScale;
    // The tween sits on its own small object but scales the in holder, so both directions move the
    // same looks while being played from separate objects.
    sink->target = in->transform().SharedFromThis();
    sink->endValueV3 = {-0.1f, -0.1f, 0.0f};
    sink->duration = 0.2f;
    sink->autoPlay = false;
    animations->_outAnimationObj = out;
    // The caption over the two looks.
    if (auto caption = button->GetComponentInChildren<Platform::UI::Text>(true)) {
        // The in holder was added after the caption and later siblings draw on top, so the caption
        // has to move to the end.
        caption->transform().SetAsLastSibling();
    }
    return button;
}

} // namespace

std::shared_ptr<LobbyBottomBar> LobbyBottomBar::Build(const std::shared_ptr<Platform::SceneObject>& root,
                                                      ButtonTypes active,
                                                      std::shared_ptr<Platform::UI::CanvasGroup> content) {
    auto barObject = PopupLayout::AddRect(root, "LobbyBottomBar", {0.0f, -870.0f}, {1080.0f, 180.0f});
    // Woken once wired, also under a root that is already active.
    barObject->SetActive(false);
    barObject->AddComponent<Platform::UI::Image>()->SetColor({0.08f, 0.09f, 0.16f, 0.92f});
    auto bar = barObject->AddComponent<LobbyBottomBar>();
    // Has to be set before the bar is activated below, because OnEnable reads it to pick the
    // button to animate.
    bar->_activeButtonType = active;
    bar->_contentCanvasGroup = std::move(content);
    bar->_shopButton = AddNavigationButton(barObject, "ShopButton", "Shop", -340.0f);
    bar->_mapScreenButton = AddNavigationButton(barObject, "MapButton", "Map", 0.0f);
    bar->_passportButton = AddNavigationButton(barObject, "PassportButton", "Passport", 340.0f);
    // The bar's hand-over: it slides down out of view.
    auto out = PopupLayout::AddRect(barObject, "OutAnimation", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto slide = out->AddComponent<Platform::TweenAnimation>();
    slide->animationType = Platform::TweenAnimationType::LocalMove;
    // The tween sits on a child yet moves the bar itself. The offset is relative: from -870 the
    // bar ends at -1090, where its upper edge lies at -1000, below the screen's lower edge at
    // -960.
    slide->target = barObject->transform().SharedFromThis();
    slide->endValueV3 = {0.0f, -220.0f, 0.0f};
    slide->isRelative = true;
    slide->duration = 0.25f;
    slide->easeType = Platform::Ease::InCubic;
    slide->autoPlay = false;
    bar->_outAnimationObj = out;
    barObject->SetActive(true);
    return bar;
}

void LobbyBottomBar::Awake() {
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_mapScreenButton) {
        _mapScreenButton->onClick().AddListener(Listener::Bind(this, &LobbyBottomBar::OnMapBtnPressed));
    }
    if (_shopButton) {
        _shopButton->onClick().AddListener(Listener::Bind(this, &LobbyBottomBar::OnShopBtnPressed));
    }
    if (_passportButton) {
        _passportButton->onClick().AddListener(Listener::Bind(this, &LobbyBottomBar::OnPassportBtnPressed));
    }
}

// Runs on each activation, so the own screen's button plays its in animations again whenever the
// bar is switched back on.
void LobbyBottomBar::OnEnable() {
    if (auto button = ButtonOf(_activeButtonType)) {
        if (auto animations = button->GetComponent<NavigationButtonAnimations>()) {
            animations->PlayInAnimations();
        }
    }
}

// Cancelling makes a press that is still waiting leave its await with OperationCanceledException,
// so it ends without triggering a screen change for a bar that is gone.
void LobbyBottomBar::OnDestroy() {
    _lifetime.Cancel();
    Component::OnDestroy();
}

std::shared_ptr<Platform::UI::Button> LobbyBottomBar::ButtonOf(ButtonTypes type) const {
    switch (type) {
    case ButtonTypes::Shop:
        return _shopButton;
    case ButtonTypes::Lobby:
        return _mapScreenButton;
    case ButtonTypes::Passport:
        return _passportButton;
    }
    return nullptr;
}

// Press uses the result twice, as the fade time of the content and as the wait before the event. A
// missing or destroyed button, or one without the animations component, gives 0 for both.
float LobbyBottomBar::PlayOutButtonAnimation() {
    auto button = ButtonOf(_activeButtonType);
    if (!button || button->IsDestroyed()) {
        return 0.0f;
    }
    auto animations = button->GetComponent<NavigationButtonAnimations>();
    return animations ? animations->PlayOutAnimations() : 0.0f;
}

std::shared_ptr<Platform::Tween> LobbyBottomBar::PlayOutAnimations() {
    if (!_outAnimationObj || _outAnimationObj->IsDestroyed()) {
        return nullptr;
    }
    auto animations = _outAnimationObj->GetComponents<Platform::TweenAnimation>();
    if (animations.empty()) {
        return nullptr;
    }
    TweenUtils::PlayAllAnimationsInArray(&animations, false);
    return TweenUtils::GetLongestTween(animations);
}

void LobbyBottomBar::OnMapBtnPressed() {
    Press(std::static_pointer_cast<LobbyBottomBar>(SharedFromThis()), ButtonTypes::Lobby, "OnMapBtnPressed",
          _lifetime.Token())
        .Forget();
}

void LobbyBottomBar::OnShopBtnPressed() {
    Press(std::static_pointer_cast<LobbyBottomBar>(SharedFromThis()), ButtonTypes::Shop, "OnShopBtnPressed",
          _lifetime.Token())
        .Forget();
}

void LobbyBottomBar::OnPassportBtnPressed() {
    Press(std::static_pointer_cast<LobbyBottomBar>(SharedFromThis()), ButtonTypes::Passport,
          "OnPassportBtnPressed", _lifetime.Token())
        .Forget();
}

// Static and given a weak pointer, so the coroutine doesn't rely on `this`. Once locked, `bar` is
// a strong reference that keeps the object's memory valid across the waits, even if the bar is
// destroyed meanwhile. `what` is kept as a bare pointer, so callers have to pass a string that
// outlives the task, such as a literal.
Platform::Task<> LobbyBottomBar::Press(std::weak_ptr<LobbyBottomBar> weak, ButtonTypes pressed,
                                       const char* what, Platform::CancellationToken token) {
    auto bar = weak.lock();
    if (!bar || bar->IsDestroyed() || pressed == bar->_activeButtonType) {
        co_return;
    }
    ++bar->_pressesUnderWay;
    try {
        // The button's animation, the content fade and the bar's slide all start before the first
        // wait, so they run side by side.
        const float delay = bar->PlayOutButtonAnimation();
        if (bar->_contentCanvasGroup && !bar->_contentCanvasGroup->IsDestroyed()) {
            TweenUtils::FadeGroup(bar->_contentCanvasGroup, 0.0f, delay, bar.get());
        }
        if (auto longest = bar->PlayOutAnimations()) {
            co_await TweenUtils::AsyncWaitForCompletion(longest, token);
        }
        // This wait begins after the slide has ended, so the two add up: a slide of 0.25 s and a
        // delay of 0.2 s give about 0.45 s before the event. The delay is rounded up to whole
        // milliseconds, 0.2505 s becoming 0.251 s, and runs on unscaled time.
        co_await Platform::Delay(std::ceil(delay * 1000.0f) / 1000.0, Platform::TimeBase::Unscaled, token);
        --bar->_pressesUnderWay;
        auto& bus = EventManager::Instance();
        switch (pressed) {
        case ButtonTypes::Lobby:
            bus.Trigger(ZiBPlatformEvents::LobbyActions::Trigger_OpenMapScreen);
            break;
        case ButtonTypes::Shop:
            bus.Trigger(CoreEvents::Payments::Trigger_OpenShopScreen, CurrencyType::None);
            break;
        case ButtonTypes::Passport:
            bus.Trigger(ZiBPlatformEvents::LobbyActions::Trigger_PassportScreen);
            break;
        }
        co_return;
    } catch (const Platform::OperationCanceledException&) {
        // The bar went with its screen.
    } catch (const std::exception& error) {
        // Nobody awaits the task after Forget, so the failure is logged here with the handler's
        // name, such as OnShopBtnPressed, to tell the three apart.
        CustomLogger::LogError(bar.get(), fmt::format("LobbyBottomBar {0} exception: {1}", what,
                                                      Platform::DescribeException(error)));
    }
    --bar->_pressesUnderWay;
}

} // namespace ZiBPlatform::UI::Lobby
