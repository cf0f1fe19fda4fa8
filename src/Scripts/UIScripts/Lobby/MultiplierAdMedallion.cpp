/*
 * Shows whether the ad multiplier is running and moves the medallion between its idle and running
 * looks. Build wires the widgets while the object is inactive; activating it then runs Awake,
 * which fills the fixed texts, and OnEnable, which subscribes to the change event and calls
 * Refresh. Refresh reads the state from the event manager and drives the visibility, the card
 * shake, the countdown and the optional speedometer from it. When the countdown ends it triggers
 * the same change event, so the medallion comes back to Refresh by the route an outside change
 * takes.
 */
#include "Scripts/UIScripts/Lobby/MultiplierAdMedallion.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/Speedometer.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Lobby {

using Popups::PopupLayout;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

// A plain function, so it can be handed to the timer as its time source. Refresh compares the end
// time with this same clock, which keeps the expiry test and the countdown in step.
Platform::DateTime NetworkTime() {
    return EventManager::Instance().Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime);
}

// Adds a flat coloured rectangle at the parent's centre. Raycasts are off so these decorations
// don't catch touches, and the object is returned so that callers can parent to it or toggle it.
std::shared_ptr<Platform::SceneObject> AddImage(const std::shared_ptr<Platform::SceneObject>& parent,
                                                const char* name, Platform::Vector2 size,
                                                Platform::Color color) {
    auto object = PopupLayout::AddRect(parent, name, {0.0f, 0.0f}, size);
    auto image = object->AddComponent<Platform::UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return object;
}

} // namespace

std::shared_ptr<MultiplierAdMedallion>
MultiplierAdMedallion::Build(const std::shared_ptr<Platform::SceneObject>& root, Platform::Vector2 offset) {
    auto object = PopupLayout::AddRect(root, "MultiplierAdMedallion", offset, {220.0f, 260.0f});
    // Inactive until every field below is set: Awake and OnEnable read those fields, and would
    // find them null if they ran at AddComponent.
    object->SetActive(false);
    auto medallion = object->AddComponent<MultiplierAdMedallion>();
    auto card = AddImage(object, "Card", {200.0f, 240.0f}, {0.32f, 0.2f, 0.55f, 1.0f});
    medallion->_cardRT = std::static_pointer_cast<Platform::Transform>(card->transform().SharedFromThis());
    medallion->_multiplierText = PopupLayout::AddText(card, "Multiplier", "", PopupLayout::TitleFontSize,
                                                      {0.0f, 40.0f}, {180.0f, 90.0f});
    medallion->_lengthText = PopupLayout::AddText(card, "Length", "", PopupLayout::BodyFontSize - 8.0f,
                                                  {0.0f, -50.0f}, {180.0f, 60.0f});
    medallion->_inactiveDarkener =
        AddImage(card, "InactiveDarkener", {200.0f, 240.0f}, {0.0f, 0.0f, 0.0f, 0.35f});
    // AddText returns the text component, but Refresh only toggles this label, so its scene object
    // is what is kept.
    medallion->_inactiveLabel =
        PopupLayout::AddText(card, "InactiveLabel", "Watch", 30.0f, {0.0f, -100.0f}, {180.0f, 40.0f})
            ->gameObject()
            .shared_from_this();
    // A child of the medallion and not of the card, so the glow stays still while the card shakes.
    // The timer container sits under the card and tilts with it.
    medallion->_activeFX = AddImage(object, "ActiveFX", {230.0f, 270.0f}, {1.0f, 0.85f, 0.3f, 0.25f});
    medallion->_timerContainer =
        PopupLayout::AddRect(card, "TimerContainer", {0.0f, -95.0f}, {180.0f, 40.0f});
    auto timerText =
        PopupLayout::AddText(medallion->_timerContainer, "Timer", "", 30.0f, {0.0f, 0.0f}, {180.0f, 40.0f});
    medallion->_timerCounter = medallion->_timerContainer->AddComponent<Utils::TimerCounter>();
    medallion->_timerCounter->SetTimerText(timerText);
    object->SetActive(true);
    return medallion;
}

void MultiplierAdMedallion::Awake() {
    try {
        auto settings =
            EventManager::Instance().Request<std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase>>(
                CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings);
        // Default-constructed settings stand in when the request returns null, so both texts still
        // get values. A multiplier of 2 and a duration of 10 give "x2" and "10 min".
        const VIDazedize::Settings::LeaguesSettingsBase defaults;
        const auto& values = settings ? *settings : defaults;
        if (_multiplierText) {
            _multiplierText->SetText(fmt::format("x{0}", values.LeagueAdMultiplier));
        }
        if (_lengthText) {
            _lengthText->SetText(fmt::format("{0} min", values.LeagueAdMultiplierDuration));
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            this, fmt::format("Failed setting multiplierText {0}", Platform::DescribeException(error)));
    }
}

