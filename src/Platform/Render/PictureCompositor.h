#pragma once

// Internal to the scene drawer: lays kept pictures over the painter's target by their pixels, not through
// cairo. The pictures are queued in paint order and laid together, each share of the pool taking its bands
// of rows, before cairo draws into the target again.
//
// Ownership: owned by the painter; a queued picture must outlive the next Settle or Drop. Main thread only;
// Settle joins its shares before it returns.

#include "Platform/Render/DrawGeometry.h"
#include "Platform/Render/RowShares.h"

#include <cairo.h>
#include <cstdint>
#include <vector>

namespace Platform::Draw {

// A premultiplied picture to lay over the target (both 32-bit image surfaces) under an affine map from the
// picture's pixels to the target's, sampled bilinearly; on whole pixels when the map only moves it by whole
// pixels. Only the pixels the picture covers are visited: cairo's general transformed paint visits the whole
// box around it, several times slower. A turned picture keeps a clear pixel at its edges.
struct Lay {
    const std::uint32_t* source = nullptr;
    int width = 0, height = 0, stride = 0;
    cairo_matrix_t pictureFromTarget{};
    // The target rows and columns it may reach.
    int top = 0, bottom = 0, left = 0, right = 0;
    // On whole pixels: target (x, y) is picture (x - shiftX, y - shiftY).
    bool whole = false;
    int shiftX = 0, shiftY = 0;
};

class PictureCompositor {
public:
    // `shares`: how many threads lay the rows, the calling one included.
    explicit PictureCompositor(int shares);

    // Queues the picture laid under `targetFromPicture` over the target of `cr`; false when it cannot be laid
    // so.
    bool Queue(cairo_t* cr, cairo_surface_t* picture, const cairo_matrix_t& targetFromPicture);
    // Lays the queued pictures, so that cairo may draw into the target or a kept picture may go.
    void Settle(cairo_t* cr);
    // Forgets the queue unlaid (of a frame that did not end).
    void Drop();

private:
    RowShares _shares;
    std::vector<Lay> _lays;
    Box _laid{1e30, 1e30, -1e30, -1e30};
};

} // namespace Platform::Draw
