/*
 * Runs the Firebase start-up against a scripted local crash reporter and reads the outcome from
 * the log, the reporter and the scene object the event bus answers with. Fresh builds reporter,
 * manager and dependant in that order, Start launches both managers, and RunUntil runs the
 * application until the dependency check has answered. Either answer completes the manager, so a
 * manager waiting behind it still starts, but crash collection goes on after a good answer alone.
 * The other tests use CrashlyticsSceneObject directly to pin down when a user id reaches the
 * reporter.
 */
#include "Core/Managers/Firebase/FirebaseManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Firebase/CrashlyticsSceneObject.h"
#include "Core/Managers/TestManagers.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Sdk/CrashReporter.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Firebase::CrashlyticsSceneObject;
using VIDazedize::Managers::Firebase::FirebaseManager;

namespace {

class FirebaseManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Fresh();
    }
    // A new reporter, manager and dependant.
    void Fresh() {
        // SetUp arrives here with no manager; a test looping over cases arrives with a live one,
        // which must end before its successor is made.
        if (manager) {
            manager->Dispose();
        }
        reporter = std::make_shared<LocalCrashReporter>();
        CrashReporter::SetCurrent(reporter);
        manager = std::make_shared<FirebaseManager>();
        // Stands in for crash monitoring, which waits for the SDK core.
        dependant = std::make_shared<CoreTests::ScriptedManager>("CrashMonitoringManager", 509000,
                                                                 CoreTests::ScriptedManager::Start::Complete);
        dependant->DependsOn({manager});
        // Cleared last, so that an error found by a test comes from its own case and not from the
        // previous one.
        Log().Clear();
    }
    void TearDown() override {
        manager->Dispose();
        CrashReporter::ResetForTests();
        CoreTestFixture::TearDown();
    }

    void Start() {
        manager->StartInitializing();
        dependant->StartInitializing();
    }
    std::shared_ptr<CrashlyticsSceneObject> SceneObjectAnswered() {
        return Bus().Request<std::shared_ptr<CrashlyticsSceneObject>>(
            CoreEvents::Firebase::Request_CrashlyticsSceneObject);
    }

    TestSupport::TempDataFolder folder;
    std::shared_ptr<LocalCrashReporter> reporter;
    std::shared_ptr<FirebaseManager> manager;
    std::shared_ptr<CoreTests::ScriptedManager> dependant;
};

} // namespace

TEST_F(FirebaseManagerTest, CompletesOnceTheCheckAnswersReadyOrNot) {
    struct Case {
        DependencyStatus status;
        bool ready;
    };
    for (const Case c :
         {Case{DependencyStatus::Available, true}, Case{DependencyStatus::UnavailableMissing, false}}) {
        Fresh();
        reporter->ScriptDependencyStatus(c.status);
        Start();
        // The check answers later, so starting alone must leave the manager incomplete.
        EXPECT_FALSE(manager->IsInitialized());
        ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }, 5)) << DependencyStatusName(c.status);
        EXPECT_TRUE(dependant->IsInitialized());
        auto sceneObject = SceneObjectAnswered();
        ASSERT_TRUE(sceneObject);
        EXPECT_EQ(sceneObject->gameObject().name(), "Firebase");
        EXPECT_EQ(sceneObject->IsCrashlyticsInitialized, c.ready);
        EXPECT_EQ(reporter->CollectionEnabled(), c.ready);
        // The error is expected in the failing case alone: Available compares false with false,
        // UnavailableMissing true with true.
        EXPECT_EQ(
            Log().Contains(LogType::Error,
                           "Could not resolve all Firebase(Crashlytics) dependencies: UnavailableMissing"),
            !c.ready);
    }
}

TEST_F(FirebaseManagerTest, AUserIdBeforeReadinessIsKeptAndPassedOnAnEmptyOneIsIgnored) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }, 5));
    auto sceneObject = SceneObjectAnswered();
    ASSERT_TRUE(sceneObject);
    sceneObject->SetUserID("");
    EXPECT_TRUE(reporter->UserId().empty());
    sceneObject->SetUserID("late");
    EXPECT_EQ(reporter->UserId(), "late");

    // A second scene object whose own initialisation has not run yet. Its id is held back, so the
    // shared reporter still shows "late" until InitializeFirebase completes.
    auto early = SceneObject::Create("Firebase")->AddComponent<CrashlyticsSceneObject>();
    early->SetUserID("early");
    EXPECT_EQ(reporter->UserId(), "late");
    auto initialising = early->InitializeFirebase();
    ASSERT_TRUE(RunUntil([&] { return initialising.IsCompleted(); }, 5));
    EXPECT_EQ(reporter->UserId(), "early");
}

TEST_F(FirebaseManagerTest, ASceneObjectDestroyedDuringTheCheckStopsThere) {
    auto sceneObject = SceneObject::Create("Firebase")->AddComponent<CrashlyticsSceneObject>();
    auto initialising = sceneObject->InitializeFirebase();
    // Destroyed while the check is pending. The task must still end, and without an error, but
    // nothing after the check may take effect; the shared pointer keeps the object readable for
    // the assertions.
    Destroy(sceneObject->gameObject());
    ASSERT_TRUE(RunUntil([&] { return initialising.IsCompleted(); }, 5));
    EXPECT_TRUE(initialising.IsCompletedSuccessfully());
    EXPECT_FALSE(sceneObject->IsCrashlyticsInitialized);
    EXPECT_FALSE(reporter->CollectionEnabled());
}
