/*
 * Drives a popup manager through pushes, closes and clears, and checks which popup shows, waits in
 * the queue, is covered or comes back. A test typically registers templates, makes the manager,
 * pushes names with or without a DTO, and runs frames so that loads and closes can finish before
 * it looks. Results are read from two sides: the manager's own state, such as its queue and the
 * PushingPopUp counter, and the records kept by the fixture, such as the focus lines that Gains
 * filters. Where the moment of a load matters, HeldAssets answers the load requests and keeps them
 * back until ReleaseAll.
 */
#include "Core/Managers/UI/PopupTestFamily.h"

#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"

#include <gtest/gtest.h>
#include <utility>

using namespace PopupTests;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser;
using VIDazedize::UI::Managers::Popups::ModalPopupDTO;
using VIDazedize::Utils::Extensions;

namespace {

// Holds every template load until the test lets it through, as a slow download would.
class HeldAssets : public Platform::Object {
public:
    // Load requests land in this object from here on, so a test creates it after any popup that
    // has to show normally.
    HeldAssets() {
        VIDazedize::Managers::EventManager::Instance().SetRequestListener(
            CoreEvents::Assets::Request_LoadAssetByKeyCallback,
            RequestHandler::Bind(this, &HeldAssets::Load));
    }
    // The handler is bound to this object, so the registration has to end with it; a later load
    // request would otherwise call into a destroyed object.
    ~HeldAssets() override {
        VIDazedize::Managers::EventManager::Instance().ClearRequestListener(
            CoreEvents::Assets::Request_LoadAssetByKeyCallback,
            RequestHandler::Bind(this, &HeldAssets::Load));
    }
    // Empties the list before it runs the callbacks. A callback can lead to another load request,
    // and Load would then append to the vector being iterated. With the list moved out, such a
    // request lands in the fresh list and waits for the next ReleaseAll.
    void ReleaseAll() {
        auto held = std::move(_held);
        // A moved-from vector is valid but its contents are unspecified, so it is cleared
        // explicitly before new requests can be added.
        _held.clear();
        for (auto& [name, callback] : held) {
            // The key itself is handed over as the loaded template value.
            callback(Platform::Value(name));
        }
    }
    size_t Held() const { return _held.size(); }

private:
    // Takes the arguments in their order, key first and callback second, with the disposing read
    // last. It returns without running the callback, so the push that asked stays in its loading
    // state.
    Platform::Value Load(const Platform::ArgsPtr& args) {
        auto key = Extensions::GetNextArg<std::string>(args);
        auto callback =
            Extensions::GetNextArgAndDispose<VIDazedize::UI::Managers::UIElementTemplateLoaded>(args);
        _held.emplace_back(key, callback);
        return Platform::Value(1);
    }
    // Requests not yet released, in the order they came; the same key may appear more than once.
    std::vector<std::pair<std::string, VIDazedize::UI::Managers::UIElementTemplateLoaded>> _held;
};

// Its display condition fails with an error, as a broken condition would.
class ThrowingCondition : public VIDazedize::UI::Managers::IUIElementDisplayCondition {
public:
    bool CanBeShown(VIDazedize::Managers::EventManager&, const UIElementDTO&) override {
        throw std::runtime_error("broken condition");
    }
};
// Makes the error arise while the push is being decided, before any popup exists. That is a
// different path from ThrowOnInitialize, where the template has loaded and the popup fails as it
// is set up.
class ThrowingConditionDTO : public PopupBaseDTO {
public:
    std::shared_ptr<VIDazedize::UI::Managers::IUIElementDisplayCondition>
    UIElementDisplayCondition() const override {
        return std::make_shared<ThrowingCondition>();
    }
};

class PopupsManagerTest : public PopupFixture {
protected:
    // Pushes and gives the load one frame to finish. It also serves for later popups, but then the
    // DTO must let the popup open over the focused one, or it is queued and the assertion fails. A
    // fatal assertion leaves this helper alone: the calling test carries on with the failure
    // recorded.
    void ShowFirst(const std::string& name, const std::shared_ptr<PopupBaseDTO>& dto = nullptr) {
        Push(name, dto);
        RunFrames(1);
        ASSERT_NE(nullptr, Showing(name)) << name << " should show";
    }
    // Counts the calls of a DTO's close callback.
    static std::shared_ptr<int> CountCloses(const std::shared_ptr<PopupBaseDTO>& dto) {
        // The counter is shared between the callback and the test, so it can still be read after
        // the popup and its DTO are gone. Setting the callback replaces one already on the DTO.
        auto count = std::make_shared<int>(0);
        dto->CloseCallback = [count] { ++*count; };
        return count;
    }
    // Names of the popups that gained focus, oldest first, one entry per gain, so a popup that
    // comes back can appear twice. Lines of another kind, such as "all lost", are skipped.
    std::vector<std::string> Gains() const {
        std::vector<std::string> gains;
        for (const auto& line : focus) {
            // Searching backwards from position 0 can match at the very start only, which makes
            // this a prefix test. For "gain APopup" the five characters of "gain " are cut and
            // "APopup" is kept.
            if (line.rfind("gain ", 0) == 0) {
                gains.push_back(line.substr(5));
            }
        }
        return gains;
    }
};

TEST_F(PopupsManagerTest, APushWithoutADTOShowsAtOnceAndRefreshesTheBlockerWithoutOne) {
    RegisterPopupTemplate("APopup");
    MakeManager();
    EXPECT_FALSE(ShowingOrQueued());
    // Pushed with a dotted path, yet found, focused and reported below under the last part,
    // "APopup".
    Push("Game.Popups.APopup");
    EXPECT_TRUE(ShowingOrQueued()) << "on its way while the template loads";
    RunFrames(1);

    auto popup = Showing("APopup");
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("APopup", Focused());
    EXPECT_EQ(0, manager->PushingPopUp());
    // Fatal, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(blocker.empty());
    EXPECT_EQ(nullptr, blocker.back()) << "no DTO was pushed";
    EXPECT_NE(std::find(breadcrumbs.begin(), breadcrumbs.end(), "Show Popup APopup"), breadcrumbs.end());
    EXPECT_EQ("APopup", Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup));
    EXPECT_EQ("APopup", Bus().Request<std::string>(CoreEvents::UI::Request_GetCurrentFocusedToastID));
}

