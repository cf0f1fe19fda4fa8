/*
 * Turns a scene into a painted bitmap. Prepare runs the layout, picks the camera, sets the maps to
 * device pixels and has Collect build the sorted draw list; Paint then fills the background and
 * hands the items, and after them the overlays, to the painter. Draw does both, while Redraw stops
 * after Prepare when the frame's digest matches the one it painted last. The overlay list points
 * into `units`, so it holds only until the next Collect.
 */
#include "Platform/Render/SceneDrawer.h"

#include "Platform/Console/Console.h"
#include "Platform/Render/CairoPainter.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/DrawGeometry.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/FrameSignature.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/ParticleSystemRenderer.h"
#include "Platform/Render/RowShares.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Render/SpriteMask.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Render/TextEngine.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <cairo.h>
#include <climits>
#include <utility>
#include <vector>

// Collecting what is drawn and in which order; CairoPainter paints it.

namespace Platform {

using namespace Draw;

namespace {

// One text engine for the process: loading the fonts is slow, and fontconfig and pango keep caches for the
// life of the process anyway. Made on first use, kept reachable.
TextEngine& SharedTextEngine() {
    // The static is a plain pointer, so no destructor runs at exit and the references held by
    // drawers stay good.
    static TextEngine* engine = new TextEngine();
    return *engine;
}

} // namespace

// Packs the position into a translation for the test below. Adding z to y lets a NaN or infinity
// in z show up as well, though the matrix has only two axes.
bool Draw::Unplaced::Skip(const Vector3& position, const Component& component) {
    return Skip(Matrix(1, 0, 0, 1, position.x, position.y + position.z), component);
}

// True means the component is to be left out of the frame. The warning comes once for an object as
// long as it lives, not once a frame.
bool Draw::Unplaced::Skip(const cairo_matrix_t& device, const Component& component) {
    if (IsFinite(device)) {
        return false;
    }
    const std::shared_ptr<ObjectLife>& life = component.gameObject().Life();
    // Dropping the dead entries first keeps the list from growing as objects come and go.
    std::erase_if(_reported, [](const std::weak_ptr<ObjectLife>& gone) { return gone.expired(); });
    // Neither ordered before the other means that both share one owner, hence are the same object.
    // This compares without locking the weak pointers, and several components of one object give
    // one warning.
    const bool known =
        std::any_of(_reported.begin(), _reported.end(), [&](const std::weak_ptr<ObjectLife>& seen) {
            return !seen.owner_before(life) && !life.owner_before(seen);
        });
    if (!known) {
        _reported.push_back(life);
        Console::LogWarning("\"" + component.gameObject().name() +
                                "\" is not drawn: its position, rotation or scale is not a finite number.",
                            &component.gameObject());
    }
    return true;
}

struct SceneDrawer::Impl {
    explicit Impl(int shares) : painter(text, shares) {}

    // Must stay declared before `painter`, which is constructed with it: members are initialised
    // in order of declaration.
    TextEngine& text = SharedTextEngine();
    CairoPainter painter;
    DrawList list;
    std::vector<Item>& items = list.items;
    std::vector<CanvasUnit>& units = list.units;
    std::vector<MaskShape>& masks = list.masks;
    cairo_matrix_t deviceFromScreen{};
    cairo_matrix_t deviceFromWorld{};
    Color background;
    // The picture Redraw painted last, what it showed, and whether the painter had its looks settled then.
    const void* redrawn = nullptr;
    int redrawnWidth = 0;
    int redrawnHeight = 0;
    FrameDigest redrawnDigest;
    bool redrawnSettled = false;

    // The first active camera with the main tag wins, else the first active one. Null when there
    // is none, which Prepare allows for.
    static const Camera* MainCamera(const std::vector<std::shared_ptr<Component>>& components) {
        const Camera* first = nullptr;
        for (const auto& component : components) {
            auto* camera = dynamic_cast<const Camera*>(component.get());
            if (!camera || !camera->isActiveAndEnabled()) {
                continue;
            }
            if (camera->CompareTag(Camera::MainCameraTag)) {
                return camera;
            }
            first = first ? first : camera;
        }
        return first;
    }

