#include "Platform/Render/CairoPainter.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/ParticleSystemRenderer.h"
#include "Platform/Render/PictureCompositor.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Render/SpriteMask.h"
#include "Platform/Render/SpritePictures.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Render/TextEngine.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// [SECTION] the cairo canvas handed to the art
// [SECTION] pictures kept for copying: reusable art and cut-out discs
// [SECTION] drawing sprites, masks, labels, particles
// [SECTION] drawing the canvases

namespace Platform::Draw {

namespace {

// The look a named material gives a colour: the board's disabled, highlighted and lightning plates.
Color LookOf(const std::shared_ptr<Material>& material, Color c) {
    if (!material) {
        return c;
    }
    const std::string& name = material->name();
    auto mix = [&](Color target, float t) {
        return Color(c.r + (target.r - c.r) * t, c.g + (target.g - c.g) * t, c.b + (target.b - c.b) * t, c.a);
    };
    if (name.find("Disabled") != std::string::npos) {
        float grey = c.grayscale() * 0.6f;
        return mix({grey, grey, grey, c.a}, 0.8f);
    }
    if (name.find("Highlight") != std::string::npos) {
        return mix(Color::white(), 0.35f);
    }
    if (name.find("Lightning") != std::string::npos) {
        return mix({0.75f, 0.9f, 1.0f, c.a}, 0.65f);
    }
    return c;
}

// ---- [SECTION] the cairo canvas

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

} // namespace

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

    // ---- [SECTION] pictures kept for copying

    bool Queue(cairo_surface_t* picture, const cairo_matrix_t& targetFromPicture) {
        return compositor.Queue(cr, picture, targetFromPicture);
    }

    void Settle() { compositor.Settle(cr); }

