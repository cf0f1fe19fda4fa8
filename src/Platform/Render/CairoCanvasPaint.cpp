// Painting the canvases: images (simple, sliced, filled, with a gradient, the ray material) and texts, each
// clipped by the masking rectangles above it.
#include "Platform/Render/CairoPainterImpl.h"

#include "Platform/Loop/Time.h"
#include "Platform/Render/Material.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform::Draw {

// The line runs through the centre and is just long enough for the extreme corners to get the end
// colours. For a 200 x 100 area the half length is 100 at 0 degrees, 50 at 90 and about 106 at 45.
// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* CairoPainter::Impl::GradientPattern(const UI::Gradient& gradient, Rect area, Color color) {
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

void CairoPainter::Impl::DrawSunburst(const Material& material, Rect area, Color color) {
    // The amount may be stored as an int or a float; the int wins when positive. At least one ray
    // is kept, since the count divides the circle below.
    const int rays =
        std::max(1, material.GetInt("_rayAmount") > 0 ? material.GetInt("_rayAmount")
                                                      : static_cast<int>(material.GetFloat("_rayAmount")));
    const float intensity = std::clamp(material.GetFloat("_intensity"), 0.0f, 1.0f);
    // A positive exponent makes the last stop pow(0, falloff) = 0, so the glow ends fully clear at
    // the radius.
    const float falloff = std::max(0.01f, material.GetFloat("_falloff"));
    if (intensity <= 0) {
        return;
    }
    const Vector2 centre = area.center();
    // Half the diagonal, so the rays reach the corners; the clip below cuts off what passes the
    // sides.
    const double radius = std::hypot(area.width, area.height) / 2;
    const double turn = static_cast<double>(material.GetFloat("_speed")) * Time::timeAsDouble();
    const double wedge = Pi / rays; // half of each ray's period is lit
    cairo_save(cr);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    // With 12 rays a wedge is 15 degrees and one starts every 30. All wedges gather in one path,
    // which is filled once with the glow.
    for (int i = 0; i < rays; ++i) {
        const double from = turn + 2 * wedge * i;
        cairo_move_to(cr, centre.x, centre.y);
        cairo_arc(cr, centre.x, centre.y, radius, from, from + wedge);
        cairo_close_path(cr);
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
    // Nine stops approximate the power curve, as cairo blends linearly between stops. With a
    // falloff of 2 the middle stop has a quarter of the centre's alpha.
    for (int step = 0; step <= 8; ++step) {
        const double t = step / 8.0;
        cairo_pattern_add_color_stop_rgba(glow, t, std::clamp(color.r, 0.0f, 1.0f),
                                          std::clamp(color.g, 0.0f, 1.0f), std::clamp(color.b, 0.0f, 1.0f),
                                          std::clamp(color.a, 0.0f, 1.0f) * intensity *
                                              std::pow(1.0 - t, static_cast<double>(falloff)));
    }
    cairo_set_source(cr, glow);
    // The context holds its own reference to the source, so the pattern can be released before the
    // fill.
    cairo_pattern_destroy(glow);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The ray material replaces the whole image, so sprite, fill and gradient are ignored with it.
// Otherwise a filled image first narrows the clip, and then the sprite, or a plain shape when
// there is no picture, is painted through it.
void CairoPainter::Impl::DrawImage(const UI::Image& image, Rect area) {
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
        // The fill area is in fractions of the rectangle: a width of 0.25 on a 200 wide image lets
        // 50 units through. An empty fill returns early and must undo the save above first.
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
            // cairo_arc always runs towards growing angles, so a negative sweep needs the other
            // call: from 90 by -90 degrees it would otherwise cover 270 degrees. The radius of 2
            // passes the farthest corner of the unit square, at most about 1.41 from a centre
            // inside it.
            if (fill.sweepDegrees > 0) {
                cairo_arc(cr, fill.centre.x, fill.centre.y, 2.0, from, to);
            } else {
                cairo_arc_negative(cr, fill.centre.x, fill.centre.y, 2.0, from, to);
            }
            cairo_close_path(cr);
            // Undoes only the scaling. The path is not part of cairo's saved state, so the slice
            // survives for the clip that follows.
            cairo_restore(cr);
        }
        cairo_clip(cr);
    }
    if (cairo_surface_t* picture = Picture(image.sprite())) {
        Rect target = area;
        if (image.preserveAspect()) {
            // Fits the picture inside the area and centres it: a square picture in a 200 x 100
            // area becomes 100 x 100 with 50 free on each side.
            double aspect = static_cast<double>(cairo_image_surface_get_width(picture)) /
                            std::max(1, cairo_image_surface_get_height(picture));
            float w = std::min(area.width, static_cast<float>(area.height * aspect));
            float h = static_cast<float>(w / aspect);
            target = Rect(area.center().x - w / 2, area.center().y - h / 2, w, h);
        }
        // Left untinted because the image's colour goes to DrawPicture separately; the plain shape
        // below has the tint multiplied into its gradient instead.
        cairo_pattern_t* over = gradient ? GradientPattern(*gradient, target, Color::white()) : nullptr;
        DrawPicture(picture, target, color, over);
        if (over) {
            cairo_pattern_destroy(over);
        }
    } else {
        if (image.type() == UI::ImageType::Sliced) {
            // The corner radius shrinks as the multiplier grows: 24 at 1, 12 at 2.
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

// Paints the graphics in list order, so later ones cover earlier ones. Each gets its own
// local-to-device matrix, and its rectangle is then used in local units.
void CairoPainter::Impl::DrawCanvas(const CanvasUnit& unit) {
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
        // Clipping must come before the matrix is set, because it leaves the context on the last
        // mask's matrix. The result says whether a save is still open and has to be restored after
        // painting.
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

// Returns true when it has saved the context; the caller must then restore it once. The save is
// made at the first mask only, so a graphic with none above it costs nothing.
bool CairoPainter::Impl::ClipToAreasAbove(const UI::Graphic& graphic, const cairo_matrix_t& canvasDevice) {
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
        // Each clip intersects the one before: masks covering 0 to 100 and 50 to 150 leave 50 to
        // 100. Cairo fixes the clip in device space, so the later matrix changes do not move it.
        cairo_clip(cr);
    });
    return saved;
}

} // namespace Platform::Draw
