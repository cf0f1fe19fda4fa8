#pragma once

// Internal to the scene drawer: what one frame draws, collected and sorted by the scene drawer and painted by
// the cairo painter. Rebuilt every frame; the pointers are valid for that frame only. Main thread only.

#include <cairo.h>
#include <climits>
#include <cstddef>
#include <memory>
#include <vector>

#include "Platform/Render/DrawGeometry.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/UI/RectMask2D.h"

namespace Platform {
class Component;
class SpriteMask;
namespace UI {
class Canvas;
class Graphic;
} // namespace UI
} // namespace Platform

namespace Platform::Draw {

enum class ItemKind { Sprite, Label, Particles, Canvas };

struct MaskShape {
    const SpriteMask* mask;
    cairo_matrix_t device;
    Box box;
    // The sorting values it cuts, both included.
    int low;
    int high;
};

struct CanvasUnit {
    const UI::Canvas* canvas = nullptr;
    std::vector<UI::Graphic*> graphics;
    cairo_matrix_t device{};
    bool overlay = true;
    int index = 0;
};

struct Item {
    ItemKind kind;
    int layer;
    int order;
    float z;
    int index;
    Component* component; // the renderer, label or particle system
    std::size_t unit = 0; // a canvas item's unit
};

// Particle systems without a renderer of their own show in front of the world.
constexpr int FrontLayer = INT_MAX;

// Objects whose transform is not finite (NaN or infinite data): left out of the picture, each logged the
// first time only, not every frame.
class Unplaced {
public:
    // True when the matrix is not finite.
    bool Skip(const cairo_matrix_t& device, const Component& component);
    bool Skip(const Vector3& position, const Component& component);

private:
    std::vector<std::weak_ptr<ObjectLife>> _reported;
};

struct DrawList {
    // The world's renderers and the camera canvases, in drawing order.
    std::vector<Item> items;
    std::vector<CanvasUnit> units;
    std::vector<MaskShape> masks;
    // The overlay canvases, in drawing order after the items.
    std::vector<const CanvasUnit*> overlays;
    // The rectangles that clip the UI below them (masks, scroll views' viewports).
    UI::ClipAreas clips;
    // Kept across frames.
    Unplaced unplaced;
};

} // namespace Platform::Draw
