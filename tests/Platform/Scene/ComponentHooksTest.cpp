/*
 * Pins down when and in what order a scene calls component hooks, also when a hook disables,
 * destroys, creates or throws. Recorder components added through Record log entries such as
 * "A.Awake" and can run a callback inside the hook. Take returns the log and empties it, so an
 * expectation covers only the steps since the previous Take. Frame runs the Start, Update,
 * FixedUpdate and LateUpdate phases and then the queued destruction; tests that must look between
 * phases call the scene's phase methods directly.
 */
#include "SceneTestSupport.h"

#include "Platform/Runtime/Exceptions.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace Platform;
using namespace SceneTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ComponentHooksTest : public SceneFixture {};

// ---- creation and activation ----

TEST_F(ComponentHooksTest, AddComponentOnActiveObjectRunsAwakeThenOnEnableBeforeReturning) {
    auto object = SceneObject::Create("A");
    bool enabledSeenOnReturn = false;
    auto a = Record(object, "A");
    // Sampled before any phase has run, so activation has to happen inside the call that adds the
    // component.
    enabledSeenOnReturn = a->isActiveAndEnabled();
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
    EXPECT_TRUE(enabledSeenOnReturn);
}

TEST_F(ComponentHooksTest, InactiveObjectDefersAwakeUntilFirstActivationAndAwakeRunsOnce) {
    auto object = SceneObject::Create("A");
    object->SetActive(false);
    Record(object, "A");
    EXPECT_THAT(Take(), IsEmpty());

    // Only the first activation brings Awake; the second one brings OnEnable alone.
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"));
}

TEST_F(ComponentHooksTest, DisabledComponentAwakesWithItsObjectButIsEnabledOnlyWhenSet) {
    auto object = SceneObject::Create("A");
    object->SetActive(false);
    auto a = Record(object, "A");
    a->SetEnabled(false);
    // Awake depends on the object being active, not on the component's enabled flag, so a disabled
    // component still awakes here.
    object->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A.Awake"));

    a->SetEnabled(true);
    // Setting the value it already has is no change and must not run OnEnable again.
    a->SetEnabled(true);
    a->SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.OnDisable"));
}

TEST_F(ComponentHooksTest, ActivationWalksTheHierarchyParentsFirstAndSkipsInactiveBranches) {
    auto root = SceneObject::Create("Root");
    root->SetActive(false);
    auto child = SceneObject::Create("Child", &root->transform());
    auto grandchild = SceneObject::Create("Grandchild", &child->transform());
    auto sleeper = SceneObject::Create("Sleeper", &root->transform());
    sleeper->SetActive(false);
    Record(root, "R1");
    Record(root, "R2");
    Record(child, "C");
    Record(grandchild, "G");
    Record(sleeper, "S");

    root->SetActive(true);
    // Each component gets Awake and OnEnable as a pair before the next one is touched, so R2 has
    // not yet awoken when R1.OnEnable runs. All components of a parent come before those of its
    // children.
    EXPECT_THAT(Take(), ElementsAre("R1.Awake", "R1.OnEnable", "R2.Awake", "R2.OnEnable", "C.Awake",
                                    "C.OnEnable", "G.Awake", "G.OnEnable"));
    EXPECT_FALSE(sleeper->activeInHierarchy());

    root->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("R1.OnDisable", "R2.OnDisable", "C.OnDisable", "G.OnDisable"));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // The object's own flag is untouched by its parent; only the state derived from the hierarchy
    // turns false.
    EXPECT_TRUE(grandchild->activeSelf());
}

TEST_F(ComponentHooksTest, SetParentRunsTheHooksTheNewParentDictates) {
    auto shown = SceneObject::Create("Shown");
    auto hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    auto dormant = SceneObject::Create("Dormant", &hidden->transform());
    Record(dormant, "D");
    auto moving = SceneObject::Create("Moving");
    Record(moving, "M");
    Take();

    // Moving goes from an active to an inactive parent, so it is disabled. Dormant then becomes
    // active for the first time and gets Awake as well, while Moving, which awoke at creation,
    // gets only OnEnable on its way back.
    moving->transform().SetParent(&hidden->transform());
    dormant->transform().SetParent(&shown->transform());
    moving->transform().SetParent(&shown->transform());
    EXPECT_THAT(Take(), ElementsAre("M.OnDisable", "D.Awake", "D.OnEnable", "M.OnEnable"));
}

