/*
 * Draws small scenes to bitmaps and checks colours at chosen points, covering paint order, the
 * camera, masks, registered art, particles, texts and overlay canvases; two closing tests check
 * PNG files and a missing font without a scene. Reusable art follows a path that several tests
 * depend on: it is drawn straight into the first frame, drawn again into a kept picture in the
 * second, and copied from then on. Counters in the registered drawers tell these steps apart, so
 * the number of Draw() calls before a check matters.
 */
#include "Platform/Render/SceneDrawer.h"

#include "SceneDrawerFixture.h"

#include "Platform/Render/Camera.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Render/SpriteArt.h"
#include "Platform/Render/SpriteMask.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Render/TextEngine.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Storage/IOException.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Support/LogCapture.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

using namespace Platform;

namespace {

using RenderTests::SceneDrawerTest;

TEST_F(SceneDrawerTest, RenderersSortByLayerThenOrderThenDistanceThenHierarchy) {
    struct Case {
        const char* what;
        const char* firstLayer;
        int firstOrder;
        float firstZ;
        const char* secondLayer;
        int secondOrder;
        float secondZ;
        bool firstOnTop;
    };
    // Each row ties on the keys that rank above the one it tests, and the first row sets a far
    // higher order against the layer. In the first three rows the panel made earlier has to win,
    // so the last tie-break cannot give that result by chance.
    const Case cases[] = {
        {"a later layer wins over any order", "Front", -5, 0, "Back", 50, 0, true},
        {"a higher order within the layer", "Back", 2, 0, "Back", 1, 0, true},
        {"nearer the camera within an order", "Back", 0, -1, "Back", 0, 0, true},
        {"then the one made later", "Back", 0, 0, "Back", 0, 0, false},
    };
    for (const auto& c : cases) {
        auto first = Panel("First", {0, 0}, {2, 2}, Color::red(), c.firstLayer, c.firstOrder, c.firstZ);
        auto second =
            Panel("Second", {0.5f, 0}, {2, 2}, Color::blue(), c.secondLayer, c.secondOrder, c.secondZ);
        Bitmap picture = Draw();
        // At x = 0.25 the panels overlap, which shows the one on top. -0.75 lies only in the first
        // (-1 to 1) and 1.25 only in the second (-0.5 to 1.5), which proves that both were drawn.
        ExpectColor(c.firstOnTop ? Color::red() : Color::blue(), At(picture, {0.25f, 0}), c.what);
        ExpectColor(Color::red(), At(picture, {-0.75f, 0}), c.what);
        ExpectColor(Color::blue(), At(picture, {1.25f, 0}), c.what);
        // Removed at once, so the next row's picture holds only its own two panels.
        DestroyImmediate(first->gameObject());
        DestroyImmediate(second->gameObject());
    }
}

TEST_F(SceneDrawerTest, TheCameraPlacesAndScalesTheWorld) {
    Panel("Panel", {3, 2}, {1, 1}, Color::green());
    camera->transform().SetPosition({3, 2, -10});
    camera->SetOrthographicSize(2.5f); // 80 pixels to the unit
    // One unit is now 400 / (2 * 2.5) = 80 pixels and the camera stands over the panel's middle,
    // so the panel reaches 40 pixels from the centre each way: 38 is inside, 42 outside.
    Bitmap picture = Draw();
    ExpectColor(Color::green(), picture.GetPixel(100, 200), "the camera's centre");
    ExpectColor(Color::green(), picture.GetPixel(100 + 38, 200 - 38), "just inside the panel's corner");
    ExpectColor(Color::black(), picture.GetPixel(100 + 42, 200), "just outside it");
}

TEST_F(SceneDrawerTest, AMaskCutsTheSpritesOfItsLayersAsTheyLetIt) {
    Panel("Board", {0, 0}, {4, 4}, Color::green(), "Back");
    auto plate = Panel("Plate", {0, 0}, {2, 2}, Color::red(), "Front");
    auto holeObject = SceneObject::Create("Hole", &plate->transform());
    holeObject->transform().SetLocalPosition({0.5f, 0, 0});
    auto mask = holeObject->AddComponent<SpriteMask>();
    mask->SetRadius(0.25f);
    // A range from Front to Front limits the mask to the plate's layer, so the board on Back stays
    // whole and can show through the hole.
    mask->SetCustomRangeActive(true);
    mask->SetFrontSortingLayerID(SortingLayer::NameToID("Front"));
    mask->SetBackSortingLayerID(SortingLayer::NameToID("Front"));

    // The hole is centred at (0.5, 0) with radius 0.25, so (0.5, 0.5) lies outside it but still on
    // the plate. The plate has not been told how to treat masks: being cut by them is its default.
    Bitmap picture = Draw();
    ExpectColor(Color::green(), At(picture, {0.5f, 0}), "the board shows through the hole");
    ExpectColor(Color::red(), At(picture, {0.5f, 0.5f}), "the plate around it");
    ExpectColor(Color::red(), At(picture, {-0.5f, 0}), "the rest of the plate");

    plate->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    picture = Draw();
    ExpectColor(Color::red(), At(picture, {0.5f, 0}), "shown inside the mask only");
    ExpectColor(Color::green(), At(picture, {-0.5f, 0}), "and nowhere else");
    plate->SetMaskInteraction(SpriteMaskInteraction::None);
    ExpectColor(Color::red(), At(Draw(), {0.5f, 0}), "a sprite that ignores masks");

    // Set back first: with None still in force the plate would stay red whether or not the
    // disabled mask was left out.
    plate->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    mask->SetEnabled(false);
    ExpectColor(Color::red(), At(Draw(), {0.5f, 0}), "a disabled mask cuts nothing");
}

TEST_F(SceneDrawerTest, OnlyWhatIsActiveAndEnabledIsDrawn) {
    auto parent = SceneObject::Create("Parent");
    auto child = Panel("Child", {0, 0}, {1, 1}, Color::red());
    // The child stays active itself; only its parent is switched off below, so the black sample
    // shows that a parent's state counts for what lies under it.
    child->transform().SetParent(&parent->transform());
    auto off = Panel("Off", {2, 0}, {1, 1}, Color::red());
    off->SetEnabled(false);
    parent->SetActive(false);
    Bitmap picture = Draw();
    ExpectColor(Color::black(), At(picture, {0, 0}), "under an inactive parent");
    ExpectColor(Color::black(), At(picture, {2, 0}), "a disabled renderer");
    parent->SetActive(true);
    ExpectColor(Color::red(), At(Draw(), {0, 0}), "active again");
}

// Art registered for an element type draws the sprites at or below it; the nearest element upwards wins,
// and art that declines leaves the sprite to the panel.
class Plate : public Component {};
class Board : public Component {};

TEST_F(SceneDrawerTest, ArtOfTheNearestElementDrawsItsSprites) {
    int boardCalls = 0;
    SpriteArt::Register<Board>([&](Painter& painter, const SpriteArtItem& item, const Board&) {
        ++boardCalls;
        painter.AddCircle(Vector2::zero(), item.renderer.size().x / 2);
        painter.Fill(Color::yellow());
        return true;
    });
    // Captured by reference, so the same registered drawer accepts in the first frame and declines
    // in the second.
    bool plateDraws = true;
    SpriteArt::Register<Plate>([&](Painter& painter, const SpriteArtItem& item, const Plate&) {
        if (!plateDraws) {
            return false;
        }
        painter.AddRectangle(Rect(-0.5f, -0.5f, 1, 1));
        painter.Fill(item.color);
        return true;
    });
    auto boardObject = SceneObject::Create("Board");
    boardObject->AddComponent<Board>();
    auto ring = Panel("Ring", {-1.5f, 2}, {2, 2}, Color::red());
    ring->transform().SetParent(&boardObject->transform());
    auto plateObject = SceneObject::Create("Plate", &boardObject->transform());
    plateObject->transform().SetPosition({1, -2, 0});
    plateObject->AddComponent<Plate>();
    auto background = Panel("Background", {1, -2}, {2, 2}, Color::blue());
    // A change of parent keeps the world place, so the background stays at (1, -2) and is not
    // shifted again by the plate's own (1, -2).
    background->transform().SetParent(&plateObject->transform());

    Bitmap picture = Draw();
    // Only the ring reaches the board's art. The background lies below the board too, but the
    // plate is nearer to it.
    EXPECT_EQ(1, boardCalls);
    ExpectColor(Color::yellow(), At(picture, {-1.5f, 2}), "the board's art");
    // This point is 0.8 off the ring's centre in both directions, about 1.13 away: outside the
    // circle of radius 1, yet inside the 2 x 2 panel. Black here shows that the panel is not drawn
    // beneath the art.
    ExpectColor(Color::black(), At(picture, {-2.3f, 2.8f}), "outside the board's circle");
    ExpectColor(Color::blue(), At(picture, {1, -2}), "the plate's art in the sprite's colour");
    // 0.8 from the centre is beyond the art's half width of 0.5 but within the panel's 1, so this
    // point tells the two apart and turns blue once the art declines.
    ExpectColor(Color::black(), At(picture, {1.8f, -2}), "the plate's art is its own size, not the sprite's");

    plateDraws = false;
    ExpectColor(Color::blue(), At(Draw(), {1.8f, -2}), "declined: the sprite's panel");
}

// Reusable art met in two frames running is kept and copied after: the copies still follow the sprite's
// colour, place, angle and the masks cutting it, and art whose picture depends on more says so through its
// variant.
class Ring : public Component {
public:
    // The art reads this, but it is no part of the sprite's own look, so a kept picture follows a
    // change of it only if the registration has a variant that depends on it.
    float radius = 0.5f;
};

// Reusable art for the ring: a bar as long as its radius each side, counting its drawings.
SpriteArt::Drawer CountedBar(int& calls) {
    // The drawer holds a reference to the counter, which must outlive every draw made while the
    // art is registered. The cast to Ring holds only if the art is registered for Ring, as the
    // tests below do.
    return [&calls](Painter& painter, const SpriteArtItem& item) {
        ++calls;
        const float radius = static_cast<const Ring&>(item.owner).radius;
        painter.AddRectangle(Rect(-radius, -0.1f, 2 * radius, 0.2f));
        painter.Fill(item.color);
        return true;
    };
}

TEST_F(SceneDrawerTest, ReusedArtFollowsItsLookPlaceAngleAndCutOuts) {
    int calls = 0;
    // The variant turns the radius into a whole number: 0.5 gives 50 and 1.0 gives 100, so the two
    // lengths get separate pictures. Radii less than a hundredth apart can fall on the same
    // number.
    SpriteArt::Register(typeid(Ring), {CountedBar(calls), {.reusable = true}, [](const SpriteArtItem& item) {
                                           return static_cast<std::uint64_t>(
                                               static_cast<const Ring&>(item.owner).radius * 100);
                                       }});
    auto sprite = Panel("Bar", {0, 0}, {2, 2}, Color::red(), "Front");
    auto ring = sprite->gameObject().AddComponent<Ring>();

    ExpectColor(Color::red(), At(Draw(), {0.4f, 0}), "drawn");
    ExpectColor(Color::red(), At(Draw(), {0.4f, 0}), "kept");
    ExpectColor(Color::red(), At(Draw(), {0.4f, 0}), "copied");
    EXPECT_EQ(2, calls) << "drawn in the first frame, then once for keeping, then copied";

    sprite->transform().SetPosition({1, 1, 0});
    Bitmap moved = Draw();
    EXPECT_EQ(2, calls) << "a move only copies it elsewhere";
    ExpectColor(Color::red(), At(moved, {1.4f, 1}), "at the new place");
    ExpectColor(Color::black(), At(moved, {0.4f, 0}), "not at the old one");

    sprite->SetColor(Color::green());
    ExpectColor(Color::green(), At(Draw(), {1.4f, 1}), "a new colour is a new picture");
    // With radius 0.5 the bar ended at x = 1.5, with 1.0 it ends at 2.0, so green at 1.9 can only
    // come from a picture made with the new radius.
    ring->radius = 1.0f;
    ExpectColor(Color::green(), At(Draw(), {1.9f, 1}), "the variant tells a longer bar apart");
    // A quarter turn about (1, 1) makes the bar stand at x = 1 from y = 0 to 2, which swaps the
    // lit and the dark sample.
    sprite->transform().SetEulerAngles({0, 0, 90});
    Bitmap turned = Draw();
    ExpectColor(Color::green(), At(turned, {1, 1.9f}), "turned upright");
    ExpectColor(Color::black(), At(turned, {1.9f, 1}), "no longer across");

    auto holeObject = SceneObject::Create("Hole", &sprite->transform());
    holeObject->transform().SetPosition({1, 1.5f, 0});
    auto mask = holeObject->AddComponent<SpriteMask>();
    // No custom range is set, so the mask reaches the bar on Front. It cuts 0.2 around (1, 1.5),
    // which leaves (1, 1.9) whole.
    mask->SetRadius(0.2f);
    Bitmap cut = Draw();
    ExpectColor(Color::black(), At(cut, {1, 1.5f}), "the mask cuts it");
    ExpectColor(Color::green(), At(cut, {1, 1.9f}), "beyond the cut");
    cut = Draw();
    ExpectColor(Color::black(), At(cut, {1, 1.5f}), "and the kept picture");
    // Read only after two draws with the mask in place, one direct and one for keeping, so the
    // next draw has to be a pure copy.
    const int before = calls;
    cut = Draw();
    EXPECT_EQ(before, calls) << "the cut picture is copied too";
    ExpectColor(Color::black(), At(cut, {1, 1.5f}), "the copy is cut");
}

TEST_F(SceneDrawerTest, TurningReusedArtIsItsKeptPictureTurned) {
    int calls = 0;
    SpriteArt::Register(typeid(Ring), {CountedBar(calls), {.reusable = true}, {}});
    auto sprite = Panel("Bar", {0, 0}, {2, 2}, Color::red(), "Front");
    sprite->gameObject().AddComponent<Ring>()->radius = 0.8f;
    // Two draws at angle 0 are enough to have the picture kept; from here on the counter must
    // stand still while the bar turns.
    Draw();
    Draw();
    const int kept = calls;

    for (int step = 1; step <= 6; ++step) {
        const float degrees = 17.0f * static_cast<float>(step);
        // Each step also moves the bar by about 0.52 and 0.84 of a pixel, so the turned picture
        // has to land between whole pixels as well.
        sprite->transform().SetPosition(
            {0.013f * static_cast<float>(step), -0.021f * static_cast<float>(step), 0});
        sprite->transform().SetEulerAngles({0, 0, degrees});
        const Bitmap turned = Draw();
        const Vector2 centre = sprite->transform().position();
        // (c, s) points along the turned bar and (-s, c) across it. At 0.6 from the centre the
        // first is inside the half length of 0.8 and the second well outside the half height of
        // 0.1, and both ends are checked.
        const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
        for (float along : {-0.6f, 0.6f}) {
            ExpectColor(Color::red(), At(turned, {centre.x + along * c, centre.y + along * s}),
                        "along the bar");
            ExpectColor(Color::black(), At(turned, {centre.x - along * s, centre.y + along * c}),
                        "across it");
        }
    }
    EXPECT_EQ(kept, calls) << "a turning picture is not drawn again";

    // The bar now rests at 102 degrees, the angle of the last step. Of these three draws exactly
    // one may call the art: the picture made for this angle replaces the turned one and is then
    // copied.
    Draw();
    Draw();
    Draw();
    EXPECT_EQ(kept + 1, calls) << "at rest at its angle it is drawn once for that angle";
}

// Kept pictures are laid in batches beside cairo's own drawing: what cairo draws between two of them still
// lies between them, and a still picture copied on whole pixels is the picture drawn directly.
TEST_F(SceneDrawerTest, KeptPicturesKeepThePaintOrderAndTheirPixels) {
    int calls = 0;
    SpriteArt::Register(typeid(Ring), {CountedBar(calls), {.reusable = true}, {}});
    auto bar = [&](const char* name, Vector2 at, Color color, int order) {
        auto sprite = Panel(name, at, {2, 2}, color, "Default", order);
        sprite->gameObject().AddComponent<Ring>()->radius = 0.8f;
        return sprite;
    };
    bar("Below", {0, 0}, {1, 0, 0, 0.7f}, 0);
    // This panel has no Ring and so no art: it does not go through the kept pictures and has to be
    // painted between the two bars that do.
    Panel("Between", {0, 0.5f}, {0.5f, 1.5f}, {0, 0, 1, 0.8f}, "Default", 1);
    // 0.25 and 0.05 units are 10 and 2 pixels, so the centre of the upright bar falls on a whole
    // pixel.
    bar("Above", {0.25f, 0.05f}, {0, 1, 0, 0.6f}, 2)->transform().SetEulerAngles({0, 0, 90});

    // The first frame calls the art directly and serves as the reference. The second makes the
    // kept pictures, so the third is the first one put together from copies.
    const Bitmap direct = Draw();
    Draw();
    const int kept = calls;
    const Bitmap copied = Draw();
    ASSERT_EQ(kept, calls) << "the third frame copies";
    int worst = 0;
    for (int i = 0; i < direct.width() * direct.height(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            // A pixel packs four byte channels into 32 bits. Each is taken out and compared on its
            // own, because a difference between whole pixel values would not tell how far apart
            // the colours are.
            const int a = static_cast<int>(direct.data()[i] >> shift & 0xff);
            const int b = static_cast<int>(copied.data()[i] >> shift & 0xff);
            worst = std::max(worst, std::abs(a - b));
        }
    }
    EXPECT_LE(worst, 1) << "the copies are the direct drawing";
    // The expected blend worked out by hand: 0.7 red over black, then 0.8 blue over that gives
    // (0.14, 0, 0.8), then 0.6 green over both gives (0.056, 0.6, 0.32). Alpha is set to 1 below
    // because the background is opaque.
    const Color red = Color(1, 0, 0, 1) * 0.7f, blue = Color(0, 0, 1, 1) * 0.8f + red * 0.2f;
    // (-0.1, 0) lies in the lower bar and the panel but left of the upright bar, which spans x
    // from 0.15 to 0.35; (0.22, 0) lies in all three.
    ExpectColor(blue.WithAlpha(1), At(copied, {-0.1f, 0}), "the panel over the bar below it");
    ExpectColor((Color(0, 1, 0, 1) * 0.6f + blue * 0.4f).WithAlpha(1), At(copied, {0.22f, 0}),
                "the bar above over both");
}

// The kept pictures' rows split between threads give the pixels one thread gives, frame by frame, while
// pictures turn, fall, overlap and stay.
TEST_F(SceneDrawerTest, KeptPicturesLaidByThreadsAreThoseLaidByOne) {
    int calls = 0;
    SpriteArt::Register(typeid(Ring), {CountedBar(calls), {.reusable = true}, {}});
    std::vector<std::shared_ptr<SpriteRenderer>> bars;
    for (int i = 0; i < 24; ++i) {
        // Six columns and four rows: bar 7 stands at (-1.2, -2). The columns are 0.6 apart and the
        // bars 1.4 long, so neighbours overlap, and two in three are see-through, which makes a
        // wrong paint order visible.
        const float x = -1.8f + 0.6f * static_cast<float>(i % 6), y = -4 + 2.0f * static_cast<float>(i / 6);
        const Color color{0.2f + 0.03f * static_cast<float>(i), 0.9f - 0.03f * static_cast<float>(i), 0.5f,
                          i % 3 == 0 ? 1.0f : 0.55f};
        bars.push_back(Panel("Bar", {x, y}, {2, 2}, color, "Default", i));
        bars.back()->gameObject().AddComponent<Ring>()->radius = 0.7f;
    }
    // Each drawer has its own kept pictures and gets the same number of draws, so in every frame
    // both are at the same stage of drawing, keeping or copying.
    SceneDrawer alone(1);
    SceneDrawer shared(4);
    for (int frame = 0; frame < 6; ++frame) {
        // Only the even bars move, each by its own angle: bar 0 turns 11 degrees a frame, bar 2
        // turns 13. The odd ones rest, so turned and still pictures mix. The moves come before
        // both draws, which must see the same scene.
        for (std::size_t i = 0; i < bars.size(); i += 2) {
            bars[i]->transform().Rotate(0, 0, 11.0f + static_cast<float>(i));
            bars[i]->transform().Translate(0.003f, -0.017f, 0, Space::World);
        }
        const Bitmap one = alone.Draw(App().ActiveScene(), 200, 400);
        const Bitmap many = shared.Draw(App().ActiveScene(), 200, 400);
        int differing = 0;
        for (int i = 0; i < one.width() * one.height(); ++i) {
            differing += one.data()[i] != many.data()[i];
        }
        // Whole pixels are compared without the tolerance of the test above: splitting the rows
        // must not change even one rounding.
        EXPECT_EQ(0, differing) << "frame " << frame;
    }
}

TEST_F(SceneDrawerTest, KeptPicturesAreDroppedOnceNotDrawnForAWhile) {
    SpriteArt::Register<Ring>(
        [](Painter& painter, const SpriteArtItem& item, const Ring&) {
            painter.AddCircle(Vector2::zero(), 0.5f);
            painter.Fill(item.color);
            return true;
        },
        {.reusable = true});
    auto sprite = Panel("Disc", {0, 0}, {1, 1}, Color::red());
    sprite->gameObject().AddComponent<Ring>();
    Draw();
    Draw();
    // Two draws are what it takes before a picture is kept, so there is something to drop.
    EXPECT_GT(drawer->keptPictureBytes(), 0u);

    // The loop does not step here, so the picture has to go through draws that no longer meet the
    // disc. The test fixes only that 200 of them are enough, not where the limit lies.
    sprite->gameObject().SetActive(false);
    for (int frame = 0; frame < 200; ++frame) {
        drawer->Draw(App().ActiveScene(), 20, 40);
    }
    EXPECT_EQ(0u, drawer->keptPictureBytes());
}

// Server data can carry a NaN or an infinite angle, place or size: the object is left out (its numbers would
// reach integer conversions) and logged once, not every frame; the rest is drawn.
TEST_F(SceneDrawerTest, AnObjectWhoseTransformIsNotFiniteIsLeftOutAndLoggedOnce) {
    SpriteArt::Register<Ring>(
        [](Painter& painter, const SpriteArtItem& item, const Ring&) {
            painter.AddRectangle(Rect(-0.5f, -0.1f, 1.0f, 0.2f));
            painter.Fill(item.color);
            return true;
        },
        {.reusable = true});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 angles;
        Vector3 scale;
    };
    const Case cases[] = {
        {"a NaN angle", {0, 0, 0}, {0, 0, nan}, {1, 1, 1}},
        {"an infinite angle", {0, 0, 0}, {0, 0, infinity}, {1, 1, 1}},
        {"a NaN place", {nan, 1, 0}, {0, 0, 0}, {1, 1, 1}},
        {"an infinite place", {0, -infinity, 0}, {0, 0, 0}, {1, 1, 1}},
        {"a NaN distance", {0, 0, nan}, {0, 0, 0}, {1, 1, 1}},
        {"an infinite size", {0, 0, 0}, {0, 0, 0}, {infinity, 1, 1}},
    };
    for (const Case& c : cases) {
        // A new capture for each case makes the counts below start at zero. The cases reuse the
        // names "Broken" and "Plain" for new objects, so a warning remembered by name alone would
        // be missing from the second case on.
        TestSupport::LogCapture log;
        auto plate = Panel("Broken", {0, 0}, {1, 1}, Color::green(), "Front");
        plate->gameObject().AddComponent<Ring>();
        auto panel = Panel("Plain", {0, 0}, {1, 1}, Color::green(), "Front");
        // The mask and the label hang below the plate, so the bad numbers reach them through their
        // parent, besides the sprite with art and the plain panel that carry them directly.
        auto mask = SceneObject::Create("Hole", &plate->transform())->AddComponent<SpriteMask>();
        mask->SetRadius(0.2f);
        auto label = SceneObject::Create("Label", &plate->transform())->AddComponent<TextLabel>();
        label->SetText("7");
        auto good = Panel("Good", {2, 2}, {1, 1}, Color::red());
        for (auto* transform : {&plate->transform(), &panel->transform()}) {
            transform->SetPosition(c.position);
            transform->SetEulerAngles(c.angles);
            transform->SetLocalScale(c.scale);
        }
        Bitmap picture;
        // Three frames would take the reusable art through drawing, keeping and copying, and they
        // show that the warning is not repeated.
        for (int frame = 0; frame < 3; ++frame) {
            picture = Draw();
        }
        ExpectColor(Color::red(), At(picture, {2, 2}), c.what);
        // Both objects were made at the origin and would put green on (0.2, 0) if they were still
        // drawn there with the bad numbers ignored.
        ExpectColor(Color::black(), At(picture, {0.2f, 0}), c.what);
        EXPECT_EQ(1u, log.Count(LogType::Warning, "\"Broken\" is not drawn")) << c.what << log.Dump();
        EXPECT_EQ(1u, log.Count(LogType::Warning, "\"Plain\" is not drawn")) << c.what << log.Dump();
        // Left active, these objects would also appear in the next case's pictures.
        for (auto* object : {&plate->gameObject(), &panel->gameObject(), &good->gameObject()}) {
            object->SetActive(false);
        }
    }
}