// One row of the table: how the second popup is pushed over a first one of priority 5, and whether
// it should open at once.
struct PushOverCase {
    const char* name;
    int priority; // -1: no DTO
    // Not read in a row without a DTO, as there is nothing to carry the flag.
    bool pushOver;
    bool opensOver; // else it waits in the queue until the focused popup closes
};

class PopupPushOverTest : public PopupsManagerTest, public ::testing::WithParamInterface<PushOverCase> {};

// The focused popup has priority 5. With the flag set, 5 and 6 open over it, since equal is
// enough, while 4 is queued. Without the flag even 10 is queued, so priority alone does not
// interrupt a popup.
TEST_P(PopupPushOverTest, ANewPopupOpensOverTheFocusedOneOnlyWithPushOverAndAtLeastItsPriority) {
    const auto& row = GetParam();
    RegisterPopupTemplate("APopup");
    RegisterPopupTemplate("BPopup");
    MakeManager();
    ShowFirst("APopup", MakeDTO(5));
    auto a = Showing("APopup");
    EXPECT_EQ(5, a->Priority()) << "taken from the DTO";

    // A priority of -1 stands for a null DTO and is not passed on as a priority.
    auto dto = row.priority < 0 ? nullptr : MakeDTO(row.priority, row.pushOver);
    Push("BPopup", dto);
    RunFrames(1);

    if (row.opensOver) {
        auto b = Showing("BPopup");
        ASSERT_NE(nullptr, b);
        EXPECT_EQ("BPopup", Focused());
        EXPECT_FALSE(a->IsOn()) << "put away under the new one";
        EXPECT_FALSE(a->IsDestroyed());
        EXPECT_EQ(1, a->Hidden);
        EXPECT_TRUE(manager->PopupQueueService()->IsPopupHidden(a));
        EXPECT_EQ(0, Count("all lost")) << "A's loss hands over to B";

        b->CloseUIElement();
        RunFrames(1);
        EXPECT_TRUE(a->IsOn()) << "the covered popup comes back";
        EXPECT_TRUE(a->InFocus());
        EXPECT_EQ(1, a->Refocused);
        EXPECT_EQ("APopup", Focused());
        // A appears twice because being covered here took its focus away, so its return is a new
        // gain.
        EXPECT_EQ((std::vector<std::string>{"APopup", "BPopup", "APopup"}), Gains());
        EXPECT_FALSE(manager->PopupQueueService()->IsPopupHidden(a));
    } else {
        EXPECT_EQ(nullptr, Showing("BPopup"));
        EXPECT_EQ("APopup", Focused());
        EXPECT_EQ(1u, manager->PopupQueueService()->QueuedUIElements().size());
        EXPECT_EQ(0, manager->PushingPopUp()) << "a queued push no longer holds the counter";

        a->CloseUIElement();
        RunFrames(1);
        EXPECT_NE(nullptr, Showing("BPopup")) << "shown once A has gone";
        EXPECT_TRUE(manager->PopupQueueService()->IsQueueEmpty());
    }
    // Holds for both outcomes: at this point A is back or B has taken its place, so there was no
    // moment without a successor.
    EXPECT_EQ(0, Count("all lost"));
}

