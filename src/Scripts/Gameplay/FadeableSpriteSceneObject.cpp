/*
 * Shows, hides, fades and scales the sprites and labels below an element, and switches its
 * colliders off and back on. Apply is the shared path of the four instant setters, and it refills
 * the renderer list that a later fade reuses. Fade and Scale hand over to static coroutines that
 * hold the element alive and wait on tweens tied to its destroy token. SetZeroScale stores the
 * full scale, the unit by which Scale and SetTargetScale multiply their factor.
 */
#include "Scripts/Gameplay/FadeableSpriteSceneObject.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/WhenAll.h"
#include "Platform/Tween/Tweens.h"

#include <cmath>
#include <fmt/format.h>

namespace ZiBPlatform {

using Platform::SpriteRenderer;
using Platform::TextLabel;
using VIDazedize::Utils::CustomLogger;

namespace {

// Weak entries keep the cached lists from holding components alive after their objects have gone.
template <class T>
std::vector<std::weak_ptr<T>> Weak(const std::vector<std::shared_ptr<T>>& items) {
    return {items.begin(), items.end()};
}

// Both tests are needed: a component may be destroyed while something else still owns its memory.
template <class T>
std::shared_ptr<T> Live(const std::weak_ptr<T>& item) {
    auto strong = item.lock();
    return strong && !strong->IsDestroyed() ? strong : nullptr;
}

} // namespace

// Ends the waits in FadeRun and ScaleRun, whose tween tasks were created with this token.
void FadeableSpriteSceneObject::OnDestroy() {
    _destroyed.Cancel();
}

// Collects the children afresh on each call, so ones added since the last call are covered. The
// inner try confines a failure to its item and lets the rest be set; the outer one catches
// failures of the collecting itself.
void FadeableSpriteSceneObject::Apply(const char* what, bool includeInactive, bool alphaNotEnabled, bool on) {
    try {
        _allSpriteRenderers = Weak(GetComponentsInChildren<SpriteRenderer>(includeInactive));
        _allTexts = Weak(GetComponentsInChildren<TextLabel>(includeInactive));
        auto each = [&](auto& list) {
            for (const auto& weak : list) {
                auto item = Live(weak);
                if (!item) {
                    continue;
                }
                try {
                    // Alpha and the enabled flag are independent: SetOpaque does not bring back a
                    // renderer that SetInvisible has disabled.
                    if (alphaNotEnabled) {
                        item->SetColor(item->color().WithAlpha(on ? 1.0f : 0.0f));
                    } else {
                        item->SetEnabled(on);
                    }
                } catch (const std::exception& e) {
                    Platform::Console::LogError(fmt::format("{0} on {1} of {2} failed: {3}", what,
                                                            item->TypeName(), item->name(),
                                                            Platform::DescribeException(e)),
                                                this);
                }
            }
        };
        each(_allSpriteRenderers);
        each(_allTexts);
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this, fmt::format("An exception occurred while setting {0} FadeableSpriteSceneObject {1}. "
                              "Exception: {2}",
                              what, name(), Platform::DescribeException(e)));
    }
}

void FadeableSpriteSceneObject::SetTransparent() {
    Apply("transparent", false, true, false);
}
void FadeableSpriteSceneObject::SetOpaque() {
    Apply("opaque", false, true, true);
}
// Unlike the two alpha setters, this one and SetVisible also reach children that are inactive now,
// so those have the right state when they are activated.
void FadeableSpriteSceneObject::SetInvisible() {
    Apply("invisible", true, false, false);
}
void FadeableSpriteSceneObject::SetVisible() {
    Apply("visible", true, false, true);
}

Platform::Task<> FadeableSpriteSceneObject::Fade(float target, float duration) {
    auto self = std::static_pointer_cast<FadeableSpriteSceneObject>(SharedFromThis());
    return FadeRun(std::move(self), target, duration);
}

