#pragma once

#include "Platform/Runtime/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// A picture in memory: width x height pixels, rows top to bottom, each pixel one 32-bit word holding
// alpha, red, green and blue (high to low byte) with the colour premultiplied by alpha. That is the
// layout the drawing backend paints into and the window uploads as it is. A plain value; any thread, one
// at a time.
class Bitmap {
public:
    Bitmap() = default;
    // Transparent black.
    Bitmap(int width, int height);

    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }
    bool empty() const noexcept { return _pixels.empty(); }
    // Bytes from one row to the next.
    int stride() const noexcept { return _width * 4; }
    std::uint32_t* data() noexcept { return _pixels.data(); }
    const std::uint32_t* data() const noexcept { return _pixels.data(); }

    std::uint32_t Pixel(int x, int y) const { return _pixels[static_cast<std::size_t>(y) * _width + x]; }
    // The pixel as a straight (not premultiplied) colour.
    Color GetPixel(int x, int y) const;

    // Writes the picture as a PNG file; throws IOException when it cannot be written.
    void WritePng(const std::string& path) const;
    // Reads a PNG file; throws IOException when it is missing or not a PNG.
    static Bitmap ReadPng(const std::string& path);

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint32_t> _pixels;
};

} // namespace Platform
