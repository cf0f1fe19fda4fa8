/*
 * Drives a UI elements manager through bus events and requests, and checks what it shows, caches,
 * queues and reports. A typical test registers templates, makes a manager with chosen options,
 * pushes by name and then runs frames, because a first load completes on a later frame than the
 * push. The options set the rules under test: unique swaps out the showing element, queue holds a
 * push back while something shows, and persistent limits what a pop may do. Focus events and UI
 * state changes are recorded as lines of text, so their order can be compared as well as their
 * content.
 */
#include "Core/Managers/UI/UITestFamily.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/DateTime.h"

#include <gtest/gtest.h>

using namespace UITests;
using VIDazedize::Managers::EventListener;
using VIDazedize::UI::Managers::UIState;
using VIDazedize::UI::Managers::UIStateService;
using VIDazedize::Utils::Extensions;

namespace {

class UIElementsManagerTest : public UIFixture {
protected:
    // Every focus key the family fires, as "gain X" / "lost X" / "all lost", in order.
    std::vector<std::string>& RecordFocus() {
        // The listeners hold a pointer to the fixture's own vector, so the returned reference
        // keeps growing as events fire. Call this once per test and before the first push: a
        // second call would add a second set of listeners and double the entries.
        auto* trace = &_focus;
        Bus().AddEventListener(CoreEvents::UI::Trigger_OnPopupGainFocus,
                               EventListener([trace](const Platform::ArgsPtr& a) {
                                   // Three separate statements fix the order of the reads as name,
                                   // id, class. Inside one concatenation C++ would leave that
                                   // order unspecified, and the values could be taken from the
                                   // wrong positions.
                                   auto name = Extensions::GetNextArg<std::string>(a);
                                   auto id = Extensions::GetNextArg<int>(a);
                                   auto cls = Extensions::GetNextArgAndDispose<std::string>(a);
                                   trace->push_back("gain " + name + " " + std::to_string(id) + " " + cls);
                               }));
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_OnPopupLostFocus, EventListener([trace](const Platform::ArgsPtr& a) {
                trace->push_back("lost " + Extensions::GetNextArgAndDispose<std::string>(a));
            }));
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_AllPopupsHaveLostFocus,
            EventListener([trace](const Platform::ArgsPtr&) { trace->push_back("all lost"); }));
        return _focus;
    }
    std::string LastPushed() {
        return Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup);
    }
    std::string Focused() { return Bus().Request<std::string>("Test.Request_FocusedElement"); }
    // Closes by the id of the DTO, not by element name, so a test that wants to close this way has
    // to keep the DTO it pushed.
    void Close(int id) { Bus().Trigger(CoreEvents::UI::Trigger_ClosePopup, id); }

private:
    std::vector<std::string> _focus;
};

TEST_F(UIElementsManagerTest, APushByQualifiedNameLoadsTheTemplateInitialisesWithTheDTOAndTakesFocus) {
    RegisterTestTemplate("AlphaPopup");
    MakeManager();
    auto& focus = RecordFocus();
    std::vector<std::string> generic;
    Bus().AddEventListener(CoreEvents::UI::Trigger_OnUIElementGainFocus,
                           EventListener([&](const Platform::ArgsPtr& a) {
                               generic.push_back(Extensions::GetNextArgAndDispose<std::string>(a));
                           }));
    auto dto = std::make_shared<TestDTO>();

    // The push uses a qualified name, but the element is known by its last segment from here on:
    // lookups, focus events and the last pushed name all say "AlphaPopup".
    PushPopup("Game.Popups.AlphaPopup", dto);
    EXPECT_EQ(nullptr, Showing("AlphaPopup")) << "the template arrives on a later frame";
    RunFrames(1);

    auto element = Showing("AlphaPopup");
    ASSERT_NE(nullptr, element);
    EXPECT_EQ(1, assets->Loads);
    EXPECT_EQ(dto, element->dto());
    EXPECT_EQ(dto->UniqueID(), element->UniqueID());
    EXPECT_EQ(1, element->InitializeCount);
    EXPECT_TRUE(element->IsInitialised());
    EXPECT_TRUE(element->InFocus());
    EXPECT_EQ(nullptr, element->transform().parent()) << "detached from the hidden parent";
    EXPECT_NE(nullptr, element->transform().Find("Content"));
    EXPECT_EQ(std::vector<std::string>{"AlphaPopup"}, generic);
    // One entry means that the first show fires a gain and no loss. The entry carries the DTO's id
    // and the class name of the element next to the element name.
    ASSERT_EQ(1u, focus.size());
    EXPECT_EQ("gain AlphaPopup " + std::to_string(dto->UniqueID()) + " UITests.TestElement", focus[0]);
    EXPECT_EQ("AlphaPopup", LastPushed());
    EXPECT_EQ("AlphaPopup", Focused());
    EXPECT_EQ(Platform::UI::RenderMode::ScreenSpaceCamera,
              element->GetComponent<Platform::UI::Canvas>()->renderMode());
}

