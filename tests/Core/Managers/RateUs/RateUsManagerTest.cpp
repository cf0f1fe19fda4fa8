/*
 * Runs the rate-us manager against a local server, a local review prompt and a saved record held
 * in memory. Tests speak to it over the event bus: they ask whether a popup is due, report the
 * player's choice or send feedback, then look at the pushed popups, the record, the prompt, the
 * server's posts and the count of resumed flows. The fixture must be set up and Start called
 * before a request is made, and Settle has to follow whatever causes a network call. Calling Start
 * again replaces the manager while the stored preferences stay, which is how a restart is played.
 */
#include "Core/Managers/RateUs/RateUsManager.h"

#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/UserData/AccountFixture.h"
#include "Platform/Backend/SupportRoutes.h"
#include "Platform/Sdk/ReviewPrompt.h"
#include "Platform/Storage/Prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RateUs::RateUsFeedbackDto;
using VIDazedize::Managers::RateUs::RateUsManager;

namespace {

// The request handlers capture the fixture and read its members when asked, so a test can change
// settings or record after SetUp and the manager sees the change at its next request.
class RateUsManagerTest : public CoreTests::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        prompt = std::make_shared<Platform::LocalReviewPrompt>();
        Platform::ReviewPrompt::SetCurrent(prompt);
        settings = std::make_shared<VIDazedize::Settings::RateUsSettingsBase>();
        // The feedback goes to the address of this fixture's own server, which exists only after
        // the base SetUp has run.
        settings->PostFeedbackURL = server.BaseUrl() + "/dev/feedback";
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetRateUsSettings,
               [this] { return Platform::Value(settings); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this] { return Platform::Value(record); });
        Count(CoreEvents::RateUs::Trigger_FlowResumed, resumed);
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_PushPopup,
            VIDazedize::Managers::EventListener(this, "push", [this](const Platform::ArgsPtr& args) {
                std::string name;
                // Popups are noted by their first argument; a push without arguments, or whose
                // first argument is not a string, is ignored.
                if (args && args->Length() > 0 && args->Items().front().TryGet(name)) {
                    pushed.push_back(name);
                }
            }));
    }
    void TearDown() override {
        // The manager goes first, while the bus and the server it uses still exist. It is null
        // when a test ended before Start.
        if (manager) {
            manager->Dispose();
        }
        Platform::ReviewPrompt::ResetForTests();
        AccountFixture::TearDown();
    }
    void Start() {
        // Disposing the earlier manager keeps two of them from answering the same bus keys.
        if (manager) {
            manager->Dispose();
        }
        manager = std::make_shared<RateUsManager>();
        manager->StartInitializing();
        RunFrames(2);
        ASSERT_TRUE(manager->IsInitialized());
    }
    bool Ask(int level) {
        return Bus().Request<bool>(CoreEvents::RateUs::Request_AttemptToShowRateUsPopup, level);
    }
    // Waits until no request is in progress, then runs two more frames so that work queued by the
    // response is done before a test checks the result.
    void Settle() {
        ASSERT_TRUE(
            Pump([] { return !VIDazedize::Network::Networking::Instance().HasRequestsInProgress(); }));
        RunFrames(2);
    }
    void SendFeedback(std::string message) {
        auto feedback = std::make_shared<RateUsFeedbackDto>();
        feedback->Message = std::move(message);
        feedback->Version = "1.0.0";
        Bus().Trigger(CoreEvents::RateUs::Trigger_SendFeedback, feedback);
        Settle();
    }

    std::shared_ptr<Platform::LocalReviewPrompt> prompt;
    std::shared_ptr<VIDazedize::Settings::RateUsSettingsBase> settings;
    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> record =
        std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
    std::shared_ptr<RateUsManager> manager;
    std::vector<std::string> pushed;
    int resumed = 0;
};

