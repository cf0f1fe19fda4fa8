/*
 * Feeds analytics events to FirebaseAnalyticsService and checks what arrives at a local sdk and in
 * the log. The fixture names the user before a service is built, because the constructor already
 * hands the user data to the sdk. Events skip the bus and go straight into the service's handler;
 * the bus serves here to answer the request for the current level. One test covers how event names
 * translate, the other how sdk errors and unreadable revenue are treated.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/AnalyticsService/FirebaseAnalyticsService.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Sdk/AnalyticsSdk.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::AnalyticsDTO;
using VIDazedize::Managers::Analytics::FirebaseAnalyticsService;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Authentication::User;

namespace {

class SdkAnalyticsServicesTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        user->UserId = "user-1";
        // The answer 7 differs from the level 3 that the LevelCompleted case carries, so the
        // expected 7 proves the value comes from this request and not from the event's properties.
        Bus().SetRequestListener(CoreEvents::Game::Request_CurrentGameLevel,
                                 RequestHandler(this, "level", [](const ArgsPtr&) { return Value(7); }));
    }

    // Building the service already calls the sdk, so a failure meant for start-up has to be armed
    // before this call.
    std::unique_ptr<FirebaseAnalyticsService> Firebase() {
        return std::make_unique<FirebaseAnalyticsService>(user, nullptr, nullptr, sdk);
    }

    static void Receive(FirebaseAnalyticsService& service, std::string name, PropertyLogList properties) {
        AnalyticsDTO dto;
        dto.EventName = std::move(name);
        std::vector<Value> args{Value(std::move(properties))};
        service.OnAnalyticsEventReceived(dto, args);
    }

    std::shared_ptr<User> user = std::make_shared<User>();
    std::shared_ptr<LocalAnalyticsSdk> sdk = std::make_shared<LocalAnalyticsSdk>();
};

TEST_F(SdkAnalyticsServicesTest, FiveKindsOfEventBecomeTheSdksStandardEvents) {
    // An empty expected means the sdk's list must not grow; a null warning means nothing at all
    // may be logged.
    struct Case {
        const char* event;
        PropertyLogList properties;
        std::optional<AnalyticsLoggedEvent> expected;
        const char* warning;
    };
    const Case cases[] = {
        {"AnalyticsEvent.GamePlay.LevelCompleted",
         {{"level", 3}},
         AnalyticsLoggedEvent{"level_up", {{"level", 7LL}}},
         "Sending SendFirebaseEvent : level_up, payload: "},
        {"AnalyticsEvent.InitialAppLoad.New_user_created",
         {},
         AnalyticsLoggedEvent{"sign_up", {{"method", std::string("BE-PlayFab")}}},
         "Sending SendFirebaseEvent : sign_up"},
        {"AnalyticsEvent.FTUE.FTUEFinished",
         {},
         AnalyticsLoggedEvent{"tutorial_complete", {}},
         "Sending SendFirebaseEvent : tutorial_complete"},
        {"AnalyticsEvent.Shop.Deposit_Completed",
         {{"Amount", 5}},
         std::nullopt,
         "loging purchases is not needed for Android app - we need to update if we do iOS app"},
        {"AnalyticsEvent.GamePlay.LevelStarted", {}, std::nullopt, nullptr},
    };
    auto service = Firebase();
    EXPECT_TRUE(sdk->CollectionEnabled());
    EXPECT_EQ("user-1", sdk->UserId());
    EXPECT_TRUE(Log().Contains(LogType::Warning, "Firebase user data"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Log().Clear();
        // The sdk keeps its events from case to case, so each case compares against the count just
        // before it.
        const size_t before = sdk->Events().size();
        Receive(*service, c.event, c.properties);
        if (c.expected) {
            ASSERT_EQ(before + 1, sdk->Events().size());
            EXPECT_EQ(c.expected->Name, sdk->Events().back().Name);
            EXPECT_EQ(c.expected->Parameters, sdk->Events().back().Parameters);
        } else {
            EXPECT_EQ(before, sdk->Events().size());
        }
        // With a text, exactly one warning must match it; without one, the whole log is counted
        // and must be empty, as for LevelStarted.
        EXPECT_EQ(c.warning ? 1u : 0u, c.warning ? Log().Count(LogType::Warning, c.warning) : Log().Count());
    }
}

TEST_F(SdkAnalyticsServicesTest, SdkFailuresAreLoggedAndARevenueThatIsNoNumberThrows) {
    sdk->FailNextCall("no core");
    auto service = Firebase();
    EXPECT_TRUE(Log().Contains(LogType::Error, "Firebase user data - Exception: ")) << Log().Dump();

    // Collection is switched on by hand so that the empty event list at the end cannot be
    // explained by collection being off. It comes before FailNextCall, which would otherwise hit
    // this call.
    sdk->SetAnalyticsCollectionEnabled(true);
    sdk->FailNextCall("bridge down");
    Receive(*service, "AnalyticsEvent.FTUE.FTUEFinished", {});
    EXPECT_TRUE(Log().Contains(LogType::Error, "SendFirebaseEvent error: ")) << Log().Dump();
    // Unlike an sdk error, which is caught and logged, a revenue that is text or is missing leaves
    // the handler as a FormatException.
    EXPECT_THROW(Receive(*service, "AnalyticsEvent.Advertisements.OnBannerAdRevenuePaid",
                         {{"revenue", std::string("a lot")}}),
                 FormatException);
    EXPECT_THROW(Receive(*service, "AnalyticsEvent.Advertisements.OnBannerAdRevenuePaid", {}),
                 FormatException);
    EXPECT_TRUE(sdk->Events().empty());
}

} // namespace