TEST_F(UIElementsManagerTest, APushWithoutADTOGetsAFreshDefaultOne) {
    RegisterTestTemplate("AlphaPopup");
    MakeManager();
    // The count is read before the push, so an id above it proves that the DTO was created by the
    // push itself and not taken from an earlier one.
    const int before = UIElementDTO::CreatedCount();
    PushPopup("AlphaPopup");
    RunFrames(1);
    auto element = Showing("AlphaPopup");
    ASSERT_NE(nullptr, element);
    ASSERT_NE(nullptr, element->dto());
    EXPECT_GT(element->UniqueID(), before);
}

TEST_F(UIElementsManagerTest, PushingTheShowingElementAgainOnlyHandsItTheNewDTO) {
    RegisterTestTemplate("AlphaPopup");
    // Without a queue: the test family's queue would hold the second push back first.
    MakeManager({.unique = true, .persistent = false, .queue = false});
    auto& focus = RecordFocus();
    auto first = std::make_shared<TestDTO>();
    PushPopup("AlphaPopup", first);
    RunFrames(1);
    auto element = Showing("AlphaPopup");
    ASSERT_NE(nullptr, element);

    auto second = std::make_shared<TestDTO>();
    PushPopup("AlphaPopup", second);
    RunFrames(2);

    EXPECT_EQ(1, assets->Loads);
    EXPECT_EQ(1u, manager->InstantiatedElements().size());
    // The second DTO arrives as an update on the live element: there is no new load, no second
    // instance and no change of dto().
    ASSERT_EQ(1u, element->Updated.size());
    EXPECT_EQ(second, element->Updated[0]);
    EXPECT_EQ(first, element->dto()) << "the element decides what to take from the new data";
    EXPECT_EQ(1u, focus.size()) << "focus unchanged";
    // The absorbed push still ends up in Failed although its data was delivered, so an entry there
    // does not mean that nothing reached the element.
    EXPECT_EQ(std::vector<std::string>{"AlphaPopup"}, manager->Failed);
}

TEST_F(UIElementsManagerTest, ARefusedDisplayConditionShowsNothingButRecordsTheName) {
    RegisterTestTemplate("AlphaPopup");
    MakeManager({.unique = true, .persistent = false, .queue = false});
    auto dto = std::make_shared<TestDTO>();
    // The condition is asked before the template is loaded, which is why Loads stays 0 below and
    // not merely the cache empty.
    dto->Condition = std::make_shared<SwitchCondition>(false);
    PushPopup("AlphaPopup", dto);
    RunFrames(2);
    EXPECT_EQ(0, assets->Loads);
    EXPECT_TRUE(manager->InstantiatedElements().empty());
    // A refused push is still recorded as the last pushed one. A push whose template cannot be
    // loaded is not, as the test with the missing template shows.
    EXPECT_EQ("AlphaPopup", LastPushed());
    EXPECT_EQ(std::vector<std::string>{"AlphaPopup"}, manager->Failed);
}

