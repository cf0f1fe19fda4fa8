/*
 * Loads the main scene with the real engine, over a local backend and a fresh data folder, and
 * checks the start as a whole. The scene builder registered in SetUp adds an engine on each load,
 * and RunUntilLoaded pumps frames until the engine of the wanted start has its managers live. On
 * that base the tests check the order and dependencies of the managers, compare them with the
 * lists kept as comments in the sources, and restart the game to see what survives and what must
 * not. The remaining ones cover leftover temporary files and an event arriving during start-up.
 */
#include "Scripts/PlatformCore/ZiBCoreEngine.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/AuthenticationManager.h"
#include "Core/Managers/DeviceRange/DeviceRangeManager.h"
#include "Core/Managers/InternetConnectionManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventsManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Core/Managers/Network/NetworkManager.h"
#include "Core/Managers/NetworkTime/NetworkTimeManager.h"
#include "Core/Managers/Session/SessionManager.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/JourneyRoutes.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/Files.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/MainScene.h"
#include "Scripts/PlatformCore/Managers/Deeplink/ZibDeepLinkManager.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManagerLocal.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "Scripts/PlatformCore/Settings/ZiBAppSettingsManager.h"
#include "Support/TempDataFolder.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::BaseManager;
using VIDazedize::Managers::InternetConnectionManager;
using VIDazedize::Managers::Authentication::AuthenticationManager;
using VIDazedize::Managers::DeviceRange::DeviceRangeManager;
using VIDazedize::Managers::InternetConnection::NetworkManager;
using VIDazedize::Managers::LifecycleEvents::LifecycleEventsManager;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Managers::LocalSession::PersistentUserDataManager;
using VIDazedize::Managers::NetworkTime::NetworkTimeManager;
using VIDazedize::Managers::Session::SessionManager;
using VIDazedize::Settings::BuildConfiguration;
using VIDazedize::Settings::CoreSettings;
using ZiBPlatform::ZiBCoreEngine;

namespace {

constexpr const char* kMainScene = "Main";

// The game's root engine on its main scene, over the backend stand-in and a fresh data folder.
class ZiBCoreEngineTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        CoreSettings::ResetForTests();
        ZiBPlatform::GameGlobals::Register();
        VIDazedize::Network::Networking::Instance().ResetForTests();
        ZiBPlatform::MainScene::RegisterTemplates();
        // The builder runs again when a restart loads the scene, so the number of engines recorded
        // equals the number of starts so far.
        Scene::RegisterBuilder(kMainScene, [this](Scene&) {
            ZiBPlatform::MainScene::CreateSceneObjects();
            engines.push_back(SceneObject::Create("CoreEngine")->AddComponent<ZiBCoreEngine>());
        });
    }

    void TearDown() override {
        // The builders go first because the lambda captures this fixture. The shutdown then has to
        // come before the server stops and the folder is removed, since the managers use both
        // until they end.
        Scene::ClearBuilders();
        App().Shutdown();
        engines.clear();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // The shared pointer from lock is gone when this returns, so the reference is good only while
    // the scene keeps the engine. It needs at least one start to have been recorded.
    ZiBCoreEngine& Current() { return *engines.back().lock(); }

    // Runs until the engine of the given start has every manager live.
    void RunUntilLoaded(size_t start) {
        // An upper bound only: a start under the thread sanitizer on a busy machine takes tens of seconds.
        ASSERT_TRUE(
            Pump([&] { return engines.size() == start && Current().AreAllManagersInitialized(); }, 120))
            << Log().Dump();
    }

    std::shared_ptr<PersistentUserDataDTO> Record() {
        return Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Backend::BackendServer server;
    // Weak, so that the fixture does not itself keep an engine and its managers alive past a
    // restart.
    std::vector<std::weak_ptr<ZiBCoreEngine>> engines;
};

} // namespace

