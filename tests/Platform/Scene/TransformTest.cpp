/*
 * Checks the transform hierarchy of scene objects: how local values combine into world values, how
 * reparenting and sibling moves change the tree, and what keeps an object alive. The tests build
 * small trees with Make, change them through transform(), then compare vectors with ExpectNear and
 * child order with ChildNames. Scene and log come from the fixture, so root order and error counts
 * depend on what the running test has done up to that point. Many expected numbers rest on a turn
 * of 90 degrees about z, which takes +x to +y.
 */
#include "SceneTestSupport.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace Platform;
using namespace SceneTesting;
using ::testing::ElementsAre;

namespace {

class TransformTest : public SceneFixture {
protected:
    // Without a parent the object becomes a root of the scene. With one, the parent keeps it
    // alive, so a caller may drop the returned pointer, as the sibling order test does in its
    // loop.
    std::shared_ptr<SceneObject> Make(const std::string& name, Transform* parent = nullptr) {
        return SceneObject::Create(name, parent);
    }
};

// Compares plain numbers and does not wrap at 360 degrees, so an angle must be expected in the
// form the getter returns it, 270 and not -90. Euler checks pass a wider tolerance because degrees
// are larger numbers and lose more to float rounding.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Names come out in sibling order, so a single ElementsAre checks the order and the number of
// children together.
std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        names.push_back(t.GetChild(i)->gameObject().name());
    }
    return names;
}

TEST_F(TransformTest, WorldValuesComposeScaleThenRotationThenTranslation) {
    auto parent = Make("Parent");
    parent->transform().SetLocalPosition({1, 2, 3});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 2});
    auto child = Make("Child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    child->transform().SetLocalEulerAngles({0, 0, 30});

    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved by (1, 2, 3),
    // which gives (1, 4, 3). Moving before scaling or turning would end elsewhere.
    ExpectNear(child->transform().position(), {1, 4, 3});
    ExpectNear(child->transform().eulerAngles(), {0, 0, 120}, 1e-3f);
    ExpectNear(child->transform().right(), Quaternion::Euler(0, 0, 120) * Vector3::right());
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});

    // World setters have to store local values: the parent's own position becomes local zero, and
    // an identity world rotation under a parent turned by 90 becomes -90, read back as 270.
    child->transform().SetPosition({1, 2, 3});
    ExpectNear(child->transform().localPosition(), {0, 0, 0});
    child->transform().SetRotation(Quaternion::identity());
    ExpectNear(child->transform().localEulerAngles(), {0, 0, 270}, 1e-3f);
}

// Both levels have a rotation and a non-uniform scale, so an inverse that undoes the steps in the
// wrong order misses the starting point. The outer object A has to be undone before B.
TEST_F(TransformTest, InverseConversionsUndoForwardOnesThroughAMixedChain) {
    auto a = Make("A");
    a->transform().SetLocalPosition({5, -1, 2});
    a->transform().SetLocalEulerAngles({10, 20, 30});
    a->transform().SetLocalScale({2, 0.5f, 3});
    auto b = Make("B", &a->transform());
    b->transform().SetLocalPosition({-2, 1, 0.5f});
    b->transform().SetLocalEulerAngles({-40, 15, 70});
    b->transform().SetLocalScale({1.5f, 1, 0.25f});
    const Transform& t = b->transform();

    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-4, 0.5f, 7)}) {
        ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
        ExpectNear(t.InverseTransformVector(t.TransformVector(p)), p);
        ExpectNear(t.InverseTransformDirection(t.TransformDirection(p)), p);
    }
    // Scaling and turning leave the local origin at zero, so just the translations up the chain
    // remain.
    ExpectNear(t.position(), t.TransformPoint(Vector3::zero()));
}

