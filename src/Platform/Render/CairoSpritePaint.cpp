// Painting the world: sprites (their art, picture file or panel) with the masks cutting them, world texts
// and particles.
#include "Platform/Render/CairoPainterImpl.h"

#include "Platform/Render/Material.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/ParticleSystemRenderer.h"
#include "Platform/Render/SpriteMask.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Platform::Draw {

namespace {

// The look a named material gives a colour: the board's disabled, highlighted and lightning plates.
Color LookOf(const std::shared_ptr<Material>& material, Color c) {
    // The first matching name wins and alpha passes through unchanged. Each channel moves towards
    // the target by the fraction t: under "Lightning" a red of 0.2 becomes 0.2 + (0.75 - 0.2) *
    // 0.65 = 0.5575.
    if (!material) {
        return c;
    }
    const std::string& name = material->name();
    auto mix = [&](Color target, float t) {
        return Color(c.r + (target.r - c.r) * t, c.g + (target.g - c.g) * t, c.b + (target.b - c.b) * t, c.a);
    };
    if (name.find("Disabled") != std::string::npos) {
        float grey = c.grayscale() * 0.6f;
        return mix({grey, grey, grey, c.a}, 0.8f);
    }
    if (name.find("Highlight") != std::string::npos) {
        return mix(Color::white(), 0.35f);
    }
    if (name.find("Lightning") != std::string::npos) {
        return mix({0.75f, 0.9f, 1.0f, c.a}, 0.65f);
    }
    return c;
}

} // namespace

void CairoPainter::Impl::DrawPicture(cairo_surface_t* picture, Rect area, Color color,
                                     cairo_pattern_t* multiply) {
    int pw = cairo_image_surface_get_width(picture);
    int ph = cairo_image_surface_get_height(picture);
    // An empty picture would divide by zero below, and a zero scale would put the cairo context
    // into an error state that stops all later drawing.
    if (pw <= 0 || ph <= 0 || area.width == 0 || area.height == 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, area.xMin(), area.yMax());
    // Picture rows run down while local y runs up, so the origin goes to the top left corner and y
    // is negated. A 200 by 100 picture over a 2 by 1 area gets the scales 0.01 and -0.01.
    cairo_scale(cr, area.width / pw, -area.height / ph);
    // The tint is worked out in a group of its own, so that it multiplies the picture alone and
    // not what already lies on the target.
    cairo_push_group(cr);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    if (color.r < 1 || color.g < 1 || color.b < 1) {
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        SetColor(cr, color.WithAlpha(1));
        cairo_paint(cr);
        // Multiplying by an opaque colour also fills the picture's transparent pixels; DEST_IN
        // with the same picture cuts the group back to its alpha.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
    }
    cairo_pop_group_to_source(cr);
    // The colour's alpha is applied once, here; the tint above was made opaque for that reason.
    cairo_paint_with_alpha(cr, std::clamp(color.a, 0.0f, 1.0f));
    cairo_restore(cr);
    if (multiply) {
        // The pattern was made in local units, so it is set before the picture's scale.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source(cr, multiply);
        cairo_translate(cr, area.xMin(), area.yMax());
        cairo_scale(cr, area.width / pw, -area.height / ph);
        // The picture's own alpha is the mask, so the gradient leaves the transparent parts alone.
        // The pattern still belongs to the caller.
        cairo_mask_surface(cr, picture, 0, 0);
        cairo_restore(cr);
    }
}

