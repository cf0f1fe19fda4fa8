/*
 * Checks how links are parsed and how the manager acts on them. The first tests feed tables of
 * links to the two static parsers; the others start a manager over a local link source and collect
 * the theme links and analytics it fires on the bus. A launch link stays pending until the
 * start-up event, is then parsed, sent on and cleared, while links opened later are handled within
 * a frame. Restarts reuse the same link source, so subscriptions and handled links can be followed
 * across managers.
 */
#include "Core/Managers/Deeplink/DeepLinkManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Notification/Notification.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Sdk/DeepLinks.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using namespace VIDazedize::Managers::DeepLink;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Settings::DebugSettingsBase;
using VIDazedize::Utils::Extensions;
using Map = std::map<std::string, std::string>;
using Outcome = DeepLinkManager::ParseResult::Outcome;

namespace {

const DeepLinkManager::MatchTable kTable = {{DeepLinkActions::AppsFlyer, "af"},
                                            {DeepLinkActions::TestStartingTheme, "TestStartingTheme"},
                                            {DeepLinkActions::OneSignalDeepLink, "osdl"}};

// Builds distinct names, such as "p0=v&p1=v" for 2, so the limit on the number of parameters is
// reached without tripping the rule against repeated names.
std::string Query(int parameters, char separator = '&') {
    std::string query;
    for (int i = 0; i < parameters; ++i) {
        query += (i ? std::string(1, separator) : std::string()) + "p" + std::to_string(i) + "=v";
    }
    return query;
}

TEST(DeepLinkParseTest, LinksParseIntoTheirActionAndParameters) {
    using P = DeepLinkParameters;
    struct Case {
        const char* what;
        std::string link;
        Outcome outcome;
        // Empty for refused links too, even where the refusal text names the action.
        std::string id;
        P parameters;
    };
    // Markers match in either case and need their question mark. Parameters start after the last
    // marker, so "x=1&y=" is dropped in the row with two. "a=b=c" keeps its first two pieces, a
    // and b. The length check comes before the search for an action: 3000 characters without a
    // marker are refused, not reported as NoAction. The over-long af link has 11 + 2048 = 2059
    // characters against a limit of 2048.
    const Case cases[] = {
        {"marker in capitals", "zib://AF?deep_link_value=Theme&deep_link_sub1=Paris", Outcome::Parsed,
         "AppsFlyer", P{{"deep_link_value", "Theme"}, {"deep_link_sub1", "Paris"}}},
        {"link ending at its marker", "zib://af?", Outcome::Parsed, "AppsFlyer", P{}},
        {"name without =", "zib://osdl?flag&amount=5", Outcome::Parsed, "OneSignalDeepLink",
         P{{"flag", std::nullopt}, {"amount", "5"}}},
        {"two =", "zib://af?a=b=c", Outcome::Parsed, "AppsFlyer", P{{"a", "b"}}},
        {"empty value", "zib://af?a=", Outcome::Parsed, "AppsFlyer", P{{"a", ""}}},
        {"last marker wins", "zib://af?x=1&y=zib://af?z=2", Outcome::Parsed, "AppsFlyer", P{{"z", "2"}}},
        {"first action of the table wins", "zib://osdl?a=zib://af?b=1", Outcome::Parsed, "AppsFlyer",
         P{{"b", "1"}}},
        {"values verbatim", "zib://af?a=%20b+c", Outcome::Parsed, "AppsFlyer", P{{"a", "%20b+c"}}},
        {"no marker", "zib://unknown?a=1", Outcome::NoAction, "", P{}},
        {"no question mark", "zib://af", Outcome::NoAction, "", P{}},
        {"repeated name", "zib://af?a=1&a=2", Outcome::Refused, "", P{}},
        {"repeated bare name", "zib://af?a&b&a", Outcome::Refused, "", P{}},
        {"over-long", "zib://af?a=" + std::string(2048, 'x'), Outcome::Refused, "", P{}},
        {"over-long without marker", std::string(3000, 'x'), Outcome::Refused, "", P{}},
        {"control character", "zib://af?a=1\n", Outcome::Refused, "", P{}},
        {"C1 control character", "zib://af?a=\xC2\x85", Outcome::Refused, "", P{}},
        {"32 parameters", "zib://af?" + Query(32), Outcome::Parsed, "AppsFlyer", P{}},
        {"33 parameters", "zib://af?" + Query(33), Outcome::Refused, "", P{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = DeepLinkManager::ParseDeepLink(c.link, kTable);
        EXPECT_EQ(result.outcome, c.outcome);
        // The dto is present for every outcome, so callers have to look at the outcome and not at
        // the pointer.
        ASSERT_TRUE(result.dto);
        EXPECT_EQ(result.dto->id, c.id);
        if (c.outcome != Outcome::Parsed) {
            EXPECT_FALSE(result.dto->parameters.has_value());
        } else if (std::string(c.what) == "32 parameters") {
            // That row leaves its expected parameters empty, so the number is compared instead.
            EXPECT_EQ(result.dto->parameters->size(), 32u);
        } else {
            EXPECT_EQ(result.dto->parameters, c.parameters);
        }
        // The refusal text is filled exactly when the outcome is Refused.
        EXPECT_EQ(result.refusal.empty(), c.outcome != Outcome::Refused);
    }
}

TEST(DeepLinkParseTest, ARefusalNamesTheActionAndParameterButNoValue) {
    // The message gives the repeated name but neither g1 nor g2, so values from a link don't reach
    // the log through it.
    auto result = DeepLinkManager::ParseDeepLink("zib://osdl?grantId=g1&grantId=g2", kTable);
    EXPECT_EQ(result.refusal, "OneSignalDeepLink: the parameter grantId is given twice");
    result = DeepLinkManager::ParseDeepLink("zib://af?a=" + std::string(2100, 'x'), kTable);
    EXPECT_EQ(result.refusal, "AppsFlyer: longer than 2048 characters");
}

TEST(DeepLinkParseTest, TargetURLsKeepTheItemsThatAreANameAndAValue) {
    struct Case {
        std::string url;
        std::optional<Map> parameters; // none: refused
    };
    // Items are separated by commas and start after the last question mark, so "y=1" is dropped in
    // the second row. An item must split into exactly two pieces at "=": "a" has one and "b=c=d"
    // three, so both are left out, while "=e" and "f=" stay with an empty name or value. In the
    // third row "a=b&c=d" is a single item of three pieces, which leaves nothing. This is stricter
    // than ParseDeepLink, which keeps the first two pieces.
    const Case cases[] = {
        {"a=b,deep_link_sub1=paris", Map{{"a", "b"}, {"deep_link_sub1", "paris"}}},
        {"https://fb.me/x?y=1?a=b,c=d", Map{{"a", "b"}, {"c", "d"}}},
        {"https://fb.me/x?a=b&c=d", Map{}},
        {"a,b=c=d,=e,f=", Map{{"", "e"}, {"f", ""}}},
        {"", Map{}},
        {"a=1,a=2", std::nullopt},
        {"a=" + std::string(2048, 'x'), std::nullopt},
        {"a=\t", std::nullopt},
        {Query(33, ','), std::nullopt},
    };
    for (const auto& c : cases) {
        // Shortened because one row is over 2000 characters long.
        SCOPED_TRACE(c.url.substr(0, 60));
        if (c.parameters) {
            EXPECT_EQ(DeepLinkManager::ParseTargetURLParameters(c.url), *c.parameters);
        } else {
            // This parser reports a refusal by throwing, where ParseDeepLink returns an outcome.
            EXPECT_THROW(DeepLinkManager::ParseTargetURLParameters(c.url), DeepLinkFormatException);
        }
    }
    EXPECT_EQ(DeepLinkManager::ParseTargetURLParameters(Query(32, ',')).size(), 32u);
}

// The framework manager over a stand-in delivery, with what it fires collected.
class DeepLinkManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Bus().AddEventListener(CoreEvents::DeepLink::Trigger_OnAppsFlyer,
                               EventListener(this, "af", [this](const ArgsPtr& args) {
                                   appsFlyer.push_back(Extensions::GetNextArgAndDispose<Map>(args));
                               }));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener(this, "analytics", [this](const ArgsPtr& args) {
                                   // The arguments are read in turn, so the name has to be taken
                                   // before the properties, and the last read disposes them.
                                   auto name = Extensions::GetNextArg<std::string>(args);
                                   auto properties =
                                       Extensions::GetNextArgAndDispose<Analytics::PropertyLogList>(args);
                                   // Other analytics events are passed over, so the size of the
                                   // list counts handled links.
                                   if (name == CoreAnalyticEvents::DeepLink::DeepLinkAppsFlyer) {
                                       analytics.push_back(properties);
                                   }
                               }));
        // The handler reads the member when asked, and the settings object is shared, so a test
        // can change a flag while a manager is running.
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings,
            RequestHandler(this, "debug", [this](const ArgsPtr&) { return Value(debug); }));
    }
    // Managers go first, while the bus and link source they use still exist. Some tests have
    // already disposed theirs, so Dispose has to stand a second call. The current link source is
    // global and is reset for the next test.
    void TearDown() override {
        for (auto& started : managers) {
            started->Dispose();
        }
        DeepLinks::ResetForTests();
        CoreTestFixture::TearDown();
    }

    // Builds the link source on the first call; later calls keep it and ignore their argument,
    // which is how a restart in the same process is played. The source is set before the manager
    // starts, because the manager looks for its launch link there.
    std::shared_ptr<DeepLinkManager> Start(std::string launchLink = {}) {
        if (!links) {
            links = std::make_shared<LocalDeepLinks>(std::move(launchLink));
            DeepLinks::SetCurrent(links);
        }
        auto manager = std::make_shared<DeepLinkManager>();
        managers.push_back(manager);
        manager->StartInitializing();
        // EXPECT is used because the fatal ASSERT macros can't stand in a function that returns a
        // value.
        EXPECT_TRUE(RunUntil([&] { return manager->IsInitialized(); }));
        return manager;
    }

    // Fires the event that a pending launch link waits for.
    void StartupCompleted() { Bus().Trigger(CoreEvents::PlatformStartManager::Trigger_AgreementsCompleted); }

    // Acts as a notification opened by the player, with the link in its payload.
    void Push(std::string launchUrl) {
        auto notification = std::make_shared<Notification::Notification>();
        notification->Payload.LaunchURL = std::move(launchUrl);
        Bus().Trigger(CoreEvents::Notification::Trigger_OnNotificationOpened, notification);
    }

    // Gives the link still waiting to be handled, as it was received.
    std::string Pending() { return Bus().Request<std::string>(CoreEvents::DeepLink::Request_GetDeepLink); }

    std::shared_ptr<LocalDeepLinks> links;
    std::vector<std::shared_ptr<DeepLinkManager>> managers;
    std::shared_ptr<DebugSettingsBase> debug = std::make_shared<DebugSettingsBase>();
    std::vector<Map> appsFlyer;
    std::vector<Analytics::PropertyLogList> analytics;
};

