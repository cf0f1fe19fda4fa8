/*
 * Checks single scene objects and small trees: creation, settings, component queries and the two
 * ways of destroying. Destroy marks an object at once and leaves removal to ProcessDestroyQueue,
 * while DestroyImmediate does both in the call; several tests look at the state between the two
 * steps. Shape, Circle and Square give the queries a base class with two subclasses to tell apart.
 * The tests call the queue by hand instead of running whole frames.
 */
#include "SceneTestSupport.h"

#include "Platform/Runtime/Exceptions.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace SceneTesting;
using ::testing::ElementsAre;

namespace {

// The id tells apart components of the same type, so a test can check which one a query found.
struct Shape : Component {
    // The default id lets a test that just needs some component add one without arguments.
    explicit Shape(std::string id_ = {}) : id(std::move(id_)) {}
    std::string id;
};
struct Circle : Shape {
    using Shape::Shape;
};
struct Square : Shape {
    using Shape::Shape;
};

class SceneObjectTest : public SceneFixture {};

// Turns a query's result into ids, so that content and order are checked together.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<Shape>>& shapes) {
    std::vector<std::string> ids;
    for (const auto& shape : shapes) {
        ids.push_back(shape->id);
    }
    return ids;
}

TEST_F(SceneObjectTest, CreateMakesAnActiveRootWithItsTransformInTheActiveScene) {
    auto object = SceneObject::Create();
    EXPECT_EQ(object->name(), "New Game Object");
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_EQ(object->layer(), 0);
    EXPECT_EQ(object->tag(), "Untagged");
    EXPECT_EQ(object->scene(), &scene);
    EXPECT_EQ(object->transform().parent(), nullptr);
    // The transform comes with the object and is itself a component, so GetComponent finds it.
    // Addresses are compared because transform() returns a reference.
    EXPECT_EQ(object->GetComponent<Transform>().get(), &object->transform());
    EXPECT_EQ(&object->transform().gameObject(), object.get());
    EXPECT_TRUE(object->transform().enabled());

    auto child = SceneObject::Create("Child", &object->transform());
    EXPECT_EQ(child->transform().parent(), &object->transform());
    // The child is missing from this list because roots are objects without a parent.
    EXPECT_THAT(scene.GetRootGameObjects(), ElementsAre(object));
}

TEST_F(SceneObjectTest, CreateWithoutAnActiveSceneThrows) {
    // Undoes the fixture's SetActive. The scene still exists, so this shows that Create goes by
    // the active scene and nothing else.
    Scene::SetActive(nullptr);
    EXPECT_THROW(SceneObject::Create("Orphan"), InvalidOperationException);
    EXPECT_THROW(Scene::Active(), InvalidOperationException);
}

TEST_F(SceneObjectTest, NameTagAndLayer) {
    auto object = SceneObject::Create("A");
    object->SetName("B");
    object->SetTag("Player");
    EXPECT_EQ(object->name(), "B");
    EXPECT_TRUE(object->CompareTag("Player"));
    // Tags are compared with regard to case.
    EXPECT_FALSE(object->CompareTag("player"));

    struct Case {
        int layer;
        int expected;
        bool logsError;
    };
    // Valid layers run from 0 to 31. The cases share one object, so after 31 is set, -1 and 32
    // each log an error and leave 31 in place; the last case shows that 0 is accepted.
    for (Case c : {Case{31, 31, false}, Case{-1, 31, true}, Case{32, 31, true}, Case{0, 0, false}}) {
        // The log keeps growing through the loop, so the difference gives the errors of this case
        // alone.
        std::size_t errorsBefore = log.Count(LogType::Error);
        object->SetLayer(c.layer);
        EXPECT_EQ(object->layer(), c.expected) << c.layer;
        EXPECT_EQ(log.Count(LogType::Error) - errorsBefore, c.logsError ? 1u : 0u) << c.layer;
    }
}

TEST_F(SceneObjectTest, ComponentQueriesMatchBaseClassesInAttachmentOrder) {
    auto object = SceneObject::Create("A");
    object->AddComponent<Square>("s1");
    object->AddComponent<Circle>("c1");
    object->AddComponent<Square>("s2");

    // A base class matches its subclasses, and a query for one component gives the first match
    // attached: s1, although it is a Square.
    EXPECT_EQ(object->GetComponent<Shape>()->id, "s1");
    EXPECT_EQ(object->GetComponent<Circle>()->id, "c1");
    EXPECT_THAT(Ids(object->GetComponents<Shape>()), ElementsAre("s1", "c1", "s2"));
    EXPECT_EQ(object->GetComponents<Square>().size(), 2u);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);

    std::shared_ptr<Circle> circle;
    // A query on a component searches the object it is attached to, so the transform finds the
    // circle beside it.
    EXPECT_TRUE(object->transform().TryGetComponent(circle));
    EXPECT_EQ(circle->id, "c1");
    EXPECT_EQ(circle->gameObjectPtr(), object);
    EXPECT_EQ(circle->name(), "A");
}

