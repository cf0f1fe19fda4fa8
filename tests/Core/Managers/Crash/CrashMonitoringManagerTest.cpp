/*
 * Checks which errors and breadcrumbs crash monitoring passes on to a crash reporter, when they
 * arrive and what is held back. The fixture answers the manager's requests for settings, user and
 * scene object from its own fields, read at the moment of the request, so a test changes an answer
 * by changing the field before Start. A LocalCrashReporter records the deliveries in order. Start
 * and MakeSdkReady are separate steps: calls made between them wait in the scene object's
 * FirebaseInitialised queue and run once the SDK is ready.
 */
#include "Core/Managers/Crash/CrashMonitoringManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Firebase/CrashlyticsSceneObject.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Sdk/CrashReporter.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Auth::User;
using VIDazedize::Managers::Crash::CrashMonitoringManager;
using VIDazedize::Managers::Firebase::CrashlyticsSceneObject;
using VIDazedize::Settings::CrashMonitoringSettingsBase;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

class CrashMonitoringManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // The reset comes before SetCurrent, so the reporter made here is the one in place when
        // the manager and the SDK start.
        CrashReporter::ResetForTests();
        reporter = std::make_shared<LocalCrashReporter>();
        CrashReporter::SetCurrent(reporter);
        settings = std::make_shared<CrashMonitoringSettingsBase>();
        user = std::make_shared<User>();
        user->UserId = "user-1";
        sceneObject = SceneObject::Create("Firebase")->AddComponent<CrashlyticsSceneObject>();
        // The handlers capture the fixture rather than the pointers, so a field set to null later
        // is answered as null.
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetCrashMonitoringSettings,
            RequestHandler(this, "settings", [this](const ArgsPtr&) { return Value(settings); }));
        Bus().SetRequestListener(
            CoreEvents::Authentication::Request_LoggedUser,
            RequestHandler(this, "user", [this](const ArgsPtr&) { return Value(user); }));
        Bus().SetRequestListener(
            CoreEvents::Firebase::Request_CrashlyticsSceneObject,
            RequestHandler(this, "scene", [this](const ArgsPtr&) { return Value(sceneObject); }));
        Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                               EventListener([this](const ArgsPtr& args) {
                                   // Keeps the code of each failed start in order of arrival,
                                   // which lets a test compare the whole list and so notice a
                                   // second failure too.
                                   failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                               }));
    }
    void TearDown() override {
        // Also runs for a manager that the test has disposed already, as the settings test does,
        // so a second Dispose has to be harmless.
        if (manager) {
            manager->Dispose();
        }
        CrashReporter::ResetForTests();
        CoreTestFixture::TearDown();
    }

    void Start() {
        manager = std::make_shared<CrashMonitoringManager>();
        manager->StartInitializing();
    }
    // Drives the asynchronous initialisation to its end before returning, so queued calls can be
    // checked straight afterwards without pumping. It needs a sceneObject, so the test that sets
    // the field to null does not call it.
    void MakeSdkReady() {
        auto initialising = sceneObject->InitializeFirebase();
        ASSERT_TRUE(RunUntil([&] { return initialising.IsCompleted(); }, 5));
        ASSERT_TRUE(sceneObject->IsCrashlyticsInitialized);
    }
    void Breadcrumb(const std::string& text) {
        Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, text);
    }

    TestSupport::TempDataFolder folder;
    std::shared_ptr<LocalCrashReporter> reporter;
    std::shared_ptr<CrashMonitoringSettingsBase> settings;
    std::shared_ptr<User> user;
    std::shared_ptr<CrashlyticsSceneObject> sceneObject;
    std::shared_ptr<CrashMonitoringManager> manager;
    std::vector<int> failures;
};

// "report: <text>\n<stack>" or "log: <line>", without the stack's location.
std::vector<std::string> WithoutStacks(const std::vector<std::string>& delivered) {
    std::vector<std::string> out;
    for (const auto& entry : delivered) {
        // "report: broke\n<stack>" becomes "report: broke". An entry without a line break is kept
        // whole, because find then returns npos and substr takes everything.
        out.push_back(entry.substr(0, entry.find('\n')));
    }
    return out;
}

} // namespace