INSTANTIATE_TEST_SUITE_P(Table, PopupPushOverTest,
                         ::testing::Values(PushOverCase{"EqualPriorityWithPushOver", 5, true, true},
                                           PushOverCase{"HigherPriorityWithPushOver", 6, true, true},
                                           PushOverCase{"HigherPriorityWithoutPushOver", 10, false, false},
                                           PushOverCase{"LowerPriorityWithPushOver", 4, true, false},
                                           PushOverCase{"NoDTO", -1, false, false}),
                         [](const ::testing::TestParamInfo<PushOverCase>& info) {
                             // GoogleTest appends this to the test name, so the names in the table
                             // must be unique and consist of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// The pushes arrive as 1, 3, 2 and come up as 3, 2, 1, so it is priority and not arrival that
// decides.
TEST_F(PopupsManagerTest, QueuedPopupsComeUpByPriorityHighestFirst) {
    for (auto name : {"APopup", "OnePopup", "TwoPopup", "ThreePopup"}) {
        RegisterPopupTemplate(name);
    }
    MakeManager();
    ShowFirst("APopup");
    Push("OnePopup", MakeDTO(1));
    Push("ThreePopup", MakeDTO(3));
    Push("TwoPopup", MakeDTO(2));
    // No frame has run since the pushes: behind a focused popup each of the three is queued at
    // once, without holding back the one after it.
    ASSERT_EQ(3u, manager->PopupQueueService()->QueuedUIElements().size());

    for (auto name : {"APopup", "ThreePopup", "TwoPopup", "OnePopup"}) {
        auto showing = Showing(name);
        ASSERT_NE(nullptr, showing) << name;
        // Closing the current popup is what lets the next one up; the frame after it gives that
        // one time to load.
        showing->CloseUIElement();
        RunFrames(1);
    }
    EXPECT_EQ((std::vector<std::string>{"APopup", "ThreePopup", "TwoPopup", "OnePopup"}), Gains());
    EXPECT_EQ(1, Count("all lost")) << "only when the last one went";
    EXPECT_FALSE(ShowingOrQueued());
}

// A, of context X, covers H, while Zero (context X, priority 0) and Nine (no context set, priority
// 9) are queued. When A closes, Zero wins over Nine because it shares A's context. When Zero
// closes, no X push is left, so the covered H returns ahead of Nine. Nine comes last in spite of
// its priority.
TEST_F(PopupsManagerTest, AQueuedPopupOfTheClosingContextComesFirstThenTheCoveredOneThenByPriority) {
    for (auto name : {"HPopup", "APopup", "ZeroPopup", "NinePopup"}) {
        RegisterPopupTemplate(name);
    }
    MakeManager();
    ShowFirst("HPopup");
    auto a = MakeDTO(0, true);
    a->ContextId = "X";
    ShowFirst("APopup", a);
    auto zero = MakeDTO(0);
    zero->ContextId = "X";
    Push("ZeroPopup", zero);
    Push("NinePopup", MakeDTO(9));
    ASSERT_EQ(2u, manager->PopupQueueService()->QueuedUIElements().size());

    for (auto name : {"APopup", "ZeroPopup", "HPopup", "NinePopup"}) {
        auto showing = Showing(name);
        ASSERT_NE(nullptr, showing) << name;
        showing->CloseUIElement();
        RunFrames(1);
    }
    // HPopup is listed twice, for its first showing and for its return from under the others.
    EXPECT_EQ((std::vector<std::string>{"HPopup", "APopup", "ZeroPopup", "HPopup", "NinePopup"}), Gains());
    EXPECT_FALSE(ShowingOrQueued());
}

// The refusal has to leave no trace: no second instance, no change to the showing popup, no queue
// entry waiting and no counter held.
TEST_F(PopupsManagerTest, TheSameNameIsRefusedWhileItShowsUnlessTheDTOAllowsIt) {
    RegisterPopupTemplate("OfferPopup");
    RegisterPopupTemplate("OtherPopup");
    MakeManager();
    auto first = MakeDTO(0, true);
    ShowFirst("OfferPopup", first);
    auto offer = Showing("OfferPopup");

    Push("OfferPopup", MakeDTO(0, true));
    RunFrames(1);
    EXPECT_EQ(1u, manager->InstantiatedElements().size());
    EXPECT_TRUE(offer->Updated.empty()) << "the showing popup is not handed the refused DTO";
    EXPECT_EQ(first, offer->dto());
    // A refused push that kept the counter would make the next push wait, which the push of
    // OtherPopup below checks.
    EXPECT_EQ(0, manager->PushingPopUp());
    EXPECT_EQ(1u, Gains().size());

    // The counter is free: the next push goes ahead at once.
    Push("OtherPopup", MakeDTO(0, true));
    EXPECT_EQ(1, manager->PushingPopUp()) << "loading";
    RunFrames(1);
    EXPECT_NE(nullptr, Showing("OtherPopup"));
    // With OtherPopup gone, OfferPopup is the focused popup again, so the next push meets its own
    // name on screen once more.
    Showing("OtherPopup")->CloseUIElement();
    RunFrames(1);

    // A message popup may stack over its own kind.
    auto second = std::make_shared<ModalPopupDTO>();
    second->PushThisOverCurrentElement = true;
    Push("OfferPopup", second);
    RunFrames(1);
    // OtherPopup has left the list by now, so the two instances are both of OfferPopup: the
    // covered one and the new one.
    ASSERT_EQ(2u, manager->InstantiatedElements().size())
        << "a second instance, the hidden one is not re-used";
    EXPECT_FALSE(offer->IsOn());
    EXPECT_EQ(second, manager->LastPushedPopup()->dto());
}

// In takes 0.2 seconds and Out 0.3 for both popups, and the steps below are chosen to fall on
// either side of those ends.
TEST_F(PopupsManagerTest, ACoveredPopupGoesAfterItsOutAnimationAndComesBackWithItsInAnimation) {
    DatesFollowTheLoop();
    RegisterPopupTemplate("APopup", {.inSeconds = 0.2f, .outSeconds = 0.3f});
    RegisterPopupTemplate("BPopup", {.inSeconds = 0.2f, .outSeconds = 0.3f});
    MakeManager();
    ShowFirst("APopup", MakeDTO(5));
    auto a = Showing("APopup");
    EXPECT_TRUE(PlaysIn(a));
    // Longer than the In animation of 0.2, so A is at rest when B is pushed.
    AdvanceSeconds(0.3);

    Push("BPopup", MakeDTO(5, true));
    RunFrames(1);
    EXPECT_TRUE(a->IsOn()) << "playing Out";
    EXPECT_EQ(nullptr, Showing("BPopup")) << "B shows once A has gone";
    // The push still counts as running while it waits for A to leave, which holds back any push
    // made in the meantime.
    EXPECT_EQ(1, manager->PushingPopUp());
    // 0.4 seconds outlasts A's Out of 0.3, after which B takes its place and the counter is
    // released.
    AdvanceSeconds(0.4);
    EXPECT_FALSE(a->IsOn());
    auto b = Showing("BPopup");
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(0, manager->PushingPopUp());
    AdvanceSeconds(0.3);

    b->CloseUIElement();
    AdvanceSeconds(0.2);
    EXPECT_FALSE(a->IsOn()) << "B is still playing Out";
    // The time since the close is now 0.2 + 0.15 = 0.35 seconds. That is past B's Out of 0.3 but
    // still within the 0.2 of A's new In animation, so both can be checked at this point.
    AdvanceSeconds(0.15);
    EXPECT_TRUE(a->IsOn());
    EXPECT_TRUE(PlaysIn(a)) << "its In animation plays again";
    EXPECT_EQ("APopup", Focused());
    EXPECT_EQ(1, a->Refocused);
    EXPECT_EQ(0, Count("all lost"));
}

TEST_F(PopupsManagerTest, APopupShownOnTopLeavesTheCoveredOneVisibleAndItsFocusFlagAlone) {
    DatesFollowTheLoop();
    RegisterPopupTemplate("APopup", {.inSeconds = 0.2f});
    RegisterPopupTemplate("BPopup");
    MakeManager();
    ShowFirst("APopup");
    auto a = Showing("APopup");
    AdvanceSeconds(0.3);
    auto dto = MakeDTO(0, true);
    dto->ShowOnTopOfExistingPopups = true;
    ShowFirst("BPopup", dto);

    EXPECT_TRUE(a->IsOn());
    EXPECT_TRUE(a->InFocus()) << "keeps its own flag";
    // A is told that it was covered even though it stays on screen, so this count says nothing
    // about visibility.
    EXPECT_EQ(1, a->Hidden);
    EXPECT_EQ("BPopup", Focused());
    // One sound for each of the two popups shown; the return of A below adds none.
    EXPECT_EQ(2, sounds);

    Showing("BPopup")->CloseUIElement();
    RunFrames(1);
    EXPECT_EQ("APopup", Focused());
    EXPECT_EQ(1, a->Refocused);
    EXPECT_TRUE(PlaysIn(a)) << "its In animation plays again";
    // Differs from a popup that was put away and comes back, which gains focus a second time: A
    // kept its focus flag, although its refocus count still goes up.
    EXPECT_EQ((std::vector<std::string>{"APopup", "BPopup"}), Gains()) << "no second gain for A";
    EXPECT_EQ(2, sounds) << "it never went away";
    EXPECT_EQ(a, manager->LastPushedPopup());
    EXPECT_EQ("BPopup", Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup))
        << "the last pushed name stays that of the latest push";
}

// B does not start loading until A's push is over, and whether it opens or is queued is decided
// then, against the A that now shows.
TEST_F(PopupsManagerTest, TwoPushesInOneFrameRunOneAfterTheOther) {
    RegisterPopupTemplate("APopup");
    RegisterPopupTemplate("BPopup");
    MakeManager();
    Push("APopup");
    Push("BPopup");
    // The counter stays at one with two pushes pending, so a waiting push is not counted until its
    // turn comes.
    EXPECT_EQ(1, manager->PushingPopUp()) << "B waits for A";
    EXPECT_TRUE(ShowingOrQueued());
    EXPECT_EQ(1, assets->Loads);

    RunFrames(2);
    EXPECT_NE(nullptr, Showing("APopup"));
    EXPECT_EQ(nullptr, Showing("BPopup")) << "no push-over: B waits behind A";
    EXPECT_EQ(1u, manager->PopupQueueService()->QueuedUIElements().size());
    EXPECT_EQ(0, manager->PushingPopUp());
    EXPECT_TRUE(ShowingOrQueued());

    Showing("APopup")->CloseUIElement();
    RunFrames(1);
    EXPECT_NE(nullptr, Showing("BPopup"));
    Showing("BPopup")->CloseUIElement();
    RunFrames(1);
    EXPECT_FALSE(ShowingOrQueued());
    EXPECT_EQ(1, Count("all lost"));
}

TEST_F(PopupsManagerTest, TheShowingOrQueuedAnswerCoversEveryPopupOnItsWay) {
    // Without auto-destroy the closed instance is kept, and the queued push of the same name gets
    // that very object back, as the IsOn check on the old pointer shows further down.
    RegisterPopupTemplate("SamePopup", {.autoDestroy = false});
    MakeManager();
    EXPECT_FALSE(ShowingOrQueued());
    Push("SamePopup");
    EXPECT_TRUE(ShowingOrQueued()) << "loading";
    RunFrames(1);
    auto popup = Showing("SamePopup");
    ASSERT_NE(nullptr, popup);
    Push("SamePopup");
    ASSERT_EQ(1u, manager->PopupQueueService()->QueuedUIElements().size());

    // The queued push of the same name waits a frame for the old instance: nothing shows, nothing is
    // queued and the counter is free, yet a popup is on its way.
    popup->CloseUIElement();
    EXPECT_EQ("", Focused());
    EXPECT_TRUE(manager->PopupQueueService()->IsQueueEmpty());
    // With focus, queue and counter all reporting nothing, an answer built from those three would
    // be wrong here; the wait itself has to be included.
    EXPECT_EQ(0, manager->PushingPopUp());
    EXPECT_TRUE(ShowingOrQueued());
    RunFrames(1);
    EXPECT_TRUE(popup->IsOn());
    EXPECT_TRUE(ShowingOrQueued());

    popup->CloseUIElement();
    // With nothing queued the answer turns false straight after the close, without a frame in
    // between.
    EXPECT_FALSE(ShowingOrQueued());
    // One announcement for two closes: the first close had a queued push to follow it.
    EXPECT_EQ(1, Count("all lost"));
}

TEST_F(PopupsManagerTest, APushThatWaitsMoreThanTenSecondsOfFocusedTimeIsReportedOnce) {
    RegisterPopupTemplate("APopup");
    RegisterPopupTemplate("BPopup");
    auto raiser = LifecycleEventRaiser::Instance();
    RunFrames(1);
    MakeManager();
    // Keeps A loading for as long as the test wants, which is what makes B wait behind it.
    HeldAssets held;
    Push("APopup");
    Push("BPopup");

    // 9.5 seconds is still under the limit. One more makes 10.5 and brings the report, and another
    // 20 must not repeat it.
    AdvanceSeconds(9.5);
    EXPECT_EQ(0, Log().Count(Platform::LogType::Error, "Stuck in loop"));
    AdvanceSeconds(1);
    AdvanceSeconds(20);
    EXPECT_EQ(1u, Log().Count(Platform::LogType::Error,
                              "Stuck in loop trying to Queue popup BPopup. Last pushed element is "));
    EXPECT_EQ(1, std::count(breadcrumbs.begin(), breadcrumbs.end(), "Popup stuck in loop. BPopup"));

    held.ReleaseAll();
    RunFrames(1);
    EXPECT_NE(nullptr, Showing("APopup"));
    // Once A's load completes, B gets its turn and, being pushed without a DTO, is queued behind A
    // like an ordinary push.
    EXPECT_EQ(1u, manager->PopupQueueService()->QueuedUIElements().size()) << "B, no longer stuck, is queued";
    raiser.reset();
}

// Sets up four situations at once: H put away under A, A covered but visible under V, V focused,
// and Q still in the queue. The first three must run their close callback exactly once, while Q,
// which was never opened, must not run its own.
TEST_F(PopupsManagerTest, ClearingClosesEveryTrackedPopupOnceWithItsCallbackAndDropsTheQueue) {
    for (auto name : {"HPopup", "APopup", "VPopup", "QPopup", "NextPopup"}) {
        RegisterPopupTemplate(name);
    }
    MakeManager();
    auto h = MakeDTO();
    auto hCloses = CountCloses(h);
    ShowFirst("HPopup", h);
    auto a = MakeDTO(0, true);
    auto aCloses = CountCloses(a);
    ShowFirst("APopup", a);
    auto v = MakeDTO(0, true);
    v->ShowOnTopOfExistingPopups = true;
    auto vCloses = CountCloses(v);
    ShowFirst("VPopup", v);
    auto q = MakeDTO();
    auto qCloses = CountCloses(q);
    Push("QPopup", q);
    // H was created first, so it is at index 0. Both pointers are taken before the clear because
    // the test asks them afterwards whether they were destroyed.
    auto hPopup = manager->InstantiatedElements().at(0);
    auto aPopup = Showing("APopup");
    ASSERT_FALSE(hPopup->IsOn()) << "H was put away under A";
    ASSERT_NE(nullptr, aPopup) << "A stays visible under V";

    Clear();
    RunFrames(1);
    EXPECT_EQ(1, *hCloses) << "a covered, inactive popup is closed too";
    EXPECT_EQ(1, *aCloses) << "a covered, visible popup is closed too";
    EXPECT_EQ(1, *vCloses);
    EXPECT_EQ(0, *qCloses) << "a queued push never showed";
    EXPECT_TRUE(hPopup->IsDestroyed());
    EXPECT_TRUE(aPopup->IsDestroyed());
    EXPECT_TRUE(manager->PopupQueueService()->IsQueueEmpty());
    EXPECT_EQ(1, Count("all lost"));
    EXPECT_FALSE(ShowingOrQueued());

    // A second clear finds nothing to close, so no callback runs again, and the manager must still
    // accept a new push afterwards.
    Clear();
    RunFrames(1);
    EXPECT_EQ(1, *vCloses) << "once";
    ShowFirst("NextPopup");
}

// The id comes from the DTO, so a push can be addressed by it before its popup exists. The closes
// go through an unknown id, a queued push, a covered popup and the focused popup in turn.
TEST_F(PopupsManagerTest, CloseByIdDropsAQueuedPushClosesAHiddenPopupAndClosesTheFocusedOne) {
    for (auto name : {"APopup", "BPopup", "QPopup"}) {
        RegisterPopupTemplate(name);
    }
    MakeManager();
    auto a = MakeDTO();
    auto aCloses = CountCloses(a);
    ShowFirst("APopup", a);
    auto aPopup = Showing("APopup");
    auto b = MakeDTO(0, true);
    auto bCloses = CountCloses(b);
    ShowFirst("BPopup", b);
    auto q = MakeDTO();
    Push("QPopup", q);

    Close(424242);
    EXPECT_EQ(1u, manager->PopupQueueService()->QueuedUIElements().size()) << "an unknown id changes nothing";

    Close(q->UniqueID());
    // Dropping a queued push takes effect at once; no frame is needed.
    EXPECT_TRUE(manager->PopupQueueService()->QueuedUIElements().empty());

    Close(a->UniqueID());
    RunFrames(1);
    EXPECT_EQ(1, *aCloses) << "the hidden popup closes";
    EXPECT_TRUE(aPopup->IsDestroyed());
    EXPECT_TRUE(manager->PopupQueueService()->IsQueueEmpty());
    EXPECT_EQ("BPopup", Focused());

    Close(b->UniqueID());
    RunFrames(1);
    EXPECT_EQ(1, *bCloses);
    // Closing B would normally bring back the popup it covered, so the earlier close must also
    // have removed A from the covered ones.
    EXPECT_EQ(nullptr, Showing("APopup")) << "the closed hidden popup does not come back";
    EXPECT_EQ(1, Count("all lost"));
    EXPECT_FALSE(ShowingOrQueued());
}

TEST_F(PopupsManagerTest, AHiddenPopupIsNeverReusedForANewPushButAClosedOneIs) {
    RegisterPopupTemplate("KeptPopup", {.autoDestroy = false});
    MakeManager();
    ShowFirst("KeptPopup");
    auto first = Showing("KeptPopup");
    // This DTO type allows a second popup of a name that is already showing; with a plain DTO the
    // push would be refused and the question of re-use would not arise.
    auto dto = std::make_shared<ModalPopupDTO>();
    dto->PushThisOverCurrentElement = true;
    Push("KeptPopup", dto);
    RunFrames(1);
    EXPECT_EQ(2, assets->Loads) << "the covered instance is not handed out";
    auto second = manager->LastPushedPopup();
    ASSERT_NE(first, second);

    second->CloseUIElement();
    RunFrames(1);
    EXPECT_TRUE(first->IsOn());
    first->CloseUIElement();
    RunFrames(1);
    // Both instances are closed and kept by now. The popup shows without running a frame, since no
    // template has to be loaded.
    Push("KeptPopup");
    EXPECT_EQ(2, assets->Loads) << "a closed, kept instance is re-used at once";
    EXPECT_NE(nullptr, Showing("KeptPopup"));
}

// The failure comes after the load, when the push has already claimed its turn. The popup must be
// closed, its callback run once and the counter released, or later pushes would wait behind a
// popup that is not there.
TEST_F(PopupsManagerTest, APopupWhoseInitialisationThrowsLeavesTheQueueFreeForTheNextPush) {
    RegisterPopupTemplate("BrokenPopup");
    RegisterPopupTemplate("BPopup");
    MakeManager();
    auto broken = MakeDTO<TestPopupDTO>();
    broken->ThrowOnInitialize = true;
    auto brokenCloses = CountCloses(broken);
    Push("BrokenPopup", broken);
    RunFrames(1);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "UiElementsManager Finish exception:"));
    EXPECT_EQ(nullptr, Showing("BrokenPopup"));
    EXPECT_EQ("", Focused()) << "it never took focus";
    EXPECT_EQ(0, manager->PushingPopUp());
    EXPECT_FALSE(ShowingOrQueued());
    EXPECT_EQ(1, *brokenCloses) << "it was closed";

    Push("BPopup");
    RunFrames(1);
    auto b = Showing("BPopup");
    ASSERT_NE(nullptr, b) << "shown, not queued behind the broken one";
    b->CloseUIElement();
    RunFrames(1);
    EXPECT_TRUE(manager->PopupQueueService()->IsQueueEmpty());
    EXPECT_FALSE(ShowingOrQueued());
    // The last focus line belongs to B's close, so the failed popup has not stopped the closing
    // announcement from working.
    EXPECT_EQ("all lost", focus.back());
}