TEST_F(SceneDrawerTest, ParticlesAndWorldTextsAreDrawn) {
    auto sparks = SceneObject::Create("Sparks");
    sparks->transform().SetPosition({0, 3, 0});
    auto particles = sparks->AddComponent<ParticleSystem>();
    particles->main.startLifetime = 10;
    particles->burstCount = 30;
    particles->rateOverTime = 0;
    particles->main.startSizeX = particles->main.startSizeY = 2;
    // Play() makes the burst at once, so all 30 particles exist without any time passing, and with
    // a rate of 0 no more are added.
    particles->Play();
    auto labelObject = SceneObject::Create("Label");
    labelObject->transform().SetPosition({0, -3, 0});
    auto label = labelObject->AddComponent<TextLabel>();
    label->SetText("3x");
    label->SetFontSize(1.0f);

    Bitmap picture = Draw();
    // The picture is captured by reference, so after the second Draw() the same helper counts in
    // the new one. Rows run top down here: (0, 3) is pixel (100, 80) and (0, -3) is pixel (100,
    // 320).
    auto litPixels = [&](int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                lit += picture.GetPixel(x, y).r > 0.5f ? 1 : 0;
            }
        }
        return lit;
    };
    EXPECT_GT(litPixels(40, 20, 160, 140), 30) << "the particles around (0, 3)";
    EXPECT_GT(litPixels(60, 300, 140, 340), 30) << "the label at (0, -3)";
    EXPECT_EQ(0, litPixels(0, 160, 200, 240)) << "nothing between them";

    particles->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    label->SetText("");
    picture = Draw();
    EXPECT_EQ(0, litPixels(0, 0, 200, 400));
}

