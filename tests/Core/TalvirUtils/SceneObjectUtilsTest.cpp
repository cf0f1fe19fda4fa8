#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Core/CoreTestFixture.h"
#include "Core/TalvirUtils/ComponentUtils.h"
#include "Core/TalvirUtils/TransformUtils.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Templates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Utils::ComponentUtils;
using VIDazedize::Utils::SceneObjectUtils;
using VIDazedize::Utils::TransformUtils;

namespace SceneUtilsDemo {

class Marker : public Component {};
class Other : public Component {};

// A copyable setting of a list row.
class Count : public Cloneable<Count> {
public:
    int value = 0;
};

// Writes its label into a journal when destroyed.
class Tombstone : public Component {
public:
    Tombstone(std::vector<std::string>& journal, std::string label)
        : _journal(journal), _label(std::move(label)) {}

protected:
    void OnDestroy() override { _journal.push_back(_label); }

private:
    std::vector<std::string>& _journal;
    std::string _label;
};

// Stands in for a UI layout box: only the edge offsets.
struct RectBox {
    Vector2 min{1, 2};
    Vector2 max{3, 4};
    Vector2 offsetMin() const { return min; }
    Vector2 offsetMax() const { return max; }
    void SetOffsetMin(Vector2 v) { min = v; }
    void SetOffsetMax(Vector2 v) { max = v; }
};

} // namespace SceneUtilsDemo

namespace {

class SceneObjectUtilsTest : public CoreTests::CoreTestFixture {
protected:
    void TearDown() override {
        Templates::Clear();
        Scene::ClearBuilders();
        CoreTestFixture::TearDown();
    }

    static std::shared_ptr<SceneObject> Child(const std::shared_ptr<SceneObject>& parent,
                                              const std::string& name) {
        return SceneObject::Create(name, &parent->transform());
    }
    static std::vector<std::string> ChildNames(const SceneObject& parent) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < parent.transform().childCount(); ++i) {
            names.push_back(parent.transform().GetChild(i)->gameObject().name());
        }
        return names;
    }
    size_t Warnings(const std::string& text) { return Log().Count(LogType::Warning, text); }
};

constexpr const char* NullHost = "Failed to trigger delay call. This Component is null.";
constexpr const char* DisabledHost = "Failed to trigger delay call. This Component is disabled.";

void ExpectNear(Vector3 expected, Vector3 actual, const std::string& label) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << label;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << label;
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << label;
}

// Angles in degrees: equal modulo 360, with some float noise from the quaternion round trip.
void ExpectSameAngles(Vector3 expected, Vector3 actual, const std::string& label) {
    auto gap = [](float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); };
    EXPECT_LT(gap(expected.x, actual.x), 2e-3f) << label << " x " << expected.x << " vs " << actual.x;
    EXPECT_LT(gap(expected.y, actual.y), 2e-3f) << label << " y " << expected.y << " vs " << actual.y;
    EXPECT_LT(gap(expected.z, actual.z), 2e-3f) << label << " z " << expected.z << " vs " << actual.z;
}

} // namespace

// ---- activation

TEST_F(SceneObjectUtilsTest, SetActiveOfAComponentEnablesItOnlyWhenActivating) {
    auto object = SceneObject::Create("Popup");
    auto marker = object->AddComponent<SceneUtilsDemo::Marker>();
    marker->SetEnabled(false);

    SceneObjectUtils::SetActive(*marker, false);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(marker->enabled()) << "false never touches the enabled flag";

    marker->SetEnabled(true);
    SceneObjectUtils::SetActive(*marker, false);
    EXPECT_TRUE(marker->enabled());

    marker->SetEnabled(false);
    SceneObjectUtils::SetActive(marker, true);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(marker->enabled());
    EXPECT_TRUE(marker->isActiveAndEnabled());
}

