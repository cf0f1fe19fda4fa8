#include "../BlockerFixture.h"

#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Support/ImageMatch.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace GameplayTests {

using namespace Platform::UI;
using Platform::Color;
using Platform::Rect;
using Platform::SceneObject;

// A small board drawn headless as the phone's screen shows it, at a third of its 1080 x 1920 pixels: plates
// on two layers (one shared screw pins a red plate under a blue one), a circle plate swinging on its one
// screw, a lifted screw, a free and a locked hole, and ice over one screw.
class BoardImageTest : public BlockerFixture {
protected:
    void SetUp() override {
        BlockerFixture::SetUp();
        BoardArt::RegisterAll();
        auto eye = SceneObject::Create("Main Camera");
        eye->SetTag(Platform::Camera::MainCameraTag);
        eye->transform().SetPosition({0, 0, -10});
        eye->AddComponent<Platform::Camera>()->SetOrthographicSize(8);
        drawer = std::make_unique<Platform::SceneDrawer>();
        BuildBoard();
    }
    void TearDown() override {
        drawer.reset();
        BoardArt::UnregisterAll();
        LayoutRebuilder::Reset();
        Platform::Screen::Reset();
        BlockerFixture::TearDown();
    }

    void BuildBoard() {
        MakeScrewedHole({-2, 2});
        MakeScrewedHole({2, 2});
        lifted = MakeScrewedHole({0, 0});
        MakeScrewedHole({-2, -2});
        MakeScrewedHole({2, -2});
        MakeHole({0, 4});
        MakeHole({3.4f, 4}, true);
        MakePlate({-2, 0}, {{0, 2}, {0, -2}}, 0, true, 0, {0.9f, 5.0f});
        MakePlate({0, 2}, {{-2, 0}, {2, 0}}, 0, true, 0, {5.0f, 0.9f});
        MakePlate({0, -2}, {{-2, 0}, {2, 0}}, 1, true, 0, {5.0f, 0.9f});
        MakePlate({0, 0}, {{0, 0}}, 1, false, 0, {1.8f, 1.8f});
        MakeIce({2, -2}, {1.3f, 1.3f}, {board->GameboardHoles[4]});
        ShowBlockers();
        lifted->HandleOnMouseDown();
        RunFrames(40); // the lift's spin and rise
    }

    Platform::Bitmap Draw() { return drawer->Draw(App().ActiveScene(), 360, 640); }

