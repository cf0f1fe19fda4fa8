/*
 * Checks what text and images work out before anything is drawn: rich text split into styled runs,
 * font sizes fitted to a rectangle, measured text sizes, and the shape of a partly filled image.
 * The parser is called directly on strings, while the rest is set up on components and read back
 * through their getters. Nothing here inspects pixels.
 */
#include "Platform/UI/Image.h"
#include "Platform/UI/RichText.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace {

class GraphicsTest : public UIFixture {};

TEST_F(GraphicsTest, RichTextTagsTheTextsUse) {
    // The six runs include the lone space between the two tags as run 2, and the line break as a
    // run of its own. The second argument is the base size, so 150% of 20 gives 30.
    auto runs = RichText::Parse("Get <color=#ff7654>20</color> <b>coins</b><br><size=150%>now</size>", 20);
    ASSERT_EQ(6u, runs.size());
    EXPECT_EQ("Get ", runs[0].text);
    EXPECT_EQ("20", runs[1].text);
    ASSERT_TRUE(runs[1].color.has_value());
    // The hex pairs become fractions of 255: ff is 1, 76 is 118/255 and 54 is 84/255.
    EXPECT_EQ(Color(1.0f, 118.0f / 255.0f, 84.0f / 255.0f), *runs[1].color);
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ("coins", runs[3].text);
    EXPECT_EQ("\n", runs[4].text);
    EXPECT_EQ("now", runs[5].text);
    EXPECT_FLOAT_EQ(30, runs[5].size.value());

    auto sprite = RichText::Parse("x <sprite=\"currencySprites\" index=3>", 10);
    ASSERT_EQ(2u, sprite.size());
    EXPECT_TRUE(sprite[1].isSprite);
    EXPECT_EQ("currencySprites", sprite[1].spriteAsset);
    EXPECT_EQ(3, sprite[1].spriteIndex);
    // A sprite tag may also give the index directly, with no asset name.
    EXPECT_EQ(0, RichText::Parse("<sprite=0>", 10).front().spriteIndex);

    struct Strip {
        const char* in;
        const char* out;
    };
    // Tags the parser does not know stay in the text, as does a lone "<". A colour tag with bad
    // digits stays too, though its closing tag is still removed. A tag left open is stripped all
    // the same.
    const Strip strips[] = {
        {"<color=red>red</color> and <cspace=.05em>wide</cspace>", "red and wide"},
        {"a < b and <unknown>tags</unknown> stay", "a < b and <unknown>tags</unknown> stay"},
        {"<color=#GG0000>bad colour</color>", "<color=#GG0000>bad colour"},
        {"<i>open to the end", "open to the end"},
    };
    for (const auto& s : strips) {
        EXPECT_EQ(s.out, RichText::StripTags(s.in)) << s.in;
    }
    // In the short form each digit is doubled, so FF0 reads as FFFF00 with full alpha. With eight
    // digits the last pair is the alpha, here 0.
    EXPECT_EQ(Color(1, 1, 0, 1), RichText::ParseColor("#FF0").value());
    EXPECT_EQ(Color(0, 0, 1, 0), RichText::ParseColor("#0000FF00").value());
}

TEST_F(GraphicsTest, AutoSizeFitsTheTextInItsRectangle) {
    auto rect = MakeRect("Label");
    rect->SetSizeDelta({100, 100});
    auto text = rect->gameObject().AddComponent<Text>();
    text->SetText("abcdefghij"); // 5 em wide by the estimate
    text->SetFontSize(50);
    text->SetFontSizeMin(10);
    text->SetFontSizeMax(40);
    // The set size 50 lies outside the range 10 to 40, so this shows that the limits have no
    // effect while auto-sizing is off.
    text->ApplyAutoSize();
    EXPECT_NEAR(50, text->fontSize(), 1e-6) << "off: the size set stays";

    text->SetEnableAutoSizing(true);
    // At 5 em across, 100 / 5 gives a size of 20.
    text->ApplyAutoSize();
    EXPECT_NEAR(20, text->fontSize(), 0.02) << "the largest size that fits 100 across";
    text->SetText("abc");
    text->ApplyAutoSize();
    EXPECT_NEAR(40, text->fontSize(), 1e-6) << "capped at the maximum";
    text->SetText(std::string(200, 'x'));
    text->ApplyAutoSize();
    EXPECT_NEAR(10, text->fontSize(), 1e-6) << "never below the minimum";

    text->SetRichText(false);
    text->SetText("<b>raw</b>");
    EXPECT_EQ("<b>raw</b>", text->GetParsedText());
}

