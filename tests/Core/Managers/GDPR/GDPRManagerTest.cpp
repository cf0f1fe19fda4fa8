/*
 * Drives the GDPR consent step against a scripted local SDK and compares the analytics events and
 * failure codes it publishes on the event bus. The fixture answers the manager's requests for
 * settings and for main-thread execution, and collects what it triggers in sent and failures.
 * After Start the manager waits, asks the SDK, has the answers handled on the main thread and
 * completes in a later DoUpdate, so tests have to run frames and call DoUpdate themselves. The
 * dependant shows whether managers waiting for consent get to start.
 */
#include "Core/Managers/GDPR/GDPRManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/TestManagers.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Application.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::GDPR::GDPRManager;
using VIDazedize::Settings::UserDataSettingsBase;
using VIDazedize::Utils::Extensions;

namespace {

// One analytics event as "Loading.Analytics.Trigger_AnalyticEvent" carried it: its name and its one
// property, as text.
struct Sent {
    std::string name;
    std::string property;
    std::string value;
    // Whole lists of events are compared at once, so a missing, extra or reordered event fails the
    // test as well as a wrong value.
    bool operator==(const Sent&) const = default;
    // Found by GoogleTest when it prints a failed comparison.
    friend std::ostream& operator<<(std::ostream& out, const Sent& sent) {
        return out << sent.name << " " << sent.property << "=" << sent.value;
    }
};

// Tries bool before string, so a property holding true becomes "true" and one holding "Obtained"
// stays as it is. A value of another type gives "?", which matches no expected event.
std::string Text(const Value& value) {
    bool flag = false;
    std::string text;
    if (value.TryGet(flag)) {
        return flag ? "true" : "false";
    }
    return value.TryGet(text) ? text : "?";
}

class GDPRManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        settings = std::make_shared<UserDataSettingsBase>();
        // The handler reads the member on each request, so a test may change the settings, or set
        // them to null, after SetUp and before Start.
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings,
            RequestHandler(this, "settings", [this](const ArgsPtr&) { return Value(settings); }));
        // The lifecycle manager's hand-over, as the running game has it.
        Bus().SetRequestListener(CoreEvents::LifecycleEvents::Request_RunOnceOnMainThread,
                                 RequestHandler(this, "main", [](const ArgsPtr& args) {
                                     // The action is moved out of the arguments and posted, not
                                     // called here: SDK answers are handled in a later main-thread
                                     // turn, which the tests on completion order rely on.
                                     auto action =
                                         Extensions::GetNextArgAndDispose<std::function<void()>>(args);
                                     Application::Current().PostToMainThread(std::move(action));
                                     return Value(1);
                                 }));
        Bus().AddEventListener(
            CoreEvents::Analytics::Trigger_AnalyticEvent, EventListener([this](const ArgsPtr& args) {
                // GetNextArg leaves the arguments open because the property list is still to be
                // read. Each way out of this listener therefore has to dispose of them, the early
                // return included.
                Sent event{Extensions::GetNextArg<std::string>(args), "", ""};
                // The consent events only, not the managers' own start-up events.
                if (!event.name.starts_with("AnalyticsEvent.GDPR.")) {
                    Extensions::Dispose(args);
                    return;
                }
                const auto properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
                // Only the first property is kept. An event without properties is still recorded,
                // with both texts empty.
                if (!properties.empty()) {
                    event.property = properties[0].PropertyName;
                    event.value = Text(properties[0].PropertyValue);
                }
                sent.push_back(event);
            }));
        Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                               EventListener([this](const ArgsPtr& args) {
                                   failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                               }));
        Fresh();
    }
    void TearDown() override {
        manager->Dispose();
        ConsentSdk::ResetForTests();
        CoreTestFixture::TearDown();
    }

    // A new SDK, manager and dependant, with nothing sent yet.
    void Fresh() {
        // The old manager is disposed before the SDK is replaced and before the lists are cleared,
        // so nothing it does while ending counts for the next case.
        if (manager) {
            manager->Dispose();
        }
        sdk = std::make_shared<LocalConsentSdk>();
        ConsentSdk::SetCurrent(sdk);
        manager = std::make_shared<GDPRManager>();
        // Stands in for the analytics manager, which waits for consent.
        dependant = std::make_shared<CoreTests::ScriptedManager>("AnalyticsManager", 501000,
                                                                 CoreTests::ScriptedManager::Start::Complete);
        dependant->DependsOn({manager});
        sent.clear();
        failures.clear();
        Log().Clear();
    }

    void Start() {
        manager->StartInitializing();
        dependant->StartInitializing();
    }
    // Frames as the engine runs them, until the consent step has ended one way or the other.
    bool RunConsentStep() {
        // DoUpdate is called by hand because no engine loop drives the manager here. Failure also
        // ends the loop, so a true result does not mean that consent was obtained; the caller
        // checks which of the two happened.
        return Pump([&] {
            RunFrames(1);
            manager->DoUpdate();
            return manager->IsInitialized() || !failures.empty();
        });
    }

    TestSupport::TempDataFolder folder;
    std::shared_ptr<LocalConsentSdk> sdk;
    std::shared_ptr<UserDataSettingsBase> settings;
    std::shared_ptr<GDPRManager> manager;
    std::shared_ptr<CoreTests::ScriptedManager> dependant;
    std::vector<Sent> sent;
    std::vector<int> failures;
};