    // Finds or makes the unit of a canvas; `index` is that of the first graphic met on it and
    // later breaks ties. A canvas is an overlay unless its root is in ScreenSpaceCamera mode and
    // has a camera. The result is an index, not a reference, because adding a unit may move the
    // others.
    std::size_t UnitFor(const UI::Canvas* canvas, int index) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (units[i].canvas == canvas) {
                return i;
            }
        }
        CanvasUnit unit;
        unit.canvas = canvas;
        unit.index = index;
        const UI::Canvas* root = canvas->rootCanvas();
        auto camera = root->renderMode() == UI::RenderMode::ScreenSpaceCamera ? root->worldCamera() : nullptr;
        unit.overlay = camera == nullptr;
        unit.device = camera ? Then(ScreenFromWorld(*camera), deviceFromScreen) : deviceFromScreen;
        units.push_back(std::move(unit));
        return units.size() - 1;
    }

    // The sorting value of a layer id, from the list taken once per frame (the list is copied under a lock).
    std::vector<SortingLayer> layers;
    // An id that is not in the list counts as value 0.
    int LayerValue(int id) const {
        for (const auto& layer : layers) {
            if (layer.id() == id) {
                return layer.value();
            }
        }
        return 0;
    }

    // Rebuilds the list from nothing. The first cast that succeeds decides how a component is
    // treated, and only those that match none of the kinds reach the clips.
    void Collect(const std::vector<std::shared_ptr<Component>>& components) {
        layers = SortingLayer::layers();
        items.clear();
        masks.clear();
        list.clips.Clear();
        for (auto& unit : units) {
            unit.graphics.clear();
        }
        units.clear();
        int index = 0;
        for (const auto& shared : components) {
            Component* component = shared.get();
            // Counted before the active check, so switching one component off does not renumber
            // the rest.
            ++index;
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(component)) {
                const Vector3 at = sprite->transform().position();
                if (list.unplaced.Skip(at, *sprite)) {
                    continue; // a NaN distance would break the sort's order
                }
                items.push_back({ItemKind::Sprite, LayerValue(sprite->sortingLayerID()),
                                 sprite->sortingOrder(), at.z, index, sprite});
            } else if (auto* label = dynamic_cast<TextLabel*>(component)) {
                const Vector3 at = label->transform().position();
                if (list.unplaced.Skip(at, *label)) {
                    continue;
                }
                items.push_back({ItemKind::Label, LayerValue(label->sortingLayerID()), label->sortingOrder(),
                                 at.z, index, label});
            } else if (auto* particles = dynamic_cast<ParticleSystem*>(component)) {
                // The count is tested first, so an emitter without particles gives no warning
                // about its position.
                if (particles->particleCount() == 0 ||
                    list.unplaced.Skip(particles->transform().position(), *particles)) {
                    continue;
                }
                auto renderer = particles->GetComponent<ParticleSystemRenderer>();
                // Without an active renderer on the same object, the particles go to FrontLayer
                // with order 0.
                bool own = renderer && renderer->isActiveAndEnabled();
                items.push_back({ItemKind::Particles,
                                 own ? LayerValue(renderer->sortingLayerID()) : FrontLayer,
                                 own ? renderer->sortingOrder() : 0, particles->transform().position().z,
                                 index, particles});
            } else if (auto* mask = dynamic_cast<SpriteMask*>(component)) {
                cairo_matrix_t device = Then(WorldFromLocal(mask->transform()), deviceFromWorld);
                // The radius is scaled into the tested matrix, so a radius that is not finite is
                // caught along with a bad transform.
                float r = mask->radius();
                if (list.unplaced.Skip(Then(Matrix(r, 0, 0, r, 0, 0), device), *mask)) {
                    continue;
                }
                // Without a custom range the mask spans every layer value. With one, the two
                // layers may come in either order, so they are swapped until low is not above
                // high.
                int low = INT_MIN, high = INT_MAX;
                if (mask->isCustomRangeActive()) {
                    low = LayerValue(mask->backSortingLayerID());
                    high = LayerValue(mask->frontSortingLayerID());
                    if (low > high) {
                        std::swap(low, high);
                    }
                }
                masks.push_back({mask, device, DeviceBox(device, Rect(-r, -r, 2 * r, 2 * r)), low, high});
            } else if (auto* graphic = dynamic_cast<UI::Graphic*>(component)) {
                const UI::Canvas* canvas = graphic->canvas();
                if (!canvas) {
                    continue;
                }
                // Graphics gather under the canvas that sorts them and keep the order of the
                // components within it.
                std::size_t unit = UnitFor(canvas->sortingCanvas(), index);
                units[unit].graphics.push_back(graphic);
            } else {
                list.clips.Consider(*component);
            }
        }
        // Canvases seen through a camera take their place among the sprites by layer, order and
        // depth; overlays are left to SortOverlays. The item carries the unit's position in
        // `units`, which stays put until the next Collect.
        for (std::size_t i = 0; i < units.size(); ++i) {
            const auto& unit = units[i];
            if (!unit.overlay &&
                !list.unplaced.Skip(unit.canvas->rootCanvas()->transform().position(), *unit.canvas)) {
                items.push_back(
                    {ItemKind::Canvas, unit.canvas->sortingLayerValue(), unit.canvas->sortingOrder(),
                     unit.canvas->rootCanvas()->transform().position().z, unit.index, nullptr, i});
            }
        }
        // What comes first is painted first and may be covered by what follows. Within one layer
        // and order, z = 5 comes before z = 1, and equal depths fall back to component order.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) {
                return a.layer < b.layer;
            }
            if (a.order != b.order) {
                return a.order < b.order;
            }
            if (a.z != b.z) {
                return a.z > b.z; // farther from the camera first
            }
            return a.index < b.index;
        });
    }

    // The layout pass, the camera and the frame's list, sorted.
    void Prepare(Scene& scene, const Bitmap& target);
    // Needs a Prepare for a bitmap of the same size, since the device maps are built from its
    // width and height.
    void Paint(Bitmap& target);

    // Must follow Collect: it stores pointers to the units, which would dangle if `units` grew
    // afterwards. Depth plays no part here, unlike in the items' order.
    void SortOverlays() {
        list.overlays.clear();
        for (const auto& unit : units) {
            if (unit.overlay) {
                list.overlays.push_back(&unit);
            }
        }
        std::stable_sort(list.overlays.begin(), list.overlays.end(),
                         [](const CanvasUnit* a, const CanvasUnit* b) {
                             int la = a->canvas->sortingLayerValue(), lb = b->canvas->sortingLayerValue();
                             if (la != lb) {
                                 return la < lb;
                             }
                             if (a->canvas->sortingOrder() != b->canvas->sortingOrder()) {
                                 return a->canvas->sortingOrder() < b->canvas->sortingOrder();
                             }
                             return a->index < b->index;
                         });
    }
};

