// The theme transition screen from its template on the manual clock, over a bus that answers what the
// theme manager and the assets manager would.
#include "Scripts/UIScripts/Screens/Gameplay/ThemeTransitionScreen.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::ThemeTransitionScreen;
using ZiBPlatform::Events::ZiBPlatformEvents;

// Gives the text under which a sound is noted and looked up again. A sound without its own case is
// still noted, but as "other sound", so such sounds cannot be told apart.
std::string Name(AudioTypeId sound) {
    switch (sound) {
    case AudioTypeId::Transition_Plane_SE:
        return "Transition_Plane_SE";
    case AudioTypeId::Transition_Notebook_SE:
        return "Transition_Notebook_SE";
    case AudioTypeId::Transition_Stamp_SE:
        return "Transition_Stamp_SE";
    case AudioTypeId::Transition_Complete_SE:
        return "Transition_Complete_SE";
    case AudioTypeId::Transition_Whoosh_SE:
        return "Transition_Whoosh_SE";
    case AudioTypeId::Transition_Music_SE:
        return "Transition_Music_SE";
    default:
        return "other sound";
    }
}

// A moment of the transition: what happened, and how many milliseconds after the start.
struct Moment {
    std::string what;
    double at;
};

// Plays the part of the managers around the screen: requests are answered from the fields below,
// and what the screen triggers is noted with its time. A test sets the fields, calls Open, runs
// the clock, and then asks At and Count what happened and when.
class ThemeTransitionScreenTest : public TestSupport::LoopFixture {
protected:
    // The bus is emptied before the listeners go on, so nothing from an earlier test answers or
    // takes notes. The listeners hold this fixture's pointer, which is why TearDown empties the
    // bus again.
    void SetUp() override {
        LoopFixture::SetUp();
        Bus().ResetForTests();
        ThemeTransitionScreen::RegisterTemplate();
        // The lambdas read the fields when a request arrives, not now, so one screen can get the
        // old theme's sprites first and the new theme's after the update.
        Answer(ZiBPlatformEvents::Theme::Request_CurrentStamp, [this] { return stamp; });
        Answer(ZiBPlatformEvents::Theme::Request_CurrentGameBG, [this] { return gameBG; });
        Answer(ZiBPlatformEvents::Theme::Request_CurrentPostcardAssetKey, [this] { return postcardKey; });
        Bus().SetRequestListener(
            ZiBPlatformEvents::User::Request_CurrentLevel,
            RequestHandler([](const Platform::ArgsPtr&) { return Platform::Value(11); }));
        // Every load gets the same task whatever key it names, and the task stays open until a
        // test calls postcard.SetResult. The test thus decides when the picture arrives.
        Bus().SetRequestListener(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync,
                                 RequestHandler([this](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     return Platform::Value(postcard.Task());
                                 }));
        Bus().AddEventListener(CoreEvents::Audio::Trigger_AudioPlay,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   // Reading the argument also disposes the args, so the sound is
                                   // taken out once and kept in a local.
                                   const auto sound = Extensions::GetNextArgAndDispose<AudioTypeId>(args);
                                   Note(Name(sound));
                               }));
        // The theme manager: the new theme's sprites come in with the update, its report when asked.
        Bus().AddEventListener(ZiBPlatformEvents::Theme::Trigger_UpdateTheme,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   // The number in the note is the level the screen passed on: the
                                   // request above answers 11, so the tests look for "update 11".
                                   Note("update " +
                                        std::to_string(Extensions::GetNextArgAndDispose<int>(args)));
                                   // The throw comes after the note and before the fields change,
                                   // so a failed switch is recorded, keeps the old sprites and
                                   // sends no theme report.
                                   if (failUpdate) {
                                       throw Platform::InvalidOperationException("the theme did not load");
                                   }
                                   gameBG = "theme_paris_gameBG";
                                   postcardKey = newPostcardKey;
                                   // The report goes out from inside the update's own trigger, so
                                   // the screen hears it long before its stamp phase is over and
                                   // has to remember it until the outro may start.
                                   if (reportAtOnce) {
                                       Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeHasChanged);
                                   }
                               }));
        Bus().AddEventListener(ZiBPlatformEvents::Theme::Trigger_TransitionFinished,
                               EventListener([this](const Platform::ArgsPtr&) { Note("finished"); }));
    }
    // Tweens are stopped while the objects they move still exist, and the bus is emptied only
    // after the screen is destroyed, so the screen can still take its listeners off.
    void TearDown() override {
        Platform::Tweens::KillAll();
        // Root is null when a test never opened a screen, and already destroyed when the test did
        // that itself.
        if (root && !root->IsDestroyed()) {
            Platform::DestroyImmediate(root);
        }
        Platform::Templates::Unregister(ThemeTransitionScreen::TemplateKey);
        Bus().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }
    // An empty text is answered as an empty Value, so clearing a field stands for a manager that
    // has nothing to give.
    void Answer(EventKey key, std::function<std::string()> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     const auto text = answer();
                                     return text.empty() ? Platform::Value() : Platform::Value(text);
                                 }));
    }
    // Milliseconds since Open, from a clock that counts seconds: a clock at 2.0 with startMs at
    // 500 gives 1500.
    double NowMs() { return static_cast<double>(Platform::Time::unscaledTime()) * 1000.0 - startMs; }
    void Note(const std::string& what) { moments.push_back({what, NowMs()}); }
    // Takes the first moment of that name, so later repeats do not move the time; Count is what
    // finds repeats. The result is -1 when there is none.
    double At(const std::string& what) const {
        for (const auto& moment : moments) {
            if (moment.what == what) {
                return moment.at;
            }
        }
        return -1;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& moment : moments) {
            n += moment.what == what ? 1 : 0;
        }
        return n;
    }

    // The start time is taken just before Initialize, so a sound played during that call is noted
    // at 0. Root is overwritten, so a test that opens a second screen destroys the first one
    // itself.
    std::shared_ptr<ThemeTransitionScreen> Open() {
        root = Platform::Templates::Instantiate(ThemeTransitionScreen::TemplateKey);
        root->SetActive(true);
        auto screen = root->GetComponent<ThemeTransitionScreen>();
        startMs = static_cast<double>(Platform::Time::unscaledTime()) * 1000.0;
        screen->Initialize(
            Platform::Args::Of(std::shared_ptr<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>()));
        return screen;
    }

    std::string stamp = "theme_london_stamp";
    std::string gameBG = "theme_london_gameBG";
    // Empty until the update copies newPostcardKey into it, as the old theme's postcard plays no
    // part here.
    std::string postcardKey;
    std::string newPostcardKey = "theme_paris_postcard";
    bool reportAtOnce = true;
    bool failUpdate = false;
    double startMs = 0;
    std::vector<Moment> moments;
    // Lives as long as the fixture and can be completed once, so a second screen in the same test
    // would be handed the finished task.
    Platform::TaskCompletionSource<Platform::Value> postcard;
    std::shared_ptr<Platform::SceneObject> root;
};

