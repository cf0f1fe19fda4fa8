/*
 * Turns styled text runs into Pango layouts, then measures them or paints them with Cairo.
 * Measuring and drawing both go through Impl::Fill, which joins the runs into one UTF-8 string and
 * hangs each style on a byte range of it. Inline sprites and monospaced characters become Pango
 * shapes that carry a MonoGlyph; Pango reserves their box while laying out and calls DrawShape
 * back to paint them. Impl keeps the fonts, contexts and the joined string between calls, so a
 * later Fill overwrites the string an earlier one left.
 */
#include "Platform/Render/TextEngine.h"

#include "Platform/Render/SpritePictures.h"
#include "Platform/Storage/IOException.h"
#include "Platform/Storage/PackagedAssets.h"

#include <algorithm>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace Platform {

namespace {

// Pango lays text out in whole 1/1024 units; sizes of a fraction of a unit (world labels) would lose
// their precision, so layouts are made this many times larger and drawn scaled back.
constexpr double Nominal = 64.0;
constexpr const char* Family = "DejaVu Sans";

// Clamps first, then rounds to the nearest step: 0.5 gives 32767.5 + 0.5 = 32768, and 1 gives
// 65535.5, which truncates to 65535 and still fits 16 bits.
guint16 Channel16(float value) {
    return static_cast<guint16>(std::clamp(value, 0.0f, 1.0f) * 65535.0f + 0.5f);
}

// The range is in bytes, not characters, and `end` is exclusive. The list takes ownership of the
// attribute, so callers must not free it or insert it twice.
void Insert(PangoAttrList* list, PangoAttribute* attribute, guint start, guint end) {
    attribute->start_index = start;
    attribute->end_index = end;
    pango_attr_list_insert(list, attribute);
}

// The byte length of the UTF-8 character that starts with `lead`.
std::size_t CharacterLength(unsigned char lead) {
    // Expects the first byte of a character. A lead byte of 0xE2 is below 0xF0 and gives 3;
    // stepping by this length from a character's start lands on the next one's start.
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// One character of a monospaced run: its own layout values, so the cell it is centred in can be drawn.
struct MonoGlyph {
    // Set for an inline sprite instead of a character: the picture's key ("Sheet[name]" or "Sheet[3]").
    std::string sprite;
    // The UTF-8 bytes of one character; empty for a sprite, where `sprite` is what DrawShape goes
    // by.
    std::string text;
    // Absolute font size in Pango units at the nominal scale, so drawing can rebuild the very font
    // the glyph was measured in. Sprites leave it at 0.
    int nominalSize = 0;
    bool bold = false;
    bool italic = false;
    int width = 0;    // natural advance, pango units at the nominal scale
    int height = 0;   // line height
    int baseline = 0; // from the top of the line
};

// Pango duplicates attributes on its own account, so every copy needs a MonoGlyph of its own;
// sharing the pointer would make DestroyGlyph delete it twice.
gpointer CopyGlyph(gconstpointer glyph) {
    return new MonoGlyph(*static_cast<const MonoGlyph*>(glyph));
}

void DestroyGlyph(gpointer glyph) {
    delete static_cast<MonoGlyph*>(glyph);
}

// The picture key of an inline sprite: its sheet (the currency sheet when the tag names none) and its sprite
// by name or index.
std::string SpriteKey(const UI::TextRun& run) {
    // A name wins over an index, and a negative index counts as 0. A tag with neither sheet nor
    // name and index 3 gives "currencySprites[3]".
    const std::string sheet = run.spriteAsset.empty() ? TextEngine::DefaultSpriteSheet : run.spriteAsset;
    if (!run.spriteName.empty()) {
        return sheet + "[" + run.spriteName + "]";
    }
    return sheet + "[" + std::to_string(std::max(0, run.spriteIndex)) + "]";
}

} // namespace

struct TextEngine::Impl {
    FcConfig* config = nullptr;
    PangoFontMap* fontMap = nullptr;
    // Never updated from a Cairo target, so measured sizes do not depend on where or at what zoom
    // the text is drawn later.
    PangoContext* measureContext = nullptr;
    // Matched to the target's transformation before each drawing, and the context that carries the
    // shape renderer.
    PangoContext* drawContext = nullptr;
    PangoLayout* measureLayout = nullptr;
    // Also borrowed by CapHeight, which leaves its own text and attributes behind in it.
    PangoLayout* glyphLayout = nullptr; // one character of a monospaced run, measured alone
    // Holds the family for all text. Fill changes its size in place, while SetGlyph works on a
    // copy.
    PangoFontDescription* font = nullptr;
    // Holds the last filled text after Fill returns; DrawRuns walks it to find the bytes of moved
    // characters.
    std::string text; // reused between layouts
    // The inline sprites' pictures.
    SpritePictures pictures;

