/*
 * Checks the scene as a whole: which one is active, its list of roots, searches by type and name,
 * loading by name, and teardown. Scene::SetActive sets a global that SceneObject::Create relies
 * on, so objects land in whichever scene is active at that moment. A requested load waits until
 * ProcessPendingLoad, which clears out the old objects and then runs the registered builder on the
 * same scene. Recorder journals show the order of hooks across these steps.
 */
#include "SceneTestSupport.h"

#include "Platform/Runtime/Exceptions.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace SceneTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// The id identifies a found component; the subclass below lets searches be checked for base-class
// matches.
struct Marker : Component {
    explicit Marker(std::string id_ = {}) : id(std::move(id_)) {}
    std::string id;
};
struct SpecialMarker : Marker {
    using Marker::Marker;
};

class SceneTest : public SceneFixture {};

std::vector<std::string> Ids(const std::vector<std::shared_ptr<Marker>>& markers) {
    std::vector<std::string> ids;
    for (const auto& marker : markers) {
        ids.push_back(marker->id);
    }
    return ids;
}

std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (const auto& root : scene.GetRootGameObjects()) {
        names.push_back(root->name());
    }
    return names;
}

TEST_F(SceneTest, ActiveSceneIsWhatWasSet) {
    EXPECT_EQ(&Scene::Active(), &scene);
    Scene other("Other");
    Scene::SetActive(&other);
    // The fixture's scene still exists, but new objects go to the active one.
    EXPECT_EQ(SceneObject::Create("X")->scene(), &other);
    Scene::SetActive(nullptr);
    // With no active scene, TryGetActive answers null while Active throws.
    EXPECT_EQ(Scene::TryGetActive(), nullptr);
    EXPECT_THROW(Scene::Active(), InvalidOperationException);
}

TEST_F(SceneTest, RootsAreListedInOrderWithoutDestroyedOnes) {
    auto a = SceneObject::Create("A");
    auto b = SceneObject::Create("B");
    SceneObject::Create("Child", &a->transform());
    SceneObject::Create("C");
    // The destroy queue has not run, yet both the list and the count leave this object out.
    Destroy(b);
    EXPECT_THAT(RootNames(scene), ElementsAre("A", "C"));
    EXPECT_EQ(scene.rootCount(), 2u);
}

TEST_F(SceneTest, FindObjectsOfTypeSearchesDepthFirstSkippingInactiveAndDestroyed) {
    auto a = SceneObject::Create("A");
    a->AddComponent<Marker>("a");
    auto a1 = SceneObject::Create("A1", &a->transform());
    a1->AddComponent<SpecialMarker>("a1");
    auto b = SceneObject::Create("B");
    b->AddComponent<Marker>("b");
    auto hidden = SceneObject::Create("Hidden");
    hidden->AddComponent<SpecialMarker>("hidden");
    hidden->SetActive(false);
    auto gone = SceneObject::Create("Gone");
    gone->AddComponent<Marker>("gone");
    Destroy(gone);
    auto removed = b->AddComponent<Marker>("removed");
    // Neither this component nor the object gone has been through the destroy queue; the searches
    // skip them by their mark, even when inactive objects are included.
    Destroy(removed);

    EXPECT_THAT(Ids(scene.FindObjectsOfType<Marker>()), ElementsAre("a", "a1", "b"));
    EXPECT_THAT(Ids(scene.FindObjectsOfType<Marker>(true)), ElementsAre("a", "a1", "b", "hidden"));
    EXPECT_EQ(scene.FindObjectOfType<SpecialMarker>()->id, "a1");
    // This hides a1 below it, and hidden is inactive already, so no active SpecialMarker is left
    // to find.
    a->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<SpecialMarker>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<SpecialMarker>(true)->id, "a1");
}

TEST_F(SceneTest, FindObjectByName) {
    auto root = SceneObject::Create("Root");
    auto deep = SceneObject::Create("Deep", &root->transform());
    auto hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    // The search goes below the roots; an inactive object gives the same null as an unknown name.
    EXPECT_EQ(scene.FindObject("Deep"), deep);
    EXPECT_EQ(scene.FindObject("Hidden"), nullptr);
    EXPECT_EQ(scene.FindObject("Nobody"), nullptr);
}

