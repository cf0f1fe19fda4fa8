/*
 * Checks how a bar turns a written value into the fill amount of its images. The fixture builds a
 * bar with two images, and a table of cases sets start, offset and end before writing values,
 * since the bar's earlier value decides whether the offset counts. The remaining tests cover
 * missing images, validation, the registered template and copies of a bar.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::SceneObject;
using Platform::UI::Image;
using ZiBPlatform::UI::Utils::ProgressBar;

class ProgressBarTest : public TestSupport::LoopFixture {
protected:
    // Runs after each test of the fixture, including the parameterized ones, so a template
    // registered by one test isn't left for the next.
    void TearDown() override {
        Platform::Templates::Unregister(ProgressBar::TemplateKey);
        LoopFixture::TearDown();
    }

    // A bar with both fill images set, as a template wires it.
    std::shared_ptr<ProgressBar> MakeBar() {
        root = SceneObject::Create("Bar");
        root->AddComponent<Platform::UI::RectTransform>();
        fill = SceneObject::Create("Fill", &root->transform())->AddComponent<Image>();
        sliced = SceneObject::Create("Sliced", &root->transform())->AddComponent<Image>();
        auto bar = root->AddComponent<ProgressBar>();
        bar->SetProgressFillImage(fill);
        bar->SetProgressFillSlicedImage(sliced);
        return bar;
    }

    std::shared_ptr<SceneObject> root;
    std::shared_ptr<Image> fill;
    std::shared_ptr<Image> sliced;
};

// One row of the table. The writes are made in order on one bar and only the state after the last
// is compared; the list must not be empty, because the test reads its last element.
struct StraightCase {
    const char* name;
    float startValue;
    float startOffset;
    float endValue;
    std::vector<float> writes;
    float expectedFill;
    // The end as read back after the writes, which differs from endValue when the bar had to raise
    // it.
    float expectedEnd;
};

class StraightFillRule : public ProgressBarTest, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(StraightFillRule, FillsBetweenStartAndEnd) {
    const auto& c = GetParam();
    auto bar = MakeBar();
    bar->SetStartValue(c.startValue);
    bar->SetStartOffsetValue(c.startOffset);
    bar->SetEndValue(c.endValue);
    for (float v : c.writes) {
        bar->SetValue(v);
    }
    EXPECT_FLOAT_EQ(c.expectedFill, fill->fillAmount());
    // Both images get the same amount; neither takes precedence over the other.
    EXPECT_FLOAT_EQ(c.expectedFill, sliced->fillAmount());
    EXPECT_FLOAT_EQ(c.writes.back(), bar->Value()); // the value is kept as written, unclamped
    EXPECT_FLOAT_EQ(c.expectedEnd, bar->EndValue());
}

// The fill is start + value * (end - start), with the value held to 0..1 and the offset added to
// the start once it counts. StartAndEnd gives 0.2 + 0.5 * 0.6 = 0.5. In
// OffsetRaisesEndOnTheSecondWrite the start becomes 0.5 + 0.1 = 0.6, above the end of 0.55, so the
// end moves to 0.6 too; without that the fill would be 0.55. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ProgressBar, StraightFillRule,
    ::testing::Values(StraightCase{"Defaults", 0, 0, 1, {0.3f}, 0.3f, 1},
                      StraightCase{"AboveOneFillsWhole", 0, 0, 1, {1.5f}, 1.0f, 1},
                      StraightCase{"BelowZeroShowsNothing", 0, 0, 1, {-0.2f}, 0.0f, 1},
                      // The offset counts only once the bar held a positive value before the write.
                      StraightCase{"OffsetFirstWrite", 0, 0.05f, 1, {0.3f}, 0.3f, 1},
                      StraightCase{"OffsetSecondWrite", 0, 0.05f, 1, {0.3f, 0.3f}, 0.05f + 0.3f * 0.95f, 1},
                      StraightCase{"OffsetZeroAfterPositive", 0, 0.05f, 1, {0.3f, 0.0f}, 0.05f, 1},
                      StraightCase{"OffsetNegativeAfterPositive", 0, 0.05f, 1, {0.3f, -1.0f}, 0.05f, 1},
                      StraightCase{"StartAndEnd", 0.2f, 0, 0.8f, {0.5f}, 0.5f, 0.8f},
                      StraightCase{
                          "OffsetRaisesEndOnTheSecondWrite", 0.5f, 0.1f, 0.55f, {0.5f, 1.0f}, 0.6f, 0.6f},
                      // An end below the start is raised to it, and the fill stays at the start.
                      StraightCase{"EndBelowStart", 0.4f, 0, 0.2f, {0.7f}, 0.4f, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressBarTest, WritesOnlyTheImagesThatAreSet) {
    auto object = SceneObject::Create("Bar");
    auto only = SceneObject::Create("Fill", &object->transform())->AddComponent<Image>();
    auto bar = object->AddComponent<ProgressBar>();
    // The value is still held, but the image set next shows only what is written after it.
    bar->SetValue(0.5f); // no image yet: nothing to write, nothing fails
    bar->SetProgressFillSlicedImage(only);
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(0.25f, only->fillAmount());
    EXPECT_EQ(nullptr, bar->ProgressFillImage());
    EXPECT_EQ(only, bar->ProgressFillSlicedImage());
}

TEST_F(ProgressBarTest, ValidateShowsTheHeldValue) {
    auto bar = MakeBar();
    EXPECT_FLOAT_EQ(1.0f, fill->fillAmount()); // an image's own default
    // No value has been written, so the held one is 0 and the full image drops to empty.
    bar->OnValidate();
    EXPECT_FLOAT_EQ(0.0f, fill->fillAmount());
}

TEST_F(ProgressBarTest, TemplateIsAHorizontalFillOverABackground) {
    // Has to come before Instantiate, which finds the template by its key.
    ProgressBar::RegisterTemplate();
    auto object = Platform::Templates::Instantiate(ProgressBar::TemplateKey);
    ASSERT_NE(nullptr, object);
    auto bar = object->GetComponent<ProgressBar>();
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, object->GetComponent<Platform::UI::RectTransform>());
    auto images = object->GetComponentsInChildren<Image>();
    // The order matters below: the background comes first and the fill second.
    ASSERT_EQ(2u, images.size());
    EXPECT_EQ("Background", images[0]->name());
    auto image = bar->ProgressFillImage();
    ASSERT_EQ(images[1], image);
    EXPECT_EQ(Platform::UI::ImageType::Filled, image->type());
    EXPECT_EQ(Platform::UI::FillMethod::Horizontal, image->fillMethod());
    EXPECT_EQ(0, image->fillOrigin());
    EXPECT_FLOAT_EQ(0.0f, image->fillAmount()); // shows the empty bar until the first write

    bar->SetValue(0.4f);
    EXPECT_FLOAT_EQ(0.4f, image->fillAmount());
    // The background is no fill image of the bar, so the write leaves it whole.
    EXPECT_FLOAT_EQ(1.0f, images[0]->fillAmount());
}

TEST_F(ProgressBarTest, ACopyFillsItsOwnImages) {
    auto bar = MakeBar();
    bar->SetStartOffsetValue(0.1f);
    // The first write on this bar, so the offset doesn't count yet and the source's fill is 0.5,
    // the amount expected again at the end.
    bar->SetValue(0.5f);
    auto copy = Platform::Instantiate(*root);
    auto copiedBar = copy->GetComponent<ProgressBar>();
    ASSERT_NE(nullptr, copiedBar);
    ASSERT_NE(fill, copiedBar->ProgressFillImage());
    // The copy's reference must point at the image under the copied root, not back at the
    // source's.
    EXPECT_EQ(copy.get(), &copiedBar->ProgressFillImage()->transform().parent()->gameObject());
    EXPECT_FLOAT_EQ(0.5f, copiedBar->Value());
    EXPECT_FLOAT_EQ(0.1f, copiedBar->StartOffsetValue());

    copiedBar->SetValue(1.0f);
    // The copy holds 0.5, so here the offset does count: 0.1 + 1.0 * 0.9 is still 1.0.
    EXPECT_FLOAT_EQ(1.0f, copiedBar->ProgressFillImage()->fillAmount());
    EXPECT_FLOAT_EQ(0.5f, fill->fillAmount());
}

} // namespace