TEST_F(SceneObjectUtilsTest, SetActiveOfASequenceAppliesToEachElementAndSkipsAbsentOnes) {
    auto a = SceneObject::Create("A");
    auto b = SceneObject::Create("B");
    std::vector<std::shared_ptr<SceneObject>> objects{a, nullptr, b};
    SceneObjectUtils::SetActive(objects, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    auto ma = a->AddComponent<SceneUtilsDemo::Marker>();
    auto mb = b->AddComponent<SceneUtilsDemo::Marker>();
    mb->SetEnabled(false);
    std::vector<SceneUtilsDemo::Marker*> markers{ma.get(), mb.get()};
    SceneObjectUtils::SetActive(markers, true);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    EXPECT_TRUE(mb->enabled());
}

// ---- children

TEST_F(SceneObjectUtilsTest, AddChildResetsTheLocalPlacementAndTakesTheParentsLayer) {
    auto parent = SceneObject::Create("Board");
    parent->SetLayer(8);
    parent->transform().SetPosition({5, 6, 7});
    parent->transform().SetLocalScale({2, 2, 2});
    parent->transform().SetEulerAngles({0, 0, 30});

    auto child = SceneObjectUtils::AddChild(parent.get());
    ASSERT_TRUE(child);
    EXPECT_EQ(&parent->transform(), child->transform().parent());
    EXPECT_EQ(Vector3::zero(), child->transform().localPosition());
    EXPECT_EQ(Vector3::one(), child->transform().localScale());
    EXPECT_EQ(Quaternion::identity(), child->transform().localRotation());
    EXPECT_EQ(8, child->layer());

    auto loose = SceneObjectUtils::AddChild(nullptr);
    EXPECT_EQ(nullptr, loose->transform().parent());
}

TEST_F(SceneObjectUtilsTest, AddChildFromATemplateGoesLastOrToTheGivenSiblingPosition) {
    Templates::Register("Row", [](const std::shared_ptr<SceneObject>& root) {
        root->transform().SetLocalPosition({9, 9, 9});
        root->transform().SetLocalScale({3, 3, 3});
    });
    auto list = SceneObject::Create("List");
    list->SetLayer(5);
    Child(list, "a");
    Child(list, "b");
    Child(list, "c");

    auto last = SceneObjectUtils::AddChild(list.get(), "Row", 0);
    ASSERT_TRUE(last);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "Row"}), ChildNames(*list));
    EXPECT_EQ(Vector3::zero(), last->transform().localPosition());
    EXPECT_EQ(Vector3::one(), last->transform().localScale());
    EXPECT_EQ(5, last->layer());

    last->SetName("Row0");
    auto third = SceneObjectUtils::AddChild(&list->transform(), "Row", 2);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "Row", "c", "Row0"}), ChildNames(*list));
    EXPECT_EQ(2u, third->transform().GetSiblingIndex());

    auto untouched = SceneObjectUtils::AddChild(static_cast<SceneObject*>(nullptr), "Row", 3);
    ASSERT_TRUE(untouched);
    EXPECT_EQ(nullptr, untouched->transform().parent());
    EXPECT_EQ(Vector3(9, 9, 9), untouched->transform().localPosition())
        << "no parent: the copy is left as built";

    EXPECT_EQ(nullptr, SceneObjectUtils::AddChild(list.get(), "Missing"));
}

struct SiblingCase {
    int hierarchyIndex;
    std::vector<std::string> order;
};

