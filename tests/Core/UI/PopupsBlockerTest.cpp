/*
 * Steps the popup dimmer through its fades on a manual clock and checks its colour, visibility and
 * image state at chosen frames. The fixture plays the popups manager: it keeps a flag that answers
 * the popup question on the event bus, and fires the refresh that makes the blocker manager read
 * that flag. State is read back through bus requests or from the blocker's own image. StartManager
 * has to run before a test touches the dimmer, and tear-down disposes the manager before it clears
 * the shared engine state. The last two tests need none of this and check the component that
 * reports rectangle resizes.
 */
#include "Core/UI/PopupBlocker/PopupsBlocker.h"
#include "Core/Core/SortingLayers.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/Managers/UI/UITestFamily.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/PopupBlocker/PopupsBlockerManager.h"
#include "Core/UI/PopupBlocker/RectTransformDimensionsChangeNotifier.h"
#include "Core/UI/UITemplates.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::Color;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::UI::PopupsBlocker;
using VIDazedize::UI::UITemplates;
using VIDazedize::UI::Managers::Popups::PopupBaseDTO;
using VIDazedize::UI::Managers::Popups::PopupsBlockerManager;

// Tests count time in frames of this length, so 0.2 s is 12 frames, 0.25 s is 15, 0.4 s is 24 and
// 0.65 s is 39.
constexpr double kFrame = 1.0 / 60.0;
// What the dimmer is expected to reach when a popup's DTO leaves its blocker colour alone, and
// after a refresh without a DTO while a popup still shows.
constexpr Color kDefaultColor{0.0f, 0.0f, 0.0f, 0.9925f};

// Rounds to the nearest frame. A plain cast could lose one where the division lands just under a
// whole number, and many checks here sit a single frame before or after an edge.
int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds / kFrame));
}

std::string Describe(Color c) {
    return c.ToString();
}

