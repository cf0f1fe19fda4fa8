#include "Platform/Tween/TextAnimator.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/RichText.h"
#include "Platform/UI/Text.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace {

class TextCharactersTest : public UIFixture {
protected:
    void TearDown() override {
        Platform::Tweens::KillAll();
        UIFixture::TearDown();
    }
};

TEST_F(TextCharactersTest, MonospaceTagsSetTheAdvanceOfTheirRun) {
    struct Case {
        const char* text;
        float base;
        std::optional<float> monospace; // of the run holding "12"
    };
    const Case cases[] = {
        {"<mspace=0.65em>12</mspace>", 40, 0.65f},
        {"<mspace=20>12</mspace>", 40, 0.5f},   // pixels over the size
        {"<mspace=20px>12</mspace>", 40, 0.5f}, // the same
        {"<mspace='1em'>12</mspace>", 10, 1.0f},
        {"<size=20><mspace=10>12</mspace></size>", 40, 0.5f}, // pixels over the run's own size
        {"12", 40, std::nullopt},
    };
    for (const auto& c : cases) {
        auto runs = RichText::Parse(c.text, c.base);
        const TextRun* digits = nullptr;
        for (const auto& run : runs) {
            if (run.text == "12") {
                digits = &run;
            }
        }
        ASSERT_NE(nullptr, digits) << c.text;
        EXPECT_EQ(c.monospace, digits->monospace) << c.text;
    }
    // Closed, the advance ends; a bad value leaves the tag in the text, as the engine shows it.
    auto runs = RichText::Parse("<mspace=1em>1</mspace>2", 10);
    ASSERT_EQ(2u, runs.size());
    EXPECT_FALSE(runs[1].monospace.has_value());
    EXPECT_EQ("<mspace=x>1", RichText::StripTags("<mspace=x>1"));
    EXPECT_EQ("<mspace=0>1", RichText::StripTags("<mspace=0>1"));
    EXPECT_EQ("05:09", RichText::StripTags("<mspace=.6em>05</mspace><mspace=.3em>:</mspace>09"));

    // The estimate measures the fixed advance: three characters at 0.6 em of 10.
    auto rect = MakeRect("Label");
    auto text = rect->gameObject().AddComponent<Text>();
    text->SetFontSize(10);
    text->SetText("<mspace=0.6em>abc</mspace>");
    EXPECT_NEAR(18.0f, text->preferredWidth(), 1e-4f);
}

TEST_F(TextCharactersTest, CharactersAreCountedOnTheLaidOutTextAndStyledByIndex) {
    auto rect = MakeRect("Label");
    auto text = rect->gameObject().AddComponent<Text>();
    text->SetText("<b>Hé</b> <sprite=1>\nö");
    // H, é, space, the sprite, the line break, ö.
    ASSERT_EQ(6, text->characterCount());
    const bool visible[] = {true, true, false, true, false, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(visible[i], text->IsCharacterVisible(i)) << i;
    }
    EXPECT_FALSE(text->IsCharacterVisible(6));

    text->SetCharacterOffset(1, {2, 3});
    text->SetCharacterColor(5, Color::red());
    text->SetCharacterOffset(9, {1, 1}); // past the end: ignored
    EXPECT_EQ(Vector2(2, 3), text->characterOffset(1));
    EXPECT_EQ(Vector2::zero(), text->characterOffset(0));
    EXPECT_EQ(Color::red(), text->characterColor(5).value());
    EXPECT_EQ(6u, text->characterStyles().size());

    // The animator punches one character's offset and leaves it where it was.
    Platform::TextAnimator animator(*text);
    auto punch = animator.PunchCharOffset(0, {0, 10, 0}, 1.0f, 1, 0.0f);
    AdvanceSeconds(0.5);
    EXPECT_GT(animator.GetCharOffset(0).y, 3.0f);
    EXPECT_EQ(Vector2(2, 3), text->characterOffset(1)) << "its neighbours stay";
    AdvanceSeconds(0.6);
    EXPECT_FALSE(punch->IsActive());
    EXPECT_EQ(Vector3::zero(), animator.GetCharOffset(0));
    animator.Reset();
    EXPECT_TRUE(text->characterStyles().empty());
}

} // namespace