TEST_F(CrashMonitoringManagerTest, CallsBeforeTheSdkIsReadyReachItAfterwardsInOrder) {
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    // Of the five calls that follow, the two errors and the breadcrumb are forwarded; the warning
    // and the plain line are not. With the manager's own breadcrumb that makes four queued calls.
    CustomLogger::LogError(manager.get(), "first error");
    Console::LogWarning("a warning");
    Console::Log("a plain line");
    Breadcrumb("Manager Finished LobbyManager");
    // This error is raised on another thread, so its arrival has to be waited for; posting it last
    // and pumping until the fourth entry keeps the expected order fixed.
    App().PostToThreadPool([] { Console::LogError("from the pool"); });
    // The manager's own "Manager Finished" breadcrumb came first.
    ASSERT_TRUE(Pump([&] { return sceneObject->FirebaseInitialised.size() == 4; })) << Log().Dump();
    // Queued calls leave no trace in the reporter yet, and neither does the user id.
    EXPECT_TRUE(reporter->Delivered().empty());
    EXPECT_TRUE(reporter->UserId().empty());

    MakeSdkReady();
    EXPECT_EQ(
        WithoutStacks(reporter->Delivered()),
        (std::vector<std::string>{"log: Manager Finished CrashMonitoringManager",
                                  "report: <color=cyan>CrashMonitoringManager: </color><color=#FF0000>first "
                                  "error</color>",
                                  "log: Manager Finished LobbyManager", "report: from the pool"}));
    // The stack was cut off for the comparison above, so the raw entry is searched for it here.
    // Index 1 is the first error, after the manager's breadcrumb.
    EXPECT_NE(reporter->Delivered()[1].find("\nCrashMonitoringManager (at tests/Core/Managers/Crash/"),
              std::string::npos)
        << reporter->Delivered()[1];
    EXPECT_EQ(reporter->UserId(), "user-1");
    EXPECT_EQ(reporter->EngineUserMetadata().at("UserId"), "user-1");

    // Once the SDK is ready a breadcrumb is delivered within the call, without queue or pumping.
    Breadcrumb("User.Trigger_SendLogMessage after");
    EXPECT_EQ(reporter->Delivered().back(), "log: User.Trigger_SendLogMessage after");
}