// Pins the registration order and each manager's exact dependency list. The names are written out
// by hand, so a manager added, removed or moved has to be changed here as well.
TEST_F(ZiBCoreEngineTest, TheGamesManagersComeFirstThenTheFrameworksThatAreBuilt) {
    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunUntilLoaded(1);
    const auto& managers = Current().Managers();
    // The game's own first, then the framework's that are built, in the framework list's order.
    const std::vector<std::string> names = {"ZibDeepLinkManager",
                                            "GameManager",
                                            "ThemeManager",
                                            "LevelDataManagerLocal",
                                            "LevelDataManager",
                                            "BonusWheelManager",
                                            "LevelRewardManager",
                                            "FlyUpParticleManager",
                                            "PowerupManager",
                                            "PowerupOffersManager",
                                            "TopBarManager",
                                            "ZibPersistentDataManager",
                                            "PachinkoManager",
                                            "JourneyManager",
                                            "LeaguesManager",
                                            "LiveOpLevelManager",
                                            "DeviceRangeManager",
                                            "NetworkManager",
                                            "FirebaseManager",
                                            "InternetConnectionManager",
                                            "GDPRManager",
                                            "AuthenticationManager",
                                            "NetworkTimeManager",
                                            "ZiBAppSettingsManager",
                                            "PersistentUserDataManager",
                                            "LifecycleEventsManager",
                                            "AppTrackingTransparencyManager",
                                            "VersionControlManager",
                                            "AssetsManager",
                                            "AnalyticsManager",
                                            "CRMManager",
                                            "PopupsManager",
                                            "HapticsManager",
                                            "SessionManager",
                                            "AgreementsManager",
                                            "AudioManager",
                                            "CurrenciesManager",
                                            "CustomerSupportManager",
                                            "RateUsManager",
                                            "ScreensManager",
                                            "PopupsBlockerManager",
                                            "ToastsManager",
                                            "ShortTermMetricManager",
                                            "UserDataManager",
                                            "RewardsManager",
                                            "NotificationManager",
                                            "AdManager",
                                            "DailyLoginManager",
                                            "AdCooldownManager",
                                            "InAppPurchaseManager",
                                            "StoreExchangeManager",
                                            "CrashMonitoringManager",
                                            "WebSocketManager",
                                            "DailyMissionManager",
                                            "ABTestManager"};
    // An ASSERT, because the loop below indexes both lists with the same number and would run past
    // the shorter one.
    ASSERT_EQ(names.size(), managers.size());
    std::map<std::string, std::shared_ptr<BaseManager>> byName;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string type = managers[i]->TypeName();
        // The type name also holds the namespace, so a part of it is enough. "LevelDataManager" is
        // contained in "LevelDataManagerLocal" too; it is their fixed places, 3 for the local one
        // and 4 for the other, that tell them apart.
        EXPECT_NE(std::string::npos, type.find(names[i])) << i << ": " << type;
        byName[names[i]] = managers[i];
    }
    // Using at makes a mistyped name throw, where the index operator would quietly add a null
    // manager that could never match.
    const auto m = [&byName](const char* name) { return byName.at(name); };
    using List = std::vector<std::shared_ptr<BaseManager>>;
    const auto savedRecord = m("PersistentUserDataManager");
    const auto appSettings = m("ZiBAppSettingsManager");
    const auto internet = m("InternetConnectionManager");
    const auto authentication = m("AuthenticationManager");
    const auto firebase = m("FirebaseManager");
    const auto gdpr = m("GDPRManager");
    // The reason is printed when a row fails, so whoever changes a dependency learns what it was
    // there for.
    struct Expected {
        const char* manager;
        List dependencies;
        const char* why;
    };
    // A row with an empty list is a check too: it states that the manager waits for nobody. The
    // rows need not follow the registration order, because managers are looked up by name.
    const Expected expected[] = {
        {"ZibDeepLinkManager", {savedRecord, appSettings}, "a link's actions read the record and settings"},
        {"GameManager", {savedRecord, appSettings}, "the saved levels and the level data settings"},
        {"ThemeManager",
         {savedRecord, m("AssetsManager"), authentication, m("AnalyticsManager"), m("GameManager")},
         "the themes' images, the user and the saved levels"},
        {"LevelDataManagerLocal", {savedRecord}, "the built-in levels wait for the saved record"},
        {"LevelDataManager",
         {savedRecord, authentication, m("ZibDeepLinkManager"), m("ThemeManager"), m("GameManager"),
          m("LevelDataManagerLocal")},
         "the start theme's pages, or the built-in levels"},
        {"BonusWheelManager",
         {m("RewardsManager"), savedRecord, m("AdManager")},
         "the wheel's table, the saved roll level and the double-up ad"},
        {"LevelRewardManager",
         {m("GameManager"), m("RewardsManager"), savedRecord},
         "the level, the chest's setting and the saved counters"},
        {"FlyUpParticleManager", {m("AssetsManager")}, "its effect template is content"},
        {"PowerupManager",
         {appSettings, authentication},
         "its configuration is a backend call with the token"},
        {"PowerupOffersManager",
         {appSettings, m("InAppPurchaseManager")},
         "the offered products are the store's"},
        {"TopBarManager", {appSettings, m("AssetsManager")}, "the bar's template is content"},
        {"ZibPersistentDataManager", {appSettings}, "the game's data waits for the app settings"},
        {"LeaguesManager",
         {appSettings, authentication, savedRecord, m("ZibPersistentDataManager"), m("CRMManager"),
          m("AdManager")},
         "the league services read the saved league groups, inject the medallion and offer the multiplier "
         "ad"},
        {"PachinkoManager",
         {appSettings, authentication},
         "its settings; the machines come from the journeys"},
        {"JourneyManager",
         {appSettings, authentication, m("PachinkoManager")},
         "its configuration is a backend call with the token, and it hands the machines over"},
        {"LiveOpLevelManager",
         {m("LeaguesManager"), m("JourneyManager")},
         "the leagues and the journeys name the live-op levels to fetch"},
        {"DeviceRangeManager", {appSettings}, "the device tier reads its thresholds from the settings"},
        {"NetworkManager", {}, "the HTTP layer's mediator is there before any call"},
        {"FirebaseManager", {}, "the SDK core checks its dependencies first"},
        {"InternetConnectionManager", {m("NetworkManager")}, "the check pings through the network manager"},
        {"GDPRManager", {internet, appSettings}, "consent needs the network and its settings"},
        {"AuthenticationManager",
         {m("ZibDeepLinkManager"), internet},
         "login waits for the deep-link manager"},
        {"NetworkTimeManager", {internet}, "an offline start stops before it"},
        {"ZiBAppSettingsManager", {internet}, "an offline start stops before it"},
        {"PersistentUserDataManager", {internet}, "an offline start stops before it"},
        {"LifecycleEventsManager", {internet}, "an offline start stops before it"},
        {"AppTrackingTransparencyManager", {gdpr, m("LifecycleEventsManager")}, "after consent"},
        {"VersionControlManager", {appSettings, m("PopupsManager")}, "its answer may show an update popup"},
        {"AssetsManager", {appSettings}, "the content waits for the settings only"},
        {"AnalyticsManager",
         {gdpr, authentication, appSettings, m("AppTrackingTransparencyManager"), firebase},
         "analytics waits for consent, the user, tracking and the SDK core"},
        {"CRMManager", {authentication, appSettings}, "the content list is the logged user's"},
        {"PopupsManager", {m("AssetsManager"), authentication, appSettings}, "its templates are content"},
        {"HapticsManager", {}, "an explicitly empty list"},
        {"SessionManager", {internet}, "an offline start stops before it"},
        {"AgreementsManager",
         {m("AssetsManager"), appSettings, authentication, m("VersionControlManager"), m("CRMManager"),
          m("AppTrackingTransparencyManager")},
         "the start-up steps wait for the version check and the CRM content"},
        {"AudioManager", {appSettings, m("AssetsManager"), savedRecord}, "sound events and the saved levels"},
        {"CurrenciesManager", {appSettings, authentication, savedRecord}, "a first session's balances"},
        {"CustomerSupportManager", {authentication, appSettings}, "its settings and the logged user"},
        {"RateUsManager", {authentication, appSettings}, "its settings and the logged user"},
        {"ScreensManager", {m("AssetsManager"), authentication, appSettings}, "its templates are content"},
        {"PopupsBlockerManager", {m("AssetsManager"), appSettings}, "its dimmer is content"},
        {"ToastsManager", {m("AssetsManager"), appSettings}, "its templates are content"},
        {"ShortTermMetricManager", {appSettings}, "counts only"},
        {"UserDataManager", {authentication, appSettings}, "the profile is the logged user's"},
        {"RewardsManager", {authentication, appSettings}, "the user's reward configuration"},
        {"NotificationManager",
         {m("LifecycleEventsManager"), appSettings, authentication},
         "the focus events, its settings and the logged user"},
        {"AdManager",
         {gdpr, authentication, appSettings, m("AppTrackingTransparencyManager"), m("RewardsManager"),
          savedRecord},
         "consent, the user's ad units and the saved removal"},
        {"DailyLoginManager",
         {m("RewardsManager"), savedRecord, m("AdManager")},
         "the calendar, the saved streak and the bonus ad"},
        {"AdCooldownManager", {appSettings}, "the cooldown groups are settings"},
        {"InAppPurchaseManager",
         {authentication, appSettings, savedRecord, m("CurrenciesManager")},
         "a purchase delivered at start-up is credited through the live balances"},
        {"StoreExchangeManager", {authentication, appSettings}, "as the platform registers it"},
        {"CrashMonitoringManager", {authentication, appSettings, firebase}, "the user id and the SDK core"},
        {"WebSocketManager", {authentication, appSettings}, "the handshake names the logged user"},
        {"DailyMissionManager", {authentication, appSettings}, "the state is the logged user's"},
        {"ABTestManager", {authentication, appSettings, m("AnalyticsManager")}, "the user and analytics"},
    };
    for (const auto& e : expected) {
        // The lists hold pointers, so the dependencies have to be the very instances registered
        // with this engine and stand in the same order; the same set in another order fails.
        EXPECT_EQ(e.dependencies, m(e.manager)->Dependencies()) << e.manager << ": " << e.why;
    }
}

