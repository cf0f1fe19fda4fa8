// Rich text from the server: the first byte picks the component's base size, the rest is the text. The
// reader never raises, and every size and spacing it reads stays inside its bounds, so nothing it hands
// the text engine is infinite, NaN or too large to lay out.
#include "FuzzCheck.h"
#include "Platform/UI/RichText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using FuzzSupport::Check;
using Platform::UI::RichText;

bool Within(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The base sizes the game's texts use lie well inside 1..256.
    const float base = 1.0f + static_cast<float>(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        for (const auto& run : RichText::Parse(text, base)) {
            if (run.size) {
                Check(Within(*run.size, 0.0f, RichText::MaxSize), "a size out of bounds");
            }
            Check(Within(run.characterSpacing, -RichText::MaxSpacing, RichText::MaxSpacing),
                  "a character spacing out of bounds");
            if (run.monospace) {
                Check(*run.monospace > 0 && Within(*run.monospace, 0.0f, RichText::MaxSpacing),
                      "a monospace advance out of bounds");
            }
        }
        const std::string plain = RichText::StripTags(text);
        Check(plain.size() <= text.size(), "the plain text is longer than the text with its tags");
    } catch (...) {
        FuzzSupport::FailUnexpected("rich text read");
    }
    return 0;
}
