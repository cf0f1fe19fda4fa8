/*
 * Checks how Instantiate copies a live object tree: which values go along, where references end
 * up, when the copy's hooks run, where the copy is placed and when copying is refused. Card serves
 * as the probe: its fields are copied, AfterClone redirects its references, and its hooks write
 * lines to the fixture's journal. A test builds a tree in the fixture's active scene, empties the
 * journal with Take where earlier hooks would blur the result, calls Instantiate and compares the
 * copy, the journal, the log and the scene's roots. Refusals and placements are table-driven, with
 * one test body for each table.
 */
#include "SceneTestSupport.h"

#include "Platform/Scene/Cloneable.h"

#include <gmock/gmock.h>

#include <ostream>

using namespace Platform;
using namespace SceneTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace InstantiateDemo {

// A card's settings and its wiring: a handle and a peer that may sit inside or outside the copied tree,
// and a journal (outside every tree) of its hooks, each marked with whether it ran on a copy.
class Card : public Cloneable<Card> {
public:
    Card() = default;

    int score = 0;
    std::string title;
    std::vector<int> steps;
    Transform* handle = nullptr;
    std::weak_ptr<Component> peer;
    std::shared_ptr<Component> strongPeer;
    std::weak_ptr<SceneObject> anchor;
    std::vector<std::string>* journal = nullptr;
    bool copied = false;

protected:
    // Runs on the copy once its fields hold the original's values, and not on the original. Remap
    // swaps a reference into the copied tree for its counterpart in the copy and leaves other
    // references as they are. journal is not remapped, so the original and the copy write to the
    // same vector.
    void AfterClone(const CloneMap& map) override {
        Component::AfterClone(map);
        map.Remap(handle);
        map.Remap(peer);
        map.Remap(strongPeer);
        map.Remap(anchor);
        // Set before the copy's Awake, so a card titled "Root" writes "Root copy.Awake" while its
        // original goes on writing "Root.Update".
        copied = true;
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        // journal is still null during the hooks that AddComponent itself triggers, and stays null
        // on a card added without AddCard.
        if (journal) {
            journal->push_back(title + (copied ? " copy." : ".") + hook);
        }
    }
};

// Nothing tells the platform how to copy it.
class Opaque : public Component {};

// Derives from a copyable type without saying how to copy its own part.
class SpecialCard : public Card {
public:
    // Card's inherited copying knows nothing of this field and would lose it, which is why a
    // SpecialCard has to be refused.
    int extra = 0;
};

} // namespace InstantiateDemo

using namespace InstantiateDemo;

namespace {

class InstantiateTest : public SceneFixture {
protected:
    // The title and journal are set after AddComponent, so on an active object Awake and OnEnable
    // have already run and left no line. A copy has both fields before its hooks run, so its Awake
    // and OnEnable do show up.
    std::shared_ptr<Card> AddCard(const std::shared_ptr<SceneObject>& object, std::string title) {
        auto card = object->AddComponent<Card>();
        card->title = std::move(title);
        card->journal = &journal;
        return card;
    }

    // Lists direct children in sibling order, without grandchildren; an entry's place in the
    // result is the index that GetChild takes.
    static std::vector<std::string> ChildNames(const SceneObject& object) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
            names.push_back(object.transform().GetChild(i)->gameObject().name());
        }
        return names;
    }
};