// The covered popup is put away before the new one is initialised, so a failure there has to
// restore it, as a normal close would.
TEST_F(PopupsManagerTest, APopupWhoseInitialisationThrowsGivesBackThePopupItCovered) {
    RegisterPopupTemplate("APopup");
    RegisterPopupTemplate("BrokenPopup");
    MakeManager();
    ShowFirst("APopup");
    auto a = Showing("APopup");
    auto broken = MakeDTO<TestPopupDTO>(0, true);
    broken->ThrowOnInitialize = true;
    Push("BrokenPopup", broken);
    RunFrames(1);
    EXPECT_TRUE(a->IsOn());
    EXPECT_EQ("APopup", Focused());
    EXPECT_TRUE(manager->PopupQueueService()->IsQueueEmpty());
    EXPECT_EQ(0, Count("all lost"));
}

TEST_F(PopupsManagerTest, AQueuedPushThatComesToNothingMovesTheQueueOn) {
    for (auto name : {"APopup", "CPopup"}) {
        RegisterPopupTemplate(name);
    }
    MakeManager();
    ShowFirst("APopup");
    // No template is registered under this name, so its load fails. Priority 5 against 1 puts it
    // ahead of CPopup, which can then come up only if the failed push moves the queue on.
    Push("MissingPopup", MakeDTO(5));
    Push("CPopup", MakeDTO(1));

    Showing("APopup")->CloseUIElement();
    // Leaves frames for the failed load to end and for CPopup to load after it.
    RunFrames(3);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "MissingPopup was not loaded properly"));
    auto c = Showing("CPopup");
    ASSERT_NE(nullptr, c) << "the next queued push comes up";
    // The queue still held CPopup when the missing push failed, so this was not the end of all
    // popups.
    EXPECT_EQ(0, Count("all lost"));
    c->CloseUIElement();
    RunFrames(1);
    EXPECT_FALSE(ShowingOrQueued());
    EXPECT_EQ(1, Count("all lost"));
}

