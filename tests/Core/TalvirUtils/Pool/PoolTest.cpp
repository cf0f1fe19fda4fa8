#include "Core/TalvirUtils/Pool/Pool.h"
#include "Core/CoreTestFixture.h"
#include "Core/TalvirUtils/Pool/MixedSceneObjectPool.h"
#include "Core/TalvirUtils/Pool/PersistentPoolsData.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Utils::MixedSceneObjectPool;
using VIDazedize::Utils::PersistentPoolsData;
using VIDazedize::Utils::Pool;
using VIDazedize::Utils::TalvirPoolTracker;

namespace {

// A pool of numbered objects that journals the factory and both callbacks.
struct Journal {
    int made = 0;
    std::vector<std::string> events;

    Pool<int>::CallbackFactory Factory() {
        return [this] {
            ++made;
            events.push_back("make " + std::to_string(made));
            return made;
        };
    }
    Pool<int>::PoolCallback Init() {
        return [this](int v) { events.push_back("init " + std::to_string(v)); };
    }
    Pool<int>::PoolCallback Finalize() {
        return [this](int v) { events.push_back("final " + std::to_string(v)); };
    }
};

using Events = std::vector<std::string>;

std::vector<int> Objects(const std::vector<Pool<int>::Entry>& entries) {
    std::vector<int> objects;
    for (const auto& entry : entries) {
        objects.push_back(entry->GetObj());
    }
    return objects;
}

} // namespace

// ---- Pool

TEST(PoolTest, TheInitialStockPassesThroughFinalisationAndTheFirstMadeIsHandedOutFirst) {
    Journal journal;
    Pool<int> pool(3, journal.Factory(), journal.Init(), journal.Finalize());
    EXPECT_EQ((Events{"make 1", "final 1", "make 2", "final 2", "make 3", "final 3"}), journal.events);
    EXPECT_EQ(3, pool.Count());

    journal.events.clear();
    EXPECT_EQ(1, pool.GetObjectFromPool());
    EXPECT_EQ((Events{"init 1"}), journal.events);
    EXPECT_EQ((std::vector<int>{1}), Objects(pool.GetActivePoolObjects()));
    EXPECT_EQ((std::vector<int>{2, 3}), Objects(pool.GetInactivePoolObjects()));
}

TEST(PoolTest, AFixedPoolAnswersNoneWhenEmptyUntilAnObjectComesBack) {
    Pool<std::shared_ptr<int>> pool(
        1, [] { return std::make_shared<int>(7); }, {}, {}, false);
    auto first = pool.GetObjectFromPool();
    ASSERT_TRUE(first);
    EXPECT_EQ(nullptr, pool.GetObjectFromPool());
    EXPECT_EQ(nullptr, pool.GetPoolObject());
    EXPECT_EQ(1, pool.Count());

    pool.DisablePoolObject(first);
    EXPECT_EQ(first, pool.GetObjectFromPool());
}

TEST(PoolTest, AGrowingPoolMakesAnObjectPerRequestWhenNoneWaits) {
    Journal journal;
    Pool<int> pool(0, journal.Factory(), journal.Init(), journal.Finalize());
    EXPECT_TRUE(journal.events.empty());
    EXPECT_EQ(1, pool.GetObjectFromPool());
    EXPECT_EQ(2, pool.GetPoolObject()->GetObj());
    EXPECT_EQ((Events{"make 1", "final 1", "init 1", "make 2", "final 2", "init 2"}), journal.events);
    EXPECT_EQ(2, pool.Count());
}

TEST(PoolTest, ObjectsPutBackAreHandedOutFirstInFirstOut) {
    Journal journal;
    Pool<int> pool(0, journal.Factory());
    int a = pool.GetObjectFromPool();
    int b = pool.GetObjectFromPool();
    pool.DisablePoolObject(a);
    pool.DisablePoolObject(pool.GetActivePoolObjects().front()); // b, by its entry
    EXPECT_EQ(a, pool.GetObjectFromPool());
    EXPECT_EQ(b, pool.GetObjectFromPool());
    EXPECT_EQ(2, pool.Count());
}

