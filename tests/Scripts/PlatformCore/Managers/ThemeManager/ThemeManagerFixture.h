/*
 * Sets up a theme manager test: a local backend that serves the theme list, answers for the
 * requests the manager makes of other managers, and listeners that record what it fires. A test
 * changes the fields or calls Serve, starts the manager with Start or StartAndComplete, and then
 * reads the recorded lists. The answers read the fields when a request arrives, so a field can
 * also be changed while the manager runs. Everything is expected to happen on the test's own
 * thread, which is registered as the engine thread.
 */
#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/URLSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/ThemeRoutes.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/ThemeManager/ThemeManager.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace ThemeTests {

using Swap = std::tuple<int, int, int>;

// One theme of a list the stand-in serves: its key is also its id's tail and its image prefix.
struct ThemeSpec {
    // In the initializer list the name inside the parentheses is the parameter and the one outside
    // is the member. The extra text is pasted right behind the last member, so it must begin with
    // its own comma or be empty.
    ThemeSpec(std::string key, int index, int levelCount = 10, std::string themedLevelPuzzles = "[]",
              std::string extra = {})
        : key(std::move(key)), index(index), levelCount(levelCount),
          themedLevelPuzzles(std::move(themedLevelPuzzles)), extra(std::move(extra)) {}

    std::string key;
    int index;
    int levelCount;
    std::string themedLevelPuzzles; // a JSON array
    std::string extra;              // more members, each after a comma
};

// Pastes the text in without escaping, so keys must not contain quotes or backslashes.
// ThemeSpec("rome", 3) gives Id "id-rome", Key "rome", Name "Name rome", AssetPrefix "rome",
// LevelCount 10, Index 3 and an empty puzzle array.
inline std::string ThemeJson(const ThemeSpec& theme) {
    return R"({"Id":"id-)" + theme.key + R"(","Key":")" + theme.key + R"(","Name":"Name )" + theme.key +
           R"(","AssetPrefix":")" + theme.key + R"(","LevelCount":)" + std::to_string(theme.levelCount) +
           R"(,"Index":)" + std::to_string(theme.index) + R"(,"ThemedLevelPuzzles":)" +
           theme.themedLevelPuzzles + theme.extra + "}";
}

inline std::string ListJson(const std::vector<ThemeSpec>& specs) {
    std::string json = "[";
    for (size_t i = 0; i < specs.size(); ++i) {
        // The comma goes before each element except the first, so an empty list gives "[]" and no
        // trailing comma can arise.
        json += (i ? "," : "") + ThemeJson(specs[i]);
    }
    return json + "]";
}

