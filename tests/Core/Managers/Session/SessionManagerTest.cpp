/*
 * Checks when coming back to the application counts as a new session. The fixture starts a real
 * SessionManager on a clock that moves only when a test advances it, and gathers analytics names
 * and restarts in one list, so a test compares both what went out and in which order. Tests drive
 * the manager with focus triggers on the bus and run a frame where a restart may be waiting in the
 * main queue. The end of the last session is kept by the class, not the instance, so the state is
 * reset before and after each test.
 */
#include "Core/Managers/Session/SessionManager.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Settings/AnalyticsSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/ClockSource.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Session::SessionManager;
using VIDazedize::Settings::AnalyticsSettingsBase;
using VIDazedize::Utils::Extensions;

namespace {

// A live session manager on a fixed clock, with the analytics and restarts it fires written down.
class SessionManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        SessionManager::ResetForTests();
        // The clock has to be current before the manager starts, because the time in session is
        // counted from that start.
        Platform::ClockSource::SetCurrent(clock);
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener(this, "analytics", [this](const Platform::ArgsPtr& args) {
                                   fired.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
        Bus().AddEventListener(
            CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame,
            EventListener(this, "restart", [this](const Platform::ArgsPtr&) { fired.push_back("restart"); }));
        manager = Start<SessionManager>();
        // Drops whatever start-up fired, so that a test sees just its own events.
        fired.clear();
    }
    void TearDown() override {
        // Disposes while the bus of the base fixture is still up. A test that swaps in a second
        // manager must dispose the first one itself, as the pointer then holds the second.
        manager->Dispose();
        SessionManager::ResetForTests();
        CoreTestFixture::TearDown();
    }

    template <class T>
    std::shared_ptr<T> Start() {
        auto started = std::make_shared<T>();
        started->StartInitializing();
        // One frame lets work that start-up put off run before the manager is used.
        RunFrames(1);
        return started;
    }
    // None: the request goes unanswered.
    void AnswerSettings(std::shared_ptr<AnalyticsSettingsBase> settings) {
        // Takes away the answer an earlier case may have left, without which the case with no
        // settings would see the old ones. The handler given here has the same owner and name as
        // the one set below; its lambda is a filler.
        Bus().ClearRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetAnalyticsSettings,
            RequestHandler(this, "settings", [](const Platform::ArgsPtr&) { return Platform::Value(); }));
        if (!settings) {
            return;
        }
        Bus().SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetAnalyticsSettings,
                                 RequestHandler(this, "settings", [settings](const Platform::ArgsPtr&) {
                                     return Platform::Value(settings);
                                 }));
    }
    // Away for that long, then back: what that return fired.
    std::vector<std::string> Away(Platform::TimeSpan away) {
        Bus().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, false);
        clock->Advance(away);
        // Cleared after the focus loss and before the return, so the report of going to the
        // background is not part of the result.
        fired.clear();
        Bus().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, true);
        // The restart goes out from the main queue.
        RunFrames(1);
        return fired;
    }

    // The tests use differences from this moment, not the date itself. The pointer is shared with
    // ClockSource, so advancing it here moves the manager's time too.
    std::shared_ptr<Platform::FixedClockSource> clock =
        std::make_shared<Platform::FixedClockSource>(Platform::DateTime(2026, 3, 1, 12, 0, 0));
    std::shared_ptr<SessionManager> manager;
    std::vector<std::string> fired;
};

const std::string Foregrounded(CoreAnalyticEvents::General::AppForegrounded);
const std::string NewSession(CoreAnalyticEvents::InitialAppLoad::NewSessionStarted);

} // namespace

// The limit is exclusive: exactly 15 minutes away is a plain return, 15 minutes and one second is
// a new session. A new session replaces the foreground event instead of following it. The restart
// is merely written down by the fixture, so the same manager goes on to the next case.
TEST_F(SessionManagerTest, ReturningAfterMoreThanTheTimerStartsANewSessionByRestarting) {
    struct Case {
        const char* name;
        std::shared_ptr<AnalyticsSettingsBase> settings;
        Platform::TimeSpan away;
        std::vector<std::string> fired;
    };
    auto disabled = std::make_shared<AnalyticsSettingsBase>();
    // With the timer off, even three days away is a plain return.
    disabled->EnableSessionTimer = false;
    auto shorter = std::make_shared<AnalyticsSettingsBase>();
    // The value is in minutes: 2.5 minutes away is past this limit though far below the default.
    shorter->NewSessionTimer = 2;
    const auto minutes = [](double m) { return Platform::TimeSpan::FromMinutes(m); };
    const auto fifteenAndASecond = minutes(15) + Platform::TimeSpan::FromSeconds(1);
    for (const Case& c : {
             Case{"exactly the default",
                  std::make_shared<AnalyticsSettingsBase>(),
                  minutes(15),
                  {Foregrounded}},
             Case{"a second more",
                  std::make_shared<AnalyticsSettingsBase>(),
                  fifteenAndASecond,
                  {NewSession, "restart"}},
             Case{"no settings: 15 minutes", nullptr, fifteenAndASecond, {NewSession, "restart"}},
             Case{"the timer off", disabled, Platform::TimeSpan::FromDays(3), {Foregrounded}},
             Case{"a shorter timer", shorter, minutes(2.5), {NewSession, "restart"}},
         }) {
        SCOPED_TRACE(c.name);
        AnswerSettings(c.settings);
        EXPECT_EQ(c.fired, Away(c.away));
    }
}

TEST_F(SessionManagerTest, LosingFocusIsReportedAndTheFirstFocusOfAProcessIsNoReturn) {
    // No focus loss came before this, so there is no session end to measure from and the manager
    // reports a plain foregrounding.
    Bus().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, true);
    EXPECT_EQ((std::vector<std::string>{Foregrounded}), fired) << "no session has ended yet";
    fired.clear();
    Bus().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, false);
    EXPECT_EQ((std::vector<std::string>{std::string(CoreAnalyticEvents::General::AppBackgrounded)}), fired);
}

// The restart disposes the manager, which records the end; the next start's manager measures from it.
TEST_F(SessionManagerTest, TheLastSessionEndOutlivesTheManagerAndTheTimeInSessionCountsFromItsStart) {
    clock->Advance(Platform::TimeSpan::FromMinutes(4));
    EXPECT_EQ(Platform::TimeSpan::FromMinutes(4),
              Bus().Request<Platform::TimeSpan>(CoreEvents::Session::Request_TimeInSession));
    // The clock started at 12:00 and stands at 12:04, which becomes the recorded session end.
    manager->Dispose();
    EXPECT_EQ(std::optional<Platform::DateTime>(clock->UtcNow()), SessionManager::LastSessionEnd());
    manager = Start<SessionManager>();
    clock->Advance(Platform::TimeSpan::FromMinutes(16));
    fired.clear();
    // The new manager was never told of a focus loss, so the end it measures from is the one left
    // by the disposed manager: 12:04 to 12:20 is 16 minutes, past the default of 15.
    Bus().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, true);
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{NewSession, "restart"}), fired);
}