// The blocker manager on the manual clock, with the popups manager's side played by the test: it answers
// "is a popup showing or queued" and fires the refresh the way the popups manager does.
class PopupsBlockerTest : public CoreTests::CoreTestFixture {
protected:
    // The layers are listed from back to front. The ids do not give that order, since 44 stands
    // before 43. The camera gets its tag here, before any test starts the manager, because the
    // blocker's canvas is expected to draw through it.
    void SetUp() override {
        CoreTestFixture::SetUp();
        // The project's order: the dimmer over the screens and the covered popups, under the popup in focus.
        Platform::SortingLayer::SetLayers({{0, "Default"},
                                           {41, VIDazedize::Core::SortingLayers::UIScreen},
                                           {42, VIDazedize::Core::SortingLayers::UIToasts},
                                           {44, VIDazedize::Core::SortingLayers::PopupsBlocker},
                                           {43, VIDazedize::Core::SortingLayers::UIPopups}});
        auto cameraObject = Platform::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Platform::Camera::MainCameraTag);
        camera = cameraObject->AddComponent<Platform::Camera>();
        UITemplates::RegisterAll();
        AnswerPopupQuestion();
    }
    void TearDown() override {
        // Tests that reset the manager themselves can leave it null here. Disposing comes first,
        // while the bus, the templates and the scene it works with are still in place.
        if (manager) {
            manager->Dispose();
        }
        manager.reset();
        assets.reset();
        Platform::Tweens::KillAll();
        // Undoes the zero scale that the paused-game test sets.
        Platform::Time::SetTimeScale(1.0f);
        UITemplates::UnregisterAll();
        Platform::Templates::Clear();
        Platform::SortingLayer::Reset();
        Platform::Screen::Reset();
        Platform::UI::LayoutRebuilder::Reset();
        CoreTestFixture::TearDown();
    }

    // The lambda reads the flag at the moment of the request, so a test changes the answer by
    // flipping popupShowing. Each call builds a new handler, and the test that clears the listener
    // passes a second one, so the match has to rest on the owner and the name, as lambdas cannot
    // be compared.
    RequestHandler PopupQuestion() {
        return RequestHandler(this, "IsPopupShowingOrInQueue",
                              [this](const Platform::ArgsPtr&) { return Platform::Value(popupShowing); });
    }
    void AnswerPopupQuestion() {
        Bus().SetRequestListener(CoreEvents::UI::Request_IsPopupShowingOrInQueue, PopupQuestion());
    }

    // Starts the manager; the template arrives on the next frame.
    void StartManager() {
        // The assets must exist before initialization starts, because that is where the manager's
        // template request is answered from.
        assets = std::make_unique<UITests::FakeAssets>();
        manager = std::make_shared<PopupsBlockerManager>();
        manager->StartInitializing();
        RunFrames(1);
    }

    // Without a DTO the key is triggered with no argument at all, rather than with a null one.
    // This is the form the popups manager's side uses when no new popup brings a colour.
    void Refresh(std::shared_ptr<PopupBaseDTO> dto = nullptr) {
        if (dto) {
            Bus().Trigger(CoreEvents::UI::Trigger_RefreshBlocker, dto);
        } else {
            Bus().Trigger(CoreEvents::UI::Trigger_RefreshBlocker);
        }
    }
    // A popup finished showing.
    void ShowPopup(std::shared_ptr<PopupBaseDTO> dto = std::make_shared<PopupBaseDTO>()) {
        // The flag has to change before the refresh, since the refresh is what makes the blocker
        // manager ask the question. In the other order it would act on the old answer.
        popupShowing = true;
        Refresh(std::move(dto));
    }
    // The last popup was popped.
    void CloseLastPopup() {
        // As in ShowPopup, the new answer must be in place before the refresh asks for it.
        popupShowing = false;
        Refresh();
    }

    Color CurrentColor() { return Bus().Request<Color>(CoreEvents::UI::Request_CurrentBlockerColor); }
    Color TargetColor() { return Bus().Request<Color>(CoreEvents::UI::Request_TargetBlockerColor); }
    bool IsBlockerShowing() { return Bus().Request<bool>(CoreEvents::UI::Request_IsBlockerShowing); }

    // Gives null before the manager exists as well as when the manager holds no blocker.
    std::shared_ptr<PopupsBlocker> Blocker() const { return manager ? manager->Blocker() : nullptr; }
    // Dereferences the blocker and its image unchecked, so it may be used only once StartManager
    // has produced a blocker.
    Platform::UI::Image& Dimmer() const { return *Blocker()->BlockerImage(); }
    bool DimmerActive() const { return Dimmer().gameObject().activeSelf(); }

    std::shared_ptr<PopupBaseDTO> Tinted(Color color) {
        auto dto = std::make_shared<PopupBaseDTO>();
        dto->BlockerColor = color;
        return dto;
    }

    bool popupShowing = false;
    std::shared_ptr<Platform::Camera> camera;
    std::shared_ptr<PopupsBlockerManager> manager;
    std::unique_ptr<UITests::FakeAssets> assets;
};

// The blocker has no parent and is marked persistent, so loading another scene must leave the same
// instance alive and findable.
TEST_F(PopupsBlockerTest, TheLoadedBlockerLivesAtTheTopLevelAcrossSceneLoadsOnItsLayerThroughTheMainCamera) {
    StartManager();
    ASSERT_TRUE(manager->IsInitialized());
    auto blocker = Blocker();
    ASSERT_NE(nullptr, blocker);
    EXPECT_EQ(nullptr, blocker->transform().parent());
    EXPECT_TRUE(Platform::Scene::IsPersistent(blocker->gameObject()));
    auto canvas = blocker->BlockerCanvas();
    ASSERT_NE(nullptr, canvas);
    EXPECT_EQ(camera, canvas->worldCamera());
    EXPECT_EQ("PopupsBlocker", canvas->sortingLayerName());
    EXPECT_FALSE(DimmerActive()) << "hidden until a popup shows";
    EXPECT_EQ(PopupsBlocker::DefaultDisabledBlockerColor, Dimmer().color());
    EXPECT_FALSE(IsBlockerShowing());

    // The builder registry is static, so the test empties it again at its end.
    Platform::Scene::RegisterBuilder("Lobby",
                                     [](Platform::Scene&) { Platform::SceneObject::Create("Lobby"); });
    App().ActiveScene().LoadSceneImmediate("Lobby");
    EXPECT_FALSE(blocker->IsDestroyed());
    EXPECT_EQ(blocker, App().ActiveScene().FindObjectOfType<PopupsBlocker>());
    Platform::Scene::ClearBuilders();
}