TEST(PoolTest, PuttingBackAnObjectThePoolDidNotHandOutIsIgnored) {
    Journal journal;
    Pool<int> pool(2, journal.Factory(), journal.Init(), journal.Finalize());
    journal.events.clear();
    pool.DisablePoolObject(1); // made, but waiting
    pool.DisablePoolObject(99);
    EXPECT_TRUE(journal.events.empty());
    EXPECT_EQ((std::vector<int>{1, 2}), Objects(pool.GetInactivePoolObjects()));
}

TEST(PoolTest, SetObjectStateMovesBetweenTheListsAndAlwaysRunsTheCallback) {
    Journal journal;
    Pool<int> pool(2, journal.Factory(), journal.Init(), journal.Finalize());
    auto entry = pool.GetPoolObject();
    journal.events.clear();

    pool.SetObjectState(entry, true);
    EXPECT_EQ((Events{"init 1"}), journal.events) << "the callback runs again";
    EXPECT_EQ((std::vector<int>{1}), Objects(pool.GetActivePoolObjects())) << "nothing moved";

    pool.SetObjectState(entry, false);
    EXPECT_EQ((std::vector<int>{2, 1}), Objects(pool.GetInactivePoolObjects()));
    EXPECT_FALSE(entry->isActive());

    auto waiting = pool.GetInactivePoolObjects().front();
    pool.SetObjectState(waiting, true);
    EXPECT_EQ((std::vector<int>{2}), Objects(pool.GetActivePoolObjects()));

    Pool<int>::Entry stranger =
        std::make_shared<VIDazedize::Utils::PoolObject<int>>(50, journal.Init(), nullptr);
    journal.events.clear();
    pool.SetObjectState(stranger, true);
    EXPECT_TRUE(stranger->isActive());
    EXPECT_EQ((Events{"init 50"}), journal.events);
    EXPECT_EQ(1u, pool.GetActivePoolObjects().size()) << "an entry in neither list stays out";
}

TEST(PoolTest, UpdateMethodsReachesEveryEntryAndEmptyCallbacksClearThem) {
    Journal journal;
    Pool<int> pool(2, journal.Factory(), journal.Init(), journal.Finalize());
    auto out = pool.GetObjectFromPool();
    Journal second;
    pool.UpdateMethods(second.Factory(), second.Init());
    pool.DisablePoolObject(out);
    EXPECT_EQ(2, pool.GetObjectFromPool());
    EXPECT_EQ((Events{"init 2"}), second.events) << "no finalisation callback any more";

    pool.GetObjectFromPool(); // 1
    pool.GetObjectFromPool(); // made by the new factory
    EXPECT_EQ(1, second.made);
}

TEST(PoolTest, ACallbackThatUsesThePoolWhileAnObjectGoesBackKeepsTheListsWhole) {
    std::unique_ptr<Pool<int>> pool;
    int next = 0;
    bool reentered = false;
    pool = std::make_unique<Pool<int>>(
        0, [&] { return ++next; }, nullptr,
        [&](int) {
            if (!reentered && pool && !pool->GetActivePoolObjects().empty()) {
                reentered = true;
                pool->GetObjectFromPool(); // grows the handed-out list mid put-back
            }
        });
    int a = pool->GetObjectFromPool();
    pool->DisablePoolObject(a);
    EXPECT_TRUE(reentered);
    EXPECT_EQ((std::vector<int>{2}), Objects(pool->GetActivePoolObjects()));
    EXPECT_EQ((std::vector<int>{1}), Objects(pool->GetInactivePoolObjects()));
}

// ---- PersistentPoolsData

namespace {

class PersistentPoolsDataTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        PersistentPoolsData::Initialize();
    }
    void TearDown() override {
        PersistentPoolsData::Dispose();
        CoreTestFixture::TearDown();
    }
    static PersistentPoolsData& Data() { return *PersistentPoolsData::Instance(); }
    std::vector<std::shared_ptr<SceneObject>> Roots() { return App().ActiveScene().GetRootGameObjects(); }
};

} // namespace

