#pragma once

// Internal to the cairo painter: its state across frames (the compositor, the sprite pictures read from
// files, the kept pictures of reusable art and the cut-out discs), the operations its sources share, and
// the vector canvas handed to the art. The frame's steps are split by what they paint: CairoPainter.cpp
// begins and ends the frame and sends each item on; CairoKeptPictures.cpp keeps, sweeps and composites the
// pictures of reusable art; CairoSpritePaint.cpp paints sprites, world texts and particles;
// CairoCanvasPaint.cpp paints the canvases' images and texts. Main thread only.

#include "Platform/Render/CairoPainter.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/PictureCompositor.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Render/SpritePictures.h"
#include "Platform/Render/TextEngine.h"
#include "Platform/UI/RectMask2D.h"

#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {
class Material;
class ParticleSystem;
class SpriteRenderer;
class TextLabel;
namespace UI {
class Gradient;
class Graphic;
class Image;
} // namespace UI
} // namespace Platform

namespace Platform::Draw {

// The art's vector canvas over a cairo context, in the matrix set when it is made.
class ArtCanvas final : public Painter {
public:
    ArtCanvas(cairo_t* cr, TextEngine& text) : _cr(cr), _text(text) {}

    void Save() override { cairo_save(_cr); }
    void Restore() override { cairo_restore(_cr); }
    void Translate(Vector2 offset) override { cairo_translate(_cr, offset.x, offset.y); }
    void Rotate(float degrees) override { cairo_rotate(_cr, Radians(degrees)); }
    void Scale(Vector2 factors) override {
        if (factors.x != 0 && factors.y != 0) {
            cairo_scale(_cr, factors.x, factors.y);
        }
    }
    void NewPath() override { cairo_new_path(_cr); }
    void MoveTo(Vector2 p) override { cairo_move_to(_cr, p.x, p.y); }
    void LineTo(Vector2 p) override { cairo_line_to(_cr, p.x, p.y); }
    void ClosePath() override { cairo_close_path(_cr); }
    void AddRectangle(Rect area) override { cairo_rectangle(_cr, area.x, area.y, area.width, area.height); }
    void AddRoundedRectangle(Rect area, float radius) override { RoundedRectangle(_cr, area, radius); }
    void AddCircle(Vector2 centre, float radius) override {
        cairo_new_sub_path(_cr);
        cairo_arc(_cr, centre.x, centre.y, std::max(0.0f, radius), 0, 2 * Pi);
        cairo_close_path(_cr);
    }
    void AddArc(Vector2 centre, float radius, float fromDegrees, float toDegrees) override {
        if (toDegrees >= fromDegrees) {
            cairo_arc(_cr, centre.x, centre.y, radius, Radians(fromDegrees), Radians(toDegrees));
        } else {
            cairo_arc_negative(_cr, centre.x, centre.y, radius, Radians(fromDegrees), Radians(toDegrees));
        }
    }
    void Fill(Color color, bool evenOdd) override {
        SetColor(_cr, color);
        FillWithSource(evenOdd);
    }
    void FillLinear(Vector2 from, Color fromColor, Vector2 to, Color toColor, bool evenOdd) override {
        cairo_pattern_t* pattern = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
        AddStop(pattern, 0, fromColor);
        AddStop(pattern, 1, toColor);
        cairo_set_source(_cr, pattern);
        cairo_pattern_destroy(pattern);
        FillWithSource(evenOdd);
    }
    void FillRadial(Vector2 centre, float radius, Color innerColor, Color outerColor, bool evenOdd) override {
        cairo_pattern_t* pattern =
            cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, std::max(1e-4f, radius));
        AddStop(pattern, 0, innerColor);
        AddStop(pattern, 1, outerColor);
        cairo_set_source(_cr, pattern);
        cairo_pattern_destroy(pattern);
        FillWithSource(evenOdd);
    }
    void Stroke(Color color, float width) override {
        SetColor(_cr, color);
        cairo_set_line_width(_cr, width);
        cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(_cr);
    }
    void Clip(bool evenOdd) override {
        cairo_set_fill_rule(_cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_clip(_cr);
    }
    void DrawText(std::string_view text, Vector2 anchor, const TextStyle& style) override {
        _text.DrawLine(_cr, text, anchor, style);
    }

private:
    void FillWithSource(bool evenOdd) {
        cairo_set_fill_rule(_cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(_cr);
    }

    cairo_t* _cr;
    TextEngine& _text;
};

struct CairoPainter::Impl {
    Impl(TextEngine& engine, int shareCount) : text(engine), compositor(shareCount) {}

    TextEngine& text;
    // Kept pictures laid since cairo last drew into the target.
    PictureCompositor compositor;
    // Pictures of sprites by asset key.
    SpritePictures pictures;
    const std::vector<MaskShape>* masks = nullptr;
    const std::vector<CanvasUnit>* units = nullptr;
    const UI::ClipAreas* clips = nullptr;
    Unplaced* unplaced = nullptr;
    std::vector<const MaskShape*> cutting;
    // A picture kept for copying, trimmed to its painted pixels; the local origin lies at pixel
    // (originX, originY) of it.
    struct Reused {
        cairo_surface_t* surface = nullptr;
        int originX = 0;
        int originY = 0;
        std::uint64_t lastUsed = 0;
        std::size_t bytes = 0;
    };
    // What the kept pictures weigh; past the budget they are all dropped.
    std::size_t reusedBytes = 0;
    static constexpr std::size_t ReusedBudget = 64u << 20;
    std::uint64_t frame = 0; // frames drawn, for the sweep
    // Whether this frame made or dropped kept pictures: the next frame may then draw some looks otherwise.
    bool keptChanged = false;
    // Pictures of reusable art by what decides them, and cut-out discs by their radius in quarter pixels.
    std::unordered_map<std::string, Reused> reused;
    std::unordered_map<int, Reused> discs;
    // The looks asked for but not kept, this frame and (sorted) the frame before: a look asked for in two
    // frames running is kept, so one that changes every frame (an element growing) is drawn directly instead
    // of filling the store.
    std::vector<std::size_t> askedNow;
    std::vector<std::size_t> askedBefore;
    // The masks cutting the reused picture: those reaching into what the art may paint.
    std::vector<const MaskShape*> cuts;
    std::string key; // reused between lookups
    cairo_matrix_t deviceFromWorld{};
    cairo_t* cr = nullptr;

    ~Impl() {
        Forget(reused);
        Forget(discs);
    }

    template <class Map>
    static void Forget(Map& map) {
        for (auto& [name, entry] : map) {
            if (entry.surface) {
                cairo_surface_destroy(entry.surface);
            }
        }
        map.clear();
    }

    bool Queue(cairo_surface_t* picture, const cairo_matrix_t& targetFromPicture);

    void Settle() { compositor.Settle(cr); }

    // Copies a picture whose origin belongs at the device point, on whole pixels.
    void Blit(const Reused& picture, double x, double y);

    // The part of a freshly painted picture that holds paint (compositing cost follows the pixels copied,
    // transparent or not); its origin was at the picture's centre. An empty picture keeps one pixel.
    static Reused Trimmed(cairo_surface_t* painted);

    static int Quantized(double value, double steps) { return static_cast<int>(std::lround(value * steps)); }
    static double Step(double scale) { return Quantized(scale, 64) / 64.0; }

    // The kept picture of the art under `linear` (device pixels per local unit), with the cut-outs placed by
    // `pictureFromDevice`; made when asked for in the frame before, else null. A picture whose art declined
    // has no surface.
    const Reused* Kept(const SpriteArt::Entry& art, const SpriteArtItem& item, const cairo_matrix_t& linear,
                       const cairo_matrix_t& pictureFromDevice, const cairo_matrix_t& device);

    // A picture drawn with `deviceFromPicture` (its origin's place included): on whole pixels while that is
    // no turn and no scale, else resampled.
    void Composite(const Reused& picture, const cairo_matrix_t& deviceFromPicture);

    // Reusable art rasterised once per look and scale (with the cut-outs of the masks on it), then
    // composited: vector fills cost cairo tens of microseconds each, a copy of a small picture a few. An
    // element at rest at an angle gets its own picture at that angle, copied on whole pixels; one that turns
    // or falls is its upright picture turned and moved by its matrix, so its cost follows its pixels. A
    // ring's one upright picture serves every angle. False when the art declined or no picture is kept yet.
    bool DrawReused(const SpriteArt::Entry& art, const SpriteArtItem& item, const cairo_matrix_t& device);

    // The cutting masks whose discs reach the part of the sprite its reusable art paints in.
    void SelectCuts(Vector2 size, const cairo_matrix_t& localFromDevice, const cairo_matrix_t& device);

    static double DiscRadius(const MaskShape& shape);

    // Drops the pictures no frame has asked for lately (elements gone, or met only while moving).
    void Sweep();

    static std::uint8_t Byte(float channel);

    // A disc of that radius in device pixels, to cut with.
    const Reused& Disc(double radius);

    cairo_surface_t* Picture(const std::string& key) { return pictures.Find(key); }

    // The picture stretched over the area (local units, y up), multiplied by the colour.
    // `multiply`, when given, is laid over the drawn picture where the picture is (a gradient).
    void DrawPicture(cairo_surface_t* picture, Rect area, Color color, cairo_pattern_t* multiply = nullptr);

    // The sprite in its local units (the matrix set): its art drawn directly, else its picture, else a panel.
    void DrawSpriteBody(const SpriteRenderer& sprite, const SpriteArt::Entry* art, const Component* owner,
                        Color color);

    void DrawSprite(const SpriteRenderer& sprite, int layer);

    void DrawLabel(const TextLabel& label);

    // Each particle a soft dot where the emitter puts it (drifting out from the centre until placed),
    // shrinking and fading over its life, tinted by its start colour; or, when the renderer names a
    // sprite, that picture at full size, faded only by its start colour.
    void DrawParticles(const ParticleSystem& particles);

    // The gradient over the area in local units: `color` times color1 at the start edge, times color2 at
    // the end edge.
    static cairo_pattern_t* GradientPattern(const UI::Gradient& gradient, Rect area, Color color);

    // The ray material: `_rayAmount` bright wedges around the centre of the area, turned by `_speed` radians
    // a second of game time, in the image's colour, fading outwards by `_falloff` and at `_intensity`.
    void DrawSunburst(const Material& material, Rect area, Color color);

    void DrawImage(const UI::Image& image, Rect area);

    void DrawCanvas(const CanvasUnit& unit);

    // Narrows the clip to every masking rectangle above the graphic (a scrolled list's viewport); true when
    // it saved the context for that.
    bool ClipToAreasAbove(const UI::Graphic& graphic, const cairo_matrix_t& canvasDevice);

    void DrawItem(const Item& item);
};

} // namespace Platform::Draw
