#include "Core/CoreTestFixture.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/TestManagers.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Tasks/Awaitables.h"

#include <gtest/gtest.h>
#include <list>
#include <thread>
#include <variant>

using namespace Platform;
using namespace VIDazedize::Managers;
using CoreTests::MakeManager;
using CoreTests::ScriptedManager;
using Start = ScriptedManager::Start;
using VIDazedize::Utils::Extensions;

namespace {

class BaseManagerTest : public CoreTests::CoreTestFixture {
protected:
    // Every value a trigger carried, per key, read as T.
    template <class T>
    std::vector<T>& Record(const char* key) {
        auto& list = std::get<std::vector<T>>(_recorded.emplace_back(std::vector<T>{}));
        auto* target = &list;
        Bus().AddEventListener(key, EventListener([target](const ArgsPtr& args) {
                                   target->push_back(Extensions::GetNextArgAndDispose<T>(args));
                               }));
        return list;
    }

private:
    std::list<std::variant<std::vector<int>, std::vector<std::string>>> _recorded;
};

class Subscriber : public Object {
public:
    explicit Subscriber(std::vector<std::string>& trace) : trace(trace) {}
    void Heard(const std::string& name) { trace.push_back("subscriber " + name.substr(name.rfind('.') + 1)); }
    std::vector<std::string>& trace;
};

} // namespace

TEST_F(BaseManagerTest, AManagerWithoutDependenciesIsLiveBeforeStartInitializingReturns) {
    auto& finished = Record<std::string>("CoreEngine.Trigger_OnManagerInitialized");
    auto manager = MakeManager("A", Start::Complete);
    EXPECT_EQ(-1.f, manager->InitTimeElapsed());
    manager->StartInitializing();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(manager->ManagerInitialisationTask().IsCompletedSuccessfully());
    EXPECT_TRUE(manager->ManagerInitialisationTask().Result());
    EXPECT_EQ((std::vector<std::string>{"CoreTests.ScriptedManager"}), finished);
    EXPECT_EQ(0.f, manager->InitTimeElapsed());
    EXPECT_EQ("ScriptedManager", manager->ShortName());
}

TEST_F(BaseManagerTest, ADependantStartsInsideItsDependencysCompletionAfterItsSubscribers) {
    std::vector<std::string> trace;
    auto a = MakeManager("A", Start::Wait, &trace);
    auto b = MakeManager("B", Start::Complete, &trace);
    auto c = MakeManager("C", Start::Complete, &trace);
    b->DependsOn({a});
    c->DependsOn({a, b});
    Subscriber subscriber(trace);
    a->ManagerInitialised += Event<const std::string&>::Handler::Bind(&subscriber, &Subscriber::Heard);

    a->StartInitializing();
    b->StartInitializing();
    c->StartInitializing();
    EXPECT_EQ((std::vector<std::string>{"A.Initialize"}), trace);
    EXPECT_TRUE(b->IsInitializing()) << "waiting counts as start-up begun";

    AdvanceSeconds(2.0);
    a->Complete();
    trace.push_back("caller goes on");
    EXPECT_EQ((std::vector<std::string>{"A.Initialize", "subscriber ScriptedManager", "B.Initialize",
                                        "C.Initialize", "caller goes on"}),
              trace);
    EXPECT_TRUE(c->IsInitialized());
    EXPECT_NEAR(2.0f, a->InitTimeElapsed(), 1e-4);
}

