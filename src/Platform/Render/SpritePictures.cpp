/*
 * Turns a sprite key into a cairo surface, asking the content catalogue first and the packaged
 * files second, and keeps the outcome in a map. A catalogue picture that cannot be read ends the
 * search without trying the packaged file. Callers borrow the surfaces and must not destroy them.
 */
#include "Platform/Render/SpritePictures.h"

#include "Platform/Console/Console.h"
#include "Platform/Content/ContentSystem.h"
#include "Platform/Storage/PackagedAssets.h"

#include <cairo.h>
#include <exception>

namespace Platform {

namespace {

// A content picture, cut to its sheet area when it has one; null when unreadable.
cairo_surface_t* ContentPicture(const Content::PictureSource& source) {
    cairo_surface_t* whole = cairo_image_surface_create_from_png(source.path.c_str());
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // checked.
    if (cairo_surface_status(whole) != CAIRO_STATUS_SUCCESS) {
        Console::LogError("A content picture could not be read.");
        cairo_surface_destroy(whole);
        return nullptr;
    }
    if (!source.hasArea) {
        return whole;
    }
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, source.width, source.height);
    cairo_t* cut = cairo_create(part);
    // The negative offset moves the area's corner to the origin: with x 64 and y 32, sheet pixel
    // (64, 32) lands on (0, 0), and the new surface's edges cut off the rest.
    cairo_set_source_surface(cut, whole, -source.x, -source.y);
    cairo_paint(cut);
    // The context holds references to both surfaces. Once it is gone, destroying the sheet below
    // frees it, while the part lives on for the caller.
    cairo_destroy(cut);
    cairo_surface_destroy(whole);
    return part;
}

} // namespace

SpritePictures::~SpritePictures() {
    for (auto& [name, surface] : _pictures) {
        if (surface) {
            cairo_surface_destroy(surface);
        }
    }
}

cairo_surface_t* SpritePictures::Find(const std::string& key) {
    if (key.empty()) {
        return nullptr;
    }
    auto found = _pictures.find(key);
    if (found != _pictures.end()) {
        // A remembered null is returned here too, so a failed key is neither read nor logged
        // again.
        return found->second;
    }
    cairo_surface_t* surface = nullptr;
    try {
        if (auto source = Content::ContentSystem::FindPicture(key)) {
            surface = ContentPicture(*source);
            _pictures.emplace(key, surface);
            return surface;
        }
        std::string relative = "Sprites/" + key + ".png";
        if (PackagedAssets::Exists(relative)) {
            surface = cairo_image_surface_create_from_png(PackagedAssets::PathOf(relative).c_str());
            if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
                Console::LogError("The sprite picture \"" + relative + "\" could not be read.");
                cairo_surface_destroy(surface);
                surface = nullptr;
            }
        }
    } catch (const std::exception&) {
        surface = nullptr; // a key that is no safe path has no picture
    }
    _pictures.emplace(key, surface);
    return surface;
}

} // namespace Platform