    // Copies a picture whose origin belongs at the device point, on whole pixels.
    void Blit(const Reused& picture, double x, double y) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, picture.surface, std::round(x) - picture.originX,
                                 std::round(y) - picture.originY);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // The part of a freshly painted picture that holds paint (compositing cost follows the pixels copied,
    // transparent or not); its origin was at the picture's centre. An empty picture keeps one pixel.
    static Reused Trimmed(cairo_surface_t* painted) {
        cairo_surface_flush(painted);
        const int width = cairo_image_surface_get_width(painted);
        const int height = cairo_image_surface_get_height(painted);
        const int stride = cairo_image_surface_get_stride(painted);
        const unsigned char* data = cairo_image_surface_get_data(painted);
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                if (row[x] >> 24) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) {
            x0 = y0 = x1 = y1 = 0;
        }
        Reused picture;
        // A clear pixel around the paint, so that a turned copy fades out at its edges.
        x0 -= 1;
        y0 -= 1;
        picture.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0 + 2, y1 - y0 + 2);
        cairo_t* copy = cairo_create(picture.surface);
        cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(copy, painted, -x0, -y0);
        cairo_paint(copy);
        cairo_destroy(copy);
        cairo_surface_flush(picture.surface);
        picture.originX = width / 2 - x0;
        picture.originY = height / 2 - y0;
        return picture;
    }

    static int Quantized(double value, double steps) { return static_cast<int>(std::lround(value * steps)); }
    static double Step(double scale) { return Quantized(scale, 64) / 64.0; }

    // The kept picture of the art under `linear` (device pixels per local unit), with the cut-outs placed by
    // `pictureFromDevice`; made when asked for in the frame before, else null. A picture whose art declined
    // has no surface.
    const Reused* Kept(const SpriteArt::Entry& art, const SpriteArtItem& item, const cairo_matrix_t& linear,
                       const cairo_matrix_t& pictureFromDevice, const cairo_matrix_t& device) {
        const Vector2 size = item.renderer.size();
        key.clear();
        auto add = [this](const auto& field) {
            key.append(reinterpret_cast<const char*>(&field), sizeof(field));
        };
        add(&art);
        add(art.variant ? art.variant(item) : std::uint64_t{0});
        add(size.x);
        add(size.y);
        for (float channel : {item.color.r, item.color.g, item.color.b, item.color.a}) {
            add(Byte(channel));
        }
        for (double entry : {linear.xx, linear.yx, linear.xy, linear.yy}) {
            add(Quantized(entry, 64));
        }
        for (const MaskShape* shape : cuts) {
            double dx = shape->device.x0 - device.x0, dy = shape->device.y0 - device.y0;
            cairo_matrix_transform_distance(&pictureFromDevice, &dx, &dy);
            add(Quantized(dx, 4));
            add(Quantized(dy, 4));
            add(Quantized(DiscRadius(*shape), 4));
        }
        key += item.renderer.sprite();
        auto found = reused.find(key);
        if (found != reused.end()) {
            found->second.lastUsed = frame;
            return &found->second;
        }
        const std::size_t hash = std::hash<std::string>{}(key);
        if (!std::binary_search(askedBefore.begin(), askedBefore.end(), hash)) {
            askedNow.push_back(hash);
            return nullptr;
        }
        if (reusedBytes >= ReusedBudget) {
            Settle();
            Forget(reused); // only a pathological run gets here: the sweep keeps a board's looks
            reusedBytes = 0;
            return nullptr;
        }
        Box reach = DeviceBox(
            linear, Rect(-(std::abs(size.x) * 0.8f + 0.1f), -(std::abs(size.y) * 0.8f + 0.1f),
                         2 * (std::abs(size.x) * 0.8f + 0.1f), 2 * (std::abs(size.y) * 0.8f + 0.1f)));
        // Even sizes, so the origin falls on a pixel corner.
        const int width = 2 * static_cast<int>(std::ceil(std::max(-reach.x0, reach.x1))) + 2;
        const int height = 2 * static_cast<int>(std::ceil(std::max(-reach.y0, reach.y1))) + 2;
        cairo_surface_t* painted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* own = cairo_create(painted);
        cairo_translate(own, width / 2.0, height / 2.0);
        cairo_transform(own, &linear);
        ArtCanvas painter(own, text);
        bool drew = art.drawer(painter, item);
        if (drew && !cuts.empty()) {
            cairo_identity_matrix(own);
            cairo_set_operator(own, CAIRO_OPERATOR_DEST_OUT);
            cairo_new_path(own);
            for (const MaskShape* shape : cuts) {
                double dx = shape->device.x0 - device.x0, dy = shape->device.y0 - device.y0;
                cairo_matrix_transform_distance(&pictureFromDevice, &dx, &dy);
                cairo_new_sub_path(own);
                cairo_arc(own, width / 2.0 + dx, height / 2.0 + dy, DiscRadius(*shape), 0, 2 * Pi);
            }
            cairo_set_source_rgba(own, 0, 0, 0, 1);
            cairo_fill(own);
        }
        cairo_destroy(own);
        Reused picture = drew ? Trimmed(painted) : Reused{};
        cairo_surface_destroy(painted);
        if (picture.surface) {
            picture.bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(picture.surface)) *
                            static_cast<std::size_t>(cairo_image_surface_get_height(picture.surface));
            reusedBytes += picture.bytes;
        }
        picture.lastUsed = frame;
        return &reused.emplace(key, picture).first->second;
    }

    // A picture drawn with `deviceFromPicture` (its origin's place included): on whole pixels while that is
    // no turn and no scale, else resampled.
    void Composite(const Reused& picture, const cairo_matrix_t& deviceFromPicture) {
        constexpr double Still = 1e-3;
        const cairo_matrix_t& m = deviceFromPicture;
        if (std::abs(m.xx - 1) < Still && std::abs(m.yy - 1) < Still && std::abs(m.xy) < Still &&
            std::abs(m.yx) < Still) {
            const cairo_matrix_t moved =
                Matrix(1, 0, 0, 1, std::round(m.x0) - picture.originX, std::round(m.y0) - picture.originY);
            if (!Queue(picture.surface, moved)) {
                Settle();
                Blit(picture, m.x0, m.y0);
            }
            return;
        }
        // The picture's own pixels from its top left corner, not from its origin.
        const cairo_matrix_t fromCorner =
            Then(Matrix(1, 0, 0, 1, -picture.originX, -picture.originY), deviceFromPicture);
        if (Queue(picture.surface, fromCorner)) {
            return;
        }
        Settle();
        cairo_save(cr);
        cairo_set_matrix(cr, &m);
        cairo_set_source_surface(cr, picture.surface, -picture.originX, -picture.originY);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // Reusable art rasterised once per look and scale (with the cut-outs of the masks on it), then
    // composited: vector fills cost cairo tens of microseconds each, a copy of a small picture a few. An
    // element at rest at an angle gets its own picture at that angle, copied on whole pixels; one that turns
    // or falls is its upright picture turned and moved by its matrix, so its cost follows its pixels. A
    // ring's one upright picture serves every angle. False when the art declined or no picture is kept yet.
    bool DrawReused(const SpriteArt::Entry& art, const SpriteArtItem& item, const cairo_matrix_t& device) {
        const double sx = std::hypot(device.xx, device.yx);
        const double sy = std::hypot(device.xy, device.yy);
        cairo_matrix_t localFromDevice = Matrix(device.xx, device.yx, device.xy, device.yy, 0, 0);
        if (!(Step(sx) > 0 && Step(sy) > 0) ||
            cairo_matrix_invert(&localFromDevice) != CAIRO_STATUS_SUCCESS) {
            return false;
        }
        SelectCuts(item.renderer.size(), localFromDevice, device);
        // Upright at the device's scale, on the key's steps, so that the picture follows from its key.
        const cairo_matrix_t upright = Matrix(Step(sx), 0, 0, -Step(sy), 0, 0);
        const cairo_matrix_t same = Matrix(1, 0, 0, 1, 0, 0);
        const cairo_matrix_t placed = Matrix(1, 0, 0, 1, device.x0, device.y0);
        const Reused* picture = nullptr;
        cairo_matrix_t deviceFromPicture = placed;
        if (art.reuse.rotationInvariant) {
            picture = Kept(art, item, upright, same, device);
        } else {
            const cairo_matrix_t linear = Matrix(device.xx, device.yx, device.xy, device.yy, 0, 0);
            picture = Kept(art, item, linear, same, device);
            if (!picture) {
                picture = Kept(art, item, upright, Then(localFromDevice, upright), device);
                cairo_matrix_t pictureFromUpright = Matrix(1 / upright.xx, 0, 0, 1 / upright.yy, 0, 0);
                deviceFromPicture = Then(Then(pictureFromUpright, linear), placed);
            }
        }
        if (!picture || !picture->surface) {
            return false;
        }
        Composite(*picture, deviceFromPicture);
        return true;
    }

    // The cutting masks whose discs reach the part of the sprite its reusable art paints in.
    void SelectCuts(Vector2 size, const cairo_matrix_t& localFromDevice, const cairo_matrix_t& device) {
        cuts.clear();
        const double reachX = std::abs(size.x) * 0.8 + 0.1, reachY = std::abs(size.y) * 0.8 + 0.1;
        const double unitsPerPixel = std::sqrt(
            std::abs(localFromDevice.xx * localFromDevice.yy - localFromDevice.xy * localFromDevice.yx));
        for (const MaskShape* shape : cutting) {
            double dx = shape->device.x0 - device.x0, dy = shape->device.y0 - device.y0;
            cairo_matrix_transform_distance(&localFromDevice, &dx, &dy);
            const double r = DiscRadius(*shape) * unitsPerPixel;
            if (std::abs(dx) < reachX + r && std::abs(dy) < reachY + r) {
                cuts.push_back(shape);
            }
        }
    }

    static double DiscRadius(const MaskShape& shape) {
        const cairo_matrix_t& m = shape.device;
        return shape.mask->radius() * (std::hypot(m.xx, m.yx) + std::hypot(m.xy, m.yy)) / 2;
    }

    // Drops the pictures no frame has asked for lately (elements gone, or met only while moving).
    void Sweep() {
        constexpr std::uint64_t Unused = 120;
        std::swap(askedNow, askedBefore);
        askedNow.clear();
        std::sort(askedBefore.begin(), askedBefore.end());
        if (++frame % 64 != 0) {
            return;
        }
        for (auto it = reused.begin(); it != reused.end();) {
            if (it->second.lastUsed + Unused < frame) {
                if (it->second.surface) {
                    cairo_surface_destroy(it->second.surface);
                    reusedBytes -= it->second.bytes;
                }
                it = reused.erase(it);
            } else {
                ++it;
            }
        }
    }

    static std::uint8_t Byte(float channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    }

    // A disc of that radius in device pixels, to cut with.
    const Reused& Disc(double radius) {
        const int quarters = static_cast<int>(std::lround(radius * 4));
        auto found = discs.find(quarters);
        if (found != discs.end()) {
            return found->second;
        }
        const int size = 2 * static_cast<int>(std::ceil(quarters / 4.0)) + 4;
        cairo_surface_t* painted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* own = cairo_create(painted);
        cairo_arc(own, size / 2.0, size / 2.0, quarters / 4.0, 0, 2 * Pi);
        cairo_set_source_rgba(own, 0, 0, 0, 1);
        cairo_fill(own);
        cairo_destroy(own);
        Reused disc = Trimmed(painted);
        cairo_surface_destroy(painted);
        return discs.emplace(quarters, disc).first->second;
    }

    // ---- [SECTION] drawing sprites, masks, labels, particles

    cairo_surface_t* Picture(const std::string& key) { return pictures.Find(key); }

    // The picture stretched over the area (local units, y up), multiplied by the colour.
    // `multiply`, when given, is laid over the drawn picture where the picture is (a gradient).
    void DrawPicture(cairo_surface_t* picture, Rect area, Color color, cairo_pattern_t* multiply = nullptr) {
        int pw = cairo_image_surface_get_width(picture);
        int ph = cairo_image_surface_get_height(picture);
        if (pw <= 0 || ph <= 0 || area.width == 0 || area.height == 0) {
            return;
        }
        cairo_save(cr);
        cairo_translate(cr, area.xMin(), area.yMax());
        cairo_scale(cr, area.width / pw, -area.height / ph);
        cairo_push_group(cr);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        if (color.r < 1 || color.g < 1 || color.b < 1) {
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            SetColor(cr, color.WithAlpha(1));
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::clamp(color.a, 0.0f, 1.0f));
        cairo_restore(cr);
        if (multiply) {
            // The pattern was made in local units, so it is set before the picture's scale.
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            cairo_set_source(cr, multiply);
            cairo_translate(cr, area.xMin(), area.yMax());
            cairo_scale(cr, area.width / pw, -area.height / ph);
            cairo_mask_surface(cr, picture, 0, 0);
            cairo_restore(cr);
        }
    }

    // The sprite in its local units (the matrix set): its art drawn directly, else its picture, else a panel.
    void DrawSpriteBody(const SpriteRenderer& sprite, const SpriteArt::Entry* art, const Component* owner,
                        Color color) {
        if (art) {
            ArtCanvas painter(cr, text);
            cairo_save(cr);
            bool drew = art->drawer(painter, SpriteArtItem{sprite, *owner, color});
            cairo_restore(cr);
            if (drew) {
                return;
            }
        }
        Vector2 size = sprite.size();
        if (cairo_surface_t* picture = Picture(sprite.sprite())) {
            if (sprite.drawMode() == SpriteDrawMode::Simple) {
                // Sprites are imported at 100 pixels per unit.
                size = {cairo_image_surface_get_width(picture) / 100.0f,
                        cairo_image_surface_get_height(picture) / 100.0f};
            }
            DrawPicture(picture, Rect(-size.x / 2, -size.y / 2, size.x, size.y), color);
            return;
        }
        cairo_rectangle(cr, -size.x / 2, -size.y / 2, size.x, size.y);
        SetColor(cr, color);
        cairo_fill(cr);
    }

    void DrawSprite(const SpriteRenderer& sprite, int layer) {
        const Color color = LookOf(sprite.sharedMaterial(), sprite.color());
        if (color.a <= 0) {
            return;
        }
        cairo_matrix_t device = Then(WorldFromLocal(sprite.transform()), deviceFromWorld);
        if (unplaced->Skip(device, sprite)) {
            return;
        }
        if (sprite.flipX() || sprite.flipY()) {
            device = Then(Matrix(sprite.flipX() ? -1 : 1, 0, 0, sprite.flipY() ? -1 : 1, 0, 0), device);
        }
        // Art may reach past the sprite's size (rims, glows): the cut-outs look a little wider.
        const Vector2 size = sprite.size();
        const Box box =
            DeviceBox(device, Rect(-size.x * 0.75f, -size.y * 0.75f, size.x * 1.5f, size.y * 1.5f));
        const SpriteMaskInteraction interaction = sprite.maskInteraction();
        const bool inside = interaction == SpriteMaskInteraction::VisibleInsideMask;
        cutting.clear();
        for (const auto& shape : *masks) {
            if (interaction != SpriteMaskInteraction::None && shape.box.Overlaps(box) && layer >= shape.low &&
                layer <= shape.high) {
                cutting.push_back(&shape);
            }
        }
        if (cutting.empty() && inside) {
            return; // no mask here to show it through
        }
        const Component* owner = nullptr;
        const SpriteArt::Entry* art = SpriteArt::Find(sprite, owner);
        if (art && art->reuse.reusable && !inside &&
            DrawReused(*art, SpriteArtItem{sprite, *owner, color}, device)) {
            return;
        }
        Settle();
        if (cutting.empty()) {
            cairo_set_matrix(cr, &device);
            DrawSpriteBody(sprite, art, owner, color);
            return;
        }
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, std::floor(box.x0) - 2, std::floor(box.y0) - 2, std::ceil(box.x1 - box.x0) + 4,
                        std::ceil(box.y1 - box.y0) + 4);
        cairo_clip(cr);
        cairo_push_group(cr);
        cairo_set_matrix(cr, &device);
        DrawSpriteBody(sprite, art, owner, color);
        if (inside) {
            cairo_push_group(cr); // the masks' union, to keep the sprite within
        } else {
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        }
        for (const MaskShape* shape : cutting) {
            Blit(Disc(DiscRadius(*shape)), shape->device.x0, shape->device.y0);
        }
        if (inside) {
            // Set as the source under the matrix it was popped with, which places it.
            cairo_pattern_t* shapes = cairo_pop_group(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
            cairo_set_source(cr, shapes);
            cairo_paint(cr);
            cairo_pattern_destroy(shapes);
        }
        cairo_pop_group_to_source(cr);
        cairo_identity_matrix(cr);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    void DrawLabel(const TextLabel& label) {
        cairo_matrix_t device = Then(WorldFromLocal(label.transform()), deviceFromWorld);
        if (unplaced->Skip(device, label)) {
            return;
        }
        cairo_set_matrix(cr, &device);
        TextStyle style;
        style.size = label.fontSize();
        style.color = label.color();
        style.bold = true;
        text.DrawLine(cr, label.text(), Vector2::zero(), style);
    }

    // Each particle a soft dot where the emitter puts it (drifting out from the centre until placed),
    // shrinking and fading over its life, tinted by its start colour; or, when the renderer names a
    // sprite, that picture at full size, faded only by its start colour.
    void DrawParticles(const ParticleSystem& particles) {
        Vector3 centre = particles.transform().position();
        float scale = particles.sizeScale();
        if (unplaced->Skip(Then(Matrix(scale, 0, 0, scale, centre.x, centre.y), deviceFromWorld),
                           particles)) {
            return;
        }
        cairo_set_matrix(cr, &deviceFromWorld);
        float size = std::max(particles.main.startSizeX, particles.main.startSizeY) * scale;
        auto renderer = particles.GetComponent<ParticleSystemRenderer>();
        Color color{1.0f, 1.0f, 1.0f, 0.9f};
        if (renderer && renderer->sharedMaterial() &&
            renderer->sharedMaterial()->name().find("Ice") != std::string::npos) {
            color = {0.8f, 0.93f, 1.0f, 0.9f};
        }
        const auto& live = particles.particles();
        if (cairo_surface_t* picture = renderer ? Picture(renderer->sprite()) : nullptr) {
            // Kept to its proportions inside the square of the particle's size.
            const float w = static_cast<float>(cairo_image_surface_get_width(picture));
            const float h = static_cast<float>(cairo_image_surface_get_height(picture));
            const float across = std::max({w, h, 1.0f});
            const Vector2 box(size * w / across, size * h / across);
            for (const Particle& particle : live) {
                cairo_save(cr);
                cairo_translate(cr, particle.position.x, particle.position.y);
                DrawPicture(picture, Rect(-box.x / 2, -box.y / 2, box.x, box.y), particle.startColor);
                cairo_restore(cr);
            }
            return;
        }
        for (const Particle& particle : live) {
            float t = std::clamp(particle.age() / std::max(1e-3f, particle.startLifetime), 0.0f, 1.0f);
            double radius = size * 0.12 * (1.0 - 0.6 * t);
            const Color tint = color * particle.startColor;
            cairo_new_path(cr);
            cairo_arc(cr, particle.position.x, particle.position.y, radius, 0, 2 * Pi);
            SetColor(cr, tint.WithAlpha(tint.a * (1.0f - t)));
            cairo_fill(cr);
        }
    }

    // ---- [SECTION] drawing the canvases

    // The gradient over the area in local units: `color` times color1 at the start edge, times color2 at
    // the end edge.
    static cairo_pattern_t* GradientPattern(const UI::Gradient& gradient, Rect area, Color color) {
        const double radians = Radians(gradient.rotation());
        const double dx = std::cos(radians), dy = std::sin(radians);
        const double reach = std::abs(area.width / 2 * dx) + std::abs(area.height / 2 * dy);
        const Vector2 centre = area.center();
        cairo_pattern_t* pattern = cairo_pattern_create_linear(centre.x - dx * reach, centre.y - dy * reach,
                                                               centre.x + dx * reach, centre.y + dy * reach);
        for (auto [offset, stop] : {std::pair{0.0, gradient.color1()}, std::pair{1.0, gradient.color2()}}) {
            const Color c = color * stop;
            cairo_pattern_add_color_stop_rgba(pattern, offset, std::clamp(c.r, 0.0f, 1.0f),
                                              std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                                              std::clamp(c.a, 0.0f, 1.0f));
        }
        return pattern;
    }

    // The ray material: `_rayAmount` bright wedges around the centre of the area, turned by `_speed` radians
    // a second of game time, in the image's colour, fading outwards by `_falloff` and at `_intensity`.
    void DrawSunburst(const Material& material, Rect area, Color color) {
        const int rays = std::max(1, material.GetInt("_rayAmount") > 0
                                         ? material.GetInt("_rayAmount")
                                         : static_cast<int>(material.GetFloat("_rayAmount")));
        const float intensity = std::clamp(material.GetFloat("_intensity"), 0.0f, 1.0f);
        const float falloff = std::max(0.01f, material.GetFloat("_falloff"));
        if (intensity <= 0) {
            return;
        }
        const Vector2 centre = area.center();
        const double radius = std::hypot(area.width, area.height) / 2;
        const double turn = static_cast<double>(material.GetFloat("_speed")) * Time::timeAsDouble();
        const double wedge = Pi / rays; // half of each ray's period is lit
        cairo_save(cr);
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
        cairo_clip(cr);
        for (int i = 0; i < rays; ++i) {
            const double from = turn + 2 * wedge * i;
            cairo_move_to(cr, centre.x, centre.y);
            cairo_arc(cr, centre.x, centre.y, radius, from, from + wedge);
            cairo_close_path(cr);
        }
        cairo_pattern_t* glow =
            cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
        for (int step = 0; step <= 8; ++step) {
            const double t = step / 8.0;
            cairo_pattern_add_color_stop_rgba(glow, t, std::clamp(color.r, 0.0f, 1.0f),
                                              std::clamp(color.g, 0.0f, 1.0f),
                                              std::clamp(color.b, 0.0f, 1.0f),
                                              std::clamp(color.a, 0.0f, 1.0f) * intensity *
                                                  std::pow(1.0 - t, static_cast<double>(falloff)));
        }
        cairo_set_source(cr, glow);
        cairo_pattern_destroy(glow);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    void DrawImage(const UI::Image& image, Rect area) {
        Color color = image.drawColor();
        if (color.a <= 0 || area.width <= 0 || area.height <= 0) {
            return;
        }
        if (const auto& material = image.material();
            material && material->name() == UI::Graphic::SunburstShader) {
            DrawSunburst(*material, area, color);
            return;
        }
        std::shared_ptr<UI::Gradient> gradient = image.GetComponent<UI::Gradient>();
        if (gradient && !gradient->isActiveAndEnabled()) {
            gradient = nullptr;
        }
        cairo_save(cr);
        if (image.type() == UI::ImageType::Filled) {
            UI::FillGeometry fill = image.Fill();
            if (!fill.radial) {
                if (fill.area.width <= 0 || fill.area.height <= 0) {
                    cairo_restore(cr);
                    return;
                }
                cairo_rectangle(cr, area.x + fill.area.x * area.width, area.y + fill.area.y * area.height,
                                fill.area.width * area.width, fill.area.height * area.height);
            } else {
                if (fill.sweepDegrees == 0) {
                    cairo_restore(cr);
                    return;
                }
                // The slice in fractions of the rectangle, reaching past its corners.
                cairo_save(cr);
                cairo_translate(cr, area.x, area.y);
                cairo_scale(cr, area.width, area.height);
                cairo_move_to(cr, fill.centre.x, fill.centre.y);
                double from = Radians(fill.startDegrees);
                double to = Radians(fill.startDegrees + fill.sweepDegrees);
                if (fill.sweepDegrees > 0) {
                    cairo_arc(cr, fill.centre.x, fill.centre.y, 2.0, from, to);
                } else {
                    cairo_arc_negative(cr, fill.centre.x, fill.centre.y, 2.0, from, to);
                }
                cairo_close_path(cr);
                cairo_restore(cr);
            }
            cairo_clip(cr);
        }
        if (cairo_surface_t* picture = Picture(image.sprite())) {
            Rect target = area;
            if (image.preserveAspect()) {
                double aspect = static_cast<double>(cairo_image_surface_get_width(picture)) /
                                std::max(1, cairo_image_surface_get_height(picture));
                float w = std::min(area.width, static_cast<float>(area.height * aspect));
                float h = static_cast<float>(w / aspect);
                target = Rect(area.center().x - w / 2, area.center().y - h / 2, w, h);
            }
            cairo_pattern_t* over = gradient ? GradientPattern(*gradient, target, Color::white()) : nullptr;
            DrawPicture(picture, target, color, over);
            if (over) {
                cairo_pattern_destroy(over);
            }
        } else {
            if (image.type() == UI::ImageType::Sliced) {
                RoundedRectangle(cr, area, 24.0 / image.pixelsPerUnitMultiplier());
            } else {
                cairo_rectangle(cr, area.x, area.y, area.width, area.height);
            }
            if (gradient) {
                cairo_pattern_t* pattern = GradientPattern(*gradient, area, color);
                cairo_set_source(cr, pattern);
                cairo_pattern_destroy(pattern);
            } else {
                SetColor(cr, color);
            }
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }

    void DrawCanvas(const CanvasUnit& unit) {
        Settle();
        for (UI::Graphic* graphic : unit.graphics) {
            auto rect = graphic->rectTransform();
            if (!rect) {
                continue;
            }
            Rect area = rect->rect();
            cairo_matrix_t device = Then(WorldFromLocal(graphic->transform()), unit.device);
            if (unplaced->Skip(device, *graphic)) {
                continue;
            }
            const bool clipped = ClipToAreasAbove(*graphic, unit.device);
            cairo_set_matrix(cr, &device);
            if (auto* image = dynamic_cast<UI::Image*>(graphic)) {
                DrawImage(*image, area);
            } else if (auto* label = dynamic_cast<UI::Text*>(graphic)) {
                const UI::FontMaterial& material = label->fontSharedMaterial();
                text.DrawRuns(cr, label->runs(), label->fontSize(), label->drawColor(), area,
                              {label->alignment(), label->verticalAlignment(), material.outlineColor,
                               material.outlineWidth},
                              label->characterStyles());
            }
            if (clipped) {
                cairo_restore(cr);
            }
        }
    }

    // Narrows the clip to every masking rectangle above the graphic (a scrolled list's viewport); true when
    // it saved the context for that.
    bool ClipToAreasAbove(const UI::Graphic& graphic, const cairo_matrix_t& canvasDevice) {
        if (!clips || clips->empty()) {
            return false;
        }
        bool saved = false;
        clips->ForEachAbove(graphic.gameObject(), [&](const UI::RectTransform& mask) {
            if (!saved) {
                cairo_save(cr);
                saved = true;
            }
            const cairo_matrix_t device = Then(WorldFromLocal(mask.transform()), canvasDevice);
            const Rect area = mask.rect();
            cairo_set_matrix(cr, &device);
            cairo_rectangle(cr, area.x, area.y, area.width, area.height);
            cairo_clip(cr);
        });
        return saved;
    }

    void DrawItem(const Item& item) {
        switch (item.kind) {
        case ItemKind::Sprite:
            DrawSprite(*static_cast<SpriteRenderer*>(item.component), item.layer);
            break;
        case ItemKind::Label:
            Settle();
            DrawLabel(*static_cast<TextLabel*>(item.component));
            break;
        case ItemKind::Particles:
            Settle();
            DrawParticles(*static_cast<ParticleSystem*>(item.component));
            break;
        case ItemKind::Canvas:
            DrawCanvas((*units)[item.unit]);
            break;
        }
    }
};

CairoPainter::CairoPainter(TextEngine& text, int shares) : _impl(std::make_unique<Impl>(text, shares)) {}

CairoPainter::~CairoPainter() = default;

void CairoPainter::Begin(cairo_t* cr, const cairo_matrix_t& deviceFromWorld, DrawList& list) {
    _impl->compositor.Drop(); // of a frame that did not end
    _impl->unplaced = &list.unplaced;
    _impl->cr = cr;
    _impl->deviceFromWorld = deviceFromWorld;
    _impl->masks = &list.masks;
    _impl->units = &list.units;
    _impl->clips = &list.clips;
    _impl->Sweep();
}

void CairoPainter::Paint(const Item& item) {
    cairo_save(_impl->cr);
    _impl->DrawItem(item);
    cairo_restore(_impl->cr);
}

void CairoPainter::Paint(const CanvasUnit& unit) {
    cairo_save(_impl->cr);
    _impl->DrawCanvas(unit);
    cairo_restore(_impl->cr);
}

std::size_t CairoPainter::keptBytes() const {
    return _impl->reusedBytes;
}

void CairoPainter::End() {
    _impl->Settle();
    _impl->cr = nullptr;
    _impl->masks = nullptr;
    _impl->unplaced = nullptr;
    _impl->units = nullptr;
    _impl->clips = nullptr;
}

} // namespace Platform::Draw
