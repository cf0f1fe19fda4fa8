/*
 * Checks the singleton bases for scene components and settings assets against a simulated scene
 * and log. Asking for a component either finds one already placed or creates an object for it,
 * while a surplus one is destroyed or reported, depending on the base class. Settings assets are
 * only looked up among the loaded ones. Counters and loaded assets are static state that outlives
 * a single test, so they have to be zeroed or unloaded explicitly.
 */
#include "Core/TalvirUtils/SingletonComponent.h"
#include "Core/CoreTestFixture.h"
#include "Core/TalvirUtils/PermissionHelperSingleton.h"
#include "Core/TalvirUtils/PersistentSingletonComponent.h"
#include "Core/TalvirUtils/SingletonSettingsAsset.h"
#include "Platform/Runtime/Exceptions.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace VIDazedize::Utils;

namespace Demo {

class AudioHub : public SingletonComponent<AudioHub> {
public:
    int awakes = 0;
    // Static, so the count can still be read once the component that raised it is gone. It also
    // carries over from test to test.
    static inline int destroyedHooks = 0;

protected:
    void CustomAwake() override { ++awakes; }
    void CustomDestroy() override { ++destroyedHooks; }
};

class LifecycleHub : public PersistentSingletonComponent<LifecycleHub> {};

class PermissionsPlugin : public PermissionHelper::Singleton<PermissionsPlugin> {};

class TuningAsset : public SingletonSettingsAsset<TuningAsset> {};

} // namespace Demo

namespace {

class SingletonComponentTest : public CoreTests::CoreTestFixture {
protected:
    void TearDown() override {
        // Loaded assets are held outside the fixture, so without this a later test could find the
        // assets of this one.
        ScriptableObject::UnloadAll();
        CoreTestFixture::TearDown();
    }
};

} // namespace

TEST_F(SingletonComponentTest, InstanceCreatesOneObjectNamedAfterTheClassAndReturnsItAfterwards) {
    EXPECT_FALSE(Demo::AudioHub::HasInstance());
    auto first = Demo::AudioHub::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ("AudioHub", first->gameObject().name());
    EXPECT_TRUE(first->IsInitialized());
    EXPECT_EQ(1, first->awakes);
    EXPECT_EQ(1u, Log().Count(LogType::Info, "Creating new instance of Demo.AudioHub."));

    EXPECT_EQ(first, Demo::AudioHub::Instance());
    EXPECT_EQ(1u, Log().Count(LogType::Info, "Creating new instance of")) << "no second creation";
    EXPECT_TRUE(Demo::AudioHub::HasInstance());
    // Instance() has already initialised the component, so a second explicit initialisation is an
    // error.
    EXPECT_THROW(first->InitializeSingleton(), InvalidOperationException);
}

TEST_F(SingletonComponentTest, ASecondComponentDestroysItselfAndTheFirstStays) {
    auto first = SceneObject::Create("Hub")->AddComponent<Demo::AudioHub>();
    auto secondObject = SceneObject::Create("Another");
    // The duplicate is already destroyed when AddComponent returns, but the pointer is still
    // handed back, so its state can be inspected.
    auto second = secondObject->AddComponent<Demo::AudioHub>();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(0, second->awakes) << "the duplicate gets no CustomAwake";
    EXPECT_EQ(1u, Log().Count(LogType::Warning,
                              "A singleton [AudioHub] already exists and can't be instantiated again!"));
    EXPECT_EQ(first, Demo::AudioHub::Instance());
    EXPECT_FALSE(secondObject->IsDestroyed()) << "only the component goes";
}

TEST_F(SingletonComponentTest, AfterTheInstanceIsDestroyedANewOneIsMade) {
    Demo::AudioHub::destroyedHooks = 0;
    auto first = Demo::AudioHub::Instance();
    Destroy(first->gameObjectPtr());
    // The variable first still keeps the component in memory, so HasInstance() goes by the
    // destroyed state and not by whether the memory is freed.
    EXPECT_FALSE(Demo::AudioHub::HasInstance()) << "destroyed counts at once";
    // One frame lets the destruction finish, so the hook count is settled before it is read.
    RunFrames(1);
    EXPECT_EQ(1, Demo::AudioHub::destroyedHooks);
    auto second = Demo::AudioHub::Instance();
    EXPECT_NE(first, second);
    EXPECT_FALSE(second->IsDestroyed());
}

TEST_F(SingletonComponentTest, TheFoundComponentIsUsedAndAPersistentOneSurvivesSceneLoads) {
    auto placed = SceneObject::Create("Placed")->AddComponent<Demo::AudioHub>();
    EXPECT_EQ(placed, Demo::AudioHub::Instance());

    auto hub = Demo::LifecycleHub::Instance();
    EXPECT_TRUE(Scene::IsPersistent(hub->gameObject()));
    Scene::RegisterBuilder("Empty", [](Scene&) {});
    // The load destroys placed along with the old scene, while hub was marked persistent and
    // stays.
    App().ActiveScene().LoadSceneImmediate("Empty");
    EXPECT_FALSE(hub->IsDestroyed());
    EXPECT_TRUE(placed->IsDestroyed());
    EXPECT_EQ(hub, Demo::LifecycleHub::Instance());
    Scene::ClearBuilders();
}

TEST_F(SingletonComponentTest, PermissionHelperSingletonIsCreatedPersistentAndComplainsAboutDuplicates) {
    auto plugin = Demo::PermissionsPlugin::Instance();
    EXPECT_EQ("(singleton) Demo.PermissionsPlugin", plugin->gameObject().name());
    EXPECT_TRUE(Scene::IsPersistent(plugin->gameObject()));
    EXPECT_EQ(plugin, Demo::PermissionsPlugin::Instance());

    Destroy(plugin->gameObjectPtr());
    // With the first plugin destroyed, two others can be placed before anyone asks again. The
    // clash is logged as an error, yet the lookup still returns a component.
    SceneObject::Create("A")->AddComponent<Demo::PermissionsPlugin>();
    SceneObject::Create("B")->AddComponent<Demo::PermissionsPlugin>();
    auto found = Demo::PermissionsPlugin::Instance();
    EXPECT_TRUE(found);
    EXPECT_TRUE(Log().Contains(LogType::Error,
                               "[Singleton] Something went really wrong  - there should never be "
                               "more than 1 singleton! Reopening the scene might fix it."));
}

TEST_F(SingletonComponentTest, SettingsAssetIsFoundNeverCreated) {
    // A miss gives null and a logged error. It is not remembered, since the same call succeeds
    // below once assets are loaded.
    EXPECT_EQ(nullptr, Demo::TuningAsset::Instance());
    EXPECT_TRUE(Log().Contains(LogType::Error, "No asset of type \"TuningAsset\""));

    auto a = std::make_shared<Demo::TuningAsset>();
    auto b = std::make_shared<Demo::TuningAsset>();
    ScriptableObject::Load(a);
    ScriptableObject::Load(b);
    Log().Clear();
    // With two assets loaded the one loaded first wins, and the clash is reported without failing
    // the call.
    EXPECT_EQ(a, Demo::TuningAsset::Instance());
    EXPECT_TRUE(Log().Contains(LogType::Error, "There's more than one asset of type \"TuningAsset\""));
    Log().Clear();
    EXPECT_EQ(a, Demo::TuningAsset::Instance());
    EXPECT_TRUE(Log().Empty()) << "the found asset is kept";
}