// Root and icon get different layers and positions, so a value taken from the wrong object would
// show.
TEST_F(InstantiateTest, CopiesTheTreeWithEveryObjectsSettingsAndEveryComponentsFieldsAsTheyAreNow) {
    auto root = SceneObject::Create("Row");
    root->SetLayer(5);
    root->SetTag("Player");
    root->transform().SetLocalPosition({1, 2, 3});
    auto icon = SceneObject::Create("Icon", &root->transform());
    icon->transform().SetLocalPosition({4, 5, 6});
    icon->transform().SetLocalEulerAngles({0, 0, 30});
    icon->transform().SetLocalScale({2, 3, 1});
    icon->SetLayer(7);
    auto badge = SceneObject::Create("Badge", &icon->transform());
    badge->SetActive(false);
    SceneObject::Create("Label", &root->transform());
    auto gone = SceneObject::Create("Gone", &root->transform());

    auto card = AddCard(icon, "Icon");
    card->score = 3;
    card->steps = {1, 2};
    auto second = AddCard(icon, "Second");
    // Two cards on one object show that components are copied in attachment order and that the
    // enabled flag stays with its own card.
    second->SetEnabled(false);
    // Changed after creation: the copy takes the values of this moment.
    card->score = 11;
    card->steps.push_back(3);
    // No frame runs before the copy is made, so this child is marked destroyed but not yet removed
    // when Instantiate reads the tree.
    Destroy(gone);

    auto copy = Instantiate(*root);
    // ASSERT ends the test on null, since the lines below dereference copy.
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.Empty()) << log.Dump();
    // Without a parent the copy becomes a root itself, listed after the existing one.
    EXPECT_THAT(scene.GetRootGameObjects(), ElementsAre(root, copy));
    EXPECT_EQ(copy->name(), "Row");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_THAT(ChildNames(*copy), ElementsAre("Icon", "Label")) << "a destroyed child is left out";

    SceneObject& iconCopy = copy->transform().GetChild(0)->gameObject();
    EXPECT_NE(&iconCopy, icon.get());
    EXPECT_EQ(iconCopy.layer(), 7);
    EXPECT_EQ(iconCopy.transform().localPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(iconCopy.transform().localRotation(), icon->transform().localRotation());
    EXPECT_EQ(iconCopy.transform().localScale(), Vector3(2, 3, 1));
    // The badge is inactive by its own flag; its copy keeps that flag while the copied icon above
    // it stays active.
    SceneObject& badgeCopy = iconCopy.transform().GetChild(0)->gameObject();
    EXPECT_FALSE(badgeCopy.activeSelf());
    EXPECT_TRUE(iconCopy.activeSelf());

    auto cards = iconCopy.GetComponents<Card>();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_NE(cards[0], card);
    EXPECT_EQ(cards[0]->score, 11);
    EXPECT_THAT(cards[0]->steps, ElementsAre(1, 2, 3));
    EXPECT_EQ(cards[0]->title, "Icon");
    EXPECT_TRUE(cards[0]->enabled());
    EXPECT_EQ(cards[1]->title, "Second");
    EXPECT_FALSE(cards[1]->enabled()) << "a disabled component is copied disabled";
    EXPECT_EQ(&cards[0]->gameObject(), &iconCopy);

    cards[0]->steps.clear();
    cards[0]->score = 0;
    EXPECT_THAT(card->steps, ElementsAre(1, 2, 3)) << "the copy owns its values";
    EXPECT_EQ(card->score, 11);
}

// Each kind of reference is tried both ways: rowCard points into the copied tree and iconCard
// points out of it.
TEST_F(InstantiateTest, ReferencesIntoTheCopiedTreePointAtTheCopyAndOthersStay) {
    auto board = SceneObject::Create("Board");
    auto row = SceneObject::Create("Row", &board->transform());
    auto icon = SceneObject::Create("Icon", &row->transform());
    auto rowCard = AddCard(row, "Row");
    auto iconCard = AddCard(icon, "Icon");
    rowCard->handle = &icon->transform();
    rowCard->peer = iconCard;
    rowCard->strongPeer = iconCard;
    rowCard->anchor = row;
    // Outside the copied tree: the parent, and an object elsewhere.
    auto elsewhere = SceneObject::Create("Elsewhere");
    auto elsewhereCard = AddCard(elsewhere, "Elsewhere");
    iconCard->handle = &board->transform();
    iconCard->peer = elsewhereCard;
    iconCard->strongPeer = elsewhereCard;
    iconCard->anchor = elsewhere;

    auto copy = Instantiate(*row, &board->transform());
    ASSERT_NE(copy, nullptr);
    auto rowCopy = copy->GetComponent<Card>();
    auto& iconObject = copy->transform().GetChild(0)->gameObject();
    auto iconCopy = iconObject.GetComponent<Card>();

    EXPECT_EQ(rowCopy->handle, &iconObject.transform());
    EXPECT_EQ(rowCopy->peer.lock(), iconCopy);
    EXPECT_EQ(rowCopy->strongPeer, iconCopy);
    EXPECT_EQ(rowCopy->anchor.lock(), copy) << "a reference to the copied root is the copy's root";
    EXPECT_EQ(iconCopy->handle, &board->transform());
    // peer and anchor are weak, so they are locked for the comparison; an expired one would give
    // null and fail.
    EXPECT_EQ(iconCopy->peer.lock(), elsewhereCard);
    EXPECT_EQ(iconCopy->strongPeer, elsewhereCard);
    EXPECT_EQ(iconCopy->anchor.lock(), elsewhere);

    EXPECT_EQ(rowCard->handle, &icon->transform()) << "the original keeps its own wiring";
    EXPECT_EQ(rowCard->peer.lock(), iconCard);
    EXPECT_EQ(rowCard->anchor.lock(), row);
}