// The theme manager over the backend stand-in, with small answers of the tests' own for what the settings,
// login, saved-data, game and assets managers would say, and a record of what it fires.
class ThemeManagerFixture : public CoreTests::CoreTestFixture {
protected:
    using ThemeManager = ZiBPlatform::Managers::ThemeManager;
    using CoreEvents = VIDazedize::Events::CoreEvents;
    using ZiBPlatformEvents = ZiBPlatform::Events::ZiBPlatformEvents;

    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        // The networking object is a singleton shared by all tests in the process, so it is reset
        // before this test's token is set.
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        levelSettings = std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>();
        urlSettings = std::make_shared<VIDazedize::Settings::URLSettingsBase>();
        record = std::make_shared<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO>();
        // Resetting levelSettings in a test makes this answer an empty value, which stands for
        // settings that are not there.
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
               [this] { return levelSettings ? Platform::Value(levelSettings) : Platform::Value(); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetURLSettings,
               [this] { return Platform::Value(urlSettings); });
        Answer(CoreEvents::Authentication::Request_GetIsFirstSession,
               [this] { return Platform::Value(firstSession); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this] { return record ? Platform::Value(record) : Platform::Value(); });
        // Reads through the record, so a record must be present whenever this key is requested,
        // unlike the answer above, which allows for none.
        Answer(ZiBPlatformEvents::User::Request_CurrentLevel,
               [this] { return Platform::Value(record->CurrentLevel); });
        Answer(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive,
               [this] { return Platform::Value(replay); });
        // Every asset counts as available unless a test has put its key into missingAssets.
        Answer(CoreEvents::Assets::Request_IsAssetAvailable, [this](const Platform::ArgsPtr& args) {
            const auto key = Extensions::GetNextArgAndDispose<std::string>(args);
            return Platform::Value(!missingAssets.contains(key));
        });
        Answer(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync, [this](const Platform::ArgsPtr& args) {
            const auto key = Extensions::GetNextArgAndDispose<std::string>(args);
            // Noted before the hold is considered, so loads lists held requests too.
            loads.push_back(key);
            if (holdLoads) {
                // The source is kept and its unfinished task handed out, so the manager waits
                // until ReleaseHeldLoads. This lets a test act while a sprite is still loading.
                held.emplace_back();
                held.back().second = key;
                return Platform::Value(held.back().first.Task());
            }
            // Without a hold the task is already complete, and its result is the key behind
            // "sprite:", so a test can tell from the text which asset was loaded.
            return Platform::Value(
                Platform::Task<Platform::Value>::FromResult(Platform::Value("sprite:" + key)));
        });
        Listen(ZiBPlatformEvents::LevelManager::Trigger_SwapLevelIndex,
               [this](const Platform::ArgsPtr& args) {
                   // Each read moves on to the next argument, so the two levels are taken in
                   // separate statements to fix their order; the last read also disposes the
                   // arguments.
                   const int a = Extensions::GetNextArg<int>(args);
                   const int b = Extensions::GetNextArg<int>(args);
                   swaps.emplace_back(a, b, Extensions::GetNextArgAndDispose<int>(args));
               });
        Listen(CoreEvents::Assets::Trigger_ReleaseAsset, [this](const Platform::ArgsPtr& args) {
            released.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
        });
        Listen(ZiBPlatformEvents::Theme::Trigger_ThemeHasChanged, [this](const Platform::ArgsPtr& args) {
            auto theme = Extensions::GetNextArgAndDispose<ThemeManager::ThemePtr>(args);
            // A change to no theme is recorded as "(none)" and not dropped, so tests can count it
            // and see its place in the order.
            themeChanges.push_back(theme ? theme->Key : std::string("(none)"));
        });
        Listen(ZiBPlatformEvents::Theme::Trigger_StartThemeHasChanged, [this](const Platform::ArgsPtr& args) {
            auto theme = Extensions::GetNextArgAndDispose<ThemeManager::ThemePtr>(args);
            startThemeChanges.push_back(theme ? theme->Key : std::string("(none)"));
        });
        Listen(CoreEvents::Analytics::Trigger_AnalyticEvent, [this](const Platform::ArgsPtr& args) {
            const auto name = Extensions::GetNextArg<std::string>(args);
            // Other analytics events are passed over, so the list holds just the deep-link start
            // theme events.
            if (name == ThemeManager::StartingThemeReceivedFromDeepLink) {
                startThemeAnalytics.push_back(
                    Extensions::GetNextArgAndDispose<VIDazedize::Managers::Analytics::PropertyLogList>(args));
            }
        });
        Listen(CoreEvents::Currencies::Trigger_IncrementBalance, [this](const Platform::ArgsPtr& args) {
            // Read in its own statement so that the currency is taken before the amount, whatever
            // order the compiler evaluates call arguments in.
            const auto currency =
                Extensions::GetNextArg<VIDazedize::Managers::Currencies::CurrencyType>(args);
            increments.emplace_back(currency, Extensions::GetNextArgAndDispose<Platform::Decimal>(args));
        });
        Listen(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
               [this](const Platform::ArgsPtr&) { ++saves; });
        Listen(CoreEvents::CoreEngine::Trigger_ManagerFailed, [this](const Platform::ArgsPtr& args) {
            failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
        });
    }

    // The manager is disposed while the bus and the server still exist, then the app is shut down,
    // and only then does the server stop. The base tear-down comes last, mirroring its place in
    // SetUp.
    void TearDown() override {
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        App().Shutdown();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    using Extensions = VIDazedize::Utils::Extensions;

    // Accepts an answer with or without the arguments and picks the form at compile time; one that
    // takes none is wrapped so that both fit the same handler. The fixture is passed as the
    // handler's owner.
    template <class F>
    void Answer(VIDazedize::Managers::EventKey key, F answer) {
        if constexpr (std::is_invocable_v<F, const Platform::ArgsPtr&>) {
            Bus().SetRequestListener(
                key, VIDazedize::Managers::RequestHandler(this, std::string(key.Text()), answer));
        } else {
            Bus().SetRequestListener(key, VIDazedize::Managers::RequestHandler(
                                              this, std::string(key.Text()),
                                              [answer](const Platform::ArgsPtr&) { return answer(); }));
        }
    }

    // Unlike Answer, this does no wrapping, so a listener must accept the arguments even if it
    // ignores them, as the save counter does.
    template <class F>
    void Listen(VIDazedize::Managers::EventKey key, F listener) {
        Bus().AddEventListener(key,
                               VIDazedize::Managers::EventListener(this, std::string(key.Text()), listener));
    }

    // Replaces the whole list the server returns. Call it before the manager is started, since the
    // list is requested during the start.
    void Serve(const std::vector<ThemeSpec>& specs) { server.Themes().SetResponse(ListJson(specs)); }

    // Builds the manager (its keys live at once) and starts it.
    void Start() {
        manager = std::make_shared<ThemeManager>();
        manager->StartInitializing();
    }

    // Starts the manager and waits until it has completed (or failed).
    void StartAndComplete() {
        Start();
        // A reported failure also ends the wait, so a manager that cannot start fails the test at
        // once and not at the pump's limit. The next assertion tells the two outcomes apart.
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized() || !failures.empty(); })) << Log().Dump();
        ASSERT_TRUE(manager->IsInitialized()) << Log().Dump();
    }

    // The keys of the themes in play order.
    std::vector<std::string> Order() const {
        std::vector<std::string> keys;
        for (const auto& theme : manager->Themes()) {
            keys.push_back(theme->Key);
        }
        return keys;
    }

    // Gives the starting indexes in the same play order as Order, so the two lists can be compared
    // position by position. The map is keyed by theme id, not key, and a theme without an entry
    // throws.
    std::vector<int> Starts() const {
        std::vector<int> starts;
        for (const auto& theme : manager->Themes()) {
            starts.push_back(manager->ThemeStartingIndexes().at(theme->Id));
        }
        return starts;
    }

    template <class T, class... A>
    T Ask(VIDazedize::Managers::EventKey key, A... args) {
        return Bus().Request<T>(key, Platform::Args::Of(args...));
    }

    std::string KeyOf(const ThemeManager::ThemePtr& theme) const { return theme ? theme->Key : "(none)"; }

    // Completes the held sprite loads in the order they were asked for.
    void ReleaseHeldLoads() {
        // The list is moved out first because completing a load can run code that asks for another
        // sprite. With holdLoads still set, that adds to held, which would upset a loop over it;
        // such new loads stay for the next call.
        auto loading = std::move(held);
        held.clear();
        for (auto& [source, key] : loading) {
            source.TrySetResult(Platform::Value("sprite:" + key));
        }
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levelSettings;
    std::shared_ptr<VIDazedize::Settings::URLSettingsBase> urlSettings;
    std::shared_ptr<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO> record;
    bool firstSession = false;
    bool replay = false;
    // Keys listed here are reported as unavailable.
    std::set<std::string> missingAssets;
    bool holdLoads = false;
    // Each unfinished load with the key it was asked for, in request order.
    std::vector<std::pair<Platform::TaskCompletionSource<Platform::Value>, std::string>> held;
    // Every sprite key requested, in order and with repeats, so a needless second load shows up.
    std::vector<std::string> loads;
    std::vector<std::string> released;
    std::vector<Swap> swaps;
    std::vector<std::string> themeChanges;
    std::vector<std::string> startThemeChanges;
    std::vector<VIDazedize::Managers::Analytics::PropertyLogList> startThemeAnalytics;
    std::vector<std::pair<VIDazedize::Managers::Currencies::CurrencyType, Platform::Decimal>> increments;
    int saves = 0;
    // The numbers reported with failed managers; an entry here also ends the wait in
    // StartAndComplete.
    std::vector<int> failures;
    // Null until Start is called, so a test can prepare the server and the record first; tear-down
    // allows for a test that never starts it.
    std::shared_ptr<ThemeManager> manager;
};

} // namespace ThemeTests
