/*
 * Shows a large intro banner over a dark shade, then turns it into a smaller headline banner
 * higher up. Create builds the parts and leaves the root inactive, Setup puts them in the intro
 * state, and Switch moves to the headline, either at once or as an animation of about 0.6 seconds.
 * Setup has to come before Switch, because it caches the canvas groups and sets the enabled flag
 * that Switch tests.
 */
#include "Scripts/UIScripts/Popups/DifficultyIncrease/DifficultyBanner.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Utils::CustomLogger;

namespace {

// Adds a canvas group only when the object has none, so repeated Setup calls reuse the same one. A
// null object gives null, which SetAlpha accepts.
std::shared_ptr<Platform::UI::CanvasGroup> Group(const std::shared_ptr<Platform::SceneObject>& object) {
    if (!object) {
        return nullptr;
    }
    auto group = object->GetComponent<Platform::UI::CanvasGroup>();
    return group ? group : object->AddComponent<Platform::UI::CanvasGroup>();
}

void SetAlpha(const std::shared_ptr<Platform::UI::CanvasGroup>& group, float alpha) {
    if (group) {
        group->SetAlpha(alpha);
    }
}

std::shared_ptr<Platform::Tween> Fade(const std::shared_ptr<Platform::UI::CanvasGroup>& group, float to,
                                      float duration) {
    // The group must not be null, as it is dereferenced below; Switch checks before calling. The
    // tween holds it weakly, so a running fade does not keep it alive: once it is gone, reads give
    // 0 and writes do nothing.
    std::weak_ptr<Platform::UI::CanvasGroup> weak = group;
    return Platform::Tweens::To<float>(
        *group,
        [weak] {
            auto g = weak.lock();
            return g ? g->alpha() : 0.0f;
        },
        [weak](float a) {
            if (auto g = weak.lock()) {
                g->SetAlpha(a);
            }
        },
        to, duration);
}

// Returns 0 for a missing object or rectangle, which Switch treats as unknown and answers with a
// scale of 1.
float Height(const std::shared_ptr<Platform::SceneObject>& object) {
    auto rect = object ? object->GetComponent<Platform::UI::RectTransform>() : nullptr;
    return rect ? rect->rect().height : 0.0f;
}

} // namespace