// A frame is 1/60 s on the manual clock: each wait ends within a frame of its time.
constexpr double Frame = 1000.0 / 60.0 + 1.0;

// The theme report comes at once here, so only the screen's own waits set the pace: 1500 for the
// intro, 1800 until the outro and 3000 for the outro make 6300 ms. The tolerances widen along the
// way, because each wait in a chain can add up to a frame.
TEST_F(ThemeTransitionScreenTest, PhasesOfTheTemplatePlayTheStampSoundsAndReportTheEndOnce) {
    auto screen = Open();
    // The longest tween on an object gives its phase length. The intro's 1500 is also the moment
    // at which the update is expected below.
    EXPECT_EQ(ThemeTransitionScreen::LongestMilliseconds(
                  screen->_introAnimationObj->GetComponents<Platform::TweenAnimation>()),
              1500);
    EXPECT_EQ(ThemeTransitionScreen::LongestMilliseconds(
                  screen->_stampAnimationObj->GetComponents<Platform::TweenAnimation>()),
              800);
    EXPECT_EQ(ThemeTransitionScreen::LongestMilliseconds(
                  screen->_outroAnimationObj->GetComponents<Platform::TweenAnimation>()),
              2000);
    EXPECT_EQ(screen->_stamp01->GetComponent<Platform::UI::Image>()->sprite(), "theme_london_stamp");
    EXPECT_EQ(screen->_themeBG->sprite(), "theme_london_gameBG");
    EXPECT_TRUE(screen->_cloudParticles->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return Count("finished") > 0; }, 60 * 10));
    // Runs on past the end, so that a second report would be counted.
    AdvanceSeconds(3.0);
    EXPECT_EQ(Count("finished"), 1);

    EXPECT_NEAR(At("Transition_Plane_SE"), 0.0, Frame);
    EXPECT_NEAR(At("update 11"), 1500.0, Frame);
    EXPECT_NEAR(At("Transition_Notebook_SE"), 1500.0, Frame);
    EXPECT_NEAR(At("Transition_Stamp_SE"), 1900.0, 2 * Frame);
    EXPECT_NEAR(At("Transition_Complete_SE"), 2100.0, 3 * Frame);
    // The report was already in at 1500, so the 1800 ms wait decides when the outro starts: 3300.
    // The music follows 1300 later, at 4600.
    EXPECT_NEAR(At("Transition_Whoosh_SE"), 1500.0 + 1800.0, 2 * Frame);
    EXPECT_NEAR(At("Transition_Music_SE"), 3300.0 + 1300.0, 3 * Frame);
    EXPECT_NEAR(At("finished"), 1500.0 + 1800.0 + 3000.0, 3 * Frame);
    // The new theme's game background shows for the outro.
    EXPECT_EQ(screen->_themeBG->sprite(), "theme_paris_gameBG");
}

