/*
 * Checks the template registry, where a builder is registered under a name and Instantiate runs it
 * on a new root. While the builder runs, the tree is hidden from the scene and its hooks are held
 * back; they run after the builder returns, so Awake sees finished wiring. Popup reports that
 * wiring from its Awake, and Recorder lines in the same journal show the order. Builders write to
 * the fixture's journal, which outlives the scene and the objects in it.
 */
#include "SceneTestSupport.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace SceneTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Fields a builder wires after AddComponent, read back in Awake.
class Popup : public Component {
public:
    // Keeps a reference, so the vector must outlive the component.
    explicit Popup(std::vector<std::string>& journal) : _journal(journal) {}
    Transform* closeButton = nullptr;
    int score = 0;

protected:
    // Writes down the wiring as it stands when the hook runs; fields set too late would show as
    // "none" and 0.
    void Awake() override {
        _journal.push_back("Popup.Awake button=" + (closeButton ? closeButton->gameObject().name() : "none") +
                           " score=" + std::to_string(score) +
                           " children=" + std::to_string(transform().childCount()));
    }

private:
    std::vector<std::string>& _journal;
};

class TemplatesTest : public SceneFixture {};

TEST_F(TemplatesTest, AwakeRunsOnlyOnceTheWholeTreeIsBuiltAndWired) {
    Templates::Register("Popup", [this](const std::shared_ptr<SceneObject>& root) {
        auto popup = root->AddComponent<Popup>(journal);
        Record(root, "Root");
        // Marks a point after the components are added but before the wiring is done. If Awake ran
        // inside AddComponent, its line would come before this one.
        journal.push_back("built component");
        auto button = SceneObject::Create("Close", &root->transform());
        Record(button, "Button");
        popup->closeButton = &button->transform();
        popup->score = 7;
    });

    auto instance = Templates::Instantiate("Popup");
    ASSERT_NE(instance, nullptr);
    // Awake already sees the button, the score and the child, which the builder set after adding
    // the component. Popup has no OnEnable line because it overrides Awake alone.
    EXPECT_THAT(Take(), ElementsAre("built component", "Popup.Awake button=Close score=7 children=1",
                                    "Root.Awake", "Root.OnEnable", "Button.Awake", "Button.OnEnable"));
    EXPECT_EQ(instance->name(), "Popup");
    EXPECT_THAT(scene.GetRootGameObjects(), ElementsAre(instance));
    EXPECT_EQ(instance->transform().parent(), nullptr);
}

TEST_F(TemplatesTest, InstanceGoesUnderTheGivenParentKeepingItsLocalValues) {
    Templates::Register("Coin", [](const std::shared_ptr<SceneObject>& root) {
        // Replaces the name of the template, which the root otherwise bears, as in the Popup test.
        root->SetName("Gold Coin");
        root->transform().SetLocalPosition({1, 0, 0});
    });
    auto board = SceneObject::Create("Board");
    board->transform().SetLocalPosition({10, 10, 0});

    auto coin = Templates::Instantiate("Coin", &board->transform());
    EXPECT_EQ(coin->name(), "Gold Coin");
    EXPECT_EQ(coin->transform().parent(), &board->transform());
    EXPECT_EQ(coin->transform().localPosition(), Vector3(1, 0, 0));
    // The board is neither rotated nor scaled, so the world position is (10, 10, 0) + (1, 0, 0).
    EXPECT_EQ(coin->transform().position(), Vector3(11, 10, 0));
}

TEST_F(TemplatesTest, BuilderCanKeepTheInstanceInactive) {
    Templates::Register("Hidden", [this](const std::shared_ptr<SceneObject>& root) {
        Record(root, "H");
        // The builder's choice must survive the end of construction, when the held-back hooks
        // would otherwise run.
        root->SetActive(false);
    });
    auto instance = Templates::Instantiate("Hidden");
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_THAT(Take(), IsEmpty());
    instance->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("H.Awake", "H.OnEnable"));
}