TEST_F(PersistentPoolsDataTest, OneRootAndOneHolderPerKey) {
    EXPECT_FALSE(PersistentPoolsData::HasPoolHolder());
    auto holder = Data().GetPoolHolder("Coins");
    EXPECT_EQ(holder, Data().GetPoolHolder("Coins"));
    auto other = Data().GetPoolHolder("Gems");

    ASSERT_EQ(1u, Roots().size());
    EXPECT_EQ("Pools Holder", Roots()[0]->name());
    EXPECT_EQ(2u, Roots()[0]->transform().childCount());
    EXPECT_EQ("Pool [Coins]", holder->name());
    EXPECT_EQ("Pool [Gems]", other->name());
    EXPECT_EQ(&Roots()[0]->transform(), holder->transform().parent());
    EXPECT_EQ(1u, Log().Count(LogType::Info, "Create pools holder"));
    EXPECT_TRUE(PersistentPoolsData::HasPoolHolder());
}

TEST_F(PersistentPoolsDataTest, PoolsAreStoredReplacedReadByTypeAndDeleted) {
    EXPECT_EQ(nullptr, Data().GetPool<int>("Coins"));
    auto first = std::make_shared<Pool<int>>(0, [] { return 1; });
    auto second = std::make_shared<Pool<int>>(0, [] { return 2; });
    Data().ModifyPool("Coins", first);
    EXPECT_EQ("Pool [Coins]", Roots()[0]->transform().GetChild(0)->gameObject().name())
        << "holders made first";
    EXPECT_EQ(first, Data().GetPool<int>("Coins"));
    EXPECT_EQ(nullptr, Data().GetPool<std::string>("Coins")) << "a pool of another type is none";
    Data().ModifyPool("Coins", second);
    EXPECT_EQ(second, Data().GetPool<int>("Coins"));

    auto holder = Data().GetPoolHolder("Coins");
    auto pooled = SceneObject::Create("Coin", &holder->transform());
    Data().DeletePool("Coins");
    EXPECT_TRUE(holder->IsDestroyed());
    EXPECT_TRUE(pooled->IsDestroyed()) << "children go with the holder";
    EXPECT_EQ(nullptr, Data().GetPool<int>("Coins"));
    Data().DeletePool("Unknown");
    EXPECT_TRUE(PersistentPoolsData::HasPoolHolder()) << "the root stays";
}

TEST_F(PersistentPoolsDataTest, AfterTheRootWentWithItsSceneHoldersAreMadeAgainAndPoolsKept) {
    auto pool = std::make_shared<Pool<int>>(0, [] { return 1; });
    Data().ModifyPool("Coins", pool);
    auto oldHolder = Data().GetPoolHolder("Coins");
    Destroy(Roots()[0]);
    RunFrames(1);
    EXPECT_FALSE(PersistentPoolsData::HasPoolHolder());

    auto holder = Data().GetPoolHolder("Coins");
    ASSERT_TRUE(holder);
    EXPECT_NE(oldHolder, holder);
    EXPECT_FALSE(holder->IsDestroyed()) << "never a destroyed holder";
    EXPECT_EQ("Pools Holder", holder->transform().parent()->gameObject().name());
    EXPECT_EQ(2u, Log().Count(LogType::Info, "Create pools holder"));
    EXPECT_EQ(pool, Data().GetPool<int>("Coins"));
}

TEST_F(PersistentPoolsDataTest, InitializeStartsEmptyAndDisposeLeavesNone) {
    Data().ModifyPool("Coins", std::make_shared<Pool<int>>(0, [] { return 1; }));
    auto before = PersistentPoolsData::Instance();
    PersistentPoolsData::Initialize();
    EXPECT_NE(before, PersistentPoolsData::Instance());
    EXPECT_EQ(nullptr, Data().GetPool<int>("Coins"));
    EXPECT_FALSE(PersistentPoolsData::HasPoolHolder());
    PersistentPoolsData::Dispose();
    EXPECT_EQ(nullptr, PersistentPoolsData::Instance());
    EXPECT_FALSE(PersistentPoolsData::HasPoolHolder());
}