void CairoPainter::Impl::DrawSpriteBody(const SpriteRenderer& sprite, const SpriteArt::Entry* art,
                                        const Component* owner, Color color) {
    if (art) {
        ArtCanvas painter(cr, text);
        // The save keeps the art's matrix and clip changes from the fallbacks below, which run
        // when the drawer returns false. A caller passing art must pass its owner too.
        cairo_save(cr);
        bool drew = art->drawer(painter, SpriteArtItem{sprite, *owner, color});
        cairo_restore(cr);
        if (drew) {
            return;
        }
    }
    Vector2 size = sprite.size();
    if (cairo_surface_t* picture = Picture(sprite.sprite())) {
        // Simple mode ignores the sprite's size: a 256 by 128 picture covers 2.56 by 1.28 units.
        // Other modes stretch the picture to size().
        if (sprite.drawMode() == SpriteDrawMode::Simple) {
            // Sprites are imported at 100 pixels per unit.
            size = {cairo_image_surface_get_width(picture) / 100.0f,
                    cairo_image_surface_get_height(picture) / 100.0f};
        }
        DrawPicture(picture, Rect(-size.x / 2, -size.y / 2, size.x, size.y), color);
        return;
    }
    cairo_rectangle(cr, -size.x / 2, -size.y / 2, size.x, size.y);
    SetColor(cr, color);
    cairo_fill(cr);
}