TEST_F(UIElementsManagerTest, AMissingTemplateLogsAndLeavesTheLastPushedElement) {
    RegisterTestTemplate("AlphaPopup");
    MakeManager();
    PushPopup("AlphaPopup");
    RunFrames(1);
    auto alpha = Showing("AlphaPopup");
    ASSERT_NE(nullptr, alpha);
    // This manager has a queue. With Alpha still showing, the next push would wait there and its
    // load would not be tried, so Alpha has to go first.
    alpha->CloseUIElement();
    RunFrames(1);

    PushPopup("MissingPopup");
    RunFrames(2);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "MissingPopup was not loaded properly. Exception:"));
    EXPECT_EQ(nullptr, Showing("MissingPopup"));
    EXPECT_EQ("AlphaPopup", LastPushed());
}

TEST_F(UIElementsManagerTest, ATemplateWithoutTheElementComponentIsRefused) {
    // The template loads and has a canvas, but no element component. The manager reports it with
    // the same error as a failed load and keeps no instance in its cache.
    Platform::Templates::Register("BarePopup", [](const std::shared_ptr<Platform::SceneObject>& root) {
        root->AddComponent<Platform::UI::Canvas>();
    });
    MakeManager();
    PushPopup("BarePopup");
    RunFrames(2);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "BarePopup was not loaded properly"));
    EXPECT_TRUE(manager->InstantiatedElements().empty());
}

TEST_F(UIElementsManagerTest, AKeptElementIsReusedWithoutALoadAndCleanedUpWhenInactive) {
    RegisterTestTemplate("KeptPopup", /*autoDestroy=*/false);
    MakeManager();
    auto first = std::make_shared<TestDTO>();
    PushPopup("KeptPopup", first);
    RunFrames(1);
    auto element = Showing("KeptPopup");
    ASSERT_NE(nullptr, element);

    // With autoDestroy off, closing disposes and deactivates the element but leaves its object in
    // the cache, ready for the next push of that name.
    Close(first->UniqueID());
    RunFrames(1);
    EXPECT_FALSE(element->IsOn());
    EXPECT_FALSE(element->IsDestroyed());
    EXPECT_EQ(1, element->DisposeCount);

    auto second = std::make_shared<TestDTO>();
    PushPopup("KeptPopup", second);
    EXPECT_TRUE(element->IsOn()) << "a cached instance shows within the push";
    EXPECT_EQ(1, assets->Loads);
    EXPECT_EQ(second, element->dto());
    // Reuse runs the initialisation again with the new DTO, so the count goes from 1 to 2 while
    // Loads stays at 1. State set up in an earlier show has to survive or be reset on that path.
    EXPECT_EQ(2, element->InitializeCount);

    Close(second->UniqueID());
    // The returned task is already complete while the inactive element still exists, so its
    // completion does not signal the destruction. The element is alive after two more frames and
    // gone after four.
    auto cleanup = Bus().Request<Platform::Task<>>(CoreEvents::UI::Request_DestroyInactivePopups);
    EXPECT_TRUE(cleanup.IsCompleted());
    RunFrames(2);
    EXPECT_FALSE(element->IsDestroyed()) << "three frames first";
    RunFrames(2);
    EXPECT_TRUE(element->IsDestroyed());
    EXPECT_TRUE(manager->InstantiatedElements().empty());
}