// ---- MixedSceneObjectPool

namespace {

class MixedSceneObjectPoolTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Templates::Register("Card", [](const std::shared_ptr<SceneObject>&) {});
        Templates::Register("Banner", [](const std::shared_ptr<SceneObject>&) {});
    }
    void TearDown() override {
        Templates::Clear();
        CoreTestFixture::TearDown();
    }
    static std::size_t Copies(const SceneObject& parent, const std::string& name) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < parent.transform().childCount(); ++i) {
            count += parent.transform().GetChild(i)->gameObject().name() == name ? 1 : 0;
        }
        return count;
    }
};

} // namespace

TEST_F(MixedSceneObjectPoolTest, TheFirstTemplatesCopiesWaitInactiveUnderAPersistentParent) {
    MixedSceneObjectPool pool("Cards", "Card", 3);
    auto parent = pool.PoolParent();
    ASSERT_TRUE(parent);
    EXPECT_EQ("Cards", parent->name());
    EXPECT_TRUE(Scene::IsPersistent(*parent));
    ASSERT_EQ(3u, parent->transform().childCount());
    for (std::size_t i = 0; i < 3; ++i) {
        auto& copy = parent->transform().GetChild(i)->gameObject();
        EXPECT_FALSE(copy.activeSelf());
        auto tracker = copy.GetComponent<TalvirPoolTracker>();
        ASSERT_TRUE(tracker);
        EXPECT_FALSE(tracker->InUse);
    }
    EXPECT_EQ(&parent->transform().GetChild(0)->gameObject(), pool.GetNextAvailiblePoolObject().get())
        << "making order";
}

TEST_F(MixedSceneObjectPoolTest, HandingOutUsesTheIdInTheDataAndGrowsWhenAllAreInUse) {
    MixedSceneObjectPool pool("Cards", "Card", 1);
    pool.RegisterTemplate("Banner", 4, 1);
    auto parent = pool.PoolParent();

    auto card = pool.GetObjectFromPool(Value(std::string("not an id")));
    ASSERT_TRUE(card);
    EXPECT_EQ("Card", card->name()) << "a non-int value means id 0";
    EXPECT_TRUE(card->GetComponent<TalvirPoolTracker>()->InUse);
    EXPECT_FALSE(card->activeSelf()) << "the caller activates and places it";
    EXPECT_EQ(&parent->transform(), card->transform().parent());

    auto secondCard = pool.GetObjectFromPool(Value());
    ASSERT_TRUE(secondCard);
    EXPECT_NE(card, secondCard);
    EXPECT_EQ(2u, Copies(*parent, "Card")) << "one more copy when all are in use";

    auto banner = pool.GetObjectFromPool(4);
    ASSERT_TRUE(banner);
    EXPECT_EQ("Banner", banner->name());
    EXPECT_EQ(nullptr, pool.GetNextAvailiblePoolObject(4));

    EXPECT_EQ(nullptr, pool.GetObjectFromPool(7));
    EXPECT_EQ(1u, Log().Count(LogType::Error, "No template found for 7"));
    EXPECT_EQ(0.0f, pool.GetObjectHeight(4));
}