// Follows one copy from Awake to OnDestroy beside its live original. The disabled card and the
// inactive object show which hooks are skipped and which are put off.
TEST_F(InstantiateTest, TheCopysHooksRunAsOnCreationAndNothingRunsAgainOnTheOriginal) {
    auto root = SceneObject::Create("Root");
    auto child = SceneObject::Create("Child", &root->transform());
    auto hidden = SceneObject::Create("Hidden", &root->transform());
    hidden->SetActive(false);
    AddCard(root, "Root");
    AddCard(child, "Child");
    AddCard(hidden, "Hidden");
    // A disabled card's copy gets Awake but no OnEnable, Start or Update. At the end it gets
    // OnDestroy without OnDisable.
    AddCard(child, "Off")->SetEnabled(false);
    // Lets the originals run Start now and drops those lines, so that a Start seen later would be
    // wrong for an original.
    Frame();
    Take();

    auto copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    // These lines are written before Instantiate returns. Awake is followed directly by OnEnable
    // for each component, with parents before children.
    EXPECT_THAT(Take(), ElementsAre("Root copy.Awake", "Root copy.OnEnable", "Child copy.Awake",
                                    "Child copy.OnEnable", "Off copy.Awake"));
    Frame();
    // Start waits for the next frame's start phase and comes before the first Update. The
    // originals, attached earlier, update before the copies.
    EXPECT_THAT(Take(), ElementsAre("Root copy.Start", "Child copy.Start", "Root.Update", "Child.Update",
                                    "Root copy.Update", "Child copy.Update"));

    // Child 1 is the copy of Hidden, whose Awake was held back while its object was inactive.
    copy->transform().GetChild(1)->gameObject().SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Hidden copy.Awake", "Hidden copy.OnEnable"));
    Destroy(copy);
    Frame();
    // The copies were marked destroyed before the frame, so they get no Update in it. Teardown
    // comes at the end of the frame, with the OnDisable lines ahead of the first OnDestroy.
    EXPECT_THAT(Take(), ElementsAre("Root.Update", "Child.Update", "Root copy.OnDisable",
                                    "Child copy.OnDisable", "Hidden copy.OnDisable", "Root copy.OnDestroy",
                                    "Child copy.OnDestroy", "Off copy.OnDestroy", "Hidden copy.OnDestroy"));
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopyWhoseHooksWaitForActivation) {
    auto root = SceneObject::Create("Root");
    AddCard(root, "Root");
    root->SetActive(false);
    // Drops whatever deactivating the original wrote, so the empty check below speaks for the copy
    // alone.
    Take();

    auto copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_THAT(Take(), IsEmpty());
    // Awake and OnEnable run inside this call; no frame is needed.
    copy->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Root copy.Awake", "Root copy.OnEnable"));
}

// One component that cannot be copied: add attaches it to the inner object, and typeName is the
// text the error must contain.
struct RefusalCase {
    const char* name;
    std::function<void(SceneObject& inner)> add;
    const char* typeName;
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name instead of
// the struct's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the fixture with the parameter source, so the test body has GetParam as well as scene, log
// and journal.
class InstantiateRefusal : public InstantiateTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(InstantiateRefusal, FailsNamingTheTypeAndLeavesNothingBehind) {
    auto parent = SceneObject::Create("Parent");
    auto root = SceneObject::Create("Root", &parent->transform());
    auto inner = SceneObject::Create("Inner", &root->transform());
    // This card can be copied, so a copy abandoned halfway would betray itself through its hooks,
    // a second child under parent or extra registry entries.
    AddCard(root, "Root");
    GetParam().add(*inner);
    Frame();
    Take();
    std::size_t registered = scene.registeredCount();