TEST_F(UIElementsManagerTest, ANewPushInAUniqueManagerPopsTheShowingElementBeforeTheNewOneTakesFocus) {
    RegisterTestTemplate("AlphaPopup");
    RegisterTestTemplate("BetaPopup");
    // Without a queue, so the second push is not held back.
    MakeManager({.unique = true, .persistent = false, .queue = false});
    auto& focus = RecordFocus();
    PushPopup("AlphaPopup");
    RunFrames(1);
    auto alpha = Showing("AlphaPopup");
    ASSERT_NE(nullptr, alpha);
    auto beta = std::make_shared<TestDTO>();
    PushPopup("BetaPopup", beta);
    RunFrames(2);

    ASSERT_EQ(4u, focus.size());
    // rfind with position 0 is a starts-with test: it gives 0 on a match and npos otherwise. The
    // gain entries also carry an id and a class name, which this test leaves unchecked.
    EXPECT_EQ(0u, focus[0].rfind("gain AlphaPopup", 0));
    EXPECT_EQ("lost AlphaPopup", focus[1]);
    EXPECT_EQ("all lost", focus[2]) << "a manager without a queue reports each loss";
    EXPECT_EQ(0u, focus[3].rfind("gain BetaPopup", 0));
    EXPECT_TRUE(alpha->IsDestroyed());
    EXPECT_EQ("BetaPopup", Focused());
    EXPECT_EQ(beta, manager->LastPushed()->dto());
}

TEST_F(UIElementsManagerTest, AShowStartsTheInAnimationAndAPopWaitsForTheOutOneBeforeDeactivating) {
    DatesFollowTheLoop();
    // The In animation takes 0.3 s and the Out animation 0.5 s. After the show, 0.4 s is enough
    // for In to end. After the close, the checks fall at 0.2 s and 0.45 s, where the element is
    // still on, and at 0.55 s, where it is off.
    RegisterAnimatedTemplate("AlphaPopup", 0.3f, 0.5f);
    MakeManager();
    PushPopup("AlphaPopup");
    RunFrames(1);
    auto element = Showing("AlphaPopup");
    ASSERT_NE(nullptr, element);
    auto animations = element->GetComponent<VIDazedize::UI::Utils::UIElementAnimations>();
    EXPECT_TRUE(animations->IsAnimationPlaying()) << "In started, not awaited";
    AdvanceSeconds(0.4);
    EXPECT_FALSE(animations->IsAnimationPlaying());

    element->CloseUIElement();
    AdvanceSeconds(0.2);
    EXPECT_TRUE(element->IsOn()) << "still playing Out";
    // A second pop meanwhile waits for the rest and leaves the deactivation to the first.
    auto second = manager->Pop(element, false);
    AdvanceSeconds(0.25);
    EXPECT_TRUE(element->IsOn());
    EXPECT_EQ(0, element->DisposeCount);
    AdvanceSeconds(0.1);
    EXPECT_FALSE(element->IsOn());
    RunFrames(2);
    // Both pops finish, yet the element is disposed once. The second pop is started while Out is
    // running, so it would show up here as a second disposal if it did the deactivation too.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(1, element->DisposeCount);
}

TEST_F(UIElementsManagerTest, CloseByIdClosesTheFocusedElementOrDropsAQueuedPush) {
    RegisterTestTemplate("AlphaPopup");
    RegisterTestTemplate("BetaPopup");
    MakeManager();
    auto& focus = RecordFocus();
    auto alpha = std::make_shared<TestDTO>();
    auto beta = std::make_shared<TestDTO>();
    PushPopup("AlphaPopup", alpha);
    RunFrames(1);
    PushPopup("BetaPopup", beta);
    // Alpha is showing, so Beta waits in the queue. That gives one id on screen and one in the
    // queue, the two places where a close by id can find its target.
    ASSERT_EQ(1u, manager->UIQueueService()->QueuedUIElements().size());

    // An id that belongs to neither the showing element nor the queued push leaves both as they
    // are.
    Close(12345);
    EXPECT_NE(nullptr, Showing("AlphaPopup"));
    EXPECT_EQ(1u, manager->UIQueueService()->QueuedUIElements().size());

    Close(beta->UniqueID());
    EXPECT_TRUE(manager->UIQueueService()->IsQueueEmpty());

    // Fetched before the close, because Showing finds nothing under this name afterwards and the
    // disposal count still has to be read.
    auto element = Showing("AlphaPopup");
    Close(alpha->UniqueID());
    Close(alpha->UniqueID());
    RunFrames(2);
    EXPECT_EQ(nullptr, Showing("AlphaPopup"));
    EXPECT_EQ(1, element->DisposeCount) << "closed once";
    EXPECT_EQ("all lost", focus.back());
    // Comparing Loads - 1 with 0 asks for exactly one load, which is Alpha's.
    EXPECT_EQ(0, assets->Loads - 1) << "the dropped push never loaded";
}