TEST_F(MixedSceneObjectPoolTest, ACopyPutBackIsResetAndHandedOutAgain) {
    MixedSceneObjectPool pool("Cards", "Card", 1);
    auto card = pool.GetObjectFromPool(0);
    auto elsewhere = SceneObject::Create("Table");
    card->transform().SetParent(&elsewhere->transform());
    card->SetActive(true);
    card->transform().SetLocalPosition({4, 5, 6});
    card->transform().SetLocalScale({2, 2, 2});

    pool.DisablePoolObject(card);
    EXPECT_FALSE(card->GetComponent<TalvirPoolTracker>()->InUse);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(&pool.PoolParent()->transform(), card->transform().parent());
    EXPECT_EQ(Vector3::zero(), card->transform().localPosition());
    EXPECT_EQ(Vector3::one(), card->transform().localScale());
    EXPECT_EQ(card, pool.GetObjectFromPool(0));

    pool.DisablePoolObject(elsewhere);
    pool.DisablePoolObject(nullptr);
    EXPECT_EQ(2u, Log().Count(LogType::Error, "Tried to return invalid Object"));
}

TEST_F(MixedSceneObjectPoolTest, RegistrationRefusesNoTemplateAndASecondUseOfAnId) {
    MixedSceneObjectPool pool("Cards", "", 0);
    EXPECT_EQ(0u, pool.PoolParent()->transform().childCount());
    pool.RegisterTemplate("", 3);
    pool.RegisterTemplate("NotRegistered", 3);
    EXPECT_EQ(2u, Log().Count(LogType::Error, "Cannot Register null template for 3"));

    pool.RegisterTemplate("Card", 1, 2);
    EXPECT_EQ(2u, pool.PoolParent()->transform().childCount());
    EXPECT_THROW(pool.RegisterTemplate("Banner", 1), ArgumentException);
    EXPECT_EQ(2u, pool.PoolParent()->transform().childCount());
}

TEST_F(MixedSceneObjectPoolTest, CopiesDestroyedFromOutsideArePassedOver) {
    MixedSceneObjectPool pool("Cards", "Card", 2);
    auto first = pool.GetNextAvailiblePoolObject();
    Destroy(first);
    auto next = pool.GetNextAvailiblePoolObject();
    ASSERT_TRUE(next);
    EXPECT_NE(first, next);
    RunFrames(1);
    EXPECT_EQ(next, pool.GetObjectFromPool(0));
    EXPECT_TRUE(pool.GetObjectFromPool(0)) << "a new copy replaces the destroyed one";
}

TEST_F(MixedSceneObjectPoolTest, HeightIsThePreferredHeightOfTheTemplatesLayoutElement) {
    Templates::Register("Row", [](const std::shared_ptr<SceneObject>& root) {
        root->AddComponent<Platform::UI::RectTransform>();
        root->AddComponent<Platform::UI::LayoutElement>()->SetPreferredHeight(120);
    });
    Templates::Register("Plain", [](const std::shared_ptr<SceneObject>&) {});
    MixedSceneObjectPool pool("Rows", "Row", 1);
    pool.RegisterTemplate("Plain", 2, 1);
    pool.RegisterTemplate("Row", 3, 0);
    auto parent = pool.PoolParent();

    EXPECT_FLOAT_EQ(120, pool.GetObjectHeight(0));
    EXPECT_FLOAT_EQ(0, pool.GetObjectHeight(2)) << "no layout element";
    EXPECT_FLOAT_EQ(0, pool.GetObjectHeight(9)) << "no template";

    auto handedOut = pool.GetObjectFromPool(0);
    handedOut->GetComponent<Platform::UI::LayoutElement>()->SetPreferredHeight(7);
    EXPECT_FLOAT_EQ(120, pool.GetObjectHeight(0)) << "the template's height, not a used copy's";

    std::size_t before = parent->transform().childCount();
    EXPECT_FLOAT_EQ(120, pool.GetObjectHeight(3)) << "an id with no copies yet";
    EXPECT_EQ(before + 1, parent->transform().childCount());
    auto spare = pool.GetNextAvailiblePoolObject(3);
    ASSERT_TRUE(spare) << "the copy made to read it waits in the pool";
    EXPECT_FALSE(spare->activeSelf());
    EXPECT_FLOAT_EQ(120, pool.GetObjectHeight(3));
    EXPECT_EQ(before + 1, parent->transform().childCount()) << "read once";
}