    EXPECT_EQ(Instantiate(*root, &parent->transform()), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u) << log.Dump();
    EXPECT_TRUE(log.Contains(LogType::Error, GetParam().typeName)) << log.Dump();
    // The path starts at the copied root, not at the scene's root, so Parent is not part of it.
    EXPECT_TRUE(log.Contains(LogType::Error, "'Root/Inner'")) << log.Dump();
    EXPECT_THAT(Take(), IsEmpty()) << "no hook ran on any part of the copy";
    EXPECT_EQ(parent->transform().childCount(), 1u);
    EXPECT_THAT(scene.GetRootGameObjects(), ElementsAre(parent));
    // The first count was taken right after a frame, so the second is too. Take drops the line of
    // the original's Update.
    Frame();
    Take();
    EXPECT_EQ(scene.registeredCount(), registered) << "nothing of the copy is left in the frame registry";
}

// The expected names join namespace and class with a dot, unlike the C++ spelling.
INSTANTIATE_TEST_SUITE_P(
    Uncopyable, InstantiateRefusal,
    ::testing::Values(RefusalCase{"TypeWithoutCopy", [](SceneObject& inner) { inner.AddComponent<Opaque>(); },
                                  "InstantiateDemo.Opaque"},
                      RefusalCase{"SubclassOfACopyableType",
                                  [](SceneObject& inner) { inner.AddComponent<SpecialCard>(); },
                                  "InstantiateDemo.SpecialCard"}));

// One way of calling Instantiate, with the position expected relative to the copy's parent and in
// the world. inWorldSpace matters only with a parent, as the other call does not pass it.
struct PlacementCase {
    const char* name;
    bool withParent;
    bool inWorldSpace;
    Vector3 localPosition;
    Vector3 position;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class InstantiatePlacement : public InstantiateTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(InstantiatePlacement, KeepsLocalOrWorldValuesAsAsked) {
    // The original sits at local (1, 0, 0) under a holder at (10, 0, 0) scaled by 2: world (12, 0, 0).
    auto holder = SceneObject::Create("Holder");
    holder->transform().SetLocalPosition({10, 0, 0});
    holder->transform().SetLocalScale({2, 2, 2});
    auto original = SceneObject::Create("Original", &holder->transform());
    original->transform().SetLocalPosition({1, 0, 0});
    original->transform().SetLocalEulerAngles({0, 0, 90});
    // The target is offset in y and the holder in x, so each one's effect on the result can be
    // told apart.
    auto target = SceneObject::Create("Target");
    target->transform().SetLocalPosition({0, 5, 0});

    const auto& c = GetParam();
    auto copy =
        c.withParent ? Instantiate(*original, &target->transform(), c.inWorldSpace) : Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), c.withParent ? &target->transform() : nullptr);
    // Positions may pass through a parent's scale and offset in float arithmetic, so they are
    // compared with a tolerance.
    const float eps = 1e-4f;
    EXPECT_NEAR(copy->transform().localPosition().x, c.localPosition.x, eps);
    EXPECT_NEAR(copy->transform().localPosition().y, c.localPosition.y, eps);
    EXPECT_NEAR(copy->transform().position().x, c.position.x, eps);
    EXPECT_NEAR(copy->transform().position().y, c.position.y, eps);
    // Neither holder nor target is rotated, so the angle is 90 whether the local or the world
    // value is kept.
    EXPECT_NEAR(copy->transform().eulerAngles().z, 90.0f, 1e-3f);
    // Keeping local values under the unscaled target drops the holder's scale and gives 1. The
    // other two forms keep the original's world scale, 1 * 2 = 2.
    float expectedScale = c.withParent && !c.inWorldSpace ? 1.0f : 2.0f;
    EXPECT_NEAR(copy->transform().lossyScale().x, expectedScale, eps);
}

// The original's world x is 10 + 2 * 1 = 12, which NoParent keeps. ParentLocal keeps local (1, 0,
// 0), which the target at (0, 5, 0) turns into world (1, 5, 0). ParentWorld keeps world (12, 0,
// 0), so its local y is 0 - 5 = -5.
INSTANTIATE_TEST_SUITE_P(Forms, InstantiatePlacement,
                         ::testing::Values(PlacementCase{"NoParent", false, false, {12, 0, 0}, {12, 0, 0}},
                                           PlacementCase{"ParentLocal", true, false, {1, 0, 0}, {1, 5, 0}},
                                           PlacementCase{
                                               "ParentWorld", true, true, {12, -5, 0}, {12, 0, 0}}));

TEST_F(InstantiateTest, CopiesIntoItsOwnParentOrUnderItselfFromTheTreeAsItWas) {
    auto list = SceneObject::Create("List");
    auto row = SceneObject::Create("Row", &list->transform());
    SceneObject::Create("Cell", &row->transform());

    auto sibling = Instantiate(*row, &list->transform());
    ASSERT_NE(sibling, nullptr);
    EXPECT_THAT(ChildNames(*list), ElementsAre("Row", "Row"));
    EXPECT_THAT(ChildNames(*sibling), ElementsAre("Cell"));

    // The new parent is the object being copied. If the children were read after the copy was
    // attached, the copy would turn up among them and be copied in turn.
    auto nested = Instantiate(*row, &row->transform());
    ASSERT_NE(nested, nullptr);
    EXPECT_THAT(ChildNames(*row), ElementsAre("Cell", "Row"));
    EXPECT_THAT(ChildNames(*nested), ElementsAre("Cell")) << "the copy does not contain itself";
}

TEST_F(InstantiateTest, ADestroyedOriginalOrParentGivesNullWithAnError) {
    auto original = SceneObject::Create("Original");
    auto parent = SceneObject::Create("Parent");
    // The shared_ptr keeps the object in memory, so it can still be passed by reference after
    // Destroy; it is marked, not freed.
    Destroy(parent);
    EXPECT_EQ(Instantiate(*original, &parent->transform()), nullptr);
    // The original is destroyed after the first call, so that call's null is down to the parent
    // alone.
    Destroy(original);
    EXPECT_EQ(Instantiate(*original), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2u) << log.Dump();
    // No frame has run, yet the two marked objects no longer count as roots, and no copy was
    // added.
    EXPECT_EQ(scene.rootCount(), 0u);
}

} // namespace