TEST_F(UIElementsManagerTest, TheQueueServesTheLosingElementsContextFirstAndSkipsRefusedItems) {
    for (auto name : {"APopup", "BPopup", "CPopup", "DPopup"}) {
        RegisterTestTemplate(name);
    }
    MakeManager();
    auto& focus = RecordFocus();
    auto a = std::make_shared<TestDTO>();
    a->ContextId = "RateUsContext";
    auto b = std::make_shared<TestDTO>();
    auto c = std::make_shared<TestDTO>();
    c->ContextId = "RateUsContext";
    auto d = std::make_shared<TestDTO>();
    // D is allowed at the time of its push and so enters the queue. The switch is turned off later
    // to show that the condition is asked again when the item's turn comes.
    d->Condition = std::make_shared<SwitchCondition>(true);
    PushPopup("APopup", a);
    RunFrames(1);
    PushPopup("DPopup", d);
    PushPopup("BPopup", b);
    PushPopup("CPopup", c);
    ASSERT_EQ(3u, manager->UIQueueService()->QueuedUIElements().size());

    // The queue holds D, B, C in push order. A closes with the context "RateUsContext", which C
    // shares, so C overtakes the two before it and the queue goes from 3 items to 2.
    Showing("APopup")->CloseUIElement();
    RunFrames(2);
    EXPECT_NE(nullptr, Showing("CPopup")) << "same context as the popup that went";
    EXPECT_EQ(2u, manager->UIQueueService()->QueuedUIElements().size());

    d->Condition->Allowed = false;
    // No queued item shares C's context now, so push order applies: D is first, is refused and
    // dropped, and B follows without a further close. The queue goes from 2 items to 0.
    Showing("CPopup")->CloseUIElement();
    RunFrames(2);
    EXPECT_NE(nullptr, Showing("BPopup")) << "D is refused now and dropped; B comes next at once";
    EXPECT_TRUE(manager->UIQueueService()->IsQueueEmpty());
    // No "all lost" while one popup hands over to the next.
    int allLost = 0;
    for (const auto& line : focus) {
        allLost += line == "all lost" ? 1 : 0;
    }
    EXPECT_EQ(0, allLost);

    // The queue is empty, so nothing can take over from B and the loss of focus is reported as
    // "all lost" this time.
    Showing("BPopup")->CloseUIElement();
    RunFrames(1);
    EXPECT_EQ("all lost", focus.back());
}

TEST_F(UIElementsManagerTest, AQueuedPushOfTheSameNameWaitsAFrameForTheOldInstance) {
    RegisterTestTemplate("KeptPopup", /*autoDestroy=*/false);
    MakeManager();
    auto first = std::make_shared<TestDTO>();
    auto second = std::make_shared<TestDTO>();
    PushPopup("KeptPopup", first);
    RunFrames(1);
    auto element = Showing("KeptPopup");
    // A push of the showing name in a unique manager is absorbed, so queue it directly.
    auto args = Platform::Args::Of(second);
    // CanPush is more than a query. Here it answers false and also puts the push with its
    // arguments in the queue, which is how the second DTO reaches the element below.
    EXPECT_FALSE(manager->UIQueueService()->CanPush("KeptPopup", args));

    // The close turns the element off within the call. The queued push needs the same cached
    // instance, so it is shown again a frame later with the second DTO instead of at once.
    element->CloseUIElement();
    EXPECT_FALSE(element->IsOn());
    RunFrames(1);
    EXPECT_TRUE(element->IsOn()) << "the same instance, re-used a frame later";
    EXPECT_EQ(second, element->dto());
    EXPECT_EQ(1, assets->Loads);
}