namespace {

// One entry of a registration list: its number and name, and what its text says stands at its place.
struct ListedManager {
    // The text between the number and the bracket. It may be a description containing spaces
    // instead of a class name, and the test then skips the checks on headers and types.
    std::string name;
    // The entry's line joined with its continuation lines, so that a phrase broken across two
    // lines can still be found.
    std::string text;
    // Starts as Appended and is changed only once the whole text is known, so an entry that says
    // nothing special counts as appended.
    enum class Kind { Appended, BuiltNotAppended, NotBuilt } kind;
};

std::filesystem::path SourceRoot() {
    // Climbs from this source file to the first directory that holds both src and tests. With a
    // path relative to the root, tests/Scripts/PlatformCore becomes tests/Scripts, then tests,
    // then the empty path, where the loop stops and later paths are relative to the working
    // directory.
    auto dir = std::filesystem::path(__FILE__).parent_path();
    while (!dir.empty() &&
           !(std::filesystem::exists(dir / "src") && std::filesystem::exists(dir / "tests"))) {
        dir = dir.parent_path();
    }
    return dir;
}

// The text after a line's "//", or nothing when the line is no comment.
std::optional<std::string> CommentText(const std::string& line) {
    const auto start = line.find_first_not_of(' ');
    // Only spaces are skipped as indentation. When a single character is left, the comparison sees
    // a shorter text than "//" and reports a difference, so no extra length check is needed.
    if (start == std::string::npos || line.compare(start, 2, "//") != 0) {
        return std::nullopt;
    }
    // The spaces after the slashes are kept, because the callers tell entries from continuation
    // lines by counting them.
    return line.substr(start + 2);
}

// "  7 Name [": the entry's name; nothing for another comment line.
std::optional<std::string> EntryName(const std::string& comment) {
    // At most two spaces may stand before the number, enough to align one-digit and two-digit
    // numbers. A continuation line has four or more and so is never taken for an entry, even when
    // it begins with a digit.
    const auto number = comment.find_first_not_of(' ');
    if (number == std::string::npos || number > 2 ||
        !std::isdigit(static_cast<unsigned char>(comment[number]))) {
        // A comment line that fails here is no error; the caller may still take it as a
        // continuation.
        return std::nullopt;
    }
    const auto afterNumber = comment.find_first_not_of("0123456789", number);
    // Searching from npos simply finds nothing, so this is harmless when the line ends in digits.
    // The test below checks afterNumber before it is used as an index.
    const auto bracket = comment.find(" [", afterNumber);
    // More than two digits, or anything but a space after them, is not an entry: "123 Name [" is
    // refused.
    if (afterNumber == std::string::npos || afterNumber - number > 2 || comment[afterNumber] != ' ' ||
        bracket == std::string::npos) {
        return std::nullopt;
    }
    // For "  7 Name [" the digit is at 2, afterNumber is 3 and bracket is 8, so four characters
    // are taken from position 4, which gives "Name".
    return comment.substr(afterNumber + 1, bracket - afterNumber - 1);
}

// The numbered entries in the body of a file's RegisterManagers, each with its continuation lines.
std::vector<ListedManager> ReadRegistrationList(const std::filesystem::path& file) {
    // A file that cannot be opened yields no lines and so an empty list, which the caller's check
    // of the entry count reports.
    std::ifstream in(file);
    std::vector<ListedManager> listed;
    bool inBody = false;
    for (std::string line; std::getline(in, line);) {
        // The opening brace is part of the pattern, so a mere call or mention of the method does
        // not start the list.
        if (line.find("::RegisterManagers() {") != std::string::npos) {
            inBody = true;
            continue;
        }
        if (!inBody) {
            continue;
        }
        // Just a brace in the first column ends the body; indented ones close inner blocks and are
        // passed over.
        if (line == "}") {
            break;
        }
        const auto comment = CommentText(line);
        // Code between the comments is skipped without closing the entry, so a comment after it
        // can still continue the entry above.
        if (!comment) {
            continue;
        }
        // Tried before the continuation branch, so a numbered line opens a new entry.
        if (auto name = EntryName(*comment)) {
            listed.push_back({*name, *comment, ListedManager::Kind::Appended});
        } else if (!listed.empty() && comment->rfind("    ", 0) == 0 &&
                   comment->find_first_not_of(' ') != std::string::npos) {
            // The indentation is replaced by a single space. An entry ending in "built; not" and
            // continued by "appended" thus contains the phrase searched for below.
            listed.back().text += " " + comment->substr(comment->find_first_not_of(' '));
        }
    }
    // A second pass, because the deciding phrase may stand on a continuation line that had not
    // been read when the entry was added.
    for (auto& manager : listed) {
        if (manager.text.find("built; not appended") != std::string::npos) {
            manager.kind = ListedManager::Kind::BuiltNotAppended;
        } else if (manager.text.find("not built yet") != std::string::npos) {
            manager.kind = ListedManager::Kind::NotBuilt;
        }
    }
    return listed;
}

bool HeaderExists(const std::string& name) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(SourceRoot() / "src")) {
        // Compares the full file name, so asking for LevelDataManager does not find
        // LevelDataManagerLocal.h. A class declared in a header of another name counts as missing.
        if (file.path().filename() == name + ".h") {
            return true;
        }
    }
    return false;
}

} // namespace