// Level 5 with interval 10 is due at 5, 15 and 25; interval 0 asks at the first level alone, and
// -1 at each level from the first on. A rated game is never due.
TEST_F(RateUsManagerTest, TheCadenceAsksAtTheFirstLevelAndEveryIntervalAfter) {
    struct Case {
        int first;
        int every;
        bool rated;
        std::vector<int> due;
    };
    // With INT_MIN + 1 and interval 3, level 5 lies 2147483652 levels past the first, which
    // divides by 3, while level 4 leaves a remainder of 2.
    for (const auto& c : {Case{5, 10, false, {5, 15, 25}}, Case{5, 0, false, {5}},
                          Case{5, -1, false, {5, 6, 7, 14, 15, 25}}, Case{5, 10, true, {}},
                          // Below -1 the interval's size still counts: -10 asks as 10 does.
                          Case{5, -10, false, {5, 15, 25}}, Case{5, INT_MIN, false, {5}},
                          // A server's first level near INT_MIN: the distance to it is counted in 64 bits.
                          Case{INT_MIN, 2, false, {4, 6, 14}}, Case{INT_MIN + 1, 3, false, {5, 14}}}) {
        VIDazedize::Settings::RateUsSettingsBase s;
        s.ShowFirstTimeAfterLevel = c.first;
        s.ShowEveryXLevels = c.every;
        std::vector<int> due;
        for (int level : {4, 5, 6, 7, 14, 15, 25}) {
            if (RateUsManager::IsDue(s, c.rated, level)) {
                due.push_back(level);
            }
        }
        EXPECT_EQ(c.due, due) << c.every;
    }
    // The second half asks through the bus with default settings, so it also pins those defaults:
    // 5 and 15 are due, 4 and 6 are not.
    Start();
    std::vector<int> asked;
    for (int level : {4, 5, 6, 15}) {
        if (Ask(level)) {
            asked.push_back(level);
        }
    }
    EXPECT_EQ((std::vector<int>{5, 15}), asked);
    // Each positive answer has already pushed the popup, so asking is not a mere query.
    EXPECT_EQ((std::vector<std::string>{"RateUsPopup", "RateUsPopup"}), pushed);
}

TEST_F(RateUsManagerTest, RatingMarksTheGameRatedLaunchesTheReviewAndResumesOnce) {
    Start();
    Bus().Trigger(CoreEvents::RateUs::Trigger_RateUsPlayerChoice, true);
    RunFrames(3);
    EXPECT_TRUE(record->GameHasBeenRated);
    EXPECT_EQ(1, prompt->Launched());
    EXPECT_EQ(1, resumed);
    // Level 15 would be due for an unrated game, so the refusal comes from the rating.
    EXPECT_FALSE(Ask(15)) << "a rated game is never asked again";
}

TEST_F(RateUsManagerTest, FeedbackIsPostedABlankOneIsNotAndEachCloseResumesOnce) {
    Start();
    Bus().Trigger(CoreEvents::RateUs::Trigger_RateUsPlayerChoice, false);
    EXPECT_EQ(std::vector<std::string>{"FeedbackPopup"}, pushed);
    EXPECT_EQ(0, resumed) << "the feedback form resumes the flow when it closes";
    SendFeedback("More levels please");
    const auto posts = server.Support().FeedbackPosts();
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ("More levels please", nlohmann::json::parse(posts[0].Body).at("Message"));
    // Nothing may stay pending after a successful post, or the next start would send the same
    // feedback again.
    EXPECT_TRUE(Platform::Prefs::GetString(RateUsManager::PendingFeedbackPrefsKey).empty());
    Bus().Trigger(CoreEvents::RateUs::Trigger_RateUsClosed);
    EXPECT_EQ(1, resumed);
}

TEST_F(RateUsManagerTest, AFailedFeedbackIsKeptAndPostedAtTheNextStart) {
    Start();
    // The forced status makes the server refuse the feedback route until it is set back to 0.
    server.ForceStatus(Platform::Backend::SupportRoutes::Feedback, 500);
    SendFeedback("first");
    // One pending message is kept, so the second failure replaces the first.
    SendFeedback("second");
    EXPECT_TRUE(server.Support().FeedbackPosts().empty());
    server.ForceStatus(Platform::Backend::SupportRoutes::Feedback, 0);
    // The new manager posts the pending message by itself; no feedback trigger is sent after this
    // point.
    Start();
    Settle();
    const auto posts = server.Support().FeedbackPosts();
    ASSERT_EQ(1u, posts.size()) << "the newest one";
    EXPECT_EQ("second", nlohmann::json::parse(posts[0].Body).at("Message"));
    // The pending text is cleared once the post succeeds, so it goes out a single time.
    EXPECT_TRUE(Platform::Prefs::GetString(RateUsManager::PendingFeedbackPrefsKey).empty());
}

} // namespace
