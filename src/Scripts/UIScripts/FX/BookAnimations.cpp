/*
 * Animates a book that drops in closed, swings open and then turns pages, and builds the scene
 * tree it works on. Initialize hides the parts and prepares two paused sequences; PlayIntro runs
 * the first, which starts the opening sequence at OpenBookAt, and the end of that one builds the
 * page turn. Until then PageNext and PagePrev do nothing, because their sequence is still null.
 * The page turn names only end values, so its starting look is the folded pose that
 * RegisterTemplate lays down from StandardPoses.
 */
#include "Scripts/UIScripts/FX/BookAnimations.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

#include <cmath>

namespace ZiBPlatform::UI::FX {

using Platform::Ease;
using Platform::Tweens;
using Platform::Vector2;
using Platform::Vector3;
using Platform::UI::CanvasGroup;
using Platform::UI::Image;
using Platform::UI::RectTransform;
using Utils::Tweeners;

namespace {

// Null in gives null out, and SetAlpha skips a null group, so the two can be chained for a part
// that is unset or has no canvas group.
std::shared_ptr<CanvasGroup> GroupOf(const std::shared_ptr<RectTransform>& rect) {
    return rect ? rect->GetComponent<CanvasGroup>() : nullptr;
}

std::shared_ptr<Image> ImageOf(const std::shared_ptr<RectTransform>& rect) {
    return rect ? rect->GetComponent<Image>() : nullptr;
}

void SetAlpha(const std::shared_ptr<CanvasGroup>& group, float alpha) {
    if (group) {
        group->SetAlpha(alpha);
    }
}

void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// An absolute turn ends at the given angles; a relative one adds them to the rotation it starts
// from. The cover shadow uses both: first to 90 degrees about y, then 90 more, ending at 180.
std::shared_ptr<Platform::Tween> Turn(RectTransform& rect, Vector3 angles, float duration,
                                      bool relative = false) {
    auto tween =
        Tweens::LocalRotate(rect.transform(), angles, duration,
                            relative ? Platform::RotateMode::FastBeyond360 : Platform::RotateMode::Fast);
    if (relative) {
        tween->SetRelative();
    }
    return tween;
}

// Only x is tweened; y is read back at each step, so a change made to it elsewhere survives. The
// lambdas hold a raw pointer, so the rect has to outlive the tween.
std::shared_ptr<Platform::Tween> PivotX(RectTransform& rect, float x, float duration) {
    RectTransform* r = &rect;
    return Tweens::To<float>(
        rect, [r] { return r->pivot().x; },
        [r](float v) {
            r->SetPivot({v, r->pivot().y});
        },
        x, duration);
}

std::shared_ptr<Platform::Tween> LocalX(RectTransform& rect, float x, float duration) {
    Platform::Transform* t = &rect.transform();
    return Tweens::To<float>(
        rect, [t] { return t->localPosition().x; },
        [t](float v) {
            Vector3 p = t->localPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        x, duration);
}

std::shared_ptr<Platform::Tween> Size(RectTransform& rect, Vector2 size, float duration) {
    RectTransform* r = &rect;
    return Tweens::To<Vector2>(
        rect, [r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, size, duration);
}

} // namespace

void BookAnimations::Initialize() {
    SetActive(_smokeParticles, false);
    if (_buttonContainer) {
        _buttonContainer->gameObject().SetActive(false);
        _buttonContainer->SetAlpha(0.0f);
    }
    // The container gets its alpha back as the opening sequence starts, but the two pages stay
    // transparent through the whole opening, until BuildPageTurnSequence shows them.
    SetAlpha(GroupOf(_pageContentPrev), 0.0f);
    SetAlpha(GroupOf(_page), 0.0f);
    SetAlpha(GroupOf(_bookContainer), 0.0f);
    SetActive(_coverOpenFull, false);
    BuildOpenBookSequence();
    BuildIntroSequence();
}

void BookAnimations::PlayIntro() {
    if (_introSequence) {
        _introSequence->Restart();
    }
}

void BookAnimations::PageNext() {
    if (_pageTurnSequence) {
        // Forward is from the folded pose to the flat one; restarting also cuts short a turn that
        // is still running.
        _pageTurnSequence->Restart(true);
    }
}

void BookAnimations::PagePrev() {
    if (_pageTurnSequence) {
        // A turn back is the same sequence in reverse. Complete first jumps to the flat end pose;
        // without it the sequence would stand at its start and have nothing to play backwards.
        _pageTurnSequence->Restart(true);
        _pageTurnSequence->Complete();
        _pageTurnSequence->PlayBackwards();
    }
}

void BookAnimations::UpdateSizing() {
    if (!_bookContainer) {
        return;
    }
    const Platform::Rect container = _bookContainer->rect();
    // A square with sides of two diagonals spans the container at whatever angle it is turned
    // about its centre. For 960 x 640 the diagonal is about 1154, which gives sides of about 2308.
    const float diagonal = std::sqrt(container.width * container.width + container.height * container.height);
    if (_clipRect) {
        _clipRect->SetSizeDelta({2.0f * diagonal, 2.0f * diagonal});
    }
    // Has to be read before the loop resizes the page, since the shadows are scaled by new height
    // over old height. Read afterwards, the ratio would come out as 1 and the shadows would keep
    // their old size.
    const float pageHeight = _page ? _page->rect().height : 0.0f;
    for (const auto& page : {_page, _pageContentPrev}) {
        if (page) {
            page->SetSizeDelta({container.width * 0.5f, container.height});
        }
    }
    // A page of no height has nothing to scale the shadows by.
    if (pageHeight <= 0.0f) {
        return;
    }
    // A page growing from 320 to 640 doubles the shadows in both width and height. Calling again
    // with an unchanged container gives a ratio of 1, so the scaling doesn't build up over
    // repeated calls.
    const float ratio = container.height / pageHeight;
    for (const auto& shadow : {_castShadow, _curlShadow, _turningShadow}) {
        if (shadow) {
            shadow->SetSizeDelta(shadow->sizeDelta() * ratio);
        }
    }
}

void BookAnimations::RefreshRewardLayouts() {
    if (!_bookContainer) {
        return;
    }
    // The true argument takes in containers on inactive objects too, so their layout is already
    // right when they are shown.
    for (const auto& container :
         _bookContainer->gameObject().GetComponentsInChildren<RewardContainer>(true)) {
        container->RebuildLayout();
    }
}

void BookAnimations::BuildIntroSequence() {
    _introSequence = Tweens::Sequence();
    _introSequence->Pause();
    // Without auto-kill the sequence outlives its own end, which PlayIntro needs to restart it.
    // The link ties it to the game object, which matters because the callbacks capture this as a
    // raw pointer.
    _introSequence->SetAutoKill(false)->SetTarget(&transform())->SetLink(gameObject());
    if (auto rect = _coverGroup ? RectTransform::Of(_coverGroup->gameObject()) : nullptr) {
        Platform::Transform* cover = &rect->transform();
        // The resting place and scale are read at build time, so the cover has to stand in its
        // final pose when Initialize runs. The drop ends at this height and the growth at this
        // scale.
        const Vector3 place = cover->localPosition();
        const Vector3 scale = cover->localScale();
        // Writes y alone and reads the rest back, so the drop leaves the x and z of the cover
        // untouched.
        auto drop = Tweens::Float(IntroDropY, place.y, IntroSeconds, [cover](float y) {
            Vector3 p = cover->localPosition();
            p.y = y;
            cover->SetLocalPosition(p);
        });
        drop->SetEase(Ease::OutBounce);
        auto grow = Tweens::Float(0.0f, 1.0f, IntroSeconds,
                                  [cover, scale](float k) { cover->SetLocalScale(scale * k); });
        grow->SetEase(Ease::OutQuad);
        _introSequence->Insert(0.0f, drop);
        _introSequence->Insert(0.0f, grow);
    }
    // The smoke shows from here until the opening sequence starts, whose first callback switches
    // it off again.
    _introSequence->InsertCallback(0.25f, [this] { SetActive(_smokeParticles, true); });
    _introSequence->InsertCallback(0.5f, [this] {
        if (_coverOpenRight) {
            _coverOpenRight->gameObject().SetActive(true);
        }
    });
    _introSequence->InsertCallback(OpenBookAt, [this] {
        VIDazedize::Managers::EventManager::Instance().Trigger(
            VIDazedize::Events::CoreEvents::Audio::Trigger_AudioPlay,
            VIDazedize::Settings::Audio::AudioTypeId::Transition_Notebook_SE);
        // Looked up when the callback fires, not when it is built, so it is whatever opening
        // sequence the component holds at that moment.
        if (_openBookSequence) {
            _openBookSequence->Restart();
        }
    });
}

void BookAnimations::BuildOpenBookSequence() {
    // Sizes are settled before any tween is made; the page turn build does the same, and there the
    // shadow widths are read straight afterwards.
    UpdateSizing();
    _openBookSequence = Tweens::Sequence();
    _openBookSequence->Pause();
    _openBookSequence->SetAutoKill(false)->SetTarget(&transform())->SetLink(gameObject());
    auto& sequence = *_openBookSequence;
    sequence.InsertCallback(0.0f, [this] {
        SetAlpha(GroupOf(_bookContainer), 1.0f);
        SetActive(_smokeParticles, false);
    });
    const Vector3 quarter{0.0f, 90.0f, 0.0f};
    if (_coverClosed) {
        // A quarter turn about y leaves the cover edge-on, and so out of sight, at 0.75 seconds.
        // That is the moment the left inner cover starts its own swing, so the two read as one
        // movement.
        sequence.Insert(0.0f, Turn(*_coverClosed, quarter, 0.75f)->SetEase(Ease::InSine));
        if (auto image = ImageOf(_coverClosed)) {
            sequence.Insert(0.0f, Tweeners::ColorTo(*image, _coverTintColor, 0.75f)->SetEase(Ease::InSine));
        }
    }
    if (_coverEdgeContainer) {
        sequence.Insert(0.0f, Turn(*_coverEdgeContainer, quarter, 0.75f)->SetEase(Ease::InSine));
    }
    if (_coverEdge) {
        // In the template the edge is a child of the edge container, so this relative turn comes
        // on top of the container's own quarter turn over the same 0.75 seconds.
        sequence.Insert(0.0f, Turn(*_coverEdge, quarter, 0.75f, true)->SetEase(Ease::InSine));
    }
    if (_coverShadow) {
        // Runs from 0.25 to 0.75 and so ends just as the relative turn of the same shadow begins.
        // If the two overlapped, both would write the same rotation.
        sequence.Insert(0.25f, Turn(*_coverShadow, quarter, 0.5f)->SetEase(Ease::InSine));
    }
    if (_coverOpenLeft) {
        sequence.Insert(0.75f, Turn(*_coverOpenLeft, quarter, 0.25f, true)->SetEase(Ease::OutSine));
        if (auto image = ImageOf(_coverOpenLeft)) {
            // Comes from the tint back to its own colour: the tint is laid on as the swing starts.
            const Platform::Color own = image->color();
            Image* left = image.get();
            sequence.InsertCallback(0.75f, [this, left] { left->SetColor(_coverTintColor); });
            sequence.Insert(0.75f, Tweeners::ColorTo(*image, own, 0.25f)->SetEase(Ease::OutSine));
        }
    }
    if (_coverShadow) {
        sequence.Insert(0.75f, Turn(*_coverShadow, quarter, 1.0f / 6.0f, true)->SetEase(Ease::OutSine));
    }
    // The swap from the moving cover parts to the single open cover. The open cover appears under
    // the cover group while that fades out, so there is no gap between the two. The button group
    // is activated before its fade, as Initialize left it inactive.
    sequence.InsertCallback(1.0f, [this] {
        if (_coverOpenRight) {
            _coverOpenRight->gameObject().SetActive(false);
        }
        if (_buttonContainer) {
            _buttonContainer->gameObject().SetActive(true);
        }
        SetActive(_coverOpenFull, true);
        if (_coverGroup) {
            ZiBPlatform::UI::Utils::TweenUtils::FadeGroup(_coverGroup, 0.0f, 0.25f, &transform());
        }
        if (_buttonContainer) {
            ZiBPlatform::UI::Utils::TweenUtils::FadeGroup(_buttonContainer, 1.0f, 0.35f, &transform());
        }
    });
    // The fade begun at 1.0 lasts 0.25 seconds, so the cover group is switched off just as it
    // becomes invisible. This is also the last entry, which makes the opening 1.25 seconds long.
    sequence.InsertCallback(1.25f, [this] {
        if (_coverGroup) {
            _coverGroup->gameObject().SetActive(false);
        }
    });
    // The page turn is built only now, and built anew each time the opening completes.
    sequence.OnComplete([this] { BuildPageTurnSequence(); });

    // Done at build time, not in the sequence, so the closed cover is already active and opaque
    // when the intro drops it. It also undoes the switch-off that an earlier opening left behind.
    if (_coverGroup) {
        _coverGroup->gameObject().SetActive(true);
        _coverGroup->SetAlpha(1.0f);
    }
}

void BookAnimations::BuildPageTurnSequence() {
    // Order matters: the reward layouts are rebuilt against the new page sizes, and the shadow
    // sizes read further down are the scaled ones.
    UpdateSizing();
    RefreshRewardLayouts();
    SetAlpha(GroupOf(_pageContentPrev), 1.0f);
    SetAlpha(GroupOf(_page), 1.0f);
    // With auto-kill off, a finished sequence stays alive, so the old one has to be killed before
    // its pointer is replaced.
    if (_pageTurnSequence) {
        _pageTurnSequence->Kill();
    }
    _pageTurnSequence = Tweens::Sequence();
    _pageTurnSequence->Pause();
    _pageTurnSequence->SetAutoKill(false)->SetTarget(&transform())->SetLink(gameObject());
    auto& sequence = *_pageTurnSequence;
    const float d = _duration;
    const Vector3 still = Vector3::zero();
    const Vector3 flipped{0.0f, 0.0f, 180.0f};
    if (_clipRect) {
        sequence.Insert(0.0f, Turn(*_clipRect, still, d));
        sequence.Insert(0.0f, LocalX(*_clipRect, 0.0f, d));
    }
    if (_page) {
        // The pivots set which side of the spine each page lies on. At local x 0, pivot 1 makes a
        // 480 wide page reach from -480 to 0, the left half, while pivot 0 puts the page
        // underneath at 0 to 480, the right half.
        sequence.Insert(0.0f, PivotX(*_page, 1.0f, d));
        sequence.Insert(0.0f, Turn(*_page, still, d));
        sequence.Insert(0.0f, Tweens::LocalMove(_page->transform(), still, d));
    }
    if (_pageContentPrev) {
        sequence.Insert(0.0f, Turn(*_pageContentPrev, still, d));
        sequence.Insert(0.0f, Tweens::LocalMove(_pageContentPrev->transform(), still, d));
        sequence.Insert(0.0f, PivotX(*_pageContentPrev, 0.0f, d));
    }
    if (_castShadow) {
        sequence.Insert(0.0f, Turn(*_castShadow, still, d));
        sequence.Insert(0.0f, Tweens::LocalMove(_castShadow->transform(), still, d));
        if (auto image = ImageOf(_castShadow)) {
            // Holds its strength for the first half of the turn and fades over the second; with a
            // duration of 1 that is from 0.5 to 1.
            sequence.Insert(d * 0.5f, Tweeners::Fade(*image, 0.0f, d * 0.5f));
        }
    }
    if (_curlShadow) {
        // A copy taken at build time, so the target width is fixed. The standard width of 36 grows
        // to 72 at a scale of 1, while the turning shadow narrows from 150 to 50.
        const Vector2 size = _curlShadow->sizeDelta();
        sequence.Insert(0.0f, Turn(*_curlShadow, flipped, d));
        sequence.Insert(0.0f, Tweens::LocalMove(_curlShadow->transform(), still, d));
        sequence.Insert(0.0f, Size(*_curlShadow, {2.0f * size.x, size.y}, d));
        if (auto image = ImageOf(_curlShadow)) {
            sequence.Insert(0.0f, Tweeners::Fade(*image, 0.0f, d));
        }
    }
    if (_turningShadow) {
        const Vector2 size = _turningShadow->sizeDelta();
        sequence.Insert(0.0f, Turn(*_turningShadow, flipped, d));
        sequence.Insert(0.0f, Tweens::LocalMove(_turningShadow->transform(), still, d));
        sequence.Insert(0.0f, Size(*_turningShadow, {size.x / 3.0f, size.y}, d));
        if (auto image = ImageOf(_turningShadow)) {
            // Starts from the standard pose's alpha of 0 and is fully dark after a quarter of the
            // turn, whereas the curl shadow takes the whole turn to vanish.
            sequence.Insert(0.0f, Tweeners::Fade(*image, 1.0f, d * 0.25f));
        }
    }
}

// ---- the standard template and its poses

const BookAnimations::Poses& BookAnimations::StandardPoses() {
    // A two-page book of 960 x 640. Before a turn the page lies folded back over the right half: the mask
    // stands tilted at the lower right corner so only a wedge of the page shows, the page is turned about
    // its left edge and raised, and the shadows sit along the fold. A turn lays everything flat.
    static const Poses poses{
        {960.0f, 640.0f},
        Platform::Color(0.55f, 0.12f, 0.16f),
        Platform::Color(0.35f, 0.07f, 0.10f),
        // clip mask, page, page underneath
        {{420.0f, -300.0f}, 35.0f, {0.0f, 0.0f}, 0.5f, 1.0f},
        {{240.0f, -120.0f}, -25.0f, {480.0f, 640.0f}, 0.0f, 1.0f},
        {{60.0f, 0.0f}, 4.0f, {480.0f, 640.0f}, 1.0f, 1.0f},
        // cast shadow, curl shadow, turning shadow
        {{200.0f, -90.0f}, -25.0f, {70.0f, 640.0f}, 0.5f, 0.55f},
        {{240.0f, -120.0f}, 155.0f, {36.0f, 640.0f}, 0.5f, 0.6f},
        {{240.0f, -120.0f}, 155.0f, {150.0f, 640.0f}, 0.5f, 0.0f},
    };
    return poses;
}

namespace {

std::shared_ptr<RectTransform> AddRect(const std::shared_ptr<Platform::SceneObject>& object, Vector2 size) {
    auto rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

// With a null sprite the part gets no Image, and the colour argument goes unused; that is how the
// plain containers are made. Images ignore raycasts by default here, so decoration doesn't take
// input meant for the buttons.
std::shared_ptr<Platform::SceneObject> Part(const char* name, Platform::Transform& parent, Vector2 size,
                                            const char* sprite, Platform::Color color) {
    auto object = Platform::SceneObject::Create(name, &parent);
    AddRect(object, size);
    if (sprite) {
        auto image = object->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetColor(color);
        image->SetRaycastTarget(false);
    }
    return object;
}

void Place(RectTransform& rect, const BookAnimations::Pose& pose) {
    // A pose without a size leaves the rect as it is. The clip rect is such a case: its pose holds
    // 0 x 0, and UpdateSizing works out its real size.
    if (pose.size.x > 0.0f || pose.size.y > 0.0f) {
        rect.SetSizeDelta(pose.size);
    }
    rect.SetPivot({pose.pivotX, rect.pivot().y});
    rect.transform().SetLocalPosition({pose.position.x, pose.position.y, 0.0f});
    rect.transform().SetLocalEulerAngles({0.0f, 0.0f, pose.angleZ});
    if (auto image = rect.GetComponent<Image>()) {
        Platform::Color c = image->color();
        // Only the alpha comes from the pose; the colour given to Part stays.
        c.a = pose.alpha;
        image->SetColor(c);
    }
}

} // namespace

void BookAnimations::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        // The poses are a function-local static, built on the first call and shared from then on,
        // so this reference stays valid each time the builder runs.
        const Poses& poses = StandardPoses();
        const Platform::Color paper(0.97f, 0.94f, 0.86f);
        const Platform::Color shadow(0.0f, 0.0f, 0.0f);
        AddRect(root, poses.bookSize);
        auto book = root->AddComponent<BookAnimations>();

        auto container = Part("BookContainer", root->transform(), poses.bookSize, nullptr, paper);
        container->AddComponent<CanvasGroup>();
        // Siblings created later lie on top, so the page underneath is added before the clip rect
        // that holds the turning page.
        auto under = Part("PageContentPrev", container->transform(), poses.pageContentPrev.size,
                          "Passport/Page", paper);
        under->AddComponent<CanvasGroup>();
        auto clip = Part("ClipRect", container->transform(), {}, nullptr, paper);
        auto page = Part("Page", clip->transform(), poses.page.size, "Passport/Page", paper);
        page->AddComponent<CanvasGroup>();
        // The turning and curl shadows are children of the page and move with it, so their poses
        // are relative to the page. The cast shadow hangs on the container and has to be moved on
        // its own.
        auto turning =
            Part("TurningShadow", page->transform(), poses.turningShadow.size, "Passport/Shadow", shadow);
        auto curl = Part("CurlShadow", page->transform(), poses.curlShadow.size, "Passport/Shadow", shadow);
        auto cast =
            Part("CastShadow", container->transform(), poses.castShadow.size, "Passport/Shadow", shadow);

        auto buttons = Part("Buttons", root->transform(), poses.bookSize, nullptr, paper);
        auto buttonGroup = buttons->AddComponent<CanvasGroup>();
        for (auto [name, x] : {std::pair{"PrevButton", -420.0f}, std::pair{"NextButton", 420.0f}}) {
            auto button = Part(name, buttons->transform(), {96.0f, 96.0f}, "Passport/PageButton",
                               Platform::Color(0.95f, 0.78f, 0.3f));
            RectTransform::Of(*button)->SetAnchoredPosition({x, -260.0f});
            // Reverses what Part set, as the buttons have to receive pointer input. The Image is
            // there because a sprite was passed.
            button->GetComponent<Image>()->SetRaycastTarget(true);
        }
        // Comes to 1000 x 670, exactly two of the 500 x 670 cover halves below side by side, so
        // the swap at the end of the opening doesn't change the outline.
        auto openFull =
            Part("CoverOpenFull", root->transform(), {poses.bookSize.x + 40.0f, poses.bookSize.y + 30.0f},
                 "Passport/CoverOpen", poses.coverColor);
        openFull->transform().SetSiblingIndex(0); // behind the pages

        // The closed cover covers the right half; it opens about the spine.
        const Vector2 half{poses.bookSize.x * 0.5f + 20.0f, poses.bookSize.y + 30.0f};
        auto cover = Part("CoverGroup", root->transform(), half, nullptr, poses.coverColor);
        RectTransform::Of(*cover)->SetAnchoredPosition({half.x * 0.5f, 0.0f});
        auto coverGroup = cover->AddComponent<CanvasGroup>();
        auto coverShadow = Part("CoverShadow", cover->transform(), half, "Passport/Shadow",
                                Platform::Color(0.0f, 0.0f, 0.0f, 0.35f));
        auto right = Part("CoverOpenRight", cover->transform(), half, "Passport/CoverInside", paper);
        // Stays inactive until the intro switches it on at 0.5 seconds; the opening sequence
        // switches it off again at 1.0.
        right->SetActive(false);
        auto left = Part("CoverOpenLeft", cover->transform(), half, "Passport/CoverInside", poses.coverColor);
        // A pivot on the left edge makes the turn about y swing the part around that edge, like a
        // hinge, instead of around its middle. The closed cover gets the same pivot.
        RectTransform::Of(*left)->SetPivot({0.0f, 0.5f});
        auto edgeHolder = Part("CoverEdgeContainer", cover->transform(), {24.0f, half.y}, nullptr, paper);
        // Half the cover width to the left, -250, is the cover's left edge, the side it opens
        // from.
        RectTransform::Of(*edgeHolder)->SetAnchoredPosition({-half.x * 0.5f, 0.0f});
        auto edge = Part("CoverEdge", edgeHolder->transform(), {24.0f, half.y}, "Passport/CoverEdge",
                         Platform::Color(0.42f, 0.09f, 0.12f));
        auto closed = Part("CoverClosed", cover->transform(), half, "Passport/CoverClosed", poses.coverColor);
        RectTransform::Of(*closed)->SetPivot({0.0f, 0.5f});
        auto smoke = Part("Smoke", root->transform(), {poses.bookSize.x * 1.2f, 220.0f}, "Passport/Smoke",
                          Platform::Color(1.0f, 1.0f, 1.0f, 0.8f));
        // Half the book height down, -320, puts the smoke along the lower edge, where the book
        // lands.
        RectTransform::Of(*smoke)->SetAnchoredPosition({0.0f, -poses.bookSize.y * 0.5f});
        smoke->SetActive(false);

        book->_bookContainer = RectTransform::Of(*container);
        book->_smokeParticles = smoke;
        book->_coverGroup = coverGroup;
        book->_coverClosed = RectTransform::Of(*closed);
        book->_coverOpenRight = RectTransform::Of(*right);
        book->_coverOpenLeft = RectTransform::Of(*left);
        book->_coverEdgeContainer = RectTransform::Of(*edgeHolder);
        book->_coverEdge = RectTransform::Of(*edge);
        book->_coverShadow = RectTransform::Of(*coverShadow);
        book->_coverTintColor = poses.coverTintColor;
        book->_coverOpenFull = openFull;
        book->_pageContentPrev = RectTransform::Of(*under);
        book->_page = RectTransform::Of(*page);
        book->_clipRect = RectTransform::Of(*clip);
        book->_castShadow = RectTransform::Of(*cast);
        book->_curlShadow = RectTransform::Of(*curl);
        book->_turningShadow = RectTransform::Of(*turning);
        book->_buttonContainer = buttonGroup;
        // These poses are where a page turn starts and where a backward turn ends. They have to be
        // applied after the parts have their images, because Place writes the alpha into an Image
        // it finds on the rect.
        Place(*book->_clipRect, poses.clipRect);
        Place(*book->_page, poses.page);
        Place(*book->_pageContentPrev, poses.pageContentPrev);
        Place(*book->_castShadow, poses.castShadow);
        Place(*book->_curlShadow, poses.curlShadow);
        Place(*book->_turningShadow, poses.turningShadow);
    });
}

} // namespace ZiBPlatform::UI::FX
