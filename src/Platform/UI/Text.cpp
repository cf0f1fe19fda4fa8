/*
 * Turns a text into styled runs and derives from them its measured size, its characters and its
 * automatic font size. RunsAt is the common source: auto size passes it trial sizes, while runs()
 * uses the current font size. Per-character styles sit in a vector that follows the order of
 * LaidOutCharacters and grows on demand. All texts share one measurer, so replacing it affects
 * every later measurement.
 */
#include "Platform/UI/Text.h"

#include "Platform/UI/RectTransform.h"

#include <algorithm>

namespace Platform::UI {

namespace {

// Counts UTF-8 code points, not bytes.
float CodePoints(std::string_view text) {
    float count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts a two-byte
        // character such as U+00E9 once.
        if ((c & 0xC0) != 0x80) {
            count += 1;
        }
    }
    return count;
}

Vector2 EvenWidthEstimate(const std::vector<TextRun>& runs, float fontSize) {
    constexpr float advance = 0.5f;
    constexpr float lineHeight = 1.2f;
    float widest = 0;
    float line = 0;
    float lineSize = 0;
    float height = 0;
    bool any = false;
    auto endLine = [&] {
        widest = std::max(widest, line);
        // A line without characters or sprites has no size of its own and takes the base font
        // size, so blank lines keep their height.
        height += lineHeight * (lineSize > 0 ? lineSize : fontSize);
        line = 0;
        lineSize = 0;
    };
    for (const auto& run : runs) {
        float size = run.size.value_or(fontSize);
        any = true;
        if (run.isSprite) {
            line += size;
            lineSize = std::max(lineSize, size);
            continue;
        }
        std::string_view rest = run.text;
        while (true) {
            std::size_t lineEnd = rest.find('\n');
            std::string_view segment = rest.substr(0, lineEnd);
            float chars = CodePoints(segment);
            line += chars * size * (run.monospace.value_or(advance) + run.characterSpacing);
            // An empty segment, such as the one after a trailing newline, must not raise the
            // height of a line it puts nothing on.
            if (chars > 0) {
                lineSize = std::max(lineSize, size);
            }
            if (lineEnd == std::string_view::npos) {
                break;
            }
            endLine();
            rest = rest.substr(lineEnd + 1);
        }
    }
    // No runs take no space, whereas a single run with empty text still measures one line high.
    if (!any) {
        return {0, 0};
    }
    endLine();
    return {widest, height};
}

TextMeasurer& Measurer() {
    static TextMeasurer measurer = EvenWidthEstimate;
    return measurer;
}

} // namespace

void Text::SetMeasurer(TextMeasurer measurer) {
    // An empty function is replaced by the estimate, so Measure has a target to call whatever is
    // passed here.
    Measurer() = measurer ? std::move(measurer) : TextMeasurer(EvenWidthEstimate);
}

void Text::ResetMeasurer() {
    Measurer() = EvenWidthEstimate;
}

Vector2 Text::Measure(const std::vector<TextRun>& runs, float fontSize) {
    return Measurer()(runs, fontSize);
}

std::vector<TextRun> Text::RunsAt(float size) const {
    std::vector<TextRun> parsed;
    if (_richText) {
        parsed = RichText::Parse(_text, size);
    } else {
        TextRun plain;
        plain.text = _text;
        parsed.push_back(std::move(plain));
    }
    // The font can add bold but not remove it, and the face colour fills only runs without a
    // colour, so a run's own colour wins over the material.
    if (_font.bold || _material.faceColor) {
        for (auto& run : parsed) {
            run.bold = run.bold || _font.bold;
            if (!run.color && _material.faceColor) {
                run.color = _material.faceColor;
            }
        }
    }
    return parsed;
}

std::vector<TextRun> Text::runs() const {
    return RunsAt(_fontSize);
}

std::string Text::GetParsedText() const {
    std::string plain;
    for (const auto& run : runs()) {
        plain += run.text;
    }
    return plain;
}

