/*
 * Builds the popup dimmer and drives its colour with tweens. The template hands the component its
 * image and canvas. SetBlockerColor then only records a target, and SetBlockerVisible starts the
 * fade towards it, so the colour has to be set before the visibility. A visibility change that
 * goes ahead first stops the fade running on the image. Hiding is a chain of two fades, and the
 * end of the second deactivates the image's object.
 */
#include "Core/UI/PopupBlocker/PopupsBlocker.h"

#include "Core/Core/SortingLayers.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace VIDazedize::UI {

namespace {

// A real-time fade of the image's colour, targeting the image so that StopFades finds it.
std::shared_ptr<Platform::Tween> FadeTo(Platform::UI::Image& image, Platform::Color to, float seconds) {
    // The tween's callbacks hold this plain pointer, so a fade must not run on after its image is
    // gone.
    Platform::UI::Image* target = &image;
    auto fade = Platform::Tweens::To<Platform::Color>(
        image, [target] { return target->color(); }, [target](Platform::Color c) { target->SetColor(c); }, to,
        seconds);
    fade->SetUpdate(true);
    return fade;
}

// The image if it is still there to be faded or switched off.
std::shared_ptr<Platform::UI::Image> Alive(const std::weak_ptr<Platform::UI::Image>& weak) {
    auto image = weak.lock();
    return image && !image->IsDestroyed() ? image : nullptr;
}

} // namespace

void PopupsBlocker::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        root->AddComponent<Platform::UI::RectTransform>();
        auto canvas = root->AddComponent<Platform::UI::Canvas>();
        canvas->SetRenderMode(Platform::UI::RenderMode::ScreenSpaceCamera);

        auto dimmer = Platform::SceneObject::Create("Blocker", &root->transform());
        auto rect = dimmer->AddComponent<Platform::UI::RectTransform>();
        rect->SetAnchorMin(Platform::Vector2::zero());
        rect->SetAnchorMax(Platform::Vector2::one());
        rect->SetSizeDelta(Platform::Vector2::zero());
        auto image = dimmer->AddComponent<Platform::UI::Image>();
        image->SetColor(DefaultDisabledBlockerColor);
        // The dimmer takes the taps meant for the screens under it.
        image->SetRaycastTarget(true);
        // Inactive while hidden: a transparent image that stayed active would still catch the
        // taps.
        dimmer->SetActive(false);

        auto blocker = root->AddComponent<PopupsBlocker>();
        blocker->_blocker = image;
        blocker->_canvas = canvas;
    });
}

void PopupsBlocker::Awake() {
    Platform::Scene::DontDestroyOnLoad(gameObject());
    if (_blocker) {
        _blocker->SetColor(DefaultDisabledBlockerColor);
    }
}

void PopupsBlocker::OnDestroy() {
    StopFades();
}

void PopupsBlocker::SetCamera() {
    if (!_canvas) {
        return;
    }
    _canvas->SetWorldCamera(Platform::Camera::main());
    _canvas->SetSortingLayerName(VIDazedize::Core::SortingLayers::PopupsBlocker);
}

// Leaves the image alone. The dirty flag lets the next SetBlockerVisible past its early return: a
// shown blocker given a new colour fades to it on SetBlockerVisible(true), though the visibility
// is the same.
void PopupsBlocker::SetBlockerColor(Platform::Color color) {
    if (color != _blockerColor) {
        _dirty = true;
    }
    _blockerColor = color;
}

void PopupsBlocker::SetBlockerVisible(bool visible) {
    if (!_dirty && visible == _visible) {
        return;
    }
    _visible = visible;
    _dirty = false;
    StopFades();
    if (!_blocker) {
        return;
    }
    if (visible) {
        // The last hide may have deactivated the object, so it is switched on before the fade.
        _blocker->gameObject().SetActive(true);
        FadeTo(*_blocker, _blockerColor, ShowFadeSeconds);
        return;
    }
    // Holds the colour a moment before fading out, so a popup that follows at once keeps the dimmer.
    std::weak_ptr<Platform::UI::Image> weak = _blocker;
    // The hold is itself a fade to the target colour. A full hide takes 0.25 + 0.4 = 0.65 seconds.
    FadeTo(*_blocker, _blockerColor, HideHoldSeconds)->OnComplete([weak] {
        auto image = Alive(weak);
        if (!image) {
            return;
        }
        FadeTo(*image, DefaultDisabledBlockerColor, HideFadeSeconds)->OnComplete([weak] {
            if (auto faded = Alive(weak)) {
                faded->gameObject().SetActive(false);
            }
        });
    });
}

Platform::Color PopupsBlocker::Color() const {
    return _blocker ? _blocker->color() : DefaultDisabledBlockerColor;
}

void PopupsBlocker::StopFades() {
    if (_blocker) {
        // False stops the fade without completing it; completing a hold would start the fade-out.
        Platform::Tweens::Kill(_blocker.get(), false);
    }
}

} // namespace VIDazedize::UI