std::shared_ptr<DifficultyBanner>
DifficultyBanner::Create(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                         const std::string& intro, const std::string& headline) {
    auto root = PopupLayout::AddRect(parent, name, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto introContainer = PopupLayout::AddRect(root, "IntroContainer", {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto shade = introContainer->AddComponent<Platform::UI::Image>();
    shade->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    shade->SetRaycastTarget(false);
    // The intro banner is a sibling of the shade's container, not its child, so the two can fade
    // separately. The powerup banner and its container are built the same way.
    auto introBanner = PopupLayout::AddRect(root, "IntroBanner", {0.0f, 100.0f}, {1000.0f, 320.0f});
    introBanner->AddComponent<Platform::UI::Image>()->SetColor({0.85f, 0.25f, 0.2f, 1.0f});
    PopupLayout::AddText(introBanner, "Text", intro, 90.0f, {0.0f, 0.0f}, {960.0f, 300.0f});
    auto powerupContainer = PopupLayout::AddRect(root, "PowerupContainer", {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto powerupBanner = PopupLayout::AddRect(root, "PowerupBanner", {0.0f, 560.0f}, {860.0f, 140.0f});
    powerupBanner->AddComponent<Platform::UI::Image>()->SetColor({0.85f, 0.25f, 0.2f, 1.0f});
    PopupLayout::AddText(powerupBanner, "Text", headline, PopupLayout::TitleFontSize, {0.0f, 0.0f},
                         {840.0f, 130.0f});
    auto banner = root->AddComponent<DifficultyBanner>();
    banner->_introContainer = introContainer;
    banner->_introBanner = introBanner;
    banner->_powerupContainer = powerupContainer;
    banner->_powerupBanner = powerupBanner;
    root->SetActive(false);
    return banner;
}

void DifficultyBanner::Setup(bool enabled) {
    _introContainerCanvas = Group(_introContainer);
    _introBannerCanvas = Group(_introBanner);
    _powerupBannerCanvas = Group(_powerupBanner);
    _enabled = enabled;
    // When disabled, the whole banner is inactive and Switch returns early.
    gameObject().SetActive(enabled);
    if (_introContainer) {
        // An animated Switch ends by deactivating this container, so showing the intro again needs
        // it switched back on.
        _introContainer->SetActive(enabled);
    }
    SetAlpha(_introContainerCanvas, 1.0f);
    SetAlpha(_introBannerCanvas, 1.0f);
    // The powerup banner stays active and is hidden by its alpha alone; its container is the part
    // switched on and off.
    SetAlpha(_powerupBannerCanvas, 0.0f);
    if (_powerupContainer) {
        _powerupContainer->SetActive(false);
    }
}

void DifficultyBanner::Switch(bool quick) {
    if (!_enabled || !_introBanner || !_powerupBanner) {
        return;
    }
    // The quick path only sets end values. The intro parts stay active at alpha 0, and the banners
    // keep their positions and scales.
    if (quick) {
        if (_powerupContainer) {
            _powerupContainer->SetActive(true);
        }
        SetAlpha(_introBannerCanvas, 0.0f);
        SetAlpha(_introContainerCanvas, 0.0f);
        SetAlpha(_powerupBannerCanvas, 1.0f);
        return;
    }
    auto& self = transform();
    auto& intro = _introBanner->transform();
    auto& powerup = _powerupBanner->transform();
    // Both positions in the banner's own space.
    const auto introStart = self.InverseTransformPoint(intro.position());
    // Measured before any scale or position is changed, since the target below is built from these
    // values.
    const auto powerupAt = self.InverseTransformPoint(powerup.position());
    const auto introLocal = intro.localPosition();
    CustomLogger::Log(this, fmt::format("Intro Banner Start: {0} | End Pos: {1}", introStart.y, powerupAt.y));
    const float introHeight = Height(_introBanner);
    const float powerupHeight = Height(_powerupBanner);
    CustomLogger::Log(
        this, fmt::format("Intro Banner Height: {0} | Powerup Height: {1}", introHeight, powerupHeight));

    auto sequence = Platform::Tweens::Sequence();
    sequence->Pause();
    sequence->SetTarget(&self);
    // The distance between the banners is added to the intro's own local position. As built by
    // Create, that is 100 + (560 - 100) = 560, so the intro travels up onto the powerup banner.
    const float targetY = introLocal.y + (powerupAt.y - introStart.y);
    sequence->Insert(0.0f, Platform::Tweens::LocalMove(intro, {introLocal.x, targetY, introLocal.z}, 0.35f)
                               ->SetEase(Platform::Ease::InOutBack));
    // Shrinks the intro to the powerup banner's height, 140 / 320 = 0.4375 with the sizes from
    // Create. Only the height is scaled, and the zero check avoids a division by zero.
    sequence->Insert(0.0f, Platform::Tweens::LocalScaleY(
                               intro, introHeight > 0.0f ? powerupHeight / introHeight : 1.0f, 0.35f)
                               ->SetEase(Platform::Ease::OutBack));
    std::weak_ptr<Platform::SceneObject> powerupContainer = _powerupContainer;
    // The swap starts at 0.2 seconds, while the intro is still moving. From there to 0.35 the
    // intro fades out as the powerup banner fades in and unfolds, so the change happens in motion.
    sequence->InsertCallback(0.2f, [powerupContainer] {
        if (auto c = powerupContainer.lock(); c && !c->IsDestroyed()) {
            c->SetActive(true);
        }
    });
    if (_introBannerCanvas) {
        sequence->Insert(0.2f, Fade(_introBannerCanvas, 0.0f, 0.15f));
    }
    if (_powerupBannerCanvas) {
        sequence->Insert(0.2f, Fade(_powerupBannerCanvas, 1.0f, 0.15f));
    }
    // Flattened right away, before the sequence plays, so that the tween to 1 opens it from
    // nothing. Width and depth keep their values.
    powerup.SetLocalScale({powerup.localScale().x, 0.0f, powerup.localScale().z});
    sequence->Insert(0.2f,
                     Platform::Tweens::LocalScaleY(powerup, 1.0f, 0.15f)->SetEase(Platform::Ease::OutBack));
    if (_introContainerCanvas) {
        // The shade starts to fade when the banners have arrived, from 0.35 to 0.6 seconds.
        sequence->Insert(0.35f, Fade(_introContainerCanvas, 0.0f, 0.25f));
    }
    std::weak_ptr<Platform::SceneObject> introContainer = _introContainer;
    std::weak_ptr<Platform::SceneObject> introBanner = _introBanner;
    // Runs after the last tween, when the intro has faded out, so putting it back to its starting
    // place and full scale is not seen and the next Setup finds it ready. The objects are held
    // weakly and tested for destruction, because the banner may go away while the sequence runs.
    sequence->AppendCallback([introContainer, introBanner, introLocal] {
        if (auto c = introContainer.lock(); c && !c->IsDestroyed()) {
            c->SetActive(false);
        }
        if (auto b = introBanner.lock(); b && !b->IsDestroyed()) {
            b->transform().SetLocalPosition(introLocal);
            b->transform().SetLocalScale(Platform::Vector3::one());
        }
    });
    sequence->Play();
}

} // namespace ZiBPlatform::UI::Popups
