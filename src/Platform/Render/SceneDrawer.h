#pragma once

#include "Platform/Render/Bitmap.h"

#include <cstddef>
#include <memory>

namespace Platform {

class Scene;

// Draws a scene the way the screen shows it, into a picture: the world through the main camera (the
// enabled camera tagged "MainCamera", else the first enabled one; orthographic size, aspect and position),
// renderers by sorting layer, then order in the layer, then farther first, then hierarchy order: sprites
// (vector art of the element they belong to, else their picture file under assets/Sprites, else a
// coloured panel), sprite masks cutting them, world texts and particle systems as dots. Then the canvases
// with their images (simple, sliced, filled) and texts, canvas groups' alpha applied: camera-mode canvases
// sort among the renderers by their sorting layer and order, overlay canvases come last, in front. Only
// objects active in the hierarchy and enabled components are drawn; the layout pass runs first.
//
// cairo paints into an image surface, so the result is the same on every run and needs no display. The
// picture may have any size: the screen (Screen::width x height) is scaled onto it.
//
// While a drawer exists it measures the UI texts (Text::SetMeasurer) with the font it draws them in.
// Ownership: the caller owns the drawer and the pictures. Main thread only; one drawer at a time. A drawer
// keeps a few threads of its own for laying pictures' pixels, idle between frames.
class SceneDrawer {
public:
    // Throws IOException when the packaged font is missing.
    SceneDrawer();
    // The kept pictures' rows laid by `shares` threads, the drawing one included (1: by it alone).
    explicit SceneDrawer(int shares);
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;
    ~SceneDrawer();

    // Draws into the picture, replacing what it held.
    void Draw(Scene& scene, Bitmap& target);
    // A new picture of that size.
    Bitmap Draw(Scene& scene, int width, int height);
    // Draws into the picture that the last Redraw drew only when the frame looks different: when the scene
    // draws the same items in the same places with the same looks, texts and clips, the picture is left as
    // it is and nothing is painted (the layout pass still runs). True when it painted. Another picture, or
    // one of another size, is drawn whole. The picture must not be written by anything else in between.
    bool Redraw(Scene& scene, Bitmap& target);

    // What the pictures of reusable art kept for copying weigh, in bytes: a look not drawn for 120 frames is
    // dropped, and all of them past 64 MiB.
    std::size_t keptPictureBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