TEST_F(BaseManagerTest, AFailureReportsTheComposedCodeAndItsDependantsNeverStart) {
    struct Case {
        int base;
        int number;
        BaseManager::ManagerErrorTypes type;
        int reported;
    };
    const std::vector<Case> cases = {
        {553000, 1, BaseManager::ManagerErrorTypes::Default, 553010},
        {502000, 0, BaseManager::ManagerErrorTypes::Settings, 502009},
        {546000, 2, BaseManager::ManagerErrorTypes::User, 546025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        Bus().ResetForTests();
        Log().Clear();
        auto& failed = Record<int>("CoreEngine.Trigger_ManagerFailed");
        std::vector<std::string> trace;
        auto a = MakeManager("A", Start::Fail, &trace, c.base);
        a->failNumber = c.number;
        a->failType = c.type;
        auto b = MakeManager("B", Start::Complete, &trace);
        b->DependsOn({a});
        b->StartInitializing();
        a->StartInitializing();
        EXPECT_EQ((std::vector<int>{c.reported}), failed) << "one report, from the failed manager only";
        EXPECT_EQ(1u, Log().Count(LogType::Exception, "Could not properly initialize the manager " +
                                                          std::to_string(c.reported) +
                                                          "  CoreTests.ScriptedManager"));
        EXPECT_EQ((std::vector<std::string>{"A.Initialize"}), trace);
        EXPECT_TRUE(a->ManagerInitialisationTask().IsCanceled());
        EXPECT_FALSE(b->IsInitialized());
        EXPECT_EQ(TaskStatus::Pending, b->ManagerInitialisationTask().Status());
    }
}

TEST_F(BaseManagerTest, AnInitializeThatThrowsIsReportedAsErrorZero) {
    auto& failed = Record<int>("CoreEngine.Trigger_ManagerFailed");
    auto manager = MakeManager("A", Start::Throw, nullptr, 541000);
    manager->StartInitializing();
    EXPECT_EQ((std::vector<int>{541000}), failed);
    EXPECT_TRUE(Log().Contains(LogType::Error, "StartInitializing exception: std.runtime_error: A broke"));
    EXPECT_FALSE(manager->IsInitializing());
}

TEST_F(BaseManagerTest, CompletingTwiceDoesNothingTheSecondTime) {
    auto& finished = Record<std::string>("CoreEngine.Trigger_OnManagerInitialized");
    int analytics = 0;
    Bus().AddEventListener(
        "Loading.Analytics.Trigger_AnalyticEvent", EventListener([&](const ArgsPtr& args) {
            EXPECT_EQ("AnalyticsEvent.Core.OnInitializeComplete", Extensions::GetNextArg<std::string>(args));
            auto properties = Extensions::GetNextArgAndDispose<Analytics::PropertyLogList>(args);
            ASSERT_EQ(1u, properties.size());
            EXPECT_EQ("Manager", properties[0].PropertyName);
            ++analytics;
        }));
    auto manager = MakeManager("A", Start::Complete);
    manager->StartInitializing();
    manager->Complete();
    EXPECT_EQ(1u, finished.size());
    EXPECT_EQ(1, analytics);
}

TEST_F(BaseManagerTest, DisposeAnswersWhetherStartUpHadBegunAndDetachesALiveManager) {
    auto never = MakeManager("A", Start::Complete);
    EXPECT_FALSE(never->Dispose());
    EXPECT_TRUE(never->IsDisposed());

    auto blocker = MakeManager("Blocker", Start::Wait);
    auto waiting = MakeManager("B", Start::Complete);
    waiting->DependsOn({blocker});
    waiting->StartInitializing();
    EXPECT_TRUE(waiting->Dispose());
    EXPECT_TRUE(waiting->ManagerInitialisationTask().IsCanceled());

    class Answering : public ScriptedManager {
    public:
        Answering() : ScriptedManager("Answering", 500000, Start::Complete) {}
        void RegisterEvents() override {
            RegisterEventDTOs(
                {}, {EventDTO("Test.Request_Alive",
                              RequestHandler(this, "alive", [](const ArgsPtr&) { return Value(true); }))});
        }
    };
    auto live = std::make_shared<Answering>();
    live->StartInitializing();
    EXPECT_TRUE(Bus().Request<bool>("Test.Request_Alive"))
        << "handlers go live when initialisation completes";
    auto token = live->ManagerInitialisationTask();
    EXPECT_TRUE(live->Dispose());
    EXPECT_FALSE(live->IsInitialized());
    EXPECT_EQ(0u, Bus().HandlerCount("Test.Request_Alive"));
    EXPECT_TRUE(token.IsCompletedSuccessfully()) << "a completed signal stays completed";
}

TEST_F(BaseManagerTest, ADisposedManagerLeavesNothingOnTheBusWhateverItsStateAndHowItAttached) {
    // Keys attached outside the records (at construction, or straight on the bus) by a manager that then
    // failed: a restart must not leave them answering for it.
    class EarlyAnswering : public ScriptedManager {
    public:
        EarlyAnswering() : ScriptedManager("Early", 500000, Start::Fail) {
            auto& bus = EventManager::Instance();
            bus.SetRequestListener("Test.Request_Early",
                                   RequestHandler(this, "early", [](const ArgsPtr&) { return Value(true); }));
            bus.AddEventListener("Test.Trigger_Early",
                                 EventListener(this, "heard", [this](const ArgsPtr&) { ++heard; }));
        }
        int heard = 0;
    };
    auto failed = std::make_shared<EarlyAnswering>();
    failed->StartInitializing();
    ASSERT_FALSE(failed->IsInitialized());
    EXPECT_TRUE(Bus().Request<bool>("Test.Request_Early"));
    // Another owner's handler of the same key stays.
    Object other;
    Bus().AddEventListener("Test.Trigger_Early", EventListener(&other, "other", [](const ArgsPtr&) {}));
    failed->Dispose();
    EXPECT_EQ(0u, Bus().HandlerCount("Test.Request_Early"));
    Bus().Trigger("Test.Trigger_Early");
    EXPECT_EQ(0, failed->heard);
    EXPECT_EQ(1u, Bus().ListenerCount("Test.Trigger_Early"));
}

TEST_F(BaseManagerTest, ASelfDependencyIsLoggedAndNeverStarts) {
    auto manager = MakeManager("A", Start::Complete);
    manager->DependsOn({manager});
    EXPECT_TRUE(Log().Contains(LogType::Error, "Dependency on self created"));
    manager->StartInitializing();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_TRUE(manager->Dispose()) << "waiting on itself counts as started";
    manager->DependsOn({}); // the manager no longer holds itself
}

TEST_F(BaseManagerTest, CompletionFromAWorkerThreadHappensOnTheMainThread) {
    auto manager = MakeManager("A", Start::Wait);
    manager->StartInitializing();
    std::thread::id completedOn;
    manager->ManagerInitialised += Event<const std::string&>::Handler(
        [&](const std::string&) { completedOn = std::this_thread::get_id(); });
    auto work = RunOnThreadPool([manager] {
        manager->Complete();
        return 0;
    });
    ASSERT_TRUE(App().WaitForMainThreadWork(10.0));
    RunUntil([&] { return manager->IsInitialized(); }, 10);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(std::this_thread::get_id(), completedOn);
}
