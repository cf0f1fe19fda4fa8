// Plates and the rims of their holes.
#include "Platform/Render/Painter.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/Gameplay/Art/ArtPalette.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace ZiBPlatform::Gameplay {

using Platform::Color;
using Platform::Painter;
using Platform::Rect;
using Platform::SpriteArtItem;
using Platform::Vector2;

namespace {

constexpr float Outline = 0.05f;

// The plate's face lit from above inside a darker rim, so overlapping plates of one colour stay apart.
bool DrawPlate(Painter& painter, const SpriteArtItem& item, const PhysicsPiece& piece) {
    const Vector2 size = item.renderer.size();
    const Color color = item.color;
    const bool circle = piece.AddressableId() == PhysicsPiece::CircleTemplateKey;
    // The face's corners share the outline's centres, so the rim keeps its width around them.
    const float corner = std::min(0.18f, std::min(size.x, size.y) / 2);
    auto outline = [&](float inset) {
        if (circle) {
            painter.AddCircle(Vector2::zero(), size.x / 2 - inset);
        } else {
            Rect area(-size.x / 2 + inset, -size.y / 2 + inset, size.x - 2 * inset, size.y - 2 * inset);
            painter.AddRoundedRectangle(area, std::max(0.0f, corner - inset));
        }
    };
    const float top = circle ? size.x / 2 : size.y / 2;
    outline(0);
    painter.Fill(Art::Shade(color, 0.7f));
    outline(Outline);
    painter.FillLinear({0, top}, Art::Tint(color, 0.25f), {0, -top}, Art::Shade(color, 0.9f));
    return true;
}

// A soft dark ring just outside the cut-out, as the plate's edge around its hole.
bool DrawPlateHole(Painter& painter, const SpriteArtItem& item, const PhysicsPieceHole& hole) {
    if (item.renderer.sprite() != "PhysicsPieceHole/Rim") {
        return false;
    }
    const float radius = hole.HoleMask ? hole.HoleMask->radius() : 0.2f;
    painter.AddCircle(Vector2::zero(), radius + 0.07f);
    painter.AddCircle(Vector2::zero(), radius);
    painter.Fill(Art::Faded(Color(0, 0, 0, 0.3f), item.color.a), true);
    painter.AddCircle(Vector2::zero(), radius + 0.005f);
    painter.Stroke(Art::Faded(Color(1, 1, 1, 0.35f), item.color.a), 0.02f);
    return true;
}

} // namespace

void BoardArt::RegisterPlates() {
    // A still plate is drawn once with its holes cut and copied after; a moving one anew each frame.
    Platform::SpriteArt::Register<PhysicsPiece>(DrawPlate, {.reusable = true});
    // A rim is a ring: one picture serves every plate angle.
    Platform::SpriteArt::Register<PhysicsPieceHole>(
        DrawPlateHole, {.reusable = true, .rotationInvariant = true},
        [](const SpriteArtItem&, const PhysicsPieceHole& hole) {
            return std::bit_cast<std::uint32_t>(hole.HoleMask ? hole.HoleMask->radius() : 0.2f);
        });
}

} // namespace ZiBPlatform::Gameplay