// Static, with the element as a shared pointer parameter, so the coroutine frame keeps it alive
// across the wait.
Platform::Task<> FadeableSpriteSceneObject::FadeRun(std::shared_ptr<FadeableSpriteSceneObject> self,
                                                    float target, float duration) {
    std::exception_ptr failure;
    bool cancelled = false;
    // Remembered so that the end can tell a StopFade from other failures: if the count was 2 here
    // and is 3 afterwards, the fade was stopped on purpose and nothing is logged.
    const int stops = self->_fadeStops;
    try {
        // A list already filled by Apply is reused as it is; children are searched for only when
        // it is empty.
        if (self->_allSpriteRenderers.empty()) {
            self->_allSpriteRenderers = Weak(self->GetComponentsInChildren<SpriteRenderer>(false));
        }
        auto token = self->DestroyToken();
        // Drops tweens that no longer exist, so the list does not grow with each fade.
        std::erase_if(self->_fadeTweens, [](const auto& weak) { return weak.expired(); });
        std::vector<Platform::Task<>> fades;
        for (const auto& weak : self->_allSpriteRenderers) {
            auto sprite = Live(weak);
            if (!sprite) {
                continue;
            }
            auto tween = Platform::Tweens::Fade(*sprite, target, duration)
                             ->SetTarget(&self->transform())
                             ->SetLink(sprite->gameObject());
            fades.push_back(tween->ToTask(token));
            self->_fadeTweens.push_back(tween);
        }
        // The tweens run side by side, so the whole fade lasts about one duration, however many
        // sprites there are.
        auto all = Platform::WhenAll(std::move(fades));
        co_await all;
    } catch (const Platform::OperationCanceledException&) {
        failure = std::current_exception();
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is logged but not rethrown, so a caller awaiting Fade carries on normally.
    if (failure && self->_fadeStops == stops) {
        // A fade cut short by its object going (a level left, the game closing) is no error.
        Platform::Console::Write(cancelled ? Platform::LogType::Info : Platform::LogType::Error,
                                 "An exception occurred while executing Fade animation. Exception: " +
                                     Platform::DescribeException(failure));
    }
}

void FadeableSpriteSceneObject::StopFade() {
    // The list is emptied and the count raised before the first Kill, because ending a tween may
    // wake a waiting FadeRun, which compares the count.
    auto tweens = std::move(_fadeTweens);
    _fadeTweens.clear();
    ++_fadeStops;
    for (const auto& weak : tweens) {
        if (auto tween = weak.lock()) {
            tween->Kill(false);
        }
    }
}

// Whatever scale the element has now becomes the unit for later scaling, so call this at full
// scale. The scale must be read before it is set to zero.
void FadeableSpriteSceneObject::SetZeroScale(bool /*scaleOut*/) {
    try {
        _localScaleCache = transform().localScale();
        transform().SetLocalScale(Platform::Vector3::zero());
        gameObject().SetActive(false);
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("An exception occurred while SetZeroScale on "
                                                 "FadeableSpriteSceneObject {0}. Exception: {1}",
                                                 name(), Platform::DescribeException(e)));
    }
}

Platform::Task<> FadeableSpriteSceneObject::Scale(float target, float duration, float delay) {
    auto self = std::static_pointer_cast<FadeableSpriteSceneObject>(SharedFromThis());
    return ScaleRun(std::move(self), target, duration, delay);
}

Platform::Task<> FadeableSpriteSceneObject::ScaleRun(std::shared_ptr<FadeableSpriteSceneObject> self,
                                                     float target, float duration, float delay) {
    try {
        // Growing has to undo an earlier collapse first: SetZeroScale or a Scale to zero leaves
        // the object inactive, and the tween would not be seen.
        if (target > 0.0f) {
            self->SetVisible();
            self->gameObject().SetActive(true);
        }
        auto& transform = self->transform();
        // The factor is compared with the current absolute x scale, not with the current factor.
        auto ease = target > transform.localScale().x ? Platform::Ease::OutBack : Platform::Ease::InBack;
        // The factor applies to the cached scale: a cache of (2, 2, 2) and a target of 0.5 end at
        // (1, 1, 1). The transform is also the tween's target, the key by which SetTargetScale
        // kills it.
        auto tween = Platform::Tweens::LocalScale(transform, self->_localScaleCache * target, duration)
                         ->SetDelay(delay)
                         ->SetEase(ease)
                         ->SetTarget(&transform)
                         ->SetLink(self->gameObject());
        auto done = tween->ToTask(self->DestroyToken());
        co_await done;
        // Hidden only once the shrinking has finished; a cancelled tween skips this step.
        if (target <= 0.0f) {
            self->SetInvisible();
            self->gameObject().SetActive(false);
        }
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation passes on without a log line, while other errors are logged first. Both
        // reach the awaiting caller, unlike in Fade.
        throw;
    } catch (const std::exception& e) {
        Platform::Console::LogError("An exception occurred while executing Scale animation. Exception: " +
                                    Platform::DescribeException(e));
        throw;
    }
}

// A running tween is killed first, since it would overwrite the new scale on its next step. The
// object's active flag is left alone, in contrast to Scale.
void FadeableSpriteSceneObject::SetTargetScale(float target) {
    Platform::Tweens::Kill(&transform(), false);
    transform().SetLocalScale(_localScaleCache * target);
    if (target > 0.0f) {
        SetVisible();
    } else {
        SetInvisible();
    }
}

// States are recorded as they are at the call, so pair it with EnablePhysics: a second call in a
// row would record the colliders as off.
void FadeableSpriteSceneObject::DisablePhysics() {
    try {
        _colliderEnabledCache.clear();
        for (const auto& collider : GetComponentsInChildren<Platform::Collider2D>(true)) {
            _colliderEnabledCache.emplace_back(collider, collider->enabled());
            collider->SetEnabled(false);
        }
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("An exception occurred while DisablePhysics on "
                                                 "FadeableSpriteSceneObject {0}. Exception: {1}",
                                                 name(), Platform::DescribeException(e)));
    }
}

// Puts back the recorded states rather than enabling everything, so a collider that was off before
// stays off. Colliders added since DisablePhysics are not touched.
void FadeableSpriteSceneObject::EnablePhysics() {
    try {
        for (const auto& [weak, wasEnabled] : _colliderEnabledCache) {
            if (auto collider = Live(weak)) {
                collider->SetEnabled(wasEnabled);
            }
        }
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("An exception occurred while EnablePhysics on "
                                                 "FadeableSpriteSceneObject {0}. Exception: {1}",
                                                 name(), Platform::DescribeException(e)));
    }
}

} // namespace ZiBPlatform