TEST_F(TransformTest, LossyScaleFollowsTheChildsAxesUnderANonUniformParent) {
    auto parent = Make("Parent");
    parent->transform().SetLocalScale({2, 1, 1});
    auto child = Make("Child", &parent->transform());
    child->transform().SetLocalScale({3, 1, 1});
    ExpectNear(child->transform().lossyScale(), {6, 1, 1});

    // Turned by 90, the child's x axis lies along the parent's y, so x is 3 * 1 = 3, and its y
    // axis lies along the parent's x, so y is 1 * 2 = 2. Multiplying the two scales component by
    // component would still give (6, 1, 1).
    child->transform().SetLocalEulerAngles({0, 0, 90});
    ExpectNear(child->transform().lossyScale(), {3, 2, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValuesAsAsked) {
    auto parent = Make("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 2});
    auto kept = Make("Kept");
    kept->transform().SetLocalPosition({1, 1, 0});
    kept->transform().SetLocalEulerAngles({0, 0, 45});
    kept->transform().SetLocalScale({4, 4, 4});
    auto local = Make("Local");
    local->transform().SetLocalPosition({1, 1, 0});

    // By default the world values stay and the local ones are recomputed: world scale 4 under a
    // parent of scale 2 leaves a local scale of 2.
    kept->transform().SetParent(&parent->transform());
    ExpectNear(kept->transform().position(), {1, 1, 0});
    ExpectNear(kept->transform().eulerAngles(), {0, 0, 45}, 1e-3f);
    ExpectNear(kept->transform().lossyScale(), {4, 4, 4});
    ExpectNear(kept->transform().localScale(), {2, 2, 2});

    // With false the local values stay and the object moves in the world: (1, 1, 0) is scaled to
    // (2, 2, 0), turned to (-2, 2, 0) and moved by 10 to (8, 2, 0).
    local->transform().SetParent(&parent->transform(), false);
    ExpectNear(local->transform().localPosition(), {1, 1, 0});
    ExpectNear(local->transform().position(), {8, 2, 0});

    kept->transform().SetParent(nullptr);
    ExpectNear(kept->transform().localPosition(), {1, 1, 0});
    ExpectNear(kept->transform().localScale(), {4, 4, 4});
    // An object that leaves its parent joins the end of the root list. Local is missing here
    // because it is still a child.
    EXPECT_THAT(scene.GetRootGameObjects(), ElementsAre(parent, kept));
}

TEST_F(TransformTest, SiblingOrderOfChildrenAndRoots) {
    auto root = Make("Root");
    for (const char* name : {"A", "B", "C", "D"}) {
        Make(name, &root->transform());
    }
    Transform& r = root->transform();
    // The index counts after the object has been taken out: without A the list is B, C, D, and
    // slot 2 lies between C and D.
    r.GetChild(0)->SetSiblingIndex(2);
    EXPECT_THAT(ChildNames(r), ElementsAre("B", "C", "A", "D"));
    r.GetChild(3)->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(r), ElementsAre("D", "B", "C", "A"));
    r.GetChild(0)->SetAsLastSibling();
    // An index past the end is clamped to the last place. D has just moved to the end, giving B,
    // C, A, D, and B then goes behind it.
    r.GetChild(0)->SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(r), ElementsAre("C", "A", "D", "B"));
    EXPECT_EQ(r.Find("D")->GetSiblingIndex(), 2u);
    EXPECT_THROW(r.GetChild(4), std::out_of_range);

    // Roots have a sibling order too, kept by the scene and not by a parent transform.
    auto other = Make("Other");
    other->transform().SetAsFirstSibling();
    EXPECT_THAT(scene.GetRootGameObjects(), ElementsAre(other, root));
    EXPECT_EQ(root->transform().GetSiblingIndex(), 1u);
}

TEST_F(TransformTest, FindIsChildOfAndRoot) {
    auto root = Make("Root");
    auto panel = Make("Panel", &root->transform());
    auto button = Make("Button", &panel->transform());
    auto label = Make("Label", &button->transform());
    // An inactive object on the path must not hide itself or its descendants from Find.
    panel->SetActive(false);
    auto sibling = Make("Sibling");

    EXPECT_EQ(root->transform().Find("Panel"), &panel->transform());
    EXPECT_EQ(root->transform().Find("Panel/Button/Label"), &label->transform());
    // A plain name matches direct children; deeper objects need the whole path with slashes.
    EXPECT_EQ(root->transform().Find("Button"), nullptr);
    EXPECT_EQ(root->transform().Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->transform().Find(""), nullptr);

    EXPECT_TRUE(label->transform().IsChildOf(root->transform()));
    // A transform counts as a child of itself, so callers that want real descendants must rule out
    // equality.
    EXPECT_TRUE(label->transform().IsChildOf(label->transform()));
    EXPECT_FALSE(root->transform().IsChildOf(label->transform()));
    EXPECT_FALSE(label->transform().IsChildOf(sibling->transform()));
    EXPECT_EQ(&label->transform().root(), &root->transform());
}

TEST_F(TransformTest, SetParentRefusesCyclesAndDestroyedObjects) {
    auto root = Make("Root");
    auto child = Make("Child", &root->transform());
    auto dead = Make("Dead");
    Destroy(dead);

    // Four refused moves: under its own child, under itself, under a destroyed object, and of a
    // destroyed object. Each leaves the tree as it was and logs one error instead of throwing,
    // which the count of 4 below confirms.
    root->transform().SetParent(&child->transform());
    root->transform().SetParent(&root->transform());
    child->transform().SetParent(&dead->transform());
    dead->transform().SetParent(&root->transform());

    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(child->transform().parent(), &root->transform());
    EXPECT_EQ(dead->transform().parent(), nullptr);
    EXPECT_EQ(root->transform().childCount(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 4u);
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
    auto object = Make("A");
    Transform& t = object->transform();
    t.SetEulerAngles({0, 0, 90});
    // Translate works in the object's own axes unless told otherwise, so after a turn of 90 about
    // z a step along x moves it along world y.
    t.Translate(Vector3(1, 0, 0));
    ExpectNear(t.position(), {0, 1, 0});
    t.Translate(Vector3(1, 0, 0), Space::World);
    ExpectNear(t.position(), {1, 1, 0});

    t.SetRotation(Quaternion::Euler(90, 0, 0));
    // A turn in own space is multiplied on the right of the current rotation, a turn in world
    // space on the left. The angle between the results is compared because different Euler triples
    // can describe the same orientation.
    t.Rotate(Vector3(0, 0, 90));
    EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 90)),
              0.01f);
    t.SetRotation(Quaternion::Euler(90, 0, 0));
    t.Rotate(Vector3(0, 0, 90), Space::World);
    EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(0, 0, 90) * Quaternion::Euler(90, 0, 0)),
              0.01f);

    t.SetRotation(Quaternion::identity());
    t.SetPosition({2, 0, 0});
    // RotateAround swings the position about the point and turns the object by the same angle.
    t.RotateAround(Vector3::zero(), Vector3::forward(), 90);
    ExpectNear(t.position(), {0, 2, 0});
    ExpectNear(t.eulerAngles(), {0, 0, 90}, 1e-3f);
}