TEST_F(SceneObjectUtilsTest, AddChildCopiesALiveObjectToTheSiblingPositionOfItsIndex) {
    // The list's own first row is the original, as a list widget copies its template row.
    const SiblingCase cases[] = {
        {-1, {"Row", "a", "b", "Copy"}}, {0, {"Row", "a", "b", "Copy"}}, {1, {"Row", "Copy", "a", "b"}},
        {2, {"Row", "a", "Copy", "b"}},  {9, {"Row", "a", "b", "Copy"}},
    };
    for (const auto& c : cases) {
        for (bool byTransform : {false, true}) {
            SCOPED_TRACE("index " + std::to_string(c.hierarchyIndex) +
                         (byTransform ? " transform" : " object"));
            auto list = SceneObject::Create("List");
            list->SetLayer(5);
            auto row = Child(list, "Row");
            row->SetLayer(2);
            row->transform().SetLocalPosition({9, 9, 9});
            row->transform().SetLocalEulerAngles({0, 0, 45});
            row->transform().SetLocalScale({3, 3, 3});
            row->AddComponent<SceneUtilsDemo::Count>()->value = 4;
            auto label = Child(row, "Label");
            label->SetLayer(2);
            label->transform().SetLocalPosition({1, 0, 0});
            Child(list, "a");
            Child(list, "b");

            auto copy = byTransform ? SceneObjectUtils::AddChild(&list->transform(), *row, c.hierarchyIndex)
                                    : SceneObjectUtils::AddChild(list.get(), *row, c.hierarchyIndex);
            ASSERT_TRUE(copy);
            copy->SetName("Copy");
            EXPECT_EQ(c.order, ChildNames(*list));
            EXPECT_EQ(&list->transform(), copy->transform().parent());
            EXPECT_EQ(Vector3::zero(), copy->transform().localPosition());
            EXPECT_EQ(Quaternion::identity(), copy->transform().localRotation());
            EXPECT_EQ(Vector3::one(), copy->transform().localScale());
            EXPECT_EQ(5, copy->layer());
            EXPECT_EQ(4, copy->GetComponent<SceneUtilsDemo::Count>()->value);
            ASSERT_EQ((std::vector<std::string>{"Label"}), ChildNames(*copy));
            auto& copiedLabel = copy->transform().GetChild(0)->gameObject();
            EXPECT_EQ(2, copiedLabel.layer()) << "only the copy itself takes the parent's layer";
            EXPECT_EQ(Vector3(1, 0, 0), copiedLabel.transform().localPosition());
            EXPECT_EQ(Vector3(9, 9, 9), row->transform().localPosition()) << "the original is left alone";
            Destroy(list);
        }
    }
}

TEST_F(SceneObjectUtilsTest, AddChildCopiesALiveObjectWithoutAParentUntouchedOrRefusesAnUncopyableOne) {
    auto holder = SceneObject::Create("Holder");
    holder->transform().SetLocalPosition({10, 0, 0});
    auto row = Child(holder, "Row");
    row->transform().SetLocalPosition({1, 2, 0});
    row->transform().SetLocalScale({3, 3, 3});

    auto loose = SceneObjectUtils::AddChild(static_cast<SceneObject*>(nullptr), *row, 2);
    ASSERT_TRUE(loose);
    EXPECT_EQ(nullptr, loose->transform().parent());
    EXPECT_EQ(Vector3(11, 2, 0), loose->transform().position()) << "a root where the original stands";
    EXPECT_EQ(Vector3(3, 3, 3), loose->transform().localScale());

    row->AddComponent<SceneUtilsDemo::Marker>();
    EXPECT_EQ(nullptr, SceneObjectUtils::AddChild(holder.get(), *row, 0));
    EXPECT_EQ(1u, holder->transform().childCount());
    EXPECT_EQ(1u, Log().Count(LogType::Error, "SceneUtilsDemo.Marker")) << Log().Dump();
}

// ---- delayed calls by frames

