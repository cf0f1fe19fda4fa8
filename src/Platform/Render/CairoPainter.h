#pragma once

// Internal to the scene drawer: paints what it collected with cairo. Sprites (their art, picture file or
// panel) with the masks cutting them, world texts, particles and canvases. Keeps the sprite pictures read
// from files and the pictures of reusable art for copying across frames.
//
// Ownership: owned by the scene drawer; the context and the list belong to the caller and must outlive the
// frame (Begin to End). Main thread only; the kept pictures' pixels are laid in a few shares of rows at once,
// joined before the painter goes on (no cairo call leaves the main thread).

#include "Platform/Render/DrawList.h"

#include <cairo.h>
#include <cstddef>
#include <memory>

namespace Platform {
class TextEngine;
}

namespace Platform::Draw {

class CairoPainter {
public:
    // `shares`: how many threads lay the kept pictures' rows, the calling one included.
    CairoPainter(TextEngine& text, int shares);
    CairoPainter(const CairoPainter&) = delete;
    CairoPainter& operator=(const CairoPainter&) = delete;
    ~CairoPainter();

    // A frame into `cr`, whose world is placed by `deviceFromWorld`; the list's masks cut its sprites, and
    // what cannot be placed is left out through the list's record of it.
    void Begin(cairo_t* cr, const cairo_matrix_t& deviceFromWorld, DrawList& list);
    void Paint(const Item& item);
    void Paint(const CanvasUnit& unit);
    void End();

    // What the pictures kept for copying weigh.
    std::size_t keptBytes() const;
    // Whether the last frame drew every look the way the next frame would: it made, dropped or asked for
    // no kept picture, so the same items paint the same pixels again.
    bool settled() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform::Draw
