/*
 * Checks how toasts wait behind popups and behind each other, how long they stay open and when a
 * display condition turns them away. Toasts are pushed over the bus and held by the queue service
 * until no popup is up and no toast has focus. The fixture records focus events in order, while
 * TestToast notes the game time at which it begins to close, and the timer tests measure from
 * that. Templates are registered before the managers are made, and frames must run before a pushed
 * toast can be expected to show.
 */
#include "Core/Managers/UI/PopupTestFamily.h"

#include "Core/Managers/UI/Elements/DailyMissionToastDto.h"
#include "Core/Managers/UI/Elements/ToastBase.h"
#include "Core/Managers/UI/ToastsManager.h"
#include "Platform/Loop/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace PopupTests;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::UI::Managers::Toasts::DailyMissionToastDto;
using VIDazedize::UI::Managers::Toasts::ToastBase;
using VIDazedize::UI::Managers::Toasts::ToastBaseDisplayCondition;
using VIDazedize::UI::Managers::Toasts::ToastBaseDTO;
using VIDazedize::UI::Managers::Toasts::ToastsManager;
using VIDazedize::UI::Utils::UIElementAnimations;
using VIDazedize::Utils::Extensions;

namespace {

class TestToast : public ToastBase {
public:
    // Counts the calls, so a second showing or a restart of the same toast would be noticed.
    void PopupReady() override { ++Ready; }
    // The game time at which the toast first began to close (its Out animation may follow).
    void CloseUIElement() override {
        // Keeps the first closing time alone: once it is 0 or more, later calls leave it as it is.
        // Calls made before the toast is initialised do not count as closing.
        if (ClosedAt < 0.0f && IsInitialised()) {
            ClosedAt = Platform::Time::time();
        }
        // Runs in either case; the override only observes and does not hold back the close.
        ToastBase::CloseUIElement();
    }
    int Ready = 0;
    // Negative means not closing yet, a value that no recorded game time can be mistaken for.
    float ClosedAt = -1.0f;
};

// Leaves out toasts while one of the listed screens is focused.
class ExcludingCondition : public ToastBaseDisplayCondition {
public:
    // Only fills the inherited list; the check against the focused screen is the base class's own.
    explicit ExcludingCondition(std::vector<std::string> screens) {
        _excludedScreenNames = std::move(screens);
    }
};
// The condition travels inside the DTO, so a toast is given one simply by being pushed with this
// type.
class ExcludingToastDTO : public ToastBaseDTO {
public:
    explicit ExcludingToastDTO(std::vector<std::string> screens) {
        _uiElementDisplayCondition = std::make_shared<ExcludingCondition>(std::move(screens));
    }
};

// Answers true for its first checks, then false: a condition that fails while its toast loads.
class FailsAfterCondition : public VIDazedize::UI::Managers::IUIElementDisplayCondition {
public:
    explicit FailsAfterCondition(int passes) : _passes(passes) {}
    bool CanBeShown(VIDazedize::Managers::EventManager&,
                    const VIDazedize::UI::Managers::UIElementDTO&) override {
        // Compares first and counts down afterwards. With 1 pass the first call sees 1 and answers
        // true, the second sees 0 and answers false, and later calls stay false as the count goes
        // below 0.
        return _passes-- > 0;
    }

private:
    int _passes;
};
class FailsAfterToastDTO : public ToastBaseDTO {
public:
    // The count includes the check made at the push: with 1 that check passes and the next one
    // fails.
    explicit FailsAfterToastDTO(int passes) {
        _uiElementDisplayCondition = std::make_shared<FailsAfterCondition>(passes);
    }
};

// Timings for one toast template. The defaults give a toast without animations that closes 2 s
// after it shows.
struct ToastTemplate {
    // Seconds of the In animation; below 0: an animations component without an In entry; 0: none at all.
    float inSeconds = 0.0f;
    // Seconds that come on top of the pop timer: 0.25 here and 2 there close the toast after 2.25
    // s.
    float preFadeIn = 0.0f;
    float popTimer = 2.0f;
};

void RegisterToastTemplate(const std::string& key, ToastTemplate options = {}) {
    // The options are copied into the builder because it runs later, when the toast is
    // instantiated.
    Platform::Templates::Register(key, [options](const std::shared_ptr<Platform::SceneObject>& root) {
        root->SetActive(false);
        root->AddComponent<Platform::UI::Canvas>();
        auto toast = root->AddComponent<TestToast>();
        toast->_preFadeInTimer = options.preFadeIn;
        toast->_popTimer = options.popTimer;
        // Zero means no animations component, so the builder ends here.
        if (options.inSeconds == 0.0f) {
            return;
        }
        auto animations = root->AddComponent<UIElementAnimations>();
        animations->_doNotAwait = true;
        // Exactly one entry is made, chosen by the sign: 0.5 gives an In child with a 0.5 s tween,
        // -1 gives an Out child.
        auto child =
            Platform::SceneObject::Create(options.inSeconds > 0.0f ? "In" : "Out", &root->transform());
        auto tween = child->AddComponent<Platform::TweenAnimation>();
        tween->animationType = Platform::TweenAnimationType::LocalScale;
        // A negative marker cannot serve as a duration, so the Out tween gets a fixed 0.3 s.
        tween->duration = options.inSeconds > 0.0f ? options.inSeconds : 0.3f;
        tween->endValueV3 = Platform::Vector3(1.2f, 1.2f, 1.2f);
        animations->AddAnimation(options.inSeconds > 0.0f ? UIElementAnimations::Types::In
                                                          : UIElementAnimations::Types::Out,
                                 tween);
        // Called last, when the animations component and its entry are in place.
        toast->Reset();
    });
}

// The popups manager of the popup tests and a toasts manager beside it, as the core engine makes them.
class ToastsManagerTest : public PopupFixture {
protected:
    // The base comes first, since it sets up the bus used here. Listening starts before any
    // manager exists, so even the earliest focus events are recorded.
    void SetUp() override {
        PopupFixture::SetUp();
        Bus().AddEventListener(CoreEvents::UI::Trigger_OnToastGainFocus,
                               EventListener(this, "toast gain", [this](const Platform::ArgsPtr& a) {
                                   toastFocus.push_back("gain " +
                                                        Extensions::GetNextArgAndDispose<std::string>(a));
                               }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_OnToastLostFocus,
                               EventListener(this, "toast lost", [this](const Platform::ArgsPtr& a) {
                                   toastFocus.push_back("lost " +
                                                        Extensions::GetNextArgAndDispose<std::string>(a));
                               }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_AllToastsHaveLostFocus,
                               EventListener(this, "toast all", [this](const Platform::ArgsPtr&) {
                                   // A line of its own, so tests can see whether focus passed
                                   // straight to the next toast or was left with none.
                                   toastFocus.push_back("all lost");
                               }));
    }
    void TearDown() override {
        // A test may stop time and then leave early on a failed assertion, so the scale is put
        // back here for the tests that follow.
        Platform::Time::SetTimeScale(1.0f);
        // The toasts manager is disposed before the base tears down the popups manager and the
        // bus.
        if (toasts) {
            toasts->Dispose();
        }
        toasts.reset();
        PopupFixture::TearDown();
    }

    // Without popups nothing answers questions about them, but the fake assets, otherwise made by
    // MakeManager, are still needed for loading the toast.
    void MakeManagers(bool withPopups = true) {
        if (withPopups) {
            MakeManager();
        } else {
            assets = std::make_unique<UITests::FakeAssets>();
        }
        toasts = std::make_shared<ToastsManager>();
        toasts->StartInitializing();
    }
    // A missing DTO is left out of the trigger, not sent as null.
    void PushToast(const std::string& name, const std::shared_ptr<ToastBaseDTO>& dto = nullptr) {
        if (dto) {
            Bus().Trigger(CoreEvents::UI::Trigger_PushToast, name, dto);
        } else {
            Bus().Trigger(CoreEvents::UI::Trigger_PushToast, name);
        }
    }
    // Looks at instantiated toasts that are on, so a toast still waiting in the queue gives null.
    // With several of one name the first that is on is returned.
    std::shared_ptr<TestToast> ShowingToast(const std::string& name) const {
        for (const auto& element : toasts->InstantiatedElements()) {
            if (element->Type == name && element->IsOn()) {
                return std::dynamic_pointer_cast<TestToast>(element);
            }
        }
        return nullptr;
    }
    // Counts the waiting toasts; the one on show is no longer among them.
    size_t QueuedToasts() const { return toasts->ToastQueueService()->QueuedUIElements().size(); }
    // Seconds of game time from now until the showing toast of that name begins to close; -1 when it is
    // still open past the limit.
    float SecondsUntilClosed(const std::string& name, float limit = 10.0f) {
        // The shared pointer keeps the toast alive after it closes, so its closing time can still
        // be read.
        auto toast = ShowingToast(name);
        if (!toast) {
            // Differs from the -1 for a toast that stays open, and as a negative number it fails a
            // comparison with an expected duration.
            return -2.0f;
        }
        // Time that passed before this call is not part of the result, so call it right after the
        // toast shows to measure its whole life.
        const float from = Platform::Time::time();
        // The limit is turned into frames at 60 a second, so the default 10 s allows 600.
        if (!RunUntil([&] { return toast->ClosedAt >= 0.0f; }, static_cast<int>(limit * 60.0f))) {
            return -1.0f;
        }
        return toast->ClosedAt - from;
    }

    std::shared_ptr<ToastsManager> toasts;
    std::vector<std::string> toastFocus;
};

TEST_F(ToastsManagerTest, AToastWaitsWhileAPopupIsUpShowsWhenTheLastOneGoesAndClosesAfterItsTimer) {
    RegisterPopupTemplate("APopup");
    RegisterToastTemplate("MissionToast");
    MakeManagers();
    EXPECT_EQ(0u, Bus().ListenerCount(VIDazedize::Managers::EventKey(std::string_view())))
        << "toasts have no pop key: nothing listens under the empty one";
    Push("APopup");
    // Pushed under a dotted name and looked up below by its last segment.
    PushToast("Game.Toasts.MissionToast");
    RunFrames(2);
    auto popup = Showing("APopup");
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(nullptr, ShowingToast("MissionToast"));
    EXPECT_EQ(1u, QueuedToasts()) << "waiting for the popup";

    // Longer than the 2 s timer: had it started at the push, the toast would be over before it was
    // ever seen.
    AdvanceSeconds(5.0);
    EXPECT_EQ(nullptr, ShowingToast("MissionToast")) << "the timer does not run while it waits";

    popup->CloseUIElement();
    RunFrames(2);
    auto toast = ShowingToast("MissionToast");
    ASSERT_NE(nullptr, toast);
    EXPECT_EQ(0u, QueuedToasts());
    EXPECT_EQ(1, toast->Ready);
    // Nothing was recorded while the toast waited, so it took focus just once, after the popup had
    // gone.
    EXPECT_EQ((std::vector<std::string>{"gain MissionToast"}), toastFocus);

    const float closed = SecondsUntilClosed("MissionToast");
    // The tolerance is three frames, 0.05 s, which covers the frames run before measuring and the
    // frame steps of the timer.
    EXPECT_NEAR(2.0f, closed, 3.0f / 60.0f) << "2 s of game time after it showed";
    EXPECT_EQ((std::vector<std::string>{"gain MissionToast", "lost MissionToast", "all lost"}), toastFocus);
}

TEST_F(ToastsManagerTest, APopupThatFollowsAtOnceKeepsTheToastWaiting) {
    RegisterPopupTemplate("APopup");
    RegisterPopupTemplate("BPopup");
    RegisterToastTemplate("MissionToast");
    MakeManagers();
    Push("APopup");
    RunFrames(1);
    // The second popup is pushed while the first is still up and the toast after both, so the
    // toast has to outlast them.
    Push("BPopup");
    PushToast("MissionToast");
    RunFrames(1);
    // The moment between the two popups is the risky one: the toast must not slip in while the
    // next popup takes over.
    Showing("APopup")->CloseUIElement();
    RunFrames(2);
    ASSERT_NE(nullptr, Showing("BPopup"));
    EXPECT_EQ(nullptr, ShowingToast("MissionToast"));
    Showing("BPopup")->CloseUIElement();
    RunFrames(2);
    EXPECT_NE(nullptr, ShowingToast("MissionToast"));
}

TEST_F(ToastsManagerTest, WithTimeScaleZeroAShowingToastStaysAndItsTimerGoesOnWhenTimeRunsAgain) {
    RegisterToastTemplate("MissionToast");
    MakeManagers();
    PushToast("MissionToast");
    RunFrames(2);
    ASSERT_NE(nullptr, ShowingToast("MissionToast"));
    // Uses up 1 s of the 2 s timer before time is stopped.
    AdvanceSeconds(1.0);
    Platform::Time::SetTimeScale(0.0f);
    // At scale zero these 30 s add no game time; a timer in real time would have closed the toast
    // long before.
    AdvanceSeconds(30.0);
    EXPECT_NE(nullptr, ShowingToast("MissionToast")) << "toast timers run in game time";
    Platform::Time::SetTimeScale(1.0f);
    // The remaining 1 s runs on from where it stopped; a restarted timer would take 2 s.
    EXPECT_NEAR(1.0f, SecondsUntilClosed("MissionToast"), 3.0f / 60.0f);
}

// One row of the timer table: the test's name, the template's timings and the seconds after which
// the toast should begin to close.
struct TimerCase {
    const char* name;
    ToastTemplate toast;
    float closesAfter;
};

// Joins the toasts fixture with the table, so each row runs as a test with managers of its own.
class ToastTimerTest : public ToastsManagerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(ToastTimerTest, TheToastClosesAfterItsInAnimationPreFadeAndPopTimer) {
    RegisterToastTemplate("MissionToast", GetParam().toast);
    MakeManagers();
    PushToast("MissionToast");
    RunFrames(2);
    ASSERT_NE(nullptr, ShowingToast("MissionToast"));
    // The expected time is the sum of the three parts. For the animated row that is 0.5 s In, no
    // pre-fade and a 2 s timer, so 2.5 s.
    EXPECT_NEAR(GetParam().closesAfter, SecondsUntilClosed("MissionToast"), 3.0f / 60.0f);
    // Rules out a toast that closed at the right time while its timer logged an exception.
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "CheckPopTimer exception"));
}

// The last argument names each test after its row, so a failure reads as "PreFadeIn" instead of an
// index. GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ToastTimerTest,
    ::testing::Values(TimerCase{"NoAnimations", {0.0f, 0.0f, 2.0f}, 2.0f},
                      TimerCase{"InAnimation", {0.5f, 0.0f, 2.0f}, 2.5f},
                      TimerCase{"PreFadeIn", {0.0f, 0.25f, 2.0f}, 2.25f},
                      TimerCase{"ShortPopTimer", {0.0f, 0.0f, 0.5f}, 0.5f},
                      // Counted as an In time of 0: the toast still closes.
                      TimerCase{"AnimationsWithoutAnInEntry", {-1.0f, 0.0f, 2.0f}, 2.0f}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST_F(ToastsManagerTest, AToastPushedWhileAnotherHoldsFocusWaitsItsTurnAndTheSameNameQueuesToo) {
    RegisterToastTemplate("MissionToast");
    RegisterToastTemplate("LevelToast");
    MakeManagers();
    PushToast("MissionToast");
    RunFrames(2);
    // The same name as the toast on show. An equal name on a showing screen merely updates that
    // screen, but here it has to queue as a separate toast.
    PushToast("MissionToast");
    PushToast("LevelToast");
    RunFrames(1);
    EXPECT_EQ(2u, QueuedToasts()) << "toasts are not unique, and the gate refuses while one is focused";
    EXPECT_EQ("MissionToast", Bus().Request<std::string>(CoreEvents::UI::Request_GetCurrentFocusedToastID));

    // Each step of 2.2 s outlasts one 2 s timer and leaves 0.2 s for the next toast to appear, yet
    // is too short for that one to close. The second toast shows at about 2 s and the third at
    // about 4 s.
    AdvanceSeconds(2.2);
    EXPECT_NE(nullptr, ShowingToast("MissionToast")) << "the second push, in arrival order";
    AdvanceSeconds(2.2);
    EXPECT_NE(nullptr, ShowingToast("LevelToast"));
    EXPECT_EQ("LevelToast", Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedToast));
    AdvanceSeconds(2.2);
    EXPECT_EQ(nullptr, ShowingToast("LevelToast"));
    // Between toasts a loss is followed directly by the next gain. "all lost" comes once, after
    // the last toast, when the queue has nothing left to show.
    EXPECT_EQ(
        (std::vector<std::string>{"gain MissionToast", "lost MissionToast", "gain MissionToast",
                                  "lost MissionToast", "gain LevelToast", "lost LevelToast", "all lost"}),
        toastFocus);
}

TEST_F(ToastsManagerTest, DisablingAToastStopsItsTimerAndEnablingDoesNotRestartIt) {
    RegisterToastTemplate("MissionToast");
    MakeManagers();
    PushToast("MissionToast");
    RunFrames(2);
    auto toast = ShowingToast("MissionToast");
    ASSERT_NE(nullptr, toast);
    EXPECT_TRUE(toast->IsPopTimerRunning());
    // Switches off the object, not the toast, so the timer stops without the toast closing.
    toast->gameObject().SetActive(false);
    EXPECT_FALSE(toast->IsPopTimerRunning());
    toast->gameObject().SetActive(true);
    // More than twice the 2 s timer, so a timer started again by the enabling would have closed
    // the toast.
    AdvanceSeconds(5.0);
    EXPECT_TRUE(toast->IsOn()) << "only Initialize starts a timer";
    // Enabling the object again does not make the toast ready a second time.
    EXPECT_EQ(1, toast->Ready);
}

TEST_F(ToastsManagerTest, AToastWhoseFocusedScreenIsExcludedClosesAtTheNextUIStateChange) {
    std::string screen = "LobbyScreen";
    // Answers in place of a screens manager, which this test does not make. The name is captured
    // by reference, so assigning to it changes the next answer without a new handler.
    Bus().SetRequestListener(CoreEvents::UI::Request_GetCurrentFocusedScreenID,
                             RequestHandler(this, "screen", [&screen](const Platform::ArgsPtr&) {
                                 return Platform::Value(screen);
                             }));
    RegisterToastTemplate("MissionToast");
    MakeManagers();
    PushToast("MissionToast",
              std::make_shared<ExcludingToastDTO>(std::vector<std::string>{"GameplayScreen"}));
    RunFrames(2);
    ASSERT_NE(nullptr, ShowingToast("MissionToast"));
    // The state change makes the toast check its condition again. The lobby is not on the list, so
    // this first round must leave it open.
    Bus().Trigger(CoreEvents::UI::Trigger_OnUIStateChanged);
    RunFrames(1);
    EXPECT_NE(nullptr, ShowingToast("MissionToast")) << "its screen is not excluded";

    // Changing the name alone tells the toast nothing; it takes the trigger below for it to check
    // and close. One frame is far less than its 2 s timer, so the timer cannot be the cause.
    screen = "GameplayScreen";
    Bus().Trigger(CoreEvents::UI::Trigger_OnUIStateChanged);
    RunFrames(1);
    EXPECT_EQ(nullptr, ShowingToast("MissionToast"));
}

TEST_F(ToastsManagerTest, AQueuedToastWhoseConditionFailsWhenItsTurnComesIsDropped) {
    std::string screen = "LobbyScreen";
    Bus().SetRequestListener(CoreEvents::UI::Request_GetCurrentFocusedScreenID,
                             RequestHandler(this, "screen", [&screen](const Platform::ArgsPtr&) {
                                 return Platform::Value(screen);
                             }));
    RegisterPopupTemplate("APopup");
    RegisterToastTemplate("MissionToast");
    RegisterToastTemplate("LevelToast");
    MakeManagers();
    Push("APopup");
    RunFrames(1);
    // The focused screen is still the lobby at this point, so the push is accepted and the toast
    // waits behind the popup.
    PushToast("MissionToast",
              std::make_shared<ExcludingToastDTO>(std::vector<std::string>{"GameplayScreen"}));
    PushToast("LevelToast");
    ASSERT_EQ(2u, QueuedToasts());
    // Changed before the popup closes, so the condition has turned false by the time the toast's
    // turn comes.
    screen = "GameplayScreen";
    Showing("APopup")->CloseUIElement();
    // Two frames have to do for both steps, dropping the first toast and showing the second; the
    // failed one must not use up a turn.
    RunFrames(2);
    EXPECT_EQ(nullptr, ShowingToast("MissionToast"));
    EXPECT_NE(nullptr, ShowingToast("LevelToast")) << "the next one is tried at once";
    // The dropped toast leaves the queue for good and is not kept for a later screen.
    EXPECT_EQ(0u, QueuedToasts());
}

TEST_F(ToastsManagerTest, WithoutAnyAnswerAboutPopupsOrScreensToastsGoThrough) {
    RegisterToastTemplate("DailySingleMissionToast");
    // Made without a popups manager, and the test sets no screen answer either. A missing answer
    // must count as nothing in the way, or toasts would wait for ever.
    MakeManagers(false);
    auto dto = std::make_shared<DailyMissionToastDto>();
    dto->Title = "Mission";
    PushToast("DailySingleMissionToast", dto);
    RunFrames(2);
    auto toast = ShowingToast("DailySingleMissionToast");
    ASSERT_NE(nullptr, toast);
    // The same object arrives, so the daily mission fields set by the caller reach the toast.
    EXPECT_EQ(dto, toast->dto());
    EXPECT_EQ(2, toast->PriorityLayer());
}

} // namespace