TEST_F(SceneObjectUtilsTest, CallXFramesLaterCallsAfterExactlyThatManyFrames) {
    auto host = SceneObject::Create("Host")->AddComponent<SceneUtilsDemo::Marker>();
    int immediate = 0, one = 0, three = 0;

    auto routine = SceneObjectUtils::CallXFramesLater(host.get(), 0u, [&] { ++immediate; });
    EXPECT_TRUE(routine);
    EXPECT_EQ(1, immediate) << "a count of 0 calls inside the start call";

    SceneObjectUtils::CallXFramesLater(host.get(), [&] { ++one; });
    SceneObjectUtils::CallXFramesLater(host.get(), 3u, [&] { ++three; });
    EXPECT_EQ(0, one);
    RunFrames(1);
    EXPECT_EQ(1, one);
    RunFrames(1);
    EXPECT_EQ(0, three);
    RunFrames(1);
    EXPECT_EQ(1, three);
    RunFrames(3);
    EXPECT_EQ(1, immediate) << "each callback runs once";
    EXPECT_EQ(1, one);
    EXPECT_EQ(1, three);
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(SceneObjectUtilsTest, CallXFramesLaterRefusesAnAbsentOrInactiveHost) {
    int calls = 0;
    auto count = [&] { ++calls; };
    EXPECT_EQ(nullptr, SceneObjectUtils::CallXFramesLater(nullptr, count));
    EXPECT_EQ(1u, Warnings(NullHost));

    auto object = SceneObject::Create("Host");
    auto host = object->AddComponent<SceneUtilsDemo::Marker>();
    object->SetActive(false);
    EXPECT_EQ(nullptr, SceneObjectUtils::CallXFramesLater(host.get(), 0u, count));
    object->SetActive(true);
    host->SetEnabled(false);
    EXPECT_EQ(nullptr, SceneObjectUtils::CallXFramesLater(host.get(), 0u, count));
    EXPECT_EQ(2u, Warnings(DisabledHost));

    host->SetEnabled(true);
    Destroy(host);
    EXPECT_EQ(nullptr, SceneObjectUtils::CallXFramesLater(host.get(), 0u, count));
    EXPECT_EQ(2u, Warnings(NullHost)) << "a destroyed host counts as absent";
    RunFrames(2);
    EXPECT_EQ(0, calls);
}

TEST_F(SceneObjectUtilsTest, TheCallIsDroppedWhenTheHostGoesAwayOrTheRoutineIsStopped) {
    int calls = 0;
    auto count = [&] { ++calls; };

    auto deactivated = SceneObject::Create("Deactivated")->AddComponent<SceneUtilsDemo::Marker>();
    SceneObjectUtils::CallXFramesLater(deactivated.get(), 2u, count);
    auto parentOfDeactivated = SceneObject::Create("Parent");
    deactivated->transform().SetParent(&parentOfDeactivated->transform());
    parentOfDeactivated->SetActive(false); // inactive in the hierarchy through its parent

    auto destroyed = SceneObject::Create("Destroyed")->AddComponent<SceneUtilsDemo::Marker>();
    SceneObjectUtils::CallXFramesLater(destroyed.get(), count);
    Destroy(destroyed->gameObjectPtr());

    auto stopped = SceneObject::Create("Stopped")->AddComponent<SceneUtilsDemo::Marker>();
    auto routine = SceneObjectUtils::CallXFramesLater(stopped.get(), count);
    EXPECT_TRUE(routine->IsRunning());
    EXPECT_TRUE(SceneObjectUtils::TryStopRoutine(stopped.get(), routine));
    EXPECT_FALSE(routine->IsRunning());
    EXPECT_FALSE(SceneObjectUtils::TryStopRoutine(stopped.get(), nullptr));

    RunFrames(4);
    parentOfDeactivated->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(0, calls);
}

TEST_F(SceneObjectUtilsTest, DisablingTheHostComponentAloneKeepsTheRoutine) {
    int calls = 0;
    auto host = SceneObject::Create("Host")->AddComponent<SceneUtilsDemo::Marker>();
    auto routine = SceneObjectUtils::CallXFramesLater(host.get(), 2u, [&] { ++calls; });
    host->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(1, calls) << "routines belong to the object's activation, not to the enabled flag";
    EXPECT_FALSE(routine->IsRunning());
}

// ---- delayed calls by time

TEST_F(SceneObjectUtilsTest, CallSecondsLaterWaitsInGameTimeOrInRealTime) {
    auto host = SceneObject::Create("Host")->AddComponent<SceneUtilsDemo::Marker>();
    int scaled = 0, real = 0;
    Time::SetTimeScale(0.5f);
    SceneObjectUtils::CallSecondsLater(host.get(), 1.0f, [&] { ++scaled; });
    SceneObjectUtils::CallSecondsLater(
        host.get(), 1.0f, [&] { ++real; }, true);

    AdvanceSeconds(0.9);
    EXPECT_EQ(0, real);
    AdvanceSeconds(0.2);
    EXPECT_EQ(1, real);
    EXPECT_EQ(0, scaled) << "half-speed game time is at 0.55 s";
    AdvanceSeconds(1.0);
    EXPECT_EQ(1, scaled);
    AdvanceSeconds(2.0);
    EXPECT_EQ(1, scaled) << "each runs once";
    EXPECT_EQ(1, real);
}

TEST_F(SceneObjectUtilsTest, CallSecondsLaterNeedsALiveActiveHostButNotAnEnabledOne) {
    int calls = 0;
    EXPECT_EQ(nullptr, SceneObjectUtils::CallSecondsLater(nullptr, 1.0f, [&] { ++calls; }));
    EXPECT_EQ(1u, Warnings(NullHost));
    auto asleep = SceneObject::Create("Asleep")->AddComponent<SceneUtilsDemo::Marker>();
    asleep->gameObject().SetActive(false);
    EXPECT_EQ(nullptr, SceneObjectUtils::CallSecondsLater(asleep.get(), 0.5f, [&] { calls += 10; }))
        << "no routine starts on an inactive object";
    EXPECT_EQ(1u, Log().Count(LogType::Error, "'Asleep' is inactive"));

    auto host = SceneObject::Create("Host")->AddComponent<SceneUtilsDemo::Marker>();
    host->SetEnabled(false);
    EXPECT_TRUE(SceneObjectUtils::CallSecondsLater(host.get(), 0.5f, [&] { ++calls; }));
    auto dropped = SceneObject::Create("Dropped")->AddComponent<SceneUtilsDemo::Marker>();
    SceneObjectUtils::CallSecondsLater(dropped.get(), 0.5f, [&] { calls += 100; });
    AdvanceSeconds(0.2);
    dropped->gameObject().SetActive(false);
    AdvanceSeconds(0.2);
    dropped->gameObject().SetActive(true);
    AdvanceSeconds(0.5);
    EXPECT_EQ(1, calls);
}

// ---- paths and scenes

TEST_F(SceneObjectUtilsTest, PathsListTheNamesFromTheRoot) {
    auto root = SceneObject::Create("Canvas");
    auto panel = Child(root, "Panel");
    auto button = Child(panel, "Button");

    EXPECT_EQ("/Canvas/Panel/Button", TransformUtils::FullPath(button->transform()));
    EXPECT_EQ("/Canvas", TransformUtils::FullPath(root->transform()));
    EXPECT_EQ("Canvas/Panel/Button", SceneObjectUtils::GetFullPath(*button));
    EXPECT_EQ("Canvas/Panel", SceneObjectUtils::GetFullPath(panel->transform()));
    EXPECT_EQ("Panel/Button", SceneObjectUtils::GetRelativePath(root.get(), *button));
    EXPECT_EQ("Button", SceneObjectUtils::GetRelativePath(panel.get(), *button));
    auto stranger = SceneObject::Create("Stranger");
    EXPECT_EQ("Canvas/Panel/Button", SceneObjectUtils::GetRelativePath(stranger.get(), *button));
}

TEST_F(SceneObjectUtilsTest, GetChildFromRelativePathFindsActiveObjectsOnly) {
    auto root = SceneObject::Create("Popup");
    auto first = Child(root, "Body");
    auto second = Child(root, "Body");
    auto label = Child(second, "Label"); // only the second "Body" has it
    auto hidden = Child(first, "Hidden");
    hidden->SetActive(false);

    EXPECT_EQ(label, SceneObjectUtils::GetChildFromRelativePath(*root, "Body/Label"));
    EXPECT_EQ(nullptr, SceneObjectUtils::GetChildFromRelativePath(*root, "Body/Hidden"));
    EXPECT_EQ(nullptr, SceneObjectUtils::GetChildFromRelativePath(*root, "Body/Nothing"));
    EXPECT_EQ(label, SceneObjectUtils::GetChildFromRelativePath(*second, "Label"));
}

TEST_F(SceneObjectUtilsTest, TheLoadedSceneIsListedByName) {
    Scene::RegisterBuilder("Lobby", [](Scene&) {});
    App().ActiveScene().LoadSceneImmediate("Lobby");
    auto scenes = SceneObjectUtils::GetActiveLoadedScenes();
    ASSERT_EQ(1u, scenes.size());
    EXPECT_EQ(&App().ActiveScene(), scenes[0]);
    EXPECT_TRUE(SceneObjectUtils::IsSceneLoaded("Lobby"));
    EXPECT_FALSE(SceneObjectUtils::IsSceneLoaded("lobby"));
}

TEST_F(SceneObjectUtilsTest, DestroyAllChildrenDestroysTheDirectChildrenLastFirst) {
    std::vector<std::string> journal;
    auto parent = SceneObject::Create("Parent");
    for (const char* name : {"a", "b", "c"}) {
        Child(parent, name)->AddComponent<SceneUtilsDemo::Tombstone>(journal, name);
    }
    SceneObjectUtils::DestroyAllChildren(*parent->AddComponent<SceneUtilsDemo::Marker>());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(parent->transform().GetChild(i)->gameObject().IsDestroyed());
    }
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"c", "b", "a"}), journal);
    EXPECT_FALSE(parent->IsDestroyed());
    EXPECT_EQ(0u, parent->transform().childCount());
}

