// The top bar manager over the real bar template with a stand-in assets manager, on the manual clock with
// dates following the loop.
#include "Scripts/PlatformCore/Managers/TopBar/TopBarManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Managers::TopBarManager;
using ZiBPlatform::UI::Lobby::LobbyTopBar;

// Fixture that stands in for the two answers the manager asks of the bus. The template load stays
// pending until a test completes it, so a test can act before the start-up ends. The accessors
// below read the bar's own canvas, canvas group and settings button, so the checks see the state
// the player would see, not what the manager reports.
class TopBarManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        DatesFollowTheLoop();
        // Above() compares the bar's layer name with the second entry, so both layers are
        // registered before the manager starts.
        Platform::SortingLayer::SetLayers({{41, "UI Screen"}, {43, "UI Popups"}});
        LobbyTopBar::RegisterTemplate();
        // The handler releases the arguments and hands back the still unfinished task of `load`;
        // completing that source later is what lets the start-up go on.
        Bus().SetRequestListener(CoreEvents::Assets::Request_LoadAssetByKeyAsync,
                                 RequestHandler(this, "load", [this](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     return Platform::Value(load.Task());
                                 }));
        Bus().SetRequestListener(CoreEvents::UI::Request_IsBlockerShowing,
                                 RequestHandler(this, "blocker", [this](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     return Platform::Value(blocker);
                                 }));
        // The manager starts after both request listeners are in place, so a request made during
        // its start-up already finds an answer.
        manager = std::make_shared<TopBarManager>();
        manager->StartInitializing();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the manager goes while the layers and the base
        // fixture are still up.
        manager->Dispose();
        Platform::SortingLayer::Reset();
        CoreTestFixture::TearDown();
    }

    // Completes the load with the template key, then runs the loop until the manager reports
    // itself initialized. Bar() and the other accessors may be used from here on.
    void Loaded() {
        load.TrySetResult(Platform::Value(std::string(LobbyTopBar::TemplateKey)));
        ASSERT_TRUE(RunUntil([this] { return manager->IsInitialized(); }, 20)) << Log().Dump();
    }
    // Sends the short screen name, a 1 and the full type name: Focus("ShopScreen") carries
    // "ZiBPlatform.UI.ShopScreen" as its third argument.
    void Focus(const char* screen) {
        Bus().Trigger(CoreEvents::UI::Trigger_OnScreenGainFocus, std::string(screen), 1,
                      std::string("ZiBPlatform.UI.") + screen);
    }
    void Balance(float seconds) { Bus().Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, seconds); }
    // The per-frame work as the engine runs it.
    void Run(double seconds) {
        // Counts 60 frames a second. Adding 0.5 rounds to the nearest frame, so 1.9 s gives 114
        // frames even if the product lands a hair under 114 and would be cut to 113.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            manager->DoUpdate();
        }
    }
    // Dereferences the manager's pointer, so it needs a bar that has already been created.
    LobbyTopBar& Bar() { return *manager->TopBar(); }
    bool Above() { return Bar()._canvas->sortingLayerName() == "UI Popups"; }
    bool Interactable() { return Bar()._canvasGroup->interactable(); }
    bool Settings() { return Bar()._settingsButton->gameObject().activeSelf(); }

    // Can be completed once per test: either through Loaded() or with an empty value to play a
    // missing template.
    Platform::TaskCompletionSource<Platform::Value> load;
    // Read anew at each request through the captured fixture, so a test can raise or drop the
    // blocker in the middle of a run.
    bool blocker = false;
    std::shared_ptr<TopBarManager> manager;
};

TEST_F(TopBarManagerTest, TheBarIsInOnTheLobbyScreensAndOutOnTheOthers) {
    // Sent while the load is still pending; the two checks after the load show that it was not
    // stored and replayed.
    Balance(2.0f);
    Loaded();
    ASSERT_TRUE(manager->TopBar());
    EXPECT_FALSE(Bar().IsShowing) << "a request before the end of the start-up is not heard";
    EXPECT_FALSE(Bar().gameObject().activeSelf());

    for (const char* screen : {"LobbyScreen", "PassportScreen", "ShopScreen"}) {
        // Going out to the gameplay screen first makes each lobby screen bring the bar in anew
        // instead of finding it there from the pass before.
        Focus("GameplayScreen");
        Run(0.5);
        EXPECT_FALSE(Bar().gameObject().activeSelf()) << "out after its fade";
        Focus(screen);
        // Half a second is 30 frames, enough for the fade to end, which is why the alpha can be
        // compared with exactly 1.
        Run(0.5);
        EXPECT_TRUE(Bar().IsShowing) << screen;
        EXPECT_FLOAT_EQ(1.0f, Bar()._canvasGroup->alpha());
        EXPECT_TRUE(Settings());
        EXPECT_FALSE(Above());
        EXPECT_TRUE(Interactable());
    }
}