TEST_F(ComponentHooksTest, IsActiveAndEnabledIsTrueFromOnEnableUntilOnDisable) {
    auto object = SceneObject::Create("A");
    // Samples the flag inside each hook. It is already true when OnEnable runs and already false
    // when OnDisable runs, so neither hook sees the state it is leaving.
    Record(object, "A", [this](Recorder& self, std::string_view hook) {
        notes.push_back(std::string(hook) + "=" + (self.isActiveAndEnabled() ? "1" : "0"));
    });
    Frame();
    object->SetActive(false);
    EXPECT_THAT(notes, ElementsAre("Awake=0", "OnEnable=1", "Start=1", "Update=1", "FixedUpdate=1",
                                   "LateUpdate=1", "OnDisable=0"));
}

// ---- frame phases ----

TEST_F(ComponentHooksTest, StartRunsOnceBeforeTheFirstUpdateAndPhasesFollowCreationOrder) {
    auto first = SceneObject::Create("First");
    auto second = SceneObject::Create("Second");
    // Recorded in the opposite order to the objects' creation: the phases follow the order in
    // which components were added, so B leads throughout.
    Record(second, "B");
    Record(first, "A");
    Take();

    scene.RunStartPhase();
    scene.RunUpdatePhase();
    scene.RunFixedUpdatePhase();
    scene.RunFixedUpdatePhase();
    scene.RunLateUpdatePhase();
    EXPECT_THAT(Take(),
                ElementsAre("B.Start", "A.Start", "B.Update", "A.Update", "B.FixedUpdate", "A.FixedUpdate",
                            "B.FixedUpdate", "A.FixedUpdate", "B.LateUpdate", "A.LateUpdate"));

    // In a later frame nobody is waiting to start, so this phase logs nothing.
    scene.RunStartPhase();
    scene.RunUpdatePhase();
    EXPECT_THAT(Take(), ElementsAre("B.Update", "A.Update"));
}

TEST_F(ComponentHooksTest, ComponentAddedDuringUpdateStartsInTheNextFramesStartPhase) {
    auto object = SceneObject::Create("A");
    std::shared_ptr<Recorder> late;
    Record(object, "A", [&](Recorder&, std::string_view hook) {
        // Update runs in both frames, so without the check on late the second frame would add
        // another component.
        if (hook == "Update" && !late) {
            late = Record(SceneObject::Create("L"), "L");
        }
    });
    Frame();
    // L awakes at once inside A.Update, but it receives no frame hook until it has started. That
    // is why this frame's remaining phases skip it too.
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "L.Awake", "L.OnEnable",
                                    "A.FixedUpdate", "A.LateUpdate"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("L.Start", "A.Update", "L.Update", "A.FixedUpdate", "L.FixedUpdate",
                                    "A.LateUpdate", "L.LateUpdate"));
}

TEST_F(ComponentHooksTest, ComponentAddedDuringStartPhaseStartsAndUpdatesInThatFrame) {
    auto object = SceneObject::Create("A");
    Record(object, "A", [&](Recorder&, std::string_view hook) {
        if (hook == "Start") {
            // Adds to the set that the start phase is walking, and the walk must still reach the
            // newcomer before it ends. S therefore has its Start behind it when the update phase
            // comes.
            Record(SceneObject::Create("S"), "S");
        }
    });
    Take();
    scene.RunStartPhase();
    scene.RunUpdatePhase();
    EXPECT_THAT(Take(), ElementsAre("A.Start", "S.Awake", "S.OnEnable", "S.Start", "A.Update", "S.Update"));
}

TEST_F(ComponentHooksTest, ComponentDisabledBeforeItsFirstFrameStartsOnlyOnceEnabledAndAStartPhaseRuns) {
    auto object = SceneObject::Create("A");
    auto a = Record(object, "A");
    a->SetEnabled(false);
    Take();
    Frame();
    EXPECT_THAT(Take(), IsEmpty());

    scene.RunStartPhase();
    scene.RunUpdatePhase();
    // Enabled after this frame's start phase, so OnEnable runs at once but LateUpdate is withheld:
    // no frame hook may precede Start.
    a->SetEnabled(true);
    scene.RunLateUpdatePhase();
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.FixedUpdate", "A.LateUpdate"));
}

