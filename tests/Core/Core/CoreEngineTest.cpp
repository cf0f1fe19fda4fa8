/*
 * Drives a root engine, whose managers the tests hand in, through its start, its frames and its
 * end, and checks what it sends on the bus. The fixture listens before an engine exists and writes
 * loading percentages, the end of the loading bar and the load analytics into one trace, so their
 * order is checked along with their values. An engine starts only at its first frame, which leaves
 * a test time to set it up after making it.
 */
#include "Core/Core/REDeduvaduVidaVovore.h"
#include "Core/CoreTestFixture.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/TestManagers.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Platform;
using namespace VIDazedize::Managers;
using CoreTests::MakeManager;
using CoreTests::ScriptedManager;
using Start = ScriptedManager::Start;
using VIDazedize::Utils::Extensions;

namespace {

// A root engine whose registration the test gives.
class TestRootEngine : public VIDazedize::Core::REDeduvaduVidaVovore {
public:
    // Has to be filled before the engine's first frame, since registration copies it into the
    // engine's own list.
    std::vector<std::shared_ptr<BaseManager>> toRegister;
    using CoreEngineBase::OnManagerInitialized;
    using CoreEngineBase::RegisterMediator;

protected:
    // The base registration is not called, so the managers given are the whole count that progress
    // is divided by: three of them move the bar in thirds.
    void RegisterManagers() override {
        for (auto& manager : toRegister) {
            _managers->push_back(manager);
        }
    }
};

class CoreEngineTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Bus().AddEventListener("Loading.LoadingManager.Trigger_LoadingPercentageChanged",
                               EventListener([this](const ArgsPtr& args) {
                                   trace.push_back(
                                       std::to_string(Extensions::GetNextArgAndDispose<float>(args)));
                               }));
        Bus().AddEventListener("Loading.LoadingManager.Trigger_LoadingBarCompleted",
                               EventListener([this](const ArgsPtr&) { trace.push_back("bar completed"); }));
        Bus().AddEventListener("Loading.Analytics.Trigger_AnalyticEvent",
                               EventListener([this](const ArgsPtr& args) {
                                   auto name = Extensions::GetNextArgAndDispose<std::string>(args);
                                   // Keeps only the load events, cut after the last dot. A name
                                   // without a dot would be kept whole, as npos + 1 wraps to 0.
                                   if (name.find("InitialAppLoad") != std::string::npos) {
                                       trace.push_back(name.substr(name.rfind('.') + 1));
                                   }
                               }));
    }

    std::shared_ptr<TestRootEngine> MakeEngine(std::vector<std::shared_ptr<BaseManager>> managers) {
        auto engine = SceneObject::Create("CoreEngine")->AddComponent<TestRootEngine>();
        engine->toRegister = std::move(managers);
        return engine;
    }

    std::vector<std::string> trace;
};

} // namespace

// A completes during the start, which gives 1/3. C waits on B, so completing B gives 2/3 and lets
// C start, and C completes within the same call and gives 1. The first-session answer of true goes
// with First_app_load as the last event.
TEST_F(CoreEngineTest, ProgressRunsFromOneNthToAllThenTheBarCompletesOnceWithTheLoadAnalytics) {
    auto a = MakeManager("A", Start::Complete);
    auto b = MakeManager("B", Start::Wait);
    auto c = MakeManager("C", Start::Complete);
    c->DependsOn({b});
    Bus().SetRequestListener("Authentication.User.Request_GetIsFirstSession",
                             RequestHandler([](const ArgsPtr&) { return Value(true); }));
    auto engine = MakeEngine({a, b, c});
    EXPECT_TRUE(trace.empty()) << "the engine starts at its first frame";
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{std::to_string(1.f / 3)}), trace);
    EXPECT_EQ(120, App().targetFrameRate());
    EXPECT_TRUE(App().runInBackground());

    b->Complete();
    EXPECT_EQ((std::vector<std::string>{std::to_string(1.f / 3), std::to_string(2.f / 3), std::to_string(1.f),
                                        "GameFinishedLoading", "bar completed", "First_app_load"}),
              trace);
    EXPECT_TRUE(engine->AreAllManagersInitialized());
    EXPECT_TRUE(Log().Contains(LogType::Info, "Managers percentage completed 1, pendingManagers "));
    EXPECT_TRUE(Log().Contains(LogType::Info, "pendingManagers ScriptedManager,ScriptedManager"));
}

