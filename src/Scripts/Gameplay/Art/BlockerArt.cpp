// Ice and snow blockers, and the snow blocker's card.
#include "Platform/Render/Material.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/Gameplay/Art/ArtPalette.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/SnowBlocker.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ZiBPlatform::Gameplay {

using Platform::Color;
using Platform::Painter;
using Platform::Rect;
using Platform::SpriteArtItem;
using Platform::Vector2;

namespace {

// The picture spans one unit; the blocker's object scales it to its area.
constexpr Rect Unit{-0.5f, -0.5f, 1.0f, 1.0f};

// Cracks spreading from the middle, drawn up to the crack amount: one more polyline per stage.
constexpr std::array<std::array<Vector2, 4>, 6> Cracks{{
    {{{0.0f, 0.0f}, {0.14f, 0.1f}, {0.22f, 0.28f}, {0.36f, 0.34f}}},
    {{{0.0f, 0.0f}, {-0.12f, 0.16f}, {-0.26f, 0.18f}, {-0.33f, 0.36f}}},
    {{{0.0f, 0.0f}, {-0.16f, -0.08f}, {-0.22f, -0.26f}, {-0.38f, -0.3f}}},
    {{{0.0f, 0.0f}, {0.1f, -0.18f}, {0.28f, -0.2f}, {0.34f, -0.38f}}},
    {{{0.14f, 0.1f}, {0.3f, 0.02f}, {0.4f, 0.08f}, {0.44f, -0.02f}}},
    {{{-0.16f, -0.08f}, {-0.3f, 0.02f}, {-0.4f, -0.04f}, {-0.44f, 0.06f}}},
}};

// How many of the cracks the ice material's crack amount shows.
int CrackStages(const SpriteArtItem& item) {
    const auto& material = item.renderer.sharedMaterial();
    const float amount = material ? material->GetFloat(IceBlocker::ThresholdProperty) : 0.0f;
    return std::clamp(static_cast<int>(std::lround(amount / IceBlocker::MaxCrackAmount *
                                                   static_cast<float>(Cracks.size()))),
                      0, static_cast<int>(Cracks.size()));
}

// What is left of the snow while it melts.
float SnowFill(const SpriteArtItem& item) {
    const auto& material = item.renderer.sharedMaterial();
    return material && material->HasFloat(SnowBlocker::FillAmountShaderPropertyId)
               ? std::clamp(material->GetFloat(SnowBlocker::FillAmountShaderPropertyId), 0.0f, 1.0f)
               : 1.0f;
}

bool DrawIce(Painter& painter, const SpriteArtItem& item, const IceBlocker&) {
    if (item.renderer.sprite() != "Blockers/Ice/Background") {
        return false;
    }
    const float alpha = item.color.a;
    painter.AddRoundedRectangle(Unit, 0.1f);
    painter.FillLinear({-0.5f, 0.5f}, Art::Faded(Color(0.86f, 0.96f, 1, 0.82f), alpha), {0.5f, -0.5f},
                       Art::Faded(Color(0.52f, 0.78f, 0.95f, 0.82f), alpha));
    painter.AddRoundedRectangle(Unit, 0.1f);
    painter.Stroke(Art::Faded(Color(1, 1, 1, 0.9f), alpha), 0.03f);
    // Glints.
    painter.MoveTo({-0.36f, 0.18f});
    painter.LineTo({-0.18f, 0.36f});
    painter.MoveTo({-0.36f, 0.02f});
    painter.LineTo({-0.02f, 0.36f});
    painter.Stroke(Art::Faded(Color(1, 1, 1, 0.7f), alpha), 0.04f);

    const int stages = CrackStages(item);
    for (int i = 0; i < stages; ++i) {
        painter.MoveTo(Cracks[i][0]);
        for (std::size_t p = 1; p < Cracks[i].size(); ++p) {
            painter.LineTo(Cracks[i][p]);
        }
    }
    if (stages > 0) {
        painter.Stroke(Art::Faded(Color(1, 1, 1, 0.95f), alpha), 0.025f);
    }
    return true;
}

// Snow piled over its area, emptied from the top as "_fillAmount" drops while it melts.
bool DrawSnow(Painter& painter, const SpriteArtItem& item, const SnowBlocker&) {
    if (item.renderer.sprite() != "Blockers/Snow/Background") {
        return false;
    }
    const float fill = SnowFill(item);
    if (fill <= 0) {
        return true;
    }
    const float alpha = item.color.a;
    painter.Save();
    painter.AddRectangle(Rect(-0.6f, -0.6f, 1.2f, 0.1f + 1.1f * fill));
    painter.Clip();
    painter.AddRoundedRectangle(Rect(-0.5f, -0.5f, 1.0f, 0.9f), 0.12f);
    for (int i = 0; i < 5; ++i) {
        painter.AddCircle({-0.4f + 0.2f * static_cast<float>(i), 0.36f + 0.03f * static_cast<float>(i % 2)},
                          0.13f);
    }
    painter.FillLinear({0, 0.5f}, Art::Faded(Color(1, 1, 1, 0.97f), alpha), {0, -0.5f},
                       Art::Faded(Color(0.82f, 0.9f, 0.98f, 0.97f), alpha));
    painter.Restore();
    return true;
}

// The card: a dark badge, with a small plate in the colour of the counted layer below the counter.
bool DrawSnowCard(Painter& painter, const SpriteArtItem& item, const SnowBlockerInfoCard&) {
    if (item.renderer.sprite() != "Blockers/Snow/Icon") {
        return false;
    }
    const float alpha = item.color.a;
    painter.AddCircle(Vector2::zero(), 0.42f);
    painter.Fill(Art::Faded(Color(0.16f, 0.22f, 0.36f, 0.92f), alpha));
    painter.AddRoundedRectangle(Rect(-0.22f, -0.34f, 0.44f, 0.12f), 0.05f);
    painter.Fill(item.color);
    return true;
}

} // namespace

void BoardArt::RegisterBlockers() {
    Platform::SpriteArt::Register<IceBlocker>(
        DrawIce, {.reusable = true},
        [](const SpriteArtItem& item, const IceBlocker&) { return CrackStages(item); });
    Platform::SpriteArt::Register<SnowBlocker>(
        DrawSnow, {.reusable = true}, [](const SpriteArtItem& item, const SnowBlocker&) {
            return static_cast<std::uint64_t>(std::lround(SnowFill(item) * 1024));
        });
    Platform::SpriteArt::Register<SnowBlockerInfoCard>(DrawSnowCard, {.reusable = true});
}

} // namespace ZiBPlatform::Gameplay