TEST_F(ComponentHooksTest, InactiveOrDisabledComponentsGetNoFrameHooks) {
    auto object = SceneObject::Create("A");
    auto a = Record(object, "A");
    auto b = Record(SceneObject::Create("B"), "B");
    Frame();
    Take();

    object->SetActive(false);
    b->SetEnabled(false);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "B.OnDisable"));
    // A started in the first frame, so it resumes with Update and no second Start. B stays
    // disabled and silent.
    object->SetActive(true);
    scene.RunStartPhase();
    scene.RunUpdatePhase();
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Update"));
}

TEST_F(ComponentHooksTest, ComponentDestroyedBeforeItsStartNeverStarts) {
    auto object = SceneObject::Create("A");
    auto a = Record(object, "A");
    // Destroy only queues the teardown, yet the component counts as destroyed from here on. Frame
    // skips its Start and runs OnDisable and OnDestroy at the end.
    Destroy(a);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(ComponentHooksTest, ComponentDestroyedMidPhaseIsSkippedFromThenOnAndTornDownAtTheEnd) {
    // Declared first so that K's callback can capture it by reference. V is added after K and
    // before W, so it is destroyed just before the update walk would reach it.
    std::shared_ptr<Recorder> victim;
    Record(SceneObject::Create("K"), "K", [&](Recorder&, std::string_view hook) {
        if (hook == "Update") {
            Destroy(victim);
        }
    });
    victim = Record(SceneObject::Create("V"), "V");
    Record(SceneObject::Create("W"), "W");
    scene.RunStartPhase();
    Take();

    scene.RunUpdatePhase();
    scene.RunLateUpdatePhase();
    EXPECT_THAT(Take(), ElementsAre("K.Update", "W.Update", "K.LateUpdate", "W.LateUpdate"));
    scene.ProcessDestroyQueue();
    EXPECT_THAT(Take(), ElementsAre("V.OnDisable", "V.OnDestroy"));
}

TEST_F(ComponentHooksTest, DestroyImmediateMidPhaseTearsDownAtOnceAndTheRestOfThePhaseGoesOn) {
    std::shared_ptr<SceneObject> victim = SceneObject::Create("V");
    Record(SceneObject::Create("K"), "K", [&](Recorder&, std::string_view hook) {
        if (hook == "Update" && victim) {
            DestroyImmediate(victim);
            // Drops the test's own reference to the object, so that the expiry check below shows
            // that nothing else keeps the recorder alive, the running phase included.
            victim.reset();
        }
    });
    std::weak_ptr<Recorder> v = Record(victim, "V");
    Record(SceneObject::Create("W"), "W");
    scene.RunStartPhase();
    Take();

    scene.RunUpdatePhase();
    EXPECT_THAT(Take(), ElementsAre("K.Update", "V.OnDisable", "V.OnDestroy", "W.Update"));
    EXPECT_TRUE(v.expired());
}

TEST_F(ComponentHooksTest, DestructionRunsOnDisableForTheWholeTreeThenOnDestroyOnlyForAwokenComponents) {
    auto root = SceneObject::Create("Root");
    auto child = SceneObject::Create("Child", &root->transform());
    auto hidden = SceneObject::Create("Hidden", &root->transform());
    hidden->SetActive(false);
    Record(root, "R");
    Record(child, "C1");
    Record(child, "C2")->SetEnabled(false);
    Record(hidden, "H");
    Take();

    Destroy(root);
    // A second request for the same object must not lead to a second teardown.
    Destroy(root);
    EXPECT_THAT(Take(), IsEmpty());
    scene.ProcessDestroyQueue();
    // Teardown makes two passes over the tree: every OnDisable comes before the first OnDestroy.
    // C2 was disabled but had awoken, so it gets only OnDestroy; H never awoke and gets neither.
    EXPECT_THAT(Take(),
                ElementsAre("R.OnDisable", "C1.OnDisable", "R.OnDestroy", "C1.OnDestroy", "C2.OnDestroy"));
    scene.ProcessDestroyQueue();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ComponentHooksTest, DestroyedObjectIsFrozenUntilItsTeardown) {
    auto object = SceneObject::Create("A");
    auto a = Record(object, "A");
    Frame();
    Take();

    Destroy(object);
    // These calls have no effect after Destroy. OnDisable comes once, from the teardown, and not
    // from either of them.
    object->SetActive(false);
    a->SetEnabled(false);
    scene.RunStartPhase();
    scene.RunUpdatePhase();
    EXPECT_THAT(Take(), IsEmpty());
    scene.ProcessDestroyQueue();
    EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnDestroy"));
}

// ---- hooks that change things under the walk ----

TEST_F(ComponentHooksTest, SetEnabledFalseInAwakeSkipsOnEnableAndStart) {
    auto object = SceneObject::Create("A");
    auto a = Record(object, "A", [](Recorder& self, std::string_view hook) {
        if (hook == "Awake") {
            // The enabled flag has to be read after Awake returns, or OnEnable would still follow.
            self.SetEnabled(false);
        }
    });
    Frame();
    EXPECT_THAT(Take(), ElementsAre("A.Awake"));
    a->action = nullptr;
    // Start was put off, not lost: it runs in the first start phase after the component is
    // enabled.
    a->SetEnabled(true);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.FixedUpdate", "A.LateUpdate"));
}

TEST_F(ComponentHooksTest, SetActiveFalseInOnEnableStopsTheActivationThatIsUnderWay) {
    auto root = SceneObject::Create("Root");
    root->SetActive(false);
    auto child = SceneObject::Create("Child", &root->transform());
    Record(root, "A", [](Recorder& self, std::string_view hook) {
        if (hook == "OnEnable") {
            // Runs while the outer SetActive(true) is still walking the tree. A is already enabled
            // and gets its OnDisable from this inner call. The outer walk must then notice the
            // change and stop, so B and C never awake.
            self.gameObject().SetActive(false);
        }
    });
    Record(root, "B");
    Record(child, "C");

    root->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable"));
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ComponentHooksTest, DuplicateThatDestroysItselfInAwakeIsReturnedDestroyedWithoutOnEnable) {
    auto object = SceneObject::Create("Manager");
    auto keep = Record(object, "First");
    auto duplicate = Record(object, "Second", [](Recorder& self, std::string_view hook) {
        if (hook == "Awake") {
            DestroyImmediate(self);
        }
    });
    // The add still returns a usable pointer, so a caller has to ask IsDestroyed. Second was never
    // enabled and gets no OnDisable, but its Awake had run, so OnDestroy follows.
    ASSERT_NE(duplicate, nullptr);
    EXPECT_TRUE(duplicate->IsDestroyed());
    EXPECT_THAT(Take(), ElementsAre("First.Awake", "First.OnEnable", "Second.Awake", "Second.OnDestroy"));
    // The destroyed component has already left its object's list.
    EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("First.Start", "First.Update", "First.FixedUpdate", "First.LateUpdate"));
}