TEST(SceneObjectUtilsOutsidePlayTest, DestroyAllChildrenDoesNothingWithoutARunningApplication) {
    Scene scene("Edit");
    Scene::SetActive(&scene);
    auto parent = SceneObject::Create("Parent");
    auto child = SceneObject::Create("Child", &parent->transform());
    SceneObjectUtils::DestroyAllChildren(*parent);
    EXPECT_FALSE(child->IsDestroyed());
    Scene::SetActive(nullptr);
}

// ---- search

TEST_F(SceneObjectUtilsTest, FindImmediateChildByNameLooksOneLevelDownAndTakesTheFirst) {
    auto root = SceneObject::Create("Root");
    auto first = Child(root, "Item");
    Child(root, "Item");
    Child(first, "Deep");

    EXPECT_EQ(&first->transform(), SceneObjectUtils::FindImmediateChildByName(*root, "Item"));
    EXPECT_EQ(&first->transform(), SceneObjectUtils::FindImmediateChildByName(root->transform(), "Item"));
    EXPECT_EQ(nullptr, SceneObjectUtils::FindImmediateChildByName(*root, "Deep"))
        << "grandchildren are not searched";
    EXPECT_EQ(nullptr, SceneObjectUtils::FindImmediateChildByName(*root, "item"));
    auto marker = root->AddComponent<SceneUtilsDemo::Marker>();
    EXPECT_EQ(&first->transform(), SceneObjectUtils::FindImmediateChildByName(*marker, "Item"));
}