// ---- canvases

using RenderTests::SceneDrawerCanvasTest;

TEST_F(SceneDrawerCanvasTest, OverlayCanvasesDrawOverTheWorldInTheirSortingOrder) {
    // The last layer and an order of 100 do not lift this panel over canvases on Back with orders
    // 5 and 6: overlay canvases do not compete with the world's sorting.
    Panel("World", {0, 0}, {10, 10}, Color::red(), "Front", 100);
    auto back = Canvas("Back", "Back", 5);
    auto front = Canvas("Front", "Back", 6);
    // The graphics are made in the opposite order to their canvases, blue last. Green on top at
    // (75, 75), where both lie, is therefore due to the canvas order of 6 against 5.
    Graphic(front->gameObjectPtr(), Rect(0, 0, 100, 100), Color::green());
    Graphic(back->gameObjectPtr(), Rect(50, 50, 100, 100), Color::blue());
    Bitmap picture = Draw();
    ExpectColor(Color::green(), ScreenPixel(picture, 75, 75), "the later order on top");
    ExpectColor(Color::blue(), ScreenPixel(picture, 125, 125), "the other canvas over the world");
    ExpectColor(Color::red(), ScreenPixel(picture, 180, 300), "the world beneath");
}

TEST_F(SceneDrawerCanvasTest, CanvasGroupsFadeWhatIsBelowThem) {
    auto canvas = Canvas("Canvas");
    auto group = canvas->gameObject().AddComponent<UI::CanvasGroup>();
    // The group sits on the canvas, and the image's own colour stays white. Half of it over black
    // gives 0.5 in each colour channel, while the picture itself stays opaque.
    group->SetAlpha(0.5f);
    Graphic(canvas->gameObjectPtr(), Rect(0, 0, 100, 100), Color::white());
    ExpectColor({0.5f, 0.5f, 0.5f, 1}, ScreenPixel(Draw(), 50, 50), "half of the white over black");
}