TEST_F(SceneObjectTest, HierarchyQueriesSkipInactiveObjectsUnlessAsked) {
    auto root = SceneObject::Create("Root");
    auto a = SceneObject::Create("A", &root->transform());
    auto a1 = SceneObject::Create("A1", &a->transform());
    auto b = SceneObject::Create("B", &root->transform());
    a->AddComponent<Circle>("a");
    a1->AddComponent<Circle>("a1");
    b->AddComponent<Square>("b");
    // Attached last but listed first below: results follow the tree, an object before its
    // children, not the time of attachment.
    root->AddComponent<Square>("root");
    // This hides a1 as well, since an object counts as active only while its ancestors are.
    a->SetActive(false);

    EXPECT_THAT(Ids(root->GetComponentsInChildren<Shape>()), ElementsAre("root", "b"));
    EXPECT_THAT(Ids(root->GetComponentsInChildren<Shape>(true)), ElementsAre("root", "a", "a1", "b"));
    EXPECT_EQ(root->GetComponentInChildren<Circle>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Circle>(true)->id, "a");
    // The starting object is filtered like the others, so its own component is passed over while
    // it is inactive.
    EXPECT_EQ(a->GetComponentInChildren<Shape>(), nullptr);

    // Upwards: this object first, then its ancestors.
    EXPECT_EQ(a1->GetComponentInParent<Shape>(true)->id, "a1");
    EXPECT_EQ(a1->GetComponentInParent<Square>(true)->id, "root");
    // a1 and a are inactive, so the active search passes them by.
    EXPECT_EQ(a1->GetComponentInParent<Shape>()->id, "root");
    a->SetActive(true);
    EXPECT_EQ(a1->GetComponentInParent<Shape>()->id, "a1");
}

TEST_F(SceneObjectTest, DestroyAnswersAtOnceAndFreesTheTreeAtTheEndOfTheFrame) {
    auto root = SceneObject::Create("Root");
    auto child = SceneObject::Create("Child", &root->transform());
    auto shape = child->AddComponent<Circle>();
    // A life record can still be asked after its object is gone, which is how the test tells
    // destroyed from freed.
    auto rootLife = root->Life();
    auto childLife = child->Life();
    auto shapeLife = shape->Life();
    std::weak_ptr<SceneObject> weakChild = child;
    // Gives up the test's own references; held any longer, they would keep the child and its
    // component from being freed.
    child.reset();
    shape.reset();

    Destroy(root);
    for (const auto& life : {rootLife, childLife, shapeLife}) {
        EXPECT_TRUE(life->IsDestroyed());
        EXPECT_FALSE(life->IsFreed());
    }
    EXPECT_TRUE(root->transform().IsDestroyed());
    // The marked tree stays linked and can be walked until the queue runs, while the scene's root
    // list leaves it out already.
    EXPECT_NE(root->transform().GetChild(0)->GetComponent<Circle>(), nullptr);
    EXPECT_TRUE(scene.GetRootGameObjects().empty());

    scene.ProcessDestroyQueue();
    EXPECT_EQ(root->scene(), nullptr);
    // The queue has cut the object off from the scene, but this reference still held it; the freed
    // state is checked after letting go.
    root.reset();
    EXPECT_TRUE(weakChild.expired());
    for (const auto& life : {rootLife, childLife, shapeLife}) {
        EXPECT_TRUE(life->IsFreed());
    }
}

TEST_F(SceneObjectTest, DestroyImmediateDetachesAndFreesAtOnce) {
    auto parent = SceneObject::Create("Parent");
    // The returned shared_ptr ends with this statement, so from here the tree alone keeps the
    // child alive.
    std::weak_ptr<SceneObject> child = SceneObject::Create("Child", &parent->transform());
    DestroyImmediate(child.lock());
    EXPECT_TRUE(child.expired());
    EXPECT_EQ(parent->transform().childCount(), 0u);
    DestroyImmediate(parent);
    // A second call on an object that is already destroyed must be accepted.
    DestroyImmediate(parent);
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST_F(SceneObjectTest, DestroyedComponentStaysVisibleUntilTheEndOfTheFrame) {
    auto object = SceneObject::Create("A");
    auto circle = object->AddComponent<Circle>("c");
    Destroy(circle);
    EXPECT_TRUE(circle->IsDestroyed());
    EXPECT_FALSE(object->IsDestroyed());
    // A query on the object still finds the marked component, whereas scene-wide searches skip it
    // at once.
    EXPECT_EQ(object->GetComponent<Circle>(), circle);
    scene.ProcessDestroyQueue();
    EXPECT_EQ(object->GetComponent<Circle>(), nullptr);
    EXPECT_FALSE(object->IsDestroyed());
}

TEST_F(SceneObjectTest, TransformCannotBeDestroyedOnItsOwn) {
    auto object = SceneObject::Create("A");
    // Both ways are refused with one error each, since an object keeps its transform for as long
    // as it lives.
    Destroy(object->transform());
    DestroyImmediate(object->transform());
    scene.ProcessDestroyQueue();
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_FALSE(object->transform().IsDestroyed());
    EXPECT_EQ(object->GetComponent<Transform>().get(), &object->transform());
}

TEST_F(SceneObjectTest, ComponentOutlivingItsObjectNoLongerReachesIt) {
    auto object = SceneObject::Create("A");
    // This reference keeps the component in memory after its object is gone.
    auto circle = object->AddComponent<Circle>();
    DestroyImmediate(object);
    object.reset();
    // gameObject() returns a reference and has no null to give, so it throws where gameObjectPtr()
    // answers null.
    EXPECT_THROW(circle->gameObject(), NullReferenceException);
    EXPECT_EQ(circle->gameObjectPtr(), nullptr);
    EXPECT_TRUE(circle->IsDestroyed());
}

TEST_F(SceneObjectTest, DestroyedObjectTakesNoNewComponents) {
    auto object = SceneObject::Create("A");
    Destroy(object);
    EXPECT_EQ(object->AddComponent<Circle>(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "destroyed object 'A'"));
}

TEST_F(SceneObjectTest, CreatingUnderADestroyedParentMakesARootAndLogs) {
    auto parent = SceneObject::Create("Parent");
    Destroy(parent);
    // Create still returns a usable object here, whereas Instantiate gives null for a destroyed
    // parent.
    auto child = SceneObject::Create("Child", &parent->transform());
    EXPECT_EQ(child->transform().parent(), nullptr);
    EXPECT_THAT(scene.GetRootGameObjects(), ElementsAre(child));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

} // namespace