// The game's list and the framework's say, entry by entry, what is appended, what is built but waits, and
// what does not exist yet: the appended entries are the engine's managers in order, a built one has its
// class, one not built has none.
TEST_F(ZiBCoreEngineTest, TheRegistrationListsTellWhatIsAppended) {
    auto listed = ReadRegistrationList(SourceRoot() / "src/Scripts/PlatformCore/ZiBCoreEngine.cpp");
    // The fixed counts catch an entry that the parser no longer recognizes, which would otherwise
    // just vanish from the comparison. Here 16 and 39 make 55, the number of names in the order
    // test above.
    ASSERT_EQ(16u, listed.size());
    const auto framework = ReadRegistrationList(SourceRoot() / "src/Core/Core/REDeduvaduVidaVovore.cpp");
    ASSERT_EQ(39u, framework.size());
    // The game's entries stay in front because the engine's own managers come before the
    // framework's, and the final loop compares by position.
    listed.insert(listed.end(), framework.begin(), framework.end());

    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunUntilLoaded(1);
    const auto& managers = Current().Managers();
    std::vector<std::string> appended;
    for (const auto& manager : listed) {
        SCOPED_TRACE(manager.text);
        // A name with a space in it is a description and cannot be looked up as a header or a
        // type.
        const bool isClassName = manager.name.find(' ') == std::string::npos;
        switch (manager.kind) {
        case ListedManager::Kind::Appended:
            appended.push_back(manager.name);
            break;
        case ListedManager::Kind::BuiltNotAppended:
            EXPECT_TRUE(HeaderExists(manager.name)) << "said to be built";
            for (const auto& registered : managers) {
                // The dot makes the match cover the whole class name: without it "DataManager"
                // would also match a type ending in "LevelDataManager".
                EXPECT_FALSE(registered->TypeName().ends_with("." + manager.name))
                    << "said not to be appended";
            }
            break;
        case ListedManager::Kind::NotBuilt:
            // For an entry that is no class name the condition is false from the start, so nothing
            // is claimed about it.
            EXPECT_FALSE(isClassName && HeaderExists(manager.name)) << "said not to be built";
            break;
        }
    }
    // Stops here on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(appended.size(), managers.size());
    for (size_t i = 0; i < managers.size(); ++i) {
        if (appended[i].find(' ') == std::string::npos) {
            EXPECT_TRUE(managers[i]->TypeName().ends_with("." + appended[i]))
                << i << ": " << managers[i]->TypeName() << " where the list says " << appended[i];
        }
    }
}