// A scrolled list shows only inside its viewport, the scroll view's mask, and so does what lies under a
// RectMask2D: a row scrolled past the view's top does not draw over the header above it, nor its text.
TEST_F(SceneDrawerCanvasTest, ScrollViewsAndMasksClipWhatLiesUnderThem) {
    for (const bool scrollView : {true, false}) {
        SCOPED_TRACE(scrollView ? "scroll view" : "mask");
        auto canvas = Canvas("Canvas");
        Graphic(canvas->gameObjectPtr(), Rect(0, 300, 200, 100), Color::blue()); // the header
        auto view = Graphic(canvas->gameObjectPtr(), Rect(20, 100, 160, 200), Color::black());
        // Rectangles count from the parent: the view covers y from 100 to 300, so the row starts
        // at 100 + 150 = 250 and ends at 370, 70 pixels past the view's top. It comes after the
        // header in the hierarchy and would cover it there if it were not clipped.
        auto row = Graphic(view->gameObjectPtr(), Rect(0, 150, 160, 120), Color::red());
        auto label = Graphic<UI::Text>(row->gameObjectPtr(), Rect(0, 0, 160, 120), Color::white());
        label->SetText("ROW");
        label->SetFontSize(100);
        if (scrollView) {
            view->gameObject().AddComponent<UI::ScrollRect>()->SetContent(row->rectTransform());
        } else {
            view->gameObject().AddComponent<UI::RectMask2D>();
        }
        Bitmap picture = Draw();
        ExpectColor(Color::red(), ScreenPixel(picture, 30, 260), "the row inside the view");
        ExpectColor(Color::blue(), ScreenPixel(picture, 30, 330), "the header above the view");
        ExpectColor(Color::black(), ScreenPixel(picture, 10, 260), "beside the view");
        // The header has no red, while the row is red and its text white, so the red channel alone
        // gives away either of them. Pixel row 300, right at the view's edge, is left out.
        for (int y = 301; y < 400; ++y) {
            for (int x = 0; x < 200; ++x) {
                const Color at = ScreenPixel(picture, x, y);
                ASSERT_LT(at.r, 0.05f) << "nothing of the row above the view at " << x << ", " << y;
            }
        }
        Destroy(canvas->gameObject());
        // A frame runs after Destroy() so that the next round's picture holds only its own canvas.
        RunFrames(1);
    }
}

