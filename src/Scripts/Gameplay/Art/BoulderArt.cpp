// The earthquake's boulders: a rock, a plank, a triangle or a sparkle, sized by their collider.
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/Gameplay/Art/ArtPalette.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/Gameplay/PooledPhysicsActor.h"

#include <cmath>
#include <string>

namespace ZiBPlatform::Gameplay {

using Platform::Color;
using Platform::Painter;
using Platform::Rect;
using Platform::SpriteArtItem;
using Platform::Vector2;

namespace {

constexpr const char* Prefix = "Boulders/";
constexpr float Pi = 3.14159265f;

// Only lays down a closed path around the origin; the caller fills it. An inner ratio below 1
// doubles the points and pulls in the odd ones, which makes a star: 4 corners at 0.45 give 8
// points 45 degrees apart. A start of 90 puts the first corner on the positive y axis.
void Polygon(Painter& painter, int corners, float radius, float startDegrees, float innerRatio = 1.0f,
             unsigned seed = 0) {
    const int points = innerRatio < 1.0f ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        float angle =
            (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(points)) * Pi / 180.0f;
        float r = (innerRatio < 1.0f && i % 2 == 1) ? radius * innerRatio : radius;
        // Seed 0 keeps the corners even. Otherwise each corner takes its own three bits of the
        // scrambled seed: 0 gives 0.84 of the radius, 7 the full radius. Nine corners shift by 24
        // at most; a twelfth would shift by 33, past a 32-bit value.
        if (seed != 0) {
            // A rock's corners stand out by a fixed pattern per kind of rock.
            r *= 0.84f + 0.16f * static_cast<float>((seed * 2654435761u >> (i * 3)) % 8) / 7.0f;
        }
        Vector2 p{std::cos(angle) * r, std::sin(angle) * r};
        if (i == 0) {
            painter.MoveTo(p);
        } else {
            painter.LineTo(p);
        }
    }
    painter.ClosePath();
}

bool DrawBoulder(Painter& painter, const SpriteArtItem& item, const ZiBPlatform::PooledPhysicsActor& actor) {
    const std::string& key = item.renderer.sprite();
    // Matches only at position 0, so this is a starts-with test.
    if (key.rfind(Prefix, 0) != 0) {
        return false;
    }
    const std::string kind = key.substr(std::char_traits<char>::length(Prefix));
    const Color color = item.color;
    float radius = 0.3f;
    if (auto circle = actor.GetComponent<Platform::CircleCollider2D>()) {
        radius = circle->radius();
    }
    auto paint = [&] { painter.Fill(color); };
    if (kind == "Boulder_Plank") {
        Vector2 size{1.2f, 0.25f};
        if (auto box = actor.GetComponent<Platform::BoxCollider2D>()) {
            size = box->size();
        }
        painter.AddRoundedRectangle(Rect(-size.x / 2, -size.y / 2, size.x, size.y), 0.05f);
        paint();
        painter.MoveTo({-size.x * 0.4f, 0});
        painter.LineTo({size.x * 0.4f, 0});
        painter.Stroke(Art::Shade(color, 0.7f), 0.03f);
        return true;
    }
    // Corners reach 1.15 radii but the sides pass only about 0.58 radii from the centre, so the
    // triangle both overhangs and undercuts the collider's circle.
    if (kind == "Boulder_Triangle") {
        Polygon(painter, 3, radius * 1.15f, 90);
    } else if (kind == "Boulder_Sparkle") {
        Polygon(painter, 4, radius * 1.1f, 90, 0.45f);
    } else {
        // Any other kind is a rock. Hashing its name gives the same outline on every draw without
        // storing one; the cast keeps the result independent of whether char is signed.
        unsigned seed = 1;
        for (char c : kind) {
            seed = seed * 31u + static_cast<unsigned char>(c);
        }
        Polygon(painter, 9, radius, 10, 1.0f, seed);
    }
    paint();
    // The highlight's far edge lies about 0.64 radii out, inside even the shallowest rock outline,
    // whose sides stay beyond 0.78.
    painter.AddCircle({-radius * 0.3f, radius * 0.3f}, radius * 0.22f);
    painter.Fill(Art::Faded(Color(1, 1, 1, 0.18f), color.a));
    return true;
}

} // namespace

void BoardArt::RegisterBoulders() {
    Platform::SpriteArt::Register<ZiBPlatform::PooledPhysicsActor>(DrawBoulder);
}

} // namespace ZiBPlatform::Gameplay
