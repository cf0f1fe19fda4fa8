/*
 * Places the root canvas over the screen and answers scale, sorting and coordinate questions by
 * climbing the parent chain. Nothing about the hierarchy is cached, so disabling a canvas above or
 * moving this one shows in the next answer. Setters that affect placement store their value first
 * and then run UpdateRootPlacement, which reads it back and returns early on a nested canvas.
 * Enabling runs it too, then enters the canvas in the shared registry.
 */
#include "Platform/UI/Canvas.h"

#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/CanvasRegistry.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

#include <algorithm>

namespace Platform::UI {

namespace {

// The nearest enabled canvas strictly above this object.
Canvas* ParentCanvas(const Canvas& canvas) {
    // Starts at the parent, so a canvas never finds itself; a disabled canvas is passed over and
    // the climb goes on.
    for (Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        if (auto above = t->gameObject().GetComponent<Canvas>(); above && above->enabled()) {
            return above.get();
        }
    }
    return nullptr;
}

} // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    UpdateRootPlacement();
}

void Canvas::SetWorldCamera(const std::shared_ptr<Camera>& camera) {
    _worldCamera = camera;
    UpdateRootPlacement();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    UpdateRootPlacement();
}

std::string Canvas::sortingLayerName() const {
    return SortingLayer::IDToName(_sortingLayerID);
}

void Canvas::SetSortingLayerName(std::string_view name) {
    _sortingLayerID = SortingLayer::NameToID(name);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) {
        // The root is its own root, so this recursion goes one level deep and then takes the code
        // below.
        return root->scaleFactor();
    }
    if (auto scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        return scaler->ComputeScaleFactor(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    }
    return _scaleFactor;
}

void Canvas::SetScaleFactor(float value) {
    // The floor keeps the scale above zero, since UpdateRootPlacement divides the screen size by
    // it.
    _scaleFactor = std::max(0.01f, value);
    UpdateRootPlacement();
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    auto* top = const_cast<Canvas*>(this);
    while (Canvas* above = ParentCanvas(*top)) {
        top = above;
    }
    return top;
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* canvas = this;
    // An override on this canvas ends the climb at once; otherwise the nearest ancestor that
    // overrides wins, else the root.
    while (!canvas->_overrideSorting) {
        const Canvas* above = ParentCanvas(*canvas);
        if (!above) {
            break;
        }
        canvas = above;
    }
    return canvas;
}

int Canvas::sortingLayerValue() const {
    return SortingLayer::GetLayerValueFromID(_sortingLayerID);
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    // The root's mode, camera and distance decide, whatever a nested canvas has stored, because
    // only the root is placed.
    const Canvas* root = rootCanvas();
    if (root->_renderMode == RenderMode::ScreenSpaceCamera) {
        if (auto camera = root->worldCamera()) {
            Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, root->_planeDistance});
            return world;
        }
    }
    return {screen.x, screen.y, 0.0f};
}

void Canvas::UpdateRootPlacement() {
    if (IsDestroyed() || !isRootCanvas()) {
        return;
    }
    auto rect = RectTransform::Of(gameObject());
    if (!rect) {
        rect = gameObject().AddComponent<RectTransform>();
        if (!rect) {
            return;
        }
    }
    float screenWidth = static_cast<float>(Screen::width());
    float screenHeight = static_cast<float>(Screen::height());
    float scale = scaleFactor();
    Vector3 centre{screenWidth / 2, screenHeight / 2, 0};
    float worldScale = scale;
    if (_renderMode == RenderMode::ScreenSpaceCamera) {
        if (auto camera = worldCamera()) {
            // With orthographic size 5 and a screen 1080 pixels high, one pixel is 10 / 1080 world
            // units. At scale 2 the rectangle is 540 high, and 540 * 2 * 10 / 1080 = 10 units, the
            // full height of the view.
            float unitsPerPixel = 2.0f * camera->orthographicSize() / screenHeight;
            worldScale = scale * unitsPerPixel;
            Vector3 eye = camera->transform().position();
            centre = {eye.x, eye.y, eye.z + _planeDistance};
        }
    }
    Transform& t = transform();
    t.SetRotation(Quaternion::identity());
    t.SetLocalScale({worldScale, worldScale, worldScale});
    t.SetPosition(centre);
    rect->SetAnchorMin(Vector2::zero());
    rect->SetAnchorMax(Vector2::zero());
    rect->SetPivot({0.5f, 0.5f});
    // Divided by the scale that the transform multiplies back in: 1920 x 1080 at scale 2 gives 960
    // x 540, which still covers the screen.
    rect->SetSizeDelta({screenWidth / scale, screenHeight / scale});
}

void Canvas::AfterClone(const CloneMap& map) {
    Component::AfterClone(map);
    map.Remap(_worldCamera);
}

namespace Detail {

std::vector<std::weak_ptr<Canvas>>& EnabledCanvases() {
    static std::vector<std::weak_ptr<Canvas>> canvases;
    return canvases;
}

} // namespace Detail

void Canvas::OnEnable() {
    UpdateRootPlacement();
    auto& canvases = Detail::EnabledCanvases();
    std::erase_if(canvases, [](const std::weak_ptr<Canvas>& canvas) { return canvas.expired(); });
    const bool known =
        std::any_of(canvases.begin(), canvases.end(),
                    [this](const std::weak_ptr<Canvas>& canvas) { return canvas.lock().get() == this; });
    // Enabling again keeps the existing entry, so a canvas is listed once and holds its first
    // position.
    if (!known) {
        if (auto self = std::dynamic_pointer_cast<Canvas>(SharedFromThis())) {
            canvases.push_back(self);
        }
    }
}

void Canvas::ForceUpdateCanvases() {
    if (Scene* scene = Scene::TryGetActive()) {
        LayoutRebuilder::RebuildScene(*scene);
    }
}

} // namespace Platform::UI
