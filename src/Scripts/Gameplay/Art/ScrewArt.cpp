// Board holes with their lock, and screws.
#include "Platform/Render/Painter.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/Gameplay/Art/ArtPalette.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include <bit>
#include <cstdint>

namespace ZiBPlatform::Gameplay {

using Platform::Color;
using Platform::Painter;
using Platform::Rect;
using Platform::SpriteArtItem;
using Platform::Vector2;

namespace {

// A screw head's size on the board, from which its shadow and highlights are scaled. At 0.3 it
// just covers a default board hole, whose light edge ends at 0.2 x 1.15 + 0.06 = 0.29.
constexpr float HeadRadius = 0.3f;

// Falls back to 0.2 when there is no configuration or its radius is not positive. Drawing and
// registration both read this function, so the radius reported is the one drawn.
float HoleRadius() {
    auto config = ZibGameplayLocalConfiguration::Instance();
    return config && config->GameboardHoleRealRadius > 0 ? config->GameboardHoleRealRadius : 0.2f;
}

// A hole in the board: dark inside, a light edge where the board's surface turns down.
void DrawBoardHole(Painter& painter, float alpha) {
    const float radius = HoleRadius() * 1.15f;
    // The light disc goes first; the dark one then covers all but its outer 0.06, which remains as
    // the edge.
    painter.AddCircle(Vector2::zero(), radius + 0.06f);
    painter.Fill(Art::Faded(Color(1, 1, 1, 0.18f), alpha));
    painter.AddCircle(Vector2::zero(), radius);
    painter.FillRadial({0.03f, -0.04f}, radius, Art::Faded(Color(0.05f, 0.06f, 0.1f, 1), alpha),
                       Art::Faded(Color(0.18f, 0.2f, 0.27f, 1), alpha));
}

// A padlock over a locked hole.
void DrawLock(Painter& painter, float alpha) {
    const Color gold = Art::Faded(Color(0.98f, 0.76f, 0.2f, 1), alpha);
    // The shackle is painted before the body: its ends stop at y = 0.05, below the body's top at
    // -0.22 + 0.3 = 0.08, so the body covers them.
    painter.AddArc({0, 0.05f}, 0.14f, 0, 180);
    painter.Stroke(Art::Faded(Color(0.55f, 0.55f, 0.6f, 1), alpha), 0.06f);
    painter.AddRoundedRectangle(Rect(-0.2f, -0.22f, 0.4f, 0.3f), 0.06f);
    painter.FillLinear({0, 0.08f}, Art::Tint(gold, 0.3f), {0, -0.22f}, Art::Shade(gold, 0.8f));
    painter.AddCircle({0, -0.07f}, 0.04f);
    painter.Fill(Art::Faded(Color(0.3f, 0.2f, 0.05f, 1), alpha));
}

bool DrawHole(Painter& painter, const SpriteArtItem& item, const GameboardHole&) {
    const std::string& key = item.renderer.sprite();
    if (key == "GameboardHole/Hole") {
        DrawBoardHole(painter, item.color.a);
        return true;
    }
    if (key == "GameboardHole/Lock") {
        DrawLock(painter, item.color.a);
        return true;
    }
    // Nothing has been painted for any other key, and false tells the caller so.
    return false;
}

// A steel head lit from the upper left, with its slot; the slot turns with the head.
void DrawHead(Painter& painter, float radius, Color color) {
    const float alpha = color.a;
    // The item's colour tints the steel; the factor's alpha of 1 leaves the item's own alpha in
    // place.
    const Color steel = color * Color(0.86f, 0.88f, 0.92f, 1);
    painter.AddCircle(Vector2::zero(), radius);
    painter.Fill(Art::Faded(Color(0.25f, 0.27f, 0.32f, 1), alpha));
    // The face stops at 0.9 of the radius, so a head of 0.3 keeps a dark rim of 0.03.
    painter.AddCircle(Vector2::zero(), radius * 0.9f);
    painter.FillRadial({-radius * 0.35f, radius * 0.35f}, radius * 1.3f, Art::Tint(steel, 0.6f),
                       Art::Shade(steel, 0.6f));
    // The rotation must end with the slot, or whatever is painted next would be turned by 45
    // degrees too.
    painter.Save();
    painter.Rotate(45);
    painter.AddRoundedRectangle(Rect(-radius * 0.62f, -radius * 0.11f, radius * 1.24f, radius * 0.22f),
                                radius * 0.08f);
    painter.Fill(Art::Faded(Color(0.2f, 0.21f, 0.25f, 1), alpha));
    painter.Restore();
}

bool DrawScrew(Painter& painter, const SpriteArtItem& item, const Screw&) {
    const std::string& key = item.renderer.sprite();
    const float alpha = item.color.a;
    if (key == "Screw/Head") {
        DrawHead(painter, HeadRadius, item.color);
        return true;
    }
    if (key == "Screw/Lifted") {
        // Raised off the board: larger, with its shadow below and to the right.
        painter.AddCircle({0.06f, -0.1f}, HeadRadius * 1.1f);
        painter.Fill(Art::Faded(Color(0, 0, 0, 0.3f), alpha));
        // The head must follow the shadow to lie on top of it; it reaches 0.345 and the shadow
        // 0.33, but the shadow's offset lets it show on one side.
        DrawHead(painter, HeadRadius * 1.15f, item.color);
        return true;
    }
    if (key == "Screw/Highlight") {
        painter.AddCircle(Vector2::zero(), HeadRadius * 1.6f);
        // The outer stop has alpha 0, so the glow fades out at 0.48 instead of ending in a hard
        // edge.
        painter.FillRadial(Vector2::zero(), HeadRadius * 1.6f, Art::Faded(Color(1, 0.95f, 0.5f, 0.9f), alpha),
                           Art::Faded(Color(1, 0.85f, 0.2f, 0), alpha));
        return true;
    }
    if (key == "Screw/FrozenHighlight") {
        painter.AddCircle(Vector2::zero(), HeadRadius * 1.05f);
        painter.Fill(Art::Faded(Color(0.7f, 0.9f, 1, 0.55f), alpha));
        painter.AddCircle(Vector2::zero(), HeadRadius * 1.05f);
        painter.Stroke(Art::Faded(Color(0.9f, 0.97f, 1, 0.9f), alpha), 0.04f);
        return true;
    }
    return false;
}

} // namespace

void BoardArt::RegisterHolesAndScrews() {
    Platform::SpriteArt::Register<GameboardHole>(DrawHole, {.reusable = true},
                                                 [](const SpriteArtItem&, const GameboardHole&) {
                                                     // The radius comes from the configuration and not
                                                     // from the sprite item, so it is reported
                                                     // separately, as its exact bits.
                                                     return std::bit_cast<std::uint32_t>(HoleRadius());
                                                 });
    // No such value is needed here: a screw's picture depends on its sprite key and colour alone.
    Platform::SpriteArt::Register<Screw>(DrawScrew, {.reusable = true});
}

} // namespace ZiBPlatform::Gameplay