// Walks one full cycle. The fade-in takes 24 frames. After the close come 15 frames of hold and 24
// of fade-out, so the image goes off around frame 39.
TEST_F(PopupsBlockerTest, AFirstPopupFadesTheBlockerInAndItsCloseHoldsThenFadesOutAndSwitchesTheImageOff) {
    StartManager();

    ShowPopup();
    EXPECT_TRUE(DimmerActive());
    EXPECT_TRUE(IsBlockerShowing());
    EXPECT_EQ(kDefaultColor, TargetColor());
    RunFrames(Frames(0.2));
    const float halfway = CurrentColor().a;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, kDefaultColor.a);
    // This makes 23 of the 24 frames, so the colour must still fall short. The single frame after
    // it has to land on the target.
    RunFrames(Frames(0.2) - 1);
    EXPECT_LT(CurrentColor().a, kDefaultColor.a) << "the fade takes 0.4 s";
    RunFrames(1);
    EXPECT_EQ(kDefaultColor, CurrentColor()) << Describe(CurrentColor());

    CloseLastPopup();
    EXPECT_FALSE(IsBlockerShowing()) << "false as soon as the hide starts";
    EXPECT_TRUE(DimmerActive());
    // Frame 14 of the 15 in the hold, where the colour may not have moved yet.
    RunFrames(Frames(0.25) - 1);
    EXPECT_EQ(kDefaultColor, CurrentColor()) << "held for 0.25 s";
    // Now 27 frames after the close, 12 of them into the 24-frame fade-out, which is about
    // halfway.
    RunFrames(Frames(0.2) + 1);
    EXPECT_GT(CurrentColor().a, 0.0f);
    EXPECT_LT(CurrentColor().a, kDefaultColor.a);
    EXPECT_TRUE(DimmerActive()) << "still fading out";
    // Frame 38 after the close, one short of the end, so the image must still be on.
    RunFrames(Frames(0.2) - 1);
    EXPECT_TRUE(DimmerActive());
    // Two frames lead to frame 40, which leaves one to spare past the nominal end at 39.
    RunFrames(2);
    EXPECT_EQ(PopupsBlocker::DefaultDisabledBlockerColor, CurrentColor()) << Describe(CurrentColor());
    EXPECT_FALSE(DimmerActive());
    // Neither the hold nor a fade may leave a tween behind once the image is off.
    EXPECT_EQ(0, Platform::Tweens::ActiveCount());
}

TEST_F(PopupsBlockerTest, APopupWithItsOwnColourOverTheFirstRetintsWithoutHidingAndADTOLessRefreshTintsBack) {
    StartManager();
    ShowPopup();
    // Longer than the 0.4 s fade, so the retint starts from the full default colour.
    RunFrames(Frames(0.5));
    const Color purple{0.3f, 0.0f, 0.4f, 0.6f};

    ShowPopup(Tinted(purple));
    EXPECT_EQ(purple, TargetColor());
    // The alpha is sampled on each frame because a hide followed by a new show could still end on
    // the right colour. Going from 0.9925 to 0.6, no sample may drop below 0.6, apart from a small
    // allowance for rounding.
    std::vector<float> alphas;
    for (int i = 0; i < Frames(0.4); ++i) {
        RunFrames(1);
        ASSERT_TRUE(DimmerActive()) << "frame " << i;
        alphas.push_back(CurrentColor().a);
    }
    EXPECT_EQ(purple, CurrentColor()) << "there in 0.4 s: " << Describe(CurrentColor());
    for (float alpha : alphas) {
        EXPECT_GE(alpha, purple.a - 1e-4f) << "never dimmer than either colour on the way";
    }
    EXPECT_TRUE(IsBlockerShowing());

    // The covering popup closes; the first still shows, so the default colour comes back.
    Refresh();
    EXPECT_EQ(kDefaultColor, TargetColor());
    RunFrames(Frames(0.4));
    EXPECT_EQ(kDefaultColor, CurrentColor()) << Describe(CurrentColor());
    EXPECT_TRUE(DimmerActive());
    EXPECT_TRUE(IsBlockerShowing());
}