TEST_F(ZiBCoreEngineTest, TheStandInsJourneyAndItsMachinesAreLiveOnceLoaded) {
    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunUntilLoaded(1);
    const auto journey = Bus().Request<std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey>>(
        CoreEvents::Journey::Request_JourneyFromID, std::string("journey-wonderland"));
    ASSERT_TRUE(journey);
    EXPECT_EQ(5u, journey->Levels.size());
    // Using at throws when the journey has no saved progress, which fails the test at this point
    // instead of comparing with an empty entry.
    const auto& progress = Record()->JSD.at("journey-wonderland");
    EXPECT_EQ((std::vector<std::string>{"journey-wonderland-silver", "journey-wonderland-gold"}),
              progress.PK);
    EXPECT_EQ(0u, Record()->JSD.count("journey-autumn")) << "the ended journey gets no progress";
    for (const char* machine : {"journey-wonderland-silver", "journey-wonderland-gold"}) {
        // The machines are asked for by ID at their own manager, so an answer shows that the
        // journeys handed them over.
        EXPECT_TRUE(Bus().Request<std::shared_ptr<TGDataAccess::Models::PachinkoGameMode>>(
            CoreEvents::Pachinko::Request_GameConfigFromID, std::string(machine)))
            << machine;
    }
    // A single fetch served the whole start; a second one would mean that some manager asked again
    // by itself.
    EXPECT_EQ(1, server.RequestCount(Platform::Backend::JourneyRoutes::Journeys));
}

