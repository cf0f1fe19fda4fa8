#include "Core/Events/CoreEvents.h"
#include "Platform/Backend/AccountRoutes.h"
#include "RunnerGameFixture.h"
#include "RunnerStart.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Platform::Backend::VersionAnswer;
using VIDazedize::Events::CoreEvents;

namespace {

// The runner's start-up against the stand-in's version answer and the player's checklist.
class RunnerAgreementsTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_PushPopup,
            VIDazedize::Managers::EventListener(this, "popups", [this](const Platform::ArgsPtr& args) {
                std::string name;
                // Null or empty arguments, or a first item that doesn't yield a string, add
                // nothing to the list.
                if (args && args->Length() > 0 && args->Items().front().TryGet(name)) {
                    popups.push_back(name);
                }
            }));
        Bus().AddEventListener(CoreEvents::PlatformStartManager::Trigger_AgreementsCompleted,
                               VIDazedize::Managers::EventListener(
                                   this, "startup", [this](const Platform::ArgsPtr&) { completed += 1; }));
    }

    // Names are only ever appended, so this stays true after a popup has closed.
    bool Pushed(const std::string& name) const {
        for (const auto& popup : popups) {
            if (popup == name) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> popups;
    // A count rather than a flag, so a second completion would show as 2.
    int completed = 0;
};

} // namespace

// A new player's checklist goes to the stand-in twice and the start-up steps end once; an up-to-date
// version shows no update popup.
TEST_F(RunnerAgreementsTest, ANewPlayersStartUpPostsTheChecklistAndEndsOnce) {
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    EXPECT_EQ(1, completed);
    EXPECT_FALSE(Pushed("MustUpdatePopup"));
    EXPECT_FALSE(Pushed("CouldUpdatePopup"));
    // The boot can finish before both posts have arrived, so the loop keeps running until they do.
    ASSERT_TRUE(Pump([this] { return server.Accounts().StartupFlagsBodies().size() >= 2; })) << Log().Dump();
    int accepted = 0;
    for (const auto& body : server.Accounts().StartupFlagsBodies()) {
        const auto flags = nlohmann::json::parse(body);
        EXPECT_EQ(1, flags.at("CurrrentStatus"));
        // Exactly one body may carry the acceptance: false then true gives 0 + 1 = 1. Their order
        // is not checked.
        accepted += flags.at("HasAcceptedDataTracking").get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(1, accepted);
}

TEST_F(RunnerAgreementsTest, ACouldUpdateAnswerShowsItsPopupAndTheGameGoesOn) {
    server.Accounts().SetVersionAnswer(VersionAnswer::CouldUpdate);
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    EXPECT_TRUE(Pushed("CouldUpdatePopup"));
    EXPECT_EQ(1, completed);
}

// The must-update popup stays in front and the loading never completes.
TEST_F(RunnerAgreementsTest, AMustUpdateAnswerKeepsTheLoadingFromEnding) {
    server.Accounts().SetVersionAnswer(VersionAnswer::MustUpdate);
    game->LoadMainScene(App());
    // Waits for the popup, since a boot that is held back would never satisfy RunUntilBooted.
    ASSERT_TRUE(Pump([this] { return Pushed("MustUpdatePopup"); }, RunnerTests::kBootDeadlineSeconds))
        << Log().Dump();
    // These extra frames give a wrongly continuing load time to finish before the checks below.
    App().RunFrames(120);
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue));
    EXPECT_FALSE(game->Report().loadingCompleted);
    EXPECT_TRUE(game->Report().failedCodes.empty());
    EXPECT_EQ(0, completed);
}