// A refresh that brings neither a new colour nor a new visibility must not restart the tween, in
// the fade-in or in the hide.
TEST_F(PopupsBlockerTest, ARefreshThatChangesNothingLeavesTheRunningFadeAlone) {
    StartManager();
    ShowPopup();
    RunFrames(Frames(0.2));
    // Another popup with the default colour, and a refresh without DTO: same colour, same visibility.
    ShowPopup();
    Refresh();
    // The fade has now run 12 + 12 frames. Had the refreshes in the middle restarted it, it would
    // be only half done here.
    RunFrames(Frames(0.2));
    EXPECT_EQ(kDefaultColor, CurrentColor()) << "done at 0.4 s, not restarted: " << Describe(CurrentColor());

    CloseLastPopup();
    // The 15 frames of hold and 6 of the 24 fade-out frames have passed, so the alpha has begun to
    // drop.
    RunFrames(Frames(0.25) + Frames(0.1));
    const float fading = CurrentColor().a;
    ASSERT_LT(fading, kDefaultColor.a);
    // A failed push while nothing shows refreshes again: the hide is not started over.
    Refresh();
    EXPECT_FALSE(IsBlockerShowing());
    // A hide started over would go back to holding its colour, and the alpha would not fall on
    // this frame.
    RunFrames(1);
    EXPECT_LT(CurrentColor().a, fading) << "still fading out";
    // Brings the count since the close to 21 + 1 + 18 = 40 frames, just past the 39 a single hide
    // takes. A second hide begun at frame 21 would still be running.
    RunFrames(Frames(0.3));
    EXPECT_FALSE(DimmerActive()) << "out at 0.65 s";
}

TEST_F(PopupsBlockerTest, AHideDuringTheFadeInStartsFromTheColourOnScreen) {
    StartManager();
    ShowPopup();
    // Only 6 of the 24 fade-in frames, so the colour on screen is far from the target when the
    // hide arrives.
    RunFrames(Frames(0.1));
    const Color onScreen = CurrentColor();
    ASSERT_LT(onScreen.a, kDefaultColor.a);

    CloseLastPopup();
    // The hide replaces the target with the current colour. Had the default stayed the target, the
    // hold would jump up to it before fading out.
    EXPECT_EQ(onScreen, TargetColor()) << "the hold keeps what is on screen";
    RunFrames(Frames(0.25) - 1);
    EXPECT_NEAR(onScreen.a, CurrentColor().a, 1e-4f) << "no jump up to the default colour";
    // With the 14 frames before, this is 40 after the close. A hide cut into a fade-in takes as
    // long as one from the full colour.
    RunFrames(Frames(0.4) + 2);
    EXPECT_EQ(PopupsBlocker::DefaultDisabledBlockerColor, CurrentColor());
    EXPECT_FALSE(DimmerActive());
}

TEST_F(PopupsBlockerTest, ANewPopupDuringTheFadeOutFadesBackInFromTheColourOnScreen) {
    StartManager();
    ShowPopup();
    RunFrames(Frames(0.4));
    CloseLastPopup();
    // Through the hold and halfway into the fade-out, so the new popup meets a partly faded
    // dimmer.
    RunFrames(Frames(0.25) + Frames(0.2));
    const float fading = CurrentColor().a;
    ASSERT_GT(fading, 0.0f);
    ASSERT_LT(fading, kDefaultColor.a);

    ShowPopup();
    EXPECT_TRUE(IsBlockerShowing());
    RunFrames(1);
    EXPECT_GE(CurrentColor().a, fading) << "from where it was, upwards";
    RunFrames(Frames(0.4));
    EXPECT_EQ(kDefaultColor, CurrentColor());
    // The interrupted fade-out had about 0.2 s left. Waiting a full second shows that its final
    // step, switching the image off, was cancelled together with the fade.
    RunFrames(Frames(1.0));
    EXPECT_TRUE(DimmerActive()) << "the stopped fade-out never switches the image off";
}

