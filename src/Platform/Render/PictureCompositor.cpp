/*
 * Blends pictures straight into the pixels of a 32-bit image surface. Queue has Plan turn a
 * picture and its map into a Lay clipped to the target; Settle then runs LayRows over the queued
 * lays on the shares of the pool. A row goes through LayWholeRow when the map is a whole-pixel
 * move, otherwise through LayTurnedRow, which samples between pixels. Shares own separate bands of
 * rows and take the lays in queue order, so paint order holds at each pixel without locks.
 */
#include "Platform/Render/PictureCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>

namespace Platform::Draw {

namespace {

#if !defined(__SSE2__)
// Two 8-bit channels in each half of the pair masks: a blend with `f` of 256 towards b.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    // The weights add up to 256, so a channel sums to at most 255 * 256 = 65280 and cannot carry
    // into its neighbour. With f = 64, 100 towards 200 gives (100 * 192 + 200 * 64) >> 8 = 125.
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag = (((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}
#endif

// The four pixels from `at` (two across, two down) weighed by the fractions (of 256) across and down.
inline std::uint32_t Bilinear(const std::uint32_t* at, int stride, std::uint32_t fu, std::uint32_t fv) {
#if defined(__SSE2__)
    // Both columns at once, the four channels of a pixel in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    // Loads two neighbouring pixels at once, so the caller must make sure that a column to the
    // right and a row below exist.
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + stride)), zero);
    // These weights add up to 256 too: a lane stays within 65280, so the low 16 bits of the
    // products lose nothing, and the shift must be the logical one.
    const __m128i down = _mm_set1_epi16(static_cast<short>(fv));
    const __m128i up = _mm_set1_epi16(static_cast<short>(256 - fv));
    const __m128i column =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, up), _mm_mullo_epi16(bottom, down)), 8);
    // _mm_set_epi16 takes the highest lane first, so `right` weighs the upper four lanes, which
    // hold at[1].
    const auto right = static_cast<short>(fu), left = static_cast<short>(256 - fu);
    const __m128i across =
        _mm_mullo_epi16(column, _mm_set_epi16(right, right, right, right, left, left, left, left));
    const __m128i sum = _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
    return Lerp(Lerp(at[0], at[1], fu), Lerp(at[stride], at[stride + 1], fu), fv);
#endif
}