TEST_F(GraphicsTest, AnInstalledMeasurerServesTheLayout) {
    // The measurer is installed on the class, not on one text. It ignores the runs, so a label
    // with no text set still reports 30 by 10 at size 10.
    Text::SetMeasurer([](const std::vector<TextRun>&, float size) { return Vector2{size * 3, size}; });
    auto rect = MakeRect("Label");
    auto text = rect->gameObject().AddComponent<Text>();
    text->SetFontSize(10);
    EXPECT_NEAR(30, text->preferredWidth(), 1e-6);
    EXPECT_NEAR(10, text->preferredHeight(), 1e-6);
}

// The area is in fractions of the image with y growing upwards. Angles start at the right, with 90
// pointing up, and a negative sweep runs clockwise. What an origin number means depends on the
// method: 1 is the right edge for a horizontal fill but the top for a vertical one.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    FillGeometry expected;
};

TEST_F(GraphicsTest, FilledImagesDrawTheirFraction) {
    // A fill from the far side begins at 1 minus the amount: 0.3 from the right starts at x = 0.7.
    // A radial sweep is the method's full angle times the amount, so half of 360 clockwise is
    // -180, and half of 90 counter-clockwise is 45.
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, {false, {0, 0, 0.3f, 1}}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, {false, {0.7f, 0, 0.3f, 1}}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.25f, {false, {0, 0.75f, 1, 0.25f}}},
        {"radial 360 from the top, clockwise",
         FillMethod::Radial360,
         2,
         true,
         0.5f,
         {true, {0, 0, 1, 1}, {0.5f, 0.5f}, 90, -180}},
        {"radial 360 from the bottom, counter-clockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         {true, {0, 0, 1, 1}, {0.5f, 0.5f}, -90, 90}},
        {"radial 180 from the bottom, clockwise",
         FillMethod::Radial180,
         0,
         true,
         1,
         {true, {0, 0, 1, 1}, {0.5f, 0}, 180, -180}},
        {"radial 90 from the lower-left, counter-clockwise",
         FillMethod::Radial90,
         0,
         false,
         0.5f,
         {true, {0, 0, 1, 1}, {0, 0}, 0, 45}},
    };
    auto rect = MakeRect("Ring");
    auto image = rect->gameObject().AddComponent<Image>();
    EXPECT_FALSE(image->Fill().radial) << "a simple image draws whole";
    image->SetType(ImageType::Filled);
    // One image serves all the cases, so each sets all four properties and nothing carries over
    // from the case before.
    for (const auto& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        FillGeometry fill = image->Fill();
        EXPECT_EQ(c.expected.radial, fill.radial) << c.name;
        EXPECT_NEAR(c.expected.area.x, fill.area.x, 1e-5) << c.name;
        EXPECT_NEAR(c.expected.area.y, fill.area.y, 1e-5) << c.name;
        EXPECT_NEAR(c.expected.area.width, fill.area.width, 1e-5) << c.name;
        EXPECT_NEAR(c.expected.area.height, fill.area.height, 1e-5) << c.name;
        // The linear cases give no centre or angles in their expected geometry, so these are
        // compared for radial fills alone.
        if (c.expected.radial) {
            EXPECT_EQ(c.expected.centre, fill.centre) << c.name;
            EXPECT_NEAR(c.expected.startDegrees, fill.startDegrees, 1e-4) << c.name;
            EXPECT_NEAR(c.expected.sweepDegrees, fill.sweepDegrees, 1e-4) << c.name;
        }
    }
    image->SetFillAmount(-0.35f);
    EXPECT_EQ(0.0f, image->fillAmount()) << "fill amounts are clamped";
    image->SetFillAmount(1.5f);
    EXPECT_EQ(1.0f, image->fillAmount());
}

} // namespace