TEST_F(UIElementsManagerTest, DeactivatingOrDestroyingAnElementUpdatesFocusAndTheCache) {
    RegisterTestTemplate("AlphaPopup");
    MakeManager();
    auto& focus = RecordFocus();
    PushPopup("AlphaPopup");
    RunFrames(1);
    auto element = Showing("AlphaPopup");
    ASSERT_NE(nullptr, element);

    // The first deactivation loses the focus. Activating the object again does not bring the focus
    // back, so the second deactivation has nothing to lose and adds no entry.
    element->gameObject().SetActive(false);
    element->gameObject().SetActive(true);
    element->gameObject().SetActive(false);
    EXPECT_FALSE(element->InFocus());
    // focus[0] is compared with itself because its text contains a generated id. What this checks
    // is the two entries after it and that there are no more than three.
    EXPECT_EQ((std::vector<std::string>{focus[0], "lost AlphaPopup", "all lost"}), focus) << "lost once";
    EXPECT_EQ("", Focused());

    // Destroying the object without going through the manager must still clear its cache entry;
    // otherwise the cache would keep a dead element.
    Platform::Destroy(element->gameObjectPtr());
    RunFrames(1);
    EXPECT_TRUE(manager->InstantiatedElements().empty());
}

TEST_F(UIElementsManagerTest, AnElementWhoseInitialisationThrowsIsClosedAndTheNextPushShows) {
    RegisterTestTemplate("AlphaPopup");
    RegisterTestTemplate("BetaPopup");
    MakeManager();
    auto broken = std::make_shared<TestDTO>();
    // The template loads normally and the failure comes afterwards, in the element's own
    // initialisation. That is why the name is still recorded as last pushed, unlike after a failed
    // load.
    broken->ThrowOnInitialize = true;
    PushPopup("AlphaPopup", broken);
    RunFrames(2);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "UiElementsManager Finish exception:"));
    EXPECT_EQ("AlphaPopup", LastPushed());
    EXPECT_EQ(nullptr, Showing("AlphaPopup"));

    // The manager has a queue, so a broken element that still counted as showing would hold Beta
    // back. Beta appearing proves that the place was given up.
    PushPopup("BetaPopup");
    RunFrames(2);
    EXPECT_NE(nullptr, Showing("BetaPopup"));
}

TEST_F(UIElementsManagerTest, PushesBeforeInitialisationOrWithoutANameAreDropped) {
    RegisterTestTemplate("AlphaPopup");
    assets = std::make_unique<FakeAssets>();
    // Built by hand instead of through MakeManager, to leave a gap between construction and
    // StartInitializing in which a push can be sent.
    manager = std::make_shared<TestManager>(FamilyOptions{});
    PushPopup("AlphaPopup");
    RunFrames(2);
    EXPECT_EQ(0, assets->Loads) << "no listener before the manager is live";

    manager->StartInitializing();
    // The first argument should be a name, and an int is logged as an error without starting a
    // load. Loads is still 0 afterwards, so the earlier push was not replayed when the manager
    // came to life either.
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, 7);
    RunFrames(1);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Expected type is not valid"));
    EXPECT_EQ(0, assets->Loads);
}