    // A root canvas scaled from the 1080 x 1920 reference, on a sorting layer of the configuration.
    static std::shared_ptr<SceneObject> MakeCanvas(const char* name, const char* layer) {
        auto object = SceneObject::Create(name);
        object->AddComponent<RectTransform>();
        auto canvas = object->AddComponent<Canvas>();
        canvas->SetSortingLayerName(layer);
        auto scaler = object->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(0.5f);
        return object;
    }
    // A child rectangle: anchors as fractions of the parent, then offsets in canvas units.
    template <class G>
    static std::shared_ptr<G> Make(const std::shared_ptr<SceneObject>& parent, Platform::Vector2 anchorMin,
                                   Platform::Vector2 anchorMax, Platform::Vector2 offsetMin,
                                   Platform::Vector2 offsetMax) {
        auto object = SceneObject::Create("Element", &parent->transform());
        auto rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetOffsetMin(offsetMin);
        rect->SetOffsetMax(offsetMax);
        return object->AddComponent<G>();
    }
    static std::shared_ptr<Text> Label(const std::shared_ptr<SceneObject>& parent, const char* text,
                                       float size, TextAnchor anchor = TextAnchor::MiddleCenter) {
        auto label = Make<Text>(parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        label->SetText(text);
        label->SetFontSize(size);
        label->SetAlignment(anchor);
        return label;
    }

    std::unique_ptr<Platform::SceneDrawer> drawer;
    std::shared_ptr<Screw> lifted;
};

TEST_F(BoardImageTest, TheBoardMatchesItsReference) {
    EXPECT_TRUE(TestSupport::MatchesReference(Draw(), "Scripts/Gameplay/Art/references/board.png"));
}

TEST_F(BoardImageTest, APopupOverTheGameScreenMatchesItsReference) {
    // The game screen: a top bar with the level and the coins, a bottom bar with a progress bar, a timer and
    // two boosters.
    auto screen = MakeCanvas("GameScreen", "UI Screen");
    auto top = Make<Image>(screen, {0, 1}, {1, 1}, {0, -180}, {0, 0});
    top->SetColor({0.12f, 0.16f, 0.3f, 0.92f});
    Label(top->gameObjectPtr(), "<b>Level 12</b>", 64);
    auto coins = Make<Image>(top->gameObjectPtr(), {1, 0.5f}, {1, 0.5f}, {-300, -45}, {-40, 45});
    coins->SetType(ImageType::Sliced);
    coins->SetColor({0.05f, 0.07f, 0.15f, 1});
    Label(coins->gameObjectPtr(), "<color=#FFD54A>1,250</color>", 44);
    auto bottom = Make<Image>(screen, {0, 0}, {1, 0}, {0, 0}, {0, 260});
    bottom->SetColor({0.12f, 0.16f, 0.3f, 0.92f});
    auto track = Make<Image>(bottom->gameObjectPtr(), {0, 1}, {1, 1}, {60, -60}, {-60, -30});
    track->SetType(ImageType::Sliced);
    track->SetColor({0.05f, 0.07f, 0.15f, 1});
    auto progress = Make<Image>(track->gameObjectPtr(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    progress->SetType(ImageType::Filled);
    progress->SetFillMethod(FillMethod::Horizontal);
    progress->SetFillAmount(0.6f);
    progress->SetColor({0.3f, 0.85f, 0.4f, 1});
    auto timer = Make<Image>(bottom->gameObjectPtr(), {0.5f, 0}, {0.5f, 0}, {-70, 30}, {70, 170});
    timer->SetType(ImageType::Filled);
    timer->SetFillMethod(FillMethod::Radial360);
    timer->SetFillOrigin(2);
    timer->SetFillAmount(0.7f);
    timer->SetColor({1, 0.8f, 0.25f, 1});
    for (float x : {-1.0f, 1.0f}) {
        auto booster = Make<Image>(bottom->gameObjectPtr(), {0.5f, 0}, {0.5f, 0}, {x * 330 - 90, 40},
                                   {x * 330 + 90, 160});
        booster->SetType(ImageType::Sliced);
        booster->SetColor({0.35f, 0.45f, 0.85f, 1});
        Label(booster->gameObjectPtr(), x < 0 ? "Hammer" : "Undo", 36);
    }
    // Inactive and disabled parts draw nothing.
    auto hidden = Make<Image>(screen, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    hidden->gameObject().SetActive(false);
    Make<Image>(screen, {0, 0}, {1, 1}, {0, 0}, {0, 0})->SetEnabled(false);

    // The popup: a dimmer over everything, a panel with a title in rich text, a message and a button; the
    // panel is still fading in.
    auto popup = MakeCanvas("LevelCompletePopup", "UI Popups");
    Make<Image>(popup, {0, 0}, {1, 1}, {0, 0}, {0, 0})->SetColor({0, 0, 0, 0.6f});
    auto panel = Make<Image>(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {-420, -380}, {420, 380});
    panel->SetType(ImageType::Sliced);
    panel->SetColor({0.97f, 0.95f, 0.9f, 1});
    panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.9f);
    auto title = Make<Image>(panel->gameObjectPtr(), {0, 1}, {1, 1}, {40, -190}, {-40, -50});
    title->SetType(ImageType::Sliced);
    title->SetColor({0.95f, 0.45f, 0.3f, 1});
    Label(title->gameObjectPtr(), "<b>Level</b> <color=#FFF3B0>Complete!</color>", 72);
    auto message = Label(panel->gameObjectPtr(), "You cleared the board in <b>14</b> moves.", 48);
    message->SetColor({0.2f, 0.2f, 0.25f, 1});
    auto button = Make<Image>(panel->gameObjectPtr(), {0.5f, 0}, {0.5f, 0}, {-220, 60}, {220, 190});
    button->SetType(ImageType::Sliced);
    button->SetColor({0.3f, 0.75f, 0.35f, 1});
    Label(button->gameObjectPtr(), "<b>Continue</b>", 56);

    const Platform::Bitmap picture = Draw();
    EXPECT_TRUE(TestSupport::MatchesReference(picture, "Scripts/Gameplay/Art/references/popup.png"));

    // A picture that differs is reported, with the actual and the difference written beside the build.
    if (std::getenv("ZIB_UPDATE_REFERENCES")) {
        return; // it would become the reference
    }
    Platform::Bitmap changed = picture;
    for (int y = 300; y < 310; ++y) {
        for (int x = 100; x < 110; ++x) {
            changed.data()[y * changed.width() + x] = 0xFFFF00FFu;
        }
    }
    auto result = TestSupport::MatchesReference(changed, "Scripts/Gameplay/Art/references/popup.png");
    EXPECT_FALSE(result);
    EXPECT_NE(std::string::npos, std::string(result.message()).find("100 pixels differ")) << result.message();
    const std::string report = result.message();
    for (const char* suffix : {".actual.png", ".diff.png"}) {
        auto at = report.find(suffix);
        ASSERT_NE(std::string::npos, at) << report;
        auto start = report.rfind(' ', at) + 1;
        EXPECT_TRUE(std::filesystem::exists(report.substr(start, at + std::string(suffix).size() - start)));
    }
}

} // namespace GameplayTests