// Each channel times a / 255, rounded.
inline std::uint32_t Scaled(std::uint32_t x, std::uint32_t a) {
    // Divides by 255 without a division: with t = x * a + 128, (t + (t >> 8)) >> 8 is the rounded
    // quotient. For 200 * 128, t is 25728 and the result 100. A lane peaks at 65407, so none
    // spills over.
    std::uint32_t rb = (x & 0x00ff00ffu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t ag = ((x >> 8) & 0x00ff00ffu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

// Narrows [from, to) to the x where a + b * x lies in [low, high).
inline void Narrow(double a, double b, double low, double high, double& from, double& to) {
    // With no slope the value is the same along the whole row, so the range is kept or emptied as
    // a whole, and nothing is divided by zero.
    if (std::abs(b) < 1e-12) {
        if (a < low || a >= high) {
            to = from;
        }
        return;
    }
    // A falling line meets `high` first, hence the swap: a = 10, b = -0.5 within [0, 99) gives 20
    // and -178, so x runs from -178 to 20.
    double x0 = (low - a) / b, x1 = (high - a) / b;
    if (x0 > x1) {
        std::swap(x0, x1);
    }
    from = std::max(from, x0);
    to = std::min(to, x1);
}

// Rows in bands this tall go to the shares in turn, so that each share meets every part of the screen.
constexpr int BandRows = 16;

inline bool IsTarget(cairo_surface_t* target) {
    return cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
           cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32;
}

inline std::uint32_t Over(std::uint32_t sample, std::uint32_t below) {
    // Colours are premultiplied, so no channel exceeds its alpha and the sum needs no clamp: 128
    // at alpha 128 over 255 gives 128 + 127 = 255.
    const std::uint32_t alpha = sample >> 24;
    if (alpha == 255) {
        return sample;
    }
    return alpha == 0 ? below : sample + Scaled(below, 255 - alpha);
}

// The lay of the picture, or false when the target is of another kind or the map is degenerate; an empty
// lay (top == bottom) when it covers nothing.
bool Plan(cairo_surface_t* target, cairo_surface_t* picture, const cairo_matrix_t& targetFromPicture,
          Lay& lay) {
    if (!IsTarget(target)) {
        return false;
    }
    // The rows walk target pixels and ask which picture point each one shows, which takes the
    // inverse map; a map that flattens the picture has none.
    lay.pictureFromTarget = targetFromPicture;
    if (cairo_matrix_invert(&lay.pictureFromTarget) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    lay.width = cairo_image_surface_get_width(picture);
    lay.height = cairo_image_surface_get_height(picture);
    lay.stride = cairo_image_surface_get_stride(picture) / 4;
    lay.source = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture));
    const int targetWidth = cairo_image_surface_get_width(target);
    const int targetHeight = cairo_image_surface_get_height(target);
    const cairo_matrix_t& m = targetFromPicture;
    // Compared exactly, since LayWholeRow copies without resampling: a move by (12, -3) qualifies,
    // one by (12.5, -3) does not. The 1e9 limit keeps the casts and sums of the shifts below
    // within an int.
    lay.whole = m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) &&
                m.y0 == std::floor(m.y0) && std::abs(m.x0) < 1e9 && std::abs(m.y0) < 1e9;
    const Box box = DeviceBox(m, Rect(0, 0, static_cast<float>(lay.width), static_cast<float>(lay.height)));
    // Rounded outwards to take in partly covered pixels, and clamped while still a double, so that
    // a huge box cannot overflow the cast. A box from -2.3 to 40.2 on 30 rows gives 0 to 30.
    lay.top = static_cast<int>(std::clamp(std::floor(box.y0), 0.0, static_cast<double>(targetHeight)));
    lay.bottom = static_cast<int>(std::clamp(std::ceil(box.y1), 0.0, static_cast<double>(targetHeight)));
    lay.left = static_cast<int>(std::clamp(std::floor(box.x0), 0.0, static_cast<double>(targetWidth)));
    lay.right = static_cast<int>(std::clamp(std::ceil(box.x1), 0.0, static_cast<double>(targetWidth)));
    // LayWholeRow checks no bounds itself and relies on these: a 20 pixel wide picture at shift -5
    // covers columns 0 to 15, and column 0 reads picture column 5.
    if (lay.whole) {
        lay.shiftX = static_cast<int>(m.x0);
        lay.shiftY = static_cast<int>(m.y0);
        lay.left = std::clamp(lay.shiftX, 0, targetWidth);
        lay.right = std::clamp(lay.shiftX + lay.width, 0, targetWidth);
        lay.top = std::clamp(lay.shiftY, 0, targetHeight);
        lay.bottom = std::clamp(lay.shiftY + lay.height, 0, targetHeight);
    } else if (lay.width < 2 || lay.height < 2) {
        // A bilinear sample reads two by two pixels, which a thinner picture does not have.
        lay.bottom = lay.top;
    }
    // No columns is turned into no rows, so Queue need only compare top and bottom.
    if (lay.left >= lay.right) {
        lay.bottom = lay.top;
    }
    return true;
}

// One target row of a lay on whole pixels.
inline void LayWholeRow(const Lay& lay, std::uint32_t* row, int y) {
    // Shifted so that one x indexes both rows: with shiftX 10, from[10] is the picture's column 0.
    const std::uint32_t* from =
        lay.source + static_cast<std::ptrdiff_t>(y - lay.shiftY) * lay.stride - lay.shiftX;
    int x = lay.left;
#if defined(__SSE2__)
    // Four pixels at a time, rounded as pixman rounds: (t + 128) * 257 >> 16 is t / 255.
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i half = _mm_set1_epi16(0x80), unit = _mm_set1_epi16(0x0101), full = _mm_set1_epi16(0xff);
    for (; x + 4 <= lay.right; x += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(src, zero)) == 0xffff) {
            continue;
        }
        auto* at = reinterpret_cast<__m128i*>(row + x);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, opaque), opaque)) == 0xffff) {
            _mm_storeu_si128(at, src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(at);
        auto scaled = [&](__m128i s16, __m128i d16) {
            // Spreads each pixel's alpha over its four lanes; the xor with 255 below then makes it
            // 255 - alpha.
            __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
            const __m128i t = _mm_adds_epu16(_mm_mullo_epi16(d16, _mm_xor_si128(alpha, full)), half);
            return _mm_mulhi_epu16(t, unit);
        };
        const __m128i low = scaled(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i high = scaled(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(at, _mm_adds_epu8(src, _mm_packus_epi16(low, high)));
    }
#endif
    // Finishes the up to three pixels left over by the wide loop, or does the whole row without
    // SSE2; Scaled rounds the same way, so no seam shows.
    for (; x < lay.right; ++x) {
        row[x] = Over(from[x], row[x]);
    }
}

// One target row of a resampled lay.
inline void LayTurnedRow(const Lay& lay, std::uint32_t* row, int y) {
    const cairo_matrix_t& m = lay.pictureFromTarget;
    constexpr double One = 65536.0;
    // Where the centre of pixel (x, y) samples, in picture pixels from the first pixel's centre.
    const double cy = y + 0.5;
    // The first half steps to the target pixel's centre, the last makes whole numbers fall on
    // picture pixel centres. For a picture moved right by 2.5, target column 3 samples 3.5 - 2.5 -
    // 0.5 = 0.5, midway between columns 0 and 1.
    const double u0 = m.xx * 0.5 + m.xy * cy + m.x0 - 0.5;
    const double v0 = m.yx * 0.5 + m.yy * cy + m.y0 - 0.5;
    double from = lay.left, to = lay.right;
    // The upper limits are one short of the size, because the sample also reads the next column
    // and row.
    Narrow(u0, m.xx, 0, lay.width - 1, from, to);
    Narrow(v0, m.yx, 0, lay.height - 1, from, to);
    // Rounding both ends up gives the whole x of a half-open range: an end of 20.3 becomes 21, so
    // column 20 is still drawn.
    const int first = static_cast<int>(
        std::clamp(std::ceil(from), static_cast<double>(lay.left), static_cast<double>(lay.right)));
    const int last = static_cast<int>(
        std::clamp(std::ceil(to), static_cast<double>(lay.left), static_cast<double>(lay.right)));
    if (first >= last) {
        return;
    }
    // 16.16 fixed point: a picture is far narrower than 32768 pixels.
    auto u = static_cast<std::int32_t>(std::lround((u0 + m.xx * first) * One));
    auto v = static_cast<std::int32_t>(std::lround((v0 + m.yx * first) * One));
    const auto du = static_cast<std::int32_t>(std::lround(m.xx * One));
    const auto dv = static_cast<std::int32_t>(std::lround(m.yx * One));
    const auto lastU = static_cast<std::uint32_t>(lay.width - 1),
               lastV = static_cast<std::uint32_t>(lay.height - 1);
    const auto stride = static_cast<std::uint32_t>(lay.stride);
    for (int x = first; x < last; ++x, u += du, v += dv) {
        // A negative position turns into a huge unsigned number, so the single comparison below
        // catches both ends.
        const auto ui = static_cast<std::uint32_t>(u >> 16);
        const auto vi = static_cast<std::uint32_t>(v >> 16);
        if (ui >= lastU || vi >= lastV) {
            continue; // the rounding at the ends of the range
        }
        const std::uint32_t* at = lay.source + vi * stride + ui;
        if ((at[0] | at[1] | at[stride] | at[stride + 1]) == 0) {
            continue; // clear around the paint
        }
        // Bits 8 to 15 are the fraction in 256ths: 1.75 is stored as 114688, giving column 1 and
        // weight 192.
        row[x] = Over(Bilinear(at, lay.stride, (static_cast<std::uint32_t>(u) >> 8) & 0xff,
                               (static_cast<std::uint32_t>(v) >> 8) & 0xff),
                      row[x]);
    }
}

// The lay's rows that fall in the bands of `share` among `shares`.
void LayRows(const Lay& lay, std::uint32_t* pixels, int targetStride, int share, int shares) {
    // Finds the first band at or after the lay's top whose number leaves `share` when divided by
    // `shares`. A top of 40 is in band 2; share 1 of 3 starts at band 4. The owner of a row thus
    // depends on its y alone, not on the lay.
    const int firstBand = lay.top / BandRows;
    int band = firstBand + ((share - firstBand % shares) % shares + shares) % shares;
    for (; band * BandRows < lay.bottom; band += shares) {
        const int from = std::max(lay.top, band * BandRows);
        const int to = std::min(lay.bottom, (band + 1) * BandRows);
        for (int y = from; y < to; ++y) {
            std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * targetStride;
            if (lay.whole) {
                LayWholeRow(lay, row, y);
            } else {
                LayTurnedRow(lay, row, y);
            }
        }
    }
}
} // namespace

PictureCompositor::PictureCompositor(int shares) : _shares(shares) {}

// Only records the lay; no pixel changes until Settle. A picture that covers nothing still returns
// true, as there is nothing left to paint.
bool PictureCompositor::Queue(cairo_t* cr, cairo_surface_t* picture,
                              const cairo_matrix_t& targetFromPicture) {
    Lay lay;
    if (!Plan(cairo_get_target(cr), picture, targetFromPicture, lay)) {
        return false;
    }
    if (lay.top < lay.bottom) {
        _laid = {std::min(_laid.x0, static_cast<double>(lay.left)),
                 std::min(_laid.y0, static_cast<double>(lay.top)),
                 std::max(_laid.x1, static_cast<double>(lay.right)),
                 std::max(_laid.y1, static_cast<double>(lay.bottom))};
        _lays.push_back(lay);
    }
    return true;
}

// The flush brings cairo's own drawing into memory before the pixels are touched, and the dirty
// mark afterwards tells cairo that they changed. Both are needed around direct access.
void PictureCompositor::Settle(cairo_t* cr) {
    if (_lays.empty()) {
        return;
    }
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
    const int stride = cairo_image_surface_get_stride(target) / 4;
    // Taken from the pool, so that the bands are dealt out among exactly the shares that Run
    // calls.
    const int count = _shares.shares();
    _shares.Run([&](int share) {
        for (const Lay& lay : _lays) {
            LayRows(lay, pixels, stride, share, count);
        }
    });
    cairo_surface_mark_dirty_rectangle(target, static_cast<int>(_laid.x0), static_cast<int>(_laid.y0),
                                       static_cast<int>(_laid.x1 - _laid.x0),
                                       static_cast<int>(_laid.y1 - _laid.y0));
    _lays.clear();
    _laid = {1e30, 1e30, -1e30, -1e30};
}

void PictureCompositor::Drop() {
    _lays.clear();
}

} // namespace Platform::Draw