TEST_F(SceneDrawerCanvasTest, FilledImagesDrawTheirFraction) {
    auto canvas = Canvas("Canvas");
    auto bar = Graphic(canvas->gameObjectPtr(), Rect(0, 0, 100, 20), Color::green());
    bar->SetType(UI::ImageType::Filled);
    bar->SetFillMethod(UI::FillMethod::Horizontal);
    // 30 % of 100 pixels ends at x = 30, between the samples at 25 and 35.
    bar->SetFillAmount(0.3f);
    auto pie = Graphic(canvas->gameObjectPtr(), Rect(0, 100, 100, 100), Color::blue());
    pie->SetType(UI::ImageType::Filled);
    pie->SetFillMethod(UI::FillMethod::Radial360);
    pie->SetFillOrigin(2); // from the top, clockwise
    // The circle's middle is (50, 150). A quarter clockwise from the top is the upper right one,
    // so (75, 175) is filled and the quarters on both sides of it stay black.
    pie->SetFillAmount(0.25f);

    Bitmap picture = Draw();
    ExpectColor(Color::green(), ScreenPixel(picture, 25, 10), "inside the filled 30 %");
    ExpectColor(Color::black(), ScreenPixel(picture, 35, 10), "past it");
    ExpectColor(Color::blue(), ScreenPixel(picture, 75, 175), "the first quarter clockwise from the top");
    ExpectColor(Color::black(), ScreenPixel(picture, 25, 175), "the quarter before it");
    ExpectColor(Color::black(), ScreenPixel(picture, 75, 125), "the quarter after it");
}

