/*
 * Turns tagged text into a list of runs, each with one style or one sprite. The parser walks the
 * text once, and tags change a set of stacks and counters that every new run is stamped from. A
 * tag that is unknown or has an unreadable value stays in the text as written. Number helpers read
 * sizes and spacings and then clamp them, while named styles and colours come from fixed tables.
 * StripTags uses the same parser, so it agrees with Parse on what counts as a tag.
 */
#include "Platform/UI/RichText.h"

#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Platform::UI {

namespace {

// Removes one pair of matching quotes after trimming; a quote on one side only is kept as part of
// the value.
std::string_view Unquote(std::string_view value) {
    value = Platform::Text::Trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // strtof needs a terminated string, which a view into the tag does not offer.
    std::string copy(text);
    char* end = nullptr;
    float value = std::strtof(copy.c_str(), &end);
    // The whole text has to be a number, so "12x" is refused rather than read as 12.
    if (end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

// NaN is refused; anything else, infinities too, is held inside the bounds.
std::optional<float> Bounded(std::optional<float> value, float low, float high) {
    // NaN fails both comparisons inside clamp and would come out unchanged, so it is caught here.
    if (!value || std::isnan(*value)) {
        return std::nullopt;
    }
    return std::clamp(*value, low, high);
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Percent and em are measured from the base size, while a leading sign is relative to the current
// one. With base 20 and current 30, "150%" gives 30, "2em" gives 40, "+5" gives 35 and "12px"
// gives 12.
std::optional<float> ReadSize(std::string_view value, float current, float base) {
    value = Unquote(value);
    if (value.empty()) {
        return std::nullopt;
    }
    // Tested before the sign, so "+50%" means half the base size and not an increase.
    if (EndsWith(value, "%")) {
        auto percent = ParseFloat(value.substr(0, value.size() - 1));
        return percent ? std::optional<float>(base * *percent / 100.0f) : std::nullopt;
    }
    if (EndsWith(value, "em")) {
        auto em = ParseFloat(value.substr(0, value.size() - 2));
        return em ? std::optional<float>(base * *em) : std::nullopt;
    }
    // The unit is cut off before the sign is looked at, which lets "+5px" work as a relative size.
    if (EndsWith(value, "px")) {
        value = value.substr(0, value.size() - 2);
    }
    if (value.front() == '+' || value.front() == '-') {
        auto delta = ParseFloat(value.substr(1));
        if (!delta) {
            return std::nullopt;
        }
        return value.front() == '+' ? current + *delta : current - *delta;
    }
    return ParseFloat(value);
}

// An em value is taken as it is and pixels are divided by the base: at size 20, "5px" and "0.25em"
// both give 0.25.
std::optional<float> ReadSpacing(std::string_view value, float base) {
    value = Unquote(value);
    if (EndsWith(value, "em")) {
        return ParseFloat(value.substr(0, value.size() - 2));
    }
    if (EndsWith(value, "px")) {
        value = value.substr(0, value.size() - 2);
    }
    auto pixels = ParseFloat(value);
    // Pixels have no em equivalent at a size of zero or less, so the value is refused instead of
    // divided.
    if (!pixels || base <= 0) {
        return std::nullopt;
    }
    return *pixels / base;
}

std::optional<float> ParseSize(std::string_view value, float current, float base) {
    // Clamping comes after the relative sum, so "-5" at a current size of 3 ends at 0 and not at
    // -2.
    return Bounded(ReadSize(value, current, base), 0.0f, RichText::MaxSize);
}

// In em of the current size.
std::optional<float> ParseSpacing(std::string_view value, float base) {
    return Bounded(ReadSpacing(value, base), -RichText::MaxSpacing, RichText::MaxSpacing);
}

// The value of `key=` inside a tag's attributes ("name=x index=3"), or none.
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view key) {
    std::size_t at = 0;
    while ((at = attributes.find(key, at)) != std::string_view::npos) {
        // The key must begin a word: a search for "index" passes over "myindex=3".
        bool startsWord = at == 0 || attributes[at - 1] == ' ';
        std::size_t eq = at + key.size();
        if (startsWord && eq < attributes.size() && attributes[eq] == '=') {
            std::size_t begin = eq + 1;
            std::size_t end;
            if (begin < attributes.size() && (attributes[begin] == '"' || attributes[begin] == '\'')) {
                end = attributes.find(attributes[begin], begin + 1);
                // The closing quote stays in the range so that Unquote sees a pair. Without a
                // closing quote the value runs to the end of the attributes.
                end = end == std::string_view::npos ? attributes.size() : end + 1;
            } else {
                end = attributes.find(' ', begin);
                end = end == std::string_view::npos ? attributes.size() : end;
            }
            return Unquote(attributes.substr(begin, end - begin));
        }
        // Goes on behind the rejected match, so a real attribute later in the tag is still found.
        at += key.size();
    }
    return std::nullopt;
}

// One named style opened by <style="Name">: what it pushed, so </style> takes exactly that off again.
struct OpenedStyle {
    bool color = false;
    bool bold = false;
};

// The styling in force at the current point of the text. Values nest as stacks whose last entry
// applies, and an empty stack means no tag has set that value. Flags need only a depth, since
// every level of bold looks the same.
struct Style {
    std::vector<OpenedStyle> named;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<float> spacings;
    std::vector<float> monospaces;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int strike = 0;
};

// Meant for a single Run, which moves the result out. It keeps a view of the text, so the caller's
// characters must outlive it.
class Parser {
public:
    Parser(std::string_view text, float base) : _text(text), _base(base) {}

    std::vector<TextRun> Run() {
        std::size_t i = 0;
        while (i < _text.size()) {
            if (_text[i] == '<') {
                std::size_t close = _text.find('>', i + 1);
                // When the tag is refused, only the "<" becomes text and scanning resumes right
                // behind it. In "1 < 2 <b>x" the first bracket reaches as far as the ">" of the
                // bold tag and is refused, yet the bold tag is still found on its own.
                if (close != std::string_view::npos && Apply(_text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Going byte by byte does not split UTF-8 characters, because the bytes of one
            // character share a style and land in the same run.
            Append(_text.substr(i, 1));
            ++i;
        }
        return std::move(_runs);
    }

private:
    float CurrentSize() const { return _style.sizes.empty() ? _base : _style.sizes.back(); }

    TextRun Styled() const {
        TextRun run;
        if (!_style.colors.empty()) {
            run.color = _style.colors.back();
        }
        if (!_style.sizes.empty()) {
            run.size = _style.sizes.back();
        }
        run.characterSpacing = _style.spacings.empty() ? 0 : _style.spacings.back();
        if (!_style.monospaces.empty()) {
            run.monospace = _style.monospaces.back();
        }
        run.bold = _style.bold > 0;
        run.italic = _style.italic > 0;
        run.underline = _style.underline > 0;
        run.strikethrough = _style.strike > 0;
        return run;
    }

    static bool SameStyle(const TextRun& a, const TextRun& b) {
        // Sprites match nothing, so text after a sprite starts a new run instead of being added to
        // the sprite's.
        return !a.isSprite && !b.isSprite && a.color.has_value() == b.color.has_value() &&
               (!a.color || *a.color == *b.color) && a.size == b.size &&
               a.characterSpacing == b.characterSpacing && a.monospace == b.monospace && a.bold == b.bold &&
               a.italic == b.italic && a.underline == b.underline && a.strikethrough == b.strikethrough;
    }

    void Append(std::string_view chars) {
        TextRun run = Styled();
        // Runs split on a real change of style, not on tags: "a<b></b>c" is one run.
        if (!_runs.empty() && SameStyle(_runs.back(), run)) {
            _runs.back().text.append(chars);
            return;
        }
        run.text = std::string(chars);
        _runs.push_back(std::move(run));
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        // A closing tag with nothing open is still consumed, so it does not show up in the text.
        if (!stack.empty()) {
            stack.pop_back();
        }
        return true;
    }
    static bool Drop(int& depth) {
        // Stops at zero; a stray closing tag would otherwise cancel the next opening one.
        depth = depth > 0 ? depth - 1 : 0;
        return true;
    }

    // Applies one tag's content (between < and >); false leaves it in the text.
    bool Apply(std::string_view tag) {
        // Tags match in any case, but sprite names must keep theirs. The lowered copy has the same
        // length, so offsets found in one hold in the other.
        std::string lower;
        for (char c : tag) {
            lower.push_back(Platform::Text::ToLowerAscii(c));
        }
        std::string_view t = lower;
        if (t == "b") {
            return ++_style.bold, true;
        }
        if (t == "/b") {
            return Drop(_style.bold);
        }
        if (t == "i") {
            return ++_style.italic, true;
        }
        if (t == "/i") {
            return Drop(_style.italic);
        }
        if (t == "u") {
            return ++_style.underline, true;
        }
        if (t == "/u") {
            return Drop(_style.underline);
        }
        if (t == "s") {
            return ++_style.strike, true;
        }
        if (t == "/s") {
            return Drop(_style.strike);
        }
        if (t == "br" || t == "br/") {
            // Goes through Append, so the line break takes the current style and usually joins the
            // run before it.
            Append("\n");
            return true;
        }
        if (t == "/color") {
            return Pop(_style.colors);
        }
        if (t == "/size") {
            return Pop(_style.sizes);
        }
        if (t == "/cspace") {
            return Pop(_style.spacings);
        }
        if (t == "/mspace") {
            return Pop(_style.monospaces);
        }
        if (t == "/style") {
            if (!_style.named.empty()) {
                // Copied before the pop, which destroys the entry.
                const OpenedStyle opened = _style.named.back();
                _style.named.pop_back();
                // Pops the top entries, which are the style's own when the tags inside it were
                // closed first.
                if (opened.color) {
                    Pop(_style.colors);
                }
                if (opened.bold) {
                    Drop(_style.bold);
                }
            }
            return true;
        }
        std::string_view original = tag;
        if (t.starts_with("style=")) {
            const RichText::NamedStyle* named = RichText::FindStyle(Unquote(original.substr(6)));
            if (!named) {
                return false;
            }
            OpenedStyle opened;
            if (named->color) {
                _style.colors.push_back(*named->color);
                opened.color = true;
            }
            if (named->bold) {
                ++_style.bold;
                opened.bold = true;
            }
            // Recorded even when the style sets nothing, as "Normal" does; its closing tag would
            // otherwise undo the style around it.
            _style.named.push_back(opened);
            return true;
        }
        if (t.starts_with("color=")) {
            auto color = RichText::ParseColor(Unquote(original.substr(6)));
            if (!color) {
                return false;
            }
            _style.colors.push_back(*color);
            return true;
        }
        if (t.starts_with("size=")) {
            // Relative sizes build on the enclosing tag: "+5" inside a size of 30 pushes 35, and
            // closing it returns to 30.
            auto size = ParseSize(t.substr(5), CurrentSize(), _base);
            if (!size) {
                return false;
            }
            _style.sizes.push_back(*size);
            return true;
        }
        if (t.starts_with("cspace=")) {
            // Pixels are converted with the size in force at this tag; a size tag further on does
            // not change the stored number.
            auto spacing = ParseSpacing(t.substr(7), CurrentSize());
            if (!spacing) {
                return false;
            }
            _style.spacings.push_back(*spacing);
            return true;
        }
        if (t.starts_with("mspace=")) {
            auto advance = ParseSpacing(t.substr(7), CurrentSize());
            if (!advance || *advance <= 0) {
                return false;
            }
            _style.monospaces.push_back(*advance);
            return true;
        }
        if (t.starts_with("sprite")) {
            // Passes on what follows the word, with its case kept. Sprite demands "=" or a space
            // there, so a tag such as "sprites" is refused.
            return Sprite(original.substr(6));
        }
        return false;
    }

    bool Sprite(std::string_view rest) {
        // A sprite carries the style around it. Its text is left empty, which is why StripTags
        // drops it.
        TextRun run = Styled();
        run.isSprite = true;
        if (!rest.empty() && rest.front() == '=') {
            // <sprite=N> or <sprite="asset" index=N>
            std::size_t space = rest.find(' ');
            // Cuts out the part between "=" and the first space: for ="icons" index=3 the space is
            // at position 8, so 7 characters are taken, quotes included.
            std::string_view first =
                Unquote(rest.substr(1, space == std::string_view::npos ? space : space - 1));
            std::string_view attributes = space == std::string_view::npos ? "" : rest.substr(space + 1);
            int index = -1;
            auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), index);
            // Only a value that is a number to its last character is an index; "3d" is taken as an
            // asset name.
            if (ec == std::errc() && ptr == first.data() + first.size()) {
                run.spriteIndex = index;
            } else {
                run.spriteAsset = std::string(first);
            }
            // An index attribute replaces one given right after "=". If it is unreadable the whole
            // tag is refused, and no run has been added yet.
            if (auto value = Attribute(attributes, "index")) {
                auto [p, e] = std::from_chars(value->data(), value->data() + value->size(), index);
                if (e != std::errc() || p != value->data() + value->size()) {
                    return false;
                }
                run.spriteIndex = index;
            }
            if (auto value = Attribute(attributes, "name")) {
                run.spriteName = std::string(*value);
            }
        } else if (!rest.empty() && rest.front() == ' ') {
            std::string_view attributes = rest.substr(1);
            if (auto value = Attribute(attributes, "name")) {
                run.spriteName = std::string(*value);
            }
            if (auto value = Attribute(attributes, "index")) {
                int index = -1;
                auto [p, e] = std::from_chars(value->data(), value->data() + value->size(), index);
                if (e != std::errc() || p != value->data() + value->size()) {
                    return false;
                }
                run.spriteIndex = index;
            }
            // With an empty name, the tag is accepted only if the index is zero or more.
            if (run.spriteName.empty() && run.spriteIndex < 0) {
                return false;
            }
        } else {
            return false;
        }
        _runs.push_back(std::move(run));
        return true;
    }

    std::string_view _text;
    float _base;
    Style _style;
    std::vector<TextRun> _runs;
};

} // namespace

// Ignores case and returns null for an unknown name, which leaves the tag in the text. The table
// is static, so the returned pointer stays valid.
const RichText::NamedStyle* RichText::FindStyle(std::string_view name) noexcept {
    // The default style sheet: the currency colours of the reward texts, and a plain one.
    static constexpr NamedStyle Sheet[] = {
        {"Coins", Color(1.0f, 0.827f, 0.302f), true},
        {"Major", Color(0.843f, 0.482f, 1.0f), true},
        {"Minor", Color(0.498f, 0.831f, 1.0f), true},
        {"Normal", std::nullopt, false},
    };
    for (const auto& style : Sheet) {
        if (Platform::Text::EqualsIgnoreCase(style.name, name)) {
            return &style;
        }
    }
    return nullptr;
}

std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize) {
    return Parser(text, baseSize).Run();
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    // Line break tags come out as newlines and refused tags stay. The base is above zero because
    // pixel spacings are divided by it.
    for (const auto& run : Parse(text, 1.0f)) {
        plain += run.text;
    }
    return plain;
}

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    // Hex digits need the "#"; without it the value is looked up as a name only.
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        int digits[8] = {};
        for (std::size_t i = 0; i < hex.size(); ++i) {
            digits[i] = Platform::Text::HexDigitValue(hex[i]);
            if (digits[i] < 0) {
                return std::nullopt;
            }
        }
        // Alpha stays 1 unless the fourth channel is given.
        float channels[4] = {1, 1, 1, 1};
        bool shortForm = hex.size() <= 4;
        std::size_t count = shortForm ? hex.size() : hex.size() / 2;
        for (std::size_t c = 0; c < count; ++c) {
            // A short digit stands for itself doubled, which is a multiplication by 17: "8"
            // becomes 0x88, or 136, and "f" becomes 255. In the long form "80" is 8 * 16 + 0 =
            // 128.
            int byte = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
            channels[c] = static_cast<float>(byte) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named names[] = {
        {"black", Color::black()},
        {"blue", Color::blue()},
        {"green", Color::green()},
        {"orange", Color(1.0f, 128.0f / 255.0f, 0.0f)},
        {"purple", Color(160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f)},
        {"red", Color::red()},
        {"white", Color::white()},
        {"yellow", Color(1.0f, 1.0f, 0.0f)},
        {"cyan", Color::cyan()},
        {"magenta", Color::magenta()},
    };
    for (const auto& named : names) {
        if (Platform::Text::EqualsIgnoreCase(named.name, value)) {
            return named.color;
        }
    }
    return std::nullopt;
}

} // namespace Platform::UI