TEST_F(SceneTest, LoadSceneWaitsForTheEndOfTheFrameAndKeepsPersistentRoots) {
    int builds = 0;
    // The builder is handed the fixture's own scene, already renamed and active, so a plain Create
    // inside it fills the right scene.
    Scene::RegisterBuilder("Level", [this, &builds](Scene& loaded) {
        ++builds;
        EXPECT_EQ(&Scene::Active(), &loaded);
        EXPECT_EQ(loaded.name(), "Level");
        Record(SceneObject::Create("Fresh"), "F");
    });
    auto old = SceneObject::Create("Old");
    Record(old, "O");
    auto manager = SceneObject::Create("Manager");
    auto managerChild = SceneObject::Create("ManagerChild", &manager->transform());
    Record(managerChild, "M");
    // Persistence belongs to a whole tree: marking the child makes its root persistent too.
    Scene::DontDestroyOnLoad(*managerChild);
    EXPECT_TRUE(Scene::IsPersistent(*manager));
    // Gets the Start hooks of O and M out of the way, so the lines below show Update alone.
    Frame();
    Take();

    scene.LoadScene("Level");
    EXPECT_TRUE(scene.HasPendingLoad());
    // The phases are called one by one and stop short of ProcessPendingLoad, showing that the old
    // objects still update and nothing is built before it.
    scene.RunStartPhase();
    scene.RunUpdatePhase();
    scene.ProcessDestroyQueue();
    EXPECT_EQ(builds, 0);
    EXPECT_THAT(Take(), ElementsAre("O.Update", "M.Update"));

    scene.ProcessPendingLoad();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(scene.name(), "Level");
    // The old objects finish their teardown before the builder makes new ones. M writes nothing,
    // as a load leaves persistent objects undisturbed.
    EXPECT_THAT(Take(), ElementsAre("O.OnDisable", "O.OnDestroy", "F.Awake", "F.OnEnable"));
    EXPECT_TRUE(old->IsDestroyed());
    EXPECT_THAT(RootNames(scene), ElementsAre("Manager", "Fresh"));
    scene.RunStartPhase();
    // M had its Start in the earlier frame and does not get another one after the load.
    EXPECT_THAT(Take(), ElementsAre("F.Start"));

    scene.ReloadScene();
    Frame();
    EXPECT_EQ(builds, 2);
    // The Fresh of the first load is gone, so the list holds one and not two.
    EXPECT_THAT(RootNames(scene), ElementsAre("Manager", "Fresh"));
    EXPECT_FALSE(manager->IsDestroyed());
}

TEST_F(SceneTest, LoadingAnUnknownSceneLogsAndLeavesTheSceneAlone) {
    auto object = SceneObject::Create("Stays");
    scene.LoadSceneImmediate("Nowhere");
    EXPECT_TRUE(log.Contains(LogType::Error, "Nowhere"));
    // An unknown name is turned down before the running scene loses its objects or its name.
    EXPECT_FALSE(object->IsDestroyed());
    EXPECT_EQ(scene.name(), "Test");
    EXPECT_FALSE(scene.HasPendingLoad());
}

TEST_F(SceneTest, ThrowingBuilderIsLoggedAndTheLoadStillHappens) {
    Scene::RegisterBuilder("Broken", [](Scene&) {
        SceneObject::Create("Partial");
        throw std::runtime_error("builder failed");
    });
    SceneObject::Create("Old");
    scene.LoadSceneImmediate("Broken");
    EXPECT_TRUE(log.Contains(LogType::Exception, "builder failed"));
    // The old objects are already gone when the builder throws, so what it had made up to then
    // stays as the scene's content.
    EXPECT_THAT(RootNames(scene), ElementsAre("Partial"));
}

TEST_F(SceneTest, DestroyAllTakesPersistentObjectsAndEverythingCreatedOnTheWayOut) {
    auto keeper = SceneObject::Create("Keeper");
    // Creates an object in the middle of teardown; a single pass over the objects present at the
    // start would miss it.
    Record(keeper, "K", [](Recorder&, std::string_view hook) {
        if (hook == "OnDestroy") {
            SceneObject::Create("Straggler")->AddComponent<Marker>();
        }
    });
    Scene::DontDestroyOnLoad(*keeper);
    Record(SceneObject::Create("Plain"), "P");
    Take();

    scene.DestroyAll();
    EXPECT_THAT(Take(), ElementsAre("K.OnDisable", "K.OnDestroy", "P.OnDisable", "P.OnDestroy"));
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_EQ(scene.registeredCount(), 0u);
}

TEST_F(SceneTest, SceneThatGoesAwayDestroysItsObjectsAndStopsBeingActive) {
    std::weak_ptr<SceneObject> weak;
    std::shared_ptr<Marker> survivor;
    {
        // Destroyed at the closing brace while still active. Its teardown hooks write to the
        // fixture's journal, which outlives it.
        Scene local("Local");
        Scene::SetActive(&local);
        auto object = SceneObject::Create("A");
        Record(object, "A");
        // Held beyond the scene on purpose: the component stays in memory but must report itself
        // destroyed.
        survivor = object->AddComponent<Marker>();
        weak = object;
    }
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"));
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(survivor->IsDestroyed());
    // The fixture's scene does not become active again; the global is simply cleared.
    EXPECT_EQ(Scene::TryGetActive(), nullptr);
}

} // namespace