// A fails and B depends on it, so neither counts; C alone does, and the bar stays at 1 of 3 over
// the three frames.
TEST_F(CoreEngineTest, AFailedManagerLeavesTheBarIncomplete) {
    auto failing = MakeManager("A", Start::Fail, nullptr, 553000);
    auto dependant = MakeManager("B", Start::Complete);
    dependant->DependsOn({failing});
    auto fine = MakeManager("C", Start::Complete);
    auto engine = MakeEngine({failing, dependant, fine});
    RunFrames(3);
    EXPECT_EQ((std::vector<std::string>{std::to_string(1.f / 3)}), trace);
    EXPECT_FALSE(engine->AreAllManagersInitialized());
}

TEST_F(CoreEngineTest, EveryFrameUpdatesEveryManagerLastRegisteredFirst) {
    std::vector<std::string> order;
    auto make = [&](std::string label, Start start) {
        auto manager = MakeManager(label, start);
        manager->onUpdate = [&order, label] { order.push_back(label); };
        return manager;
    };
    auto a = make("A", Start::Complete);
    auto b = make("B", Start::Wait);
    auto c = make("C", Start::Complete);
    // Replaces C's recorder with one that throws after recording. C is updated first, so B and A
    // still following it shows that the exception stops neither the rest of the pass nor the next
    // frame.
    c->onUpdate = [&order] {
        order.push_back("C");
        throw std::runtime_error("C's update failed");
    };
    MakeEngine({a, b, c});
    RunFrames(1);
    // The first frame is there to start the engine; what it recorded is dropped so that exactly
    // two frames are compared.
    order.clear();
    Log().Clear();
    RunFrames(2);
    EXPECT_EQ((std::vector<std::string>{"C", "B", "A", "C", "B", "A"}), order)
        << "also the managers not live yet, and past one that fails";
    EXPECT_EQ(2u, Log().Count(LogType::Exception, "C's update failed"));
}

TEST_F(CoreEngineTest, DestroyingTheRootEngineDisposesManagersButLeavesTheBus) {
    int heard = 0;
    Bus().AddEventListener("Test.Trigger_Kept", EventListener([&](const ArgsPtr&) { ++heard; }));
    Bus().CallbackRequest("Test.Request_Queued", MakeArgs());
    auto a = MakeManager("A", Start::Complete);
    // The shared pointer keeps the engine readable after its scene object is destroyed.
    auto engine = MakeEngine({a});
    RunFrames(1);
    EXPECT_TRUE(Bus().Request<bool>("CoreEngine.Request_IsCorePlatformRunning") == false);
    Destroy(engine->gameObjectPtr());
    RunFrames(1);
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(engine->IsDisposed());
    // The logged text holds this test class's own name and namespace, so renaming or moving
    // TestRootEngine changes it.
    EXPECT_TRUE(Log().Contains(
        LogType::Info, "Disposing CoreEngine (anonymous namespace).TestRootEngine  - isAppClosing True"));
    Bus().Trigger("Test.Trigger_Kept");
    EXPECT_EQ(1, heard) << "app closing: the bus keeps its listeners";
    EXPECT_TRUE(Bus().HasQueue("Test.Request_Queued")) << "and its queue";
}

TEST_F(CoreEngineTest, AMediatorRegisteredBeforeTheListsExistIsRefused) {
    auto engine = SceneObject::Create("Idle")->AddComponent<TestRootEngine>();
    engine->SetEnabled(false); // never starts
    engine->RegisterMediator(std::make_shared<EventObject>());
    EXPECT_TRUE(Log().Contains(LogType::Error, "Can't add mediator, list is null"));
}

TEST_F(CoreEngineTest, ACompletionCountedOffTheMainThreadIsLoggedAndStillCounted) {
    auto a = MakeManager("A", Start::Wait);
    auto engine = MakeEngine({a});
    RunFrames(1);
    // Manager A never completes, so the single step to 1 of 1 comes from this call alone. The join
    // comes before the trace is read, so the two threads never touch it together.
    std::thread other([&] { engine->OnManagerInitialized("Fake.Manager"); });
    other.join();
    EXPECT_TRUE(Log().Contains(LogType::Error, "OnManagerInitialized on wrong thread Fake.Manager"));
    EXPECT_EQ((std::vector<std::string>{std::to_string(1.f)}), trace);
}
