#pragma once

#include "Platform/Runtime/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

// One stretch of text with one style, or one inline sprite.
struct TextRun {
    std::string text;
    std::optional<Color> color; // none: the component's colour
    std::optional<float> size;  // absolute font size; none: the component's size
    float characterSpacing = 0; // in em
    // Every character takes this advance (in em of the run's size), centred in it: `<mspace=...>`.
    std::optional<float> monospace;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    // An inline sprite: `<sprite="asset" index=N>`, `<sprite=N>` or `<sprite name="x">`.
    bool isSprite = false;
    std::string spriteAsset;
    std::string spriteName;
    int spriteIndex = -1;
};

// The rich-text tags the game's texts use: <b> <i> <u> <s> <color=#RRGGBB[AA]|#RGB|name> <style="Name">
// <size=N|Npx|N%|Nem|+N|-N> <cspace=Nem|N> <mspace=Nem|N> <br> <sprite ...>, each closed by its </tag> (or
// not at all). A tag this reader does not know, or a malformed one, stays in the text as written, as the
// engine shows it. Stateless; any thread.
//
// Texts come from the server, so every numeric value is held to the bounds below when it is read (an
// infinite or huge value becomes the bound), and a value that is not a number (NaN) is malformed.
class RichText {
public:
    // Font sizes run from 0 to this, in pixels.
    static constexpr float MaxSize = 1000.0f;
    // Character spacing runs from -MaxSpacing to MaxSpacing em; a monospace advance is above 0 up to it.
    static constexpr float MaxSpacing = 10.0f;

    // A style of the default style sheet, opened by <style="Name"> and closed by </style>: "Coins",
    // "Major", "Minor" (bold in the currency's colour) and "Normal" (the text as it is).
    struct NamedStyle {
        std::string_view name;
        std::optional<Color> color;
        bool bold = false;
    };
    // The style of that name (case ignored), or null: a tag naming no style stays in the text.
    static const NamedStyle* FindStyle(std::string_view name) noexcept;

    // The runs of a text at the given base font size.
    static std::vector<TextRun> Parse(std::string_view text, float baseSize);
    // The text without its tags; <br> becomes a line break, a sprite takes no characters.
    static std::string StripTags(std::string_view text);
    // A colour named by a tag value: "#RGB", "#RRGGBB", "#RRGGBBAA" or one of the engine's names.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Platform::UI