TEST_F(UIElementsManagerTest, LastEnabledTimeComesFromTheUIStatus) {
    RegisterTestTemplate("AlphaPopup");
    MakeManager();
    // This clock stands still unless advanced, so the recorded date can be compared for equality.
    // MinValue is the answer for an element that has not been enabled yet.
    auto clock = std::make_shared<Platform::FixedClockSource>(Platform::DateTime(2026, 5, 1, 10, 0, 0));
    Platform::ClockSource::SetCurrent(clock);
    EXPECT_EQ(Platform::DateTime::MinValue,
              Bus().Request<Platform::DateTime>("Test.Request_LastEnabledTime", std::string("AlphaPopup")));
    PushPopup("AlphaPopup");
    RunFrames(1);
    EXPECT_EQ(clock->UtcNow(),
              Bus().Request<Platform::DateTime>("Test.Request_LastEnabledTime", std::string("AlphaPopup")));
}

// Each analytics report of the UI state, as "name Property=value ...".
void RecordUIStateReports(std::vector<std::string>& reports) {
    // The listener keeps a reference to the caller's vector, so the vector has to outlive any
    // event that can still reach the listener.
    VIDazedize::Managers::EventManager::Instance().AddEventListener(
        CoreEvents::Analytics::Trigger_AnalyticEvent, EventListener([&reports](const Platform::ArgsPtr& a) {
            auto name = Extensions::GetNextArg<std::string>(a);
            auto props =
                Extensions::GetNextArgAndDispose<VIDazedize::Managers::Analytics::PropertyLogList>(a);
            // Both arguments are read before this filter, so the disposing read also takes place
            // for events that are left out.
            if (name != VIDazedize::Events::CoreAnalyticEvents::General::ScreensUpdates) {
                return;
            }
            std::string line = name;
            for (const auto& p : props) {
                std::string value;
                p.PropertyValue.TryGet(value);
                line += " " + p.PropertyName + "=" + value;
            }
            reports.push_back(line);
        }));
}

TEST_F(UIElementsManagerTest, TheFirstManagerReportsEachUIStateChangeToAnalytics) {
    RegisterTestTemplate("AlphaPopup");
    RegisterTestTemplate("BetaPopup");
    MakeManager({.unique = true, .persistent = false, .queue = false});
    std::vector<std::string> reports;
    RecordUIStateReports(reports);
    PushPopup("AlphaPopup");
    RunFrames(1);
    // Alpha loses the focus before Beta gains it, yet there is no report with an empty current
    // screen: the status service publishes nothing while no element is in focus. Two pushes
    // therefore give two reports.
    PushPopup("BetaPopup");
    RunFrames(2);
    EXPECT_EQ((std::vector<std::string>{
                  "AnalyticsEvent.General.ScreensUpdates Last Screen= Current Screen=AlphaPopup",
                  "AnalyticsEvent.General.ScreensUpdates Last Screen=AlphaPopup Current Screen=BetaPopup"}),
              reports);
}

// A restart disposes the managers and empties the bus; the status service lives on. The managers made
// afterwards report again, once per change however many of them there are.
TEST_F(UIElementsManagerTest, UIStateChangesAreReportedOnceAfterARestart) {
    RegisterTestTemplate("AlphaPopup");
    RegisterTestTemplate("BetaPopup");
    MakeManager({.unique = true, .persistent = false, .queue = false});
    PushPopup("AlphaPopup");
    RunFrames(1);
    ASSERT_NE(nullptr, Showing("AlphaPopup"));

    EXPECT_TRUE(manager->Dispose());
    manager.reset();
    assets.reset();
    Bus().Dispose();
    RunFrames(1);
    std::vector<std::string> reports;
    // Recording starts after the bus was emptied, since a listener added earlier would be gone,
    // and before the new managers are made, so nothing they report is missed.
    RecordUIStateReports(reports);
    // A second manager exists beside the one made below. If both passed the change on, the single
    // expected line would appear twice.
    auto other =
        std::make_shared<TestManager>(FamilyOptions{.unique = false, .persistent = false, .queue = false});
    MakeManager({.unique = true, .persistent = false, .queue = false});
    PushPopup("BetaPopup");
    RunFrames(2);
    // The last screen is the popup shown before the restart, by a manager that no longer exists,
    // because the state is not held by the manager.
    EXPECT_EQ((std::vector<std::string>{
                  "AnalyticsEvent.General.ScreensUpdates Last Screen=AlphaPopup Current Screen=BetaPopup"}),
              reports);
    // The fixture does not know this manager, so the test disposes it itself.
    other->Dispose();
}