namespace {
// The drawer that installed the text measurer last.
SceneDrawer* g_measuring = nullptr;
} // namespace

SceneDrawer::SceneDrawer() : SceneDrawer(Draw::RowShares::DefaultShares()) {}

// Layout measures text with the same engine that the painter was given. The lambda captures the
// engine, not the drawer, and the engine is never destroyed.
SceneDrawer::SceneDrawer(int shares) : _impl(std::make_unique<Impl>(shares)) {
    TextEngine* engine = &_impl->text;
    UI::Text::SetMeasurer([engine](const std::vector<UI::TextRun>& runs, float fontSize) {
        return engine->Measure(runs, fontSize);
    });
    g_measuring = this;
}

SceneDrawer::~SceneDrawer() {
    // Only the latest drawer removes the measurer; an older one that goes first leaves the newer
    // one's in place.
    if (g_measuring == this) {
        UI::Text::ResetMeasurer();
        g_measuring = nullptr;
    }
}

void SceneDrawer::Impl::Prepare(Scene& scene, const Bitmap& target) {
    // Layout comes first because Collect reads the positions it sets.
    UI::LayoutRebuilder::RebuildScene(scene);
    auto components = scene.FindObjectsOfType<Component>();
    const Camera* camera = MainCamera(components);
    deviceFromScreen = DeviceFromScreen(target.width(), target.height());
    // With no camera, world coordinates are taken as screen coordinates and the background is
    // black.
    deviceFromWorld = camera ? Then(ScreenFromWorld(*camera), deviceFromScreen) : deviceFromScreen;
    background = camera ? camera->backgroundColor().WithAlpha(1) : Color::black();
    Collect(components);
    SortOverlays();
}

void SceneDrawer::Impl::Paint(Bitmap& target) {
    // The surface draws straight into the bitmap's memory and does not own it, so the bitmap must
    // outlive it.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.data()), CAIRO_FORMAT_ARGB32, target.width(), target.height(),
        target.stride());
    cairo_t* cr = cairo_create(surface);
    // SOURCE replaces whatever the bitmap held, where OVER would blend with it; the items after it
    // need OVER again.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColor(cr, background);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    painter.Begin(cr, deviceFromWorld, list);
    for (const Item& item : items) {
        painter.Paint(item);
    }
    for (const CanvasUnit* unit : list.overlays) {
        painter.Paint(*unit);
    }
    painter.End();

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

void SceneDrawer::Draw(Scene& scene, Bitmap& target) {
    if (target.empty()) {
        return;
    }
    _impl->Prepare(scene, target);
    _impl->Paint(target);
}

// Returns whether the bitmap was painted. Prepare runs even when nothing changed, because the
// digest is made from the collected list.
bool SceneDrawer::Redraw(Scene& scene, Bitmap& target) {
    if (target.empty()) {
        return false;
    }
    Impl& impl = *_impl;
    impl.Prepare(scene, target);
    const FrameDigest digest =
        DigestOf(impl.list, target.width(), target.height(), impl.background, impl.deviceFromWorld);
    // Painting is skipped only for the same memory at the same size, with an equal digest and a
    // painter that had settled; until it has, even an unchanged scene is painted again. The stored
    // pointer is only compared, never read through.
    if (impl.redrawn == target.data() && impl.redrawnWidth == target.width() &&
        impl.redrawnHeight == target.height() && impl.redrawnSettled && digest.Matches(impl.redrawnDigest)) {
        return false;
    }
    impl.Paint(target);
    impl.redrawn = target.data();
    impl.redrawnWidth = target.width();
    impl.redrawnHeight = target.height();
    impl.redrawnDigest = digest;
    // Asked after Paint, so that the answer is about the frame just painted.
    impl.redrawnSettled = impl.painter.settled();
    return true;
}

std::size_t SceneDrawer::keptPictureBytes() const {
    return _impl->painter.keptBytes();
}

// Goes through the other Draw, so a size that makes an empty bitmap returns it unpainted.
Bitmap SceneDrawer::Draw(Scene& scene, int width, int height) {
    Bitmap target(width, height);
    Draw(scene, target);
    return target;
}

} // namespace Platform
