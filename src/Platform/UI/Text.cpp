#include "Platform/UI/Text.h"

#include "Platform/UI/RectTransform.h"

#include <algorithm>

namespace Platform::UI {

namespace {

// Counts UTF-8 code points, not bytes.
float CodePoints(std::string_view text) {
    float count = 0;
    for (unsigned char c : text) {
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
            line += chars * size * (advance + run.characterSpacing);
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
    Measurer() = measurer ? std::move(measurer) : TextMeasurer(EvenWidthEstimate);
}

void Text::ResetMeasurer() {
    Measurer() = EvenWidthEstimate;
}

Vector2 Text::Measure(const std::vector<TextRun>& runs, float fontSize) {
    return Measurer()(runs, fontSize);
}

std::vector<TextRun> Text::RunsAt(float size) const {
    if (_richText) {
        return RichText::Parse(_text, size);
    }
    TextRun plain;
    plain.text = _text;
    return {plain};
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

Vector2 Text::GetPreferredValues() const {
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
    auto fits = [&](float size) {
        Vector2 measured = Measure(RunsAt(size), size);
        return measured.x <= area.width + 0.001f && measured.y <= area.height + 0.001f;
    };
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
        float mid = (low + high) / 2;
        (fits(mid) ? low : high) = mid;
    }
    _fontSize = low;
}

} // namespace Platform::UI