TEST_F(ComponentHooksTest, DuplicateThatDestroysItsObjectInAwakeLeavesNothingBehind) {
    auto object = SceneObject::Create("Duplicate");
    std::weak_ptr<SceneObject> weak = object;
    auto component = Record(object, "D", [](Recorder& self, std::string_view hook) {
        if (hook == "Awake") {
            DestroyImmediate(self.gameObject());
        }
    });
    object.reset();
    // The component is still held here while its object is gone: holding a component does not keep
    // its object alive.
    EXPECT_TRUE(component->IsDestroyed());
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_THAT(Take(), ElementsAre("D.Awake", "D.OnDestroy"));
}

TEST_F(ComponentHooksTest, DestroyingTheParentFromAChildsHookKeepsTheChildUsableUntilItReturns) {
    auto parent = SceneObject::Create("Parent");
    auto child = SceneObject::Create("Child", &parent->transform());
    std::weak_ptr<SceneObject> weakParent = parent;
    std::string nameAfter;
    Record(child, "C", [&](Recorder& self, std::string_view hook) {
        if (hook == "Update") {
            // Destroys the tree that contains the running component. The test gives up its own
            // references before the phase, so the scene has to keep the child alive until this
            // hook returns; reading its name on the next line depends on that.
            DestroyImmediate(*self.transform().parent()->gameObjectPtr());
            nameAfter = self.gameObject().name();
            // The teardown has already finished inside DestroyImmediate, so its entries read "C".
            // A hook that ran later would show up as "C'".
            self.label = "C'";
        }
    });
    Record(child, "D");
    parent.reset();
    child.reset();
    scene.RunStartPhase();
    Take();

    scene.RunUpdatePhase();
    EXPECT_THAT(Take(), ElementsAre("C.Update", "C.OnDisable", "D.OnDisable", "C.OnDestroy", "D.OnDestroy"));
    EXPECT_EQ(nameAfter, "Child");
    EXPECT_TRUE(weakParent.expired());
}

