/*
 * Runs one frame of painting over a cairo context that the caller lends. Begin takes pointers into
 * the draw list, the Paint calls work through them and End clears them, so the calls must come in
 * that order. Kept pictures wait in the compositor until Settle lays them, which must happen
 * before cairo draws over them.
 */
#include "Platform/Render/CairoPainter.h"

#include "Platform/Render/CairoPainterImpl.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Render/TextLabel.h"

// The painter's frame: begin, each item sent to what paints its kind, end.

namespace Platform::Draw {

void CairoPainter::Impl::DrawItem(const Item& item) {
    switch (item.kind) {
    case ItemKind::Sprite:
        DrawSprite(*static_cast<SpriteRenderer*>(item.component), item.layer);
        break;
    case ItemKind::Label:
        // Labels and particles draw with cairo directly, so waiting pictures are laid first to
        // keep the painting order; DrawSprite settles for itself, on its direct path.
        Settle();
        DrawLabel(*static_cast<TextLabel*>(item.component));
        break;
    case ItemKind::Particles:
        Settle();
        DrawParticles(*static_cast<ParticleSystem*>(item.component));
        break;
    case ItemKind::Canvas:
        DrawCanvas((*units)[item.unit]);
        break;
    }
}

CairoPainter::CairoPainter(TextEngine& text, int shares) : _impl(std::make_unique<Impl>(text, shares)) {}

CairoPainter::~CairoPainter() = default;

void CairoPainter::Begin(cairo_t* cr, const cairo_matrix_t& deviceFromWorld, DrawList& list) {
    _impl->compositor.Drop(); // of a frame that did not end
    _impl->unplaced = &list.unplaced;
    _impl->cr = cr;
    _impl->deviceFromWorld = deviceFromWorld;
    _impl->masks = &list.masks;
    _impl->units = &list.units;
    _impl->clips = &list.clips;
    _impl->keptChanged = false;
    _impl->Sweep();
}

void CairoPainter::Paint(const Item& item) {
    cairo_save(_impl->cr);
    _impl->DrawItem(item);
    cairo_restore(_impl->cr);
}

void CairoPainter::Paint(const CanvasUnit& unit) {
    cairo_save(_impl->cr);
    _impl->DrawCanvas(unit);
    cairo_restore(_impl->cr);
}

std::size_t CairoPainter::keptBytes() const {
    return _impl->reusedBytes;
}

bool CairoPainter::settled() const {
    // A look in askedNow was asked for but not kept; the next frame may keep it and draw it
    // otherwise.
    return !_impl->keptChanged && _impl->askedNow.empty();
}

void CairoPainter::End() {
    // Laying the waiting pictures needs the context, so this comes before cr is cleared.
    _impl->Settle();
    _impl->cr = nullptr;
    _impl->masks = nullptr;
    _impl->unplaced = nullptr;
    _impl->units = nullptr;
    _impl->clips = nullptr;
}

} // namespace Platform::Draw
