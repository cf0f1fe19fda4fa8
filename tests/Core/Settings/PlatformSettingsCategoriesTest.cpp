/*
 * Checks the settings categories that the app's platform side relies on, such as user data,
 * sockets, popups, versions, A/B tests and the first-time experience. Objects are built without a
 * server, with a build configuration, or from a Server made of key and text pairs, and then
 * compared field by field. The tests record which server key feeds which field and what unreadable
 * text turns into. The colour tests also cover the parser that the frame colour list depends on.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Settings/ABSettingsBase.h"
#include "Core/Settings/AssetsManagerSettingsBase.h"
#include "Core/Settings/AuthenticationSettingsBase.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/Settings/DeviceRangeSettingsBase.h"
#include "Core/Settings/EventSystemInputSettingsBase.h"
#include "Core/Settings/FTUESettingsBase.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Core/Settings/InternetConnectionSettingsBase.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/PlatformSessionSettingsBase.h"
#include "Core/Settings/PopupsManagerSettingsBase.h"
#include "Core/Settings/SettingsTestData.h"
#include "Core/Settings/URLSettingsBase.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/Settings/VersionControlSettingsBase.h"
#include "Core/Settings/WebSocketSettingsBase.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace VIDazedize::Settings;
using SettingsTests::Server;
using SettingsTests::ServerWithoutCategory;

namespace {

class PlatformSettingsCategoriesTest : public CoreTests::CoreTestFixture {};

TEST_F(PlatformSettingsCategoriesTest, DefaultsSample) {
    LevelDataSettingsBase levelData;
    EXPECT_TRUE(levelData.IsCloudLevelDataEnabled);
    EXPECT_EQ(90, levelData.LevelDataCount);
    EXPECT_EQ(11, levelData.ReplayModeStartLevel);
    EXPECT_EQ("/be/zib/levelsettings", levelData.GetLevelSettingsEndpoint);
    EXPECT_EQ("/be/zib/puzzlesettings/stats?ids=", levelData.LiveOpPuzzleStatsURL);
    EXPECT_EQ("", levelData.OverrideStartTheme);

    EXPECT_EQ("/CheckVersionSetting?platform={0}&version={1}", VersionControlSettingsBase().VersionEndpoint);
    AssetsManagerSettingsBase assets;
    EXPECT_FALSE(assets.AskUserAboutDownloadSize);
    EXPECT_TRUE(assets.ClearAddressablesCacheEnabled);
    EXPECT_EQ("/be/appsetting/zib/theme?userVersion={0}", URLSettingsBase().ThemeEndpoint);

    InternetConnectionSettingsBase connection;
    EXPECT_EQ("Internet connection is back! \n Please restart the app!",
              connection.InternetConnectionGainedMessage);
    EXPECT_EQ("8.8.8.8", connection.EchoServer);

    FTUESettingsBase ftue;
    EXPECT_EQ("Assets/SettingsAssets/FTUE/FTUE.asset", ftue.FTUESettingsAssetAssetAddress);
    // The static function and the field have to give the same address, since code may ask for it
    // without an object.
    EXPECT_EQ(ftue.FTUESettingsAssetAssetAddress, FTUESettingsBase::DefaultSettingsAssetAddress());

    DebugSettingsBase debug;
    EXPECT_EQ("/be/user/slack/senduserid", debug.PostUserIDViaSlackURL);
    EXPECT_FALSE(debug.IgnoreAdCooldown);
    EXPECT_EQ(1000, EventSystemInputSettingsBase().RenableEventSystemTimeout);
    EXPECT_EQ(6000, DeviceRangeSettingsBase().AndroidMediumMemoryThreshold);
    EXPECT_EQ(DateTime::MinValue, PopupsManagerSettingsBase().ForceRefreshPopupCacheDate);

    WebSocketSettingsBase webSocket;
    EXPECT_EQ(660, webSocket.PingIntervalSeconds);
    // Stops the test on a wrong size, before the lookups below throw on a missing key.
    ASSERT_EQ(11u, webSocket.EventNames.size());
    EXPECT_EQ("CrashGame", webSocket.EventNames.at(WebSocketSettingsBase::EventNamesKeys::CrashGame));
    // The event's text differs from its key: ShowNotificationPopup stands for
    // "ShowAllowNotificationPopup". The text can't be built from the key's name.
    EXPECT_EQ("ShowAllowNotificationPopup",
              webSocket.EventNames.at(WebSocketSettingsBase::EventNamesKeys::ShowNotificationPopup));
}

TEST_F(PlatformSettingsCategoriesTest, ServiceAddressesAndIdsComeFromTheBuildConfiguration) {
    // Read before the test sets a configuration, to show that the loopback addresses below are
    // really replaced later.
    EXPECT_EQ("https://127.0.0.1/dev/info?userId={0}", UserDataSettingsBase().PATCHUserDataUpdateEndpoint);
    EXPECT_EQ("wss://127.0.0.1/v1", WebSocketSettingsBase().NotificationsEndpoint);
    EXPECT_EQ("", AuthenticationSettingsBase().FBClientToken);

    BuildConfiguration configuration;
    configuration.UserDataServiceAddress = "https://users.test";
    configuration.SessionServiceAddress = "https://sessions.test";
    configuration.PushChannelAddress = "wss://push.test";
    configuration.SocialAppId = "1234567890123456";
    configuration.SocialClientToken = "0123456789abcdef0123456789abcdef";
    // Objects made from here on see the new addresses; the ones built above have already fixed
    // theirs.
    SettingsTests::BuildConfigurationScope scope(configuration);

    UserDataSettingsBase userData;
    EXPECT_EQ("https://users.test/dev/info?userId={0}", userData.PATCHUserDataUpdateEndpoint);
    EXPECT_EQ("https://users.test/dev/adidentifiers?userId={0}", userData.POSTInternalAdIdsEndpoint);
    EXPECT_EQ("https://sessions.test/Stage/updateUserSession?userId={0}&sessionId={1}&isFocusOut={2}",
              PlatformSessionSettingsBase().UpdateUserSessionEndpoint);
    EXPECT_EQ("wss://push.test/v1", WebSocketSettingsBase().NotificationsEndpoint);
    // The ids have to come from the build configuration also when a server has answered but holds
    // no such category.
    AuthenticationSettingsBase authentication(ServerWithoutCategory());
    EXPECT_EQ("1234567890123456", authentication.FBAppId);
    EXPECT_EQ("0123456789abcdef0123456789abcdef", authentication.FBClientToken);

    // The server's category still replaces the whole address.
    UserDataSettingsBase fromServer(
        Server("UserDataSettings", {{"PATCHUserDataUpdateEndpoint", "https://other.test/info?userId={0}"}}));
    EXPECT_EQ("https://other.test/info?userId={0}", fromServer.PATCHUserDataUpdateEndpoint);
    // Replacing one endpoint leaves its neighbour on the address from the build configuration.
    EXPECT_EQ("https://users.test/dev/username/refresh?userId={0}", fromServer.POSTUserNameRefreshEndpoint);
}

TEST_F(PlatformSettingsCategoriesTest, KeysAreReadUnderTheirServerNames) {
    // Several keys differ from the fields they fill: IsClearAddressablesCacheEnabled feeds
    // ClearAddressablesCacheEnabled, GetAssetBundlesURL feeds RemoteAssetLocationURL, and
    // GetPopupServiceEndpointV2 feeds GetPopupServiceEndpoint. Renaming a key to match its field
    // would lose the server's value.
    auto server =
        Server({{"LevelDataSettings", {{"LevelDataCount", "120"}, {"OverrideStartTheme", "paris"}}},
                {"AssetsManagerSettings",
                 {{"IsClearAddressablesCacheEnabled", "false"}, {"GetAssetBundlesURL", "https://cdn.test"}}},
                {"PopupsSettings", {{"GetPopupServiceEndpointV2", "/popups"}}},
                {"GeneralAppSettings", {{"ProductId", "zib"}, {"HapticsEnabled", "false"}}},
                {"VersionControlSettings", {{"IsMustUpdateEnabled", "no"}}},
                {"DeviceRangeSettings", {{"AndroidLowMemoryThreshold", "3000"}}}});

    LevelDataSettingsBase levelData(server);
    EXPECT_EQ(120, levelData.LevelDataCount);
    EXPECT_EQ("paris", levelData.OverrideStartTheme);
    // Keys the category holds no value for keep their defaults, text included.
    EXPECT_EQ("/be/zib/levelsettings", levelData.GetLevelSettingsEndpoint);
    EXPECT_EQ(3, levelData.MinMemoryLoadedLevelsCount);

    AssetsManagerSettingsBase assets(server);
    EXPECT_FALSE(assets.ClearAddressablesCacheEnabled);
    EXPECT_EQ("https://cdn.test", assets.RemoteAssetLocationURL);
    EXPECT_EQ("/popups", PopupsManagerSettingsBase(server).GetPopupServiceEndpoint);
    GeneralAppSettingsBase general(server);
    EXPECT_EQ("zib", general.ProductId);
    EXPECT_FALSE(general.HapticsEnabled);
    VersionControlSettingsBase version(server);
    // "no" is not a known switch text and is read as false without a log entry, while the switch
    // below was not sent and stays true.
    EXPECT_FALSE(version.IsMustUpdateEnabled);
    EXPECT_TRUE(version.IsCouldUpdateEnabled);
    EXPECT_EQ(3000, DeviceRangeSettingsBase(server).AndroidLowMemoryThreshold);
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(PlatformSettingsCategoriesTest, ParseStyleNumbersThatDoNotParseGiveZero) {
    // "60.5" is not a whole number. It is not cut down to 60, nor does the default of 660 stay:
    // the interval becomes 0.
    WebSocketSettingsBase webSocket(Server("WebSocketSettings", {{"PingIntervalSeconds", "60.5"}}));
    EXPECT_EQ(0, webSocket.PingIntervalSeconds);
    EXPECT_EQ(11u, webSocket.EventNames.size());

    PlatformSessionSettingsBase session(Server("PlatformSessionSettings", {{"AppRefreshSeconds", "45"}}));
    EXPECT_EQ(45, session.AppRefreshSeconds);
    // Not sent, so the default of 30 stays; zero is the result of bad text, not of a missing key.
    EXPECT_EQ(30, session.UpdateUserSessionPingIntervalSeconds);
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(PlatformSettingsCategoriesTest, PopupCacheDateThatIsNotADateIsTheMinimum) {
    // Text that is no date gives the same minimum as the default object has, and no log entry.
    PopupsManagerSettingsBase bad(Server("PopupsSettings", {{"ForceRefreshPopupCacheDate", "soon"}}));
    EXPECT_EQ(DateTime::MinValue, bad.ForceRefreshPopupCacheDate);

    PopupsManagerSettingsBase good(
        Server("PopupsSettings", {{"ForceRefreshPopupCacheDate", "2024-03-05T10:20:30"}}));
    EXPECT_EQ(DateTime(2024, 3, 5, 10, 20, 30), good.ForceRefreshPopupCacheDate);
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

// --- User data and profile defaults.

TEST_F(PlatformSettingsCategoriesTest, UserDefaultsAreReadOnlyBesideUserDataSettings) {
    // The UserDefaults category alone is ignored: the name length stays at 18 and the colours stay
    // built in, although both were sent.
    UserDataSettingsBase alone(
        Server("UserDefaults", {{"userNameMaxLength", "30"}, {"UserFrameColorsList", "#FF0000"}}));
    EXPECT_EQ(18, alone.UserNameMaxLength);
    EXPECT_EQ(UserDataSettingsBase::DefaultUserFrameColors(), alone.UserFrameColors);

    // The same values count once UserDataSettings is present too. The length's key starts with a
    // small letter, unlike its field.
    UserDataSettingsBase both(Server(
        {{"UserDataSettings", {{"BypassGDPRConsent", "true"}}},
         {"UserDefaults",
          {{"userNameMaxLength", "30"}, {"UserAvatarsCount", "9"}, {"UserFrameColorsList", "#FF0000"}}}}));
    EXPECT_TRUE(both.BypassGDPRConsent);
    EXPECT_EQ(30, both.UserNameMaxLength);
    EXPECT_EQ(9, both.UserAvatarsCount);
    // One valid colour is enough to replace the whole built-in list of nine.
    EXPECT_EQ(std::vector<Color>{Color::red()}, both.UserFrameColors);
}

TEST_F(PlatformSettingsCategoriesTest, FrameColourListKeepsWhatParses) {
    struct Case {
        const char* text;
        std::vector<Color> expected;
    };
    const auto defaults = UserDataSettingsBase::DefaultUserFrameColors();
    // Braces and spaces around entries are dropped, and entries that don't parse are skipped; the
    // defaults return when none is left. "#0F0" doubles each digit to 00FF00, which is green. In
    // "#FF000080" the last pair is the alpha, hexadecimal 80 or 128 of 255. Names ignore case, as
    // "BLUE" shows.
    const std::vector<Case> cases = {
        {"{#FF0000, nonsense, #00FF00}", {Color::red(), Color::green()}},
        {"nonsense, #GGG, #12345", defaults},
        {"   ", defaults},
        {"", defaults},
        {"{ navy , #0F0 }", {Color(0, 0, 128.0f / 255.0f), Color::green()}},
        {"#FF000080,,BLUE", {Color(1, 0, 0, 128.0f / 255.0f), Color::blue()}},
    };
    for (const auto& c : cases) {
        // The empty UserDataSettings category is needed: without it UserDefaults would not be read
        // at all.
        UserDataSettingsBase settings(
            Server({{"UserDataSettings", {}}, {"UserDefaults", {{"UserFrameColorsList", c.text}}}}));
        EXPECT_EQ(c.expected, settings.UserFrameColors) << c.text;
        // The text is kept exactly as sent, also when the colours fell back to the defaults.
        EXPECT_EQ(c.text, settings.UserFrameColorsListString);
    }
    EXPECT_EQ(9u, defaults.size());
    EXPECT_EQ("FF9F66", defaults.front().ToHexRGB());
    EXPECT_EQ("A6A6A6", defaults.back().ToHexRGB());
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(PlatformSettingsCategoriesTest, HtmlColourForms) {
    struct Case {
        const char* text;
        bool parses;
        const char* rgba;
    };
    // Short forms double each digit: "#F80" becomes FF8800 with full alpha FF, and "#F808" takes
    // its last digit as alpha 88. Refused are a wrong number of digits, a missing "#", a digit
    // beyond F and a name that is not in the known set.
    const std::vector<Case> cases = {
        {"#F80", true, "FF8800FF"},      {"#F808", true, "FF880088"}, {"#457EFB", true, "457EFBFF"},
        {"#457efb40", true, "457EFB40"}, {"Teal", true, "008080FF"},  {"#12", false, ""},
        {"12345678", false, ""},         {"#12345G", false, ""},      {"", false, ""},
        {"rebeccapurple", false, ""},
    };
    for (const auto& c : cases) {
        Color color;
        EXPECT_EQ(c.parses, UserDataSettingsBase::TryParseHtmlColor(c.text, color)) << c.text;
        // The colour is compared only after a success, so the test sets no rule for what a failed
        // parse leaves in it.
        if (c.parses) {
            EXPECT_EQ(c.rgba, color.ToHexRGBA()) << c.text;
        }
    }
}

// --- A/B tests.

TEST_F(PlatformSettingsCategoriesTest, ABTestsKeepTheWholeCategory) {
    // Test values stay as plain text and are not checked: "x" is kept just like "50,50". With no
    // list of names sent, the name list is empty, but the dictionary is still filled.
    ABSettingsBase withoutNames(Server("ABTests", {{"TestA", "50,50"}, {"TestB", "x"}}));
    EXPECT_TRUE(withoutNames.ABTestsKeyNames.empty());
    EXPECT_EQ((ABSettingsBase::Dictionary{{"TestA", "50,50"}, {"TestB", "x"}}),
              withoutNames.SettingsDictionary);

    ABSettingsBase named(
        Server("ABTests", {{"ABTestsKeyNames", "[\"TestA\",\"TestB\"]"}, {"TestA", "50,50"}}));
    EXPECT_EQ((std::vector<std::string>{"TestA", "TestB"}), named.ABTestsKeyNames);
    // The dictionary holds the whole category, so the list of names counts as an entry beside
    // TestA. Code that walks it has to expect a key that is no test.
    EXPECT_EQ(2u, named.SettingsDictionary.size());

    EXPECT_TRUE(ABSettingsBase(ServerWithoutCategory()).SettingsDictionary.empty());
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(PlatformSettingsCategoriesTest, ABTestNamesThatAreNotAJsonArrayAreLoggedNotFatal) {
    // A plain comma-separated list is not accepted for the names, which have to be a JSON array.
    ABSettingsBase settings(Server("ABTests", {{"ABTestsKeyNames", "TestA,TestB"}, {"TestA", "50,50"}}));

    EXPECT_TRUE(settings.ABTestsKeyNames.empty());
    // The failed name list does not affect the dictionary: both entries are there, including the
    // text that could not be parsed.
    EXPECT_EQ(2u, settings.SettingsDictionary.size());
    EXPECT_TRUE(Log().Contains(LogType::Error, "An exception occurred on key ABTestsKeyNames"))
        << Log().Dump();
}

// --- First-time user experience keeps its map.

class InspectableFTUESettings : public FTUESettingsBase {
public:
    using FTUESettingsBase::FTUESettingsBase;
    // Gives the test a read-only look at the map the base class keeps; the inherited constructors
    // make objects just as the base class does.
    const std::optional<Dictionary>& Map() const { return settingsDic; }
};

TEST_F(PlatformSettingsCategoriesTest, FTUEKeepsTheCategoryMap) {
    InspectableFTUESettings absent(ServerWithoutCategory());
    // An empty optional says that the category was absent, which a map without entries could not
    // tell apart from a category without keys.
    EXPECT_FALSE(absent.Map().has_value());

    InspectableFTUESettings present(
        Server("FTUESettings", {{"IsFTUESkipEnabled", "nope"}, {"FTUEGameIDToFocus", "g1"}, {"Extra", "1"}}));
    ASSERT_TRUE(present.Map().has_value());
    // All three keys are kept, with "Extra" among them, so the map is a copy of the category and
    // not a list of known fields.
    EXPECT_EQ(3u, present.Map()->size());
    // "nope" is read as false, yet the map above still counts it as sent; the switch below was not
    // sent and keeps its default of true.
    EXPECT_FALSE(present.IsFTUESkipEnabled);
    EXPECT_TRUE(present.IsFTUEEnabled);
    EXPECT_EQ("g1", present.FTUEGameIDToFocus);
}

} // namespace
