/*
 * Checks what the rich text parser makes of numbers in size, character spacing and monospace tags.
 * Each text is parsed with a base size of 20 and the resulting runs are inspected: a number that
 * is accepted shows up in the run's style, and a refused tag shows up in the run's text.
 */
#include "Platform/UI/RichText.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace Platform::UI;

namespace {

// Server texts may carry any number in a tag: what is read stays inside the bounds the text engine can lay
// out, and NaN leaves the tag in the text.
TEST(RichTextTest, NumericTagValuesAreHeldToTheirBoundsAndNaNIsRefused) {
    // Names the field of the run that holds the result, so one table can serve three kinds of tag.
    enum class Read { Size, Spacing, Monospace };
    struct Case {
        std::string text;
        Read read;
        std::optional<float> expected; // none: the tag is refused and stays in the text
    };
    constexpr float maxSize = RichText::MaxSize;
    constexpr float maxSpacing = RichText::MaxSpacing;
    // A sign makes a size relative to the base, so -50 gives 20 - 50 = -30, held at 0. Spacing may
    // be negative and is held on both sides, while a monospace advance of minus infinity is
    // refused, not held. Infinity and NaN are also tried with a unit after them.
    const std::vector<Case> cases = {
        {"<size=24>x", Read::Size, 24.0f},
        {"<size=inf>x", Read::Size, maxSize},
        {"<size=1e30>x", Read::Size, maxSize},
        {"<size=1e30px>x", Read::Size, maxSize},
        {"<size=1e30%>x", Read::Size, maxSize},
        {"<size=1e30em>x", Read::Size, maxSize},
        {"<size=+inf>x", Read::Size, maxSize},
        {"<size=-inf>x", Read::Size, 0.0f},
        {"<size=-1e30>x", Read::Size, 0.0f},
        {"<size=-50>x", Read::Size, 0.0f},
        {"<size=nan>x", Read::Size, std::nullopt},
        {"<size=nan%>x", Read::Size, std::nullopt},
        {"<size=+nan>x", Read::Size, std::nullopt},
        {"<size=-nan>x", Read::Size, std::nullopt},
        {"<size=infem>x", Read::Size, maxSize},
        {"<cspace=0.5em>x", Read::Spacing, 0.5f},
        {"<cspace=1e30em>x", Read::Spacing, maxSpacing},
        {"<cspace=-1e30em>x", Read::Spacing, -maxSpacing},
        {"<cspace=inf>x", Read::Spacing, maxSpacing},
        {"<cspace=1e30px>x", Read::Spacing, maxSpacing},
        {"<cspace=nan>x", Read::Spacing, std::nullopt},
        {"<cspace=nanem>x", Read::Spacing, std::nullopt},
        {"<mspace=1em>x", Read::Monospace, 1.0f},
        {"<mspace=inf>x", Read::Monospace, maxSpacing},
        {"<mspace=1e30em>x", Read::Monospace, maxSpacing},
        {"<mspace=nan>x", Read::Monospace, std::nullopt},
        {"<mspace=-inf>x", Read::Monospace, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto runs = RichText::Parse(c.text, 20);
        ASSERT_EQ(1u, runs.size());
        const auto& run = runs.front();
        // A refused tag must also leave every style field at its default, or it would act and be
        // shown at once.
        if (!c.expected) {
            EXPECT_EQ(c.text, run.text) << "a refused tag stays in the text";
            EXPECT_FALSE(run.size);
            EXPECT_EQ(0.0f, run.characterSpacing);
            EXPECT_FALSE(run.monospace);
            continue;
        }
        EXPECT_EQ("x", run.text);
        switch (c.read) {
        case Read::Size:
            // Asserted before the value is read, because reading an empty optional is undefined.
            ASSERT_TRUE(run.size);
            EXPECT_FLOAT_EQ(*c.expected, *run.size);
            break;
        case Read::Spacing:
            EXPECT_FLOAT_EQ(*c.expected, run.characterSpacing);
            break;
        case Read::Monospace:
            ASSERT_TRUE(run.monospace);
            EXPECT_FLOAT_EQ(*c.expected, *run.monospace);
            break;
        }
    }
}

// A relative size builds on the bounded one before it, never on an unbounded value.
TEST(RichTextTest, ARelativeSizeStartsFromTheBoundedSizeBeforeIt) {
    const auto runs = RichText::Parse("<size=1e30>a<size=-100>b", 20);
    ASSERT_EQ(2u, runs.size());
    EXPECT_FLOAT_EQ(RichText::MaxSize, *runs[0].size);
    // If 1e30 were kept, subtracting 100 would vanish in float precision and the second run would
    // be held at the maximum as well. The difference of exactly 100 shows the first value was
    // bounded before it was used.
    EXPECT_FLOAT_EQ(RichText::MaxSize - 100, *runs[1].size);
}

} // namespace
