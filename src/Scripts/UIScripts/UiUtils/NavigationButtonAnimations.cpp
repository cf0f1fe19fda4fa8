/*
 * Switches a button between its active and inactive looks by running two sets of authored
 * animations together with an alpha cross-fade of two images. The play methods start tweens, while
 * the enable method jumps straight to the end state. The animation lists are fetched lazily and
 * shared by these methods and the clean-up on destroy. A missing object or image is skipped
 * instead of failing.
 */
#include "Scripts/UIScripts/UiUtils/NavigationButtonAnimations.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

namespace ZiBPlatform::UI::Utils {

namespace {

std::vector<std::shared_ptr<Platform::TweenAnimation>>
AnimationsOf(const std::shared_ptr<Platform::SceneObject>& object) {
    if (!object || object->IsDestroyed()) {
        return {};
    }
    return object->GetComponents<Platform::TweenAnimation>();
}

bool Alive(const std::shared_ptr<Platform::UI::Image>& image) {
    return image && !image->IsDestroyed();
}

void FadeImage(const std::shared_ptr<Platform::UI::Image>& image, float alpha, float seconds) {
    if (!Alive(image)) {
        return;
    }
    // Ends an earlier fade of this image first, so that two tweens never write its alpha in turn.
    // The new fade takes the image as its target so that the next kill finds it.
    Platform::Tweens::Kill(image.get());
    Tweeners::Fade(*image, alpha, seconds)->SetTarget(image.get());
}

void SetAlpha(const std::shared_ptr<Platform::UI::Image>& image, float alpha) {
    if (!Alive(image)) {
        return;
    }
    // A fade still running would overwrite the alpha set below on its next step.
    Platform::Tweens::Kill(image.get());
    auto color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

} // namespace

const NavigationButtonAnimations::Animations& NavigationButtonAnimations::InAnims() {
    // An unset optional means "not read yet", whereas an empty list is a finished read. The list
    // is kept, so changing the animation object after the first use has no effect.
    if (!_inAnims) {
        _inAnims = AnimationsOf(_inAnimationObj);
    }
    return *_inAnims;
}

const NavigationButtonAnimations::Animations& NavigationButtonAnimations::OutAnims() {
    if (!_outAnims) {
        _outAnims = AnimationsOf(_outAnimationObj);
    }
    return *_outAnims;
}

void NavigationButtonAnimations::PlayInAnimations() {
    TweenUtils::PlayAllAnimationsInArray(&InAnims(), false);
    FadeImage(_inactiveImage, 0.0f, FadeSeconds);
    FadeImage(_activeImage, 1.0f, FadeSeconds);
}

float NavigationButtonAnimations::PlayOutAnimations() {
    FadeImage(_activeImage, 0.0f, FadeSeconds);
    FadeImage(_inactiveImage, 1.0f, FadeSeconds);
    TweenUtils::PlayAllAnimationsInArray(&OutAnims(), false);
    // Covers the out animations only; the length of the image fades is not counted.
    return TweenUtils::GetLongestAnimationDuration(OutAnims());
}

void NavigationButtonAnimations::SetButtonEnabled() {
    TweenUtils::GoToAnimationsEnd(&InAnims());
    SetAlpha(_inactiveImage, 0.0f);
    SetAlpha(_activeImage, 1.0f);
}

void NavigationButtonAnimations::OnDestroy() {
    // Tests the cached list directly, because going through InAnims() would read the components
    // for the first time during destruction.
    if (_inAnims) {
        TweenUtils::KillAllAnimationsInArray(&*_inAnims, false);
    }
    if (_outAnims) {
        TweenUtils::KillAllAnimationsInArray(&*_outAnims, false);
    }
    for (const auto* image : {&_activeImage, &_inactiveImage}) {
        if (Alive(*image)) {
            Platform::Tweens::Kill(image->get());
        }
    }
    Component::OnDestroy();
}

} // namespace ZiBPlatform::UI::Utils
