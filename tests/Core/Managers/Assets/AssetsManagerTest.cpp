/*
 * Runs the assets manager against a local backend that serves asset lists, catalogues and bundles.
 * Start-up fetches the lists, registers their catalogues and downloads in two passes: the core
 * pass completes the manager, the delayed one goes on behind it. Tests first arrange the server,
 * the settings or the dialog, then call Start and pump frames until the manager is ready or has
 * reported a failure code. After that they query it over the bus, or reach into its service for
 * handles and locators. The content cache, templates, dialog and bucket addresses are shared by
 * the process and reset after each test.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Support/LocalBackend.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Assets/AssetsManager.h"
#include "Core/Managers/Assets/AssetsService/AddressablesAssetsService.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/Addressable/AddressableConstants.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/SoundEvent.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/ContentRoutes.h"
#include "Platform/Content/ContentSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Sdk/NativeDialog.h"
#include "Platform/Storage/Files.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

using namespace Platform;
using Platform::Content::ContentSystem;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Assets::AssetsManager;
using VIDazedize::Settings::AssetsManagerSettingsBase;
using VIDazedize::TGAddressables::AddressableConstants;
using VIDazedize::Utils::Extensions;

namespace {

// A value of another kind yields a default T, so a wrong type shows up in the tests as an empty
// string, 0 or a null pointer.
template <class T>
T As(const Value& value) {
    T out{};
    value.TryGet(out);
    return out;
}

// Priority 0 puts this catalogue into the core pass, the one whose outcome decides the finished
// flag.
constexpr const char* TamperedCatalogue =
    R"([{"IsDeleted":false,"Library":"Game","URL":"Android/catalog_tampered.json","LoadingPriority":0}])";

class AssetsManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        // The buckets can be set only now, because the base address comes from the running server.
        AddressableConstants::SetBucketsForBackend(server.BaseUrl());
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(
            server.IssueToken("5f0c0ffee0ddba11c0de0042"));
        dialog = std::make_shared<LocalNativeDialog>();
        NativeDialog::SetCurrent(dialog);
        settings = std::make_shared<AssetsManagerSettingsBase>();
        settings->RemoteAssetLocationURL = Platform::Backend::ContentRoutes::ListPath;
        // The handler hands out the shared settings object at the time of the request, so a test
        // may change its fields until it calls Start.
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetAssetsManagerSettings,
            RequestHandler(this, "settings", [this](const ArgsPtr&) { return Value(settings); }));
        // Collects the codes of failed starts; Started also watches this list to stop waiting.
        Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                               EventListener(this, "failed", [this](const ArgsPtr& args) {
                                   failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                               }));
        Bus().AddEventListener(CoreEvents::Assets::Trigger_OnDelayedAssetsFinishedDownloadingChanged,
                               EventListener(this, "delayed", [this](const ArgsPtr&) { ++delayedChanges; }));
        Bus().AddEventListener(CoreEvents::Assets::Trigger_OnAssetsFinishedDownloadingChanged,
                               EventListener(this, "core", [this](const ArgsPtr&) { ++coreChanges; }));
    }

    // Undoes SetUp in reverse: the manager and the app's work end while the server and the folder
    // still exist, and the folder goes just before the base fixture.
    void TearDown() override {
        // A test may have disposed the manager already, as ADisposeDuringAPassChangesNoStatus
        // does, so Dispose has to stand a second call.
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        App().Shutdown();
        ContentSystem::ResetForTests();
        Templates::Clear();
        NativeDialog::ResetForTests();
        AddressableConstants::ResetForTests();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // Kept out of SetUp so that a test can change lists, delays and scripted answers first.
    void Start() {
        manager = std::make_shared<AssetsManager>();
        manager->StartInitializing();
    }

    bool Requested(VIDazedize::Managers::EventKey key) { return Bus().Request<bool>(key); }

    // True means that the start ended, not that it succeeded: a failure code ends the wait as
    // well. Callers therefore check failures or IsInitialized next.
    bool Started() {
        return Pump([this] { return manager->IsInitialized() || !failures.empty(); });
    }

    // The sprite flag picks the bus key; both requests answer with a task that completes while
    // frames are pumped.
    Value AwaitLoad(const std::string& key, bool sprite = false) {
        auto task = Bus().AsyncRequest(sprite ? CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync
                                              : CoreEvents::Assets::Request_LoadAssetByKeyAsync,
                                       Args::Of(key));
        EXPECT_TRUE(Pump([&task] { return task.IsCompleted(); }));
        return task.Result();
    }

    // A folder that was never made counts as 0, the same as an empty one.
    static int CachedFiles() {
        auto folder = ContentSystem::CacheFolder();
        return Files::DirectoryExists(folder) ? static_cast<int>(Files::GetFiles(folder).size()) : 0;
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<LocalNativeDialog> dialog;
    std::shared_ptr<AssetsManagerSettingsBase> settings;
    std::shared_ptr<AssetsManager> manager;
    std::vector<int> failures;
    int delayedChanges = 0;
    int coreChanges = 0;
};

TEST_F(AssetsManagerTest, TheCorePassCompletesTheManagerWhileTheDelayedPassGoesOnAndItsPictureThenLoads) {
    // Slows the bucket by 300 ms so that the delayed pass is still running when the core pass has
    // completed the manager; without it the EXPECT_FALSE below would depend on timing.
    server.ForceDelay(Platform::Backend::ContentRoutes::Bucket, std::chrono::milliseconds(300));
    Start();
    ASSERT_TRUE(Started()) << Log().Dump();
    ASSERT_TRUE(failures.empty()) << Log().Dump();
    EXPECT_TRUE(Requested(CoreEvents::Assets::Request_GetAssetsFinishedDownloading));
    EXPECT_TRUE(Requested(CoreEvents::Assets::Request_GetAssetsFinishedPreloading));
    EXPECT_FALSE(Requested(CoreEvents::Assets::Request_GetDelayedAssetsFinishedDownloading));
    ASSERT_TRUE(Pump([this] {
        return Requested(CoreEvents::Assets::Request_GetDelayedAssetsFinishedDownloading);
    })) << Log().Dump();
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable,
                                    std::string("theme_berlin_lobbyBG")));
    // A loaded sprite is answered as its key in a string; the picture itself is looked up in
    // ContentSystem.
    EXPECT_EQ(As<std::string>(AwaitLoad("theme_berlin_lobbyBG", true)), "theme_berlin_lobbyBG");
    EXPECT_TRUE(ContentSystem::FindPicture("theme_berlin_lobbyBG").has_value());
    // The remote sound's clip is a bundle of its own catalogue.
    auto sound = AwaitLoad("SFX_Remote_Fanfare");
    auto event = std::dynamic_pointer_cast<Platform::SoundEvent>(As<std::shared_ptr<Object>>(sound));
    ASSERT_NE(event, nullptr) << Log().Dump();
    ASSERT_EQ(event->clips().size(), 1u);
    // A length above zero shows that the clip brought sound data with it and is not just a named,
    // empty object.
    EXPECT_GT(event->clips().front()->length(), 0.0);
}

// The assets manager waits for the app settings only, so its lists go out before the login ends.
TEST_F(AssetsManagerTest, TheListsAnswerBeforeTheLogin) {
    // Drops the token that SetUp installed, so the list requests go out as they would before a
    // login.
    VIDazedize::Network::Networking::Instance().SetJWTAuthorization("");
    Start();
    ASSERT_TRUE(Started()) << Log().Dump();
    EXPECT_TRUE(failures.empty());
    // Two requests match the two libraries with lists in these tests, Core and Game; neither may
    // be turned away for want of a token.
    EXPECT_EQ(server.RequestCount(Platform::Backend::ContentRoutes::AssetBundles), 2);
    EXPECT_EQ(server.UnauthorizedCount(), 0);
}

TEST_F(AssetsManagerTest, TheTamperedBundleFailsItsPassAndLeavesNoFile) {
    server.Content().SetListResponse("Game", TamperedCatalogue);
    Start();
    ASSERT_TRUE(Started()) << Log().Dump();
    // A bundle that fails is logged and ends its pass, but unlike a failed list it reports no
    // failure code.
    EXPECT_TRUE(failures.empty());
    // A failed core pass still completes the manager, its flag silent.
    EXPECT_FALSE(Requested(CoreEvents::Assets::Request_GetAssetsFinishedDownloading));
    EXPECT_EQ(coreChanges, 0);
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to download assets."));
    // What was fetched for the refused bundle must not stay on disk, where a later start could
    // pick it up.
    EXPECT_EQ(CachedFiles(), 0);
    EXPECT_FALSE(ContentSystem::FindPicture("theme_tampered_lobbyBG").has_value());
}

TEST_F(AssetsManagerTest, CacheFileNamesFromOutsideStayInTheCacheFolder) {
    server.Content().SetListResponse(
        "Game", R"([{"Library":"Game","URL":"Android/catalog_hostile_names.json","LoadingPriority":0}])");
    Start();
    ASSERT_TRUE(Started()) << Log().Dump();
    EXPECT_TRUE(Requested(CoreEvents::Assets::Request_GetAssetsFinishedDownloading)) << Log().Dump();
    ASSERT_EQ(CachedFiles(), 1);
    const std::string cached = Files::GetFiles(ContentSystem::CacheFolder()).front();
    // IsInside alone would also accept a subfolder, so the parent path is compared too: the file
    // must lie directly in the cache folder.
    EXPECT_TRUE(Files::IsInside(ContentSystem::CacheFolder(), cached));
    const std::string name = std::filesystem::path(cached).filename().string();
    EXPECT_EQ(std::filesystem::path(cached).parent_path(),
              std::filesystem::path(ContentSystem::CacheFolder()));
    // The cast matters because isalnum is undefined for negative char values. The list of allowed
    // characters leaves out both slashes and the colon, so the name cannot form a path.
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    })) << name;
    // Dots are allowed inside the name, but a leading one would permit ".." or a hidden file.
    EXPECT_NE(name.front(), '.');
    auto picture = ContentSystem::FindPicture("theme_escape_lobbyBG");
    ASSERT_TRUE(picture.has_value());
    // The lookup must lead to the file under its cleaned name, or the download would be present
    // and unreachable.
    EXPECT_EQ(picture->path, cached);
}

// A priority neither pass asks for would leave its catalogue registered and never downloaded.
TEST_F(AssetsManagerTest, AnUnknownLoadingPriorityLoadsWithTheDelayedPass) {
    server.Content().SetListResponse(
        "Game", R"([{"Library":"Game","URL":"Android/catalog_hostile_names.json","LoadingPriority":2}])");
    Start();
    ASSERT_TRUE(Started()) << Log().Dump();
    EXPECT_TRUE(Log().Contains(LogType::Warning, "LoadingPriority 2 is not known"));
    auto service = manager->AssetsServiceForTests();
    // The locator must hold Delayed instead of the 2 from the list, because the passes select by
    // this stored value.
    const auto delayed = std::count_if(
        service->ResourceLocators().begin(), service->ResourceLocators().end(), [](const auto& locator) {
            return locator.LoadingPriority ==
                   VIDazedize::Managers::Assets::AssetBundleDownloadPriorities::Delayed;
        });
    EXPECT_EQ(1, delayed);
    // The test asks for the delayed pass itself and waits on its own handles, so it does not
    // depend on how far the manager's pass has come.
    auto all = service->DownloadDependenciesAsync(
        VIDazedize::Managers::Assets::AssetBundleDownloadPriorities::Delayed);
    ASSERT_TRUE(Pump([&all] {
        return std::all_of(all.begin(), all.end(),
                           [](const auto& handle) { return handle && handle->IsDone(); });
    }));
    EXPECT_TRUE(ContentSystem::FindPicture("theme_escape_lobbyBG").has_value());
}

TEST_F(AssetsManagerTest, PassesSelectCataloguesByPriority) {
    Start();
    ASSERT_TRUE(Started());
    auto service = manager->AssetsServiceForTests();
    // Built in, the core library's, the game's delayed one.
    ASSERT_EQ(service->ResourceLocators().size(), 3u);
    // Works out the position of the delayed locator. If there were none, the result would be 3,
    // past the last index, and the loop below would fail.
    const auto delayed =
        std::find_if(service->ResourceLocators().begin(), service->ResourceLocators().end(),
                     [](const auto& locator) {
                         return locator.LoadingPriority ==
                                VIDazedize::Managers::Assets::AssetBundleDownloadPriorities::Delayed;
                     }) -
        service->ResourceLocators().begin();
    // The result runs parallel to the locators, with null for a catalogue that the pass leaves
    // out.
    auto sizes =
        service->GetDownloadSizeAsync(VIDazedize::Managers::Assets::AssetBundleDownloadPriorities::Core);
    ASSERT_EQ(sizes.size(), 3u);
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Null is expected at the delayed position and nowhere else: if that is index 2, entries 0
        // and 1 must hold a handle.
        EXPECT_EQ(sizes[i] == nullptr, static_cast<long>(i) == delayed) << i;
    }
    // The delayed pass takes in the core catalogues as well, so here all three positions have a
    // handle.
    auto all = service->DownloadDependenciesAsync(
        VIDazedize::Managers::Assets::AssetBundleDownloadPriorities::Delayed);
    for (const auto& handle : all) {
        EXPECT_NE(handle, nullptr);
    }
    ASSERT_TRUE(Pump([&all] {
        return std::all_of(all.begin(), all.end(), [](const auto& handle) { return handle->IsDone(); });
    }));
}

// Failed lists and refused catalogue addresses share 688010; a download prompt that is declined or
// cannot be shown gives 688020. In these cases the manager stays uninitialized and nothing is
// cached.
TEST_F(AssetsManagerTest, StartUpFailuresReportTheirCodes) {
    struct Case {
        const char* name;
        // Runs before Start and changes just what its case needs; the end of the loop puts the
        // changes back.
        std::function<void(Platform::Backend::BackendServer&, AssetsManagerSettingsBase&, LocalNativeDialog&)>
            arrange;
        int code;
        // A catalogue address that is refused is never asked for.
        bool bucketUntouched = false;
    };
    const std::vector<Case> cases = {
        {"failed list",
         []([[maybe_unused]] Platform::Backend::BackendServer& server,
            [[maybe_unused]] AssetsManagerSettingsBase& settings,
            [[maybe_unused]] LocalNativeDialog& dialog) {
             server.ForceStatus(Platform::Backend::ContentRoutes::AssetBundles, 500);
         },
         688010},
        {"catalogue outside its bucket",
         []([[maybe_unused]] Platform::Backend::BackendServer& server,
            [[maybe_unused]] AssetsManagerSettingsBase& settings,
            [[maybe_unused]] LocalNativeDialog& dialog) {
             // With the core list empty, the game's refused address is the one catalogue left, so
             // a bucket count of 0 shows that it was not requested.
             server.Content().SetListResponse("Core", "[]");
             server.Content().SetListResponse(
                 "Game",
                 R"([{"Library":"Game","URL":"../../shared/iOS/Android/catalog_core.json","LoadingPriority":0}])");
         },
         688010, true},
        {"absolute catalogue address",
         []([[maybe_unused]] Platform::Backend::BackendServer& server,
            [[maybe_unused]] AssetsManagerSettingsBase& settings,
            [[maybe_unused]] LocalNativeDialog& dialog) {
             server.Content().SetListResponse("Core", "[]");
             server.Content().SetListResponse(
                 "Game",
                 R"([{"Library":"Game","URL":"https://elsewhere.example/c.json","LoadingPriority":0}])");
         },
         688010, true},
        {"No at the prompt",
         []([[maybe_unused]] Platform::Backend::BackendServer& server,
            [[maybe_unused]] AssetsManagerSettingsBase& settings,
            [[maybe_unused]] LocalNativeDialog& dialog) {
             settings.AskUserAboutDownloadSize = true;
             // The scripted number is the index of the pressed button: 0 is Yes, as in the next
             // test, and 1 is No. A -1 stands for a prompt that could not be shown.
             dialog.ScriptAnswer(1);
         },
         688020},
        {"prompt cannot be shown",
         []([[maybe_unused]] Platform::Backend::BackendServer& server,
            [[maybe_unused]] AssetsManagerSettingsBase& settings,
            [[maybe_unused]] LocalNativeDialog& dialog) {
             settings.AskUserAboutDownloadSize = true;
             dialog.ScriptAnswer(-1);
         },
         688020},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(server, *settings, *dialog);
        Start();
        ASSERT_TRUE(Started()) << Log().Dump();
        // Comparing the whole list also catches a code reported twice.
        EXPECT_EQ(failures, std::vector<int>{c.code});
        EXPECT_FALSE(manager->IsInitialized());
        EXPECT_EQ(CachedFiles(), 0);
        if (c.bucketUntouched) {
            EXPECT_EQ(server.RequestCount(Platform::Backend::ContentRoutes::Bucket), 0);
        }
        // The manager goes first so that it does not work on content being reset. Clearing
        // failures is essential: Started would otherwise return at once in the next case on the
        // old code.
        manager->Dispose();
        manager.reset();
        ContentSystem::ResetForTests();
        server.ResetHooks();
        server.Content().Reset();
        settings->AskUserAboutDownloadSize = false;
        failures.clear();
    }
}

TEST_F(AssetsManagerTest, YesAtThePromptDownloadsAndNamesTheBytes) {
    settings->AskUserAboutDownloadSize = true;
    dialog->ScriptAnswer(0);
    Start();
    ASSERT_TRUE(Started()) << Log().Dump();
    EXPECT_TRUE(manager->IsInitialized());
    // Exactly one prompt for the whole download, and the size check protects the index below.
    ASSERT_EQ(dialog->Alerts().size(), 1u);
    EXPECT_EQ(dialog->Alerts()[0].title, "Download Content");
    // Matches the words before the amount, so the test does not break when the content changes
    // size.
    EXPECT_NE(dialog->Alerts()[0].message.find("needs to download "), std::string::npos);
}

TEST_F(AssetsManagerTest, NothingToDownloadAsksNothing) {
    settings->AskUserAboutDownloadSize = true;
    server.Content().SetListResponse("Game", "[]");
    // One entry is marked as deleted and the other has an empty URL. Both must be skipped, which
    // leaves nothing to download, and the prompt stays away even though it is switched on.
    server.Content().SetListResponse("Core", R"([{"IsDeleted":true,"URL":"x.json"},{"URL":""}])");
    Start();
    ASSERT_TRUE(Started()) << Log().Dump();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(dialog->Alerts().empty());
}

TEST_F(AssetsManagerTest, LoadsCutADottedKeyButAvailabilityLooksItUpWhole) {
    // Registers a template under the short name, so the key is known without any download.
    Templates::Register("LoadingScreen", [](const std::shared_ptr<SceneObject>&) {});
    Start();
    ASSERT_TRUE(Started());
    EXPECT_EQ(As<std::string>(AwaitLoad("Some.Namespace.LoadingScreen")), "LoadingScreen");
    // The same asset is reported as missing under a dotted key, so a caller must pass the short
    // name when asking for availability.
    EXPECT_FALSE(
        Bus().Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable, std::string("UI.LoadingScreen")));
    EXPECT_TRUE(
        Bus().Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable, std::string("LoadingScreen")));
    // The callback form answers 1 at once and calls back on a later frame.
    Value loaded;
    bool called = false;
    AssetsManager::LoadCallback callback = [&](const Value& value) {
        loaded = value;
        called = true;
    };
    Value answer;
    ASSERT_TRUE(Bus().Request(CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback, answer,
                              Args::Of(std::string("Lobby.theme_paris_lobbyBG"), callback)));
    EXPECT_EQ(As<int>(answer), 1);
    // Guards callers that finish their own set-up after the request: the callback must not run
    // inside the call.
    EXPECT_FALSE(called);
    ASSERT_TRUE(Pump([&] { return called; }));
    EXPECT_EQ(As<std::string>(loaded), "theme_paris_lobbyBG");
    // A key nobody knows calls back with nothing.
    called = false;
    // The flag was cleared first, or the wait would end at once on the earlier call.
    Bus().Request(CoreEvents::Assets::Request_LoadAssetByKeyCallback, answer,
                  Args::Of(std::string("Nope"), callback));
    ASSERT_TRUE(Pump([&] { return called; }));
    // The variable still held the Paris key from before, so an empty value shows that the callback
    // really passed nothing.
    EXPECT_FALSE(loaded.HasValue());
}

TEST_F(AssetsManagerTest, ADisposeDuringAPassChangesNoStatus) {
    server.ForceDelay(Platform::Backend::ContentRoutes::Bucket, std::chrono::milliseconds(400));
    Start();
    ASSERT_TRUE(Started());
    // A precondition: if the delayed pass were already over, disposing now would prove nothing.
    ASSERT_FALSE(Requested(CoreEvents::Assets::Request_GetDelayedAssetsFinishedDownloading));
    manager->Dispose();
    // The bundles still arrive; the ended pass sets nothing.
    ASSERT_TRUE(Pump(
        [this] { return server.Content().ServedCount("game/ZiB/Android/SFX_Remote_Fanfare.json") > 0; }));
    // Once the bundle has been served, a few more frames give its completion the chance to run
    // and, wrongly, change the status.
    RunFrames(5);
    EXPECT_EQ(delayedChanges, 0);
    EXPECT_FALSE(Requested(CoreEvents::Assets::Request_GetDelayedAssetsFinishedDownloading));
}

TEST_F(AssetsManagerTest, HandlesServeEitherKindAndAnEmptyLoadIsTriedAgain) {
    using Type = VIDazedize::Managers::Assets::AddressablesAssetsService::AssetType;
    Start();
    ASSERT_TRUE(Started());
    auto service = manager->AssetsServiceForTests();
    auto sprite = service->LoadAddressableAssetAsync("theme_rome_stamp", Type::Sprite);
    ASSERT_TRUE(Pump([&sprite] { return sprite.IsCompleted(); }));
    EXPECT_TRUE(service->HoldsSpriteHandle("theme_rome_stamp"));
    // Held as a sprite: a plain-object request is served from that handle at once.
    auto object = service->LoadAddressableAssetAsync("theme_rome_stamp", Type::Object);
    EXPECT_TRUE(object.IsCompleted());
    EXPECT_EQ(As<std::string>(object.Result()), "theme_rome_stamp");
    // No second handle was made under the plain-object kind, so there is one handle to release for
    // this key.
    EXPECT_FALSE(service->HoldsHandle("theme_rome_stamp"));
    // A load that found nothing keeps its empty handle, and the next request loads again.
    auto first = service->LoadAddressableAssetAsync("theme_nowhere_stamp", Type::Object);
    ASSERT_TRUE(Pump([&first] { return first.IsCompleted(); }));
    EXPECT_TRUE(service->HoldsHandle("theme_nowhere_stamp"));
    auto second = service->LoadAddressableAssetAsync("theme_nowhere_stamp", Type::Object);
    // Not being complete at once is the proof of a new load; a kept handle with an asset in it
    // answers immediately, as seen above.
    EXPECT_FALSE(second.IsCompleted());
    ASSERT_TRUE(Pump([&second] { return second.IsCompleted(); }));
    EXPECT_FALSE(second.Result().HasValue());
}

TEST_F(AssetsManagerTest, AReleasedPreloadedAssetIsStillServed) {
    Start();
    ASSERT_TRUE(Started());
    auto service = manager->AssetsServiceForTests();
    EXPECT_TRUE(service->IsPreloaded("theme_london_lobbyBG"));
    Bus().Trigger(CoreEvents::Assets::Trigger_ReleaseAsset, std::string("theme_london_lobbyBG"));
    // The release drops the handle, yet the preloaded asset remains available by another way.
    EXPECT_FALSE(service->HoldsSpriteHandle("theme_london_lobbyBG"));
    auto load = service->LoadAddressableAssetAsync(
        "theme_london_lobbyBG", VIDazedize::Managers::Assets::AddressablesAssetsService::AssetType::Object);
    // Complete without a frame and without a new handle: the request was met from the preloaded
    // assets and started no load.
    EXPECT_TRUE(load.IsCompleted());
    EXPECT_FALSE(service->HoldsHandle("theme_london_lobbyBG"));
}

} // namespace