TEST_F(SceneDrawerCanvasTest, TextsAreDrawnInTheirRectangleAndMeasuredInTheirFont) {
    auto canvas = Canvas("Canvas");
    auto text = Graphic<UI::Text>(canvas->gameObjectPtr(), Rect(20, 200, 160, 60), Color::white());
    text->SetText("Hello <color=#FF0000>red</color>");
    text->SetFontSize(24);
    text->SetAlignment(UI::TextAnchor::MiddleCenter);

    Bitmap picture = Draw();
    int white = 0, red = 0, outside = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 200; ++x) {
            Color c = ScreenPixel(picture, x, y);
            // The text's rectangle in screen pixels: x from 20 to 180, y from 200 to 260. Smoothed
            // glyph edges inside it may count as neither white nor red, so the checks below ask
            // for minimum counts, while outside no pixel may be lit.
            bool inside = x >= 20 && x < 180 && y >= 200 && y < 260;
            if (!inside) {
                outside += c.r > 0.2f ? 1 : 0;
            } else if (c.r > 0.8f && c.g > 0.8f) {
                ++white;
            } else if (c.r > 0.8f && c.g < 0.2f) {
                ++red;
            }
        }
    }
    EXPECT_GT(white, 40);
    EXPECT_GT(red, 20);
    EXPECT_EQ(0, outside);

    // A proportional font: narrow letters measure narrower than wide ones, which an even estimate cannot
    // tell.
    text->SetText("iiii");
    float narrow = text->preferredWidth();
    text->SetText("WWWW");
    EXPECT_LT(narrow * 2, text->preferredWidth());
}

