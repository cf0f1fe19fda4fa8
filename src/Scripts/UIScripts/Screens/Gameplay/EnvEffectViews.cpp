/*
 * Switches and animates the earthquake and wind effects of the gameplay screen in response to bus
 * events. Each view adds its handlers to the base component's list when the base asks for them,
 * and each handler consumes its event's arguments. The earthquake view also asks for the current
 * state when it is enabled, while the wind view follows its triggers. Tweens and delayed calls are
 * tied to the view's own transform, not to the objects they change.
 */
#include "Scripts/UIScripts/Screens/Gameplay/EnvEffectViews.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

#include <string>

namespace ZiBPlatform::UI::Screens {

using Effect = Gameplay::EnvironmentalEffect::EffectNames;
using Events::ZibGameplayEvents;
using Events::ZiBPlatformEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::Extensions;

namespace {
using ZiBPlatform::UI::Utils::SetActiveIfPresent;
} // namespace

// ---- earthquake

void EarthquakeEnvEffectView::RegisterEventDTOs() {
    EventComponent::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(ZiBPlatformEvents::Game::Trigger_BoulderFX.Text()),
                                EventListener::Bind(this, &EarthquakeEnvEffectView::OnBoulderFX));
}

void EarthquakeEnvEffectView::AssignEventListeners() {
    EventComponent::AssignEventListeners();
    // Hidden here and again on each enable, so the group is visible only after a strike.
    SetActiveIfPresent(_earthquakeEffectGroup, false);
}

void EarthquakeEnvEffectView::OnEnable() {
    EventComponent::OnEnable();
    SetActiveIfPresent(_earthquakeEffectGroup, false);
    // Asked for on every enable, so a view enabled in the middle of an earthquake still shows the
    // icon.
    SetActiveIfPresent(_earthquakeIcon,
                       EventManager::Instance().Request<bool>(
                           ZibGameplayEvents::Request_EnviromentEffectActive, Effect::Earthquake));
}

void EarthquakeEnvEffectView::OnBoulderFX(const Platform::ArgsPtr& args) {
    // The strike's arguments are not read, only released, and there may be none.
    if (args) {
        args->ReleaseCursor();
    }
    SetActiveIfPresent(_earthquakeEffectGroup, true);
    // Each strike hides the group 2 s of game time after it began; a strike meanwhile restarts nothing. A
    // view destroyed meanwhile gives the wait up and leaves the group as it is.
    std::weak_ptr<Platform::SceneObject> group = _earthquakeEffectGroup;
    std::weak_ptr<Platform::ObjectLife> life = Life();
    // With strikes at 0 s and 1.5 s, the first wait hides the group at 2 s, and the second finds
    // it already hidden at 3.5 s.
    Platform::Tweens::DelayedCall(
        BoulderFXSeconds,
        [group, life] {
            if (auto alive = life.lock(); alive && !alive->IsDestroyed()) {
                SetActiveIfPresent(group.lock(), false);
            }
        },
        false)
        ->SetTarget(&transform());
}

// ---- wind

void WindEnvEffectView::RegisterEventDTOs() {
    EventComponent::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(ZibGameplayEvents::Trigger_EnviromentEffectActive.Text()),
                                EventListener::Bind(this, &WindEnvEffectView::OnEnviromentEffectActive));
    _eventHandlers.emplace_back(std::string(ZibGameplayEvents::Trigger_WindChangedDirection.Text()),
                                EventListener::Bind(this, &WindEnvEffectView::OnWindChangedDirection));
}

void WindEnvEffectView::OnEnviromentEffectActive(const Platform::ArgsPtr& args) {
    // The arguments have to be read in this order, effect and then flag. The second read also
    // disposes of them, which is why both come before the return for other effects.
    const auto effect = Extensions::GetNextArg<Effect>(args);
    const bool active = Extensions::GetNextArgAndDispose<bool>(args);
    if (effect != Effect::Wind) {
        return;
    }
    _effectIsActive = active;
    // The parts are optional: a template without a group or flash still switches the others.
    if (_windEffectGroup) {
        SetActiveIfPresent(_windEffectGroup->gameObjectPtr(), active);
    }
    SetActiveIfPresent(_windEffectVignette, active);
    if (_windEffectFlash) {
        SetActiveIfPresent(_windEffectFlash->gameObjectPtr(), active);
    }
    SetActiveIfPresent(_windEffectIcon, active);
}

void WindEnvEffectView::OnWindChangedDirection(const Platform::ArgsPtr& args) {
    const auto d = Extensions::GetNextArgAndDispose<Platform::Vector2>(args);
    // The limit is on the squared length, so changes shorter than 0.00001 are ignored and a
    // repeated direction restarts neither the turn nor the flash. The stored direction is not
    // updated then, so tiny changes add up until they pass the limit.
    if ((d - _prevWindDir).sqrMagnitude() < 1e-10f) {
        return;
    }
    _prevWindDir = d;
    if (_windEffectGroup) {
        auto& group = _windEffectGroup->transform();
        // Only the horizontal part steers the group: d.x = 1 turns it by 45 degrees and slides it
        // to x = -1200, while d.x = -0.5 gives -22.5 degrees and x = 600. A change in d.y alone
        // leads to the same target but still sets off the flash.
        Platform::Tweens::LocalRotate(group, {0.0f, 0.0f, d.x * 45.0f}, 0.25f)->SetTarget(&transform());
        // A weak pointer, so the tween's callbacks do not keep the rectangle alive; once it is
        // gone they read 0 and write nothing.
        std::weak_ptr<Platform::UI::RectTransform> weak = _windEffectGroup;
        Platform::Tweens::To<float>(
            *_windEffectGroup,
            [weak] {
                auto rect = weak.lock();
                return rect ? rect->anchoredPosition().x : 0.0f;
            },
            [weak](float x) {
                if (auto rect = weak.lock()) {
                    // The height is read afresh at each step, so the slide changes x alone.
                    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                }
            },
            d.x * -1200.0f, 0.25f)
            ->SetTarget(&transform());
    }
    if (_windEffectFlash) {
        auto& flash = *_windEffectFlash;
        // Starts from fully transparent white, then blinks twice up to a quarter opacity: 0.05 s
        // up and 0.1 s down each time, 0.3 s in all, ending transparent again.
        flash.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        auto sequence = Platform::Tweens::Sequence();
        sequence->Append(Utils::Tweeners::Fade(flash, 0.25f, 0.05f));
        sequence->Append(Utils::Tweeners::Fade(flash, 0.0f, 0.1f));
        sequence->Append(Utils::Tweeners::Fade(flash, 0.25f, 0.05f));
        sequence->Append(Utils::Tweeners::Fade(flash, 0.0f, 0.1f));
        sequence->SetTarget(&transform());
    }
}

} // namespace ZiBPlatform::UI::Screens