namespace {

// A toast whose condition fails by the time it is enabled closes there: it never takes focus, and the
// toasts pushed after it still show.
TEST_F(ToastsManagerTest, AToastThatClosesAsItIsEnabledIsNotFocusedAndTheQueueMovesOn) {
    RegisterToastTemplate("FailingToast");
    RegisterToastTemplate("MissionToast");
    MakeManagers();
    // Passes the push's display check, fails when enabled.
    PushToast("FailingToast", std::make_shared<FailsAfterToastDTO>(1));
    // The push has spent the one pass, so the check made on enabling within these frames gets
    // false.
    RunFrames(2);
    EXPECT_EQ(nullptr, ShowingToast("FailingToast"));
    // A focus left behind here would keep later toasts waiting, since the queue holds them back
    // while one is focused.
    EXPECT_EQ(nullptr, toasts->ToastQueueService()->FocusedUIElement());

    // Pushed only after the failing toast has gone, so it can show only if that one left neither
    // focus nor a queue entry behind.
    PushToast("MissionToast");
    RunFrames(2);
    EXPECT_NE(nullptr, ShowingToast("MissionToast")) << "the queue did not stall";
    EXPECT_EQ(0u, QueuedToasts());
    EXPECT_EQ((std::vector<std::string>{"all lost", "gain MissionToast"}), toastFocus)
        << "the failing toast never took focus; its going left no toast in focus";
}

} // namespace
