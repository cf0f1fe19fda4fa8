/*
 * Checks that a board is placed over a canvas rectangle and scaled so that its background fits
 * inside it. The fixture builds a scaled-down canvas with an area on it, and a separate board
 * whose scaler knows the background sprite. The tests hand canvas and area to the scaler through
 * Initialize and then read the board's transform, first for several sprite sizes and then for the
 * cases where adjusting is refused or put off.
 */
#include "Scripts/Gameplay/GameboardScaler.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Support/LoopFixture.h"

using namespace Platform;
using ZiBPlatform::Gameplay::GameboardScaler;

namespace {

class GameboardScalerTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddComponent<UI::RectTransform>();
        canvas = canvasObject->AddComponent<UI::Canvas>();
        // At 0.01 per canvas unit the 400 x 300 area measures 4 x 3 in the world, and its position
        // of 100, 50 becomes 1, 0.5, which is where the board is expected.
        canvasObject->transform().SetLocalScale({0.01f, 0.01f, 1.0f});
        auto area = SceneObject::Create("BoardArea", &canvasObject->transform());
        target = area->AddComponent<UI::RectTransform>();
        target->SetSizeDelta({400.0f, 300.0f});
        target->SetAnchoredPosition({100.0f, 50.0f});

        board = SceneObject::Create("Board");
        auto background = SceneObject::Create("Background", &board->transform());
        sprite = background->AddComponent<SpriteRenderer>();
        sprite->SetDrawMode(SpriteDrawMode::Sliced);
        scaler = board->AddComponent<GameboardScaler>();
        scaler->BackgroundSpriteRenderer = sprite;
    }

    std::shared_ptr<SceneObject> canvasObject, board;
    std::shared_ptr<UI::Canvas> canvas;
    std::shared_ptr<UI::RectTransform> target;
    std::shared_ptr<SpriteRenderer> sprite;
    std::shared_ptr<GameboardScaler> scaler;
};

TEST_F(GameboardScalerTest, TheBoardSitsOverItsAreaAndItsBackgroundFitsInsideIt) {
    struct Case {
        Vector2 spriteSize;
        Vector3 spriteScale;
        float scale;
    };
    const Case cases[] = {
        {{4, 2}, {1, 1, 1}, 1.0f},  // 4 wide in 4 units of width; 2 high in 3 of height: width decides
        {{2, 4}, {1, 1, 1}, 0.75f}, // height decides: 3 / 4
        {{4, 2}, {2, 2, 1}, 0.5f},  // the background's own scale counts
        {{4, 2}, {0, -1, 1}, 1.0f}, // a scale that is not positive counts as 1
    };
    for (const auto& c : cases) {
        sprite->SetSize(c.spriteSize);
        sprite->transform().SetLocalScale(c.spriteScale);
        // The same board goes through the cases in turn, so a result must not build on the scale
        // left by the one before. In the third case the sprite is 4 x 2 = 8 wide and 2 x 2 = 4
        // high: 4 / 8 = 0.5 is less than 3 / 4, so 0.5 wins.
        scaler->Initialize(canvas, target);
        EXPECT_FLOAT_EQ(1.0f, board->transform().localPosition().x);
        EXPECT_FLOAT_EQ(0.5f, board->transform().localPosition().y);
        EXPECT_FLOAT_EQ(c.scale, board->transform().localScale().x)
            << c.spriteSize.x << "x" << c.spriteSize.y;
        EXPECT_FLOAT_EQ(c.scale, board->transform().localScale().y);
        EXPECT_FLOAT_EQ(1.0f, board->transform().localScale().z);
    }
}

TEST_F(GameboardScalerTest, NothingHappensUntilEverythingIsSetAndEnablingAdjustsAFrameLater) {
    sprite->SetSize({4, 2});
    scaler->AdjustTransform(); // no canvas or rectangle yet
    EXPECT_FLOAT_EQ(1.0f, board->transform().localScale().x);
    EXPECT_FLOAT_EQ(0.0f, board->transform().localPosition().x);

    scaler->Initialize(canvas, target);
    // The area is now 2 units wide, so the next adjustment gives 2 / 4 = 0.5. Directly after
    // enabling, the board must still show the 1.0 from Initialize.
    target->SetSizeDelta({200.0f, 300.0f});
    scaler->SetEnabled(false);
    scaler->SetEnabled(true);
    EXPECT_FLOAT_EQ(1.0f, board->transform().localScale().x);
    RunFrames(2);
    EXPECT_FLOAT_EQ(0.5f, board->transform().localScale().x);
}

} // namespace