std::vector<char32_t> Text::LaidOutCharacters() const {
    std::vector<char32_t> characters;
    for (const auto& run : runs()) {
        if (run.isSprite) {
            characters.push_back(U'\uFFFC');
            continue;
        }
        const std::string& bytes = run.text;
        for (std::size_t i = 0; i < bytes.size();) {
            const auto lead = static_cast<unsigned char>(bytes[i]);
            // The lead byte gives the sequence length, and the mask below keeps its payload bits.
            // For 0xC3 0xA9 the length is 2, the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
            // The bound on the byte index keeps a sequence cut off at the end of the run from
            // reading past it.
            for (int k = 1; k < length && i + k < bytes.size(); ++k) {
                code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
            }
            characters.push_back(code);
            i += length;
        }
    }
    return characters;
}

int Text::characterCount() const {
    return static_cast<int>(LaidOutCharacters().size());
}

bool Text::IsCharacterVisible(int index) const {
    const auto characters = LaidOutCharacters();
    if (index < 0 || index >= static_cast<int>(characters.size())) {
        return false;
    }
    const char32_t c = characters[index];
    // The first test rules out the space, line breaks and the other control characters below it;
    // an inline sprite's U+FFFC passes and counts as visible.
    return c > U' ' && c != 0x7F && c != 0xA0 && c != 0x3000 && !(c >= 0x2000 && c <= 0x200B);
}

Vector2 Text::characterOffset(int index) const {
    return index >= 0 && index < static_cast<int>(_characterStyles.size()) ? _characterStyles[index].offset
                                                                           : Vector2::zero();
}

void Text::SetCharacterOffset(int index, Vector2 offset) {
    if (index < 0 || index >= characterCount()) {
        return;
    }
    if (index >= static_cast<int>(_characterStyles.size())) {
        // Grows only as far as the styled index; the entries in between stay plain, and the
        // getters treat indices past the end the same way.
        _characterStyles.resize(index + 1);
    }
    _characterStyles[index].offset = offset;
}

std::optional<Color> Text::characterColor(int index) const {
    return index >= 0 && index < static_cast<int>(_characterStyles.size()) ? _characterStyles[index].color
                                                                           : std::nullopt;
}

void Text::SetCharacterColor(int index, std::optional<Color> color) {
    if (index < 0 || index >= characterCount()) {
        return;
    }
    if (index >= static_cast<int>(_characterStyles.size())) {
        _characterStyles.resize(index + 1);
    }
    // An empty colour removes the override, but the entry stays, along with its offset.
    _characterStyles[index].color = color;
}

Vector2 Text::GetPreferredValues() const {
    // Asking for the maximum keeps the wanted size independent of what ApplyAutoSize last chose;
    // otherwise one shrink would lower the next layout's request.
    float size = _autoSize ? _fontSizeMax : _fontSize;
    return Measure(RunsAt(size), size);
}

void Text::ApplyAutoSize() {
    if (!_autoSize) {
        return;
    }
    auto rect = rectTransform();
    if (!rect) {
        return;
    }
    Rect area = rect->rect();
    // Builds and measures the runs anew for each trial size; the small tolerance absorbs float
    // rounding.
    auto fits = [&](float size) {
        Vector2 measured = Measure(RunsAt(size), size);
        return measured.x <= area.width + 0.001f && measured.y <= area.height + 0.001f;
    };
    // Puts the limits in order, so a minimum set above the maximum still gives a valid search
    // range.
    float low = std::min(_fontSizeMin, _fontSizeMax);
    float high = std::max(_fontSizeMin, _fontSizeMax);
    if (fits(high)) {
        _fontSize = high;
        return;
    }
    if (!fits(low)) {
        // Too long even at the minimum: the engine draws it at the minimum and lets it overflow.
        _fontSize = low;
        return;
    }
    // The largest fitting size, to a hundredth of a point.
    while (high - low > 0.01f) {
        // Throughout the search low fits and high does not, which is why low is the result. With
        // limits 18 and 72, the gap of 54 drops below 0.01 after 13 halvings.
        float mid = (low + high) / 2;
        (fits(mid) ? low : high) = mid;
    }
    _fontSize = low;
}

} // namespace Platform::UI
