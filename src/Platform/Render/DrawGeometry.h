#pragma once

// Internal to the scene drawer: the matrices from an object's local space to the picture, and the small cairo
// helpers both the collecting and the painting use. Main thread only.

#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Rect.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace Platform::Draw {

constexpr double Pi = 3.14159265358979323846;
constexpr double Radians(double degrees) {
    return degrees * Pi / 180.0;
}

inline cairo_matrix_t Matrix(double xx, double yx, double xy, double yy, double x0, double y0) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, xx, yx, xy, yy, x0, y0);
    return m;
}

// First `inner`, then `outer`.
inline cairo_matrix_t Then(const cairo_matrix_t& inner, const cairo_matrix_t& outer) {
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &inner, &outer);
    return m;
}

// NaN or infinite entries would reach integer conversions and cairo's own fixed-point arithmetic.
inline bool IsFinite(const cairo_matrix_t& m) {
    return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) && std::isfinite(m.yy) &&
           std::isfinite(m.x0) && std::isfinite(m.y0);
}

// The object's local plane carried into the world plane (the orthographic view drops z).
inline cairo_matrix_t WorldFromLocal(const Transform& transform) {
    Vector3 o = transform.TransformPoint(Vector3::zero());
    Vector3 x = transform.TransformPoint({1.0f, 0.0f, 0.0f});
    Vector3 y = transform.TransformPoint({0.0f, 1.0f, 0.0f});
    return Matrix(x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y);
}

// Screen pixels (origin bottom left) to picture pixels (origin top left), scaled to the picture's size.
inline cairo_matrix_t DeviceFromScreen(int width, int height) {
    double sx = static_cast<double>(width) / Screen::width();
    double sy = static_cast<double>(height) / Screen::height();
    return Matrix(sx, 0, 0, -sy, 0, sy * Screen::height());
}

// World units to screen pixels through an orthographic camera.
inline cairo_matrix_t ScreenFromWorld(const Camera& camera) {
    double scale = Screen::height() / (2.0 * std::max(1e-6f, camera.orthographicSize()));
    Vector3 eye = camera.transform().position();
    return Matrix(scale, 0, 0, scale, Screen::width() / 2.0 - scale * eye.x,
                  Screen::height() / 2.0 - scale * eye.y);
}

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const Box& o) const { return o.x1 > x0 && o.x0 < x1 && o.y1 > y0 && o.y0 < y1; }
};

// The picture-space box around a local rectangle.
inline Box DeviceBox(const cairo_matrix_t& m, Rect area) {
    Box box{1e30, 1e30, -1e30, -1e30};
    for (int corner = 0; corner < 4; ++corner) {
        double x = (corner & 1) ? area.xMax() : area.xMin();
        double y = (corner & 2) ? area.yMax() : area.yMin();
        cairo_matrix_transform_point(&m, &x, &y);
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
    }
    return box;
}

inline void SetColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                          std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f));
}

inline void AddStop(cairo_pattern_t* pattern, double offset, Color c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, std::clamp(c.r, 0.0f, 1.0f),
                                      std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                                      std::clamp(c.a, 0.0f, 1.0f));
}

inline void RoundedRectangle(cairo_t* cr, Rect area, double radius) {
    radius = std::clamp(radius, 0.0, std::min(area.width, area.height) / 2.0);
    if (radius <= 0) {
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
        return;
    }
    double x0 = area.xMin(), y0 = area.yMin(), x1 = area.xMax(), y1 = area.yMax();
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -Pi / 2, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, Pi / 2);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, Pi / 2, Pi);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, Pi, 3 * Pi / 2);
    cairo_close_path(cr);
}

} // namespace Platform::Draw