TEST_F(PopupsManagerTest, APushWhoseTemplateIsMissingEndsAndLeavesTheNextPushFree) {
    RegisterPopupTemplate("BPopup");
    MakeManager();
    Push("MissingPopup");
    RunFrames(3);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "MissingPopup was not loaded properly"));
    EXPECT_EQ(0, manager->PushingPopUp());
    EXPECT_FALSE(ShowingOrQueued());

    Push("BPopup");
    RunFrames(1);
    ASSERT_NE(nullptr, Showing("BPopup")) << "shown, not queued behind the missing one";
    EXPECT_EQ("BPopup", Focused());
}

TEST_F(PopupsManagerTest, AQueuedPushRefusedWhenItsTurnComesMovesTheQueueOn) {
    for (auto name : {"SamePopup", "CPopup"}) {
        RegisterPopupTemplate(name, {.autoDestroy = false});
    }
    context = GameSceneContext::Lobby;
    MakeManager();
    ShowFirst("SamePopup");
    // Allowed at the time of the push, as the context is Lobby, so it is queued and not refused
    // straight away.
    auto lobbyOnly = MakeDTO(5);
    lobbyOnly->AllowedScreenContexts = GameSceneContext::Lobby;
    Push("SamePopup", lobbyOnly);
    Push("CPopup", MakeDTO(1));

    // The same name waits a frame for the old instance; the context changes in that frame.
    Showing("SamePopup")->CloseUIElement();
    // Changed after the close has started the queued push but before any frame runs, so the push
    // meets the new context when its wait is over.
    context = GameSceneContext::Game;
    RunFrames(2);
    EXPECT_EQ(nullptr, Showing("SamePopup"));
    EXPECT_NE(nullptr, Showing("CPopup"));
    EXPECT_TRUE(manager->PopupQueueService()->IsQueueEmpty());
    EXPECT_EQ(0, manager->PushingPopUp());
}

