/*
 * Holds premultiplied pixels in cairo's own ARGB32 layout, so PNG files are written straight from
 * the pixel memory and read by copying rows, with no conversion of colours. Cairo reports failures
 * as a status, which both directions turn into an IOException after releasing the surface.
 */
#include "Platform/Render/Bitmap.h"

#include "Platform/Storage/IOException.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>

namespace Platform {

// Negative sizes become 0 and give an empty picture. The pixel count uses the clamped members, so
// they must stay declared before _pixels.
Bitmap::Bitmap(int width, int height)
    : _width(std::max(0, width)), _height(std::max(0, height)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0u) {}

Color Bitmap::GetPixel(int x, int y) const {
    std::uint32_t p = Pixel(x, y);
    float a = static_cast<float>((p >> 24) & 0xFF) / 255.0f;
    if (a <= 0.0f) {
        return Color::clear();
    }
    // Dividing by alpha undoes the premultiplication: 0x80400000 has alpha 128 and red 64, so red
    // comes back as 64 / 128 = 0.5. The early return above keeps a zero alpha out of this
    // division.
    auto channel = [&](int shift) { return static_cast<float>((p >> shift) & 0xFF) / 255.0f / a; };
    return {channel(16), channel(8), channel(0), a};
}

void Bitmap::WritePng(const std::string& path) const {
    // The surface only borrows the pixels, so the picture is not copied.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(_pixels.data())), CAIRO_FORMAT_ARGB32,
        _width, _height, stride());
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw IOException("Could not write the PNG \"" + path + "\": " + cairo_status_to_string(status));
    }
}

Bitmap Bitmap::ReadPng(const std::string& path) {
    // Cairo returns an error surface rather than null on failure, so it can be asked for its
    // status and destroyed like a good one.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw IOException("Could not read the PNG \"" + path + "\": " + cairo_status_to_string(status));
    }
    // A PNG without alpha comes back as RGB24, whose unused byte is undefined: make it opaque.
    bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    Bitmap bitmap(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* source = cairo_image_surface_get_data(surface);
    int sourceStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < bitmap._height; ++y) {
        auto* row = bitmap._pixels.data() + static_cast<std::size_t>(y) * bitmap._width;
        // Copied row by row because cairo chooses its own stride, which need not equal the
        // bitmap's.
        std::memcpy(row, source + static_cast<std::ptrdiff_t>(y) * sourceStride,
                    static_cast<std::size_t>(bitmap.stride()));
        if (opaque) {
            for (int x = 0; x < bitmap._width; ++x) {
                row[x] |= 0xFF000000u;
            }
        }
    }
    cairo_surface_destroy(surface);
    return bitmap;
}

} // namespace Platform