TEST_F(TransformTest, DetachChildrenKeepsTheirWorldPlace) {
    auto root = Make("Root");
    root->transform().SetLocalPosition({5, 5, 0});
    auto a = Make("A", &root->transform());
    auto b = Make("B", &root->transform());
    a->transform().SetLocalPosition({1, 0, 0});

    root->transform().DetachChildren();
    EXPECT_EQ(root->transform().childCount(), 0u);
    ExpectNear(a->transform().position(), {6, 5, 0});
    // Detached children join the roots after the existing ones and keep their sibling order.
    EXPECT_THAT(scene.GetRootGameObjects(), ElementsAre(root, a, b));
}

TEST_F(TransformTest, ChildrenAreOwnedByTheirParent) {
    auto root = Make("Root");
    // Make's temporary pointer is gone after this statement, so from here on the parent alone
    // keeps the child alive.
    std::weak_ptr<SceneObject> child = Make("Child", &root->transform());
    std::weak_ptr<SceneObject> grandchild = Make("Grandchild", &child.lock()->transform());
    EXPECT_FALSE(grandchild.expired());
    DestroyImmediate(root);
    root.reset();
    EXPECT_TRUE(child.expired());
    EXPECT_TRUE(grandchild.expired());
}

TEST_F(TransformTest, ChildHeldPastItsParentLosesTheParentPointer) {
    auto root = Make("Root");
    // This strong pointer outlives the parent. The child must then be marked destroyed and its
    // parent pointer cleared, or it would dangle.
    auto child = Make("Child", &root->transform());
    DestroyImmediate(root);
    root.reset();
    EXPECT_EQ(child->transform().parent(), nullptr);
    EXPECT_TRUE(child->IsDestroyed());
}

} // namespace