// The theme manager fails the switch: the failure is logged, and the transition still reports its end
// (once), so the state that waits for it goes on.
TEST_F(ThemeTransitionScreenTest, AFailingThemeSwitchStillEndsTheTransitionOnce) {
    failUpdate = true;
    Open();
    ASSERT_TRUE(RunUntil([this] { return Count("finished") > 0; }, 60 * 10));
    // An undisturbed run ends at 6300 ms. These 8 seconds after the failure reach beyond that, so
    // a later phase that still ran would show up as a second end.
    AdvanceSeconds(8.0);
    EXPECT_EQ(Count("finished"), 1);
    // The end comes with the failure itself, without the waits for the stamp and the outro.
    EXPECT_NEAR(At("finished"), 1500.0, Frame);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "ThemeTransitionScreen PlayTransition exception"));
}

TEST_F(ThemeTransitionScreenTest, ALateThemeReportStartsTheOutroFromItselfExactlyOnce) {
    reportAtOnce = false;
    auto screen = Open();
    // Five seconds are well past 3300 ms, the earliest start of the outro, so the screen has
    // finished its own waits and only the report is missing.
    AdvanceSeconds(5.0);
    EXPECT_TRUE(screen->OutroReady());
    EXPECT_EQ(Count("Transition_Whoosh_SE"), 0);
    // Taken before the report, because the outro's 3000 ms must count from here and not from the
    // screen's start.
    const double reported = NowMs();
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeHasChanged);
    // The first report uses up the readiness, so the second finds nothing to start. No frame runs
    // before the checks, which shows that the outro begins inside the trigger call.
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeHasChanged);
    EXPECT_FALSE(screen->OutroReady());
    EXPECT_EQ(Count("Transition_Whoosh_SE"), 1);
    ASSERT_TRUE(RunUntil([this] { return Count("finished") > 0; }, 60 * 5));
    AdvanceSeconds(3.0);
    EXPECT_EQ(Count("finished"), 1);
    EXPECT_EQ(Count("Transition_Whoosh_SE"), 1);
    EXPECT_NEAR(At("finished") - reported, 3000.0, 2 * Frame);
}

TEST_F(ThemeTransitionScreenTest, ThePostcardShowsTheNewThemesPictureOrHidesForAnEmptyKey) {
    auto screen = Open();
    // Just past the update at 1.5 seconds, so the new theme's key is in place before the picture
    // arrives.
    AdvanceSeconds(1.6);
    postcard.SetResult(Platform::Value(std::string("theme_paris_postcard")));
    // Completing the task does not have to change the picture at once; the frames give the waiting
    // code time to go on.
    RunFrames(2);
    EXPECT_EQ(screen->_postcard->sprite(), "theme_paris_postcard");
    EXPECT_TRUE(screen->_postcard->gameObject().activeSelf());
    // Open is about to replace root, and TearDown destroys only the root it finds there.
    Platform::DestroyImmediate(root);

    // Replay mode has no postcard; no stamp leaves the first stamp hidden.
    newPostcardKey.clear();
    stamp.clear();
    moments.clear();
    auto replay = Open();
    EXPECT_FALSE(replay->_stamp01->activeSelf());
    // The postcard key still holds the first run's text until the second screen's update copies
    // the cleared one, so the check has to wait until after 1.5 seconds.
    AdvanceSeconds(1.6);
    EXPECT_FALSE(replay->_postcard->gameObject().activeSelf());
}

TEST_F(ThemeTransitionScreenTest, DestroyingTheScreenCancelsEveryLaterStep) {
    Open();
    // Falls between the notebook sound at 1.5 seconds and the stamp sound at 1.9, so the screen
    // goes while a wait is pending.
    AdvanceSeconds(1.7);
    EXPECT_EQ(Count("Transition_Notebook_SE"), 1);
    Platform::DestroyImmediate(root);
    // Long enough for every remaining step, the last being due at 6.3 seconds.
    AdvanceSeconds(8.0);
    EXPECT_EQ(Count("Transition_Stamp_SE"), 0);
    EXPECT_EQ(Count("Transition_Complete_SE"), 0);
    EXPECT_EQ(Count("Transition_Whoosh_SE"), 0);
    EXPECT_EQ(Count("finished"), 0);
}

} // namespace