    ~Impl() {
        // The members are checked for null because the constructor can throw halfway, and this
        // destructor then runs with the later ones still unset.
        if (measureLayout) {
            g_object_unref(measureLayout);
        }
        if (glyphLayout) {
            g_object_unref(glyphLayout);
        }
        if (measureContext) {
            g_object_unref(measureContext);
        }
        if (drawContext) {
            g_object_unref(drawContext);
        }
        if (fontMap) {
            // Drops the fonts and fontsets the map caches, which hold the map and the font set alive.
            pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(fontMap));
            g_object_unref(fontMap);
        }
        if (font) {
            pango_font_description_free(font);
        }
        if (config) {
            FcConfigDestroy(config);
        }
    }

    // Returns a new reference that the caller must release. Both contexts are made here with the
    // same font options, so that measured and drawn text agree.
    PangoContext* MakeContext() const {
        PangoContext* context = pango_font_map_create_context(fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        // Hinted metrics would round the advances to whole device units, and widths would no
        // longer grow in proportion to the size.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        return context;
    }

    // One character alone in the glyph layout, in its run's font.
    void SetGlyph(PangoLayout* layout, const MonoGlyph& glyph) const {
        // Works on a copy so that the shared description keeps its own size and weight. Measuring
        // and drawing a glyph both come through here, which keeps the stored width and baseline
        // true for what is painted.
        PangoFontDescription* description = pango_font_description_copy(font);
        pango_font_description_set_absolute_size(description, glyph.nominalSize);
        pango_font_description_set_weight(description, glyph.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(description, glyph.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
        // Clears what an earlier Fill may have left in this layout; CapHeight's attributes would
        // otherwise override the size and weight set above.
        pango_layout_set_attributes(layout, nullptr);
        pango_layout_set_text(layout, glyph.text.data(), static_cast<int>(glyph.text.size()));
    }

    // Each character of a monospaced run becomes a shape of the cell's width that draws the character
    // centred in it (TextEngine::DrawShape), so measuring, wrapping and aligning all see the fixed advance.
    void AddMonospaced(PangoAttrList* attributes, const UI::TextRun& run, guint start, int nominalSize) {
        // The caller has checked that `monospace` is set; it is the cell width as a share of the
        // font size. With 0.6 and a nominal size of 65536 the cell is 39322 units.
        const int cell = static_cast<int>(*run.monospace * nominalSize + 0.5);
        for (std::size_t i = 0; i < run.text.size();) {
            const std::size_t length = CharacterLength(static_cast<unsigned char>(run.text[i]));
            // A line break gets no shape, so Pango still sees it as a break.
            if (run.text[i] == '\n') {
                i += length;
                continue;
            }
            MonoGlyph glyph;
            glyph.text = run.text.substr(i, length);
            glyph.nominalSize = nominalSize;
            glyph.bold = run.bold;
            glyph.italic = run.italic;
            SetGlyph(glyphLayout, glyph);
            PangoRectangle logical;
            pango_layout_get_extents(glyphLayout, nullptr, &logical);
            glyph.width = logical.width;
            glyph.height = logical.height;
            glyph.baseline = pango_layout_get_baseline(glyphLayout);
            // Shape boxes are placed relative to the baseline with y down, so the negative
            // baseline puts the top of the box at the top of the glyph's line. The width is the
            // cell's, not the glyph's own.
            PangoRectangle box{0, -glyph.baseline, cell, glyph.height};
            // The attribute owns the new MonoGlyph and frees it through DestroyGlyph. `i` counts
            // within the run, so `start` is added to get the position in the joined text.
            Insert(attributes,
                   pango_attr_shape_new_with_data(&box, &box, new MonoGlyph(std::move(glyph)), CopyGlyph,
                                                  DestroyGlyph),
                   static_cast<guint>(start + i), static_cast<guint>(start + i + length));
            i += length;
        }
    }

    static void InsertColour(PangoAttrList* attributes, Color c, guint start, guint end) {
        Insert(attributes, pango_attr_foreground_new(Channel16(c.r), Channel16(c.g), Channel16(c.b)), start,
               end);
        // Pango takes a foreground alpha of 0 as not set and would paint the text opaque; 1 of
        // 65535 is invisible but still counts as set.
        Insert(attributes, pango_attr_foreground_alpha_new(std::max<guint16>(1, Channel16(c.a))), start, end);
    }

    // The ink height of a capital in the first text run's size and weight, at the nominal scale.
    double CapHeight(const std::vector<UI::TextRun>& runs, float fontSize) {
        // Lays out a lone "H" through Fill and takes its ink box, since the logical box would
        // include the space above and below the letter. When no run has text, as with sprites
        // alone, the text's own font size and normal weight are used.
        UI::TextRun capital;
        capital.text = "H";
        for (const auto& run : runs) {
            if (!run.isSprite && !run.text.empty()) {
                capital.size = run.size;
                capital.bold = run.bold;
                break;
            }
        }
        Fill(glyphLayout, {capital}, fontSize, Color::white(), false);
        PangoRectangle ink;
        pango_layout_get_extents(glyphLayout, &ink, nullptr);
        return static_cast<double>(ink.height) / PANGO_SCALE;
    }

    // The runs' text and styles into the layout, at the nominal scale; `characters` recolours single
    // characters (by laid-out index) when colours are wanted.
    void Fill(PangoLayout* layout, const std::vector<UI::TextRun>& runs, float fontSize, Color tint,
              bool colours, const std::vector<UI::CharacterStyle>& characters = {}) {
        // Builds the joined text and its attributes side by side, so each run's byte range is the
        // text's length before and after it is appended. With `colours` off no colour attribute is
        // added and `tint` has no effect.
        text.clear();
        PangoAttrList* attributes = pango_attr_list_new();
        // Counts characters across all runs, line breaks and sprites included. DrawRuns counts the
        // same way, so one index means the same character for colour and for offset.
        std::size_t character = 0;
        auto recolour = [&](guint start, guint end) {
            // `characters` may be shorter than the text; those past its end keep their run's
            // colour.
            if (colours && character < characters.size() && characters[character].color) {
                const Color own = *characters[character].color;
                InsertColour(attributes, own.WithAlpha(own.a * tint.a), start, end);
            }
            // Advances even when nothing was recoloured, or the following characters would take
            // the wrong entry.
            ++character;
        };
        for (const auto& run : runs) {
            const auto start = static_cast<guint>(text.size());
            const float size = run.size.value_or(fontSize);
            // A size of 0.5 becomes 0.5 * 64 * 1024 = 32768 Pango units.
            const int nominalSize = static_cast<int>(size * Nominal * PANGO_SCALE + 0.5);
            if (run.isSprite) {
                // An inline sprite takes a square of the font size, drawn by DrawShape from its sheet.
                text += "\xEF\xBF\xBC";
                // Four fifths of the square stand above the baseline and one fifth hangs below: a
                // nominal size of 65536 starts 52428 units above it. `baseline` below repeats that
                // figure so DrawShape can find the top again.
                PangoRectangle box{0, -nominalSize * 4 / 5, nominalSize, nominalSize};
                MonoGlyph sprite;
                sprite.sprite = SpriteKey(run);
                sprite.width = nominalSize;
                sprite.height = nominalSize;
                sprite.baseline = nominalSize * 4 / 5;
                Insert(attributes,
                       pango_attr_shape_new_with_data(&box, &box, new MonoGlyph(std::move(sprite)), CopyGlyph,
                                                      DestroyGlyph),
                       start, static_cast<guint>(text.size()));
                // The placeholder is one character of the joined text, so it uses up an index
                // although sprites are not recoloured.
                ++character;
                continue;
            }
            text += run.text;
            const auto end = static_cast<guint>(text.size());
            if (start == end) {
                continue;
            }
            Insert(attributes, pango_attr_size_new_absolute(nominalSize), start, end);
            if (run.bold) {
                Insert(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD), start, end);
            }
            if (run.italic) {
                Insert(attributes, pango_attr_style_new(PANGO_STYLE_ITALIC), start, end);
            }
            if (run.underline) {
                Insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
            }
            if (run.strikethrough) {
                Insert(attributes, pango_attr_strikethrough_new(TRUE), start, end);
            }
            // Spacing is a share of the run's own size: 0.1 at size 1 adds 6553 units.
            if (run.characterSpacing != 0) {
                Insert(attributes,
                       pango_attr_letter_spacing_new(
                           static_cast<int>(run.characterSpacing * size * Nominal * PANGO_SCALE)),
                       start, end);
            }
            if (run.monospace) {
                AddMonospaced(attributes, run, start, nominalSize);
            }
            if (colours) {
                // A run's own colour replaces the text's; the fading of the text still applies.
                InsertColour(attributes, run.color ? run.color->WithAlpha(run.color->a * tint.a) : tint,
                             start, end);
            }
            // Must follow the run's colour: where two colours overlap, Pango applies the one
            // inserted later, so a character's own colour wins over its run's.
            for (guint i = start; i < end;
                 i += static_cast<guint>(CharacterLength(static_cast<unsigned char>(text[i])))) {
                recolour(i, i + static_cast<guint>(CharacterLength(static_cast<unsigned char>(text[i]))));
            }
        }
        // The base size applies where no size attribute does, such as the sprite placeholders and
        // a text with no characters.
        pango_font_description_set_absolute_size(font, fontSize * Nominal * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        // The layout copies the string, so the next Fill can reuse `text` without disturbing this
        // layout.
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        pango_layout_set_attributes(layout, attributes);
        // The layout holds its own reference to the list; this drops the one from its creation.
        pango_attr_list_unref(attributes);
    }
};

// The steps depend on each other: the font files go into the configuration, the map takes the
// configuration, and contexts and layouts come from the map. If a step throws, `_impl` is already
// a complete member and frees what was made so far.
TextEngine::TextEngine() : _impl(std::make_unique<Impl>()) {
    // Starts as an empty configuration, without the system's font folders, so only the files added
    // below can be found.
    _impl->config = FcConfigCreate();
    for (const char* file : {RegularFontFile, BoldFontFile}) {
        const std::string path = PackagedAssets::PathOf(file);
        if (!PackagedAssets::Exists(file)) {
            throw FileNotFoundException("The font file \"" + path +
                                            "\" is missing; the drawing needs the packaged DejaVu Sans.",
                                        path);
        }
        if (!FcConfigAppFontAddFile(_impl->config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
            throw IOException("The font file \"" + path + "\" could not be read as a font.", path);
        }
    }
    // Asks for the FreeType kind by name because the calls that set the configuration and shut the
    // map down work on a fontconfig-based map, which is not every platform's default.
    _impl->fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!_impl->fontMap) {
        throw IOException("The text engine has no FreeType font support.");
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(_impl->fontMap), _impl->config);
    _impl->measureContext = _impl->MakeContext();
    _impl->drawContext = _impl->MakeContext();
    _impl->measureLayout = pango_layout_new(_impl->measureContext);
    _impl->glyphLayout = pango_layout_new(_impl->measureContext);
    // Only the drawing context needs the renderer, as measuring uses just the shapes' boxes. Pango
    // keeps a bare pointer to the Impl, with no cleanup callback, since the engine owns it and
    // outlives its drawing calls.
    pango_cairo_context_set_shape_renderer(_impl->drawContext, &TextEngine::DrawShape, _impl.get(), nullptr);
    _impl->font = pango_font_description_new();
    pango_font_description_set_family(_impl->font, Family);
}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
TextEngine::~TextEngine() = default;

Vector2 TextEngine::Measure(const std::vector<UI::TextRun>& runs, float fontSize) {
    if (runs.empty() || fontSize <= 0) {
        return {0, 0};
    }
    // No wrap width is set on this layout, so lines end only at line breaks in the text.
    _impl->Fill(_impl->measureLayout, runs, fontSize, Color::white(), false);
    PangoRectangle logical;
    pango_layout_get_extents(_impl->measureLayout, nullptr, &logical);
    // Undoes the enlargement and Pango's units in one step: a logical width of 131072 is 131072 /
    // 65536 = 2 units of the font size.
    const double scale = Nominal * PANGO_SCALE;
    return {static_cast<float>(logical.width / scale), static_cast<float>(logical.height / scale)};
}

// Called by Pango with the current point at the left end of the shape's baseline. `doPath` is set
// when outlines are being collected for the rim instead of painted.
void TextEngine::DrawShape(cairo_t* cr, PangoAttrShape* shape, int doPath, void* data) {
    const auto* glyph = static_cast<const MonoGlyph*>(shape->data);
    if (!glyph) {
        return;
    }
    auto* impl = static_cast<Impl*>(data);
    if (!glyph->sprite.empty()) {
        // An inline sprite: its picture scaled into its square; without one its place stays empty.
        cairo_surface_t* picture = impl->pictures.Find(glyph->sprite);
        // A picture has no outline to add to a path, so sprites get no rim.
        if (!picture || doPath) {
            return;
        }
        const int width = cairo_image_surface_get_width(picture);
        const int height = cairo_image_surface_get_height(picture);
        if (width <= 0 || height <= 0) {
            return;
        }
        double x = 0, y = 0;
        cairo_get_current_point(cr, &x, &y);
        const double side = static_cast<double>(glyph->width) / PANGO_SCALE;
        cairo_save(cr);
        // Moves from the baseline up to the top left corner of the square, where the picture's
        // first pixel belongs.
        cairo_translate(cr, x, y - static_cast<double>(glyph->baseline) / PANGO_SCALE);
        // The axes scale separately, so a picture that is not square is stretched to fill: 100 by
        // 50 pixels in a side of 64 scale by 0.64 and 1.28.
        cairo_scale(cr, side / width, side / height);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        return;
    }
    // Uses a fresh layout on the drawing context, which matches the target; `glyphLayout` belongs
    // to the measuring context.
    PangoLayout* layout = pango_layout_new(impl->drawContext);
    impl->SetGlyph(layout, *glyph);
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    // Halves the space left in the cell. A cell of 39322 units with a glyph of 30000 shifts it by
    // 4661; a glyph wider than its cell gives a negative shift and overhangs evenly on both sides.
    cairo_move_to(cr, x + (shape->logical_rect.width - glyph->width) / 2.0 / PANGO_SCALE,
                  y - static_cast<double>(glyph->baseline) / PANGO_SCALE);
    // The colour pango set for the run is the source.
    if (doPath) {
        pango_cairo_layout_path(cr, layout);
    } else {
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
}

void TextEngine::DrawRuns(cairo_t* cr, const std::vector<UI::TextRun>& runs, float fontSize, Color tint,
                          Rect area, const Placement& placement,
                          const std::vector<UI::CharacterStyle>& characters) {
    const UI::TextAnchor anchor = placement.anchor;
    const UI::TextVerticalAlignment vertical = placement.vertical;
    if (runs.empty() || fontSize <= 0 || tint.a <= 0) {
        return;
    }
    // Measured before the text fills its layout: the fill keeps the laid-out text for the moved characters.
    const double capHeight =
        vertical == UI::TextVerticalAlignment::CapLine ? _impl->CapHeight(runs, fontSize) : 0;
    cairo_save(cr);
    // From the top-left corner of the area, y down, at the nominal scale.
    cairo_translate(cr, area.xMin(), area.yMax());
    cairo_scale(cr, 1.0 / Nominal, -1.0 / Nominal);
    // Comes after the translate and scale, so the context picks up the transformation the text
    // will really be drawn with.
    pango_cairo_update_context(cr, _impl->drawContext);
    PangoLayout* layout = pango_layout_new(_impl->drawContext);
    _impl->Fill(layout, runs, fontSize, tint, true, characters);
    // Reads the anchor as a three by three grid, row by row from the top, so the enum's order
    // matters: value 5 gives column 2, right, and row 1, middle.
    const int horizontal = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    // Without a width the text is not wrapped, and alignment works against its widest line.
    if (area.width > 0) {
        pango_layout_set_width(layout, static_cast<int>(area.width * Nominal * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    static constexpr PangoAlignment alignments[3] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    pango_layout_set_alignment(layout, alignments[horizontal]);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double height = static_cast<double>(logical.height) / PANGO_SCALE;
    // Negative when the text is taller than the area; it then spills out below, on both sides or
    // above, depending on the row. An area of 128 and a text of 96 leave 32, so the middle row
    // starts at 16.
    const double free = area.height * Nominal - height;
    double top = free * (row == 0 ? 0.0 : row == 1 ? 0.5 : 1.0);
    if (vertical == UI::TextVerticalAlignment::CapLine) {
        const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
        // Places the first line's baseline so that its capitals are centred. With an area of 128
        // and a cap height of 48 the baseline lies at 88, and a capital spans 40 to 88.
        top = (area.height * Nominal + capHeight) / 2.0 - baseline;
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Only offsets call for the slower drawing by cells; recolouring is already in the layout's
    // attributes.
    const bool moved = std::any_of(characters.begin(), characters.end(), [](const UI::CharacterStyle& c) {
        return c.offset.x != 0 || c.offset.y != 0;
    });
    // The width follows the text's font size even for runs with a size of their own: 0.1 at size
    // 0.5 gives 3.2, stroked 6.4 wide.
    const double rim = static_cast<double>(placement.outlineWidth) * fontSize * Nominal;
    // The rim is stroked on the glyphs' outlines first, twice its width, so the glyphs cover its inner half.
    const auto show = [&] {
        if (rim > 0) {
            cairo_save(cr);
            cairo_move_to(cr, 0, top);
            pango_cairo_layout_path(cr, layout);
            cairo_set_line_width(cr, rim * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            const Color c = placement.outlineColor;
            cairo_set_source_rgba(cr, c.r, c.g, c.b, std::clamp(c.a * tint.a, 0.0f, 1.0f));
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // Needed again after the rim, because stroking clears the path and the current point with
        // it.
        cairo_move_to(cr, 0, top);
        pango_cairo_show_layout(cr, layout);
    };
    if (!moved) {
        show();
    } else {
        // Each character through its own cell, moved by its offset (y up in the area, down here).
        const std::string& laidOut = _impl->text;
        // `laidOut` refers to the shared string, so nothing in this loop may call Fill. DrawShape
        // keeps to that by using SetGlyph.
        std::size_t character = 0;
        for (std::size_t i = 0; i < laidOut.size();
             i += CharacterLength(static_cast<unsigned char>(laidOut[i])), ++character) {
            PangoRectangle cell;
            pango_layout_index_to_pos(layout, static_cast<int>(i), &cell);
            if (cell.width == 0 || laidOut[i] == '\n') {
                continue;
            }
            // Pango reports right-to-left characters from their right edge with a negative width:
            // x 500 and width -200 become x 300 and width 200, as the clip expects.
            if (cell.width < 0) {
                cell.x += cell.width;
                cell.width = -cell.width;
            }
            const Vector2 offset =
                character < characters.size() ? characters[character].offset : Vector2::zero();
            cairo_save(cr);
            // The shift comes before the clip, so the cell moves along with its character. The
            // whole text is then drawn again for each cell, and the clip leaves one character of
            // it visible.
            cairo_translate(cr, offset.x * Nominal, -offset.y * Nominal);
            cairo_rectangle(cr, static_cast<double>(cell.x) / PANGO_SCALE,
                            top + static_cast<double>(cell.y) / PANGO_SCALE,
                            static_cast<double>(cell.width) / PANGO_SCALE,
                            static_cast<double>(cell.height) / PANGO_SCALE);
            cairo_clip(cr);
            show();
            cairo_restore(cr);
        }
    }
    g_object_unref(layout);
    cairo_restore(cr);
}

void TextEngine::DrawLine(cairo_t* cr, std::string_view text, Vector2 anchor, const TextStyle& style) {
    if (text.empty() || style.size <= 0 || style.color.a <= 0) {
        return;
    }
    // The colour goes on the run, and the white tint passed to Fill multiplies its alpha by 1, so
    // the style's colour arrives unchanged.
    UI::TextRun run;
    run.text = std::string(text);
    run.bold = style.bold;
    run.color = style.color;
    cairo_save(cr);
    cairo_translate(cr, anchor.x, anchor.y);
    cairo_scale(cr, 1.0 / Nominal, -1.0 / Nominal);
    pango_cairo_update_context(cr, _impl->drawContext);
    PangoLayout* layout = pango_layout_new(_impl->drawContext);
    _impl->Fill(layout, {run}, style.size, Color::white(), true);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    const double height = static_cast<double>(logical.height) / PANGO_SCALE;
    // The layout has no width, so the anchor is met by shifting the start: a width of 100 begins
    // at 0, -50 or -100 for left, centre and right.
    const double x = style.alignment == TextAlignment::Left     ? 0.0
                     : style.alignment == TextAlignment::Center ? -width / 2
                                                                : -width;
    cairo_move_to(cr, x, -height / 2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

} // namespace Platform
