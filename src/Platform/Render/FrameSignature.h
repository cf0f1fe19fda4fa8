#pragma once

// Internal to the scene drawer: a digest of everything the cairo painter reads for one frame (the target's
// size, the camera, each collected item and canvas graphic with its place, look, text and clips, in drawing
// order). Two frames with the same digest paint the same pixels, as long as the painter's kept pictures are
// settled; a frame holding something whose look is not in its data (art that is not reusable) is never
// taken as unchanged. Main thread only; the list must be the frame's, collected and sorted.

#include "Platform/Render/DrawList.h"
#include "Platform/Runtime/Color.h"

#include <cairo.h>
#include <cstdint>

namespace Platform::Draw {

struct FrameDigest {
    std::uint64_t value = 0;
    // False when the frame draws something that may change without its data changing.
    bool comparable = true;

    bool Matches(const FrameDigest& other) const noexcept {
        return comparable && other.comparable && value == other.value;
    }
};

FrameDigest DigestOf(const DrawList& list, int width, int height, Color background,
                     const cairo_matrix_t& deviceFromWorld);

} // namespace Platform::Draw
