// The pictures of reusable art kept for copying across frames: made once per look and scale (with the
// masks' cut-outs on them), composited on whole pixels or turned, swept when no frame asks for them; and the
// cut-out discs.
#include "Platform/Render/CairoPainterImpl.h"

#include "Platform/Render/SpriteMask.h"
#include "Platform/Render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Platform::Draw {

// A false result means the picture was not taken, and the caller has to paint it itself.
bool CairoPainter::Impl::Queue(cairo_surface_t* picture, const cairo_matrix_t& targetFromPicture) {
    return compositor.Queue(cr, picture, targetFromPicture);
}

// The position is where the picture's origin goes, in device pixels. Rounding it keeps the copy
// sharp: x = 10.6 with an origin of 5 puts the left edge at 6.
void CairoPainter::Impl::Blit(const Reused& picture, double x, double y) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, picture.surface, std::round(x) - picture.originX,
                             std::round(y) - picture.originY);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Cuts the picture down to its painted pixels. The result owns a new surface; the one passed in
// stays the caller's to destroy. The flush is needed before the pixels are read directly.
CairoPainter::Impl::Reused CairoPainter::Impl::Trimmed(cairo_surface_t* painted) {
    cairo_surface_flush(painted);
    const int width = cairo_image_surface_get_width(painted);
    const int height = cairo_image_surface_get_height(painted);
    const int stride = cairo_image_surface_get_stride(painted);
    const unsigned char* data = cairo_image_surface_get_data(painted);
    // The bounds start inside out, so x1 stays -1 when no pixel has any alpha; a single pixel is
    // then taken, which gives a clear 3 x 3 picture.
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
    // Paint in columns 10 to 19 has x0 = 9 by now, so the width is 19 - 9 + 2 = 12: ten columns
    // and a clear one on each side.
    picture.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0 + 2, y1 - y0 + 2);
    cairo_t* copy = cairo_create(picture.surface);
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(copy, painted, -x0, -y0);
    cairo_paint(copy);
    cairo_destroy(copy);
    cairo_surface_flush(picture.surface);
    // The origin is the centre of the untrimmed picture, counted from the new corner: a width of
    // 40 with x0 = 9 gives 11. It can lie outside the trimmed picture when the paint is off
    // centre.
    picture.originX = width / 2 - x0;
    picture.originY = height / 2 - y0;
    return picture;
}

// Finds or makes the picture for one look. Null means there is none yet and the caller must manage
// without; an entry with no surface means the drawer painted nothing. It reads the current cuts,
// so SelectCuts has to run first for the same item.
const CairoPainter::Impl::Reused*
CairoPainter::Impl::Kept(const SpriteArt::Entry& art, const SpriteArtItem& item, const cairo_matrix_t& linear,
                         const cairo_matrix_t& pictureFromDevice, const cairo_matrix_t& device) {
    const Vector2 size = item.renderer.size();
    // Whatever changes the painted pixels must be in the key, or two looks would share one
    // picture. The art counts by its address, so an entry has to stay where it is for its pictures
    // to be found again.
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
    // Offsets are taken from the item and turned into the picture's axes, so an item and its mask
    // moving together keep the same key.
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
    // A look is painted only if it was also asked for before the last Sweep, so one seen for a
    // single frame never costs a surface. The search relies on Sweep having sorted the hashes; a
    // collision merely makes a picture one frame early.
    if (!std::binary_search(askedBefore.begin(), askedBefore.end(), hash)) {
        askedNow.push_back(hash);
        return nullptr;
    }
    if (reusedBytes >= ReusedBudget) {
        // Settle goes before Forget because the kept surfaces are the ones Composite hands to the
        // queue.
        Settle();
        Forget(reused); // only a pathological run gets here: the sweep keeps a board's looks
        reusedBytes = 0;
        keptChanged = true;
        return nullptr;
    }
    // The drawer may paint beyond the item's size, up to 0.8 of it plus 0.1 each way from the
    // centre: 0.9 for a size of 1, where the item itself ends at 0.5. Paint farther out is lost at
    // the surface's edge.
    Box reach =
        DeviceBox(linear, Rect(-(std::abs(size.x) * 0.8f + 0.1f), -(std::abs(size.y) * 0.8f + 0.1f),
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
        // This operator removes paint where the source is opaque, so only the alpha of the black
        // matters. The discs all wind the same way, so overlapping ones are still cut out in a
        // single fill.
        cairo_set_operator(own, CAIRO_OPERATOR_DEST_OUT);
        cairo_new_path(own);
        for (const MaskShape* shape : cuts) {
            double dx = shape->device.x0 - device.x0, dy = shape->device.y0 - device.y0;
            cairo_matrix_transform_distance(&pictureFromDevice, &dx, &dy);
            // Without a new sub-path cairo would join each disc to the previous one with a line.
            cairo_new_sub_path(own);
            cairo_arc(own, width / 2.0 + dx, height / 2.0 + dy, DiscRadius(*shape), 0, 2 * Pi);
        }
        cairo_set_source_rgba(own, 0, 0, 0, 1);
        cairo_fill(own);
    }
    cairo_destroy(own);
    // A drawer that declines is remembered as an entry without a surface, so it is not called
    // again for this look until the entry is swept.
    Reused picture = drew ? Trimmed(painted) : Reused{};
    cairo_surface_destroy(painted);
    if (picture.surface) {
        picture.bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(picture.surface)) *
                        static_cast<std::size_t>(cairo_image_surface_get_height(picture.surface));
        reusedBytes += picture.bytes;
    }
    picture.lastUsed = frame;
    keptChanged = true;
    return &reused.emplace(key, picture).first->second;
}