TEST_F(SceneObjectUtilsTest, GetComponentInChildrenCollectsBelowTheObjectInChildOrder) {
    auto root = SceneObject::Create("Root");
    auto own = root->AddComponent<SceneUtilsDemo::Marker>();
    auto a = Child(root, "a");
    auto a1 = Child(a, "a1");
    auto b = Child(root, "b");
    auto hidden = Child(root, "hidden");
    auto ma1 = a1->AddComponent<SceneUtilsDemo::Marker>();
    auto ma = a->AddComponent<SceneUtilsDemo::Marker>();
    auto mb = b->AddComponent<SceneUtilsDemo::Marker>();
    hidden->AddComponent<SceneUtilsDemo::Marker>();
    hidden->SetActive(false);

    auto found = SceneObjectUtils::GetComponentInChildren<SceneUtilsDemo::Marker>(*root);
    EXPECT_EQ((std::vector<std::shared_ptr<SceneUtilsDemo::Marker>>{ma, ma1, mb}), found);
}

// ---- components

TEST_F(SceneObjectUtilsTest, ComponentLookupsAddOnlyWhenNeededAndUniqueAddsRefuseASecond) {
    auto object = SceneObject::Create("Holder");
    auto added = SceneObjectUtils::GetOrAddComponent<SceneUtilsDemo::Marker>(*object);
    ASSERT_TRUE(added);
    EXPECT_EQ(added, SceneObjectUtils::GetOrAddComponent<SceneUtilsDemo::Marker>(*object));
    EXPECT_EQ(added, SceneObjectUtils::AddComponentIfNotExists<SceneUtilsDemo::Marker>(*object));
    EXPECT_EQ(added, ComponentUtils::AddComponentIfNotExists<SceneUtilsDemo::Marker>(*added));
    EXPECT_EQ(1u, object->GetComponents<SceneUtilsDemo::Marker>().size());

    auto other = ComponentUtils::AddUniqueComponent<SceneUtilsDemo::Other>(*added);
    ASSERT_TRUE(other);
    try {
        SceneObjectUtils::AddUniqueComponent<SceneUtilsDemo::Marker>(*object);
        ADD_FAILURE() << "a second Marker was added";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ("Impossible to add component. Object \"Holder\" already contains a component of type "
                     "[SceneUtilsDemo.Marker]",
                     e.what());
    }
    EXPECT_THROW(ComponentUtils::AddUniqueComponent<SceneUtilsDemo::Other>(*added),
                 InvalidOperationException);
    EXPECT_EQ(1u, object->GetComponents<SceneUtilsDemo::Marker>().size());
}