TEST_F(SceneDrawerCanvasTest, AMaterialsRimIsDrawnAroundTheGlyphsAndFadesWithTheText) {
    auto canvas = Canvas("Canvas");
    auto text = Graphic<UI::Text>(canvas->gameObjectPtr(), Rect(0, 100, 200, 120), Color::white());
    text->SetFontSize(60);
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    text->SetText("+50");
    // Pure red rim pixels, and white face pixels.
    const auto count = [this] {
        Bitmap picture = Draw();
        int rim = 0, face = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 200; ++x) {
                const Color c = ScreenPixel(picture, x, y);
                // Smoothed edges of white glyphs over black are grey, with red and green alike, so
                // they do not pass for rim. Where rim and face blend, a pixel may count as
                // neither.
                rim += c.r > 0.4f && c.g < 0.1f ? 1 : 0;
                face += c.r > 0.9f && c.g > 0.9f ? 1 : 0;
            }
        }
        return std::pair{rim, face};
    };
    const auto [noRim, plainFace] = count();
    EXPECT_EQ(0, noRim);
    // The last value is the rim's width as a share of the font size: 0.08 * 60 = 4.8 pixels.
    text->SetFontSharedMaterial({"Rimmed", std::nullopt, Color::red(), 0.08f});
    const auto [rim, face] = count();
    EXPECT_GT(rim, 200) << "a rim about five pixels wide around three glyphs";
    EXPECT_GT(face, plainFace / 2) << "the glyphs stay on top of their rim";
    text->SetColor(Color::white().WithAlpha(0.0f));
    EXPECT_EQ(0, count().first) << "a faded text takes its rim with it";
}

