#pragma once

#include "Platform/Runtime/Color.h"

#include <cstdint>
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

// Whether the drawing backend may draw an element's picture once and copy it after: only when the picture
// follows from the renderer's sprite key, size and colour, the element's `variant` value and the scale it is
// drawn at. A reusable picture that is not rotation-invariant is drawn again for an angle it rests at, and
// turned from its upright picture while its angle changes.
struct SpriteArtReuse {
    bool reusable = false;
    // The picture looks the same turned (a ring, a hole): it is copied unturned whatever the rotation.
    bool rotationInvariant = false;
};

// Vector art for sprites that have no picture: the game registers one drawer per element type, and the
// drawing backend asks it for every sprite renderer at or below an object carrying such an element (the
// nearest one upwards wins). The drawer paints in the renderer's local units and answers whether it drew;
// a sprite no drawer takes is drawn from its picture file, or as a coloured panel. A reusable drawer paints
// within 0.8 of the renderer's size (and 0.1 unit) around its centre, the part a copy keeps.
//
// The registry is process-wide and main thread only; a drawer must outlive its registration.
class SpriteArt {
public:
    using Drawer = std::function<bool(Painter& painter, const SpriteArtItem& item)>;
    // What besides the renderer decides the picture (a crack stage, a radius); 0 when nothing does.
    using Variant = std::function<std::uint64_t(const SpriteArtItem& item)>;

    struct Entry {
        Drawer drawer;
        SpriteArtReuse reuse;
        Variant variant;
    };

    template <class T, class F>
    static void Register(F drawer, SpriteArtReuse reuse = {}) {
        Register(std::type_index(typeid(T)), {Typed<T>(std::move(drawer)), reuse, {}});
    }
    template <class T, class F, class V>
    static void Register(F drawer, SpriteArtReuse reuse, V variant) {
        Register(std::type_index(typeid(T)),
                 {Typed<T>(std::move(drawer)), reuse,
                  Variant([variant = std::move(variant)](const SpriteArtItem& item) {
                      return static_cast<std::uint64_t>(variant(item, static_cast<const T&>(item.owner)));
                  })});
    }
    static void Register(std::type_index type, Entry entry);
    static void Unregister(std::type_index type);
    static void Clear();
    static bool HasArt() noexcept;

    // The art for the renderer, and the component it belongs to; null when none.
    static const Entry* Find(const SpriteRenderer& renderer, const Component*& owner);

private:
    template <class T, class F>
    static Drawer Typed(F drawer) {
        return [drawer = std::move(drawer)](Painter& painter, const SpriteArtItem& item) {
            return drawer(painter, item, static_cast<const T&>(item.owner));
        };
    }
};

} // namespace Platform