// The latest request sets the end. With 2 s asked at 0 and 3 s asked at 1, the bar leaves at 1 + 3
// = 4 s, not at 2 s and not at 5 s.
TEST_F(TopBarManagerTest, ABalanceRequestShowsTheBarForItsSeconds) {
    Loaded();
    struct Case {
        const char* what;
        const char* screen;
        double secondRequestAfter; // < 0: none
        const char* focusedMeanwhile;
        double goneBy; // seconds after the first request; < 0: stays
    };
    const Case cases[] = {
        {"2 s on the gameplay screen", "GameplayScreen", -1, nullptr, 2.0},
        {"3 s after 1 s", "GameplayScreen", 1.0, nullptr, 4.0},
        {"the shop cancels the hide", "GameplayScreen", -1, "ShopScreen", -1},
    };
    for (const auto& c : cases) {
        Focus(c.screen);
        Run(0.5);
        Balance(2.0f);
        // No frame has run since the request, so the bar has to count as showing, lifted and not
        // interactable within the trigger call itself.
        EXPECT_TRUE(Bar().IsShowing) << c.what;
        EXPECT_FALSE(Settings()) << c.what;
        EXPECT_TRUE(Above()) << c.what;
        EXPECT_FALSE(Interactable()) << c.what;
        double elapsed = 0;
        if (c.secondRequestAfter >= 0) {
            Run(c.secondRequestAfter);
            elapsed += c.secondRequestAfter;
            Balance(3.0f);
        }
        if (c.focusedMeanwhile) {
            Run(0.5);
            elapsed += 0.5;
            Focus(c.focusedMeanwhile);
        }
        if (c.goneBy < 0) {
            // The shop gains focus at 0.5 s, and 5 s more goes well past the 2 s at which the hide
            // was due. The settings button is back because the bar now belongs to the screen.
            Run(5.0);
            EXPECT_TRUE(Bar().IsShowing) << c.what;
            EXPECT_TRUE(Settings()) << c.what;
            continue;
        }
        // Stops 0.1 s before the end and then steps 0.1 s past it. For the second case that is 4.0
        // - 1.0 - 0.1 = 2.9 s, reaching 3.9 s, and the next 0.2 s reaches 4.1 s.
        Run(c.goneBy - elapsed - 0.1);
        EXPECT_TRUE(Bar().IsShowing) << c.what << ": still in just before";
        Run(0.2);
        EXPECT_FALSE(Bar().IsShowing) << c.what << ": out just after";
    }
}

TEST_F(TopBarManagerTest, OnTheLobbyABalanceRequestLiftsTheBarAboveThePopupsForItsSeconds) {
    Loaded();
    Focus("LobbyScreen");
    Run(0.5);
    Balance(2.0f);
    EXPECT_TRUE(Bar().IsShowing);
    EXPECT_TRUE(Above());
    EXPECT_FALSE(Interactable());
    // 1.9 s is just inside the 2 s request and the following 0.2 s ends at 2.1 s. The bar then
    // stays in and just loses its lift.
    Run(1.9);
    EXPECT_TRUE(Above());
    Run(0.2);
    EXPECT_TRUE(Bar().IsShowing);
    EXPECT_FALSE(Above());
    EXPECT_TRUE(Interactable());

    // Under the popups' blocker it fades out first and comes back in as on its screen.
    Balance(1.0f);
    blocker = true;
    // 1.1 s takes the loop past the 1 s request; the half second after it leaves room for the fade
    // out and back in, so alpha has returned to 1.
    Run(1.1);
    Run(0.5);
    EXPECT_TRUE(Bar().IsShowing);
    EXPECT_FALSE(Above());
    EXPECT_TRUE(Interactable());
    EXPECT_FLOAT_EQ(1.0f, Bar()._canvasGroup->alpha());
}

// A balance request on the lobby, then Play within its seconds: when the request's time was up, its return
// under the popups brought the lobby's bar, settings button and all, back over the gameplay screen while
// a popup showed. A screen without the bar never gets it back from a pending request.
TEST_F(TopBarManagerTest, AScreenWithoutTheBarNeverGetsItBackFromAPendingRequest) {
    Loaded();
    for (const bool popupShows : {true, false}) {
        SCOPED_TRACE(popupShows ? "a popup over the gameplay screen" : "no popup");
        Focus("LobbyScreen");
        Run(0.5);
        Balance(2.0f);
        Run(0.5);
        // The screen changes 0.5 s into a 2 s request, so the return is still 1.5 s away. The bar
        // must be out after the next half second, and the 3 s run then passes the moment the
        // return was due.
        Focus("GameplayScreen");
        blocker = popupShows;
        Run(0.5);
        EXPECT_FALSE(Bar().IsShowing);
        Run(3.0);
        EXPECT_FALSE(Bar().IsShowing);
        EXPECT_FALSE(Bar().gameObject().activeSelf());
        // Dropped again so that neither the next pass nor the last part starts under a blocker.
        blocker = false;
    }
    // A request on the gameplay screen, then the lobby, then the gameplay screen again before it is due:
    // the bar stays out there too.
    Balance(2.0f);
    Focus("LobbyScreen");
    Run(0.5);
    Focus("GameplayScreen");
    // Together with the half second on the lobby this makes 3.5 s, past the 2 s of the request
    // made before both screen changes.
    Run(3.0);
    EXPECT_FALSE(Bar().IsShowing);
    EXPECT_FALSE(Bar().gameObject().activeSelf());
}

TEST_F(TopBarManagerTest, AMissingTemplateFailsTheStartUpWithTheManagersCode) {
    int failed = 0;
    Bus().AddEventListener(
        CoreEvents::CoreEngine::Trigger_ManagerFailed,
        VIDazedize::Managers::EventListener(this, "failed", [&failed](const Platform::ArgsPtr& args) {
            failed = Extensions::GetNextArgAndDispose<int>(args);
        }));
    // An empty value ends the load without a template key, so the start-up fails instead of
    // waiting. `failed` starts at 0, and any other number means the event has arrived.
    load.TrySetResult(Platform::Value());
    ASSERT_TRUE(RunUntil([&] { return failed != 0; }, 20));
    EXPECT_EQ(562000, failed);
    EXPECT_EQ(1u, Log().Count(Platform::LogType::Error, "TopBarManager Initialize exception:"))
        << Log().Dump();
}

} // namespace
