#include "App/RunnerBackend.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Sdk/Store.h"
#include "Platform/Storage/Files.h"
#include "Support/LogCapture.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using Platform::HttpClient;
using Platform::LogType;
using VIDazedize::Settings::BuildConfiguration;
using ZiBRunner::StartRunnerBackend;

namespace {

class RunnerBackendTest : public ::testing::Test {
protected:
    void TearDown() override {
        HttpClient::ResetForTests();
        BuildConfiguration::Reset();
        Platform::Store::ResetForTests();
    }

    TestSupport::LogCapture log;
    TestSupport::TempDataFolder folder;
};

TEST_F(RunnerBackendTest, AStandInThatCannotWriteItsCertificateLeavesTheGameOffline) {
    // A file where the certificate's folder would go: the folder cannot be made, as on a full disk.
    const std::string blocked = folder.File("not-a-folder");
    // A regular file blocks the folder whatever rights the test runs with; a folder closed by
    // permissions would not stop root.
    Platform::Files::WriteAllText(blocked, "x");
    // A copy, taken before the start, so the later comparison has the old address to hold against
    // the current one.
    const BuildConfiguration before = BuildConfiguration::Current();

    auto backend = StartRunnerBackend(nullptr, {.certificateFolder = blocked});

    EXPECT_TRUE(backend.offline);
    EXPECT_EQ(nullptr, backend.standIn);
    EXPECT_EQ(1u,
              log.Count(LogType::Error, "zib-runner: the backend stand-in could not start, so the game "
                                        "starts offline: Platform.InvalidOperationException: The local "
                                        "certificate authority could not make its folder (Not a directory)."))
        << log.Dump();
    // With the exact match above, a total of one rules out any further entry, such as a second
    // report of the same failure.
    EXPECT_EQ(1u, log.Count()) << log.Dump();
    // Nothing points at a server that is not there, and the token goes nowhere.
    EXPECT_EQ(before.BackendBaseAddress, BuildConfiguration::Current().BackendBaseAddress);
    EXPECT_TRUE(HttpClient::CaBundle().empty());
    EXPECT_TRUE(HttpClient::TrustedHosts().empty());
    EXPECT_FALSE(HttpClient::IsTrustedHost("127.0.0.1"));
    // Nothing was left in the system's temp folder's place either.
    EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
}

TEST_F(RunnerBackendTest, WithoutAnAddressTheStandInRunsAndIsTheOnlyTrustedHost) {
    // The empty string counts as no address, just as the null pointer does in the test above.
    auto backend = StartRunnerBackend("", {.certificateFolder = folder.Path()});

    // Fatal, because the lines below go through the pointer.
    ASSERT_NE(nullptr, backend.standIn) << log.Dump();
    EXPECT_FALSE(backend.offline);
    EXPECT_TRUE(backend.standIn->IsRunning());
    EXPECT_EQ(backend.standIn->BaseUrl(), BuildConfiguration::Current().BackendBaseAddress);
    EXPECT_EQ(backend.standIn->CaBundlePath(), HttpClient::CaBundle());
    // Position 0 means the path begins with the folder. The added slash keeps a sibling folder
    // whose name merely starts the same from passing.
    EXPECT_EQ(0u, backend.standIn->CaBundlePath().find(folder.Path() + "/"));
    EXPECT_EQ(std::vector<std::string>{"127.0.0.1"}, HttpClient::TrustedHosts());
    EXPECT_TRUE(log.Empty()) << log.Dump();
    backend.standIn->Stop();
}

TEST_F(RunnerBackendTest, AConfiguredAddressIsUsedAsItStandsWithoutAStandIn) {
    auto backend = StartRunnerBackend("https://backend.example:8443", {});

    EXPECT_EQ(nullptr, backend.standIn);
    EXPECT_FALSE(backend.offline);
    EXPECT_EQ("https://backend.example:8443", BuildConfiguration::Current().BackendBaseAddress);
    // Trust goes by host name alone: the scheme and the port 8443 of the address are dropped.
    EXPECT_EQ(std::vector<std::string>{"backend.example"}, HttpClient::TrustedHosts());
    EXPECT_TRUE(HttpClient::CaBundle().empty());
}

// One setting moves every address the backend serves, the push gateway with them; a push address of its
// own names the gateway alone.
TEST_F(RunnerBackendTest, AConfiguredAddressMovesEveryBackendAddressAndThePushGateway) {
    struct Case {
        const char* address;
        const char* push;
        const char* expectedPush;
    };
    for (const Case& c :
         {Case{"https://backend.example:8443", nullptr, "wss://backend.example:8443"},
          Case{"https://backend.example/api", "", "wss://backend.example"},
          Case{"http://127.0.0.1:9000", nullptr, "ws://127.0.0.1:9000"},
          Case{"https://backend.example", "wss://push.example:9443", "wss://push.example:9443"}}) {
        SCOPED_TRACE(c.address);
        // Without this, addresses left by the case before could hide one that the next start fails
        // to set.
        BuildConfiguration::Reset();
        StartRunnerBackend(c.address, {}, c.push);
        const BuildConfiguration& current = BuildConfiguration::Current();
        for (const std::string* service :
             {&current.BackendBaseAddress, &current.UserDataServiceAddress, &current.AnalyticsServiceAddress,
              &current.TopUpServiceAddress, &current.NotificationServiceAddress, &current.HelpDeskAddress}) {
            EXPECT_EQ(c.address, *service);
        }
        EXPECT_EQ(c.expectedPush, current.PushChannelAddress);
    }
}

// The store's receipt key and its folder are the user's alone from their creation on, and a folder left
// open by an older run is closed.
TEST_F(RunnerBackendTest, TheReceiptKeyAndItsFolderAreCreatedPrivate) {
    namespace fs = std::filesystem;
    // The suffix is joined to the string, not added as a path step, so a data folder "data" gets a
    // neighbour "data.store". Lying outside the data folder, it is deleted by the test itself at
    // the end.
    const fs::path books = Platform::Files::persistentDataPath() + ".store";
    // With an empty mask the modes seen below come from the code alone; a strict mask could make a
    // carelessly created folder look private. The mask belongs to the whole process, so it is put
    // back right after the call.
    const mode_t before = ::umask(0);
    ZiBRunner::ConnectStoreToStandIn({}, nullptr);
    ::umask(before);
    const auto folderPerms = fs::status(books).permissions();
    const auto keyPerms = fs::status(books / "receipt-key").permissions();
    // The mask leaves just the owner, group and other bits, so the folder must be exactly 0700 and
    // the key 0600.
    EXPECT_EQ(fs::perms::owner_all, folderPerms & fs::perms::all);
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, keyPerms & fs::perms::all);
    std::string first = Platform::Files::ReadAllText((books / "receipt-key").string());
    EXPECT_EQ(65u, first.size());

    // Opens the folder to 0744 and removes the key, so the next call meets an existing folder with
    // wrong rights and has to both narrow it and write a new key.
    fs::permissions(books, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    fs::remove(books / "receipt-key");
    ZiBRunner::ConnectStoreToStandIn({}, nullptr);
    EXPECT_EQ(fs::perms::owner_all, fs::status(books).permissions() & fs::perms::all);
    EXPECT_NE(first, Platform::Files::ReadAllText((books / "receipt-key").string())) << "a new key";
    // The kept key is read back, not made again.
    const std::string kept = Platform::Files::ReadAllText((books / "receipt-key").string());
    ZiBRunner::ConnectStoreToStandIn({}, nullptr);
    EXPECT_EQ(kept, Platform::Files::ReadAllText((books / "receipt-key").string()));
    fs::remove_all(books);
}

} // namespace