// Works on the component itself, made from the registered template without a manager, so colour,
// dirty flag and visibility can be set one at a time.
TEST_F(PopupsBlockerTest, TheEngineColourEqualityDecidesDirtAndAnUnchangedShowIsNotRestarted) {
    auto object = Platform::Templates::Instantiate(PopupsBlocker::TemplateKey);
    ASSERT_NE(nullptr, object);
    auto blocker = object->GetComponent<PopupsBlocker>();
    // The two near-equal cases lie on either side of the limit: 5e-6 squared is 2.5e-11, below
    // 1e-10 and therefore equal, while 2e-5 squared is 4e-10 and counts as a change.
    struct DirtCase {
        const char* name;
        Color color;
        bool dirty;
    };
    // Equal below a squared distance of 1e-10 over the four channels.
    const DirtCase cases[] = {
        {"the same colour", kDefaultColor, false},
        {"5e-6 off in one channel", {0.0f, 0.0f, 5e-6f, kDefaultColor.a}, false},
        {"2e-5 off in one channel", {0.0f, 0.0f, 2e-5f, kDefaultColor.a}, true},
        {"another alpha", {0.0f, 0.0f, 0.0f, 0.5f}, true},
    };
    for (const auto& c : cases) {
        // Puts the default colour back before the flag is cleared. In the other order, going back
        // from the previous case's colour could raise the flag again and spoil the next check.
        blocker->SetBlockerColor(kDefaultColor);
        blocker->SetDirty(false);
        blocker->SetBlockerColor(c.color);
        EXPECT_EQ(c.dirty, blocker->Dirty()) << c.name;
        EXPECT_EQ(c.color, blocker->TargetColor()) << c.name << ": stored either way";
    }

    blocker->SetBlockerColor(kDefaultColor);
    blocker->SetBlockerVisible(true);
    // Setting the default after the last case's alpha of 0.5 raised the flag, so it is the show
    // that has to clear it.
    EXPECT_FALSE(blocker->Dirty());
    RunFrames(Frames(0.2));
    // Twelve frames into the fade, a second show with nothing dirty must do nothing. After twelve
    // more the first fade is complete, where a restarted one would be halfway.
    blocker->SetBlockerVisible(true);
    RunFrames(Frames(0.2));
    EXPECT_EQ(kDefaultColor, blocker->Color()) << "the first fade ran on: " << Describe(blocker->Color());
    // No manager owns this object, so the test destroys it.
    Platform::Destroy(object);
}

// At a time scale of zero a tween on scaled time would never advance. Reaching the same colours
// after the same number of frames shows that the fades, and the hold between them, ignore the
// scale.
TEST_F(PopupsBlockerTest, TheFadesRunInRealTimeWhileTheGameIsPaused) {
    StartManager();
    Platform::Time::SetTimeScale(0.0f);

    ShowPopup();
    RunFrames(Frames(0.4));
    EXPECT_EQ(kDefaultColor, CurrentColor()) << Describe(CurrentColor());
    CloseLastPopup();
    RunFrames(Frames(0.65) + 2);
    EXPECT_EQ(PopupsBlocker::DefaultDisabledBlockerColor, CurrentColor());
    EXPECT_FALSE(DimmerActive());
}

TEST_F(PopupsBlockerTest, WithoutAnAnswerToThePopupQuestionTheBlockerHides) {
    StartManager();
    ShowPopup();
    RunFrames(Frames(0.4));
    // popupShowing stays true, so the hide that follows can come only from the missing answer,
    // which has to count as no popup.
    Bus().ClearRequestListener(CoreEvents::UI::Request_IsPopupShowingOrInQueue, PopupQuestion());

    Refresh();
    EXPECT_FALSE(IsBlockerShowing());
    RunFrames(Frames(0.65) + 2);
    EXPECT_FALSE(DimmerActive());
}

