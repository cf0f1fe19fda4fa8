/*
 * Builds the logo out of boxes and labels, hidden except for the flash overlays' own colour, and
 * animates it with one tween sequence. Play places every tween at an absolute time on that
 * sequence and ends it with a callback that raises the completion event. The helpers each return a
 * tween for one image, which the sequence then owns and runs. Because the tweens start from the
 * images' current state, the values set while building and the times in Play have to be changed
 * together.
 */
#include "Scripts/UIScripts/Screens/Loading/SplashScreenAnim.h"

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

#include <string>

namespace ZiBPlatform::UI {

using Platform::Ease;
using Platform::Tweens;
using Platform::Vector2;
using Platform::Vector3;
using Platform::UI::CanvasGroup;
using Platform::UI::Image;
using Platform::UI::RectTransform;

namespace {

// A fade of the canvas group on the image's object (added when missing).
std::shared_ptr<Platform::Tween> FadeGroup(Image& image, float to, float duration) {
    // The group is reused when present, since BuildView has already put one with alpha 0 on the
    // frame and the words. Fading the group also fades the object's children, so the rings go with
    // the frame and the flash and label with their word.
    auto group = image.GetComponent<CanvasGroup>();
    if (!group) {
        group = image.gameObject().AddComponent<CanvasGroup>();
    }
    return ZiBPlatform::UI::Utils::TweenUtils::FadeGroup(group, to, duration, group.get());
}

// A fade of the image's own colour.
std::shared_ptr<Platform::Tween> FadeColor(Image& image, float to, float duration) {
    return ZiBPlatform::UI::Utils::Tweeners::Fade(image, to, duration);
}

std::shared_ptr<Platform::Tween> ScaleTo(Image& image, float to, float duration) {
    return Tweens::LocalScale(image.transform(), Vector3(to, to, to), duration);
}

std::shared_ptr<Platform::Tween> ScaleXTo(Image& image, float to, float duration) {
    // The lambdas keep a bare pointer that does not hold the transform alive, so the tween must
    // not outlast the image.
    Platform::Transform* t = &image.transform();
    return Tweens::To<float>(
        *t, [t] { return t->localScale().x; },
        [t](float x) {
            // Y and z are read afresh on each step, so only the width is driven and a change to
            // the other axes is kept.
            Vector3 scale = t->localScale();
            t->SetLocalScale(Vector3(x, scale.y, scale.z));
        },
        to, duration);
}

// A swing of the scale with one vibration and no elasticity.
std::shared_ptr<Platform::Tween> Punch(Image& image, float by, float duration) {
    // `by` is an offset on all three axes, not a target scale like the `to` of ScaleTo.
    return Tweens::PunchScale(image.transform(), Vector3(by, by, by), duration, 1, 0.0f)
        ->SetEase(Ease::OutBack);
}

// ---- the view's look: a rounded frame with two inner rings over the two words, on the splash colours

const Platform::Color FrameColor{0.98f, 0.55f, 0.18f, 1.0f};
const Platform::Color RingOuterColor{1.0f, 0.93f, 0.78f, 1.0f};
const Platform::Color RingInnerColor{0.16f, 0.66f, 0.72f, 1.0f};
const Platform::Color WordColor{1.0f, 1.0f, 1.0f, 1.0f};
const Platform::Color WordTextColor{0.09f, 0.11f, 0.24f, 1.0f};
const Platform::Color SubWordColor{0.98f, 0.55f, 0.18f, 1.0f};
const Platform::Color FlashColor{1.0f, 0.96f, 0.62f, 1.0f};

// A centred rectangle of the given size at `at` (canvas units from the parent's centre).
std::shared_ptr<Image> Box(const std::shared_ptr<Platform::SceneObject>& parent, const char* name, Vector2 at,
                           Vector2 size, Platform::Color color) {
    auto object = Platform::SceneObject::Create(name, &parent->transform());
    auto rect = object->AddComponent<RectTransform>();
    // Only size and position are set, so the box relies on the default centre anchors; Flash
    // replaces them afterwards to cover its parent.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto image = object->AddComponent<Image>();
    image->SetType(Platform::UI::ImageType::Sliced);
    image->SetColor(color);
    // The logo is decoration, so its images take no taps.
    image->SetRaycastTarget(false);
    return image;
}

// The overlay that flashes over a word: full size, behind the word's text.
std::shared_ptr<Image> Flash(const std::shared_ptr<Image>& word, const char* name) {
    // The zero size is only a placeholder until the anchors are stretched. With the flash as a
    // child of the word, it moves, scales and fades along with it.
    auto flash = Box(word->gameObjectPtr(), name, Vector2::zero(), Vector2::zero(), FlashColor);
    auto rect = flash->rectTransform();
    rect->SetAnchorMin(Vector2::zero());
    rect->SetAnchorMax(Vector2::one());
    rect->SetSizeDelta(Vector2::zero());
    return flash;
}

void Label(const std::shared_ptr<Image>& word, const char* text, float size, Platform::Color color) {
    auto object = Platform::SceneObject::Create("Label", &word->transform());
    auto rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(Vector2::zero());
    rect->SetAnchorMax(Vector2::one());
    rect->SetSizeDelta(Vector2::zero());
    auto label = object->AddComponent<Platform::UI::Text>();
    // Starting from a std::string is necessary, as two C strings cannot be joined with +.
    label->SetText(std::string("<b>") + text + "</b>");
    label->SetRichText(true);
    label->SetFontSize(size);
    label->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
}

} // namespace

// Creation order sets the drawing order among siblings: the inner ring follows the outer one so
// that it lies on top, and each label follows its flash so that the word stays readable. The
// component goes on `parent` itself, so deactivating the splash parent takes the animation's
// object with it.
std::shared_ptr<SplashScreenAnim>
SplashScreenAnim::BuildView(const std::shared_ptr<Platform::SceneObject>& parent) {
    auto frame = Box(parent, "LogoFrame", {0, 260}, {440, 440}, FrameColor);
    // The group hides the rings as well, while their own zero scale lets them pop in later than
    // the frame.
    frame->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    frame->transform().SetLocalScale(Vector3::zero());
    auto ringOuter = Box(frame->gameObjectPtr(), "LogoFrameNested01", {0, 0}, {330, 330}, RingOuterColor);
    ringOuter->transform().SetLocalScale(Vector3::zero());
    auto ringInner = Box(frame->gameObjectPtr(), "LogoFrameNested02", {0, 0}, {200, 200}, RingInnerColor);
    ringInner->transform().SetLocalScale(Vector3::zero());

    auto talvir = Box(parent, "LogoTalvir", {0, -110}, {640, 160}, WordColor);
    talvir->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    auto talvirFlash = Flash(talvir, "LogoTalvirNested");
    Label(talvir, "TALVIR", 112, WordTextColor);

    auto games = Box(parent, "LogoGames", {0, -290}, {420, 110}, SubWordColor);
    games->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    auto gamesFlash = Flash(games, "LogoGamesNested");
    Label(games, "GAMES", 76, WordColor);

    auto anim = parent->AddComponent<SplashScreenAnim>();
    anim->_logoFrame = frame;
    anim->_logoFrameNested01 = ringOuter;
    anim->_logoFrameNested02 = ringInner;
    anim->_logoTalvir = talvir;
    anim->_logoTalvirNested = talvirFlash;
    anim->_logoGames = games;
    anim->_logoGamesNested = gamesFlash;
    return anim;
}

void SplashScreenAnim::Play() {
    // Drops a sequence that is still running, so that two timelines do not drive the same images
    // and the completion is not raised twice.
    KillSequence();
    auto sequence = Tweens::Sequence();
    sequence->SetTarget(this);
    sequence->AppendInterval(0.5f);
    // Each step is left out when its image is missing; the timeline and its end stay as they are.
    auto at = [&sequence](float time, const std::shared_ptr<Image>& image, auto make) {
        // The test happens before `make` is called, so the lambdas below can take the image by
        // reference without checking it.
        if (image) {
            sequence->Insert(time, make(*image));
        }
    };
    // The words fade in from 0.5 to 0.7, and the first punch starts at 0.7 on the upper word and
    // at 0.75 on the lower one.
    at(0.5f, _logoTalvir, [](Image& i) { return FadeGroup(i, 1.0f, 0.2f); });
    at(0.5f, _logoGames, [](Image& i) { return FadeGroup(i, 1.0f, 0.2f); });
    at(0.5f, _logoFrame, [](Image& i) { return FadeGroup(i, 1.0f, 0.5f); });
    // The frame grows from 0.5 to 1.0, the outer ring from 0.75 and the inner from 0.85, so all
    // three reach full size together at 1.0. The rings' scales multiply with the frame's, as they
    // are its children.
    at(0.5f, _logoFrame, [](Image& i) { return ScaleTo(i, 1.0f, 0.5f)->SetEase(Ease::OutBack); });
    at(0.7f, _logoTalvir, [](Image& i) { return Punch(i, 0.1f, 0.3f); });
    at(0.75f, _logoFrameNested01, [](Image& i) { return ScaleTo(i, 1.0f, 0.25f); });
    at(0.75f, _logoGames, [](Image& i) { return Punch(i, 0.1f, 0.3f); });
    // The flash widens past its word while it fades: 640 units grow to 864 here, and 420 to 504
    // for the other word. Widening and fading both end at 1.1, so it vanishes just as it is
    // widest.
    at(0.8f, _logoTalvirNested, [](Image& i) { return ScaleXTo(i, 1.35f, 0.3f)->SetEase(Ease::InSine); });
    at(0.8f, _logoGamesNested, [](Image& i) { return ScaleXTo(i, 1.2f, 0.3f)->SetEase(Ease::InSine); });
    at(0.85f, _logoFrameNested02, [](Image& i) { return ScaleTo(i, 1.0f, 0.15f); });
    at(0.95f, _logoTalvirNested, [](Image& i) { return FadeColor(i, 0.0f, 0.15f)->SetEase(Ease::Linear); });
    at(0.95f, _logoGamesNested, [](Image& i) { return FadeColor(i, 0.0f, 0.15f)->SetEase(Ease::Linear); });
    // These punches begin after the earlier scale tweens on the same images have ended (the latest
    // at 1.05) and are over by 1.6, before the exit starts at 2.0. Overlapping them would have two
    // tweens writing one scale.
    at(1.25f, _logoTalvir, [](Image& i) { return Punch(i, 0.25f, 0.25f); });
    at(1.3f, _logoGames, [](Image& i) { return Punch(i, 0.25f, 0.25f); });
    at(1.35f, _logoFrame, [](Image& i) { return Punch(i, 0.25f, 0.25f); });
    at(2.0f, _logoFrame, [](Image& i) { return ScaleTo(i, 0.0f, 0.2f); });
    at(2.0f, _logoFrame, [](Image& i) { return FadeGroup(i, 0.0f, 0.2f); });
    // The exit runs in turn: the frame is gone at 2.2, then each word grows to 2.5 times its size
    // and starts fading 0.1 s into its zoom, so both end at the same moment.
    at(2.2f, _logoTalvir, [](Image& i) { return ScaleTo(i, 2.5f, 0.3f)->SetEase(Ease::InBack); });
    at(2.25f, _logoGames, [](Image& i) { return ScaleTo(i, 2.5f, 0.3f)->SetEase(Ease::InBack); });
    at(2.3f, _logoTalvir, [](Image& i) { return FadeGroup(i, 0.0f, 0.2f); });
    at(2.35f, _logoGames, [](Image& i) { return FadeGroup(i, 0.0f, 0.2f); });
    // The last fade ends at 2.55; the logo is then gone and the screen holds for 0.75 s.
    // The life token guards the raise for a component destroyed before it woke (its OnDestroy never runs).
    sequence->InsertCallback(AnimationSeconds, [this, life = Life()] {
        // `life` is captured by value, so it can still be asked after the component is gone, and
        // `this` is used only once it has answered.
        if (!life->IsDestroyed()) {
            RaiseAnimationCompleted();
        }
    });
    // Ties the sequence to the object, which covers the case where OnDestroy does not run to kill
    // it.
    sequence->SetLink(gameObject());
    _sequence = std::move(sequence);
}

// A finished sequence stays in `_sequence` until the next kill, so a non-null pointer alone does
// not mean that it is running.
bool SplashScreenAnim::IsPlaying() const {
    return _sequence && _sequence->IsActive();
}

void SplashScreenAnim::OnDestroy() {
    KillSequence();
}

void SplashScreenAnim::KillSequence() {
    if (_sequence) {
        // The member is emptied before the kill, so anything that runs during it already sees no
        // sequence. Passing false stops the tweens where they are without jumping to the end, so
        // AnimationCompleted is not raised.
        auto sequence = std::move(_sequence);
        sequence->Kill(false);
    }
}

void SplashScreenAnim::RaiseAnimationCompleted() {
    // A handler may unsubscribe itself and deactivate this component's object during the call, as
    // LoadingScreen does, so nothing that depends on either should follow here.
    AnimationCompleted.Invoke();
}

} // namespace ZiBPlatform::UI