TEST_F(PopupsManagerTest, AnErrorInsideThePushStillFreesTheCounter) {
    RegisterPopupTemplate("APopup");
    RegisterPopupTemplate("BPopup");
    MakeManager();
    // The condition throws inside the push call, so the log and the counter can be checked without
    // running a frame.
    Push("APopup", std::make_shared<ThrowingConditionDTO>());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "RequestPushUIElement exception:"));
    EXPECT_EQ(0, manager->PushingPopUp());
    EXPECT_FALSE(ShowingOrQueued());

    Push("BPopup");
    RunFrames(1);
    EXPECT_NE(nullptr, Showing("BPopup"));
}

TEST_F(PopupsManagerTest, APopupClosingWhileAnotherPushRunsDoesNotAnnounceThatAllHaveGone) {
    RegisterPopupTemplate("APopup");
    RegisterPopupTemplate("BPopup");
    MakeManager();
    ShowFirst("APopup");
    // Created after A is showing; earlier, it would have held back A's template too.
    HeldAssets held;
    Push("BPopup", MakeDTO(0, true));
    ASSERT_EQ(1u, held.Held());
    // Nothing shows after this close, yet BPopup is still loading and will follow, so the
    // announcement has to wait until B has closed as well.
    Showing("APopup")->CloseUIElement();
    RunFrames(1);
    EXPECT_EQ(0, Count("all lost"));
    EXPECT_TRUE(ShowingOrQueued());

    held.ReleaseAll();
    RunFrames(1);
    auto b = Showing("BPopup");
    ASSERT_NE(nullptr, b);
    b->CloseUIElement();
    RunFrames(1);
    EXPECT_EQ(1, Count("all lost"));
}