// The setup is a plain function pointer, so only lambdas without captures fit.
struct LoadFailureCase {
    const char* name;
    // Registers what the assets find under "BlockerCanvas", if anything.
    void (*templateUnderKey)();
};

TEST_F(PopupsBlockerTest, ATemplateThatGivesNoBlockerFailsTheManagerWithErrorOne) {
    const LoadFailureCase cases[] = {
        {"nothing under the key", [] { Platform::Templates::Unregister(PopupsBlocker::TemplateKey); }},
        {"a template without the blocker component",
         [] {
             Platform::Templates::Register(PopupsBlocker::TemplateKey,
                                           [](const std::shared_ptr<Platform::SceneObject>& root) {
                                               root->AddComponent<Platform::UI::Canvas>();
                                           });
         }},
    };
    for (const auto& c : cases) {
        // The template under the key is changed before the manager starts, since the lookup
        // happens during its start-up.
        c.templateUnderKey();
        std::vector<int> failures;
        Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                               EventListener(this, "failed", [&failures](const Platform::ArgsPtr& args) {
                                   failures.push_back(
                                       VIDazedize::Utils::Extensions::GetNextArgAndDispose<int>(args));
                               }));

        StartManager();

        // Comparing the whole vector checks the code and also that the failure was announced
        // exactly once.
        EXPECT_EQ(std::vector<int>{538010}, failures) << c.name;
        EXPECT_FALSE(manager->IsInitialized()) << c.name;
        EXPECT_EQ(nullptr, manager->Blocker()) << c.name;
        Platform::Value answer;
        // This form of Request returns whether anyone answered, which tells a missing listener
        // from a listener that answers false.
        EXPECT_FALSE(Bus().Request(CoreEvents::UI::Request_IsBlockerShowing, answer,
                                   std::make_shared<Platform::Args>()))
            << c.name << ": a failed manager answers nothing";
        // Gives a queued destruction a frame to take effect before the scene is searched for
        // leftovers.
        RunFrames(1);
        EXPECT_EQ(nullptr, App().ActiveScene().FindObject(PopupsBlocker::TemplateKey))
            << c.name << ": no half-made blocker is left behind";
        manager->Dispose();
        manager.reset();
        // The listener added above holds a reference to this round's failures vector, so it must
        // be gone before the vector is. The reset also drops the fixture's answer, which is why
        // that is installed again for the next case.
        Bus().ResetForTests();
        AnswerPopupQuestion();
    }
}

TEST_F(PopupsBlockerTest, ARefreshWithoutALiveBlockerLogsAndChangesNothing) {
    // The manager's keys attached before its start-up made the blocker.
    manager = std::make_shared<PopupsBlockerManager>();
    // Attaches the listeners without starting the manager, so the refresh arrives while there is
    // no blocker.
    manager->InitializeEvents();
    ShowPopup();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Popup Blocker is null")) << Log().Dump();
    EXPECT_FALSE(IsBlockerShowing());
    // The manager is dropped without Dispose, so the bus reset takes care of the keys it attached.
    // The fixture's answer goes with them and has to be put back.
    manager.reset();
    Bus().ResetForTests();
    AnswerPopupQuestion();
    // Without this, the second half could pass on the message logged by the first.
    Log().Clear();

    // The blocker's object destroyed under a live manager.
    StartManager();
    // Here the blocker was made and then destroyed, unlike above, where it never existed. Both
    // must end in the same logged error, with the colour request giving no value.
    Platform::Destroy(Blocker()->gameObject());
    ShowPopup();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Popup Blocker is null")) << Log().Dump();
    EXPECT_FALSE(IsBlockerShowing());
    Platform::Value colour;
    Bus().Request(CoreEvents::UI::Request_CurrentBlockerColor, colour, std::make_shared<Platform::Args>());
    EXPECT_FALSE(colour.HasValue());
}

