#pragma once

#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutUtility.h"
#include "Platform/UI/RichText.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

// How a text's lines sit vertically: by the row of its anchor, or with the first line's capitals centred.
enum class TextVerticalAlignment {
    FromAnchor,
    CapLine,
};

// What one character of a text shows besides its run's style: an offset from its laid-out place (in the
// canvas's units, y up) and a colour replacing its run's (the text's fading still applies).
struct CharacterStyle {
    Vector2 offset;
    std::optional<Color> color;
};

// The size a text takes: width of the widest line and height of all lines, in the canvas's units.
using TextMeasurer = std::function<Vector2(const std::vector<TextRun>& runs, float fontSize)>;

// A font of the packaged fonts (assets/Fonts): its file's name and whether it is the bold face.
struct FontAsset {
    std::string name = "DejaVuSans";
    bool bold = false;
    bool operator==(const FontAsset&) const = default;
};

// How a font's glyphs are filled: the face colour of the runs that name none, and a rim around every
// glyph, `outlineWidth` font sizes wide (none at 0), faded with the text.
struct FontMaterial {
    std::string name;
    std::optional<Color> faceColor;
    Color outlineColor = Color::black();
    float outlineWidth = 0;
    bool operator==(const FontMaterial&) const = default;
};

// A UI text (the world `TextLabel` of Render is another component). It reports its measured size to the
// layout pass (priority 0); with auto size on, the pass picks the largest font size between the minimum and
// the maximum at which the text fits its rectangle. Rich text is read through RichText when enabled.
//
// Measuring belongs to the drawing backend, which installs its measurer; until then an even-width estimate
// serves (each character 0.5 em wide, lines 1.2 em apart), so layouts stay deterministic headless.
// Owned by its scene object; main thread only. The measurer is process-wide and main-thread only too.
class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
public:
    Text() = default;

    const std::string& text() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The same, copied into the text's own storage: no allocation once that has grown (counters that
    // rewrite their text every second).
    void AssignText(std::string_view text) { _text.assign(text); }
    // The size drawn: the one set, or the one auto size chose in the last pass.
    float fontSize() const noexcept { return _fontSize; }
    void SetFontSize(float size) noexcept { _fontSize = size; }
    bool richText() const noexcept { return _richText; }
    void SetRichText(bool value) noexcept { _richText = value; }
    bool enableAutoSizing() const noexcept { return _autoSize; }
    void SetEnableAutoSizing(bool value) noexcept { _autoSize = value; }
    float fontSizeMin() const noexcept { return _fontSizeMin; }
    void SetFontSizeMin(float size) noexcept { _fontSizeMin = size; }
    float fontSizeMax() const noexcept { return _fontSizeMax; }
    void SetFontSizeMax(float size) noexcept { _fontSizeMax = size; }
    TextAnchor alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAnchor value) noexcept { _alignment = value; }
    // CapLine centres the first line's capitals (baseline to cap height) in the rectangle, in place of the
    // anchor's row: digits and capitals then sit in the middle whatever the font's ascent and descent.
    TextVerticalAlignment verticalAlignment() const noexcept { return _verticalAlignment; }
    void SetVerticalAlignment(TextVerticalAlignment value) noexcept { _verticalAlignment = value; }
    // A bold font makes every run bold; the material colours the runs without a colour of their own.
    const FontAsset& font() const noexcept { return _font; }
    void SetFont(FontAsset font) { _font = std::move(font); }
    const FontMaterial& fontSharedMaterial() const noexcept { return _material; }
    void SetFontSharedMaterial(FontMaterial material) { _material = std::move(material); }

    // The styled runs at the current font size (one plain run when rich text is off).
    std::vector<TextRun> runs() const;
    // The text as shown, without its tags.
    std::string GetParsedText() const;
    // The characters of the laid-out text: its code points without the tags, an inline sprite counting as
    // one and a line break as one. Per-character styles are kept by this index (they stay when the text
    // changes; a per-character animator resets them when it is done).
    int characterCount() const;
    // Not white space, a line break or a control character.
    bool IsCharacterVisible(int index) const;
    Vector2 characterOffset(int index) const;
    // Out of range: nothing happens.
    void SetCharacterOffset(int index, Vector2 offset);
    std::optional<Color> characterColor(int index) const;
    void SetCharacterColor(int index, std::optional<Color> color);
    void ResetCharacterStyles() noexcept { _characterStyles.clear(); }
    // One entry per styled character from index 0 (shorter than the text when the rest are plain).
    const std::vector<CharacterStyle>& characterStyles() const noexcept { return _characterStyles; }

    // The measured size at the current font size (auto size takes the maximum as the size it wants).
    Vector2 GetPreferredValues() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return GetPreferredValues().x; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return GetPreferredValues().y; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    // Chooses the font size for the current rectangle when auto size is on; the layout pass calls it.
    void ApplyAutoSize();

    static void SetMeasurer(TextMeasurer measurer);
    static Vector2 Measure(const std::vector<TextRun>& runs, float fontSize);
    // Back to the even-width estimate.
    static void ResetMeasurer();

private:
    std::vector<TextRun> RunsAt(float size) const;
    // The code points of the laid-out text (an inline sprite as U+FFFC).
    std::vector<char32_t> LaidOutCharacters() const;

    std::string _text;
    float _fontSize = 36;
    bool _richText = true;
    bool _autoSize = false;
    float _fontSizeMin = 18;
    float _fontSizeMax = 72;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    TextVerticalAlignment _verticalAlignment = TextVerticalAlignment::FromAnchor;
    FontAsset _font;
    FontMaterial _material;
    std::vector<CharacterStyle> _characterStyles;
};

} // namespace Platform::UI