TEST_F(UIElementsManagerTest, DisposeDestroysTheCacheAndStopsLoadsInFlight) {
    RegisterTestTemplate("AlphaPopup");
    RegisterTestTemplate("BetaPopup");
    // Not unique, so pushing Beta does not pop Alpha. Alpha's destruction below can then be put
    // down to Dispose alone.
    MakeManager({.unique = false, .persistent = false, .queue = false});
    PushPopup("AlphaPopup");
    RunFrames(1);
    auto alpha = Showing("AlphaPopup");
    PushPopup("BetaPopup");
    // No frame has run since Beta was pushed, so its load is still pending here. The frames after
    // this give it the chance to arrive, and it must not show.
    EXPECT_TRUE(manager->Dispose());
    RunFrames(2);
    EXPECT_TRUE(alpha->IsDestroyed());
    EXPECT_EQ(nullptr, Showing("BetaPopup"));
    // Dispose clears the recorded gain dates too: Alpha reads as MinValue, like a name that has
    // had no focus.
    EXPECT_EQ(Platform::DateTime::MinValue,
              UIStateService::UIStatus->GetUIElementLastGainedFocusDate("AlphaPopup"));
    manager.reset();
}

} // namespace

namespace {

class UIElementsManagerFamilyRulesTest : public UIFixture {};

TEST_F(UIElementsManagerFamilyRulesTest, AManagerThatIsNotUniqueShowsASecondCopyOfAShowingElement) {
    RegisterTestTemplate("AlphaPopup");
    MakeManager({.unique = false, .persistent = false, .queue = false});
    PushPopup("AlphaPopup");
    RunFrames(1);
    PushPopup("AlphaPopup");
    RunFrames(1);
    // The same name now has two instances, both active. In a unique manager the second push would
    // have been absorbed as an update of the first.
    ASSERT_EQ(2u, manager->InstantiatedElements().size());
    EXPECT_TRUE(manager->InstantiatedElements()[0]->IsOn());
    EXPECT_TRUE(manager->InstantiatedElements()[1]->IsOn());
    EXPECT_EQ(2, manager->ActiveElementsCount());
}

TEST_F(UIElementsManagerFamilyRulesTest, PopDoesNothingWithoutAnElementOrInAPersistentManagerWithNoneActive) {
    RegisterTestTemplate("AlphaPopup");
    MakeManager({.unique = true, .persistent = true, .queue = false});
    PushPopup("AlphaPopup");
    RunFrames(1);
    auto element = manager->InstantiatedElements().at(0);
    auto none = manager->Pop(nullptr, true);
    EXPECT_TRUE(none.IsCompletedSuccessfully());

    // Deactivating the object directly takes the active count to 0 while the element stays in the
    // cache, which is the state in which a persistent manager ignores a pop.
    element->gameObject().SetActive(false);
    ASSERT_EQ(0, manager->ActiveElementsCount());
    // With none of its elements active, the persistent manager leaves the element alone.
    auto popped = manager->Pop(element, true);
    EXPECT_TRUE(popped.IsCompletedSuccessfully());
    EXPECT_FALSE(element->IsDestroyed()) << "a manager that is not persistent would destroy it";
    element->gameObject().SetActive(true);
    // The object is active again, so the count is no longer 0. With true as the second argument
    // this pop completes within the call, and the element is off and destroyed without a frame
    // being run.
    auto real = manager->Pop(element, true);
    EXPECT_TRUE(real.IsCompletedSuccessfully());
    EXPECT_FALSE(element->IsOn());
    EXPECT_TRUE(element->IsDestroyed()) << "with one active, the pop goes through";
}

} // namespace