TEST_F(PopupsBlockerTest, DisposingDestroysTheBlockerAndStopsItsFade) {
    StartManager();
    ShowPopup();
    RunFrames(Frames(0.2));
    // The test keeps its own pointers to the blocker and its image, so their state can still be
    // read after the manager has let go of them.
    auto blocker = Blocker();
    ASSERT_TRUE(Platform::Tweens::IsTweening(blocker->BlockerImage().get()));

    auto image = blocker->BlockerImage();
    const float stoppedAt = image->color().a;

    EXPECT_TRUE(manager->Dispose());
    EXPECT_TRUE(blocker->IsDestroyed());
    EXPECT_EQ(nullptr, manager->Blocker());
    RunFrames(1);
    EXPECT_EQ(0, Platform::Tweens::ActiveCount());
    // Completing the tween on disposal would have moved the alpha on to its end value, while the
    // fade was only halfway when it stopped.
    EXPECT_FLOAT_EQ(stoppedAt, image->color().a) << "stopped where it was, not completed";
    EXPECT_EQ(nullptr, App().ActiveScene().FindObjectOfType<PopupsBlocker>(true));
    // A manager that still listened would find no blocker and log the error, so a silent log shows
    // that its listeners were removed.
    Refresh();
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "Popup Blocker is null")) << "no longer listening";
}

TEST_F(PopupsBlockerTest, AManagerDisposedBeforeTheTemplateArrivesMakesNoBlocker) {
    assets = std::make_unique<UITests::FakeAssets>();
    manager = std::make_shared<PopupsBlockerManager>();
    manager->StartInitializing();
    // Disposed while the template is still on its way, as it arrives one frame after the start.
    // The two frames that follow let a late arrival show itself, and it must not create a blocker.
    manager->Dispose();
    RunFrames(2);
    EXPECT_EQ(nullptr, App().ActiveScene().FindObjectOfType<PopupsBlocker>(true));
    EXPECT_EQ(nullptr, manager->Blocker());
}