TEST_F(PopupsManagerTest, WithoutThePopupsSettingsTheManagerFailsWithASettingsError) {
    Bus().ClearRequestListener(
        CoreEvents::VIDazedizeAppSettings::Request_GetPopupsSettings,
        RequestHandler(this, "settings", [](const Platform::ArgsPtr&) { return Platform::Value(); }));
    std::vector<int> failures;
    // Added before the manager is made, so a failure raised during its start is not missed.
    Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                           EventListener([&](const Platform::ArgsPtr& a) {
                               failures.push_back(Extensions::GetNextArgAndDispose<int>(a));
                           }));
    RegisterPopupTemplate("APopup");
    MakeManager();
    RunFrames(1);
    // Comparing the whole list also checks that the failure is raised just once.
    EXPECT_EQ(std::vector<int>{543009}, failures);
    EXPECT_FALSE(manager->IsInitialized());
    Push("APopup");
    RunFrames(1);
    // The push does not get as far as asking for a template when the manager has not initialised.
    EXPECT_EQ(0, assets->Loads);
}

// Covers two stages of a push at the moment of disposal: A has asked for its template and B is
// waiting behind it. B's wait must end without a request, and A's late answer must create nothing.
TEST_F(PopupsManagerTest, APushWaitingForItsTurnEndsWithoutShowingWhenTheManagerGoes) {
    RegisterPopupTemplate("APopup");
    RegisterPopupTemplate("BPopup");
    MakeManager();
    HeldAssets held;
    Push("APopup");
    Push("BPopup");
    ASSERT_EQ(1u, held.Held());
    EXPECT_TRUE(manager->Dispose());
    RunFrames(2);
    EXPECT_EQ(1u, held.Held()) << "B never asked for its template";
    held.ReleaseAll();
    RunFrames(1);
    EXPECT_TRUE(manager->InstantiatedElements().empty()) << "a load after the manager went makes nothing";
}

} // namespace