void CairoPainter::Impl::DrawSprite(const SpriteRenderer& sprite, int layer) {
    const Color color = LookOf(sprite.sharedMaterial(), sprite.color());
    if (color.a <= 0) {
        return;
    }
    cairo_matrix_t device = Then(WorldFromLocal(sprite.transform()), deviceFromWorld);
    if (unplaced->Skip(device, sprite)) {
        return;
    }
    if (sprite.flipX() || sprite.flipY()) {
        // The mirror comes before the placing matrix, so the sprite flips about its own origin and
        // stays where it is.
        device = Then(Matrix(sprite.flipX() ? -1 : 1, 0, 0, sprite.flipY() ? -1 : 1, 0, 0), device);
    }
    // Art may reach past the sprite's size (rims, glows): the cut-outs look a little wider.
    const Vector2 size = sprite.size();
    const Box box = DeviceBox(device, Rect(-size.x * 0.75f, -size.y * 0.75f, size.x * 1.5f, size.y * 1.5f));
    const SpriteMaskInteraction interaction = sprite.maskInteraction();
    const bool inside = interaction == SpriteMaskInteraction::VisibleInsideMask;
    cutting.clear();
    for (const auto& shape : *masks) {
        // Both ends of the mask's layer range count. With no mask interaction the list stays empty
        // and the sprite is drawn whole.
        if (interaction != SpriteMaskInteraction::None && shape.box.Overlaps(box) && layer >= shape.low &&
            layer <= shape.high) {
            cutting.push_back(&shape);
        }
    }
    if (cutting.empty() && inside) {
        return; // no mask here to show it through
    }
    const Component* owner = nullptr;
    const SpriteArt::Entry* art = SpriteArt::Find(sprite, owner);
    // Sprites shown only inside masks skip the kept pictures. When DrawReused returns false, the
    // sprite is drawn directly below.
    if (art && art->reuse.reusable && !inside &&
        DrawReused(*art, SpriteArtItem{sprite, *owner, color}, device)) {
        return;
    }
    // Pictures queued by earlier sprites must reach the target first, or they would land on top of
    // this one.
    Settle();
    if (cutting.empty()) {
        cairo_set_matrix(cr, &device);
        DrawSpriteBody(sprite, art, owner, color);
        return;
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // The clip bounds the group to the sprite's surroundings with a margin for rounding: x from
    // 10.5 to 20.25 starts at 8 and is 14 wide, ending at 22.
    cairo_rectangle(cr, std::floor(box.x0) - 2, std::floor(box.y0) - 2, std::ceil(box.x1 - box.x0) + 4,
                    std::ceil(box.y1 - box.y0) + 4);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_set_matrix(cr, &device);
    DrawSpriteBody(sprite, art, owner, color);
    if (inside) {
        // The discs are gathered first because applying DEST_IN disc by disc would leave only
        // their overlap. Cutting out needs no such step, since each disc can erase on its own.
        cairo_push_group(cr); // the masks' union, to keep the sprite within
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    }
    for (const MaskShape* shape : cutting) {
        Blit(Disc(DiscRadius(*shape)), shape->device.x0, shape->device.y0);
    }
    if (inside) {
        // Set as the source under the matrix it was popped with, which places it.
        cairo_pattern_t* shapes = cairo_pop_group(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source(cr, shapes);
        cairo_paint(cr);
        cairo_pattern_destroy(shapes);
    }
    // Popping also restores the operator from before the group, so the paint below is an ordinary
    // one despite the DEST_IN or DEST_OUT set inside.
    cairo_pop_group_to_source(cr);
    cairo_identity_matrix(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

void CairoPainter::Impl::DrawLabel(const TextLabel& label) {
    cairo_matrix_t device = Then(WorldFromLocal(label.transform()), deviceFromWorld);
    if (unplaced->Skip(device, label)) {
        return;
    }
    cairo_set_matrix(cr, &device);
    TextStyle style;
    style.size = label.fontSize();
    style.color = label.color();
    style.bold = true;
    // The line is anchored at the local origin, so the label's transform alone places, turns and
    // scales it.
    text.DrawLine(cr, label.text(), Vector2::zero(), style);
}

void CairoPainter::Impl::DrawParticles(const ParticleSystem& particles) {
    Vector3 centre = particles.transform().position();
    float scale = particles.sizeScale();
    // This matrix serves the placement test only; the particles' positions are drawn as world
    // coordinates under deviceFromWorld.
    if (unplaced->Skip(Then(Matrix(scale, 0, 0, scale, centre.x, centre.y), deviceFromWorld), particles)) {
        return;
    }
    cairo_set_matrix(cr, &deviceFromWorld);
    float size = std::max(particles.main.startSizeX, particles.main.startSizeY) * scale;
    auto renderer = particles.GetComponent<ParticleSystemRenderer>();
    Color color{1.0f, 1.0f, 1.0f, 0.9f};
    if (renderer && renderer->sharedMaterial() &&
        renderer->sharedMaterial()->name().find("Ice") != std::string::npos) {
        color = {0.8f, 0.93f, 1.0f, 0.9f};
    }
    const auto& live = particles.particles();
    // Without a renderer, or when its picture isn't found, the particles fall through to the dots;
    // the tint chosen above affects only those.
    if (cairo_surface_t* picture = renderer ? Picture(renderer->sprite()) : nullptr) {
        // Kept to its proportions inside the square of the particle's size.
        const float w = static_cast<float>(cairo_image_surface_get_width(picture));
        const float h = static_cast<float>(cairo_image_surface_get_height(picture));
        // The longer side fills the size: a 200 by 100 picture at size 2 becomes 2 by 1. The 1 in
        // the maximum keeps the divisor above zero.
        const float across = std::max({w, h, 1.0f});
        const Vector2 box(size * w / across, size * h / across);
        for (const Particle& particle : live) {
            cairo_save(cr);
            cairo_translate(cr, particle.position.x, particle.position.y);
            DrawPicture(picture, Rect(-box.x / 2, -box.y / 2, box.x, box.y), particle.startColor);
            cairo_restore(cr);
        }
        return;
    }
    for (const Particle& particle : live) {
        // t runs from 0 at birth to 1 at the end of life, the floor on the lifetime avoiding a
        // division by zero. At age 1 of 2, t is 0.5, the radius is 70% of its start and the alpha
        // is halved; at t = 1 the radius is 40% and the alpha 0.
        float t = std::clamp(particle.age() / std::max(1e-3f, particle.startLifetime), 0.0f, 1.0f);
        double radius = size * 0.12 * (1.0 - 0.6 * t);
        const Color tint = color * particle.startColor;
        cairo_new_path(cr);
        cairo_arc(cr, particle.position.x, particle.position.y, radius, 0, 2 * Pi);
        SetColor(cr, tint.WithAlpha(tint.a * (1.0f - t)));
        cairo_fill(cr);
    }
}

} // namespace Platform::Draw