TEST_F(PopupsBlockerTest, TheShownDimmerTakesTapsMeantForTheScreenButNotThoseForThePopupInFocus) {
    Platform::Screen::SetResolution(1080, 1920);
    StartManager();
    // A screen button and a popup button on the full screen, each on its canvas's layer.
    auto makeButton = [this](const char* name, const char* layer, int& clicks) {
        auto object = Platform::SceneObject::Create(name);
        object->AddComponent<Platform::UI::RectTransform>();
        auto canvas = object->AddComponent<Platform::UI::Canvas>();
        // As the UI elements draw: through the main camera.
        canvas->SetRenderMode(Platform::UI::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetSortingLayerName(layer);
        auto face = Platform::SceneObject::Create("Face", &object->transform());
        auto rect = face->AddComponent<Platform::UI::RectTransform>();
        rect->SetAnchorMin(Platform::Vector2::zero());
        rect->SetAnchorMax({1.0f, 0.5f});
        rect->SetSizeDelta(Platform::Vector2::zero());
        auto image = face->AddComponent<Platform::UI::Image>();
        auto button = face->AddComponent<Platform::UI::Button>();
        button->SetTargetGraphic(image);
        button->onClick().AddListener([&clicks] { ++clicks; });
        return object;
    };
    int screenClicks = 0;
    int popupClicks = 0;
    makeButton("Screen", VIDazedize::Core::SortingLayers::UIScreen, screenClicks);
    auto popup = makeButton("Popup", VIDazedize::Core::SortingLayers::UIPopups, popupClicks);
    const Platform::Vector2 point{540, 400};
    // Rectangles have to be laid out before the hit test, since no frame runs between a change and
    // the tap.
    const auto tap = [point] {
        Platform::UI::LayoutRebuilder::RebuildScene(Platform::Scene::Active());
        Platform::UI::UIInput::Tap(point);
    };
    // The hits come sorted from the front, so the first is the object that would receive the tap.
    // Gives null when nothing is hit.
    const auto topMost = [point]() -> Platform::SceneObject* {
        Platform::UI::LayoutRebuilder::RebuildScene(Platform::Scene::Active());
        auto hits = Platform::UI::UIInput::RaycastAll(point);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    };

    ShowPopup();
    tap();
    EXPECT_EQ(1, popupClicks);
    // Only the popup's object goes. The popup question still answers true, so the dimmer stays on
    // and becomes the front-most hit.
    popup->SetActive(false);
    EXPECT_EQ(&Dimmer().gameObject(), topMost()) << "the dimmer under the popup catches the tap";
    tap();
    EXPECT_EQ(0, screenClicks);

    CloseLastPopup();
    // Past the hold and the fade-out, when the image is inactive and no longer takes part in hit
    // tests.
    RunFrames(Frames(0.65) + 2);
    tap();
    EXPECT_EQ(1, screenClicks) << "the switched-off dimmer lets taps through";
}

// Layout tests without the blocker. The rebuilder's state is static and is reset before the base
// fixture tears down.
class RectTransformDimensionsChangeNotifierTest : public CoreTests::CoreTestFixture {
protected:
    void TearDown() override {
        Platform::UI::LayoutRebuilder::Reset();
        CoreTestFixture::TearDown();
    }
};

TEST_F(RectTransformDimensionsChangeNotifierTest,
       ReportsItsRectangleOnADirectResizeAParentResizeAndTheLayoutPass) {
    auto list = Platform::SceneObject::Create("List")->AddComponent<Platform::UI::RectTransform>();
    list->SetSizeDelta({200, 500});
    // The group is there for the layout pass further down, where it widens the row from 60 to the
    // list's 200. Without forced height expansion the row is not stretched to the list's height.
    auto group = list->gameObject().AddComponent<Platform::UI::VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    auto row = Platform::SceneObject::Create("Row", &list->transform());
    auto rect = row->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta({50, 40});
    auto notifier = row->AddComponent<VIDazedize::UI::RectTransformDimensionsChangeNotifier>();
    EXPECT_EQ(rect, notifier->rectTransform());
    std::vector<Platform::UI::RectTransform*> reported;
    notifier->DimensionsChanged.Subscribe(Platform::Event<Platform::UI::RectTransform*>::Handler(
        [&reported](Platform::UI::RectTransform* changed) { reported.push_back(changed); }));

    // Subscribing came after the first sizing, so this is the first counted change, and it must be
    // reported at once, without a frame in between.
    rect->SetSizeDelta({60, 40});
    ASSERT_EQ(1u, reported.size());
    EXPECT_EQ(rect.get(), reported[0]);

    rect->SetAnchoredPosition({5, 5});
    EXPECT_EQ(1u, reported.size()) << "a move is no resize";

    Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    // One pass may set the rectangle more than once, so the check asks for at least one further
    // report rather than an exact number.
    ASSERT_GE(reported.size(), 2u) << "the group stretched the row to its width";
    EXPECT_NEAR(200, rect->rect().width, 1e-3);
    EXPECT_EQ(rect.get(), reported.back());

    reported.clear();
    // Stretched anchors with a zero size delta tie the row's size to its parent. These edits
    // resize the row too, so their reports are cleared before the parent is changed.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    reported.clear();
    list->SetSizeDelta({300, 600});
    EXPECT_EQ(1u, reported.size()) << "through the parent";

    reported.clear();
    Platform::Destroy(row);
    // Lets the destruction take effect before the parent is resized again.
    RunFrames(1);
    list->SetSizeDelta({100, 100});
    EXPECT_TRUE(reported.empty()) << "a destroyed notifier reports nothing";
}

TEST_F(RectTransformDimensionsChangeNotifierTest, AnObjectWithoutARectangleNeverReports) {
    auto object = Platform::SceneObject::Create("Plain");
    // The notifier is added before the object has a rectangle and finds none. The one added later
    // is not picked up, so its resizes go unreported.
    auto notifier = object->AddComponent<VIDazedize::UI::RectTransformDimensionsChangeNotifier>();
    EXPECT_EQ(nullptr, notifier->rectTransform());
    auto rect = object->AddComponent<Platform::UI::RectTransform>();
    int reports = 0;
    notifier->DimensionsChanged.Subscribe(Platform::Event<Platform::UI::RectTransform*>::Handler(
        [&reports](Platform::UI::RectTransform*) { ++reports; }));
    rect->SetSizeDelta({10, 10});
    rect->SetSizeDelta({20, 10});
    EXPECT_EQ(0, reports);
}

} // namespace