TEST_F(DeepLinkManagerTest, TheLaunchLinkWaitsForTheStartUpStepsAndReachesTheThemeManagerUnchanged) {
    Start("zib://AF?deep_link_value=Theme&deep_link_sub1=Paris_Night&flag");
    RunFrames(2);
    EXPECT_TRUE(appsFlyer.empty()) << "not before the player's start-up steps";
    EXPECT_EQ(Pending(), "zib://AF?deep_link_value=Theme&deep_link_sub1=Paris_Night&flag");

    StartupCompleted();
    ASSERT_EQ(appsFlyer.size(), 1u);
    // The bus map has no way to say "no value", so the bare flag arrives as an empty string. The
    // analytics entry below keeps the difference.
    EXPECT_EQ(appsFlyer[0],
              (Map{{"deep_link_value", "Theme"}, {"deep_link_sub1", "Paris_Night"}, {"flag", ""}}));
    ASSERT_EQ(analytics.size(), 1u);
    // The action's id plus the three parameters.
    ASSERT_EQ(analytics[0].size(), 4u);
    // The parameters follow the order of the link; sorted by name, deep_link_sub1 would come
    // before deep_link_value.
    const std::vector<std::string> names = {"Id", "deep_link_value", "deep_link_sub1", "flag"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(analytics[0][i].PropertyName, names[i]);
    }
    EXPECT_EQ(*analytics[0][0].PropertyValue.Peek<std::string>(), "AppsFlyer");
    EXPECT_FALSE(analytics[0][3].PropertyValue.HasValue()) << "a name without a value";
    EXPECT_EQ(Pending(), "");

    // Handled once: the next start-up completion finds nothing pending.
    StartupCompleted();
    EXPECT_EQ(appsFlyer.size(), 1u);
    // The last parse stays answerable after handling, for its own action only.
    auto data = Bus().Request<DeepLinkParameters>(CoreEvents::DeepLink::Request_GetDeepLinkDataForKey,
                                                  DeepLinkActions::AppsFlyer);
    // The two named values and the bare flag.
    EXPECT_EQ(data.size(), 3u);
    // This form of the request leaves the value unset when there is no answer, which a typed
    // result could not show.
    Value other;
    Bus().Request(CoreEvents::DeepLink::Request_GetDeepLinkDataForKey, other,
                  Args::Of(DeepLinkActions::OneSignalDeepLink));
    EXPECT_FALSE(other.HasValue());
}