// ---- transforms

TEST_F(SceneObjectUtilsTest, EachPerAxisSetterChangesOneComponentOnly) {
    using Setter = void (*)(Transform&, float);
    using Getter = Vector3 (*)(const Transform&);
    Getter world = [](const Transform& t) { return t.position(); };
    Getter local = [](const Transform& t) { return t.localPosition(); };
    Getter scale = [](const Transform& t) { return t.localScale(); };
    Getter euler = [](const Transform& t) { return t.eulerAngles(); };
    Getter localEuler = [](const Transform& t) { return t.localEulerAngles(); };
    const struct {
        const char* name;
        Setter apply;
        Getter read;
        int axis;
        bool shift;
        bool angles;
    } cases[] = {
        {"SetPositionX", &TransformUtils::SetPositionX, world, 0, false, false},
        {"SetPositionY", &TransformUtils::SetPositionY, world, 1, false, false},
        {"SetPositionZ", &TransformUtils::SetPositionZ, world, 2, false, false},
        {"SetLocalPositionX", &TransformUtils::SetLocalPositionX, local, 0, false, false},
        {"SetLocalPositionY", &TransformUtils::SetLocalPositionY, local, 1, false, false},
        {"SetLocalPositionZ", &TransformUtils::SetLocalPositionZ, local, 2, false, false},
        {"SetLocalScaleX", &TransformUtils::SetLocalScaleX, scale, 0, false, false},
        {"SetLocalScaleY", &TransformUtils::SetLocalScaleY, scale, 1, false, false},
        {"SetLocalScaleZ", &TransformUtils::SetLocalScaleZ, scale, 2, false, false},
        {"ShiftPositionX", &TransformUtils::ShiftPositionX, world, 0, true, false},
        {"ShiftPositionY", &TransformUtils::ShiftPositionY, world, 1, true, false},
        {"ShiftPositionZ", &TransformUtils::ShiftPositionZ, world, 2, true, false},
        {"SetEulerAngleX", &TransformUtils::SetEulerAngleX, euler, 0, false, true},
        {"SetEulerAngleY", &TransformUtils::SetEulerAngleY, euler, 1, false, true},
        {"SetEulerAngleZ", &TransformUtils::SetEulerAngleZ, euler, 2, false, true},
        {"SetLocalEulerAngleX", &TransformUtils::SetLocalEulerAngleX, localEuler, 0, false, true},
        {"SetLocalEulerAngleY", &TransformUtils::SetLocalEulerAngleY, localEuler, 1, false, true},
        {"SetLocalEulerAngleZ", &TransformUtils::SetLocalEulerAngleZ, localEuler, 2, false, true},
        {"ShiftEulerAngleX", &TransformUtils::ShiftEulerAngleX, euler, 0, true, true},
        {"ShiftEulerAngleY", &TransformUtils::ShiftEulerAngleY, euler, 1, true, true},
        {"ShiftEulerAngleZ", &TransformUtils::ShiftEulerAngleZ, euler, 2, true, true},
        {"ShiftLocalEulerAngleX", &TransformUtils::ShiftLocalEulerAngleX, localEuler, 0, true, true},
        {"ShiftLocalEulerAngleY", &TransformUtils::ShiftLocalEulerAngleY, localEuler, 1, true, true},
        {"ShiftLocalEulerAngleZ", &TransformUtils::ShiftLocalEulerAngleZ, localEuler, 2, true, true},
    };
    auto parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({1, -2, 3});
    parent->transform().SetEulerAngles({0, 0, 40});
    parent->transform().SetLocalScale({2, 2, 2});
    for (const auto& c : cases) {
        auto object = Child(parent, c.name);
        auto& t = object->transform();
        t.SetLocalPosition({0.5f, 1.5f, -2.5f});
        t.SetLocalEulerAngles({10, 20, 30});
        t.SetLocalScale({1.5f, 0.5f, 2.5f});
        Vector3 before = c.read(t);
        c.apply(t, 7.0f);
        Vector3 expected = before;
        float* slot = c.axis == 0 ? &expected.x : c.axis == 1 ? &expected.y : &expected.z;
        *slot = c.shift ? *slot + 7.0f : 7.0f;
        if (c.angles) {
            ExpectSameAngles(expected, c.read(t), c.name);
        } else {
            ExpectNear(expected, c.read(t), c.name);
        }
    }
}