// ---- guarded hooks and broadcasts ----

TEST_F(ComponentHooksTest, ExceptionEscapingAHookIsLoggedWithItsComponentAndThePhaseGoesOn) {
    auto thrower = Record(SceneObject::Create("T"), "T", [](Recorder&, std::string_view hook) {
        if (hook == "Awake" || hook == "Update") {
            throw std::runtime_error("boom in " + std::string(hook));
        }
    });
    Record(SceneObject::Create("N"), "N");
    scene.RunStartPhase();
    scene.RunUpdatePhase();
    scene.RunUpdatePhase();

    EXPECT_THAT(Take(), ElementsAre("T.Awake", "T.OnEnable", "N.Awake", "N.OnEnable", "T.Start", "N.Start",
                                    "T.Update", "N.Update", "T.Update", "N.Update"));
    // One from Awake and one from each of the two update phases: throwing neither disables the
    // component nor cancels its later hooks, as T.OnEnable after the failed Awake shows.
    ASSERT_EQ(log.Count(LogType::Exception), 3u);
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom in Awake"));
    for (const auto& record : log.Records()) {
        // The context is a weak reference that locks to the thrower's Life(), which ties each
        // entry to its component.
        EXPECT_EQ(record.context.lock(), thrower->Life());
    }
}

TEST_F(ComponentHooksTest, NonStandardExceptionsAreContainedToo) {
    Record(SceneObject::Create("T"), "T", [](Recorder&, std::string_view hook) {
        if (hook == "OnEnable") {
            // An int is not a std::exception and carries no message, so it is logged as an Error
            // and not as an Exception.
            throw 42;
        }
    });
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(ComponentHooksTest, ApplicationBroadcastsReachOnlyActiveEnabledComponents) {
    Record(SceneObject::Create("A"), "A");
    Record(SceneObject::Create("B"), "B")->SetEnabled(false);
    auto hidden = SceneObject::Create("H");
    Record(hidden, "H");
    hidden->SetActive(false);
    Record(SceneObject::Create("T"), "T", [](Recorder&, std::string_view hook) {
        if (hook == "Quit") {
            throw std::runtime_error("quit failed");
        }
    });
    Take();

    // No start phase has run, so broadcasts reach components that have not started, unlike the
    // frame hooks.
    scene.BroadcastApplicationFocus(false);
    scene.BroadcastApplicationPause(true);
    scene.BroadcastApplicationQuit();
    EXPECT_THAT(Take(), ElementsAre("A.Focus(false)", "T.Focus(false)", "A.Pause(true)", "T.Pause(true)",
                                    "A.Quit", "T.Quit"));
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

// ---- the registry behind the phases ----

TEST_F(ComponentHooksTest, RegistryIsCompactedAtTheEndOfTheFrameAndKeepsTrackOfMovedEntries) {
    std::vector<std::shared_ptr<Recorder>> recorders;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        recorders.push_back(Record(SceneObject::Create(name), name));
    }
    EXPECT_EQ(scene.registeredCount(), 5u);
    // Of A to E the first and third are removed, so compaction leaves B, D, E in that order. The
    // vector still holds the destroyed recorders, which must not keep them registered.
    Destroy(recorders[0]);
    Destroy(recorders[2]);
    Frame();
    EXPECT_EQ(scene.registeredCount(), 3u);
    Take();

    // After compaction D sits where B was; destroying it must clear its own entry, not a neighbour's.
    DestroyImmediate(recorders[3]);
    EXPECT_THAT(Take(), ElementsAre("D.OnDisable", "D.OnDestroy"));
    Frame();
    // B and E both still get their hooks, so D's removal hit the right entry.
    EXPECT_THAT(Take(), ElementsAre("B.Update", "E.Update", "B.FixedUpdate", "E.FixedUpdate", "B.LateUpdate",
                                    "E.LateUpdate"));
    EXPECT_EQ(scene.registeredCount(), 2u);
}

} // namespace
