/*
 * Walks one frame's draw list and folds what it finds into a 64-bit hash, plus a flag telling
 * whether that hash may be compared at all. DigestOf feeds the target and the masks, then passes
 * each item and overlay canvas to a Signer, which picks a routine by kind. These routines write to
 * one shared Hasher, so the feeding order is part of the result. The list's pointers are followed
 * on the way and have to stay valid for the whole call.
 */
#include "Platform/Render/FrameSignature.h"

#include "Platform/Loop/Time.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/ParticleSystemRenderer.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Render/SpriteMask.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <string_view>
#include <type_traits>

namespace Platform::Draw {

namespace {

// FNV-1a over the values' bytes: a few tens of kilobytes a frame, so speed matters less than having no
// padding bytes in what is fed (only scalars, pointers and strings go in).
class Hasher {
public:
    // A pointer counts by its address, not by what it points to, so state behind it that affects
    // the picture has to be fed separately. A bare const char* would land here too; text has to
    // arrive as a string or a string_view.
    template <class T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>) void Add(T value) {
        Bytes(&value, sizeof(value));
    }
    void Add(std::string_view text) {
        // The length goes first to keep neighbouring texts apart: "ab" then "c" would otherwise
        // feed the same bytes as "a" then "bc".
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Add(const std::string& text) { Add(std::string_view(text)); }
    void Add(Color c) {
        for (float channel : {c.r, c.g, c.b, c.a}) {
            Add(channel);
        }
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Rect r) {
        for (float value : {r.x, r.y, r.width, r.height}) {
            Add(value);
        }
    }
    void Add(const cairo_matrix_t& m) {
        for (double value : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}) {
            Add(value);
        }
    }
    template <class T>
    void Add(const std::optional<T>& value) {
        // The presence flag tells an empty optional from one that holds zero.
        Add(value.has_value());
        if (value) {
            Add(*value);
        }
    }
    std::uint64_t value() const noexcept { return _value; }

private:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _value = (_value ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    std::uint64_t _value = 0xcbf29ce484222325ull;
};

// Carries the hash through the list. It is built with braces in member order, so reordering the
// fields breaks DigestOf; it holds a reference to the list and must not outlive it. The comparable
// flag starts true and is only ever lowered.
struct Signer {
    Hasher hash;
    bool comparable = true;
    const DrawList& list;
    cairo_matrix_t deviceFromWorld;

    void Material(const std::shared_ptr<Platform::Material>& material) {
        // Materials count by name alone here, and a null one reads as an empty name. A look driven
        // by shader values has to add those itself, as Image does for the sunburst.
        hash.Add(material ? std::string_view(material->name()) : std::string_view());
    }

    void Sprite(const SpriteRenderer& sprite) {
        hash.Add(Then(WorldFromLocal(sprite.transform()), deviceFromWorld));
        hash.Add(sprite.sprite());
        hash.Add(sprite.color());
        Material(sprite.sharedMaterial());
        hash.Add(sprite.size());
        hash.Add(sprite.drawMode());
        hash.Add(sprite.flipX());
        hash.Add(sprite.flipY());
        hash.Add(sprite.maskInteraction());
        // Find fills this in through its second argument; it is dereferenced below only once an
        // art entry was found.
        const Component* owner = nullptr;
        const SpriteArt::Entry* art = SpriteArt::Find(sprite, owner);
        hash.Add(art);
        hash.Add(owner);
        if (!art) {
            return;
        }
        // One such sprite makes the whole frame incomparable. Returning early loses nothing, since
        // FrameDigest::Matches rejects the frame whatever its hash value.
        if (!art->reuse.reusable) {
            comparable = false; // the drawer may read anything of its element
            return;
        }
        // The art's variant function condenses whatever else its look depends on into one number;
        // art without such a function adds a plain zero.
        hash.Add(art->variant ? art->variant(SpriteArtItem{sprite, *owner, sprite.color()})
                              : std::uint64_t{0});
    }

    void Label(const TextLabel& label) {
        hash.Add(Then(WorldFromLocal(label.transform()), deviceFromWorld));
        hash.Add(label.text());
        hash.Add(label.color());
        hash.Add(label.fontSize());
    }

    void Particles(const ParticleSystem& particles) {
        hash.Add(particles.transform().position().x);
        hash.Add(particles.transform().position().y);
        hash.Add(particles.sizeScale());
        hash.Add(particles.main.startSizeX);
        hash.Add(particles.main.startSizeY);
        auto renderer = particles.GetComponent<ParticleSystemRenderer>();
        hash.Add(renderer.get());
        if (renderer) {
            hash.Add(renderer->sprite());
            Material(renderer->sharedMaterial());
        }
        for (const Particle& particle : particles.particles()) {
            hash.Add(particle.position.x);
            hash.Add(particle.position.y);
            hash.Add(particle.startLifetime);
            // Lifetimes shrink with each simulated step, so live particles keep changing the
            // digest while time runs. With a time step of zero nothing moves and the frame can
            // match the previous one.
            hash.Add(particle.remainingLifetime);
            hash.Add(particle.startColor);
        }
    }

