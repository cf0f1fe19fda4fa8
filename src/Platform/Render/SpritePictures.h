#pragma once

#include <string>
#include <unordered_map>

typedef struct _cairo_surface cairo_surface_t;

namespace Platform {

// Sprite pictures by asset key, read once: a content catalogue's picture (cut to its sheet area, so
// "Sheet[name]" and "Sheet[3]" find one sprite of a sheet), else the packaged "Sprites/<key>.png". A key
// without a readable picture is remembered as having none. The surfaces belong to this object and live as
// long as it does; main thread only.
class SpritePictures {
public:
    SpritePictures() = default;
    SpritePictures(const SpritePictures&) = delete;
    SpritePictures& operator=(const SpritePictures&) = delete;
    ~SpritePictures();

    // The key's picture, or null.
    cairo_surface_t* Find(const std::string& key);

private:
    std::unordered_map<std::string, cairo_surface_t*> _pictures;
};

} // namespace Platform
