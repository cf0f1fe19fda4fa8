/*
 * Checks how touches fed between or during frames become the state that components read. Press,
 * Move and Release are fed by the test, RunFrames advances the loop, and a component notes in each
 * Update whether the touch is down, began or ended. The notes are compared as one string per
 * frame, so "PB-" is a press that began in that frame and "--E" a release. The touch state is
 * static and is reset around each test.
 */
#include "Platform/Input/Touchscreen.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"
#include "Support/LoopFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// What a component reading the touch in its Update saw, one entry per frame.
class TouchReader : public Component {
public:
    std::vector<std::string> frames;
    std::function<void()> duringUpdate;

protected:
    void Update() override {
        std::string seen;
        seen += Touchscreen::isPressed() ? "P" : "-";
        seen += Touchscreen::wasPressedThisFrame() ? "B" : "-";
        seen += Touchscreen::wasReleasedThisFrame() ? "E" : "-";
        frames.push_back(seen);
        // Called after the flags are noted, so what it feeds cannot show in this frame's entry.
        if (duringUpdate) {
            // Moved out and cleared before the call, so it runs for one frame only. The explicit
            // nullptr is needed because a moved-from std::function has no specified content.
            auto once = std::move(duringUpdate);
            duringUpdate = nullptr;
            once();
        }
    }
};

class TouchscreenTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        Touchscreen::Reset();
        object = SceneObject::Create("Reader");
        reader = object->AddComponent<TouchReader>();
        // Lets the new component run through a first frame, whose entry is then dropped so that
        // index 0 is the first frame of the test itself.
        RunFrames(1);
        reader->frames.clear();
    }
    void TearDown() override {
        object.reset();
        Touchscreen::Reset();
        LoopFixture::TearDown();
    }

    std::shared_ptr<SceneObject> object;
    std::shared_ptr<TouchReader> reader;
};

TEST_F(TouchscreenTest, APressShowsFromTheNextFrameAndBeginsAndEndsOnce) {
    Touchscreen::Press({100, 200});
    EXPECT_FALSE(Touchscreen::isPressed()); // still the frame it was fed in
    RunFrames(3);
    Touchscreen::Move({120, 210});
    RunFrames(1);
    EXPECT_EQ(Vector2(120, 210), Touchscreen::position());
    Touchscreen::Release();
    RunFrames(2);
    // Six entries for 3 + 1 + 2 frames: the press begins once, the move changes no flag, and the
    // release ends once before the state goes quiet.
    EXPECT_EQ((std::vector<std::string>{"PB-", "P--", "P--", "P--", "--E", "---"}), reader->frames);
    // The last position stays after the finger lifts.
    EXPECT_EQ(Vector2(120, 210), Touchscreen::position());
}

TEST_F(TouchscreenTest, ATapInsideOneFrameBeginsAndEndsTogetherAndASecondPressOnlyMoves) {
    Touchscreen::Press({10, 10});
    Touchscreen::Release();
    RunFrames(1);
    Touchscreen::Press({30, 40});
    Touchscreen::Press({50, 60}); // still down: a move
    RunFrames(2);
    // The tap shows both edges but no "P", since the finger is already up when the frame reads it.
    // The second Press adds no further "B".
    EXPECT_EQ((std::vector<std::string>{"-BE", "PB-", "P--"}), reader->frames);
    EXPECT_EQ(Vector2(50, 60), Touchscreen::position());
    Touchscreen::Release();
    Touchscreen::Release(); // not down any more: nothing
    RunFrames(2);
    // Entries 0 to 2 came before the release, so the two frames run after it are 3 and 4.
    EXPECT_EQ("--E", reader->frames[3]);
    EXPECT_EQ("---", reader->frames[4]);
}

TEST_F(TouchscreenTest, APressFedDuringAFrameWaitsForTheNextOne) {
    reader->duringUpdate = [] { Touchscreen::Press({5, 5}); };
    RunFrames(1);
    EXPECT_FALSE(Touchscreen::isPressed());
    EXPECT_FALSE(Touchscreen::wasPressedThisFrame());
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"---", "PB-"}), reader->frames);
}

TEST_F(TouchscreenTest, ChangesFedWhileNobodyReadsKeepTheirFrames) {
    // An inactive object gets no Update, so no component asks for the touch while the frames pass.
    object->SetActive(false);
    Touchscreen::Press({1, 1});
    RunFrames(1);
    Touchscreen::Release();
    RunFrames(3);
    // Read three frames after the release: the press and the release belong to their own frames.
    EXPECT_FALSE(Touchscreen::isPressed());
    EXPECT_FALSE(Touchscreen::wasPressedThisFrame());
    EXPECT_FALSE(Touchscreen::wasReleasedThisFrame());

    EXPECT_TRUE(Touchscreen::HasTouchscreen());
    Touchscreen::SetHasTouchscreen(false);
    EXPECT_FALSE(Touchscreen::HasTouchscreen());
    // Reset also restores the default, which is that a touchscreen is present.
    Touchscreen::Reset();
    EXPECT_TRUE(Touchscreen::HasTouchscreen());
}

} // namespace