namespace {

// A popup that closes itself while it initialises is never shown or focused, and the queue behind it goes
// on: alone, the next push shows; queued behind a closing popup, the following one comes up.
TEST_F(PopupsManagerTest, APopupThatClosesItselfInItsInitialisationIsNotFocusedAndTheQueueMovesOn) {
    RegisterPopupTemplate("APopup");
    RegisterPopupTemplate("SelfClosingPopup");
    RegisterPopupTemplate("BPopup");
    MakeManager();
    // Builds a fresh DTO per call, so the two pushes of this popup do not share one.
    auto closing = [] {
        auto dto = MakeDTO<TestPopupDTO>();
        dto->CloseOnInitialize = true;
        return dto;
    };

    Push("SelfClosingPopup", closing());
    RunFrames(2);
    EXPECT_EQ(nullptr, Showing("SelfClosingPopup"));
    EXPECT_EQ("", Focused());
    EXPECT_FALSE(ShowingOrQueued());
    EXPECT_EQ(0, Count("gain SelfClosingPopup"));

    ShowFirst("APopup");
    Push("SelfClosingPopup", closing());
    Push("BPopup");
    RunFrames(1);
    ASSERT_EQ(nullptr, Showing("BPopup")) << "both wait behind A";
    Showing("APopup")->CloseUIElement();
    // Gives the self-closing popup time to come and go and BPopup time to load after it.
    RunFrames(3);
    EXPECT_EQ(nullptr, Showing("SelfClosingPopup"));
    ASSERT_NE(nullptr, Showing("BPopup"));
    EXPECT_EQ("BPopup", Focused());
    EXPECT_EQ(0, Count("gain SelfClosingPopup"));
    // Covers the whole test, so it also shows that the first, lone self-closing push left no focus
    // entry.
    EXPECT_EQ(std::vector<std::string>({"APopup", "BPopup"}), Gains());
}

} // namespace