TEST_F(TemplatesTest, TreeUnderConstructionIsInvisibleToTheScene) {
    // Neither starting value is the expected one, so the test also fails if the builder never
    // runs.
    std::size_t rootsSeen = 99;
    bool foundSelf = true;
    Templates::Register("Probe", [&](const std::shared_ptr<SceneObject>& root) {
        Record(root, "P");
        // Asked inside the builder, the one time when the tree is unfinished. Even a search that
        // includes inactive objects must not find it.
        rootsSeen = scene.rootCount();
        foundSelf = scene.FindObjectOfType<Recorder>(true) != nullptr || scene.FindObject("Probe") != nullptr;
    });
    Templates::Instantiate("Probe");
    EXPECT_EQ(rootsSeen, 0u);
    EXPECT_FALSE(foundSelf);
    EXPECT_EQ(scene.rootCount(), 1u);
}

TEST_F(TemplatesTest, NestedTemplatesAwakeWithTheOuterInstance) {
    Templates::Register("Screw", [this](const std::shared_ptr<SceneObject>& root) { Record(root, "Screw"); });
    Templates::Register("Plank", [this](const std::shared_ptr<SceneObject>& root) {
        Record(root, "Plank");
        // Runs while Plank is still being built, so the screw's hooks wait for the outer tree:
        // "plank built" comes before the first Awake.
        Templates::Instantiate("Screw", &root->transform());
        Templates::Instantiate("Screw", &root->transform());
        journal.push_back("plank built");
    });
    auto plank = Templates::Instantiate("Plank");
    EXPECT_THAT(Take(), ElementsAre("plank built", "Plank.Awake", "Plank.OnEnable", "Screw.Awake",
                                    "Screw.OnEnable", "Screw.Awake", "Screw.OnEnable"));
    EXPECT_EQ(plank->transform().childCount(), 2u);
}

TEST_F(TemplatesTest, FailuresLogAndGiveNull) {
    std::weak_ptr<SceneObject> partial;
    Templates::Register("Throws", [this, &partial](const std::shared_ptr<SceneObject>& root) {
        Record(root, "T");
        // A weak pointer watches the unfinished root without keeping it alive.
        partial = root;
        throw std::runtime_error("half built");
    });
    EXPECT_EQ(Templates::Instantiate("Throws"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Exception, "half built"));
    EXPECT_TRUE(partial.expired());
    // T never got its Awake, so throwing the tree away writes no OnDisable or OnDestroy either.
    EXPECT_THAT(Take(), IsEmpty());

    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Missing"));

    // This builder cannot fail, so the null below is down to the destroyed parent.
    Templates::Register("Fine", [](const std::shared_ptr<SceneObject>&) {});
    auto dead = SceneObject::Create("Dead");
    Destroy(dead);
    EXPECT_EQ(Templates::Instantiate("Fine", &dead->transform()), nullptr);
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST_F(TemplatesTest, RegistryHasUnregisterReplaceAndClear) {
    Templates::Register("A", [](const std::shared_ptr<SceneObject>& root) { root->SetTag("first"); });
    // Registering a name again replaces its builder, so the new instance bears the second tag.
    Templates::Register("A", [](const std::shared_ptr<SceneObject>& root) { root->SetTag("second"); });
    Templates::Register("B", [](const std::shared_ptr<SceneObject>&) {});
    EXPECT_TRUE(Templates::Has("A"));
    EXPECT_EQ(Templates::Instantiate("A")->tag(), "second");

    // Takes out one name and leaves the others, whereas Clear empties the registry.
    Templates::Unregister("A");
    EXPECT_FALSE(Templates::Has("A"));
    EXPECT_TRUE(Templates::Has("B"));
    Templates::Clear();
    EXPECT_FALSE(Templates::Has("B"));
}

} // namespace
