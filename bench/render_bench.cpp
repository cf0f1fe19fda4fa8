// Drawing one frame of a worst-case board with a popup over the game screen at the phone's 1080 x 1920, and
// apart from it the blit of that picture into the window's streaming texture (SDL's offscreen driver with
// its software renderer unless a display and driver are chosen). The aim is at most 8 ms for the frame. A
// still board is mostly copies of pictures drawn once; the frame where every plate moves is measured too. The
// board: 50 plates on all ten plate layers (a fifth of them circles), each with two or three holes, 100
// screws in 120 board holes, two ice and two snow blockers, the eleven boulders of an earthquake; over it the
// game screen's bars and a popup with its dimmer, panel, texts and buttons. "allocs" are per frame.
#include "Platform/Loop/Application.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/ScriptableObject.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/Window/GameWindow.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PooledPhysicsActor.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace ZiBPlatform::Gameplay;
using namespace Platform::UI;

namespace {

// Builds the same board on each call, with no random source, so runs can be compared. Board units
// are used throughout, and the counts follow from the loops: 40 boxes with two screws and 10
// circles with one make 90 screws, which the later loops top up.
GameboardModel WorstCaseModel() {
    GameboardModel model;
    model.Name = "Bench";
    int holeId = 0;
    for (int i = 0; i < 50; ++i) {
        // Five columns by ten rows: plate 7 sits in column 2, row 1, at x 0 and y 4.45, on layer
        // 7. Neighbours in a row are 1.5 apart while a box is 2.6 wide, so plates overlap across
        // layers and the drawing has to stack them.
        const int layer = i % 10;
        const float x = -3.0f + 1.5f * static_cast<float>(i % 5);
        const float y = 5.5f - 1.05f * static_cast<float>(i / 5);
        PhysicsPieceModel piece;
        // The middle column is the round one, which puts the circles on layers 2 and 7.
        const bool circle = i % 5 == 2;
        piece.AddressableID = circle ? PhysicsPiece::CircleTemplateKey : PhysicsPiece::BoxTemplateKey;
        piece.Position = {x, y};
        // 37 shares no factor with 50, so the 50 plates get 50 different angles, from -25 to 24
        // degrees. Few plates can then share a turned picture.
        piece.Rotation = {0, 0, static_cast<float>((i * 37) % 50 - 25)};
        piece.LayerIndex = layer;
        piece.Size = circle ? LocalVector2(1.4f, 1.4f) : LocalVector2(2.6f, 0.6f);
        std::vector<float> holes = circle ? std::vector<float>{0.0f} : std::vector<float>{-1.0f, 1.0f};
        if (!circle && i % 3 == 0) {
            piece.PhysicsPieceHoles.push_back({LocalVector2(0.0f, 0.0f)}); // a middle hole with no screw
        }
        const float radians = piece.Rotation.Z * 3.14159265f / 180.0f;
        for (float end : holes) {
            piece.PhysicsPieceHoles.push_back({LocalVector2(end, 0.0f)});
            // The plate keeps its hole in its own coordinates, but the board hole and the screw
            // need the place after the turn. As the hole's local y is 0, the rotation shrinks to
            // one cosine and one sine. Plate 1 at (-1.5, 5.5), turned 12 degrees, has its right
            // hole at about (-0.52, 5.71).
            const LocalVector2 at(x + end * std::cos(radians), y + end * std::sin(radians));
            model.ScrewHoles.push_back({holeId++, at, false});
            model.Screws.push_back({at});
        }
        model.PhysicsPieces.push_back(piece);
    }
    // Ten more screws, each in its own board hole, in a row below the plates. The count starts at
    // 90 and 90 % 18 is 0, so the row runs from x -4 to 0.05.
    while (model.Screws.size() < 100) {
        const float x = -4.0f + 0.45f * static_cast<float>(model.Screws.size() % 18);
        model.ScrewHoles.push_back({holeId++, LocalVector2(x, -6.0f), false});
        model.Screws.push_back({LocalVector2(x, -6.0f)});
    }
    // holeId is both the next id and the number of board holes so far, 100 here. These last 20
    // holes get no screw, and ids 100, 104, 108, 112 and 116 have their flag set.
    while (holeId < 120) {
        model.ScrewHoles.push_back(
            {holeId, LocalVector2(-4.0f + 0.42f * static_cast<float>(holeId % 20), -6.8f), holeId % 4 == 0});
        ++holeId;
    }
    for (int i = 0; i < 2; ++i) {
        model.IceBlockers.push_back({IceBlocker::AddressableKey,
                                     {-2.0f + 4.0f * static_cast<float>(i), 0.3f},
                                     {},
                                     {1.5f, 1.5f},
                                     {i, i + 1}});
        model.SnowBlockers.push_back({SnowBlocker::AddressableKey,
                                      {-2.0f + 4.0f * static_cast<float>(i), -3.5f},
                                      {},
                                      {2.0f, 1.4f},
                                      {0.0f, 0.0f},
                                      3,
                                      i});
    }
    return model;
}

// The reference resolution equals the picture DrawFrames draws into, so the offsets passed to Make
// can be read as pixels of that picture.
std::shared_ptr<Platform::SceneObject> MakeCanvas(const char* name, const char* layer) {
    auto object = Platform::SceneObject::Create(name);
    object->AddComponent<RectTransform>();
    object->AddComponent<Canvas>()->SetSortingLayerName(layer);
    auto scaler = object->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    return object;
}

// Anchors are fractions of the parent's rectangle, and the offsets are added to them in canvas
// units. Where both anchors agree on an axis, the offsets alone set the size: -90 to 90 is 180
// wide. Where they differ, the element stretches with its parent and the offsets act as insets.
template <class G>
std::shared_ptr<G> Make(const std::shared_ptr<Platform::SceneObject>& parent, Platform::Vector2 anchorMin,
                        Platform::Vector2 anchorMax, Platform::Vector2 offsetMin,
                        Platform::Vector2 offsetMax) {
    auto object = Platform::SceneObject::Create("Element", &parent->transform());
    auto rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return object->AddComponent<G>();
}

// The text's rectangle fills the parent, so centring the text in it centres it on the bar or
// button.
void Label(const std::shared_ptr<Platform::SceneObject>& parent, const char* text, float size) {
    auto label = Make<Text>(parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
}

void MakeScreenAndPopup() {
    auto screen = MakeCanvas("GameScreen", "UI Screen");
    auto top = Make<Image>(screen, {0, 1}, {1, 1}, {0, -180}, {0, 0});
    top->SetColor({0.12f, 0.16f, 0.3f, 0.92f});
    Label(top->gameObjectPtr(), "<b>Level 128</b>", 64);
    auto bottom = Make<Image>(screen, {0, 0}, {1, 0}, {0, 0}, {0, 260});
    bottom->SetColor({0.12f, 0.16f, 0.3f, 0.92f});
    for (int i = 0; i < 4; ++i) {
        // Each booster hangs on the middle of one quarter of the bar: 0.125, 0.375, 0.625 and
        // 0.875 of the width, or 135, 405, 675 and 945 pixels.
        auto booster = Make<Image>(bottom->gameObjectPtr(), {0.125f + 0.25f * static_cast<float>(i), 0},
                                   {0.125f + 0.25f * static_cast<float>(i), 0}, {-90, 40}, {90, 200});
        booster->SetType(ImageType::Sliced);
        booster->SetColor({0.35f, 0.45f, 0.85f, 1});
        Label(booster->gameObjectPtr(), "Boost", 36);
    }
    auto popup = MakeCanvas("Popup", "UI Popups");
    // The dimmer covers the whole canvas but is see-through, so the board and the bars under it
    // still show and must be drawn and blended. An opaque one would hide the work this benchmark
    // measures.
    Make<Image>(popup, {0, 0}, {1, 1}, {0, 0}, {0, 0})->SetColor({0, 0, 0, 0.6f});
    auto panel = Make<Image>(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {-420, -450}, {420, 450});
    panel->SetType(ImageType::Sliced);
    panel->SetColor({0.97f, 0.95f, 0.9f, 1});
    auto title = Make<Image>(panel->gameObjectPtr(), {0, 1}, {1, 1}, {40, -190}, {-40, -50});
    title->SetType(ImageType::Sliced);
    title->SetColor({0.95f, 0.45f, 0.3f, 1});
    Label(title->gameObjectPtr(), "<b>Out of moves</b>", 72);
    auto message = Make<Text>(panel->gameObjectPtr(), {0, 0.4f}, {1, 0.8f}, {60, 0}, {-60, 0});
    message->SetText("Keep playing with <b>5</b> extra moves, or <color=#E05030>try again</color>?");
    message->SetFontSize(48);
    message->SetColor({0.2f, 0.2f, 0.25f, 1});
    // x is the side: -1 gives the green button from -380 to -20, 1 the grey one from 20 to 380,
    // measured from the panel's middle.
    for (float x : {-1.0f, 1.0f}) {
        auto button = Make<Image>(panel->gameObjectPtr(), {0.5f, 0}, {0.5f, 0}, {x * 200 - 180, 60},
                                  {x * 200 + 180, 190});
        button->SetType(ImageType::Sliced);
        button->SetColor(x < 0 ? Platform::Color(0.3f, 0.75f, 0.35f, 1)
                               : Platform::Color(0.6f, 0.6f, 0.65f, 1));
        Label(button->gameObjectPtr(), x < 0 ? "<b>+5 moves</b>" : "Retry", 48);
    }
}

// app comes first because members are built in order and destroyed in reverse: it exists before
// the constructor's body makes scene objects and goes last.
struct RenderWorld {
    Platform::Application app;
    std::shared_ptr<ZibGameplayLocalConfiguration> config;
    std::shared_ptr<Gameboard> board;
    std::unique_ptr<Platform::SceneDrawer> drawer;

    RenderWorld() {
        Platform::Physics2D::Reset();
        // Nothing in this benchmark calls Simulate, so plates and boulders are not stepped by
        // physics between draws, and each still frame shows the same board.
        Platform::Physics2D::SetSimulationMode(Platform::SimulationMode2D::Script);
        config = ZibGameplayLocalConfiguration::LoadPackaged();
        // The templates must be registered before SetupBoard and the boulders below, which ask for
        // them by key.
        GameplayTemplates::RegisterAll();
        BoardArt::RegisterAll();
        auto eye = Platform::SceneObject::Create("Main Camera");
        eye->SetTag(Platform::Camera::MainCameraTag);
        eye->transform().SetPosition({0, 0, -10});
        // Half the view's height is 8 units, so the 1920-pixel picture shows 16 units at 120
        // pixels each, and 9 units across. The plates' centres, screws and boulders lie inside
        // that.
        eye->AddComponent<Platform::Camera>()->SetOrthographicSize(8);

        board = Platform::SceneObject::Create("Gameboard")->AddComponent<Gameboard>();
        auto setup = ZibGameboardFactory::SetupBoard(board, WorstCaseModel(), false);
        // The three set-up steps are asynchronous and build on each other, so frames are run until
        // one has completed before the next is started.
        app.RunUntil([&] { return setup.IsCompleted(); });
        auto initialize = board->Initialize(false, false);
        app.RunUntil([&] { return initialize.IsCompleted(); });
        auto ready = board->AfterShowInitialize();
        app.RunUntil([&] { return ready.IsCompleted(); });
        for (int i = 0; i < ZibGameboardFactory::MaxObstacles; ++i) {
            const auto& keys = GameplayTemplates::BoulderKeys();
            auto boulder = Platform::Templates::Instantiate(keys[static_cast<std::size_t>(i) % keys.size()],
                                                            &board->transform());
            boulder->transform().SetPosition({-4.0f + 0.8f * static_cast<float>(i), 7.0f, 0});
        }
        MakeScreenAndPopup();
        drawer = std::make_unique<Platform::SceneDrawer>();
        // Frames are run once everything exists, so the new components and canvases are started
        // and laid out before the first draw.
        app.RunFrames(2);
    }
    // Templates, art, tweens and sorting layers are process-wide, and a new world is built for
    // each benchmark run, so whatever stayed behind would reach the next one. The drawer goes
    // while the scene still exists, and the registries are emptied after the app has shut down.
    ~RenderWorld() {
        drawer.reset();
        Platform::Tweens::KillAll();
        board.reset();
        app.Shutdown();
        BoardArt::UnregisterAll();
        GameplayTemplates::UnregisterAll();
        Platform::ScriptableObject::Unload(config);
        Platform::SortingLayer::Reset();
    }
};

// Frames drawn after a warm-up of a few, with what a warm frame allocates, the fastest frame (a shared
// machine's load lengthens the average, hardly the fastest) and what the kept pictures weigh.
template <class Step>
void DrawFrames(benchmark::State& state, Step step) {
    RenderWorld world;
    Platform::Bitmap picture(1080, 1920);
    // The first draws make the pictures that later frames copy. Left in the loop, their time and
    // allocations would be charged to the warm frames.
    for (int warm = 0; warm < 4; ++warm) {
        step(world);
        world.drawer->Draw(world.app.ActiveScene(), picture);
    }
    long long allocations = 0;
    double fastest = 1e9;
    for (auto _ : state) {
        // The step is inside the time the library reports but outside fastest_ms and allocs, which
        // cover Draw alone. For the moving board, fastest_ms is therefore the purer drawing
        // figure.
        step(world);
        const long long before = BenchSupport::allocations.load();
        const auto start = std::chrono::steady_clock::now();
        world.drawer->Draw(world.app.ActiveScene(), picture);
        const auto end = std::chrono::steady_clock::now();
        allocations += BenchSupport::allocations.load() - before;
        fastest = std::min(fastest, std::chrono::duration<double, std::milli>(end - start).count());
        benchmark::DoNotOptimize(picture.data());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["fastest_ms"] = fastest;
    state.counters["kept_MiB"] = static_cast<double>(world.drawer->keptPictureBytes()) / (1 << 20);
}

void BM_DrawWorstCaseFrame(benchmark::State& state) {
    DrawFrames(state, [](RenderWorld&) {});
}
BENCHMARK(BM_DrawWorstCaseFrame)->Unit(benchmark::kMillisecond);

// The same frame while every plate falls and turns a little each frame, the frame seen most after a move.
void BM_DrawWorstCaseFrameAllPlatesMoving(benchmark::State& state) {
    // Captured by reference, so the count runs on from the four warm-up frames into the timed
    // ones.
    int frame = 0;
    DrawFrames(state, [&frame](RenderWorld& world) {
        // Down and back up again, so that the plates stay on the screen however many frames run.
        const float drop = (frame++ / 60) % 2 == 0 ? -0.013f : 0.013f;
        for (const auto& piece : world.board->AllPhysicsPieces) {
            // The turn never reverses, unlike the drop: a plate needs 720 frames to come round, so
            // its angle differs from one frame to the next.
            piece->transform().Rotate(0, 0, 0.5f);
            // World space keeps the drop vertical; along the plate's own axes it would veer off as
            // the plate turns. A step is about 1.6 pixels, and 60 of them move a plate 0.78 units
            // before it turns back.
            piece->transform().Translate(0, drop, 0, Platform::Space::World);
        }
    });
}
BENCHMARK(BM_DrawWorstCaseFrameAllPlatesMoving)->Unit(benchmark::kMillisecond);

void BM_BlitFrameToWindowTexture(benchmark::State& state) {
    if (!Platform::GameWindow::DisplayAvailable()) {
        // The last argument 0 leaves a value already in the environment alone, so a driver chosen
        // by the caller wins. These must be set before the window is made, as SDL reads them when
        // it starts its video and renderer.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    }
    Platform::GameWindow window(Platform::WindowOptions{"bench", 540, 960, false});
    Platform::Bitmap picture(1080, 1920);
    for (int i = 0; i < 1080 * 1920; ++i) {
        // Fills the picture with varied colours. The unsigned product wraps, and the shift leaves
        // 24 bits, so the top byte stays FF: pixel 1 becomes 0xFF9E3779.
        picture.data()[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    for (auto _ : state) {
        window.Upload(picture);
    }
}
BENCHMARK(BM_BlitFrameToWindowTexture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