TEST_F(GDPRManagerTest, TheBypassCompletesAtOnceWithoutTheSdkAndAnswersUnknown) {
    settings->BypassGDPRConsent = true;
    Start();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(dependant->IsInitialized());
    EXPECT_EQ(sent, (std::vector<Sent>{{"AnalyticsEvent.GDPR.ConsentRequested", "ConsentRequested", "false"},
                                       {"AnalyticsEvent.GDPR.ConsentStatus", "Status", "BYPASSED"}}));
    EXPECT_TRUE(sdk->Calls().empty());
    // The SDK would now report that consent is required, yet the answer stays Unknown, so a
    // bypassed manager does not take its status from the SDK.
    sdk->ScriptRequired();
    EXPECT_EQ(Bus().Request<ConsentStatus>(CoreEvents::Privacy::Request_GDPRConsentStatus),
              ConsentStatus::Unknown);
}

TEST_F(GDPRManagerTest, OutsideTheRegionItCompletesInTheUpdateAfterTheAnswersAndTheTimeIncludesTheWait) {
    Start();
    RunFrames(1);
    // One frame and one update are too short for the delay before the request, so neither the
    // manager nor the SDK has moved yet.
    manager->DoUpdate();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_TRUE(sdk->Calls().empty()) << "the SDK is asked only after the wait";

    // The answers are handled on the main thread; the next update completes the manager.
    ASSERT_TRUE(Pump([&] { return sent.size() == 2; }));
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(dependant->IsInitialized());
    // Both events are out, but completion waits for this update. The dependant completes within
    // the same call, without a further frame.
    manager->DoUpdate();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(dependant->IsInitialized());
    EXPECT_FALSE(sdk->FormShown());
    EXPECT_EQ(sent, (std::vector<Sent>{{"AnalyticsEvent.GDPR.ConsentRequested", "ConsentRequested", "false"},
                                       {"AnalyticsEvent.GDPR.ConsentStatus", "Status", "NotRequired"}}));
    EXPECT_EQ(Bus().Request<ConsentStatus>(CoreEvents::Privacy::Request_GDPRConsentStatus),
              ConsentStatus::NotRequired);
    const float taken = Bus().Request<float>(CoreEvents::Privacy::Request_GDPRTimeTaken);
    // The time taken includes the delay before the SDK is asked, so the delay is its lower bound;
    // the small tolerance absorbs float rounding.
    EXPECT_GE(taken, GDPRManager::ConsentRequestDelaySeconds - 1e-4);
}

// With consent required, the request event carries "true" and the status event follows once the
// form has ended.
TEST_F(GDPRManagerTest, RequiredConsentShowsTheFormAndEndsObtained) {
    sdk->ScriptRequired();
    Start();
    ASSERT_TRUE(RunConsentStep());
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(sdk->FormShown());
    EXPECT_EQ(sent, (std::vector<Sent>{{"AnalyticsEvent.GDPR.ConsentRequested", "ConsentRequested", "true"},
                                       {"AnalyticsEvent.GDPR.ConsentStatus", "Status", "Obtained"}}));
}

TEST_F(GDPRManagerTest, AnSdkErrorFailsTheStepAndTheManagersThatNeedConsentNeverStart) {
    struct Case {
        const char* name;
        bool updateError;
        int code;
        std::size_t events;
    };
    // The event counts show how far the step got. A form error comes after the update has
    // succeeded, so ConsentRequested is already out and one event is expected; an update error
    // comes before it, which leaves none.
    const Case cases[] = {{"form error", false, 532020, 1}, {"update error", true, 532010, 0}};
    for (const auto& c : cases) {
        Fresh();
        sdk->ScriptRequired();
        if (c.updateError) {
            sdk->ScriptUpdateError({1, "Consent info update failed"});
        } else {
            sdk->ScriptFormError({2, "Consent form failed"});
        }
        Start();
        ASSERT_TRUE(RunConsentStep()) << c.name;
        // Further frames and an update after the failure show that it is reported once and that no
        // late completion follows.
        RunFrames(2);
        manager->DoUpdate();
        EXPECT_EQ(failures, std::vector<int>{c.code}) << c.name;
        EXPECT_FALSE(manager->IsInitialized()) << c.name;
        EXPECT_EQ(dependant->initializeCalls, 0) << c.name;
        EXPECT_EQ(sent.size(), c.events) << c.name;
        EXPECT_TRUE(Log().Contains(LogType::Error,
                                   c.updateError ? "Consent info update failed" : "Consent form failed"))
            << c.name;
    }
}

TEST_F(GDPRManagerTest, DisposedDuringTheWaitItNeitherAsksTheSdkNorReportsAFailure) {
    Start();
    manager->Dispose();
    // Time runs on past the disposal, so a wait that was still alive would show up as an SDK call
    // or a failure.
    AdvanceSeconds(1);
    EXPECT_TRUE(sdk->Calls().empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(Log().Count(LogType::Error), 0u) << Log().Dump();
}

TEST_F(GDPRManagerTest, MissingSettingsFailWith532000) {
    settings = nullptr;
    Start();
    // The failure is reported during Start itself: no frame runs between the two lines.
    EXPECT_EQ(failures, std::vector<int>{532000});
    EXPECT_TRUE(Log().Contains(LogType::Error, "GDPRManager Initialize exception: "));
}

} // namespace