TEST_F(DeepLinkManagerTest, ALinkNamingNoActionStaysPendingAndARefusedOneIsDropped) {
    Start("zib://nothing?a=1");
    StartupCompleted();
    EXPECT_EQ(Pending(), "zib://nothing?a=1");

    // The new link takes the place of the pending one, so once it is refused neither of them is
    // left.
    links->OpenLink("zib://af?deep_link_sub1=a&deep_link_sub1=b-secret");
    RunFrames(1);
    EXPECT_TRUE(appsFlyer.empty());
    EXPECT_EQ(Pending(), "") << "a query naming a parameter twice is dropped, not retried";
    EXPECT_TRUE(Log().Contains(LogType::Error, "AppsFlyer: the parameter deep_link_sub1 is given twice"))
        << Log().Dump();
    // The repeated parameter's value must stay out of the error log.
    EXPECT_FALSE(Log().Contains(LogType::Error, "b-secret")) << Log().Dump();

    links->OpenLink("zib://af?deep_link_sub1=ok\x07");
    RunFrames(1);
    EXPECT_TRUE(appsFlyer.empty());
    EXPECT_EQ(Pending(), "");
}

TEST_F(DeepLinkManagerTest, AForegroundPushRunsItsLaunchURLUnlessItIsAPushNotificationLink) {
    Start();
    for (const char* url : {"zib://OSDL?action=AddCurrency", "zib://af?x=osdl", "", "zib://osDl?"}) {
        Push(url);
    }
    EXPECT_TRUE(appsFlyer.empty());
    EXPECT_EQ(Pending(), "");

    Push("zib://af?deep_link_value=Theme&deep_link_sub1=rome");
    // The push is handled inside the trigger, with no frame run and no start-up event fired.
    ASSERT_EQ(appsFlyer.size(), 1u);
    EXPECT_EQ(appsFlyer[0].at("deep_link_sub1"), "rome");
}