TEST_F(ZiBCoreEngineTest, AFreshDataFolderIsTheFirstSessionAndARestartIsNot) {
    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunUntilLoaded(1);
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession));
    auto user = Bus().Request<std::shared_ptr<VIDazedize::Managers::Auth::User>>(
        CoreEvents::Authentication::Request_LoggedUser);
    ASSERT_TRUE(user);
    ASSERT_TRUE(user->UserId);
    // Copied as text, because the user object belongs to the first start and is asked for again
    // after the restart.
    const std::string userId = *user->UserId;
    EXPECT_EQ(1, server.RequestCount(Backend::BackendRoutes::Authentication));

    Bus().Trigger(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
    // Waits for the second engine. The data folder is still the same, and that is what makes this
    // login a returning one.
    RunUntilLoaded(2);
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession));
    user = Bus().Request<std::shared_ptr<VIDazedize::Managers::Auth::User>>(
        CoreEvents::Authentication::Request_LoggedUser);
    ASSERT_TRUE(user);
    EXPECT_EQ(std::optional<std::string>(userId), user->UserId) << "the same account logs in again";
    // The server counts across both starts, so 2 means one login for each.
    EXPECT_EQ(2, server.RequestCount(Backend::BackendRoutes::Authentication));
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
}

// The keys whose listener count differs, a line each ("key: before -> after").
static std::string ListenerChanges(const std::map<std::string, size_t>& before,
                                   const std::map<std::string, size_t>& after) {
    std::string changes;
    // A key missing on one side counts as zero listeners, so one that appeared or vanished is
    // reported like any other change.
    const auto countIn = [](const std::map<std::string, size_t>& counts, const std::string& key) {
        auto found = counts.find(key);
        return found == counts.end() ? size_t{0} : found->second;
    };
    std::map<std::string, size_t> keys = before;
    // Insert leaves keys that are already present alone, so this forms the union of the names; the
    // counts in it are not used. With a:1, b:2 before and a:1, c:1 after, the result names b as 2
    // -> 0 and c as 0 -> 1.
    keys.insert(after.begin(), after.end());
    for (const auto& [key, ignored] : keys) {
        if (countIn(before, key) != countIn(after, key)) {
            changes += fmt::format("\"{0}\": {1} -> {2}\n", key, countIn(before, key), countIn(after, key));
        }
    }
    // An empty text means that nothing changed, and so the caller compares with "" and gets the
    // differing keys in its failure message.
    return changes;
}