TEST_F(SceneObjectUtilsTest, RectEdgesInsetTheBoxFromItsAnchors) {
    SceneUtilsDemo::RectBox box;
    TransformUtils::SetBorder(box, 10);
    EXPECT_EQ(Vector2(10, 10), box.min);
    EXPECT_EQ(Vector2(-10, -10), box.max);
    TransformUtils::SetLeft(box, 1);
    TransformUtils::SetBottom(box, 2);
    TransformUtils::SetRight(box, 3);
    TransformUtils::SetTop(box, 4);
    EXPECT_EQ(Vector2(1, 2), box.min);
    EXPECT_EQ(Vector2(-3, -4), box.max);
}

TEST_F(SceneObjectUtilsTest, ReCentringMovesTheTransformButNotItsChildren) {
    auto holder = SceneObject::Create("Holder");
    holder->transform().SetEulerAngles({0, 0, 90});
    auto board = Child(holder, "Board");
    board->transform().SetLocalScale({2, 2, 1});
    auto a = Child(board, "a");
    auto b = Child(board, "b");
    a->transform().SetLocalPosition({1, 0, 0});
    b->transform().SetLocalPosition({-1, 3, 2});

    board->transform().SetLocalPosition({0, 0, 5});
    Vector3 aBefore = a->transform().position();
    TransformUtils::ResetLocalPositionAndShiftChildren(board->transform());
    EXPECT_EQ(Vector3(1, 0, 0), a->transform().localPosition()) << "x and y at 0: nothing moves";

    board->transform().SetLocalPosition({1, 2, 5});
    aBefore = a->transform().position();
    Vector3 bBefore = b->transform().position();
    TransformUtils::ResetLocalPositionAndShiftChildren(board->transform());
    EXPECT_EQ(Vector3(0, 0, 5), board->transform().localPosition());
    ExpectNear(aBefore, a->transform().position(), "a");
    ExpectNear(bBefore, b->transform().position(), "b");
}

TEST_F(SceneObjectUtilsTest, HierarchyKeysSortInHierarchyOrder) {
    auto first = SceneObject::Create("First");
    auto second = SceneObject::Create("Second");
    auto x = Child(second, "x");
    auto y = Child(second, "y");
    auto y0 = Child(y, "y0");
    auto y1 = Child(y, "y1");
    for (int i = 0; i < 10; ++i) {
        Child(y, "filler");
    }
    auto y11 = Child(y, "y11");

    auto key = TransformUtils::CalculateHierarchyIndex(y11->transform());
    auto rootIndex = second->transform().GetSiblingIndex();
    EXPECT_EQ(12u, key.size());
    EXPECT_EQ(std::string(rootIndex < 10 ? "000" : "00") + std::to_string(rootIndex) + "00010012", key);

    std::vector<std::shared_ptr<SceneObject>> inOrder{first, second, x, y, y0, y1, y11};
    for (std::size_t i = 1; i < inOrder.size(); ++i) {
        EXPECT_LT(TransformUtils::CalculateHierarchyIndex(inOrder[i - 1]->transform()),
                  TransformUtils::CalculateHierarchyIndex(inOrder[i]->transform()))
            << inOrder[i]->name();
    }
}