void MultiplierAdMedallion::OnEnable() {
    EventManager::Instance().AddEventListener(
        CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueAdMultiplierChanged,
        EventListener::Bind(this, &MultiplierAdMedallion::OnMultiplierChanged));
    Refresh();
}

void MultiplierAdMedallion::OnDisable() {
    EventManager::Instance().RemoveEventListener(
        CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueAdMultiplierChanged,
        EventListener::Bind(this, &MultiplierAdMedallion::OnMultiplierChanged));
    // The shake is found here through the target set in BuildCardShake. Once killed it is no
    // longer active, so the next Refresh that finds the multiplier running builds a new one.
    Platform::Tweens::Kill(this, true);
}

// The arguments are released unread, because Refresh asks the event manager for the current state.
void MultiplierAdMedallion::OnMultiplierChanged(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    Refresh();
}

// Creates the repeating shake and leaves it paused for Refresh to start. Without a live card it
// returns early and _cardShake keeps its former value, which is why Refresh tests the pointer
// again before playing.
void MultiplierAdMedallion::BuildCardShake() {
    if (!_cardRT || _cardRT->IsDestroyed()) {
        return;
    }
    _cardShake =
        Platform::Tweens::PunchRotation(*_cardRT, {0.0f, 0.0f, ShakeDegrees}, ShakeSeconds, 10, 0.0f);
    // The tween stores the callback, so capturing a shared pointer to itself would form a cycle
    // and keep it from being freed.
    std::weak_ptr<Platform::Tween> weak = _cardShake;
    // Auto-kill is off because a finished tween has to survive to be restarted. Each restart
    // includes the delay again: 2 seconds of rest and 1 of shaking make a 3 second cycle.
    _cardShake->SetEase(Platform::Ease::InOutBack)
        ->SetDelay(ShakeDelaySeconds)
        ->SetAutoKill(false)
        ->SetTarget(this)
        ->OnComplete([weak] {
            if (auto shake = weak.lock()) {
                shake->Restart(true);
            }
        });
    _cardShake->Pause();
}

// Safe to call repeatedly: a live shake is restarted instead of duplicated. An exception from a
// request or a widget is logged, and whatever was already switched stays switched.
void MultiplierAdMedallion::Refresh() {
    try {
        auto& bus = EventManager::Instance();
        bool active = bus.Request<bool>(CoreEvents::WeeklyLeague::Request_IsWeeklyAdMultiplierActive);
        if (!active) {
            // Asked only when the first answer is no, so a multiplier that was active at game
            // start still gets the running look.
            active =
                bus.Request<bool>(CoreEvents::WeeklyLeague::Request_WeeklyLeagueMultiplierActiveAtGameStart);
        }
        SetActiveIfPresent(_inactiveLabel, !active);
        SetActiveIfPresent(_inactiveDarkener, !active);
        SetActiveIfPresent(_timerContainer, active);
        SetActiveIfPresent(_activeFX, active);
        if (active) {
            const auto end = bus.Request<Platform::DateTime>(
                CoreEvents::WeeklyLeague::Request_IsWeeklyAdMultiplierEndTime);
            if (!_cardShake || !_cardShake->IsActive()) {
                BuildCardShake();
                if (_cardShake) {
                    _cardShake->Play();
                }
            } else {
                _cardShake->Restart(true);
            }
            if (_timerCounter) {
                _timerCounter->SetCustomTimeMethod(&NetworkTime);
                _timerCounter->SetupCounter();
                std::function<void()> done;
                // A callback is given only for an end still ahead. With an end already past, the
                // event would lead straight back to Refresh, which could start the same expired
                // timer and trigger it again.
                if (end > NetworkTime()) {
                    done = [] {
                        EventManager::Instance().Trigger(
                            CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueAdMultiplierChanged);
                    };
                }
                _timerCounter->StartTimer(end, std::move(done), true, false);
            }
        }
        // Both running cases return here, with or without a speedometer, so the pause below is
        // reached only when the multiplier is inactive.
        if (_speedometer) {
            if (active) {
                _speedometer->SetX2Multiplier();
                return;
            }
            _speedometer->SetDefaultMultiplier();
        } else if (active) {
            return;
        }
        PauseShakeAnimation();
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            this, fmt::format("Error When multiplier Ad Changes {0}", Platform::DescribeException(error)));
    }
}

void MultiplierAdMedallion::PauseShakeAnimation() {
    if (!_cardShake) {
        return;
    }
    // Rewinding keeps the card from stopping at a tilt. The tween stays alive, so a later Refresh
    // can restart it.
    _cardShake->Rewind(true);
}

} // namespace ZiBPlatform::UI::Lobby
