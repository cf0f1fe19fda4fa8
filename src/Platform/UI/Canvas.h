#pragma once

#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class Camera;
class Scene;
} // namespace Platform

namespace Platform::UI {

class RectTransform;

enum class RenderMode {
    // The canvas's world space is the screen in pixels.
    ScreenSpaceOverlay = 0,
    // The canvas lies `planeDistance` in front of its camera and covers its view; without a camera it
    // falls back to the overlay placement, as in the engine.
    ScreenSpaceCamera = 1,
};

// The root of a UI tree: the canvas nearest the top (no enabled canvas above it) owns the screen. Its
// RectTransform is driven to the screen's size divided by the scale factor, centred, and scaled by the scale
// factor (times the camera's world units per pixel in camera mode). A canvas below another one sorts
// with it unless it overrides sorting.
//
// Owned by its scene object; main thread only. The canvas keeps only a weak reference to its camera.
class Canvas : public Cloneable<Canvas> {
public:
    Canvas() = default;

    RenderMode renderMode() const noexcept { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    std::shared_ptr<Camera> worldCamera() const { return _worldCamera.lock(); }
    void SetWorldCamera(const std::shared_ptr<Camera>& camera);
    float planeDistance() const noexcept { return _planeDistance; }
    void SetPlaneDistance(float distance);

    int sortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }
    int sortingLayerID() const noexcept { return _sortingLayerID; }
    void SetSortingLayerID(int id) noexcept { _sortingLayerID = id; }
    std::string sortingLayerName() const;
    // An unknown name selects the default layer, as the engine does.
    void SetSortingLayerName(std::string_view name);
    bool overrideSorting() const noexcept { return _overrideSorting; }
    void SetOverrideSorting(bool value) noexcept { _overrideSorting = value; }

    // The scale applied to the UI: the canvas scaler's on the same object when one is enabled, else the one
    // set here (1 by default). Nested canvases report their root's.
    float scaleFactor() const;
    void SetScaleFactor(float value);

    bool isRootCanvas() const;
    // The top-most enabled canvas of this tree (this one when it is the root).
    Canvas* rootCanvas() const;
    // The canvas whose sorting this one draws with: itself when it is a root or overrides sorting.
    const Canvas* sortingCanvas() const;
    // The sorting layer's value, then the order: larger pairs draw over smaller ones.
    int sortingLayerValue() const;

    // Where a screen point (pixels) lies in this canvas's world space, on the canvas plane.
    Vector3 ScreenToWorld(Vector2 screen) const;

    // Places a root canvas's rectangle over the screen. Nested canvases ignore it.
    void UpdateRootPlacement();

    // The layout pass of every root canvas of the active scene (see LayoutRebuilder).
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    // A camera inside the copied tree is the copy's.
    void AfterClone(const CloneMap& map) override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    std::weak_ptr<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    int _sortingLayerID = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
};

} // namespace Platform::UI