TEST_F(CrashMonitoringManagerTest, TheSettingsChooseTheServicesAndWhatTheyReceive) {
    struct Case {
        const char* name;
        bool engine;
        bool sdk;
        bool reportErrors;
        const char* userId;
        bool capture;
        std::vector<std::string> delivered;
        bool metadata;
        std::string sdkUser;
    };
    // The engine switch decides capture and metadata, the SDK switch decides deliveries and the
    // SDK's user id. Turning error reporting off removes the report but keeps the breadcrumb, and
    // an empty user id is written to neither service while deliveries go on.
    const Case cases[] = {
        {"defaults", true, true, true, "u-7", true, {"report: broke", "log: crumb"}, true, "u-7"},
        {"engine off", false, true, true, "u-7", false, {"report: broke", "log: crumb"}, false, "u-7"},
        {"errors not reported", true, true, false, "u-7", true, {"log: crumb"}, true, "u-7"},
        {"both off", false, false, true, "u-7", false, {}, false, ""},
        {"no SDK service", true, false, true, "u-7", true, {}, true, ""},
        {"empty user id", true, true, true, "", true, {"report: broke", "log: crumb"}, false, ""},
    };
    MakeSdkReady();
    for (const auto& c : cases) {
        reporter = std::make_shared<LocalCrashReporter>();
        // MakeSdkReady ran once, while the fixture's first reporter was current, so collection is
        // switched on by hand for each new one.
        reporter->SetCrashlyticsCollectionEnabled(true);
        CrashReporter::SetCurrent(reporter);
        settings->IsEngineCrashReportingEnabled = c.engine;
        settings->IsCrashlyticsCrashReportingEnabled = c.sdk;
        settings->ReportEngineErrorMessagesWithCrashReporting = c.reportErrors;
        user->UserId = c.userId;
        Start();
        ASSERT_TRUE(manager->IsInitialized()) << c.name;
        Console::LogError("broke");
        Breadcrumb("crumb");
        manager->Dispose();
        // Neither of these two may turn up in the exact comparison below, which shows that Dispose
        // ends the forwarding.
        Console::LogError("after dispose");
        Breadcrumb("after dispose");

        EXPECT_EQ(reporter->EngineExceptionCapture(), c.capture) << c.name;
        // The rows leave out the manager's own breadcrumb, which comes first whenever the SDK
        // service is on. For "errors not reported" the full list is therefore that breadcrumb and
        // "log: crumb".
        auto expected = c.delivered;
        if (c.sdk) {
            expected.insert(expected.begin(), "log: Manager Finished CrashMonitoringManager");
        }
        EXPECT_EQ(WithoutStacks(reporter->Delivered()), expected) << c.name;
        EXPECT_EQ(reporter->EngineUserMetadata().count("UserId") == 1, c.metadata) << c.name;
        EXPECT_EQ(reporter->UserId(), c.sdkUser) << c.name;
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(CrashMonitoringManagerTest, MissingSettingsOrUserFailTheStartAndNothingIsForwarded) {
    struct Case {
        const char* name;
        bool settings;
        bool user;
        int code;
    };
    const Case cases[] = {{"no settings", false, true, 509009}, {"no user", true, false, 509005}};
    MakeSdkReady();
    for (const auto& c : cases) {
        // Without this the second case would still hold the first case's code and the one-element
        // comparison would fail.
        failures.clear();
        settings = c.settings ? std::make_shared<CrashMonitoringSettingsBase>() : nullptr;
        user = c.user ? std::make_shared<User>() : nullptr;
        Start();
        EXPECT_FALSE(manager->IsInitialized()) << c.name;
        EXPECT_EQ(failures, std::vector<int>{c.code}) << c.name;
    }
    // The SDK is ready here, so an empty reporter means that nothing was forwarded, not that calls
    // are waiting in a queue.
    Console::LogError("broke");
    Breadcrumb("crumb");
    EXPECT_TRUE(reporter->Delivered().empty());
}

TEST_F(CrashMonitoringManagerTest, WithoutASceneObjectTheSdkServiceOnlyLogs) {
    // Must precede Start, since the manager is then answered with a null scene object. The start
    // still succeeds, and the engine's metadata still receives the user id.
    sceneObject = nullptr;
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    Console::LogError("broke");
    Breadcrumb("crumb");
    EXPECT_TRUE(reporter->Delivered().empty());
    EXPECT_EQ(reporter->EngineUserMetadata().at("UserId"), "user-1");
}

TEST_F(CrashMonitoringManagerTest, TheQueueBeforeTheSdkIsReadyKeepsTheNewestAndCountsTheDropped) {
    Start();
    const std::size_t capacity = DropOldestQueue<std::function<void()>>::Capacity;
    // The loop adds capacity + 3 breadcrumbs to the manager's own, so four calls are too many.
    // With a capacity of 10 that would be 14 calls, of which crumbs 3 to 12 remain.
    for (std::size_t i = 0; i < capacity + 3; ++i) {
        Breadcrumb("crumb " + std::to_string(i));
    }
    EXPECT_EQ(sceneObject->FirebaseInitialised.size(), capacity);
    // The warning appears once for the four dropped calls; their number is logged only when the
    // queue is run.
    EXPECT_EQ(Log().Count(LogType::Warning, "[Firebase(Crashlytics)] Queue full"), 1u);

    MakeSdkReady();
    ASSERT_EQ(reporter->Delivered().size(), capacity);
    // Dropped: the manager's "Manager Finished" breadcrumb and crumbs 0 to 2.
    EXPECT_EQ(reporter->Delivered().front(), "log: crumb 3");
    EXPECT_EQ(reporter->Delivered().back(), "log: crumb " + std::to_string(capacity + 2));
    EXPECT_TRUE(Log().Contains(LogType::Warning, "[Firebase(Crashlytics)] 4 queued calls were dropped"));
}