// A picture that is neither turned nor scaled goes on whole pixels and stays sharp; any other is
// resampled. Within the tolerance of 0.001 a 100 pixel picture is off by at most about 0.1 pixel
// along an axis.
void CairoPainter::Impl::Composite(const Reused& picture, const cairo_matrix_t& deviceFromPicture) {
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

// Returns false when no kept picture can be used, and nothing has been drawn then, so the caller
// still has to draw the item.
bool CairoPainter::Impl::DrawReused(const SpriteArt::Entry& art, const SpriteArtItem& item,
                                    const cairo_matrix_t& device) {
    const double sx = std::hypot(device.xx, device.yx);
    const double sy = std::hypot(device.xy, device.yy);
    cairo_matrix_t localFromDevice = Matrix(device.xx, device.yx, device.xy, device.yy, 0, 0);
    // The test is written as a negated comparison so that a NaN scale is refused as well as zero.
    // A flattened matrix cannot be inverted and is refused too.
    if (!(Step(sx) > 0 && Step(sy) > 0) || cairo_matrix_invert(&localFromDevice) != CAIRO_STATUS_SUCCESS) {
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
        // The exact pose is tried first, so an item at rest soon gets a picture of its own. While
        // it turns, its key keeps changing and this gives null, and the upright picture is turned
        // instead.
        picture = Kept(art, item, linear, same, device);
        if (!picture) {
            picture = Kept(art, item, upright, Then(localFromDevice, upright), device);
            // Divides the upright scale out again before the real matrix is applied: at 64 pixels
            // per unit, 1/64 times 64 leaves a pure turn. The negative y scale cancels the flip in
            // the same way.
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

// Fills cuts with the masks that may touch the item, using the same reach as the surface made in
// Kept. Leaving out distant masks keeps them out of the key, so their movement does not call for
// new pictures.
void CairoPainter::Impl::SelectCuts(Vector2 size, const cairo_matrix_t& localFromDevice,
                                    const cairo_matrix_t& device) {
    cuts.clear();
    const double reachX = std::abs(size.x) * 0.8 + 0.1, reachY = std::abs(size.y) * 0.8 + 0.1;
    // The root of the area scale turns pixels into local units: at 64 pixels per unit it is 1/64,
    // so a 32 pixel disc counts as 0.5.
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

// A disc stays round under uneven scaling by using the mean of the two axis lengths: a radius of
// 0.5 at 60 and 64 pixels per unit gives 31.
double CairoPainter::Impl::DiscRadius(const MaskShape& shape) {
    const cairo_matrix_t& m = shape.device;
    return shape.mask->radius() * (std::hypot(m.xx, m.yx) + std::hypot(m.xy, m.yy)) / 2;
}

// Each call ends one frame: the looks asked for during it become the ones Kept may paint in the
// next. Old pictures are looked for only on every 64th call.
void CairoPainter::Impl::Sweep() {
    constexpr std::uint64_t Unused = 120;
    std::swap(askedNow, askedBefore);
    askedNow.clear();
    std::sort(askedBefore.begin(), askedBefore.end());
    if (++frame % 64 != 0) {
        return;
    }
    for (auto it = reused.begin(); it != reused.end();) {
        // A picture last used in frame 10 is still kept at 128 and goes at 192, the first pass
        // after frame 130.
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

// Channels outside 0 to 1 are clamped, and 0.5 becomes 128. Colours that round to the same bytes
// share a kept picture.
std::uint8_t CairoPainter::Impl::Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Radii are rounded to quarter pixels so that nearly equal discs share one picture: 10.1 becomes
// 40 quarters, drawn with radius 10 on a 24 pixel square. Sweep does not touch these, and they do
// not count towards reusedBytes.
const CairoPainter::Impl::Reused& CairoPainter::Impl::Disc(double radius) {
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

} // namespace Platform::Draw
