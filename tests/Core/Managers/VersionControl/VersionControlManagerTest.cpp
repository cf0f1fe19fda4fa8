/*
 * Checks that the backend's version answer turns into the manager's result, one announcement and
 * at most one popup, and that an unusable answer fails the manager. SetUp already listens for
 * popup pushes and failure codes. A test arranges the server, then calls Check, which starts a new
 * manager and pumps until it is initialized or a code has been recorded; codes from an earlier
 * round must therefore be cleared first. The parsing of the answer is tested on its own, without
 * fixture or server.
 */
#include "Core/Managers/VersionControl/VersionControlManager.h"

#include "Core/Managers/UserData/AccountFixture.h"
#include "Core/Managers/VersionControl/InternalVersionControlService.h"
#include "Platform/Backend/AccountRoutes.h"
#include "Platform/Loop/Application.h"
#include "Platform/Net/Http.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Platform::Backend::AccountRoutes;
using Platform::Backend::VersionAnswer;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::VersionControl::InternalVersionControlService;
using VIDazedize::Managers::VersionControl::VersionCheck;
using VIDazedize::Managers::VersionControl::VersionControlManager;

namespace {

class VersionControlManagerTest : public CoreTests::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // Listens to the push itself, so a popup counts once it is asked for, whether or not it
        // could be shown.
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_PushPopup,
            VIDazedize::Managers::EventListener(this, "popups", [this](const Platform::ArgsPtr& args) {
                std::string name;
                if (args && args->Length() > 0 && args->Items().front().TryGet(name)) {
                    popups.push_back(name);
                }
            }));
        RecordFailures();
    }
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        AccountFixture::TearDown();
    }

    // Starts the manager and waits for the check to end, in success or failure.
    void Check() {
        manager = std::make_shared<VersionControlManager>();
        manager->StartInitializing();
        // A failure ends the wait too; without that half a failed check would pump until it gave
        // up.
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized() || !failedCodes.empty(); }))
            << Log().Dump();
    }

    std::shared_ptr<VersionControlManager> manager;
    std::vector<std::string> popups;
};

} // namespace

TEST_F(VersionControlManagerTest, TheAnswerChoosesThePopupUnlessItIsSwitchedOff) {
    struct Case {
        VersionAnswer answer;
        bool mustEnabled;
        bool couldEnabled;
        VersionCheck result;
        std::vector<std::string> popups;
    };
    // A switch silences its popup but does not change the result: row three is still CouldUpdate.
    // In the last row the optional popup is enabled, yet a MustUpdate answer does not fall back to
    // it.
    const Case cases[] = {
        {VersionAnswer::UpToDate, true, true, VersionCheck::UpToDate, {}},
        {VersionAnswer::CouldUpdate, true, true, VersionCheck::CouldUpdate, {"CouldUpdatePopup"}},
        {VersionAnswer::CouldUpdate, true, false, VersionCheck::CouldUpdate, {}},
        {VersionAnswer::MustUpdate, true, true, VersionCheck::MustUpdate, {"MustUpdatePopup"}},
        {VersionAnswer::MustUpdate, false, true, VersionCheck::MustUpdate, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        if (manager) {
            manager->Dispose();
        }
        popups.clear();
        // The answer and both switches are set before Check, since the request goes out when the
        // manager starts.
        Accounts().SetVersionAnswer(c.answer);
        versionSettings->IsMustUpdateEnabled = c.mustEnabled;
        versionSettings->IsCouldUpdateEnabled = c.couldEnabled;
        std::vector<VersionCheck> announced;
        Bus().AddEventListener(CoreEvents::VersionControl::Trigger_OnVersionCheckUpdated,
                               VIDazedize::Managers::EventListener(
                                   this, "announced", [&announced](const Platform::ArgsPtr& args) {
                                       VersionCheck value{};
                                       if (args->Items().front().TryGet(value)) {
                                           announced.push_back(value);
                                       }
                                   }));
        Check();
        EXPECT_TRUE(manager->IsInitialized());
        EXPECT_EQ(c.result, Bus().Request<VersionCheck>(CoreEvents::VersionControl::Request_GetVersionCheck));
        EXPECT_EQ(std::vector<VersionCheck>{c.result}, announced);
        EXPECT_EQ(c.popups, popups);
        // Has to happen in the same round, because the handler added above refers to the local
        // list. The owner and the name "announced" are what the two listeners share; the handler
        // given here is empty.
        Bus().RemoveEventListener(
            CoreEvents::VersionControl::Trigger_OnVersionCheckUpdated,
            VIDazedize::Managers::EventListener(this, "announced", [](const Platform::ArgsPtr&) {}));
    }
    // The platform's name and the version, as the query the backend reads.
    EXPECT_EQ("platform=Android&version=" +
                  Platform::Http::EscapeDataString(Platform::Application::Current().version()),
              server.LastQueryString(AccountRoutes::Version));
}

// Before the answer the value is NotChecked (answered already); a failed or unreadable answer fails the
// manager with 677010 and leaves it so.
TEST_F(VersionControlManagerTest, AFailedCheckFailsTheManager) {
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        server.ResetHooks();
        if (c == 0) {
            server.ForceStatus(AccountRoutes::Version, 500);
        } else if (c == 1) {
            server.ForceGarbage(AccountRoutes::Version, true);
        } else {
            server.ForceEmptyAnswer(AccountRoutes::Version, true);
        }
        if (manager) {
            manager->Dispose();
        }
        // After the first round the list holds 677010, which would end the wait in Check at once
        // and make the next comparison meaningless.
        failedCodes.clear();
        Check();
        EXPECT_FALSE(manager->IsInitialized());
        EXPECT_EQ(std::vector<int>{677010}, failedCodes);
        // The request is still answered after the failure, with the value from before the check.
        EXPECT_EQ(VersionCheck::NotChecked,
                  Bus().Request<VersionCheck>(CoreEvents::VersionControl::Request_GetVersionCheck));
        EXPECT_TRUE(popups.empty());
    }
}

TEST(InternalVersionControlServiceTest, ReadsTheAnswer) {
    struct Case {
        const char* body;
        VersionCheck result;
    };
    // "{}" is a valid answer whose missing members count as false, so it means UpToDate, while
    // "null" is valid JSON but an Error. With both members true, MustUpdate wins.
    for (const auto& c : {Case{"", VersionCheck::Error}, Case{"null", VersionCheck::Error},
                          Case{"<html>", VersionCheck::Error}, Case{"{}", VersionCheck::UpToDate},
                          Case{R"({"MustUpdate":true,"CouldUpdate":true})", VersionCheck::MustUpdate},
                          Case{R"({"CouldUpdate":true})", VersionCheck::CouldUpdate}}) {
        EXPECT_EQ(c.result, InternalVersionControlService::ReadAnswer(c.body)) << c.body;
    }
}