TEST_F(DeepLinkManagerTest, ATargetURLWithASub1IsForwardedAsAThemeLink) {
    Start();
    Bus().Trigger(CoreEvents::DeepLink::Trigger_FBTargetURL, std::string("a=b,deep_link_sub1=paris"));
    ASSERT_EQ(appsFlyer.size(), 1u);
    // deep_link_value=Theme is added by the manager; the target URL held just the other two.
    EXPECT_EQ(appsFlyer[0], (Map{{"a", "b"}, {"deep_link_sub1", "paris"}, {"deep_link_value", "Theme"}}));

    struct Case {
        std::string url;
        // Value of the debug flag that allows forwarding; with it off, even a good sub1 is passed
        // over silently.
        bool forward;
        const char* logged; // nullptr: nothing
    };
    // None of these is forwarded. Without a sub1 there is nothing to do and nothing is logged. A
    // deep_link_value already present clashes with the Theme entry the manager would add. The
    // logged text lists names without their values.
    const Case cases[] = {
        {"a=b", true, nullptr},
        {"deep_link_sub1=paris", false, nullptr},
        {"deep_link_sub1=paris,deep_link_value=Other", true,
         "Cannot Parse target URL 'deep_link_sub1,deep_link_value' - exception: the name deep_link_value is "
         "given already"},
        {"deep_link_sub1=x-secret,deep_link_sub1=y", true,
         "Cannot Parse target URL 'deep_link_sub1,deep_link_sub1' - exception: the name deep_link_sub1 is "
         "given twice"},
        // A "&" is part of a value here: the value goes whole.
        {"deep_link_sub1=&secretvalue123,deep_link_value=x&secret2", true,
         "Cannot Parse target URL 'deep_link_sub1,deep_link_value' - exception: the name deep_link_value is "
         "given already"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Log().Clear();
        debug->ForwardFBDeeplinkTargetURLToInternal = c.forward;
        Bus().Trigger(CoreEvents::DeepLink::Trigger_FBTargetURL, c.url);
        // Still the one link forwarded before the loop.
        EXPECT_EQ(appsFlyer.size(), 1u);
        if (c.logged) {
            EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << Log().Dump();
        }
        EXPECT_FALSE(Log().Contains(LogType::Error, "secret")) << Log().Dump();
    }
}

TEST_F(DeepLinkManagerTest, ADisposedManagerStopsHearingOpenedLinksSoARestartHearsALinkOnce) {
    auto first = Start();
    EXPECT_EQ(links->SubscriberCount(), 1u);
    first->Dispose();
    // Both managers share one link source. A subscription left behind would make the link opened
    // below arrive twice, giving 2 where 1 is expected.
    EXPECT_EQ(links->SubscriberCount(), 0u);
    Start();

    links->OpenLink("zib://af?deep_link_value=Theme&deep_link_sub1=oslo");
    RunFrames(1);
    EXPECT_EQ(appsFlyer.size(), 1u);
    EXPECT_EQ(analytics.size(), 1u);
}

TEST_F(DeepLinkManagerTest, ARestartInTheSameProcessDoesNotRunTheLaunchLinkAgain) {
    auto first = Start("zib://af?deep_link_value=Theme&deep_link_sub1=oslo");
    StartupCompleted();
    ASSERT_EQ(appsFlyer.size(), 1u);
    first->Dispose();

    // The source still is the one built with the launch link, so an empty pending link shows that
    // a handled link is not taken up again.
    Start();
    EXPECT_EQ(Pending(), "");
    StartupCompleted();
    EXPECT_EQ(appsFlyer.size(), 1u);
}

TEST_F(DeepLinkManagerTest, TheDataRequestParsesThePendingLinkWhenNothingWasParsedYet) {
    Start("zib://af?deep_link_sub1=lima");
    // The start-up event has not been fired, so nothing has been parsed yet and the request parses
    // the waiting link itself.
    auto data = Bus().Request<DeepLinkParameters>(CoreEvents::DeepLink::Request_GetDeepLinkDataForKey,
                                                  DeepLinkActions::AppsFlyer);
    EXPECT_EQ(data, (DeepLinkParameters{{"deep_link_sub1", "lima"}}));
    EXPECT_EQ(Pending(), "zib://af?deep_link_sub1=lima") << "asking does not handle the link";
    Value none;
    // "af" is the marker in the link, while the request expects the action value, here
    // "AppsFlyer".
    Bus().Request(CoreEvents::DeepLink::Request_GetDeepLinkDataForKey, none, Args::Of(std::string("af")));
    EXPECT_FALSE(none.HasValue()) << "only an action value is a key";
}

} // namespace