TEST_F(ZiBCoreEngineTest, EachRestartStartsTheGameAgainWithNothingLeftOfTheOldStart) {
    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunUntilLoaded(1);
    // The state after the first complete start is the yardstick. Later starts are compared with it
    // and not with one another, so a slow growth cannot hide.
    const auto startingListeners = Bus().ListenerCountsByKey();
    auto record = Record();
    ASSERT_TRUE(record);
    // A save asked for just before the restart is written by the dispose and read by the next start.
    record->RMTC = 7;
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);

    // Two restarts, because the second also shows that the value 7 outlives a start in which
    // nobody asked for a save.
    for (size_t start = 2; start <= 3; ++start) {
        // Weak pointers watch the old managers without holding them. They have to be collected
        // before the restart, while Current still means the old engine.
        std::vector<std::weak_ptr<BaseManager>> old(Current().Managers().begin(), Current().Managers().end());
        std::weak_ptr<PersistentUserDataDTO> oldRecord = Record();
        // The test's own strong pointer has to go, or it would keep the old record alive and the
        // expiry check below would fail. In the second round it is already empty.
        record.reset();
        Bus().Trigger(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
        RunUntilLoaded(start);

        // A listener left by an old manager raises its key's count, and one that the new start
        // failed to add lowers it.
        EXPECT_EQ("", ListenerChanges(startingListeners, Bus().ListenerCountsByKey())) << "start " << start;
        for (const auto& manager : old) {
            EXPECT_TRUE(manager.expired()) << "start " << start;
        }
        EXPECT_TRUE(oldRecord.expired()) << "the old start's record went with its manager";
        // Exactly one handler: with two, a request could be answered from the record of an earlier
        // start.
        EXPECT_EQ(1u, Bus().HandlerCount(CoreEvents::PersistentUserData::Request_GetPUDObject));
        EXPECT_EQ(1u, Bus().HandlerCount(CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings));
        EXPECT_TRUE(Bus().Request<std::shared_ptr<VIDazedize::Settings::DebugSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings));
        ASSERT_TRUE(Record());
        EXPECT_EQ(7, Record()->RMTC) << "start " << start;
    }
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
    // Exceptions are logged under a type of their own, so the count of errors does not include
    // them.
    EXPECT_EQ(0u, Log().Count(LogType::Exception)) << Log().Dump();
}

TEST_F(ZiBCoreEngineTest, TemporariesThatAKillLeftMidWriteAreGoneAfterAStart) {
    // The form a whole-file write gives its temporary, from a process that is gone.
    const auto leftover = [this](const std::string& folderName, const std::string& target) {
        // The process number is written in hexadecimal and raised by one, so the file does not
        // pass for one of this process. With a process number of 4095 the first name would be
        // ".Settings.json.1000-0-00000000.tmp".
        return Files::Combine(Files::Combine(folder->Path(), folderName),
                              fmt::format(".{0}.{1:x}-0-00000000.tmp", target, ::getpid() + 1));
    };
    // The three places lie at different depths of the data folder, so a clean-up that looks at the
    // top level alone would fail.
    const std::vector<std::string> paths = {
        leftover("", "Settings.json"),
        leftover("LevelDataCache/Theme-x", "Level3.json"),
        leftover("LiveopLevelDataCache", "Levela.b.json"),
    };
    for (const auto& path : paths) {
        // The cache folders do not exist yet in a fresh data folder, and the write needs its
        // parent to be there.
        Files::CreateDirectory(std::filesystem::path(path).parent_path().string());
        Files::WriteAllText(path, "half a file");
    }
    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunUntilLoaded(1);
    for (const auto& path : paths) {
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
}

// A feature bought while the managers still start (a purchase the store delivers at start-up) reaches
// the in-app purchase mediator: it is registered before any manager.
TEST_F(ZiBCoreEngineTest, AnAdRemovalUnlockedDuringStartUpBlocksAds) {
    int blocks = 0;
    // Registered before the scene is loaded, so that no blocking event of the start can be missed.
    Bus().AddEventListener(CoreEvents::Advertisements::Trigger_BlockAdsForUser,
                           VIDazedize::Managers::EventListener(
                               this, "block", [&blocks](const Platform::ArgsPtr&) { ++blocks; }));
    App().ActiveScene().LoadSceneImmediate(kMainScene);
    RunFrames(1);
    // Guards the point of the test: were the managers already live after one frame, the event
    // below would no longer arrive during start-up.
    ASSERT_FALSE(Current().AreAllManagersInitialized());
    Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_FeatureUnlocked, std::string("NoForcedAds"),
                  std::string());
    // No frame runs after the trigger, so the unlock has to be handled within the call. A count of
    // 2 would mean that it was handled twice.
    EXPECT_EQ(1, blocks);
    // The start still has to run to its end after the early event.
    RunUntilLoaded(1);
}
