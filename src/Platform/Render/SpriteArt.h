#pragma once

#include "Platform/Runtime/Color.h"

#include <functional>
#include <memory>
#include <typeindex>

namespace Platform {

class Component;
class Painter;
class SpriteRenderer;

// What the art of an element gets for one of its sprites: the renderer (its key, size and material), the
// element component the art was found on, and the colour to draw in (the renderer's, with the look of its
// material applied).
struct SpriteArtItem {
    const SpriteRenderer& renderer;
    const Component& owner;
    Color color;
};

// Vector art for sprites that have no picture: the game registers one drawer per element type, and the
// drawing backend asks it for every sprite renderer at or below an object carrying such an element (the
// nearest one upwards wins). The drawer paints in the renderer's local units and answers whether it drew;
// a sprite no drawer takes is drawn from its picture file, or as a coloured panel.
//
// The registry is process-wide and main thread only; a drawer must outlive its registration.
class SpriteArt {
public:
    using Drawer = std::function<bool(Painter& painter, const SpriteArtItem& item)>;

    template <class T, class F>
    static void Register(F drawer) {
        Register(std::type_index(typeid(T)),
                 Drawer([drawer = std::move(drawer)](Painter& painter, const SpriteArtItem& item) {
                     return drawer(painter, item, static_cast<const T&>(item.owner));
                 }));
    }
    static void Register(std::type_index type, Drawer drawer);
    static void Unregister(std::type_index type);
    static void Clear();
    static bool HasArt() noexcept;

    // The drawer for the renderer, and the component it belongs to; null when none.
    static const Drawer* Find(const SpriteRenderer& renderer, const Component*& owner);
};

} // namespace Platform