    void Image(const UI::Image& image) {
        hash.Add(image.drawColor());
        hash.Add(image.sprite());
        hash.Add(image.type());
        hash.Add(image.preserveAspect());
        hash.Add(image.pixelsPerUnitMultiplier());
        // The resulting geometry is hashed instead of the fill settings, so settings that lead to
        // the same shape give the same digest.
        const UI::FillGeometry fill = image.Fill();
        hash.Add(fill.radial);
        hash.Add(fill.area);
        hash.Add(fill.centre);
        hash.Add(fill.startDegrees);
        hash.Add(fill.sweepDegrees);
        const auto& material = image.material();
        Material(material);
        if (material && material->name() == UI::Graphic::SunburstShader) {
            for (const char* property : {"_rayAmount", "_intensity", "_falloff"}) {
                hash.Add(material->GetFloat(property));
            }
            // Read a second time as an integer because Material keeps floats and ints in separate
            // maps: a value stored with SetInt reads as 0 through GetFloat.
            hash.Add(material->GetInt("_rayAmount"));
            // The animation phase: a speed of 2 at 3 seconds adds 6, and the digest moves on with
            // time. A speed of 0 adds 0 at any time, so a still sunburst does not force a repaint.
            // The product is taken in double to keep small steps distinct after a long run.
            hash.Add(static_cast<double>(material->GetFloat("_speed")) * Time::timeAsDouble());
        }
        auto gradient = image.GetComponent<UI::Gradient>();
        // A disabled gradient counts as none, so changes to its colours leave the digest alone.
        const bool graded = gradient && gradient->isActiveAndEnabled();
        hash.Add(graded);
        if (graded) {
            hash.Add(gradient->color1());
            hash.Add(gradient->color2());
            hash.Add(gradient->rotation());
        }
    }

    void Text(const UI::Text& text) {
        hash.Add(text.text());
        hash.Add(text.richText());
        hash.Add(text.fontSize());
        hash.Add(text.drawColor());
        hash.Add(text.alignment());
        hash.Add(text.verticalAlignment());
        hash.Add(text.font().name);
        hash.Add(text.font().bold);
        const UI::FontMaterial& material = text.fontSharedMaterial();
        hash.Add(material.name);
        hash.Add(material.faceColor);
        hash.Add(material.outlineColor);
        hash.Add(material.outlineWidth);
        hash.Add(text.characterStyles().size());
        for (const UI::CharacterStyle& style : text.characterStyles()) {
            hash.Add(style.offset);
            hash.Add(style.color);
        }
    }

    void Canvas(const CanvasUnit& unit) {
        hash.Add(unit.canvas);
        hash.Add(unit.device);
        hash.Add(unit.graphics.size());
        for (const UI::Graphic* graphic : unit.graphics) {
            hash.Add(graphic);
            auto rect = graphic->rectTransform();
            // Without a rectangle there is no place to hash, so the graphic contributes its
            // address only.
            if (!rect) {
                continue;
            }
            hash.Add(rect->rect());
            hash.Add(Then(WorldFromLocal(graphic->transform()), unit.device));
            // Clipping areas above the graphic are hashed with their own place and size, so moving
            // or resizing a viewport changes the digest even when the graphic inside it stays put.
            list.clips.ForEachAbove(graphic->gameObject(), [&](const UI::RectTransform& mask) {
                hash.Add(&mask);
                hash.Add(Then(WorldFromLocal(mask.transform()), unit.device));
                hash.Add(mask.rect());
            });
            // Graphics of other types add just the address, place and clips fed above.
            if (auto* image = dynamic_cast<const UI::Image*>(graphic)) {
                Image(*image);
            } else if (auto* text = dynamic_cast<const UI::Text*>(graphic)) {
                Text(*text);
            }
        }
    }

    void Item(const Draw::Item& item) {
        // The order, z and index fields are left out because the list is already sorted by the
        // time it is hashed: their effect shows in the sequence of the items.
        hash.Add(item.kind);
        hash.Add(item.component);
        hash.Add(item.layer);
        // The kind alone decides the casts below, so it has to agree with the component's real
        // type. A canvas item is looked up through its unit index instead.
        switch (item.kind) {
        case ItemKind::Sprite:
            Sprite(*static_cast<const SpriteRenderer*>(item.component));
            break;
        case ItemKind::Label:
            Label(*static_cast<const TextLabel*>(item.component));
            break;
        case ItemKind::Particles:
            Particles(*static_cast<const ParticleSystem*>(item.component));
            break;
        case ItemKind::Canvas:
            Canvas(list.units[item.unit]);
            break;
        }
    }
};

} // namespace

FrameDigest DigestOf(const DrawList& list, int width, int height, Color background,
                     const cairo_matrix_t& deviceFromWorld) {
    Signer signer{{}, true, list, deviceFromWorld};
    signer.hash.Add(width);
    signer.hash.Add(height);
    signer.hash.Add(background);
    signer.hash.Add(deviceFromWorld);
    // Each list's count precedes its entries, so an entry moving from one list to the next cannot
    // leave the same stream of values.
    signer.hash.Add(list.masks.size());
    for (const MaskShape& shape : list.masks) {
        signer.hash.Add(shape.mask);
        signer.hash.Add(shape.device);
        signer.hash.Add(shape.mask->radius());
        signer.hash.Add(shape.low);
        signer.hash.Add(shape.high);
    }
    signer.hash.Add(list.items.size());
    for (const Item& item : list.items) {
        signer.Item(item);
    }
    signer.hash.Add(list.overlays.size());
    for (const CanvasUnit* unit : list.overlays) {
        signer.Canvas(*unit);
    }
    return {signer.hash.value(), signer.comparable};
}

} // namespace Platform::Draw
