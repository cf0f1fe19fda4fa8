#pragma once

#include "Platform/Render/Painter.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Rect.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RichText.h"
#include "Platform/UI/Text.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoAttrShape PangoAttrShape;

namespace Platform {

// The drawing backend's text: pango over a font set of its own (the packaged DejaVu Sans, regular and bold),
// so what is measured and drawn does not depend on the fonts installed on the machine. Hinting is off, so
// sizes scale exactly. Owned by the scene drawer; main thread only.
class TextEngine {
public:
    // Throws IOException when a packaged font file is missing or unreadable.
    TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;
    ~TextEngine();

    // Width of the widest line and height of all lines, in the units of the font size.
    Vector2 Measure(const std::vector<UI::TextRun>& runs, float fontSize);
    // Where a UI text sits in its area and how its glyphs are rimmed.
    struct Placement {
        UI::TextAnchor anchor = UI::TextAnchor::UpperLeft;
        // The cap line replaces the anchor's row.
        UI::TextVerticalAlignment vertical = UI::TextVerticalAlignment::FromAnchor;
        Color outlineColor = Color::black();
        float outlineWidth = 0; // in font sizes; none at 0
    };
    // A UI text inside `area` (local units, y up), wrapped at its width and placed as `placement` says, in
    // the colour `tint` where a run has no colour of its own; `tint`'s alpha fades every run and the rim.
    // `characters`, by laid-out character index, moves single characters off their place and recolours
    // them; a moved character is drawn inside its own cell, so its neighbours stay where they are.
    void DrawRuns(cairo_t* cr, const std::vector<UI::TextRun>& runs, float fontSize, Color tint, Rect area,
                  const Placement& placement, const std::vector<UI::CharacterStyle>& characters = {});
    // One text centred vertically on the anchor (local units, y up).
    void DrawLine(cairo_t* cr, std::string_view text, Vector2 anchor, const TextStyle& style);

    // Inline sprites (`<sprite=N>`, `<sprite="Sheet" index=N>`, `<sprite name="x">`) draw their sheet's
    // picture ("Sheet[N]", "Sheet[name]") in a square of the font size; one without a picture stays empty.
    // The sheet a sprite tag without a sheet name draws from.
    static constexpr const char* DefaultSpriteSheet = "currencySprites";

    // The packaged font files, relative to the assets folder.
    static constexpr const char* RegularFontFile = "Fonts/DejaVuSans.ttf";
    static constexpr const char* BoldFontFile = "Fonts/DejaVuSans-Bold.ttf";

private:
    // Draws one character of a monospaced run in its cell (pango's shape renderer).
    static void DrawShape(cairo_t* cr, PangoAttrShape* shape, int doPath, void* data);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
