// The pachinko board: its face, steel nails with their glow, and the balls.
#include "Platform/Render/Painter.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayBall.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoNail.h"
#include "Scripts/Gameplay/Art/ArtPalette.h"
#include "Scripts/Gameplay/Art/BoardArt.h"

namespace ZiBPlatform::Gameplay {

using Platform::Color;
using Platform::Painter;
using Platform::Rect;
using Platform::SpriteArtItem;
using Platform::Vector2;

namespace {

bool DrawBoard(Painter& painter, const SpriteArtItem& item,
               const Managers::PachinkoGameplayContainerManager&) {
    // The board component may be the owner of other sprites, so an unknown key is declined before
    // anything is painted.
    if (item.renderer.sprite() != "Pachinko/Board") {
        return false;
    }
    const auto size = item.renderer.size();
    const float alpha = item.color.a;
    painter.AddRoundedRectangle(Rect(-size.x / 2, -size.y / 2, size.x, size.y), 0.2f);
    // The face has fixed colours and takes only its alpha from the item; the item's own colour
    // shows in the rim alone.
    painter.FillLinear({0, size.y / 2}, Art::Faded(Color(0.16f, 0.2f, 0.36f, 1), alpha), {0, -size.y / 2},
                       Art::Faded(Color(0.07f, 0.08f, 0.16f, 1), alpha));
    painter.AddRoundedRectangle(Rect(-size.x / 2, -size.y / 2, size.x, size.y), 0.2f);
    painter.Stroke(Art::Faded(Art::Tint(item.color, 0.2f), alpha * 0.8f), 0.06f);
    return true;
}

// One nail type answers for two sprites, the steel body and the glow. Each takes its radius from
// its own renderer's width, so the glow can be larger than the nail it lights.
bool DrawNail(Painter& painter, const SpriteArtItem& item, const CRM::Pachinko::PachinkoNail&) {
    const std::string& key = item.renderer.sprite();
    const float radius = item.renderer.size().x / 2;
    const float alpha = item.color.a;
    if (key == "Pachinko/Nail") {
        painter.AddCircle(Vector2::zero(), radius);
        // The bright spot sits about 0.42 radii off centre, so the opposite edge is about 1.42
        // radii from it. A gradient of 1.4 therefore darkens across nearly the whole disc.
        painter.FillRadial({-radius * 0.3f, radius * 0.3f}, radius * 1.4f,
                           Art::Faded(Color(0.95f, 0.96f, 1, 1), alpha),
                           Art::Faded(Color(0.45f, 0.48f, 0.55f, 1), alpha));
        return true;
    }
    if (key == "Pachinko/NailGlow") {
        painter.AddCircle(Vector2::zero(), radius);
        // The outer stop is fully transparent, so the disc has no visible edge. Alpha scales the
        // centre: 0.5 gives 0.45 there, and 0 hides the glow.
        painter.FillRadial(Vector2::zero(), radius, Art::Faded(Color(1, 0.95f, 0.55f, 0.9f), alpha),
                           Art::Faded(Color(1, 0.8f, 0.2f, 0), alpha));
        return true;
    }
    return false;
}

bool DrawBall(Painter& painter, const SpriteArtItem& item, const CRM::Pachinko::PachinkoGameplayBall&) {
    if (item.renderer.sprite() != "Pachinko/Ball") {
        return false;
    }
    const float radius = item.renderer.size().x / 2;
    painter.AddCircle(Vector2::zero(), radius);
    // Both stops derive from the ball's colour, so any colour keeps its shading: a channel of 0.5
    // runs from 0.9 at the highlight to 0.225 at the far edge.
    painter.FillRadial({-radius * 0.35f, radius * 0.35f}, radius * 1.5f, Art::Tint(item.color, 0.8f),
                       Art::Shade(item.color, 0.45f));
    return true;
}

} // namespace

void BoardArt::RegisterPachinko() {
    // These three drawers read just the item's sprite, size and colour, not the component. The ice
    // and snow drawers, which also read material values, register an extra function that reports
    // that state.
    Platform::SpriteArt::Register<Managers::PachinkoGameplayContainerManager>(DrawBoard, {.reusable = true});
    Platform::SpriteArt::Register<CRM::Pachinko::PachinkoNail>(DrawNail,
                                                               {.reusable = true, .rotationInvariant = true});
    Platform::SpriteArt::Register<CRM::Pachinko::PachinkoGameplayBall>(
        DrawBall, {.reusable = true, .rotationInvariant = true});
}

} // namespace ZiBPlatform::Gameplay