TEST_F(SceneDrawerCanvasTest, OnTheCapLineTheCapitalsAreCentredInTheRectangle) {
    auto canvas = Canvas("Canvas");
    auto text = Graphic<UI::Text>(canvas->gameObjectPtr(), Rect(0, 100, 200, 120), Color::white());
    text->SetFontSize(60);
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    // The rows of ink, screen y up.
    const auto inkRows = [this] {
        Bitmap picture = Draw();
        // Both start outside the picture: without any ink, lowest stays 400 and highest -1, which
        // the ASSERT_LE below reports instead of comparing nonsense.
        int lowest = 400, highest = -1;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (ScreenPixel(picture, x, y).r > 0.5f) {
                    lowest = std::min(lowest, y);
                    highest = std::max(highest, y);
                }
            }
        }
        return std::pair{lowest, highest};
    };
    for (const char* shown : {"HEX", "1250", "Hy"}) {
        SCOPED_TRACE(shown);
        text->SetText(shown);
        text->SetVerticalAlignment(UI::TextVerticalAlignment::FromAnchor);
        const auto [middleLow, middleHigh] = inkRows();
        // The rectangle covers y from 100 to 220, so its middle is 160. CapLine puts the middle of
        // the capitals there; FromAnchor centres the whole line box, whose room for descenders
        // pushes the capitals up.
        text->SetVerticalAlignment(UI::TextVerticalAlignment::CapLine);
        const auto [low, high] = inkRows();
        ASSERT_LE(low, high);
        // Made a string because == on two char pointers would compare addresses. In "Hy" the ink
        // includes the descender, so its middle says nothing about where the capitals are.
        if (std::string(shown) != "Hy") {
            EXPECT_NEAR(160.0, (low + high) / 2.0, 1.5) << "the capitals' middle is the rectangle's";
            EXPECT_GT(middleLow + middleHigh, low + high) << "the logical box's middle sits them higher";
        } else {
            EXPECT_LT(low, 160 - 20) << "a descender hangs below the centred capitals";
        }
    }
}

// ---- pictures and fonts

TEST(BitmapTest, APngKeepsEveryPixel) {
    TestSupport::TempDataFolder folder;
    Bitmap picture(3, 2);
    // Pixels run row by row from the top, so in a picture 3 wide index 4 is pixel (1, 1) and index
    // 5 is (2, 1).
    picture.data()[0] = 0xFFFF0000u; // opaque red
    // PNG stores colours not multiplied by alpha, so writing has to divide and reading to multiply
    // again: red 0x40 at alpha 0x80 is about 127 in the file and must come back as exactly 0x40.
    picture.data()[4] = 0x80400000u; // half-transparent red, premultiplied
    picture.data()[5] = 0x00000000u;
    const std::string path = folder.Path() + "/picture.png";
    picture.WritePng(path);
    Bitmap back = Bitmap::ReadPng(path);
    ASSERT_EQ(3, back.width());
    ASSERT_EQ(2, back.height());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(picture.Pixel(x, y), back.Pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_THROW(Bitmap::ReadPng(folder.Path() + "/missing.png"), IOException);
}

TEST(SceneDrawerFontTest, AMissingFontIsAClearError) {
    TestSupport::TempDataFolder folder;
    // The new folder holds no font, so the constructor has to throw; the ADD_FAILURE after it is
    // reached only if it does not.
    setenv("ZIB_ASSETS_DIR", folder.Path().c_str(), 1);
    try {
        TextEngine engine;
        ADD_FAILURE() << "a text engine without its font";
    } catch (const FileNotFoundException& e) {
        // The exception's type alone is not enough: its message has to name the font file, so that
        // the reader learns what is absent.
        EXPECT_NE(std::string::npos, std::string(e.what()).find("DejaVuSans.ttf")) << e.what();
    }
    // The variable holds for the whole process and would send text engines made by later tests to
    // this folder too.
    unsetenv("ZIB_ASSETS_DIR");
}

} // namespace
