/*
 * Draws a spinner by tweening the rotations of nested holders and the fill of a ring image. Build
 * makes the parts and hands them to the component. SetText prepares the caption's dots as a paused
 * tween; PlayLoader stores the timing, builds the sequence and starts both. ResetLoader lets go of
 * the dots' tween, so for animated dots SetText has to come after enabling and before PlayLoader,
 * and again once a finite run has ended.
 */
#include "Scripts/UIScripts/UiUtils/LoaderRadial.h"

#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <cmath>

namespace ZiBPlatform::UI::Utils {

namespace {

constexpr const char* Ellipses = "...";

// The turn is relative: the degrees are added to the angle the container has when the turn starts.
std::shared_ptr<Platform::Tween> TurnBy(const std::shared_ptr<Platform::SceneObject>& container,
                                        float degrees, float seconds, Platform::Ease ease) {
    return Platform::Tweens::LocalRotate(container->transform(), Platform::Vector3(0.0f, 0.0f, degrees),
                                         seconds, Platform::RotateMode::FastBeyond360)
        ->SetRelative()
        ->SetEase(ease);
}

std::shared_ptr<Platform::Tween> FillTo(const std::shared_ptr<Platform::UI::Image>& ring, float to,
                                        float seconds, Platform::Ease ease) {
    // The callbacks hold a bare pointer, so the tween does not share ownership of the image, which
    // has to outlive it.
    Platform::UI::Image* image = ring.get();
    // The image clamps: an end below 0 empties the ring before the tween's end.
    return Platform::Tweens::To<float>(
               *ring, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
               to, seconds)
        ->SetEase(ease);
}

std::shared_ptr<Platform::SceneObject> AddPart(const std::shared_ptr<Platform::SceneObject>& parent,
                                               const std::string& name, Platform::Vector2 size,
                                               Platform::Vector2 offset = Platform::Vector2::zero()) {
    auto object = Platform::SceneObject::Create(name, &parent->transform());
    auto rect = object->AddComponent<Platform::UI::RectTransform>();
    // With both anchors on the parent's centre, the size delta is the part's own size and the
    // position is an offset from that centre.
    rect->SetAnchorMin(Platform::Vector2(0.5f, 0.5f));
    rect->SetAnchorMax(Platform::Vector2(0.5f, 0.5f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return object;
}

} // namespace

std::shared_ptr<LoaderRadial> LoaderRadial::Build(const std::shared_ptr<Platform::SceneObject>& object) {
    Parts parts;
    parts.rootContainer = AddPart(object, "Root", {200.0f, 200.0f}, {0.0f, 60.0f});
    parts.ringContainer = AddPart(parts.rootContainer, "Ring", {200.0f, 200.0f});
    parts.ringImage = parts.ringContainer->AddComponent<Platform::UI::Image>();
    parts.ringImage->SetType(Platform::UI::ImageType::Filled);
    parts.ringImage->SetFillMethod(Platform::UI::FillMethod::Radial360);
    parts.ringImage->SetFillAmount(0.0f);
    parts.ringImage->SetColor(Platform::Color(0.35f, 0.75f, 1.0f, 1.0f));
    parts.dotHeadContainer = AddPart(parts.rootContainer, "DotHead", {200.0f, 200.0f});
    // The dot sits off-centre in a centred holder, so turning the holder swings it around a circle
    // of radius 86. With half its size, 14, it reaches 100, the edge of the ring's rectangle.
    AddPart(parts.dotHeadContainer, "Dot", {28.0f, 28.0f}, {0.0f, 86.0f})
        ->AddComponent<Platform::UI::Image>()
        ->SetColor(Platform::Color::white());
    parts.dotEndContainer = AddPart(parts.rootContainer, "DotEnd", {200.0f, 200.0f});
    AddPart(parts.dotEndContainer, "Dot", {28.0f, 28.0f}, {0.0f, 86.0f})
        ->AddComponent<Platform::UI::Image>()
        ->SetColor(Platform::Color::white());

    parts.textParent = AddPart(object, "Caption", {700.0f, 90.0f}, {0.0f, -120.0f});
    // Centred at -40 and 560 wide, the text area ends at x 240, where the 80 wide ellipses area
    // centred at 280 begins. Right alignment here and left alignment there keep the dots next to
    // the word's end.
    auto captionText = AddPart(parts.textParent, "Text", {560.0f, 90.0f}, {-40.0f, 0.0f});
    parts.text = captionText->AddComponent<Platform::UI::Text>();
    parts.text->SetText("Loading");
    parts.text->SetFontSize(48.0f);
    parts.text->SetAlignment(Platform::UI::TextAnchor::MiddleRight);
    parts.ellipsesParent = AddPart(parts.textParent, "Ellipses", {80.0f, 90.0f}, {280.0f, 0.0f});
    parts.ellipses = parts.ellipsesParent->AddComponent<Platform::UI::Text>();
    parts.ellipses->SetText(Ellipses);
    parts.ellipses->SetFontSize(48.0f);
    parts.ellipses->SetAlignment(Platform::UI::TextAnchor::MiddleLeft);

    auto loader = object->AddComponent<LoaderRadial>();
    // The parts arrive after the component is added, so a reset run on enabling has to cope with
    // empty ones.
    loader->SetParts(std::move(parts));
    return loader;
}

void LoaderRadial::OnEnable() {
    ResetLoader();
}

void LoaderRadial::OnDisable() {
    // Finds the tweens by the transform they are tagged with, so one whose handle ResetLoader
    // dropped is stopped too. Enabling does not resume them; PlayLoader has to be called again.
    Platform::Tweens::Kill(&transform(), false);
}

void LoaderRadial::SetText(bool showText, const std::string& text, bool animateText, bool showEllipses,
                           bool animateEllipses) {
    (void)animateText;
    if (_parts.textParent) {
        _parts.textParent->SetActive(showText);
    }
    if (!showText) {
        return;
    }
    if (_parts.text && !text.empty()) {
        _parts.text->SetText(text);
    }
    if (_parts.ellipsesParent) {
        _parts.ellipsesParent->SetActive(showEllipses);
    }
    if (showEllipses && animateEllipses) {
        BuildEllipsesTween();
    }
}

void LoaderRadial::BuildEllipsesTween() {
    if (!_parts.ellipses) {
        return;
    }
    _parts.ellipses->SetText("");
    Platform::UI::Text* ellipses = _parts.ellipses.get();
    const float length = static_cast<float>(std::char_traits<char>::length(Ellipses));
    // Types the dots one after another.
    _ellipseTween = Platform::Tweens::To<float>(
                        *_parts.ellipses, [] { return 0.0f; },
                        [ellipses, length](float typed) {
                            // Rounding down shows a dot only once it is fully counted: 1.7 gives
                            // one dot, and the third comes at the end value 3. The clamp keeps the
                            // count within the literal.
                            const auto count =
                                static_cast<size_t>(std::clamp(std::floor(typed), 0.0f, length));
                            ellipses->SetText(std::string(Ellipses, count));
                        },
                        length, _loopDuration * 0.5f)
                        ->SetEase(Platform::Ease::Linear)
                        ->SetLoops(_loops)
                        ->SetDelay(_loopDelay)
                        ->SetTarget(&transform());
    // Left paused so that the dots wait for PlayLoader, which restarts them along with the
    // spinner.
    _ellipseTween->Pause();
}

void LoaderRadial::PlayLoader(float duration, float delay, int loops) {
    _loopDuration = duration;
    _loopDelay = delay;
    _loops = loops;
    // Reads the timing fields stored just above. If one of the five spinner parts is missing there
    // is no sequence, and only the dots can play.
    BuildSequence();
    if (_sequence) {
        _sequence->Play();
    }
    if (_ellipseTween) {
        _ellipseTween->Restart(true);
    }
}

void LoaderRadial::BuildSequence() {
    // Two sequences turning the same containers would add up, so the old one goes first.
    if (_sequence) {
        _sequence->Kill(false);
        _sequence.reset();
    }
    if (!_parts.rootContainer || !_parts.dotHeadContainer || !_parts.dotEndContainer ||
        !_parts.ringContainer || !_parts.ringImage) {
        return;
    }
    // With the default 2 seconds each phase lasts about 0.67. Each dot turns 125 degrees with its
    // holder and 235 with the root, 360 in total, so a loop ends where it began.
    const float phase = _loopDuration / 3.0f;
    auto sequence = Platform::Tweens::Sequence();
    sequence->Pause();
    sequence->AppendInterval(_loopDelay);
    sequence->Append(TurnBy(_parts.dotHeadContainer, -125.0f, phase, Platform::Ease::InBack));
    // 0.35 of a circle is 126 degrees, close to the head dot's 125, so the arc grows along with
    // the dot.
    sequence->Join(FillTo(_parts.ringImage, 0.35f, phase, Platform::Ease::InBack));
    sequence->Append(TurnBy(_parts.rootContainer, -235.0f, phase, Platform::Ease::Linear));
    sequence->Append(TurnBy(_parts.dotEndContainer, -125.0f, phase, Platform::Ease::OutQuad));
    sequence->Join(FillTo(_parts.ringImage, -0.35f, phase, Platform::Ease::OutQuad));
    sequence->Join(TurnBy(_parts.ringContainer, -125.0f, phase, Platform::Ease::OutQuad));
    sequence->SetLoops(_loops, Platform::LoopType::Restart);
    sequence->SetTarget(&transform());
    sequence->SetLink(gameObject());
    // The loader owns the sequence and the sequence owns this callback; a strong pointer here
    // would close the circle and keep the loader alive.
    std::weak_ptr<Platform::Component> weakSelf = SharedFromThis();
    sequence->OnComplete([weakSelf] {
        if (auto self = std::dynamic_pointer_cast<LoaderRadial>(weakSelf.lock());
            self && !self->IsDestroyed()) {
            self->ResetLoader();
        }
    });
    _sequence = sequence;
}

void LoaderRadial::ResetLoader() {
    for (const auto& container :
         {_parts.rootContainer, _parts.ringContainer, _parts.dotHeadContainer, _parts.dotEndContainer}) {
        if (container) {
            container->transform().SetLocalEulerAngles(Platform::Vector3(0.0f, 0.0f, 0.0f));
        }
    }
    if (_parts.ringImage) {
        _parts.ringImage->SetFillAmount(0.0f);
    }
    // Dropped, not stopped: a running caption animation goes on.
    _textTween.reset();
    _ellipseTween.reset();
}

} // namespace ZiBPlatform::UI::Utils
